#pragma once
// The payroll codebooks: insurers and pension funds, external inputs, fixed pay items, public
// holidays and machines, each a declared agenda.
#include "ui/agenda.h"

PopisAgendy pojistovny_a_fondy();  // TForm29 / TForm30
PopisAgendy externi_vstupy();      // TForm31 / TForm32
PopisAgendy fixni_polozky();       // TForm35 / TForm36
PopisAgendy svatky();              // TForm61 / TForm63
PopisAgendy stroje();              // TForm27 / TForm28
