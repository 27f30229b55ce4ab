#pragma once
// tarvel-cli: the batch jobs without a window. Each command is a thin call into the
// libraries; messages are Czech, on the error stream. Exit 0 success, 1 failure, 2 usage.
#include <QList>
#include <QStringList>

class QTextStream;
struct Prikaz;

int spust_cli(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);

// Every command, in the order the overview lists them.
const QList<Prikaz>& tabulka_prikazu();
