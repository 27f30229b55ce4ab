#pragma once
// The header and the block chain of a Paradox table, checked before pxlib sees them, so that a
// damaged or foreign file gives a Czech message instead of a crash or an endless loop in pxlib;
// and put back after pxlib as the previous version keeps them.
#include "legacy/paradox_vnitrek.h"

namespace paradox {

quint16 slovo(const char* data);
qint32 dlouhe(const char* data);

Chyba neni_tabulka(const QString& soubor);
Chyba poskozena(const QString& soubor, const QString& proc);

// The header's sizes and the blocks in the order of their chain, each count fitting its block.
struct HlavickaTabulky {
    int delka_zaznamu = 0;
    int delka_hlavicky = 0;
    int velikost_bloku = 0;
    int pocet_bloku = 0;
    QVector<Blok> bloky;
};

Vysledek<HlavickaTabulky> over_tabulku(const QString& soubor, Proud& proud);

// After pxlib's writes: emptied blocks folded away and the header the file had put back with
// only its counters changed.
void uklid_po_pxlib(TabulkaParadoxu::Vnitrek& d);

} // namespace paradox
