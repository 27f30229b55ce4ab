#pragma once
// Splitting address lines written as one text: "530 02 Pardubice" into postal code and town,
// "Nádražní 12/3" into street and house number.
#include <QString>

// The leading digits, blanks skipped, at most five: "530 02 Pardubice" gives "53002".
QString psc_z_textu(const QString& text);
// A postal code as the post writes it, "261 01", from "26101" or "261 01"; any other text as it is.
QString format_psc(const QString& text);
// The text from the first character that is neither a blank nor a digit, trimmed.
QString obec_z_textu(const QString& text);

// The house number starts at the first digit that follows a non-digit, so a street named
// after a date ("28. října 5") keeps its leading number.
// The text before that digit, trimmed, at most 30 characters; the whole text without one.
QString ulice_z_textu(const QString& text);
// From that digit on, at most 10 characters, trimmed; empty without one.
QString cislo_domu_z_textu(const QString& text);
