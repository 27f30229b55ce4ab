// Time to open the sample company, warm: connect, check the data-model version, read the
// company's values. The first open is not counted.
#include "mereni.h"
#include "db/tdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const int behu = argc > 1 ? std::atoi(argv[1]) : 30;
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu()) {
        std::fprintf(stderr, "Chybí šablony.\n");
        return 1;
    }
    std::vector<double> casy;
    for (int i = 0; i <= behu; ++i) {
        QElapsedTimer stopky;
        stopky.start();
        if (!dm.otevri_databazi()) {
            std::fprintf(stderr, "Vzorovou firmu se nepodařilo otevřít.\n");
            return 1;
        }
        const double ms = stopky.nsecsElapsed() / 1e6;
        if (i > 0)
            casy.push_back(ms);
    }
    vypis_casy("otevření vzorové firmy", casy);
    return 0;
}
