#pragma once
// Qt's and the libraries' own diagnostics ("QStandardPaths: …", "QIBaseResult::exec: …")
// are for the developer, not the user: they go to a log file, and the user sees only the
// program's Czech messages.
#include <QString>
#include <functional>

// From now on every Qt message of the process is appended to the file (the folder is
// created); a fatal one still ends the process. Also gives Qt a private runtime folder when
// the session has none, so Qt does not complain about it.
void presmeruj_hlaseni_knihoven(const QString& soubor);

// Runs the call with the process's standard error caught, for a library that prints its
// failures there itself (libxlsxwriter): what it printed goes on as a Qt message, so to the
// log, and the user sees only the message the program makes of the failure.
void stderr_knihovny_do_logu(const std::function<void()>& volani);
