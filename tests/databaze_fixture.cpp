#include "databaze_fixture.h"

#include "db/firma_db.h"
#include "db/skripty.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Stav vytvor_ze_skriptu(const UmisteniDatabaze& kde, const QString& skript)
{
    if (const Stav stav = vytvor_databazi(kde); !stav)
        return stav;
    const QString spojeni = QStringLiteral("fixture_skript");
    Stav vysledek = hotovo();
    {
        auto db = pripoj_databazi(spojeni, kde);
        vysledek = db ? spust_skript(*db, skript) : Stav(Chyba{db.chyba()});
    }
    odpoj_databazi(spojeni);
    return vysledek;
}

Stav nova_firma(const UmisteniDatabaze& kde)
{
    if (!QFile::copy(QStringLiteral(TARVEL_MODEL_FDB), kde.soubor))
        return Chyba{QStringLiteral("Nelze zkopírovat %1 do %2").arg(QStringLiteral(TARVEL_MODEL_FDB), kde.soubor)};
    QFile::setPermissions(kde.soubor, QFile::ReadOwner | QFile::WriteOwner);
    return hotovo();
}

QString text_souboru(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {

QStringList radky(const QSqlDatabase& db, const QString& prefix, const QString& sql)
{
    QStringList vysledek;
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        vysledek << prefix + QStringLiteral(" CHYBA ") + q.lastError().text();
        return vysledek;
    }
    while (q.next()) {
        QStringList pole;
        for (int i = 0; i < q.record().count(); ++i)
            pole << q.value(i).toString().simplified();
        vysledek << prefix + QLatin1Char(' ') + pole.join(QLatin1Char('|'));
    }
    return vysledek;
}

} // namespace

QStringList metadata(const QSqlDatabase& db)
{
    QStringList m;
    m << radky(db, QStringLiteral("sloupec"), QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), rf.RDB$FIELD_POSITION, TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, "
        "COALESCE(rf.RDB$NULL_FLAG, 0) + COALESCE(f.RDB$NULL_FLAG, 0), "
        "CAST(COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) AS VARCHAR(200)), "
        "TRIM(coll.RDB$COLLATION_NAME), "
        "IIF(rf.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '', TRIM(rf.RDB$FIELD_SOURCE)) "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$COLLATIONS coll ON coll.RDB$COLLATION_ID = COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID) "
        "AND coll.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"));
    m << radky(db, QStringLiteral("omezeni"), QStringLiteral(
        "SELECT TRIM(c.RDB$RELATION_NAME), TRIM(c.RDB$CONSTRAINT_NAME), TRIM(c.RDB$CONSTRAINT_TYPE), "
        "TRIM(c.RDB$INDEX_NAME), TRIM(rc.RDB$CONST_NAME_UQ), TRIM(rc.RDB$UPDATE_RULE), TRIM(rc.RDB$DELETE_RULE) "
        "FROM RDB$RELATION_CONSTRAINTS c LEFT JOIN RDB$REF_CONSTRAINTS rc ON rc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
        "WHERE c.RDB$CONSTRAINT_NAME NOT STARTING WITH 'INTEG_' OR c.RDB$CONSTRAINT_TYPE <> 'NOT NULL'"));
    m << radky(db, QStringLiteral("check"), QStringLiteral(
        "SELECT TRIM(c.RDB$RELATION_NAME), TRIM(c.RDB$CONSTRAINT_NAME), CAST(t.RDB$TRIGGER_SOURCE AS VARCHAR(2000)) "
        "FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$CHECK_CONSTRAINTS cc ON cc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
        "JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
        "WHERE c.RDB$CONSTRAINT_TYPE = 'CHECK' AND t.RDB$TRIGGER_TYPE = 1"));
    m << radky(db, QStringLiteral("index"), QStringLiteral(
        "SELECT TRIM(i.RDB$RELATION_NAME), TRIM(i.RDB$INDEX_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
        "COALESCE(i.RDB$INDEX_TYPE, 0), CAST(i.RDB$EXPRESSION_SOURCE AS VARCHAR(500)), "
        "(SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM (SELECT s2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS s2 "
        "WHERE s2.RDB$INDEX_NAME = i.RDB$INDEX_NAME ORDER BY s2.RDB$FIELD_POSITION) s) "
        "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0"));
    m << radky(db, QStringLiteral("pohled"), QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME), CAST(RDB$VIEW_SOURCE AS VARCHAR(4000)) FROM RDB$RELATIONS "
        "WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    m << radky(db, QStringLiteral("generator"), QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    m << radky(db, QStringLiteral("domena"), QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, RDB$FIELD_PRECISION, RDB$FIELD_SCALE FROM RDB$FIELDS "
        "WHERE RDB$FIELD_NAME NOT STARTING WITH 'RDB$' AND RDB$FIELD_NAME NOT STARTING WITH 'MON$' "
        "AND RDB$FIELD_NAME NOT STARTING WITH 'SEC$' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    m << radky(db, QStringLiteral("trigger"), QStringLiteral(
        "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "AND RDB$TRIGGER_NAME NOT STARTING WITH 'CHECK_'"));
    m.sort();
    return m;
}

QString proved(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : q.lastError().text();
}
