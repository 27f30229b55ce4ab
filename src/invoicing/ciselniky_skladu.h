#pragma once
// The stock codebooks: the price list of stock cards, the non-stock items, the material
// groups and the delivery points, each a declared agenda. The price list and the non-stock
// items also serve as pickers of an invoice's item.
#include "ui/agenda.h"

PopisAgendy cenik();                // TForm22 / TForm23
PopisAgendy neskladove_polozky();   // TForm62 / TForm122
PopisAgendy materialove_skupiny();  // TForm19 / TForm20
PopisAgendy odberna_mista();        // TForm115 / TForm116

// The checks of a material group, blocking its saving.
QStringList chyby_skupiny(const QString& skupina, const QString& nazev);
