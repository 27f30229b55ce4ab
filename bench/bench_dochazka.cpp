// Attendance months of a company of 1 000 workers: the month of every one of them created at
// once, as the command line's "dochazka vytvor" does (the old lines deleted and 30 new ones a
// worker written in one unit), the first time and again over the month already there.
// Goal: under 2 s.
#include "mereni.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "payroll/dochazka.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return 1;
    QSqlDatabase db = dm.dbData();
    constexpr int pracovniku = 1000;
    {
        Transakce transakce(db);
        VkladaniZaznamu karty(db, QStringLiteral("OS_KARTY"), {QStringLiteral("CISLO"), QStringLiteral("PRIJMENI"), QStringLiteral("JMENO")});
        for (int i = 1; i <= pracovniku; ++i)
            if (!karty.vloz({i, QStringLiteral("Dvořák %1").arg(i), QStringLiteral("Jiří")}))
                return 1;
        if (!vloz_zaznam(db, QStringLiteral("DOCHAZKA_CINNOSTI"),
                         {{QStringLiteral("CINNOST"), QStringLiteral("P")}, {QStringLiteral("HODIN"), 8}}))
            return 1;
        if (!transakce.potvrd())
            return 1;
    }
    const auto cisla = pracovnici_v_mesici(db, 2026, 4);
    // The sample company's own workers come along.
    if (!cisla || cisla->size() < pracovniku)
        return 1;
    const int radku_mesice = int(cisla->size()) * 30;
    std::vector<double> casy;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer stopky;
        stopky.start();
        const auto radku = vytvor_mesice(db, *cisla, 2026, 4, {QStringLiteral("P"), true, false});
        if (!radku || *radku != radku_mesice) {
            std::printf("%s\n", qPrintable(radku.chyba()));
            return 1;
        }
        casy.push_back(stopky.nsecsElapsed() / 1e6);
    }
    std::printf("Docházka dubna pro %d pracovníků (%d řádků) nejprve do prázdného měsíce: %.0f ms\n", int(cisla->size()),
                radku_mesice, casy.front());
    vypis_casy("Docházka dubna znovu přes vytvořený měsíc", std::vector<double>(casy.begin() + 1, casy.end()));
    return 0;
}
