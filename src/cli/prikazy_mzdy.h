#pragma once
// tarvel-cli pracovnici and hrube: the worker register and the gross wages of a company.
class Volani;

int pracovnici_seznam(Volani& volani);
int hrube_seznam(Volani& volani);
