#pragma once
// Storing a document of any kind (issued and received invoices, cash documents, stock
// movements): a header row, its item rows and, for invoices, its payment rows. A kind is
// plain data naming its tables; load, save and delete work over it. A save writes the header
// and every item in one transaction, so a failure anywhere leaves the document as it was.
#include "core/doklad.h"
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QSqlDatabase;

struct PopisDokladu {
    QString hlavicka;  // header table, "FAV"
    QString polozky;   // item table, "FAVPOL"
    QString cizi_klic; // the items' and payments' column naming the header, "ID_FAV"
    QString uhrady;    // payment table, "FAVUHR"; empty when the kind has no payments
    QString rada;      // agenda code of the number series, "FV1"
    QString puvod;     // origin code of its postings in the journal, "T8FV"
};

// The item columns every item table has, read into an item and back.
PolozkaDokladu polozka_z_radku(const QVariantMap& radek);
QVariantMap radek_polozky(const PolozkaDokladu& polozka);

// The header's columns by name (amounts rounded to the haléř, as the columns store them).
Vysledek<QVariantMap> nacti_hlavicku(const QSqlDatabase& db, const PopisDokladu& popis, int id);
// The items in the order they were written.
Vysledek<QList<PolozkaDokladu>> nacti_polozky(const QSqlDatabase& db, const PopisDokladu& popis, int id);
// The sum of the document's payments; 0 for a kind without payments.
Vysledek<double> soucet_uhrad(const QSqlDatabase& db, const PopisDokladu& popis, int id);

// A new document (id 0) or the stored one replaced: header, then its items written anew, all
// in one transaction, which joins a unit the caller already has open. The document's ID.
Vysledek<int> uloz_doklad(const QSqlDatabase& db, const PopisDokladu& popis, int id, const QVariantMap& hlavicka,
                          const QList<PolozkaDokladu>& polozky);
// Items and header in one transaction. A document with payments is refused before anything is
// deleted: the payments came from statements or the cash desk and must be undone there.
Stav smaz_doklad(const QSqlDatabase& db, const PopisDokladu& popis, int id);
