#pragma once
// Pairing bank statement lines with the invoices they pay: an income with an issued invoice,
// an expense with a received one, when the variable symbol is the same, the amount left to
// pair equals the amount left to pay exactly, and the invoice was issued on or before the
// transaction (the oldest such invoice wins). Each pair becomes an invoice payment from the
// statement ("VYPISY") and leaves nothing to pay on the invoice and nothing to pair on the line.
#include "core/vysledek.h"

class QSqlDatabase;

// Every line of every own account with something left to pair, in one transaction: either
// all the pairs found are written, or none. How many lines were paired.
Vysledek<int> sparuj_vypisy(const QSqlDatabase& db);
