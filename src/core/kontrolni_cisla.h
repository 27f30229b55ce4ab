#pragma once
// Check digits of Czech identifiers a bookkeeper types: the IČO of a person or firm and a
// domestic bank account. Pure checks, no formatting.
#include <QString>

// An IČO: up to eight digits (older ones were written without their leading zeros), the last
// one the check digit of the seven before it weighted 8 .. 2 modulo 11.
bool ico_plati(const QString& ico);

// A domestic account "[prefix-]number[/bank]": the prefix (up to 6 digits, weights
// 10,5,8,4,2,1) and the number (up to 10 digits, not all zeros, weights 6,3,7,9,10,5,8,4,2,1)
// each a multiple of 11 by its weighted sum; the bank code, when written, is four digits.
bool cislo_uctu_plati(const QString& ucet);
