#pragma once
// What the administrator of an installation allows: the file Sprava.ini in the program's own
// folder, which an installed program's users cannot write. Developer mode opens the raw
// table, value and data-file editors, so Ctrl+D alone must not switch it on.
//
//   [Vyvojar]
//   Povolen=1
#include <QString>

QString soubor_spravy(const QString& slozka_programu);
// Off unless the file says 1; a missing or unreadable file allows nothing.
bool vyvojar_povolen(const QString& slozka_programu);
