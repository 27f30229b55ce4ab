#include "cli/prikazy_dph.h"

#include "accounting/kontrolni_hlaseni.h"
#include "cli/prikaz.h"
#include "core/soubory.h"
#include "cli/spojeni_cli.h"

namespace {

// The period the options name: a month or a quarter of the year, never both; empty with the
// usage message said.
std::optional<ObdobiDph> obdobi(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const int rok = a.cislo(QStringLiteral("--rok"));
    const bool mesic = a.ma(QStringLiteral("--mesic"));
    if (mesic == a.ma(QStringLiteral("--ctvrtleti"))) {
        volani.pouziti(QStringLiteral("Zadejte buď měsíc (--mesic), nebo čtvrtletí (--ctvrtleti)."));
        return std::nullopt;
    }
    const int cislo = a.cislo(mesic ? QStringLiteral("--mesic") : QStringLiteral("--ctvrtleti"));
    if (rok < 1950 || rok > 2100 || cislo < 1 || cislo > (mesic ? 12 : 4)) {
        volani.pouziti(QStringLiteral("Rok musí být 1950 až 2100, měsíc 1 až 12, čtvrtletí 1 až 4."));
        return std::nullopt;
    }
    return mesic ? ObdobiDph{rok, cislo, 0} : ObdobiDph{rok, 0, cislo};
}

} // namespace

int prikaz_kh(Volani& volani)
{
    const auto obd = obdobi(volani);
    if (!obd)
        return 2;
    const QString forma = volani.argumenty.text(QStringLiteral("--forma"), QStringLiteral("B")).toUpper();
    if (forma.size() != 1 || !QStringLiteral("BONE").contains(forma))
        return volani.pouziti(QStringLiteral("Forma musí být B (řádné), O (opravné), N (následné) nebo E (následné/opravné)."));
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto podatel = nacti_podatele(db, *definice);
    if (!podatel)
        return volani.selhani(podatel.chyba());
    const auto radky = radky_kontrolniho_hlaseni(db, *obd);
    if (!radky)
        return volani.selhani(radky.chyba());
    const auto xml = kontrolni_hlaseni_xml(*podatel, *obd, forma.at(0), *radky,
                                           volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate()));
    if (!xml)
        return volani.selhani(xml.chyba());
    const QString soubor = volani.argumenty.text(QStringLiteral("--out"));
    if (const Stav ulozeno = uloz_soubor(soubor, *xml); !ulozeno)
        return volani.selhani(ulozeno.chyba());
    volani.vystup << QStringLiteral("Kontrolní hlášení za %1 %2 (%3 záznamů deníku): %4")
                         .arg(obd->popis())
                         .arg(obd->rok)
                         .arg(radky->size())
                         .arg(soubor)
                  << "\n";
    return 0;
}
