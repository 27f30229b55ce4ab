#pragma once
// tarvel-cli majetek ...: the property registers listed and the posting prescription of a month.
class Volani;

int majetek_seznam(Volani& volani);
int majetek_predpis(Volani& volani);
