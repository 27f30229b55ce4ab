#pragma once
// tarvel-cli podily and posta: the ownership shares' entitlements and remainders, and the Czech
// Post's data file and note of a batch of postal orders.
class Volani;

int prikaz_podily(Volani& volani);
int prikaz_posta(Volani& volani);
