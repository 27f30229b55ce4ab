#pragma once
// The browsers of the payroll results: "Hrubé mzdy" (TForm111) and "Výplatní listiny"
// (TForm112), one declaration over the two tables. They only read: the rows come from the
// previous version's payroll through the import, so nothing is added, changed or deleted here.
#include "ui/agenda.h"

PopisAgendy hrube_mzdy();       // TForm111
PopisAgendy vyplatni_listiny(); // TForm112
