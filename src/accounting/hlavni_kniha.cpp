/*
 * Computes the general ledger with one aggregating SQL statement. The same statement feeds both
 * the in-memory list and the HTML report, so both show the same rows. An inner query sums UCTOVANO
 * per SU and AU, and the outer query adds each account's name from OSNOVA and the closing balance.
 */
#include "accounting/hlavni_kniha.h"

#include "core/kalendar.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"
#include "report/sady_databaze.h"

#include <QSqlError>
#include <QSqlQuery>

// The ten values follow the placeholders in order: rok for the opening balance, rok and mesic
// twice for the month's turnovers, rok twice for the year's turnovers, then rok, rok, mesic for
// the WHERE clause. Any change to the SQL must keep this list in step. Month 0 of the current year
// counts toward the opening balance. Where OSNOVA has several rows for one account, the name comes
// from the one with the lowest ID.
std::pair<QString, QVariantList> dotaz_hlavni_knihy(int rok, int mesic)
{
    // Grouped first and named after, so a chart of accounts that holds an account twice cannot
    // count its lines twice.
    return {QStringLiteral(
                "SELECT G.SU, G.AU, COALESCE((SELECT FIRST 1 O.NAZEV FROM OSNOVA O WHERE O.SU = G.SU AND O.AU = G.AU "
                "ORDER BY O.ID), '') AS NAZEV, G.POCATECNI_STAV, G.OBRAT_MD, G.OBRAT_DAL, G.OBRAT_MD_ROK, "
                "G.OBRAT_DAL_ROK, G.POCATECNI_STAV + G.OBRAT_MD_ROK - G.OBRAT_DAL_ROK AS KONECNY_STAV FROM ("
                "SELECT U.SU, U.AU, "
                "SUM(IIF(U.ROK < ? OR U.MESIC = 0, COALESCE(U.KC_MD, 0) - COALESCE(U.KC_DAL, 0), 0)) AS POCATECNI_STAV, "
                "SUM(IIF(U.ROK = ? AND U.MESIC = ?, COALESCE(U.KC_MD, 0), 0)) AS OBRAT_MD, "
                "SUM(IIF(U.ROK = ? AND U.MESIC = ?, COALESCE(U.KC_DAL, 0), 0)) AS OBRAT_DAL, "
                "SUM(IIF(U.ROK = ? AND U.MESIC >= 1, COALESCE(U.KC_MD, 0), 0)) AS OBRAT_MD_ROK, "
                "SUM(IIF(U.ROK = ? AND U.MESIC >= 1, COALESCE(U.KC_DAL, 0), 0)) AS OBRAT_DAL_ROK "
                "FROM UCTOVANO U WHERE U.ROK < ? OR (U.ROK = ? AND U.MESIC <= ?) GROUP BY U.SU, U.AU) G "
                "ORDER BY G.SU, G.AU"),
            {rok, rok, mesic, rok, mesic, rok, rok, rok, rok, mesic}};
}

Vysledek<QList<UcetHlavniKnihy>> hlavni_kniha(const QSqlDatabase& db, int rok, int mesic)
{
    SpolecneCteni cteni(db);
    const auto [sql, hodnoty] = dotaz_hlavni_knihy(rok, mesic);
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    dotaz.prepare(sql);
    for (const QVariant& h : hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<UcetHlavniKnihy> ucty;
    while (dotaz.next()) {
        // A NULL converts to 0, and each amount is rounded to haléře.
        const auto castka = [&](int i) { return zaokrouhli_na_halere(dotaz.value(i).toDouble()); };
        // The values go in the same order as the fields of UcetHlavniKnihy, which is the column
        // order of the statement.
        ucty.append({dotaz.value(0).toInt(), dotaz.value(1).toInt(), dotaz.value(2).toString().trimmed(), castka(3),
                     castka(4), castka(5), castka(6), castka(7), castka(8)});
    }
    return ucty;
}

Vysledek<Sestava> sestava_hlavni_knihy(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int mesic)
{
    const auto [sql, hodnoty] = dotaz_hlavni_knihy(rok, mesic);
    ZKUS_PRIRAD(Sestava sestava,
                sestava_seznamu(db, slozka_sablon, QStringLiteral("uc_hlavni_kniha.html"), sql, hodnoty, {}, rok));
    // The variables are set after the report is built from the list.
    sestava.nastav_promennou(QStringLiteral("rok"), QString::number(rok));
    sestava.nastav_promennou(QStringLiteral("obdobi"), nazev_mesice(mesic));
    return sestava;
}
