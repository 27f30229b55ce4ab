#pragma once
// The posting proposed for an invoice or a cash document, as lines of the posting dialog.
// Issued: the receivable, VAT by rate, the revenue (as one line or one per item) and the
// rounding. A cash receipt is proposed as an issued invoice; a cash expense the same with
// every line's sides swapped, so it never posts as revenue. Received: the payable, VAT by
// rate, the expense (normal, reverse-charge by rate and advances, or one line per item) and
// the settlement of advances. Pure: the document and the company's accounts in, lines out;
// only nacti_ucty_faktur reads the company's values.
#include "accounting/zauctovani.h"
#include "invoicing/faktura_prijata.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/pokladni_doklady.h"

class DatovyPaket;
class QSqlDatabase;

struct UctyFaktur {
    int uc_odb = 311;       // customers' receivables
    int uc_dod = 321;       // suppliers' payables
    int uc_dph = 343;       // VAT, the analytic account is the rate
    bool polozkove = false; // one revenue or expense line per item
};

// The accounts from the values uc_odb, uc_dod, uc_dph and the kind's fv_/fp_/pok_uctovat_polozkove.
Vysledek<UctyFaktur> nacti_ucty_faktur(const QSqlDatabase& db, const DatovyPaket& definice, DruhDokladu druh);

// Items are counted by the rates stored on the invoice, each in the column of the first rate
// it equals, as the invoice's own sums count them, so an invoice of an earlier rate keeps its
// VAT. An item at none of the invoice's rates would be missing from the VAT lines, so the
// proposal is refused with a message naming it.
Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const FakturaVydana& faktura, const UctyFaktur& ucty);
Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const FakturaPrijata& faktura, const UctyFaktur& ucty);
Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const PokladniDoklad& doklad, const UctyFaktur& ucty);

// What the posting dialog opens with for a stored invoice or cash document: the proposal, the
// month (issued and cash: of the supply date; received: of the receipt date) and the document
// number (the digits of the issued invoice's number, of our number of a received one, of the
// cash document's evidence number).
Vysledek<NavrhUctovaniDokladu> navrh_ulozene_faktury(const QSqlDatabase& db, const DatovyPaket& definice, DruhDokladu druh,
                                                     int id);
