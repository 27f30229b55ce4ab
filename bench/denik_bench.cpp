// The previous version's journal: a posting of 1 000 lines written through the posting
// routine (into an empty journal and into one of 100 000 records), and 100 000 records read
// back in counter order. Goals: the posting under 1 s, reading at least 100 000 records a second.
#include "accounting/zauctovani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QList<PolozkaUctovani> radky(int pocet)
{
    QList<PolozkaUctovani> polozky;
    for (int i = 0; i < pocet; ++i) {
        PolozkaUctovani p;
        p.su = i % 2 ? 602 : 311;
        p.md = i % 2 ? 0 : 1000 + i;
        p.dal = i % 2 ? 999 + i : 0;
        p.text = QStringLiteral("Řádek zaúčtování č. %1").arg(i);
        p.sazba = 21;
        p.zaklad = 100;
        p.dan = 21;
        p.sekce = QStringLiteral("A.4.");
        polozky.append(p);
    }
    return polozky;
}

DokladUctovani faktura()
{
    DokladUctovani d;
    d.cfa = QStringLiteral("FV2026015");
    d.vs = 2026015;
    d.d_vy = d.d_pl = d.d_sp = QDate(2026, 4, 30);
    d.cislo_adresy = 1007;
    d.adr_nazev = QStringLiteral("Zemědělské družstvo Úžice");
    d.adr_mesto = QStringLiteral("Úžice");
    return d;
}

// Milliseconds of one posting of `pocet` lines, or -1.
double zauctuj_radky(const DenikT7& denik, int doklad, int pocet)
{
    QElapsedTimer stopky;
    stopky.start();
    const auto zapsano = zapis_do_deniku(denik, faktura(), radky(pocet), {4, doklad, 2026, {21, 12, 12}, QDate(2026, 5, 2)});
    if (!zapsano) {
        std::fprintf(stderr, "%s\n", qPrintable(zapsano.chyba()));
        return -1;
    }
    return stopky.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const int zaznamu = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir slozka;
    const DenikT7 denik(slozka.path());

    const double prazdny = zauctuj_radky(denik, 1, 1000);
    if (prazdny < 0)
        return 1;
    std::printf("zaúčtování 1 000 řádků do prázdného deníku: %.0f ms\n", prazdny);

    // The journal grows to the size to read, in postings of 1 000 lines.
    QElapsedTimer stopky;
    stopky.start();
    for (int doklad = 2; doklad * 1000 <= zaznamu - 1000; ++doklad)
        if (zauctuj_radky(denik, doklad, 1000) < 0)
            return 1;
    std::fprintf(stderr, "(deník naplněn za %.1f s)\n", stopky.nsecsElapsed() / 1e9);
    const double plny = zauctuj_radky(denik, 999999, 1000);
    if (plny < 0)
        return 1;
    std::printf("zaúčtování 1 000 řádků do deníku s %d záznamy: %.0f ms\n", zaznamu - 1000, plny);

    stopky.restart();
    const auto precteno = denik.vyber();
    const double sekund = stopky.nsecsElapsed() / 1e9;
    if (!precteno) {
        std::fprintf(stderr, "%s\n", qPrintable(precteno.chyba()));
        return 1;
    }
    std::printf("čtení %lld záznamů v pořadí počítadla: %.0f ms, %.0f záznamů za sekundu\n",
                static_cast<long long>(precteno->size()), sekund * 1000, precteno->size() / sekund);
    return 0;
}
