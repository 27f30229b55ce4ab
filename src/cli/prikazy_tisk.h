#pragma once
// tarvel-cli tisk: a report template over one SELECT of a company database, to PDF, XLSX or
// CSV, without a window.
#include <QStringList>

class QTextStream;

int prikaz_tisk(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby);
