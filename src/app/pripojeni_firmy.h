#pragma once
// Rules for attaching an existing company database file to the company list. The user
// names the file; what is stored and opened is always a bare name inside the Data
// folder, so no typed or pasted text can make the program reach another folder.
#include <QString>
#include <QStringList>

// The name as the company list keeps it: blanks trimmed, any folder (with slashes or
// backslashes) and the last extension removed.
QString holy_nazev_souboru(const QString& text);

// True when the text names a folder or climbs out of one.
bool obsahuje_cestu(const QString& text);

struct PripojovanySoubor {
    QString text;           // as typed in the dialog
    QString server_nazev;   // empty = local files
    QString dir_data;
    QString vysledek_testu; // empty while no test has run
};

// Blocking messages in the order the dialog shows them; empty = may be attached.
QStringList chyby_pripojeni(const PripojovanySoubor& soubor);
