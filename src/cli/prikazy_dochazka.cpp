/*
 * Payroll batch commands: kalendar prints the days of the working-time schedule found by --rpd and
 * --rok, stravenky writes the meal-voucher order file for the workers of a month, and
 * dochazka_vytvor creates attendance months. mesic checks the month option before any database
 * work. stravenky takes the year from --rok, while dochazka_vytvor reads the company's accounting
 * year value.
 */
#include "cli/prikazy_dochazka.h"

#include "cli/prikaz.h"
#include "core/kalendar.h"
#include "db/hodnoty.h"
#include "payroll/dochazka.h"
#include "payroll/rpd.h"
#include "payroll/stravenky.h"

#include <QDir>

namespace {

// The month option, refused as wrong usage outside 1..12.
std::optional<int> mesic(Volani& volani)
{
    const int m = volani.argumenty.cislo(QStringLiteral("--mesic"));
    if (m < 1 || m > 12)
        return std::nullopt;
    return m;
}

} // namespace

int prikaz_kalendar(Volani& volani)
{
    const auto rpd = najdi_rpd(volani.spojeni().db(), volani.argumenty.cislo(QStringLiteral("--rpd")),
                               volani.argumenty.cislo(QStringLiteral("--rok")));
    if (!rpd)
        return volani.selhani(rpd.chyba());
    // minuty_roku serves only as a check: its value is discarded, but its failure stops the
    // command before any day is printed.
    if (const auto rok = minuty_roku(*rpd); !rok)
        return volani.selhani(rok.chyba());
    for (const QString& radek : dny_rpd(*rpd))
        volani.vystup << radek << "\n";
    return 0;
}

int prikaz_stravenky(Volani& volani)
{
    const auto m = mesic(volani);
    if (!m)
        return volani.pouziti(QStringLiteral("Měsíc musí být 1 až 12."));
    // The defaults are 20 vouchers of value 90. The same count and value are then written into
    // every row, replacing whatever stravenky_pracovniku filled in.
    const int pocet = volani.argumenty.cislo(QStringLiteral("--pocet"), 20);
    const int hodnota = volani.argumenty.cislo(QStringLiteral("--hodnota"), 90);
    if (pocet < 0 || hodnota < 0)
        return volani.pouziti(QStringLiteral("Počet a hodnota stravenek nemohou být záporné."));
    QSqlDatabase& db = volani.spojeni().db();
    const auto cisla = pracovnici_v_mesici(db, volani.argumenty.cislo(QStringLiteral("--rok")), *m);
    if (!cisla)
        return volani.selhani(cisla.chyba());
    auto radky = stravenky_pracovniku(db, *cisla);
    if (!radky)
        return volani.selhani(radky.chyba());
    for (Stravenka& s : *radky) {
        s.pocet = pocet;
        s.hodnota = hodnota;
    }
    const auto soubor = zapis_stravenky(volani.argumenty.text(QStringLiteral("--out")), *radky);
    if (!soubor)
        return volani.selhani(soubor.chyba());
    // cleanPath normalises the path that zapis_stravenky returns, so for example "out/./s.txt"
    // prints as "out/s.txt".
    volani.hotovo(QStringLiteral("SOUBOR=%1; PRACOVNIKU=%2").arg(QDir::cleanPath(*soubor)).arg(radky->size()));
    return 0;
}

int dochazka_vytvor(Volani& volani)
{
    const auto m = mesic(volani);
    if (!m)
        return volani.pouziti(QStringLiteral("Měsíc musí být 1 až 12."));
    QSqlDatabase& db = volani.spojeni().db();
    auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!rok)
        return volani.selhani(rok.chyba());
    const auto cisla = pracovnici_v_mesici(db, rok->text.toInt(), *m);
    if (!cisla)
        return volani.selhani(cisla.chyba());
    // The middle member is fixed to true; --cinnost and --vikendy fill the other two.
    const VolbaVytvoreni volba{volani.argumenty.text(QStringLiteral("--cinnost")), true,
                               volani.argumenty.ma(QStringLiteral("--vikendy"))};
    const auto radku = vytvor_mesice(db, *cisla, rok->text.toInt(), *m, volba);
    if (!radku)
        return volani.selhani(radku.chyba());
    // Reports the number of workers and the row count that vytvor_mesice returns.
    volani.hotovo(QStringLiteral("PRACOVNIKU=%1; RADKU=%2").arg(cisla->size()).arg(*radku));
    return 0;
}
