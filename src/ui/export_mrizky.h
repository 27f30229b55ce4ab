#pragma once
// The export of any grid to a text file with separators, as every agenda offers it: the
// columns the user sees, in the order shown, then each row's display texts.
#include "core/vysledek.h"

#include <QString>

class QTableView;

// Asks for the file (unless ptat_se is off: then the given name is used unchanged), writes
// it, returns the grid to its first row and shows the message, if one is given. A failure is
// shown to the user and returned.
Stav export_mrizky(QTableView* mrizka, const QString& vychozi_soubor, QChar oddelovac, const QString& zprava,
                   bool ptat_se, QChar uvozovky);
