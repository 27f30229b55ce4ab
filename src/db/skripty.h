#pragma once
// SQL scripts that travel with the program (the model of a new database and one update
// per data-model version) and the runner that executes them on a connection.
#include "core/vysledek.h"

#include <QString>

class QSqlDatabase;

// Text of the embedded script "model", "update3" ... (name case-insensitive);
// empty when the program carries no such script.
QString text_skriptu(const QString& nazev);

// Runs the statements in transactions: each COMMIT commits the work so far and the end
// of the script commits the rest. The first failing statement stops the script, rolls
// back what it had not committed and returns the database's error.
Stav spust_skript(QSqlDatabase& db, const QString& text);
