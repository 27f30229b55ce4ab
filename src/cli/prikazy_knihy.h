#pragma once
// tarvel-cli hlavni-kniha: the general ledger of a month written as a PDF or CSV file, without
// a window.
class Volani;

int prikaz_hlavni_kniha(Volani& volani);
