#pragma once
// The movement types of the stock (TForm113 with its dialog TForm114), and the stock rules of
// the open company that the stock forms share.
#include "invoicing/sklad.h"
#include "ui/agenda.h"

PopisAgendy druhy_pohybu();

// The rules at the accounting date of the main window.
Vysledek<PravidlaSkladu> pravidla_skladu_firmy();
