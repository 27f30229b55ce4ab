#pragma once
// The per-computer settings "Nastavení programu" edits (Nastaveni.ini: the folders, the
// database server and its credentials, the hint switch, the ARES source): what the dialog
// starts from, its checks, saving them, and the test of a server connection made with them.
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QString>
#include <QStringList>

class Tdm;

struct NastaveniProgramu {
    QString data, server, port, uzivatel, heslo;
    QString docasne, logy, vystupy, zalohy, archiv_fv;
    bool napoveda = true;
    QString ares_zdroj = QStringLiteral("REST"); // "REST" or "XML"
};

// The process-wide values as they are now.
NastaveniProgramu nastaveni_programu(const Tdm& dm);

// The messages that block saving, in the order the user reads them.
QStringList chyby_nastaveni_programu(const NastaveniProgramu& n);

// Writes the settings file once (the credentials enciphered), then the process-wide values
// take the new ones. Nothing is taken over when the file cannot be written.
Stav uloz_nastaveni_programu(Tdm& dm, const NastaveniProgramu& n);

// The scratch database "Test" creates and drops in the data folder.
UmisteniDatabaze zkusebni_databaze(const NastaveniProgramu& n);
// Creates the scratch database through the engine's interface (the credentials in its
// parameter block, never in statement text), attaches it on the named connection as a
// company would be, and drops it again. The company connection is not touched.
Stav otestuj_pripojeni(const NastaveniProgramu& n, const QString& jmeno_spojeni);
