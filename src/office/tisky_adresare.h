#pragma once
// The address book's printed outputs, pages of its output chooser (group "adresar_tisky"):
// envelopes of four sizes, one per page for the current partner or for every partner of the
// list, the address list and overview of the whole list, and the customer card whose
// contact, tasks, events and notes the user may leave out. "Export do XLS" (TForm48) joins
// them in the chooser.
#include "ui/stranka_sestavy.h"

// The pages TForm146 ... TForm153 as declarations, by component name ("Form146"); an unknown
// name gives an empty declaration.
PopisStranky tisk_adresare(const QString& nazev);

// Makes the pages known to the chooser by their component names (each made when first
// chosen); TForm48 too. Safe to call more than once.
void registruj_tisky_adresare();
