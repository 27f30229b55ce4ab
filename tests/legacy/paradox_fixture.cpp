/*
 * Writes small Paradox tables for tests and builds journal records in either this program's layout
 * or a test's own layout. vytvor_tabulku creates the sub-folders and the table, then reopens it
 * for writing, appends each record and saves once. pole_deniku starts from the DenikT7 field list
 * and drops or replaces fields by name. zaznam_deniku then maps a ZaznamDeniku onto whatever list
 * pole_deniku returned. radek_deniku and obsah supply a standard row and a file's raw bytes for
 * comparisons.
 */
#include "paradox_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

Stav vytvor_tabulku(const QString& slozka, const PopisTabulky& popis)
{
    const QString soubor = slozka + QLatin1Char('/') + popis.soubor;
    // The file name may carry sub-folders, as in "Ucet/Uctovano.DB", so they are created before
    // the table.
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    if (const Stav vytvoreno = TabulkaParadoxu::vytvor(soubor, popis.pole); !vytvoreno)
        return vytvoreno;
    // With no records the table is left as created and is not reopened.
    if (popis.zaznamy.isEmpty())
        return hotovo();
    // Appended records reach the file only through the uloz call at the end, so an error returned
    // from the loop leaves the created table without records.
    auto tabulka = TabulkaParadoxu::otevri(soubor, TabulkaParadoxu::Rezim::Zapis);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    for (const Zaznam& zaznam : popis.zaznamy)
        if (const auto pridano = (*tabulka)->pridej(zaznam); !pridano)
            return Chyba{pridano.chyba()};
    return (*tabulka)->uloz();
}

QList<PoleTabulky> pole_deniku(const QList<PoleTabulky>& zmeny, const QStringList& bez)
{
    QList<PoleTabulky> pole;
    // p is a copy, so replacing it never alters the shared description. Fields keep the
    // description's order, changes naming no existing field are ignored, and if two changes share
    // a name the last one wins.
    for (PoleTabulky p : DenikT7::popis().pole_tabulky()) {
        if (bez.contains(p.nazev))
            continue;
        for (const PoleTabulky& zmena : zmeny)
            if (zmena.nazev == p.nazev)
                p = zmena;
        pole.append(p);
    }
    return pole;
}

Zaznam zaznam_deniku(const QList<PoleTabulky>& pole, const ZaznamDeniku& z)
{
    const auto& popis = DenikT7::popis();
    QVector<int> indexy;
    for (const auto& p : popis.pole()) {
        // For each field of the description, its position in the given list, or -1 when the test
        // dropped it.
        const auto kde = std::find_if(pole.cbegin(), pole.cend(), [&](const PoleTabulky& t) { return t.nazev == p.pole.nazev; });
        indexy.append(kde == pole.cend() ? -1 : static_cast<int>(kde - pole.cbegin()));
    }
    Zaznam zaznam = popis.zaznam(z, indexy, static_cast<int>(pole.size()));
    // No counter given: the table's own counter numbers the record.
    if (const int pocitadlo = indexy.at(popis.index(&ZaznamDeniku::pocitadlo)); pocitadlo >= 0 && z.pocitadlo == 0)
        zaznam[pocitadlo] = QVariant();
    return zaznam;
}

ZaznamDeniku radek_deniku(const QString& puvod, int davka, int doklad, int su, double md, double dal, const QString& text)
{
    ZaznamDeniku z;
    z.puvod = puvod;
    z.davka = davka;
    z.doklad = doklad;
    z.su = su;
    z.kcs_md = md;
    z.kcs_dal = dal;
    // kcs is the sum of both sides, so md 100 and dal 0 give 100.
    z.kcs = md + dal;
    z.text = text;
    // The accounting period is fixed, so rows differ only in the arguments.
    z.mesic_zuctovani = 3;
    z.rok_zuctovani = 2026;
    z.datum_zuctovani = QDate(2026, 3, 15);
    return z;
}

QByteArray obsah(const QString& soubor)
{
    QFile f(soubor);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
