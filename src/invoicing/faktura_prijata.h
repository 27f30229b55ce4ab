#pragma once
// A received invoice as plain data: the supplier's invoice entered under our own number in a
// book of received invoices, and the checks it must pass before it is saved. Its total is
// never rounded, and every item, advances included, counts in its sums.
#include "invoicing/faktura.h"

struct FakturaPrijata : Faktura {
    QString doklad;   // our number from the book's series; cfa is the supplier's number
    QString poznamka; // the subject of the invoice
};

// The sums and the total from the items' amounts and the invoice's rates, advances included,
// not rounded.
void prepocitej_fakturu(FakturaPrijata& faktura);

// The invoice's rules in their order: blocking messages forbid saving, warnings only tell. An
// item whose rate is none of the invoice's blocks saving, as it would be missing from the total.
void validuj_fakturu(const FakturaPrijata& faktura, QStringList& blokujici, QStringList& varovani);
