#pragma once
// What the commands that work on a database file share: the file as a database location
// (credentials of a server come from ISC_USER / ISC_PASSWORD, never from the command line),
// a connection that closes with its scope, and the installed reference data.
#include "core/datovy_paket.h"
#include "db/firebird_api.h"
#include "db/prostredi.h"

#include <QSqlDatabase>

UmisteniDatabaze umisteni_souboru(const QString& soubor);
Vysledek<DatovyPaket> nacti_sablonu(const Prostredi& prostredi, const QString& jmeno);
// The value definitions, ordered as the readers expect.
Vysledek<DatovyPaket> nacti_definice(const Prostredi& prostredi);

class SpojeniCli {
public:
    explicit SpojeniCli(const QString& soubor);
    ~SpojeniCli();
    SpojeniCli(const SpojeniCli&) = delete;
    SpojeniCli& operator=(const SpojeniCli&) = delete;

    bool ok() const { return chyba_.isEmpty(); }
    QString chyba() const { return chyba_; }
    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
    QString chyba_;
};
