#include "cli/prikazy.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    QTextStream vystup(stdout);
    QTextStream chyby(stderr);
    const int kod = spust_cli(QCoreApplication::arguments().mid(1), vystup, chyby);
    vystup.flush();
    chyby.flush();
    return kod;
}
