#pragma once
// The detail dialog of an agenda: one record's fields, the list of messages that block
// saving or only warn, "Uložit" enabled only without blocking messages. The list form
// reads and writes the database; the dialog only exchanges values with it.
#include <QDialog>
#include <QMap>
#include <QVariant>
#include <functional>

class QAction;
class QFormLayout;
class QPlainTextEdit;

struct PoleDetailu {
    // Datum: a date (d.M.yyyy); Memo: a text of several lines.
    enum class Druh { Text, Cele, Desetinne, Zaskrtavatko, Volba, Rozsahy, Cisla, Datum, Memo };
    // How an empty field (or one holding "0") is stored.
    enum class Prazdne { Text, Null, NulaJeNull, Nula };

    QString sloupec;       // column of the table
    QString nazev;         // objectName of the control ("scSu")
    QString popisek;
    Druh druh = Druh::Text;
    int delka = 0;         // characters (Text, Memo) or digits (Cele, Desetinne before the comma); 0 = no limit
    Prazdne prazdne = Prazdne::Text;
    QString vychozi;       // value of a new record, as text ("1" / "0" for a check box)
    QStringList polozky;   // captions of a choice
    QStringList hodnoty;   // the stored value of each choice
    QString napoveda;
    bool velka_pismena = false; // upper case as typed, and as stored
    QString znaky;              // Text: a character that can be typed, as a regular expression
    QString napoveda_popisku;
    QString zalozka;            // the tab the field lies on; empty: above the tabs
    int desetinnych = 4;        // Desetinne: decimals that can be typed
    bool volitelne = false;     // Datum: with a check box; unchecked stores NULL
    bool validovat = true;      // a change of the field runs the validation
    bool vedle = false;         // on the row of the field before (caption and all), not a row of its own
};

// A field as the declarations write it: column and control names in ASCII, texts in UTF-8.
PoleDetailu pole_detailu(const char* sloupec, const char* nazev, const char* popisek,
                         PoleDetailu::Druh druh = PoleDetailu::Druh::Text, int delka = 0, const char* napoveda = "");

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
    QWidget* pole(const QString& nazev) const;
    void validuj();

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
    QList<PoleDetailu> pole_;
    QMap<QString, QWidget*> ovladace_;
    QMap<QString, QFormLayout*> formulare_; // the layout holding each field
    QWidget* pnUlozit;
    Validace validace_;
    QVariantMap puvodni_;
};
