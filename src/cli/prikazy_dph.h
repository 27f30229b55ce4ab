#pragma once
// tarvel-cli kh: the VAT control statement of a month or a quarter written as a file, without
// a window.
class Volani;

int prikaz_kh(Volani& volani);
