#pragma once
// tarvel-cli db ...: create, inspect and upgrade a company database file.
#include <QStringList>

class QTextStream;

int prikaz_db(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
