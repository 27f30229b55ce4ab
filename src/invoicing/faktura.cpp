/*
 * Shared invoice helpers: what remains unpaid after the payments, rounded to haléře, and a
 * variable symbol derived from a number.
 */
#include "invoicing/faktura.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"

double zbyva_uhradit(const Faktura& faktura)
{
    double zbyva = faktura.soucty.celkem;
    for (const UhradaDokladu& uhrada : faktura.uhrady)
        zbyva -= uhrada.uhrada;
    return zaokrouhli_na_halere(zbyva);
}

qint64 vs_z_cisla(const QString& cislo)
{
    return jen_cislice(cislo).left(10).toLongLong();
}
