#pragma once
// Real company databases for tests: made from the model script or from a script of the
// test's own (for example the reconstructed version-2 schema), in a temporary home.
#include "core/vysledek.h"
#include "db/firebird_api.h"
#include "gtest_qt.h"

#include <QSqlDatabase>
#include <QStringList>

class Tdm;

// A new company database of the current model at a local path: a copy of the one the
// build makes, much faster than running the model script in every test.
Stav nova_firma(const UmisteniDatabaze& kde);
// An empty database at the given path, then the script run on it.
Stav vytvor_ze_skriptu(const UmisteniDatabaze& kde, const QString& skript);
QString text_souboru(const QString& cesta);

// Every fact of the schema that matters, one sorted line each: tables and their columns
// (position, type, size, nullability, default, collation, domain), constraints, CHECK
// texts, indexes with their columns, views and generators.
QStringList metadata(const QSqlDatabase& db);

// Runs one statement outside any script; empty on success, else the error.
QString proved(const QSqlDatabase& db, const QString& sql);
