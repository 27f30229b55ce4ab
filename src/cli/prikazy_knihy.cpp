/*
 * Saves reports built from the company database and the templates folder. hlavni-kniha saves one
 * month's general ledger as PDF or CSV, and denik-firmy saves a month range of the company journal
 * as CSV and reports how many journal records it holds. Both check their year and month options
 * first and stop with wrong usage before opening the connection.
 */
#include "cli/prikazy_knihy.h"

#include "accounting/hlavni_kniha.h"
#include "accounting/tisk_deniku.h"
#include "cli/prikaz.h"
#include "report/datova_sada.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QGuiApplication>

int prikaz_hlavni_kniha(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const int rok = a.cislo(QStringLiteral("--rok"));
    const int mesic = a.cislo(QStringLiteral("--mesic"));
    if (rok < 1950 || rok > 2100 || mesic < 1 || mesic > 12)
        return volani.pouziti(QStringLiteral("Rok musí být 1950 až 2100 a měsíc 1 až 12."));
    const QString pdf = a.text(QStringLiteral("--pdf"));
    const QString csv = a.text(QStringLiteral("--csv"));
    // Exactly one of --pdf and --csv must be set: both empty and both given are refused alike.
    if (pdf.isEmpty() == csv.isEmpty())
        return volani.pouziti(QStringLiteral("Zadejte jeden výstup: --pdf, nebo --csv."));
    // PDF output needs a QGuiApplication instance; under a plain QCoreApplication the command
    // fails before building anything.
    if (!pdf.isEmpty() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return volani.selhani(QStringLiteral("Sestavu do PDF lze vytisknout jen v programu s grafickou částí."));
    const auto sestava =
        sestava_hlavni_knihy(volani.spojeni().db(), Prostredi::vychozi().slozka_sablon(), rok, mesic);
    if (!sestava)
        return volani.selhani(sestava.chyba());
    const QString cesta = pdf.isEmpty() ? csv : pdf;
    if (const Stav ulozeno = uloz_sestavu(*sestava, pdf.isEmpty() ? FormatSouboru::Csv : FormatSouboru::Pdf, cesta);
        !ulozeno)
        return volani.selhani(ulozeno.chyba());
    volani.hotovo(QStringLiteral("Uloženo: ") + cesta);
    return 0;
}

int prikaz_denik_firmy(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    VyberTiskuDeniku vyber;
    vyber.rok = a.cislo(QStringLiteral("--rok"));
    // mesic_od defaults to 0, the opening state at the start of the year, and mesic_do to 12, so
    // with no months given the whole year with its opening state is saved.
    vyber.mesic_od = a.cislo(QStringLiteral("--mesic-od"), 0);
    vyber.mesic_do = a.cislo(QStringLiteral("--mesic-do"), 12);
    // e.g. --mesic-od 3 --mesic-do 2 is wrong usage, while 0 to 0 selects only the opening state.
    if (vyber.rok < 1950 || vyber.rok > 2100 || vyber.mesic_od < 0 || vyber.mesic_do > 12
        || vyber.mesic_od > vyber.mesic_do)
        return volani.pouziti(QStringLiteral("Rok musí být 1950 až 2100 a měsíce od–do v rozsahu 0 až 12 (0 je stav k 1.1.)."));
    const auto sestava = sestava_deniku(volani.spojeni().db(), Prostredi::vychozi().slozka_sablon(), vyber);
    if (!sestava)
        return volani.selhani(sestava.chyba());
    const QString cesta = a.text(QStringLiteral("--csv"));
    if (const Stav ulozeno = uloz_sestavu(*sestava, FormatSouboru::Csv, cesta); !ulozeno)
        return volani.selhani(ulozeno.chyba());
    // The record count is taken from the report's UcetniDenik data set after saving.
    volani.hotovo(QStringLiteral("Uloženo: %1 (%2 záznamů)").arg(cesta).arg(sestava->sada(QStringLiteral("UcetniDenik"))->pocet()));
    return 0;
}
