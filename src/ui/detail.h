#pragma once
// The detail dialog of an agenda: one record's fields, the list of messages that block
// saving or only warn, "Uložit" enabled only without blocking messages. The list form
// reads and writes the database; the dialog only exchanges values with it.
#include "core/pole_detailu.h"
#include "ui/deklarace.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;

// The date new records take: the accounting date set in the main window (today without it).
QDate pracovni_datum();

// A decimal field of any dialog: a point typed becomes the comma at once, so the field always
// shows the number as it is read and stored.
void carka_pri_psani(QLineEdit* pole);
// A bound of a range in any dialog: a field taking a whole number up to `nejvys`, and its
// value, none while the field is empty.
QLineEdit* pole_meze(QWidget* rodic, const QString& nazev, int nejvys);
std::optional<int> mez_pole(const QLineEdit* pole);

class DetailDialog : public QDialog {
    Q_OBJECT
public:
    using Validace = std::function<void(const DetailDialog&, QStringList& blokujici, QStringList& varovani)>;
    enum { Pridat = 1, Kopirovat = 2, Opravit = 3 };

    DetailDialog(const QString& trida, const QString& titulek, QList<PoleDetailu> pole, Validace validace = {},
                 QWidget* rodic = nullptr);

    int Tag = Pridat;
    // The field that takes the focus when an existing record is opened (default: the first).
    QString pole_pri_oprave;
    // Fills the fields: from a record (copy, edit) or with the defaults (add).
    void nastav(const QVariantMap& zaznam);
    void nastav_vychozi();
    // Values to store, by column, after the storing rules of each field.
    QVariantMap hodnoty() const;
    // The values the dialog was opened with (edit), by column.
    const QVariantMap& puvodni() const { return puvodni_; }
    QString text(const QString& nazev) const; // text of a field, by its objectName
    // The texts of all fields by column, and filling them so, for a record whose texts its own
    // logic converts: a list's text is the value of its item (empty: no item chosen), a check
    // box's "1"/"0", a date's "d.M.yyyy" (empty: unticked, or the working date).
    QHash<QString, QString> texty() const;
    void nastav_texty(const QHash<QString, QString>& texty);
    // Shows or hides a field's row, caption and all.
    void ukaz_pole(const QString& nazev, bool viditelne);
    QWidget* pole(const QString& nazev) const;
    void validuj();
    // Whether the values differ from those the dialog was filled with.
    bool zmeneno() const;
    // Asks before throwing typed changes away; closes at once when nothing changed.
    void reject() override;

    // Blocking messages and warnings in two memos of their own (scChybyNepropustne,
    // scChybyPropustne) instead of the one scChyby.
    void oddel_varovani();
    // A widget to the right of a field (a button that works with the field's value).
    void pridej_vedle(const QString& nazev, QWidget* obsah);

    QPlainTextEdit* scChyby;
    QPlainTextEdit* scChybyNepropustne = nullptr;
    QPlainTextEdit* scChybyPropustne = nullptr;
    QAction* acUlozit;
    QAction* acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    // The texts into the fields; a list whose value is empty or unknown keeps no item chosen
    // when `bez_volby`, else takes the first.
    void vypln(const QHash<QString, QString>& texty, bool bez_volby);

    QList<PoleDetailu> pole_;
    QMap<QString, QWidget*> ovladace_;
    QMap<QString, QFormLayout*> formulare_; // the layout holding each field
    QWidget* pnUlozit;
    Validace validace_;
    QVariantMap puvodni_;
    QVariantMap pri_otevreni_;
};
