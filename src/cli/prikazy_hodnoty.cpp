/*
 * Reads and writes the named values of the company database and draws numbers from number series.
 * hodnota_cti and hodnota_zapis first check through definice_pro that the name is defined, then
 * read or write the value as of --datum, defaulting to the newest date. rada_dalsi draws --pocet
 * numbers from the series KLÍČ for the accounting year and prints each one; rada_vrat returns a
 * number to a series.
 */
#include "cli/prikazy_hodnoty.h"

#include "cli/prikaz.h"
#include "db/hodnoty.h"
#include "db/rady.h"

#include <QDate>

namespace {

const QString datum = QStringLiteral("--datum");
const QString nazev = QStringLiteral("NÁZEV");
const QString klic = QStringLiteral("KLÍČ");

// The definitions, when they know the name: a batch job that names a value the program does
// not know has a typo in it, so nothing is read or written.
Vysledek<DatovyPaket> definice_pro(Volani& volani, const char* cinnost)
{
    auto definice = nacti_definice(Prostredi::vychozi());
    // A failed load passes through unchanged. Only a loaded set that lacks the name becomes an
    // error, prefixed by the activity, as in 'Při čtení nenalezena proměnná "x"'.
    if (definice && !je_definovana(*definice, volani.argumenty.text(nazev)))
        return Chyba{QStringLiteral("%1 nenalezena proměnná \"%2\"").arg(QString::fromUtf8(cinnost),
                                                                         volani.argumenty.text(nazev))};
    return definice;
}

} // namespace

int hodnota_cti(Volani& volani)
{
    const auto definice = definice_pro(volani, "Při čtení");
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto precteno = precti_hodnotu(volani.spojeni().db(), *definice, volani.argumenty.text(nazev),
                                         volani.argumenty.datum(datum, nejnovejsi_datum()));
    if (!precteno)
        return volani.selhani(precteno.chyba());
    volani.vystup << precteno->text << "\n";
    return 0;
}

int hodnota_zapis(Volani& volani)
{
    const auto definice = definice_pro(volani, "Při zápisu");
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto zapsano = zapis_hodnotu(volani.spojeni().db(), *definice, volani.argumenty.text(nazev),
                                       volani.argumenty.datum(datum, nejnovejsi_datum()),
                                       volani.argumenty.text(QStringLiteral("HODNOTA")));
    return zapsano ? 0 : volani.selhani(zapsano.chyba());
}

int rada_dalsi(Volani& volani)
{
    const int pocet = volani.argumenty.cislo(QStringLiteral("--pocet"), 1);
    if (pocet < 1)
        return volani.pouziti(QStringLiteral("Volba --pocet potřebuje číslo alespoň 1, ne %1.").arg(pocet));
    const auto definice = nacti_definice(Prostredi::vychozi());
    QSqlDatabase& db = volani.spojeni().db();
    // A failed load of the definitions becomes the year's error, so one check below covers both.
    const auto rok = definice ? precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum())
                              : Vysledek<PrectenaHodnota>(Chyba{definice.chyba()});
    if (!rok)
        return volani.selhani(rok.chyba());
    const QString rada = volani.argumenty.text(klic);
    const QDate k_datu = volani.argumenty.datum(datum, QDate::currentDate());
    // Each number is printed as soon as it is drawn. With --pocet 5 and a failure on the third,
    // two numbers are printed and the exit is a failure.
    for (int i = 0; i < pocet; ++i) {
        const auto cislo = dalsi_cislo(db, rada, rok->text.toInt(), k_datu);
        if (!cislo)
            return volani.selhani(cislo.chyba());
        // nalezena being false means no series matched the key, which is reported as a failure.
        if (!cislo->nalezena)
            return volani.selhani(QStringLiteral("Nenašel jsem číselnou řadu ") + rada);
        volani.hotovo(cislo->text);
    }
    return 0;
}

int rada_vrat(Volani& volani)
{
    const QString rada = volani.argumenty.text(klic);
    const auto vraceno = vrat_cislo(volani.spojeni().db(), rada, volani.argumenty.cislo(QStringLiteral("ČÍSLO")));
    if (!vraceno)
        return volani.selhani(vraceno.chyba());
    // A false result from vrat_cislo is reported as an unknown series.
    return *vraceno ? 0 : volani.selhani(QStringLiteral("Nenašel jsem číselnou řadu ") + rada);
}
