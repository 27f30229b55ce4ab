#pragma once
// The log of program changes, zmeny.xml in the templates folder: a data packet of DATUM,
// MODUL and ZMENA that everyone reads and only developer mode edits.
#include "core/datovy_paket.h"
#include "core/vysledek.h"

#include <QDate>
#include <QStringList>

constexpr int delka_zmeny = 1000;

// The modules a change belongs to, in the order the list offers them.
const QStringList& moduly_zmen();
QString soubor_zmen(const QString& slozka_sablon);
// The file's entries; an empty log with its fields when there is no file yet.
Vysledek<DatovyPaket> nacti_zmeny(const QString& cesta);
// The dates an entry may take: from the first day of last year to the last of this one.
QDate prvni_datum_zmeny(const QDate& dnes);
QDate posledni_datum_zmeny(const QDate& dnes);
// What stops an entry from being saved.
QStringList chyby_zmeny(const QString& text, bool vyvojar);
// "Zbývá znaků: n"
QString zbyva_znaku(const QString& text);
