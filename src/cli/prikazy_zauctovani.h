#pragma once
// tarvel-cli zauctovani ...: the posting proposed for an invoice, shown or written unchanged
// into the company's journal, without a window.
class Volani;

int zauctovani_navrh(Volani& volani);
int zauctovani_zauctuj(Volani& volani);
