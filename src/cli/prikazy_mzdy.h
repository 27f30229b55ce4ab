#pragma once
// tarvel-cli pracovnici: the worker register of a company; isp: the earnings statistics file.
class Volani;

int pracovnici_seznam(Volani& volani);
// The half-year evaluated (built first from the element definitions when it is not) and its
// report written; hand values are kept.
int prikaz_isp(Volani& volani);
