#pragma once
// Files the program writes for the user: a name that overwrites nothing, and text files
// re-encoded as UTF-8 with a byte-order mark for portals that ask for it.
#include <QString>

// The path itself when nothing exists there; else the first free "name(1).ext",
// "name(2).ext", ... in the same folder, up to (1000000); empty when all of those are taken.
QString volny_nazev_souboru(const QString& cesta);

// Rewrites a text file in UTF-8 with a byte-order mark. The content is read as UTF-8 when it
// is valid UTF-8 (with or without a mark; UTF-16 with a mark is honoured too) and as
// windows-1250 otherwise. The new content is written to the path with "~" appended and then
// replaces the file, so a failure leaves the original untouched. False when the file cannot be
// read or the new one cannot be written.
bool preved_na_utf8_s_bom(const QString& cesta);
