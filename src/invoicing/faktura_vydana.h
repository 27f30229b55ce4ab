#pragma once
// An issued invoice as plain data (the header row, its items and payments) and the checks it
// must pass before it is saved. The currency columns are not kept: they are always stored empty.
#include "core/qr_platba.h"
#include "invoicing/faktura.h"

// An issued invoice: the shared invoice with the delivery address and the texts printed
// before and after the items.
struct FakturaVydana : Faktura {
    QString dadr_nazev, dadr_kontakt, dadr_ulice, dadr_mesto, dadr_psc;
    QString text1;
    QString text2;
};

// Recomputes the sums and the total from the items' amounts and the invoice's rates; advance
// items stay out.
void prepocitej_fakturu(FakturaVydana& faktura, int rezim_zaokrouhleni);

// The invoice's rules in their order: blocking messages forbid saving, warnings only tell.
// An item whose rate is none of the invoice's blocks saving, as it would be missing from the
// sums.
void validuj_fakturu(const FakturaVydana& faktura, QStringList& blokujici, QStringList& varovani);

// What the invoice's payment QR code says: its own account, total, due date and symbols.
QrPlatba qr_platba_faktury(const FakturaVydana& faktura);
