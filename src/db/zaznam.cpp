/*
 * Builds INSERT, UPDATE and DELETE statements for one row keyed by ID from a table name and a map
 * of columns to values, and reads the display lengths of a table's columns from the system tables.
 * Every writer first runs chyba_zapisu, so a bad name or a text outside code page 1250 is reported
 * before any SQL is built. The one-shot writers then pass the statement text and the bound values
 * to zapis_v_transakci. VkladaniZaznamu does the same checks once, in its constructor, and keeps
 * any failure in chyba_, which each later vloz returns.
 */
#include "db/zaznam.h"

#include "core/znaky_cp1250.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The first name that may not stand in SQL, or the first text the database cannot hold,
// reported; none: empty.
QString chyba_zapisu(const QString& tabulka, const QVariantMap& hodnoty)
{
    if (!je_nazev_sql(tabulka))
        return QStringLiteral("Neplatný název tabulky „%1“.").arg(tabulka);
    for (auto it = hodnoty.cbegin(); it != hodnoty.cend(); ++it) {
        if (!je_nazev_sql(it.key()))
            return QStringLiteral("Neplatný název sloupce „%1“.").arg(it.key());
        // Only string values are checked against code page 1250, while numbers, dates and null
        // values pass, so the VkladaniZaznamu constructor can check names alone by passing null
        // values.
        if (it.value().typeId() == QMetaType::QString)
            if (const QString chyba = kontrola_cp1250(QStringLiteral("Pole ") + it.key(), it.value().toString());
                !chyba.isEmpty())
                return chyba;
    }
    // An empty string means success; every caller tests it with isEmpty.
    return {};
}

} // namespace

Vysledek<int> vloz_zaznam(const QSqlDatabase& db, const QString& tabulka, const QVariantMap& hodnoty)
{
    if (const QString chyba = chyba_zapisu(tabulka, hodnoty); !chyba.isEmpty())
        return Chyba{chyba};
    // ID is always the first column and takes the next value of the GEN1 generator; every other
    // column gets one placeholder.
    QStringList sloupce{QStringLiteral("ID")}, zastupci{QStringLiteral("GEN_ID(GEN1,1)")};
    // QVariantMap iterates in key order and values() returns the values in that same order, so
    // each ? lines up with its value; for example {NAZEV, MJ} gives the columns ID, MJ, NAZEV.
    for (auto it = hodnoty.cbegin(); it != hodnoty.cend(); ++it) {
        sloupce << it.key();
        zastupci << QStringLiteral("?");
    }
    // true is passed only here, where the statement ends in RETURNING ID, and the Vysledek<int> it
    // gives back is returned as is.
    return zapis_v_transakci(db,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                                 .arg(tabulka, sloupce.join(QStringLiteral(", ")), zastupci.join(QStringLiteral(", "))),
                             hodnoty.values(), true);
}

VkladaniZaznamu::VkladaniZaznamu(const QSqlDatabase& db, const QString& tabulka, const QStringList& sloupce)
    : tabulka_(tabulka), sloupce_(sloupce), prikaz_(db)
{
    // The checks take a map, so the column names become keys with null values; a repeated column
    // collapses to one key, which leaves the name checks unchanged.
    QVariantMap nazvy;
    for (const QString& sloupec : sloupce)
        nazvy.insert(sloupec, QVariant());
    chyba_ = chyba_zapisu(tabulka, nazvy);
    // The statement is prepared only after the names pass, so no unchecked name reaches the SQL; a
    // failed prepare is stored in chyba_ in the same way.
    if (chyba_.isEmpty()
        && !prikaz_.prepare(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(GEN1,1), %3) RETURNING ID")
                                .arg(tabulka, sloupce.join(QStringLiteral(", ")),
                                     QStringList(sloupce.size(), QStringLiteral("?")).join(QStringLiteral(", ")))))
        chyba_ = chyba_db(prikaz_.lastError()).text;
}

Vysledek<int> VkladaniZaznamu::vloz(const QVariantList& hodnoty)
{
    // An error from the constructor is returned again on every call.
    if (!chyba_.isEmpty())
        return Chyba{chyba_};
    // Values are matched to columns by position, so a list of another length is refused before
    // anything is bound.
    if (hodnoty.size() != sloupce_.size())
        return Chyba{QStringLiteral("Neplatný zápis do tabulky %1.").arg(tabulka_)};
    for (qsizetype i = 0; i < hodnoty.size(); ++i) {
        if (hodnoty[i].typeId() == QMetaType::QString)
            if (const QString chyba = kontrola_cp1250(QStringLiteral("Pole ") + sloupce_[i], hodnoty[i].toString());
                !chyba.isEmpty())
                return Chyba{chyba};
        // Binding by position overwrites the previous row's value at the same index.
        prikaz_.bindValue(static_cast<int>(i), hodnoty[i]);
    }
    if (!prikaz_.exec())
        return chyba_db(prikaz_.lastError());
    if (!prikaz_.next())
        return Chyba{QStringLiteral("Zápis nevrátil žádný řádek.")};
    const int id = prikaz_.value(0).toInt();
    // finish releases the result set, so the same prepared statement can be executed again for the
    // next row.
    prikaz_.finish();
    return id;
}

Stav oprav_zaznam(const QSqlDatabase& db, const QString& tabulka, int id, const QVariantMap& hodnoty)
{
    if (const QString chyba = chyba_zapisu(tabulka, hodnoty); !chyba.isEmpty())
        return Chyba{chyba};
    // Names are checked even for an empty map, which then succeeds without touching the database.
    if (hodnoty.isEmpty())
        return hotovo();
    QStringList prirazeni;
    for (auto it = hodnoty.cbegin(); it != hodnoty.cend(); ++it)
        prirazeni << it.key() + QStringLiteral(" = ?");
    // The ID is appended after the values to bind the trailing WHERE ID = ?; for example {NAZEV:
    // "x", MJ: "ks"} gives SET MJ = ?, NAZEV = ? with the values "ks", "x", id.
    const auto opraveno = zapis_v_transakci(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(tabulka, prirazeni.join(QStringLiteral(", "))),
        QVariantList(hodnoty.values()) << id, false);
    if (!opraveno)
        return Chyba{opraveno.chyba()};
    return hotovo();
}

Stav smaz_zaznam(const QSqlDatabase& db, const QString& tabulka, int id)
{
    // The empty map limits the check to the table name.
    if (const QString chyba = chyba_zapisu(tabulka, {}); !chyba.isEmpty())
        return Chyba{chyba};
    const auto smazano = zapis_v_transakci(db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabulka), {id}, false);
    if (!smazano)
        return Chyba{smazano.chyba()};
    return hotovo();
}

Vysledek<QMap<QString, int>> delky_sloupcu(const QSqlDatabase& db, const QString& tabulka)
{
    if (!je_nazev_sql(tabulka))
        return Chyba{QStringLiteral("Neplatný název tabulky „%1“.").arg(tabulka)};
    // Field types as the system tables number them: 7 SMALLINT, 8 INTEGER, 16 BIGINT (or a
    // NUMERIC with its precision), 12 DATE, 13 TIME, 35 TIMESTAMP, 14 CHAR, 37 VARCHAR.
    QSqlQuery dotaz(db);
    // Names in the system tables are stored padded, hence TRIM; COALESCE turns a missing length,
    // precision or scale into 0.
    dotaz.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$CHARACTER_LENGTH, 0), "
        "COALESCE(f.RDB$FIELD_PRECISION, 0), COALESCE(f.RDB$FIELD_SCALE, 0) "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ?"));
    // The name is bound as given, so it must match RDB$RELATION_NAME exactly; an unknown table
    // yields an empty map, not an error.
    dotaz.addBindValue(tabulka);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QMap<QString, int> delky;
    while (dotaz.next()) {
        const int typ = dotaz.value(1).toInt(), znaku = dotaz.value(2).toInt(), presnost = dotaz.value(3).toInt();
        // Scales are stored as negative numbers, so negating one gives the count of decimals.
        const int desetinnych = -dotaz.value(4).toInt();
        int delka = 0;
        // Text types take their character length. Any type with a precision takes its digits plus
        // one place for the comma when it has decimals: precision 9 and scale -4 give 9 + 1 = 10.
        // Other types get a fixed width, and any type not listed gets 0.
        if (typ == 14 || typ == 37)
            delka = znaku;
        else if (presnost > 0)
            delka = presnost + (desetinnych > 0 ? 1 : 0); // the comma
        else if (typ == 7)
            delka = 5;
        else if (typ == 8)
            delka = 10;
        else if (typ == 16)
            delka = 18;
        else if (typ == 12)
            delka = 10;
        else if (typ == 13)
            delka = 8;
        else if (typ == 35)
            delka = 19;
        else if (typ == 10 || typ == 27)
            delka = 15;
        // The key is the trimmed column name, so callers look columns up without padding.
        delky.insert(dotaz.value(0).toString(), delka);
    }
    return delky;
}
