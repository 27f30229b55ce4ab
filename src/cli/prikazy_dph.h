#pragma once
// tarvel-cli kh and dph: the VAT control statement and the VAT return of a month or a quarter
// written as files, without a window.
class Volani;

int prikaz_kh(Volani& volani);
int prikaz_dph(Volani& volani);
