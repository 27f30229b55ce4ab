#pragma once
// tarvel-cli kh, dph and shv: the VAT control statement, the VAT return and the recapitulative
// statement of a month or a quarter written as files, without a window.
class Volani;

int prikaz_kh(Volani& volani);
int prikaz_dph(Volani& volani);
int prikaz_shv(Volani& volani);
