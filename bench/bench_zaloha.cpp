// The backup of a large company: 200 000 journal lines and 50 000 partners. Prints the time of
// gbak's backup alone and of the whole verified backup (backup, restore into a scratch database
// and the row counts compared); the goal is the verified one within twice the backup alone.
#include "mereni.h"
#include "core/ini_soubor.h"
#include "db/transakce.h"
#include "db/zaloha.h"
#include "db/zaznam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Prints the message to stderr and returns 1, so that main can hand the result straight back as
// the process exit code.
int selhani(const QString& chyba)
{
    std::fprintf(stderr, "%s\n", qPrintable(chyba));
    return 1;
}

// The rows of one table in one unit, each made by the function from its number.
Stav napln_tabulku(const QSqlDatabase& db, const QString& tabulka, const QStringList& sloupce, int pocet,
                   const std::function<QVariantList(int)>& radek)
{
    // Every row goes in inside one transaction, and potvrd is reached only after the last row, so
    // a full table is committed in a single step.
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, tabulka, sloupce);
    for (int i = 0; i < pocet; ++i)
        ZKUS(vkladani.vloz(radek(i)));
    return transakce.potvrd();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    // The sample company has to be chosen before the database is opened.
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return selhani(QStringLiteral("Vzorovou firmu nelze otevřít."));
    const QSqlDatabase db = dm.dbData();

    QElapsedTimer stopky;
    stopky.start();
    const QDate zacatek(2023, 1, 1);
    const Stav denik = napln_tabulku(
        db, QStringLiteral("UCTOVANO"),
        {QStringLiteral("MESIC"), QStringLiteral("ROK"), QStringLiteral("DAVKA"), QStringLiteral("ZUCTOVANO"),
         QStringLiteral("ZAPSANO"), QStringLiteral("DOKLAD"), QStringLiteral("SU"), QStringLiteral("AU"),
         QStringLiteral("KC_MD"), QStringLiteral("KC_DAL"), QStringLiteral("TEXT")},
        200000, [&](int i) -> QVariantList {
            // Row i = 13 gives month 2, batch 14, dates of 14 January 2023, document 13, SU 113,
            // AU 1, debit 0 and credit 113. Even rows carry the amount as a debit and odd rows as
            // a credit.
            return {1 + i % 12, 2023, 1 + i % 20, zacatek.addDays(i % 365), QDateTime(zacatek.addDays(i % 365), QTime(8, 0)),
                    i, 100 + i % 500, i % 3, i % 2 ? 0.0 : 100.0 + i % 997, i % 2 ? 100.0 + i % 997 : 0.0,
                    QStringLiteral("Zápis %1").arg(i)};
        });
    if (!denik)
        return selhani(denik.chyba());
    const Stav adresy = napln_tabulku(
        db, QStringLiteral("ADRESY"),
        {QStringLiteral("CISLO"), QStringLiteral("ZKRACENY_NAZEV"), QStringLiteral("FIRMA"), QStringLiteral("ULICE"),
         QStringLiteral("OBEC"), QStringLiteral("PSC"), QStringLiteral("IC")},
        50000, [](int i) -> QVariantList {
            // Partner numbers start at 1000. Adding i to 10000000 keeps every IC eight digits long
            // for all 50 000 rows.
            return {1000 + i, QStringLiteral("Partner %1").arg(i), QStringLiteral("Partner číslo %1 s.r.o.").arg(i),
                    QStringLiteral("Dlouhá %1").arg(i % 300), QStringLiteral("Třeboň"), QStringLiteral("379 01"),
                    QStringLiteral("%1").arg(10000000 + i)};
        });
    if (!adresy)
        return selhani(adresy.chyba());
    // Only the filling is timed here. The same stopwatch is restarted before each backup.
    std::printf("Naplněno 200 000 řádků deníku a 50 000 partnerů za %.1f s\n", stopky.nsecsElapsed() / 1e9);

    // The backups and the gbak log go into this folder, which is removed when main returns.
    QTemporaryDir slozka;
    ZadaniZalohy zadani;
    zadani.kde = dm.umisteni_firmy(dm.aktualni_firma);
    zadani.nastaveni.program = vychozi_gbak();
    zadani.nastaveni.cil = slozka.path();
    zadani.nastaveni.log = slozka.path();
    std::vector<double> samotna, overena;
    double velikost = 0;
    // Each of the three rounds runs the plain backup and then the verified one, so both kinds get
    // three samples under similar conditions.
    for (int kolo = 0; kolo < 3; ++kolo) {
        for (const bool overit : {false, true}) {
            zadani.overit = overit;
            // Each run gets the current time rather than one shared value.
            zadani.cas = QDateTime::currentDateTime();
            stopky.restart();
            const auto zaloha = zalohuj(db, zadani);
            if (!zaloha)
                return selhani(zaloha.chyba());
            (overit ? overena : samotna).push_back(stopky.nsecsElapsed() / 1e6);
            // The size is in MiB and is overwritten on every run, so the printed figure is that of
            // the last backup.
            velikost = QFileInfo(zaloha->soubor).size() / 1048576.0;
            // The summary is printed once, from the first verified run.
            if (overit && kolo == 0)
                std::printf("%s\n", qPrintable(zaloha->souhrn()));
        }
    }
    std::printf("Záloha %.1f MB\n", velikost);
    vypis_casy("záloha gbak samotná", samotna);
    vypis_casy("záloha s ověřením obnovou", overena);
    std::sort(samotna.begin(), samotna.end());
    std::sort(overena.begin(), overena.end());
    // With exactly three samples, the sorted element at index 1 is the median. For example, plain
    // runs of 1000, 1100 and 1200 ms and verified runs of 1800, 2000 and 2500 ms give 2000 / 1100
    // = 1.82, which meets the goal.
    std::printf("poměr mediánů: %.2f (cíl nejvýše 2,00)\n", overena[1] / samotna[1]);
    return 0;
}
