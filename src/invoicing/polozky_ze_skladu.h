#pragma once
// An invoice's item taken over from the price list or from the non-stock items: what the
// picked row says of the goods replaces the item's own, and the amounts follow from it.
#include "core/doklad.h"

#include <QVariantMap>

// From a stock card (a row of CENIK): its nomenclature as the code, name, unit, selling price
// A without VAT and rate. The quantity the user typed stays; none becomes 1.
PolozkaDokladu polozka_z_ceniku(PolozkaDokladu polozka, const QVariantMap& karta);
// From a non-stock item (a row of FNESPOL): its text, unit, price without VAT and rate, and its
// quantity when it has one.
PolozkaDokladu polozka_z_neskladove(PolozkaDokladu polozka, const QVariantMap& neskladova);
