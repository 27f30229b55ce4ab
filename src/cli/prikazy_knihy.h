#pragma once
// tarvel-cli hlavni-kniha and denik-firmy: the general ledger of a month as a PDF or CSV file
// and the company journal of a range of months as a CSV file, without a window.
class Volani;

int prikaz_hlavni_kniha(Volani& volani);
int prikaz_denik_firmy(Volani& volani);
