#include "cli/prikazy.h"
#include "core/hlaseni_knihoven.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    // Reports are laid out with fonts, which need the GUI part of Qt; no window ever opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The output is the commands' own; what Qt and the libraries say goes to the log.
    presmeruj_hlaseni_knihoven(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/Tarvel/Logy/knihovny.log"));
    QGuiApplication aplikace(argc, argv);
    QTextStream vystup(stdout);
    QTextStream chyby(stderr);
    const int kod = spust_cli(QCoreApplication::arguments().mid(1), vystup, chyby);
    vystup.flush();
    chyby.flush();
    return kod;
}
