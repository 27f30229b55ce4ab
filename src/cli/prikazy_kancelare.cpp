/*
 * Two office commands. podily prints each entitled person's entitlement, drawn amount and
 * remainder, with a total line when no single person was asked for. posta builds the data file
 * header from the options, loads the batch and its postage, fills in the sums the batch itself
 * yields, and writes the data file and its cover note into the --out folder. Heller amounts are
 * divided by 100 before formatting through castka_halere.
 */
#include "cli/prikazy_kancelare.h"

#include "cli/prikaz.h"
#include "office/podily.h"
#include "office/posta.h"
#include "office/posta_soubor.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// "19-2000145399/0800" or "2000145399/0800": prefix, number and bank as the file wants them.
bool rozloz_ucet(const QString& text, QString& predcisli, QString& ucet, QString& banka)
{
    // The prefix is optional with 1-6 digits, the number has 1-10 digits and the bank code exactly
    // 4; e.g. "2000145399/0800" gives prefix "0", number "2000145399" and bank "0800". Spaces
    // around the text are trimmed first.
    static const QRegularExpression vzor(QStringLiteral("^(?:([0-9]{1,6})-)?([0-9]{1,10})/([0-9]{4})$"));
    const auto shoda = vzor.match(text.trimmed());
    if (!shoda.hasMatch())
        return false;
    // A missing prefix is stored as "0", never left empty.
    predcisli = shoda.captured(1).isEmpty() ? QStringLiteral("0") : shoda.captured(1);
    ucet = shoda.captured(2);
    banka = shoda.captured(3);
    return true;
}

QString castka_halere(qint64 halere)
{
    // e.g. 12345 hellers are formatted as castka(123.45).
    return castka(double(halere) / 100);
}

} // namespace

int prikaz_podily(Volani& volani)
{
    FiltrOsob filtr;
    // --osoba narrows the filter to one person by setting both ends of the number range to it.
    if (volani.argumenty.ma(QStringLiteral("--osoba")))
        filtr.cislo_od = filtr.cislo_do = volani.argumenty.cislo(QStringLiteral("--osoba"));
    const auto naroky = naroky_osob(volani.spojeni().db(), filtr, {});
    if (!naroky)
        return volani.selhani(naroky.chyba());
    // An empty result is an error only when one person was asked for; an unfiltered empty list
    // still prints the total line.
    if (naroky->isEmpty() && filtr.cislo_od)
        return volani.selhani(QStringLiteral("Oprávněná osoba číslo %1 neexistuje.").arg(*filtr.cislo_od));
    for (const NarokOsoby& n : *naroky)
        volani.vystup << "CISLO=" << n.cislo << "; OSOBA=" << n.jmeno << "; NAROK=" << castka(n.nar())
                      << "; CERPANO=" << castka(n.cer()) << "; ZBYVA=" << castka(n.zby()) << "\n";
    // The total line belongs only to the unfiltered listing.
    if (!filtr.cislo_od) {
        const NarokOsoby c = celkem(*naroky);
        volani.vystup << "CELKEM; NAROK=" << castka(c.nar()) << "; CERPANO=" << castka(c.cer()) << "; ZBYVA=" << castka(c.zby())
                      << "\n";
    }
    return 0;
}

int prikaz_posta(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const int davka = a.cislo(QStringLiteral("--davka"));
    if (davka <= 0)
        return volani.pouziti(QStringLiteral("Číslo dávky musí být větší než 0."));
    const QDate vytvoreni = a.datum(QStringLiteral("--datum"), QDate::currentDate());
    HlavickaSouboru h;
    // The header dates are day, month and four-digit year, each zero-padded, with no separators.
    h.vytvoreni = vytvoreni.toString(QStringLiteral("ddMMyyyy"));
    if (a.ma(QStringLiteral("--splatnost")))
        h.splatnost = a.datum(QStringLiteral("--splatnost"), {}).toString(QStringLiteral("ddMMyyyy"));
    h.podavatel = a.text(QStringLiteral("--podavatel"));
    h.ss = a.text(QStringLiteral("--ss"));
    // The constant symbol falls back to what h.ks1 already held, and the postage account's symbol
    // below falls back to the main one.
    h.ks1 = a.text(QStringLiteral("--ks"), h.ks1);
    if (!rozloz_ucet(a.text(QStringLiteral("--ucet")), h.predcisli1, h.ucet1, h.banka1))
        return volani.pouziti(QStringLiteral("Účet zadejte jako předčíslí-číslo/banka, například 19-2000145399/0800."));
    // The postage account fields are filled only when --ucet-postovne is given; otherwise they
    // keep the header's defaults.
    if (a.ma(QStringLiteral("--ucet-postovne"))) {
        if (!rozloz_ucet(a.text(QStringLiteral("--ucet-postovne")), h.predcisli2, h.ucet2, h.banka2))
            return volani.pouziti(QStringLiteral("Účet poštovného zadejte jako předčíslí-číslo/banka."));
        h.ks2 = a.text(QStringLiteral("--ks-postovne"), h.ks1);
    }

    QSqlDatabase& db = volani.spojeni().db();
    const auto slozenky = nacti_davku(db, davka, 0);
    if (!slozenky)
        return volani.selhani(slozenky.chyba());
    // An empty batch is refused before any file is written.
    if (slozenky->isEmpty())
        return volani.selhani(QStringLiteral("Dávka %1 nemá žádnou složenku.").arg(davka));
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto postovne = postovne_slozenek(db, *definice, *slozenky, vytvoreni);
    if (!postovne)
        return volani.selhani(postovne.chyba());
    // Nobody types the totals here: they are the batch's own, and are printed.
    const SouctySouboru s = soucty(*slozenky, *postovne);
    // Sums go into the header with a decimal comma, e.g. 123.45 becomes "123,45".
    h.suma = castka_halere(s.suma).replace(QLatin1Char('.'), QLatin1Char(','));
    h.postovne = castka_halere(s.postovne).replace(QLatin1Char('.'), QLatin1Char(','));

    // The file name comes from the submitter value and is joined onto the --out folder; an empty
    // --out resolves against the current directory.
    const QString cesta = QDir(a.text(QStringLiteral("--out"))).filePath(nazev_datoveho_souboru(h.podavatel));
    // --prepsat lets existing files be overwritten.
    const auto zapsano = zapis_soubory(cesta, h, *slozenky, *postovne, a.ma(QStringLiteral("--prepsat")));
    if (!zapsano)
        return volani.selhani(zapsano.chyba());
    volani.hotovo(QStringLiteral("SOUBOR=") + QDir::toNativeSeparators(zapsano->data));
    volani.hotovo(QStringLiteral("PRUVODKA=") + QDir::toNativeSeparators(zapsano->pruvodka));
    // The printed count and sums are the ones zapis_soubory reports back for the written files.
    volani.vystup << "DAVKA=" << davka << "; POCET=" << zapsano->soucty.pocet << "; SUMA=" << castka_halere(zapsano->soucty.suma)
                  << "; POSTOVNE=" << castka_halere(zapsano->soucty.postovne) << "\n";
    return 0;
}
