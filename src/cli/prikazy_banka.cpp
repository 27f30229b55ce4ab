/*
 * Three bank commands over one open company database: import reads GPC files into the own account
 * named by --ucet, vypis prints that account's statement lines, and parovani runs the pairing of
 * statements with invoices. Import and vypis both look up the account first and stop with a
 * failure before touching anything if it is not found. Every library result is checked, and its
 * message goes to selhani on failure.
 */
#include "cli/prikazy_banka.h"

#include "accounting/parovani.h"
#include "accounting/vypisy.h"
#include "cli/prikaz.h"

#include <QFileInfo>

int banka_import(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto ucet = najdi_vlastni_ucet(db, volani.argumenty.text(QStringLiteral("--ucet")));
    if (!ucet)
        return volani.selhani(ucet.chyba());
    // pridano sums the lines added over all files that imported. vse turns false on the first
    // failing file, but the loop goes on, so the exit is 1 if any file failed even though the
    // others stay imported.
    int pridano = 0;
    bool vse = true;
    // Each file is committed on its own, so one that fails leaves the others imported.
    for (const QString& cesta : volani.argumenty.vsechny(QStringLiteral("SOUBOR.gpc"))) {
        const auto vysledek = importuj_soubor_gpc(db, ucet->id, cesta);
        if (!vysledek) {
            volani.chyby << vysledek.chyba() << "\n";
            vse = false;
            continue;
        }
        pridano += vysledek->pridano;
        // Records of other kinds in a file are only reported, not counted as a failure.
        if (vysledek->jine_zaznamy > 0)
            volani.hotovo(QStringLiteral("Soubor „%1“: vynechané záznamy, které nejsou transakce: %2.")
                              .arg(QFileInfo(cesta).fileName())
                              .arg(vysledek->jine_zaznamy));
    }
    // The total is printed even when some files failed; for example, two files adding 5 and 3 with
    // a third failing print "Přidáno 8 položek." and exit 1.
    volani.hotovo(QStringLiteral("Přidáno %1 položek.").arg(pridano));
    return vse ? 0 : 1;
}

int banka_vypis(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto ucet = najdi_vlastni_ucet(db, volani.argumenty.text(QStringLiteral("--ucet")));
    if (!ucet)
        return volani.selhani(ucet.chyba());
    // --nesparovane is passed as a flag to radky_vypisu, which selects the lines; this command
    // only formats them.
    const auto radky = radky_vypisu(db, ucet->id, volani.argumenty.ma(QStringLiteral("--nesparovane")));
    if (!radky)
        return volani.selhani(radky.chyba());
    // One line per statement row in the semicolon-separated FIELD=value form; dates print as
    // d.M.yyyy and amounts go through castka.
    for (const RadekVypisu& r : *radky)
        volani.vystup << QStringLiteral("D_VYPISU=%1; VYPIS=%2; RADEK=%3; VS=%4; CELKEM=%5; ZBYVA_SPAROVAT=%6; "
                                        "BAN_UCET=%7; BAN_KOD=%8; DOKLAD=%9")
                             .arg(r.d_vypisu.toString(QStringLiteral("d.M.yyyy")), QString::number(r.vypis),
                                  QString::number(r.radek), QString::number(r.vs), castka(r.celkem),
                                  castka(r.zbyva_sparovat), r.ban_ucet, r.ban_kod, r.doklad)
                      << "\n";
    return 0;
}

int banka_parovani(Volani& volani)
{
    const auto sparovano = sparuj_vypisy(volani.spojeni().db());
    if (!sparovano)
        return volani.selhani(sparovano.chyba());
    volani.hotovo(QStringLiteral("Spárováno %1 záznamů.").arg(*sparovano));
    return 0;
}
