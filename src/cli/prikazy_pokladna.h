#pragma once
// tarvel-cli pokladna ...: cash documents of a company.
class Volani;

int pokladna_seznam(Volani& volani);
