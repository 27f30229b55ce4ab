// Time to open the sample company, warm: connect, check the data-model version, read the
// company's values. The first open is not counted.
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
    QTemporaryDir domov;
    QDir().mkpath(domov.path() + QStringLiteral("/bin"));
    QFile::link(QStringLiteral(TARVEL_BIN "/Templates"), domov.path() + QStringLiteral("/bin/Templates"));
    Tdm dm(Prostredi::pod(domov.path(), domov.path() + QStringLiteral("/bin/tarvel")));
    if (!dm.nacti_referencni_data()) {
        std::fprintf(stderr, "Chybí šablony.\n");
        return 1;
    }
    dm.vyber_firmu_pri_startu();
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
    std::sort(casy.begin(), casy.end());
    std::printf("otevření vzorové firmy: medián %.1f ms, min %.1f ms, max %.1f ms (%d běhů)\n",
                casy[casy.size() / 2], casy.front(), casy.back(), behu);
    return 0;
}
