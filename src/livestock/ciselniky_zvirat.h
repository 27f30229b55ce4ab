#pragma once
// The livestock codebooks: suppliers and buyers of animals, the allowed movement types, the
// stables and the animal categories, each a declared agenda.
#include "ui/agenda.h"

PopisAgendy dodavatele_odberatele();  // TForm40 / TForm41
PopisAgendy povolene_pohyby_zvirat(); // TForm42 / TForm43
PopisAgendy staje();                  // TForm44 / TForm45
PopisAgendy kategorie();              // TForm46 / TForm47
