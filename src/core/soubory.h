#pragma once
// Files the program writes for the user: written whole or not at all, a name that overwrites
// nothing, and text files re-encoded as UTF-8 with a byte-order mark for portals that ask for it.
#include "core/vysledek.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Writes a file whole or not at all: the content goes to a temporary file in the same folder
// that replaces the file only when complete, so a full disk or a failure keeps the old file
// as it was. The message names the file and says when the disk is full.
Stav uloz_soubor(const QString& cesta, const QByteArray& obsah);
// The same for a writer that must be given a file name (a library writing the file itself):
// it writes the temporary file it is given and returns its own message when it fails.
Stav uloz_soubor_pres(const QString& cesta, const std::function<Stav(const QString& docasny)>& zapis);

// The path itself when nothing exists there; else the first free "name(1).ext",
// "name(2).ext", ... in the same folder, up to (1000000); empty when all of those are taken.
QString volny_nazev_souboru(const QString& cesta);

// Rewrites a text file in UTF-8 with a byte-order mark. The content is read as UTF-8 when it
// is valid UTF-8 (with or without a mark; UTF-16 with a mark is honoured too) and as
// windows-1250 otherwise. Written as uloz_soubor writes, so a failure leaves the original
// untouched. False when the file cannot be read or the new one cannot be written.
bool preved_na_utf8_s_bom(const QString& cesta);
