// The import of a generated previous-version folder: 10 000 workers with twelve months of gross
// wages and payslips (two rows each a month) and 50 000 partners in Ucet/Adresy.DB. Prints rows
// per second of each step, the whole time (goal 60 s) and the peak memory after each step,
// measured from the start of the import, so a step that held its table in memory would show.
#include "legacy/import_kroky.h"
#include "mereni.h"
#include "slozka_t7.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Kilobytes of the line of /proc/self/status.
long stav_pameti(const char* radek)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith(radek))
            return r.mid(int(std::strlen(radek))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak so far forgotten, so the import's own is measured apart from the folder's making.
void vynuluj_spicku()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const int pracovniku = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int partneru = argc > 2 ? std::atoi(argv[2]) : 50000;
    DomovMereni domov;
    if (!domov.vyber_vzorovou_firmu() || !domov.dm.otevri_databazi())
        return 1;
    QTemporaryDir slozka;
    QElapsedTimer cas;
    cas.start();
    if (const Stav vytvoreno = vytvor_velkou_slozku_t7(slozka.path(), pracovniku, partneru); !vytvoreno) {
        std::fprintf(stderr, "%s\n", qPrintable(vytvoreno.chyba()));
        return 1;
    }
    std::printf("složka: %d pracovníků × 12 měsíců, %d partnerů, vytvořena za %.1f s\n", pracovniku, partneru,
                cas.elapsed() / 1000.0);

    vynuluj_spicku();
    const long na_zacatku = stav_pameti("VmRSS:");
    QElapsedTimer krok;
    krok.start();
    PrubehImportu prubeh;
    prubeh.krok_skoncil = [&](const SouhrnKroku& s) {
        const double sekund = krok.nsecsElapsed() / 1e9;
        krok.restart();
        std::printf("%-30s %8d řádků %7.2f s %9.0f řádků/s  špička paměti %ld MB (na začátku %ld MB)%s\n",
                    qPrintable(s.popis), s.zapsano, sekund, s.zapsano / std::max(sekund, 1e-9),
                    stav_pameti("VmHWM:") / 1024, na_zacatku / 1024,
                    s.stav == StavKroku::Hotovo ? "" : qPrintable(QStringLiteral("  ") + s.chyba));
        std::fflush(stdout);
    };
    QList<const KrokImportu*> kroky;
    for (const KrokImportu& k : kroky_importu())
        kroky << &k;
    cas.restart();
    const auto souhrny = importuj(domov.dm.dbData(), slozka.path(), kroky,
                                  KontextImportu{domov.dm.ucetni_rok, QDate::currentDate()}, prubeh);
    std::printf("celý import: %.1f s (cíl 60 s), špička paměti %ld MB\n", cas.elapsed() / 1000.0, stav_pameti("VmHWM:") / 1024);
    for (const SouhrnKroku& s : souhrny)
        if (s.stav == StavKroku::Selhal)
            return 1;
    return 0;
}
