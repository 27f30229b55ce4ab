#pragma once
// tarvel-cli hodnota ... and rada ...: system values and number series of a company file.
#include <QStringList>

class QTextStream;

int prikaz_hodnota(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
int prikaz_rada(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
