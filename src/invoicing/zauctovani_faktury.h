#pragma once
// The posting proposed for an issued invoice: the receivable, VAT by rate, the revenue (as one
// line or one per item) and the rounding, as lines of the posting dialog. Pure: the invoice and
// the company's accounts in, lines out.
#include "accounting/zauctovani.h"
#include "invoicing/faktura_vydana.h"

struct UctyFaktur {
    int uc_odb = 311;       // customers' receivables
    int uc_dph = 343;       // VAT, the analytic account is the rate
    bool polozkove = false; // one revenue line per item
};

// Items are counted by the rates stored on the invoice, each in the column of the first rate it
// equals, as the invoice's own sums count them, so an invoice of an earlier rate keeps its VAT.
QList<PolozkaUctovani> navrh_zauctovani_faktury(const FakturaVydana& faktura, const UctyFaktur& ucty);
