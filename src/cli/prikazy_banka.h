#pragma once
// tarvel-cli banka ...: GPC statements imported into an own bank account and the account's
// statement lines listed and paired with invoices, without a window.
class Volani;

int banka_import(Volani& volani);
int banka_vypis(Volani& volani);
int banka_parovani(Volani& volani);
