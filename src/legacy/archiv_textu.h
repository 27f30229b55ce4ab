#pragma once
// The previous version's archive of documents as text files (Faktury/Archiv_d/FA0001.txt): a
// folder read as one source of the import, each file whose name begins with the given prefix
// (letter case counts) and ends with the given extension (any case) one record, in the order
// of the file names. A record's fields are its lines in the Windows code page, named by their
// numbers from "1"; a line past the end of the file is empty.
#include "legacy/import.h"

Vysledek<std::unique_ptr<ZdrojImportu>> otevri_archiv_textu(const QString& slozka, const QString& zacatek,
                                                             const QString& pripona);
