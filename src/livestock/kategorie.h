#pragma once
// What a livestock category's number and kind of records say about the rest of its card.

// A number that is a multiple of 100 (but not 0) heads a group of categories: it keeps no
// accounts, prices or lists of its own.
bool kategorie_ma_nastaveni(int cislo);
// Per-animal records with long-term assets (JAKA_EVIDENCE 2) carry the assets' depreciation data.
bool kategorie_s_himem(int jaka_evidence);
