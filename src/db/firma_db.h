#pragma once
// A company-year database: creating it from the model, filling the sample company,
// connecting, reading its data-model version and bringing it up to the program's.
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QSqlDatabase>
#include <functional>

// Opens (or reopens) the named connection to the database; WIN1250 columns are read
// and written exactly through the driver's UTF8 attachment.
Vysledek<QSqlDatabase> pripoj_databazi(const QString& jmeno_spojeni, const UmisteniDatabaze& kde);
void odpoj_databazi(const QString& jmeno_spojeni);

// A new database of the current data model, then filled by naplneni when given (the sample
// company). Made whole or not at all: a local file is built under a temporary name beside
// the target and renamed into place when complete, so a failed or killed run leaves nothing
// under the name; a server database is dropped when a step fails. An existing file is refused.
Stav vytvor_databazi_firmy(const UmisteniDatabaze& kde, const std::function<Stav(QSqlDatabase&)>& naplneni = {});
// Whether an opened database is a company database at all: a file that is not one, or whose
// creation never finished, gets a message naming what is missing.
Stav over_databazi_firmy(const QSqlDatabase& db);
// The sample company of a first start: identity, VAT rates of 2023, the model chart of
// accounts (one synthetic account per row of the model chart), cost centres and partners.
Stav napln_vzorovou_firmu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova);
// The chart of accounts: one synthetic account per row of the model chart.
Stav napln_osnovu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova);

// SELECT MAX(VERZE) FROM VERZE; 0 when it cannot be read.
int precti_verzi(const QSqlDatabase& db);

struct VysledekUpdatu {
    enum class Druh { Hotovo, ChybiSkript, Chyba } druh = Druh::Hotovo;
    QString chyba;      // the database's error of a failing script
    int verze = 0;      // the version the database has afterwards
    QStringList spustene; // scripts run, in order
};
// Runs update<V+1> while the database's version V is below the target.
VysledekUpdatu update_database(QSqlDatabase& db, int cilova_verze);
