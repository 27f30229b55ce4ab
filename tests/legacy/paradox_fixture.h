#pragma once
// A small Paradox folder for a test, written from a description of its tables; and the
// journal of the previous version filled with records, in this program's layout or in a
// layout of the test's own.
#include "legacy/denik_t7.h"
#include "legacy/paradox.h"

#include <QList>
#include <QString>

struct PopisTabulky {
    QString soubor; // relative to the folder, e.g. "Ucet/Uctovano.DB"
    QList<PoleTabulky> pole;
    QList<Zaznam> zaznamy;
};

// Creates the sub-folders and the table with its records.
Stav vytvor_tabulku(const QString& slozka, const PopisTabulky& popis);

// The journal fields of this program with some of them changed ("SU" as a short integer...).
QList<PoleTabulky> pole_deniku(const QList<PoleTabulky>& zmeny = {}, const QStringList& bez = {});
// A journal record as the table of pole_deniku() stores it.
Zaznam zaznam_deniku(const QList<PoleTabulky>& pole, const ZaznamDeniku& z);
// A record with the identifying fields and a few amounts filled.
ZaznamDeniku radek_deniku(const QString& puvod, int davka, int doklad, int su, double md, double dal,
                          const QString& text = {});

// The bytes of a file, to prove that a failed operation left it untouched.
QByteArray obsah(const QString& soubor);
