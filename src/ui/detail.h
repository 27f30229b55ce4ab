#pragma once
// The detail dialog of an agenda: one record's fields, the list of messages that block
// saving or only warn, "Uložit" enabled only without blocking messages. The list form
// reads and writes the database; the dialog only exchanges values with it.
#include <QDialog>
#include <QMap>
#include <QVariant>
#include <functional>

class QAction;
class QPlainTextEdit;

struct PoleDetailu {
    enum class Druh { Text, Cele, Desetinne, Zaskrtavatko, Volba, Rozsahy, Cisla };
    // How an empty field (or one holding "0") is stored.
    enum class Prazdne { Text, Null, NulaJeNull, Nula };

    QString sloupec;       // column of the table
    QString nazev;         // objectName of the control ("scSu")
    QString popisek;
    Druh druh = Druh::Text;
    int delka = 0;         // characters (Text) or digits (Cele); 0 = no limit
    Prazdne prazdne = Prazdne::Text;
    QString vychozi;       // value of a new record, as text ("1" / "0" for a check box)
    QStringList polozky;   // captions of a choice
    QStringList hodnoty;   // the stored value of each choice
    QString napoveda;
    bool velka_pismena = false;
};

class DetailDialog : public QDialog {
    Q_OBJECT
public:
    using Validace = std::function<void(const DetailDialog&, QStringList& blokujici, QStringList& varovani)>;
    enum { Pridat = 1, Kopirovat = 2, Opravit = 3 };

    DetailDialog(const QString& trida, const QString& titulek, QList<PoleDetailu> pole, Validace validace = {},
                 QWidget* rodic = nullptr);

    int Tag = Pridat;
    // Fills the fields: from a record (copy, edit) or with the defaults (add).
    void nastav(const QVariantMap& zaznam);
    void nastav_vychozi();
    // Values to store, by column, after the storing rules of each field.
    QVariantMap hodnoty() const;
    // The values the dialog was opened with (edit), by column.
    const QVariantMap& puvodni() const { return puvodni_; }
    QString text(const QString& nazev) const; // text of a field, by its objectName
    QWidget* pole(const QString& nazev) const;
    void validuj();

    QPlainTextEdit* scChyby;
    QAction* acUlozit;
    QAction* acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    QList<PoleDetailu> pole_;
    QMap<QString, QWidget*> ovladace_;
    Validace validace_;
    QVariantMap puvodni_;
};
