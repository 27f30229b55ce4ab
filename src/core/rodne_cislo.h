#pragma once
// Czech birth numbers (rodné číslo) written "YYMMDD/XXXX": the form check, the sex, and the
// date of birth they start with.
#include <QString>

// True for 10 or 11 characters with "/" as the seventh, and YY, MM, DD in digits before it,
// the month 1-12 or 21-32 (men), 51-62 or 71-82 (women), the day 1-31. The characters after
// the slash are not checked.
bool rodne_cislo_plati(const QString& text);

// 1 (man) when the third character is "0" or "1", 2 (woman) for "5" or "6", otherwise 0.
int pohlavi_z_rc(const QString& rodne_cislo);

// Only the slash and the digits of the text, in order.
QString ocisti_rodne_cislo(const QString& text);

// "DD.MM.YYYY" from text starting "DDMMYY"; YY up to 30 is 20YY, later ones 19YY. Empty for a
// blank text and for one that does not start with six digits.
QString datum_ze_sesti_cislic(const QString& text);
