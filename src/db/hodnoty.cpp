/*
 * Reads and writes date-effective named values in table HODNOTY, using the definitions packet for
 * defaults and for the kind each value must have. Names match regardless of letter case: reading
 * lowers the name and compares it with LOWER(NAZEV), and writing stores it lowered through a
 * single MERGE. A date equal to nejnovejsi_datum is written as the undated row (PLATI_OD NULL). On
 * reading, the newest row dated on or before the date wins, and the undated row is used when no
 * dated row qualifies. Anything the database cannot give falls back to vychozi_hodnota.
 */
#include "db/hodnoty.h"

#include "core/znaky_cp1250.h"
#include "db/chyba_db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

// Firebird sorts NULLs last in descending order, so the undated row is picked only when no dated
// row on or before the date exists.
const QString prikaz_hodnoty = QStringLiteral(
    "SELECT FIRST 1 HODNOTA FROM HODNOTY WHERE (LOWER(NAZEV)=? AND PLATI_OD<=?) "
    "OR (LOWER(NAZEV)=? AND PLATI_OD IS NULL) ORDER BY PLATI_OD DESC");

} // namespace

// IS NOT DISTINCT FROM lets a NULL date match the existing undated row. A plain = never matches
// NULL and would insert a second undated row.
QString prikaz_zapisu_hodnoty()
{
    // The row of exactly that validity (the undated one for the newest date), found by the
    // name as reading finds it, whatever letter case older data stored it in; a new row gets
    // the name in lower case. One statement, so no second undated row can appear beside it.
    return QStringLiteral(
        "MERGE INTO HODNOTY h "
        "USING (SELECT CAST(? AS VARCHAR(50)) AS NAZEV, CAST(? AS VARCHAR(2000)) AS HODNOTA, "
        "CAST(? AS DATE) AS PLATI_OD FROM RDB$DATABASE) n "
        "ON LOWER(h.NAZEV) = n.NAZEV AND h.PLATI_OD IS NOT DISTINCT FROM n.PLATI_OD "
        "WHEN MATCHED THEN UPDATE SET HODNOTA = n.HODNOTA "
        "WHEN NOT MATCHED THEN INSERT (ID, NAZEV, HODNOTA, PLATI_OD) "
        "VALUES (GEN_ID(GEN1, 1), n.NAZEV, n.HODNOTA, n.PLATI_OD)");
}

// Decimal comma, no thousands separator, no trailing zeros.
QString desetinne_na_text(double hodnota, int desetinnych)
{
    // Example: 12.50 with 2 decimals gives "12.50", then "12.5", then "12,5". Zeros are chopped
    // only when a point exists, so 100 with 0 decimals stays "100".
    QString text = QString::number(hodnota, 'f', desetinnych);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // Example: -0.001 with 2 decimals becomes "-0.00", then "-0", and is shown as "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QDate nejnovejsi_datum()
{
    // Day 99999 counted from 30.12.1899, the day numbering of the stored dates.
    return QDate(1899, 12, 30).addDays(99999);
}

bool je_definovana(const DatovyPaket& definice, const QString& nazev)
{
    for (qsizetype i = 0; i < definice.pocet(); ++i)
        if (definice.hodnota(i, QStringLiteral("Nazev")).toString().compare(nazev, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Stav over_druh_hodnoty(const DatovyPaket& definice, const QString& nazev, const QString& text)
{
    QString typ;
    // The loop stops at the first row of the name, since typ is then non-empty. An undefined name,
    // kind T or an unknown kind leaves ok true and accepts any text.
    for (qsizetype i = 0; i < definice.pocet() && typ.isEmpty(); ++i)
        if (definice.hodnota(i, QStringLiteral("Nazev")).toString().compare(nazev, Qt::CaseInsensitive) == 0)
            typ = definice.hodnota(i, QStringLiteral("Typ")).toString().trimmed().toUpper();
    const QString t = text.trimmed();
    bool ok = true;
    QString potrebuje;
    if (typ == QLatin1String("I")) {
        static_cast<void>(t.toInt(&ok));
        potrebuje = QStringLiteral("celé číslo");
    } else if (typ == QLatin1String("F") || typ == QLatin1String("M")) {
        ok = std::isfinite(QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)) && ok;
        potrebuje = QStringLiteral("číslo");
    } else if (typ == QLatin1String("B")) {
        // Only exactly "0" or "1", after trimming, is accepted.
        ok = t == QLatin1String("0") || t == QLatin1String("1");
        potrebuje = QStringLiteral("1 (ano) nebo 0 (ne)");
    } else if (typ == QLatin1String("D")) {
        ok = QDate::fromString(t, QStringLiteral("d.M.yyyy")).isValid();
        potrebuje = QStringLiteral("datum d.m.rrrr");
    }
    if (!ok)
        return Chyba{QStringLiteral("Hodnota %1 potřebuje %2, ne „%3“.").arg(nazev, potrebuje, text)};
    return hotovo();
}

QString vychozi_hodnota(const DatovyPaket& definice, const QString& nazev, const QDate& datum)
{
    // Definitions are ordered by Plati_od descending within a name, so the first row dated on or
    // before datum, or undated, is the newest valid one. Example: rows from 2024 and 2020, datum
    // in 2022, give the 2020 Default. No matching row gives an empty string.
    for (qsizetype i = 0; i < definice.pocet(); ++i) {
        if (definice.hodnota(i, QStringLiteral("Nazev")).toString().compare(nazev, Qt::CaseInsensitive) != 0)
            continue;
        const QDate od = definice.hodnota(i, QStringLiteral("Plati_od")).toDate();
        if (!od.isValid() || od <= datum)
            return definice.hodnota(i, QStringLiteral("Default")).toString();
    }
    return {};
}

Vysledek<PrectenaHodnota> precti_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                                         const QDate& datum)
{
    PrectenaHodnota vysledek;
    // znama is set first, so every return carries it.
    vysledek.znama = je_definovana(definice, nazev);
    // No stored name holds a character outside the code page, and the engine would fail on it.
    if (!znaky_mimo_cp1250(nazev).isEmpty()) {
        vysledek.text = vychozi_hodnota(definice, nazev, datum);
        return vysledek;
    }
    QSqlQuery dotaz(db);
    dotaz.prepare(prikaz_hodnoty);
    const QString maly = nazev.toLower();
    // The lowered name is bound twice because it appears in both alternatives of the WHERE.
    dotaz.addBindValue(maly);
    dotaz.addBindValue(datum);
    dotaz.addBindValue(maly);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    // Both a missing row and a NULL HODNOTA fall back to the default for the date.
    if (dotaz.next() && !dotaz.value(0).isNull())
        vysledek.text = dotaz.value(0).toString();
    else
        vysledek.text = vychozi_hodnota(definice, nazev, datum);
    return vysledek;
}

Vysledek<bool> zapis_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                             const QDate& datum, const QString& text)
{
    // The kind is checked first, then both the name and the text must fit CP1250. The first
    // non-empty message is returned and nothing is written.
    if (const Stav druh = over_druh_hodnoty(definice, nazev, text); !druh)
        return Chyba{druh.chyba()};
    for (const QString& chyba : {kontrola_cp1250(QStringLiteral("Název hodnoty"), nazev),
                                 kontrola_cp1250(QStringLiteral("Hodnota %1").arg(nazev), text)})
        if (!chyba.isEmpty())
            return Chyba{chyba};
    // Writing at the newest date targets the undated row. Any other date writes the row of exactly
    // that date.
    const bool nejnovejsi = datum == nejnovejsi_datum();
    QSqlQuery zapis(db);
    zapis.prepare(prikaz_zapisu_hodnoty());
    zapis.addBindValue(nazev.toLower());
    zapis.addBindValue(text);
    // A null QVariant of the QDate type binds SQL NULL for PLATI_OD.
    zapis.addBindValue(nejnovejsi ? QVariant(QMetaType::fromType<QDate>()) : QVariant(datum));
    if (!zapis.exec())
        return chyba_db(zapis.lastError());
    // The value has already been written by now, even for a name the definitions do not know.
    return je_definovana(definice, nazev);
}
