#pragma once
// tarvel-cli pracovnici: the worker register of a company; epodani generuj: the ČSSZ filings.
class Volani;

int pracovnici_seznam(Volani& volani);
int epodani_generuj(Volani& volani);
