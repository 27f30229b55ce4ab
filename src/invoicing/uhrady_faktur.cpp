/*
 * Reads an invoice's payments from the table its declaration names and checks a payment date
 * against the invoice. A hand-typed payment is added in one transaction that also recomputes the
 * header's amount left to pay, so both writes are committed together or not at all.
 */
#include "invoicing/uhrady_faktur.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>

Vysledek<QList<UhradaDokladu>> nacti_uhrady(const QSqlDatabase& db, const PopisDokladu& popis, int id)
{
    // A kind whose declaration names no payment table has no payments, so an empty list is
    // returned without touching the database.
    if (popis.uhrady.isEmpty())
        return QList<UhradaDokladu>{};
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    // Table and column names come from the declaration, never from the user.
    dotaz.prepare(QStringLiteral("SELECT ID, DATUM, UHRADA, TAB, ID_TAB FROM %1 WHERE %2 = ? ORDER BY DATUM, ID")
                      .arg(popis.uhrady, popis.cizi_klic));
    dotaz.addBindValue(id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<UhradaDokladu> uhrady;
    // Ordering by date and then ID keeps payments of the same day in a stable order; each amount
    // is rounded to the haléř as it is read.
    while (dotaz.next())
        uhrady << UhradaDokladu{dotaz.value(0).toInt(), dotaz.value(1).toDate(),
                                zaokrouhli_na_halere(dotaz.value(2).toDouble()), dotaz.value(3).toString(),
                                dotaz.value(4).toInt()};
    return uhrady;
}

void validuj_uhradu(const Faktura& f, const QDate& datum, const QDate& dnes, QStringList& blokujici,
                    QStringList& varovani)
{
    // The checks exclude each other: a missing date gives only that message, and a date before
    // issue blocks without also warning about the future.
    if (!datum.isValid())
        blokujici << QStringLiteral("Datum úhrady musí být vyplněno.");
    else if (datum < f.d_vy)
        blokujici << QStringLiteral("Datum < datum vystavení faktury.");
    else if (datum > dnes)
        varovani << QStringLiteral("Datum v budoucnu.");
}

Stav pridej_uhradu(const QSqlDatabase& db, const PopisDokladu& popis, int id_faktury, const QDate& datum, double castka)
{
    Transakce transakce(db);
    ZKUS(vloz_zaznam(db, popis.uhrady,
                     {{popis.cizi_klic, id_faktury},
                      {QStringLiteral("DATUM"), datum},
                      {QStringLiteral("UHRADA"), zaokrouhli_na_halere(castka)},
                      {QStringLiteral("TAB"), QStringLiteral("INTERNI")},
                      {QStringLiteral("ID_TAB"), 0}}));
    // The sum is read after the insert in the same transaction, so it already includes the new
    // payment; e.g. CELKEM 1000 with earlier payments 300 and the new 200 stores 500.
    ZKUS_PRIRAD(const double uhrazeno, soucet_uhrad(db, popis, id_faktury));
    ZKUS(zapis_v_transakci(db, QStringLiteral("UPDATE %1 SET ZBYVA_UHRADIT = CELKEM - ? WHERE ID = ?").arg(popis.hlavicka),
                           {uhrazeno, id_faktury}, false));
    return transakce.potvrd();
}
