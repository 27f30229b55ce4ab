#include "accounting/parovani.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <deque>

namespace {

struct OtevrenaFaktura {
    int id = 0;
    QDate d_vy;
};

// Open invoices of one kind by variable symbol and amount left to pay in haléře, each list
// oldest first: a statement line takes the front one or none. Read once, so pairing costs one
// query per kind however many lines there are.
using OtevreneFaktury = QHash<std::pair<qint64, qint64>, std::deque<OtevrenaFaktura>>;

qint64 halere(const QVariant& castka)
{
    return qRound64(zaokrouhli_na_halere(castka.toDouble()) * 100.0);
}

Vysledek<OtevreneFaktury> otevrene_faktury(const QSqlDatabase& db, const QString& tabulka)
{
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    // The table is one of the two invoice tables named below, never user text.
    if (!dotaz.exec(QStringLiteral("SELECT ID, VS, ZBYVA_UHRADIT, D_VY FROM %1 WHERE ZBYVA_UHRADIT > 0 "
                                   "ORDER BY D_VY, ID")
                        .arg(tabulka)))
        return chyba_db(dotaz.lastError());
    OtevreneFaktury faktury;
    while (dotaz.next())
        faktury[{dotaz.value(1).toLongLong(), halere(dotaz.value(2))}].push_back(
            {dotaz.value(0).toInt(), dotaz.value(3).toDate()});
    return faktury;
}

struct RadekKParovani {
    int id = 0;
    qint64 vs = 0;
    QDate d_transakce;
    qint64 zbyva = 0; // haléře, with the line's sign
};

Vysledek<QList<RadekKParovani>> nesparovane_radky(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    if (!dotaz.exec(QStringLiteral("SELECT ID, VS, D_TRANSAKCE, ZBYVA_SPAROVAT FROM VYPISY WHERE ZBYVA_SPAROVAT <> 0 "
                                   "ORDER BY D_TRANSAKCE, ID")))
        return chyba_db(dotaz.lastError());
    QList<RadekKParovani> radky;
    while (dotaz.next())
        radky.append({dotaz.value(0).toInt(), dotaz.value(1).toLongLong(), dotaz.value(2).toDate(),
                      halere(dotaz.value(3))});
    return radky;
}

// The three writes of a pair for one invoice kind, prepared once.
class ZapisUhrad {
public:
    ZapisUhrad(const QSqlDatabase& db, const QString& faktury, const QString& uhrady, const QString& cizi_klic)
        : uhrada_(db), radek_(db), faktura_(db)
    {
        pripraveno_ = uhrada_.prepare(QStringLiteral("INSERT INTO %1 (ID, %2, DATUM, UHRADA, TAB, ID_TAB) "
                                                     "VALUES (GEN_ID(GEN1,1), ?, ?, ?, 'VYPISY', ?)")
                                          .arg(uhrady, cizi_klic))
                      && radek_.prepare(QStringLiteral("UPDATE VYPISY SET ZBYVA_SPAROVAT = 0 WHERE ID = ? "
                                                       "AND ZBYVA_SPAROVAT = ?"))
                      && faktura_.prepare(QStringLiteral("UPDATE %1 SET ZBYVA_UHRADIT = 0 WHERE ID = ? "
                                                         "AND ZBYVA_UHRADIT = ?")
                                              .arg(faktury));
    }

    Stav zapis(const RadekKParovani& radek, int id_faktury)
    {
        if (!pripraveno_)
            return chyba();
        // What the line still had to pair, which is all of it unless part was paired by hand
        // before; the invoice is then paid by exactly what it still owed.
        const double castka = static_cast<double>(std::abs(radek.zbyva)) / 100.0;
        uhrada_.bindValue(0, id_faktury);
        uhrada_.bindValue(1, radek.d_transakce);
        uhrada_.bindValue(2, castka);
        uhrada_.bindValue(3, radek.id);
        radek_.bindValue(0, radek.id);
        radek_.bindValue(1, static_cast<double>(radek.zbyva) / 100.0);
        faktura_.bindValue(0, id_faktury);
        faktura_.bindValue(1, castka);
        if (!uhrada_.exec() || !radek_.exec() || !faktura_.exec())
            return chyba();
        // Another workstation may have paid the invoice or paired the line since they were read.
        if (radek_.numRowsAffected() != 1 || faktura_.numRowsAffected() != 1)
            return Chyba{QStringLiteral("Výpis nebo faktura se mezitím změnily na jiném pracovišti. "
                                        "Nic nebylo spárováno; spusťte párování znovu.")};
        return hotovo();
    }

private:
    Chyba chyba() const
    {
        for (const QSqlQuery* q : {&uhrada_, &radek_, &faktura_})
            if (q->lastError().isValid())
                return chyba_db(q->lastError());
        return Chyba{QStringLiteral("Párování nelze zapsat.")};
    }

    QSqlQuery uhrada_, radek_, faktura_;
    bool pripraveno_ = false;
};

} // namespace

Vysledek<int> sparuj_vypisy(const QSqlDatabase& db)
{
    Transakce transakce(db);
    ZKUS_PRIRAD(const QList<RadekKParovani> radky, nesparovane_radky(db));
    ZKUS_PRIRAD(OtevreneFaktury vydane, otevrene_faktury(db, QStringLiteral("FAV")));
    ZKUS_PRIRAD(OtevreneFaktury prijate, otevrene_faktury(db, QStringLiteral("FAP")));
    ZapisUhrad uhrady_vydanych(db, QStringLiteral("FAV"), QStringLiteral("FAVUHR"), QStringLiteral("ID_FAV"));
    ZapisUhrad uhrady_prijatych(db, QStringLiteral("FAP"), QStringLiteral("FAPUHR"), QStringLiteral("ID_FAP"));

    int sparovano = 0;
    for (const RadekKParovani& radek : radky) {
        const bool prijem = radek.zbyva > 0;
        OtevreneFaktury& faktury = prijem ? vydane : prijate;
        const auto kandidati = faktury.find({radek.vs, std::abs(radek.zbyva)});
        if (kandidati == faktury.end() || !radek.d_transakce.isValid()
            || kandidati->front().d_vy > radek.d_transakce)
            continue;
        ZKUS((prijem ? uhrady_vydanych : uhrady_prijatych).zapis(radek, kandidati->front().id));
        kandidati->pop_front();
        if (kandidati->empty())
            faktury.erase(kandidati);
        ++sparovano;
    }
    ZKUS(transakce.potvrd());
    return sparovano;
}
