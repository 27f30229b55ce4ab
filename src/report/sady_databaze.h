#pragma once
// Datasets of a report from the company database: a query's rows, and the company's own
// header (the view FIRMA) that every printed list carries.
#include "core/sql_prikaz.h"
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

// Only the row with the ID of a list's statement: the statement as a derived table, so the
// database reads one row and not the whole list. Its columns must have names of their own.
SqlPrikaz prikaz_radku(const SqlPrikaz& seznam, int id);

// A detail dataset of a list report, read for the rows the report prints: its statement holds
// %1 where the statement of those rows goes (for example "... WHERE ID IN (SELECT q.ID FROM
// (%1) q)"), and binds no values of its own; its rows join the master's by the two fields.
struct DetailSeznamu {
    QString nazev;
    QString sql;
    QString pole_detailu = QStringLiteral("ID");
    QString pole_mastera = QStringLiteral("ID");
};

// The report of a list: the template, its main dataset (named by <meta name="sada">, else
// "Data") read by the statement, the company header "Firma" and the shared variables; the
// accounting year is the company's when 0 is given. With an ID, only that row is printed.
Vysledek<Sestava> sestava_seznamu(const QSqlDatabase& db, const QString& slozka_sablon, const QString& sablona,
                                  const QString& sql, const QVariantList& hodnoty, const QString& filtr,
                                  int ucetni_rok = 0, std::optional<int> jen_id = std::nullopt,
                                  const QList<DetailSeznamu>& detaily = {});

// The report of a list over a statement from outside the program (the command line): refused
// unless je_jediny_select passes it, then read in a read-only transaction of its own, so that
// not even a selectable procedure can write through it.
Vysledek<Sestava> sestava_seznamu_jen_pro_cteni(const QSqlDatabase& db, const QString& slozka_sablon,
                                                const QString& sablona, const QString& sql, const QString& filtr);

// One SELECT (or WITH ... SELECT) statement and nothing else: a text from outside the program
// (the command line) that may only read, so it takes no number from a generator either
// (GEN_ID, NEXT VALUE FOR). A semicolon may end it; inside quotes and comments nothing counts.
Stav je_jediny_select(const QString& sql);
