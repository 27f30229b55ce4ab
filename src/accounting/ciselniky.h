#pragma once
// The six accounting codebooks: chart of accounts, cost centres, performances,
// calculation units, preset texts and correlations, each a declared agenda.
#include "ui/agenda.h"

PopisAgendy uctovy_rozvrh();        // TForm4 / TForm5
PopisAgendy strediska();            // TForm7 / TForm8
PopisAgendy povolene_vykony();      // TForm9 / TForm10
PopisAgendy kalkulacni_jednotky();  // TForm6 / TForm33
PopisAgendy predsazovane_texty();   // TForm11 / TForm12
PopisAgendy souvztaznosti();        // TForm13 / TForm14
