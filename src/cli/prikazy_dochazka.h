#pragma once
// tarvel-cli kalendar, stravenky and dochazka ...: working-time schedules, the meal-voucher
// order and attendance months of a company's workers.
class Volani;

int prikaz_kalendar(Volani& volani);
int prikaz_stravenky(Volani& volani);
int dochazka_vytvor(Volani& volani);
