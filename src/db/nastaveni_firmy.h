#pragma once
// The settings of the open company as "Nastavení aktuální firmy" edits them: one table of its
// fields (system value, kind, longest input, the date of a dated column, where the field sits)
// drives reading them from the system values, the checks, and saving them all in one
// transaction, so that a failure leaves the company's settings as they were.
#include "core/datovy_paket.h"
#include "core/vysledek.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;
class Tdm;

struct PoleNastaveni {
    enum class Druh {
        Text,
        Cele,
        Desetinne,   // decimal comma
        Mena,        // decimal comma, four decimals
        AnoNe,       // a check box: "1" / "0"
        Volba,       // a list: its item's number plus `posun` is stored
        KodZeSeznamu, // a list: the first three characters of its item are stored
        Ucty,        // account ranges: digits, "," and "-" only
        Slozka,      // a folder, stored without a trailing separator
    };
    QString nazev;      // the system value
    Druh druh = Druh::Text;
    int sirka = 0;      // longest input, 0 for no limit
    QDate plati_od;     // a dated column; none: written undated
    QDate cteni;        // read at this date; none: at the column's date, or the newest
    QString karta;      // tab of the dialog
    QString stranka;    // page of the tab, empty for a tab without pages
    QString skupina;    // framed group, empty for none
    QString popisek;    // caption (a row's caption in a group laid out as a table)
    QString sloupec;    // a column's caption in a group laid out as a table
    QString napoveda;
    QStringList polozky; // items of a list
    int posun = 0;
    bool jen_zobrazit = false; // shown, never written

    // Name of the field and of its control: the value's name, a dated column's with its date.
    QString klic() const;
    // Where the user finds it, for a message ("Mzdy: Slevy na dani měsíční - Student").
    QString popis() const;
};

// What the fields show, by klic(): a check box "1" or "0", a list the stored number or code.
using TextyNastaveni = QHash<QString, QString>;

const QList<PoleNastaveni>& pole_nastaveni_firmy();
const PoleNastaveni* pole_nastaveni(const QString& klic);
// The list a tax office is chosen from, and the item that shows a stored code: the first that
// contains it, -1 for none (an empty code chooses none).
QStringList financni_urady();
int polozka_uradu(const QString& kod);

// Every field from its value, a dated column at its own date, the others at the newest.
Vysledek<TextyNastaveni> nacti_nastaveni_firmy(const QSqlDatabase& db, const DatovyPaket& definice);

// The payslip columns the checks allow: gross wages, benefits, deductions.
struct MezeSloupcu {
    int hrube_od = 0, hrube_do = 0, davky_od = 0, davky_do = 0, srazky_od = 0, srazky_do = 0;
};
Vysledek<MezeSloupcu> nacti_meze_sloupcu(const QSqlDatabase& db, const DatovyPaket& definice);

// The messages that block saving, in the order the user reads them. A field that must be a
// number and is not stops the checks with "Chyba zadávání údajů."; any other number field
// that is not one is named.
QStringList chyby_nastaveni_firmy(const TextyNastaveni& texty, const MezeSloupcu& meze,
                                  const std::function<bool(const QString&)>& slozka_existuje);

// The text a field's value is stored as.
QString ulozeny_text(const PoleNastaveni& pole, const QString& text);

// Every field but those only shown, at its date, in one transaction on the connection.
Stav uloz_nastaveni_firmy(const QSqlDatabase& db, const DatovyPaket& definice, const TextyNastaveni& texty);

// The open company's name, year and VAT rates read into the data module's process-wide values.
Stav nacti_udaje_firmy(Tdm& dm);
// After the settings were saved: those values read again, and the caption of the company
// action and the company's entry in the company list changed at once.
Stav obnov_udaje_firmy(Tdm& dm);
