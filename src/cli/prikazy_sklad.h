#pragma once
// tarvel-cli sklad stav and sklad zrus-fakturaci: the stock balance of every card at a date and
// the stock invoicing of an invoice in a month cancelled, without a window.
class Volani;

int sklad_stav(Volani& volani);
int sklad_zrus_fakturaci(Volani& volani);
