#include "db/hodnoty.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString dotaz_hodnoty = QStringLiteral(
    "SELECT FIRST 1 ID, HODNOTA, PLATI_OD FROM HODNOTY WHERE (LOWER(NAZEV)=? AND PLATI_OD<=?) "
    "OR (LOWER(NAZEV)=? AND PLATI_OD IS NULL) ORDER BY PLATI_OD DESC");

} // namespace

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

QString vychozi_hodnota(const DatovyPaket& definice, const QString& nazev, const QDate& datum)
{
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
    vysledek.znama = je_definovana(definice, nazev);
    QSqlQuery dotaz(db);
    dotaz.prepare(dotaz_hodnoty);
    const QString maly = nazev.toLower();
    dotaz.addBindValue(maly);
    dotaz.addBindValue(datum);
    dotaz.addBindValue(maly);
    if (!dotaz.exec())
        return Chyba{dotaz.lastError().text()};
    if (dotaz.next() && !dotaz.value(1).isNull())
        vysledek.text = dotaz.value(1).toString();
    else
        vysledek.text = vychozi_hodnota(definice, nazev, datum);
    return vysledek;
}

Vysledek<bool> zapis_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                             const QDate& datum, const QString& text)
{
    const bool znama = je_definovana(definice, nazev);
    const QString maly = nazev.toLower();
    const bool nejnovejsi = datum == nejnovejsi_datum();
    const QVariant plati_od = nejnovejsi ? QVariant(QMetaType::fromType<QDate>()) : QVariant(datum);

    QSqlQuery najdi(db);
    najdi.prepare(dotaz_hodnoty);
    najdi.addBindValue(maly);
    najdi.addBindValue(datum);
    najdi.addBindValue(maly);
    if (!najdi.exec())
        return Chyba{najdi.lastError().text()};
    const bool nalezena = najdi.next();
    const QDate nalezene_od = nalezena ? najdi.value(2).toDate() : QDate();
    najdi.finish();

    const auto vloz = [&]() -> Vysledek<bool> {
        QSqlQuery zapis(db);
        zapis.prepare(QStringLiteral(
            "INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1,1), ?, ?, ?)"));
        zapis.addBindValue(maly);
        zapis.addBindValue(text);
        zapis.addBindValue(plati_od);
        if (!zapis.exec())
            return Chyba{zapis.lastError().text()};
        return znama;
    };
    if (!nalezena || (nalezene_od != datum && !nejnovejsi))
        return vloz();
    QSqlQuery zapis(db);
    zapis.prepare(QStringLiteral(
        "UPDATE HODNOTY SET HODNOTA=? WHERE (NAZEV=? AND PLATI_OD<=?) OR (NAZEV=? AND PLATI_OD IS NULL) "
        "ORDER BY PLATI_OD DESC ROWS 1"));
    zapis.addBindValue(text);
    zapis.addBindValue(maly);
    zapis.addBindValue(plati_od);
    zapis.addBindValue(maly);
    if (!zapis.exec())
        return Chyba{zapis.lastError().text()};
    // Writing the undated row of a value that has only dated rows: the update finds no
    // row, and the value would be lost without a word.
    if (zapis.numRowsAffected() == 0)
        return vloz();
    return znama;
}
