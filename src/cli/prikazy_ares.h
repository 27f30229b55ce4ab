#pragma once
// tarvel-cli ares: the look-up of a partner in ARES as the address card would take it over.
#include <QStringList>

class QTextStream;

int prikaz_ares(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
