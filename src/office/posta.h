#pragma once
// Postal orders the company pays out through the Czech Post (SLOZENKY), kept in numbered
// batches: the list and its filters, the checks an order must pass before it is stored, and
// the postage of each order from the rates kept as system values at the order's date. A rate
// that was never entered is missing, never a silent zero.
#include "core/datovy_paket.h"
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// One postal order.
struct Slozenka {
    int id = 0;
    int davka = 0;
    QString adresat, ulice, cast_obce, obec, domovni_cislo, psc;
    double kcs = 0;
    QString specifikace, zprava;
    int podminka = 0; // 0 none, 1 to own hands, 2 paid on the date, 3 both
    QDate datum;      // only for conditions 2 and 3
    bool dodejka = false;
};

// The payment conditions as the dialog lists them.
const QStringList& vyplatni_podminky();
// Whether the condition pays on a date of its own.
bool terminovana(int podminka);

// The list's filters: batch 0 means all batches, an amount bound of 0 means none.
struct FiltrSlozenek {
    int davka = 0;
    QString adresat;
    double castka_od = 0;
    double castka_do = 99999;
    int trideni = 0; // index into trideni_slozenek()
};
const QStringList& trideni_slozenek();
QList<Podminka> podminky_slozenek(const FiltrSlozenek& filtr);
QString razeni_slozenek(int trideni);
SqlPrikaz prikaz_slozenek(const FiltrSlozenek& filtr);

Vysledek<QList<Slozenka>> nacti_slozenky(const QSqlDatabase& db, const SqlPrikaz& prikaz);
// The whole batch in the list's order; the orders a filter of the list leaves out are found
// against it.
Vysledek<QList<Slozenka>> nacti_davku(const QSqlDatabase& db, int davka, int trideni);
// The orders of the batch that are not among the listed ones (by ID).
QList<Slozenka> vynechane(const QList<Slozenka>& davka, const QList<Slozenka>& seznam);

// What keeps an order from being stored or written to the data file: lengths of the columns,
// the characters the post's file can carry, a negative amount, a timed payment without its day.
QStringList chyby_slozenky(const Slozenka& s);
Vysledek<int> uloz_slozenku(const QSqlDatabase& db, const Slozenka& s);
Stav smaz_slozenku(const QSqlDatabase& db, int id);

// The five rates in crowns, as they hold on one day.
struct SazbyPostovneho {
    double do_5 = 0;  // an order up to 5 000 Kč
    double do_50 = 0; // up to 50 000 Kč
    double za_10 = 0; // each started 10 000 Kč above 50 000 Kč
    double vr = 0;    // to own hands
    double tv = 0;    // paid on a date
};
// The names of the system values, in the order of the fields above.
const QStringList& hodnoty_sazeb();
Vysledek<SazbyPostovneho> nacti_sazby(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& datum);
// The rates written undated; each must be 0 or more.
Stav uloz_sazby(const QSqlDatabase& db, const DatovyPaket& definice, const SazbyPostovneho& sazby);

// The fixed fee of a delivery receipt, not one of the rates.
inline constexpr double poplatek_dodejky = 6;

// The postage of an order, or which rates it needs but nobody entered (a zero rate).
struct Postovne {
    double castka = 0;
    QStringList chybi; // the captions of the missing rates
    bool znamo() const { return chybi.isEmpty(); }
    QString text() const; // "31,00", or what is missing
};
Postovne postovne(double kcs, int podminka, bool dodejka, const SazbyPostovneho& sazby);
// The day whose rates an order pays: its payment day when it has one, else the given day
// (the day the orders are handed over).
QDate den_sazeb(const Slozenka& s, const QDate& predani);
// The postage of each order at its own day, the rates read once per day.
Vysledek<QList<Postovne>> postovne_slozenek(const QSqlDatabase& db, const DatovyPaket& definice,
                                           const QList<Slozenka>& slozenky, const QDate& predani);
