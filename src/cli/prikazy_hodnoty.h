#pragma once
// tarvel-cli hodnota ... and rada ...: system values and number series of a company.
class Volani;

int hodnota_cti(Volani& volani);
int hodnota_zapis(Volani& volani);
int rada_dalsi(Volani& volani);
int rada_vrat(Volani& volani);
