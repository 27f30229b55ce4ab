#pragma once
// tarvel-cli zaloha, obnova, prevod and novy-rok: the verified backup of a company, its restore
// into a new file, the year transfer and the next year's database.
class Volani;

int prikaz_zaloha(Volani& volani);
int prikaz_obnova(Volani& volani);
int prikaz_prevod(Volani& volani);
int prikaz_novy_rok(Volani& volani);
