// Time from starting the program to its main window shown, with no company and with the
// sample company opened, in a temporary home, warm: the first run is not counted.
#include "mereni.h"
#include "core/ini_soubor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const int behu = argc > 1 ? std::atoi(argv[1]) : 15;
    QTemporaryDir domov;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), domov.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), domov.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), domov.path() + QStringLiteral("/.local/share"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A copy of the program, so its settings (kept next to it) start empty and stay out of the build.
    const QString program = domov.path() + QStringLiteral("/bin/tarvel");
    QDir().mkpath(domov.path() + QStringLiteral("/bin"));
    if (!QFile::copy(QStringLiteral(TARVEL_BIN "/tarvel"), program)
        || !QFile::link(QStringLiteral(TARVEL_BIN "/Templates"), domov.path() + QStringLiteral("/bin/Templates"))) {
        std::fprintf(stderr, "Program nelze připravit.\n");
        return 1;
    }

    // Runs the program once and returns the time to its main window, or a negative number.
    const auto spust = [&]() -> double {
        QProcess proces;
        proces.setProcessEnvironment(env);
        QElapsedTimer stopky;
        stopky.start();
        proces.start(program, {QStringLiteral("--konec-po-zobrazeni")});
        while (!proces.canReadLine() && proces.state() != QProcess::NotRunning)
            proces.waitForReadyRead(1000);
        const double ms = stopky.nsecsElapsed() / 1e6;
        const bool ok = proces.readLine().trimmed() == "zobrazeno";
        proces.waitForFinished();
        if (!ok)
            std::fprintf(stderr, "Program se nespustil: %s\n", proces.readAllStandardError().constData());
        return ok ? ms : -1;
    };
    // The first start copies the sample company; later ones open what the settings name.
    if (spust() < 0)
        return 1;
    const QString nastaveni = domov.path() + QStringLiteral("/bin/Nastaveni.ini");
    for (const auto& [firma, popis] : {std::pair{QString(), "bez firmy"}, std::pair{QStringLiteral("vzorova_firma"), "se vzorovou firmou"}}) {
        std::vector<double> casy;
        for (int i = 0; i < behu; ++i) {
            IniSoubor ini = IniSoubor::nacti(nastaveni);
            ini.nastav(QStringLiteral("Start"), QStringLiteral("firma_soubor"), firma);
            ini.uloz(nastaveni);
            const double ms = spust();
            if (ms < 0)
                return 1;
            casy.push_back(ms);
        }
        vypis_casy(qPrintable(QStringLiteral("start do zobrazení hlavního okna ") + QString::fromUtf8(popis)), casy);
    }
    return 0;
}
