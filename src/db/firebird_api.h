#pragma once
// Direct use of the database engine's own interface for what the SQL driver cannot do:
// creating and dropping a database.
#include "core/vysledek.h"

#include <QString>

// Where a company database lives: a local file on the embedded engine (empty server)
// or a file on a database server.
struct UmisteniDatabaze {
    QString server;
    QString port = QStringLiteral("3050");
    QString soubor; // absolute path as the engine sees it
    QString uzivatel = {};
    QString heslo = {};

    // "host/port:path" for a server, the path alone for the embedded engine.
    QString retezec() const;
    // Refuses a local path the engine would misread: with a colon it takes the part before
    // it for a server's name (and has no escaped form for it).
    Stav over_cestu() const;
};

// New empty database: WIN1250, page size 8192, dialect 3.
Stav vytvor_databazi(const UmisteniDatabaze& kde);
// Drops a database (a server's file cannot be removed otherwise).
Stav smaz_databazi(const UmisteniDatabaze& kde);
