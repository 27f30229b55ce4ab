#pragma once
// The embedded database engine's private root. The engine runs in Classic mode so that
// the program, tarvel-cli and gbak can use one local database file at the same time.
// Must run before the client library is first used in the process. Any number of processes
// may prepare one root at the same time.
#include "core/vysledek.h"

#include <QProcessEnvironment>

// A root folder for the engine with the given configuration, linked to the installed
// engine's plugins and messages.
Stav vytvor_koren_firebirdu(const QString& koren, const QByteArray& firebird_conf);
// Prepares the root under the given folder (once; later calls only check it) and points
// this process's FIREBIRD at it, and FIREBIRD_LOCK unless the environment already sets it.
Stav priprav_firebird(const QString& koren);
// The environment for a database tool started by the program (gbak, isql):
// the same root and, through ISC_USER / ISC_PASSWORD, the credentials, never its arguments.
QProcessEnvironment prostredi_firebird(const QString& uzivatel, const QString& heslo);
// The engine closes every database of the process on SIGTERM and SIGINT once it has opened
// one. A program that closes its databases itself calls this: the engine then keeps them
// open and calls probud (which must be safe in a signal handler) instead.
void ponech_ukonceni_programu(void (*probud)());
