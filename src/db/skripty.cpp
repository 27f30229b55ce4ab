#include "db/skripty.h"

#include "core/sql_skript.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString text_skriptu(const QString& nazev)
{
    QFile soubor(QStringLiteral(":/sql/") + nazev.toLower() + QStringLiteral(".sql"));
    if (!soubor.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(soubor.readAll());
}

Stav spust_skript(QSqlDatabase& db, const QString& text)
{
    if (!db.transaction())
        return Chyba{db.lastError().text()};
    for (const PrikazSkriptu& prikaz : rozdel_skript(text)) {
        if (prikaz.commit) {
            if (!db.commit() || !db.transaction())
                return Chyba{db.lastError().text()};
            continue;
        }
        QSqlQuery dotaz(db);
        if (!dotaz.exec(prikaz.text)) {
            const QString chyba = dotaz.lastError().text();
            dotaz.finish();
            db.rollback();
            return Chyba{chyba};
        }
    }
    if (!db.commit())
        return Chyba{db.lastError().text()};
    return hotovo();
}
