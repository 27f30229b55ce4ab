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
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi()) {
        std::printf("Vzorovou firmu nelze otevřít.\n");
        return 1;
    }
    QSqlDatabase db = dm.dbData();
    constexpr int pracovniku = 1000;
    {
        Transakce transakce(db);
        VkladaniZaznamu karty(db, QStringLiteral("OS_KARTY"), {QStringLiteral("CISLO"), QStringLiteral("PRIJMENI"), QStringLiteral("JMENO")});
        // Numbers apart from the sample company's own workers.
        for (int i = 1; i <= pracovniku; ++i)
            if (const auto id = karty.vloz({1000 + i, QStringLiteral("Dvořák %1").arg(i), QStringLiteral("Jiří")}); !id) {
                std::printf("%s\n", qPrintable(id.chyba()));
                return 1;
            }
        if (const auto id = vloz_zaznam(db, QStringLiteral("DOCHAZKA_CINNOSTI"),
                                        {{QStringLiteral("CINNOST"), QStringLiteral("P")}, {QStringLiteral("HODIN"), 8}});
            !id) {
            std::printf("%s\n", qPrintable(id.chyba()));
            return 1;
        }
        if (const Stav potvrzeno = transakce.potvrd(); !potvrzeno) {
            std::printf("%s\n", qPrintable(potvrzeno.chyba()));
            return 1;
        }
    }
    const auto cisla = pracovnici_v_mesici(db, 2026, 4);
    // The sample company's own workers come along.
    if (!cisla || cisla->size() < pracovniku) {
        std::printf("%s\n", qPrintable(cisla ? QStringLiteral("Málo pracovníků.") : cisla.chyba()));
        return 1;
    }
    const int radku_mesice = int(cisla->size()) * 30;
    std::vector<double> casy;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer stopky;
        stopky.start();
        const auto radku = vytvor_mesice(db, *cisla, 2026, 4, {QStringLiteral("P"), true, false});
        if (!radku || *radku != radku_mesice) {
            std::printf("%s\n", qPrintable(radku ? QStringLiteral("Vytvořeno %1 řádků.").arg(*radku) : radku.chyba()));
            return 1;
        }
        casy.push_back(stopky.nsecsElapsed() / 1e6);
    }
    std::printf("Docházka dubna pro %d pracovníků (%d řádků) nejprve do prázdného měsíce: %.0f ms\n", int(cisla->size()),
                radku_mesice, casy.front());
    vypis_casy("Docházka dubna znovu přes vytvořený měsíc", std::vector<double>(casy.begin() + 1, casy.end()));
    return 0;
}
