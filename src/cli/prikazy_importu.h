#pragma once
// tarvel-cli import ...: the previous version's data folder taken over into the company.
class Volani;

int prikaz_import(Volani& volani);
