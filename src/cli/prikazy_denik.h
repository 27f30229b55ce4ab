#pragma once
// tarvel-cli denik ...: the previous version's journal listed without a window.
#include <QStringList>

class QTextStream;

int prikaz_denik(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
