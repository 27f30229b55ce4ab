#pragma once
// Received invoices in the company database: what a new invoice and a copy start from, loading,
// saving (header, items and the amount left to pay in one transaction), deleting and the list.
// Each book of received invoices numbers its invoices from its own series, "FP" + the book.
// The invoice's own rules are in faktura_prijata.h.
#include "core/datovy_paket.h"
#include "db/doklad_db.h"
#include "invoicing/faktura_prijata.h"
#include "invoicing/faktury_vydane.h"

#include <QDate>
#include <QSqlDatabase>

// The tables; rada is the series of book 1.
extern const PopisDokladu popis_faktury_prijate;
// "FP2" for book 2.
QString rada_knihy(int kniha);
constexpr int posledni_kniha = 999;

// The values an invoice and its items start from: the rates in force, VAT payer, the last
// unit chosen for a received item (fp_pol_mj).
Vysledek<NastaveniFaktur> nacti_nastaveni_faktur_prijatych(const QSqlDatabase& db, const DatovyPaket& definice);
QStringList jednotky_polozek_prijatych();

// A new invoice in the book under the number drawn: received and supplied on the accounting
// date, due ten days later, constant symbol 0308, no supplier yet.
FakturaPrijata nova_faktura_prijata(const NastaveniFaktur& nastaveni, int kniha, const QDate& ucetni_datum,
                                    const QString& doklad);
// The copy: the source's book, kind, symbols but VS, account, payment method, supplier, subject,
// note and items under a new number and dates as for a new invoice; the supplier's number and
// VS empty, not posted. Its rates are those in force now and its items are computed again.
FakturaPrijata kopie_faktury_prijate(const FakturaPrijata& zdroj, const NastaveniFaktur& nastaveni,
                                     const QDate& ucetni_datum, const QString& doklad);

Vysledek<FakturaPrijata> nacti_fakturu_prijatou(const QSqlDatabase& db, int id);
// The ID of the invoice of our number DOKLAD; "Faktura X neexistuje." when there is none.
Vysledek<int> id_faktury_prijate(const QSqlDatabase& db, const QString& doklad);

// Saves a new (id 0) or edited invoice: its checks first (a blocking message is the error), a
// posted invoice refused, then header, items and ZBYVA_UHRADIT in one transaction. VS left
// empty is taken from the supplier's number. The invoice's ID.
Vysledek<int> uloz_fakturu(const QSqlDatabase& db, FakturaPrijata& faktura);
// A new invoice numbered from its book's series, the number drawn and the invoice saved in one
// transaction, so an invoice that cannot be saved gives its number back.
Vysledek<int> uloz_novou_fakturu(QSqlDatabase& db, FakturaPrijata& faktura, int ucetni_rok, const QDate& ucetni_datum);
// A posted invoice or one with payments is refused before anything is deleted.
Stav smaz_fakturu_prijatou(const QSqlDatabase& db, int id);

// The list: its query, what its count reads from, its three orders (0 "Číslo >", 1 "Celkem >",
// 2 "Zdanitelné plnění >").
QString select_faktur_prijatych();
QString pocet_faktur_prijatych_z();
QString razeni_faktur_prijatych(int trideni);
