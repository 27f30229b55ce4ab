#include "db/skripty.h"

#include "db/chyba_db.h"
#include "core/sql_skript.h"
#include "db/transakce.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

QString text_skriptu(const QString& nazev)
{
    QFile soubor(QStringLiteral(":/sql/") + nazev.toLower() + QStringLiteral(".sql"));
    if (!soubor.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(soubor.readAll());
}

Stav spust_skript(QSqlDatabase& db, const QString& text)
{
    // A COMMIT in the script ends one unit and begins the next: later statements may need
    // what the earlier ones created to be committed.
    std::optional<Transakce> transakce(std::in_place, db);
    for (const PrikazSkriptu& prikaz : rozdel_skript(text)) {
        if (prikaz.commit) {
            ZKUS(transakce->potvrd());
            transakce.emplace(db);
            continue;
        }
        QSqlQuery dotaz(db);
        if (!dotaz.exec(prikaz.text))
            return chyba_db(dotaz.lastError());
    }
    return transakce->potvrd();
}
