/*
 * Writes the VAT filings of one period as XML files: kh the control statement, dph the return and
 * shv the recapitulative statement. Each command first validates the period through obdobi and,
 * where it has one, the form letter through forma, and returns 2 when either fails. It then loads
 * its data from the database and hands a builder lambda to zapis_podani, which loads the filer,
 * builds the XML and saves it to --out. The filing date is --datum, or today.
 */
#include "cli/prikazy_dph.h"

#include "accounting/kontrolni_hlaseni.h"
#include "accounting/priznani_dph.h"
#include "accounting/souhrnne_hlaseni.h"
#include "cli/prikaz.h"
#include "cli/spojeni_cli.h"
#include "core/soubory.h"
#include "core/texty.h"

#include <functional>
#include <optional>

namespace {

// The period the options name: a month or a quarter of the year, never both; empty with the
// usage message said.
std::optional<ObdobiDph> obdobi(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const int rok = a.cislo(QStringLiteral("--rok"));
    const bool mesic = a.ma(QStringLiteral("--mesic"));
    // Equal flags mean both were given or neither was, so --mesic 3 --ctvrtleti 1 is refused just
    // like no period at all.
    if (mesic == a.ma(QStringLiteral("--ctvrtleti"))) {
        // The usage message is printed here but the value of pouziti is dropped; the callers
        // return 2 themselves on an empty result.
        volani.pouziti(QStringLiteral("Zadejte buď měsíc (--mesic), nebo čtvrtletí (--ctvrtleti)."));
        return std::nullopt;
    }
    const int cislo = a.cislo(mesic ? QStringLiteral("--mesic") : QStringLiteral("--ctvrtleti"));
    // The upper limit depends on the kind: --mesic 12 passes, while --ctvrtleti 5 fails.
    if (rok < 1950 || rok > 2100 || cislo < 1 || cislo > (mesic ? 12 : 4)) {
        volani.pouziti(QStringLiteral("Rok musí být 1950 až 2100, měsíc 1 až 12, čtvrtletí 1 až 4."));
        return std::nullopt;
    }
    // The unused member stays 0: month 3 becomes {rok, 3, 0} and quarter 2 becomes {rok, 0, 2}.
    return mesic ? ObdobiDph{rok, cislo, 0} : ObdobiDph{rok, 0, cislo};
}

// The form letter of the options, one of `dovolene`; empty with the usage message said.
std::optional<QChar> forma(Volani& volani, const QString& dovolene, const QString& zprava)
{
    // Defaults to B and is upper-cased, so "o" is accepted as O. A text of more than one letter,
    // such as "BO", is refused even though both letters are allowed.
    const QString forma = volani.argumenty.text(QStringLiteral("--forma"), QStringLiteral("B")).toUpper();
    if (forma.size() != 1 || !dovolene.contains(forma)) {
        volani.pouziti(zprava);
        return std::nullopt;
    }
    return forma.at(0);
}

// The filing built by `sestav` from the filer written into the file of --out.
int zapis_podani(Volani& volani, const std::function<Vysledek<QByteArray>(const Podatel&)>& sestav,
                 const QString& hotovo)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto podatel = nacti_podatele(db, *definice);
    if (!podatel)
        return volani.selhani(podatel.chyba());
    // The builder runs only after the filer is loaded; the filing's own data was already read by
    // the caller.
    const auto xml = sestav(*podatel);
    if (!xml)
        return volani.selhani(xml.chyba());
    const QString soubor = volani.argumenty.text(QStringLiteral("--out"));
    if (const Stav ulozeno = uloz_soubor(soubor, *xml); !ulozeno)
        return volani.selhani(ulozeno.chyba());
    // Printed through vystup with the caller's summary and the file path, rather than through
    // hotovo.
    volani.vystup << hotovo << ": " << soubor << "\n";
    return 0;
}

QDate dnes(const Volani& volani)
{
    return volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate());
}

} // namespace

int prikaz_kh(Volani& volani)
{
    const auto obd = obdobi(volani);
    if (!obd)
        return 2;
    const auto f = forma(volani, QStringLiteral("BONE"),
                         QStringLiteral("Forma musí být B (řádné), O (opravné), N (následné) nebo E (následné/opravné)."));
    if (!f)
        return 2;
    const auto radky = radky_kontrolniho_hlaseni(volani.spojeni().db(), *obd);
    if (!radky)
        return volani.selhani(radky.chyba());
    // The lambda captures obd, f, radky and volani by reference and is only called inside
    // zapis_podani, while they are still in scope.
    return zapis_podani(
        volani, [&](const Podatel& p) { return kontrolni_hlaseni_xml(p, *obd, *f, *radky, dnes(volani)); },
        QStringLiteral("Kontrolní hlášení za %1 %2 (%3 záznamů deníku)").arg(obd->popis()).arg(obd->rok).arg(radky->size()));
}

int prikaz_dph(Volani& volani)
{
    const auto obd = obdobi(volani);
    if (!obd)
        return 2;
    const auto f = forma(volani, QStringLiteral("BODE"),
                         QStringLiteral("Forma musí být B (řádné), O (řádné opravné), D (dodatečné) nebo E (dodatečné "
                                        "opravné)."));
    if (!f)
        return 2;
    const auto kody = soucty_kodu_dph(volani.spojeni().db(), *obd);
    if (!kody)
        return volani.selhani(kody.chyba());
    return zapis_podani(
        volani, [&](const Podatel& p) { return priznani_dph_xml(p, *obd, *f, *kody, dnes(volani)); },
        QStringLiteral("Přiznání k DPH za %1 %2").arg(obd->popis()).arg(obd->rok));
}

int prikaz_shv(Volani& volani)
{
    const auto obd = obdobi(volani);
    if (!obd)
        return 2;
    const auto hlaseni = nacti_souhrnne_hlaseni(volani.spojeni().db(), *obd);
    if (!hlaseni)
        return volani.selhani(hlaseni.chyba());
    const bool nasledne = volani.argumenty.ma(QStringLiteral("--nasledne"));
    // --nasledne selects the follow-up statement instead of a form letter, so shv does not call
    // forma. pocet_slovy is given the three Czech forms of the noun for the row count.
    return zapis_podani(
        volani,
        [&](const Podatel& p) { return souhrnne_hlaseni_xml(p, *obd, nasledne, hlaseni->radky, dnes(volani)); },
        QStringLiteral("%1 za %2 %3 (%4)")
            .arg(nasledne ? QStringLiteral("Následné souhrnné hlášení") : QStringLiteral("Souhrnné hlášení"),
                 obd->popis())
            .arg(obd->rok)
            .arg(pocet_slovy(hlaseni->radky.size(), QStringLiteral("řádek"), QStringLiteral("řádky"),
                             QStringLiteral("řádků"))));
}
