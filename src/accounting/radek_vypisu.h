#pragma once
// A statement line typed or corrected by hand, and a line deleted. What is already paired
// with invoices stays paired: an edit keeps the paired part and changes only what is left to
// pair, and neither an edit nor a deletion may leave invoice payments larger than the line
// they came from.
#include "accounting/vypisy.h"

#include <QStringList>

// The messages that keep the line from being saved, all of them, in the order of the fields;
// a variable symbol of 0 is none.
QStringList chyby_radku_vypisu(const RadekVypisu& radek, const QDate& dnes);

// A new line (id 0) of the own account with all its amount left to pair, or the line of that
// ID changed; its ID. The checks above are the dialog's; this guards what the database holds. The paired part of an edited line is read in the same transaction as
// the write, so a pairing done meanwhile on another workstation is not lost.
Vysledek<int> uloz_radek_vypisu(const QSqlDatabase& db, int id_banka, const RadekVypisu& radek);
// Refused while invoice payments come from the line.
Stav smaz_radek_vypisu(const QSqlDatabase& db, int id);
