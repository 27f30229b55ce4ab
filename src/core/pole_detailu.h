#pragma once
// A field of a record's detail as plain data, and the rules by which its text becomes the
// stored value and back: empty or "0" stored as NULL where the field says so, upper case,
// numbers from Czech text ("1 250,5"), dates "d.M.yyyy". The dialog only moves texts.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

struct PoleDetailu {
    // Datum: a date (d.M.yyyy); Memo: a text of several lines; Nadpis: a line of text
    // between the fields, with no column.
    enum class Druh { Text, Cele, Desetinne, Zaskrtavatko, Volba, Rozsahy, Cisla, Datum, Memo, Nadpis };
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
    bool nuly = false;          // Cele: a code shown with leading zeros to `delka` digits ("012")
};

// The text of dates in fields.
inline constexpr char format_data_pole[] = "d.M.yyyy";

// The text a field of this kind accepts while typed, as a regular expression (empty: any):
// decimals take the comma or the point, dates digits and dots.
QString vzor_pole(const PoleDetailu& pole);
// A decimal as typed ("3.25" or "3,25") with the comma it is shown with.
QString desetinna_carka(const QString& text);
// A date as typed: "1.6.2023", "01.06.2023", or "1.6.23" for 2023; invalid when it names no day.
QDate datum_pole(const QString& text);

// The value to store for the text the field holds (a check box "1"/"0", a choice its value).
QVariant ulozena_hodnota(const PoleDetailu& pole, const QString& text);
// The text a field shows for a stored value.
QString text_hodnoty(const PoleDetailu& pole, const QVariant& hodnota);
