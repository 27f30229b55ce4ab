#pragma once
// tarvel-cli ares: the look-up of a partner in ARES as the address card would take it over.
class Volani;

int prikaz_ares(Volani& volani);
