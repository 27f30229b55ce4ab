#pragma once
// A company-year database: creating it from the model, filling the sample company,
// connecting, reading its data-model version and bringing it up to the program's.
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QSqlDatabase>

// Opens (or reopens) the named connection to the database; WIN1250 columns are read
// and written exactly through the driver's UTF8 attachment.
Vysledek<QSqlDatabase> pripoj_databazi(const QString& jmeno_spojeni, const UmisteniDatabaze& kde);
void odpoj_databazi(const QString& jmeno_spojeni);

// A new database of the current data model (no company data).
Stav vytvor_databazi_firmy(const UmisteniDatabaze& kde);
// The sample company of a first start: identity, VAT rates of 2023, the model chart of
// accounts (one synthetic account per row of the model chart), cost centres and partners.
Stav napln_vzorovou_firmu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova);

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
