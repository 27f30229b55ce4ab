// The import of a generated previous-version folder: 10 000 workers with twelve months of gross
// wages and payslips (two rows each a month), 50 000 partners in Ucet/Adresy.DB and 1 000 000
// journal lines in Ucet/Uctovano.DB (goal of that step 50 000 rows/s). Prints rows per second of
// each step, the whole time (goal 60 s) and the peak memory after each step, measured from the
// start of the import, so a step that held its table in memory would show.
// Arguments: workers, partners, journal lines.
#include "legacy/import_kroky.h"
#include "mereni.h"
#include "slozka_t7.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <sys/resource.h>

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

// Seconds of processor time the process spent, the embedded database engine's threads included:
// the rate per processor second is what a machine shared with other work still shows truly.
double cas_procesoru()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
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
    const int radku_deniku = argc > 3 ? std::atoi(argv[3]) : 1000000;
    DomovMereni domov;
    if (!domov.vyber_vzorovou_firmu() || !domov.dm.otevri_databazi())
        return 1;
    QTemporaryDir slozka;
    QElapsedTimer cas;
    cas.start();
    Stav vytvoreno = vytvor_velkou_slozku_t7(slozka.path(), pracovniku, partneru);
    if (vytvoreno)
        vytvoreno = zapis_velky_denik_t7(slozka.path(), radku_deniku);
    if (!vytvoreno) {
        std::fprintf(stderr, "%s\n", qPrintable(vytvoreno.chyba()));
        return 1;
    }
    std::printf("složka: %d pracovníků × 12 měsíců, %d partnerů, %d řádků deníku, vytvořena za %.1f s\n", pracovniku,
                partneru, radku_deniku, cas.elapsed() / 1000.0);

    vynuluj_spicku();
    const long na_zacatku = stav_pameti("VmRSS:");
    QElapsedTimer krok;
    krok.start();
    double procesor = cas_procesoru();
    const double procesor_na_zacatku = procesor;
    PrubehImportu prubeh;
    prubeh.krok_skoncil = [&](const SouhrnKroku& s) {
        const double sekund = krok.nsecsElapsed() / 1e9;
        krok.restart();
        const double procesoru = cas_procesoru() - procesor;
        procesor += procesoru;
        std::printf("%-30s %8d řádků %7.2f s %9.0f řádků/s (procesor %6.2f s, %9.0f řádků/s)  špička paměti %ld MB "
                    "(na začátku %ld MB)%s\n",
                    qPrintable(s.popis), s.zapsano, sekund, s.zapsano / std::max(sekund, 1e-9), procesoru,
                    s.zapsano / std::max(procesoru, 1e-9),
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
    std::printf("celý import: %.1f s (cíl 60 s), procesor %.1f s, špička paměti %ld MB\n", cas.elapsed() / 1000.0,
                cas_procesoru() - procesor_na_zacatku, stav_pameti("VmHWM:") / 1024);
    for (const SouhrnKroku& s : souhrny)
        if (s.stav == StavKroku::Selhal)
            return 1;
    return 0;
}
