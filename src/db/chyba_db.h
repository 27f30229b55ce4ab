#pragma once
// The database engine's errors as Czech messages a bookkeeper can act on. The engine's
// own English text is not shown; it goes to the log with the statement's context.
#include "core/vysledek.h"

#include <QString>

class QSqlError;

// A Czech sentence for the commonest failures (a too long text, a character outside the
// Windows-1250 code page, a duplicate key, a record in use elsewhere, a record another
// workstation is changing, an unreachable or damaged database); anything else gets a
// general message with the engine's text after it.
QString text_chyby_db(const QSqlError& chyba);
QString text_chyby_db(const QString& text_stroje);
Chyba chyba_db(const QSqlError& chyba);
// The message, the engine's or its Czech sentence, says another workstation wrote the same
// record at the same time: the step may be repeated.
bool je_konflikt_db(const QString& text);
