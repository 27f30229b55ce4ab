#pragma once
// tarvel-cli pracovnici: the worker register of a company.
class Volani;

int pracovnici_seznam(Volani& volani);
