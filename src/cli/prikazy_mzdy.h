#pragma once
// tarvel-cli pracovnici, hrube, isp and epodani generuj: the worker register, the gross wages,
// the earnings statistics file and the ČSSZ filings of a company.
class Volani;

int pracovnici_seznam(Volani& volani);
// The half-year evaluated (built first from the element definitions when it is not) and its
// report written; hand values are kept.
int prikaz_isp(Volani& volani);
int hrube_seznam(Volani& volani);
int epodani_generuj(Volani& volani);
