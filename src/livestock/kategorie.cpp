/*
 * Two predicates tell which parts a category card has.
 */
#include "livestock/kategorie.h"

bool kategorie_ma_nastaveni(int cislo)
{
    return cislo == 0 || cislo % 100 != 0;
}

bool kategorie_s_himem(int jaka_evidence)
{
    return jaka_evidence == 2;
}
