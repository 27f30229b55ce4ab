#pragma once
// tarvel-cli: the batch jobs without a window. Each command is a thin call into the
// libraries; messages are Czech, on the error stream. Exit 0 success, 1 failure, 2 usage.
#include <QStringList>

class QTextStream;

int spust_cli(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
