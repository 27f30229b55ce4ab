/*
 * Sums a worker's payslip values of one module over a month range under a SpolecneCteni held for
 * the query, rounding to haléře; a failed query comes back as a Chyba carrying the database's
 * message.
 */
#include "payroll/listiny.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QSqlError>
#include <QSqlQuery>

Vysledek<double> soucet_hodnot_listin(const QSqlDatabase& db, int cislo_pracovnika, int modul, int mesic_od,
                                      int mesic_do)
{
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT SUM(HODNOTA) FROM LISTIN WHERE CISLO_PRACOVNIKA = ? AND MODUL = ? "
                             "AND MESIC >= ? AND MESIC <= ?"));
    for (const int hodnota : {cislo_pracovnika, modul, mesic_od, mesic_do})
        q.addBindValue(hodnota);
    // SUM without GROUP BY still returns one row when nothing matches, so a missing row here means
    // only a failed query.
    if (!q.exec() || !q.next())
        return Chyba{text_chyby_db(q.lastError())};
    return zaokrouhli_na_halere(q.value(0).toDouble());
}
