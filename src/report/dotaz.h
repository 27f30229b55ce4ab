#pragma once
// Datasets of a report from the company database: a query's rows, and the company's own
// header (the view FIRMA) that every printed list carries.
#include "core/vysledek.h"
#include "report/datova_sada.h"
#include "report/sestava.h"

#include <QVariantList>
#include <optional>

class QSqlDatabase;

// Runs the statement with its values bound in order and reads every row.
Vysledek<DatovaSada> nacti_sadu(const QSqlDatabase& db, const QString& nazev, const QString& sql,
                                const QVariantList& hodnoty = {});
// "Firma": the first row of the view FIRMA.
Vysledek<DatovaSada> nacti_firmu(const QSqlDatabase& db);

// The report of a list: the template, its main dataset (named by <meta name="sada">, else
// "Data") read by the statement, the company header "Firma" and the shared variables; the
// accounting year is the company's when 0 is given. With an ID, only that row is printed.
Vysledek<Sestava> sestava_seznamu(const QSqlDatabase& db, const QString& slozka_sablon, const QString& sablona,
                                  const QString& sql, const QVariantList& hodnoty, const QString& filtr,
                                  int ucetni_rok = 0, std::optional<int> jen_id = std::nullopt);

// One SELECT (or WITH ... SELECT) statement and nothing else: a text from outside the program
// (the command line) that may only read. A semicolon may end it; inside quotes and comments
// nothing counts.
Stav je_jediny_select(const QString& sql);
