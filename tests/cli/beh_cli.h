#pragma once
// Runs tarvel-cli's command table in the test process and keeps what it printed.
#include "cli/prikazy.h"

#include <QStringList>
#include <QTextStream>

struct Beh {
    int kod;
    QString vystup, chyby;
};

inline Beh spust(const QStringList& argumenty)
{
    QString vystup, chyby;
    QTextStream v(&vystup), c(&chyby);
    const int kod = spust_cli(argumenty, v, c);
    v.flush();
    c.flush();
    return {kod, vystup, chyby};
}
