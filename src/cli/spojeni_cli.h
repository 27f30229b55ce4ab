#pragma once
// How a command reaches its company database: the last argument names it as a local file or as
// "host/port:path" on a server (credentials from ISC_USER / ISC_PASSWORD, never from the command
// line); the connection closes with its scope and is handed out only for a data model the
// command can work on. Also the installed reference data the commands read.
#include "core/datovy_paket.h"
#include "db/firebird_api.h"
#include "db/prostredi.h"

#include <QSqlDatabase>

// What a command does with the company named by its last argument.
enum class Firma {
    Zadna,    // works on no company
    Nova,     // creates it: the engine is made ready, nothing is opened
    Otevrena, // opened; its data model must be the program's
    KUpgradu, // opened; an older data model is accepted, to be brought up to date
};

// "host/port:path" or "host:path" names a file on a server, anything else a local file (made
// absolute). A one-letter host is a Windows drive, not a server.
UmisteniDatabaze umisteni_firmy(const QString& text);
Vysledek<DatovyPaket> nacti_sablonu(const Prostredi& prostredi, const QString& jmeno);
// The value definitions, ordered as the readers expect.
Vysledek<DatovyPaket> nacti_definice(const Prostredi& prostredi);

class SpojeniCli {
public:
    // Opens the company and checks its data model; `ok()` false with a Czech message otherwise.
    // The engine's root must be ready (priprav_firebird).
    SpojeniCli(const QString& firma, Firma pristup);
    ~SpojeniCli();
    SpojeniCli(const SpojeniCli&) = delete;
    SpojeniCli& operator=(const SpojeniCli&) = delete;

    bool ok() const { return chyba_.isEmpty(); }
    QString chyba() const { return chyba_; }
    QSqlDatabase& db() { return db_; }

private:
    QString over_model(Firma pristup) const;

    QSqlDatabase db_;
    QString chyba_;
};
