#include "cli/prikazy.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    // Reports are laid out with fonts, which need the GUI part of Qt; no window ever opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikace(argc, argv);
    QTextStream vystup(stdout);
    QTextStream chyby(stderr);
    const int kod = spust_cli(QCoreApplication::arguments().mid(1), vystup, chyby);
    vystup.flush();
    chyby.flush();
    return kod;
}
