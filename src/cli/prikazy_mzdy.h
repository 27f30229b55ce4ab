#pragma once
// tarvel-cli pracovnici, hrube and isp: the worker register, the gross wages and the earnings
// statistics file of a company.
class Volani;

int pracovnici_seznam(Volani& volani);
// The half-year evaluated (built first from the element definitions when it is not) and its
// report written; hand values are kept.
int prikaz_isp(Volani& volani);
int hrube_seznam(Volani& volani);
