/*
 * Fills an invoice item from a picked price-list or non-stock row, reading the row's fields by
 * column name. Both public functions hand over to prevezmi, which replaces name, unit, price,
 * price type and rate and then recomputes the item's amounts.
 */
#include "invoicing/polozky_ze_skladu.h"

#include "core/zaokrouhleni.h"

namespace {

// The price list keeps prices to four decimals; an invoice bills whole haléře.
PolozkaDokladu prevezmi(PolozkaDokladu p, const QString& nazev, const QString& mj, double cena, double sazba)
{
    p.nazev = nazev.trimmed();
    p.mj = mj.trimmed();
    p.jedn_cena = zaokrouhli_na_halere(cena);
    p.typ_ceny = cena_bez_dph;
    p.sazbadph = sazba;
    // An item without a quantity would compute to zero amounts, so it becomes 1.
    if (p.mnozstvi == 0)
        p.mnozstvi = 1;
    // Amounts follow from the newly set price, rate and quantity, so this must come after those
    // assignments.
    spocitej_polozku(p);
    return p;
}

} // namespace

PolozkaDokladu polozka_z_ceniku(PolozkaDokladu polozka, const QVariantMap& karta)
{
    polozka.kod = karta.value(QStringLiteral("NOMENKLATURA")).toString().trimmed();
    return prevezmi(polozka, karta.value(QStringLiteral("NAZEV")).toString(), karta.value(QStringLiteral("MJ")).toString(),
                    karta.value(QStringLiteral("PRODEJNI_CENA_BEZ_DPH_A")).toDouble(),
                    karta.value(QStringLiteral("SAZBA_DPH")).toDouble());
}

PolozkaDokladu polozka_z_neskladove(PolozkaDokladu polozka, const QVariantMap& neskladova)
{
    // A missing or zero MNOZSTVI reads as 0, so the quantity already on the item is kept in that
    // case.
    if (const double mnozstvi = neskladova.value(QStringLiteral("MNOZSTVI")).toDouble(); mnozstvi != 0)
        polozka.mnozstvi = mnozstvi;
    return prevezmi(polozka, neskladova.value(QStringLiteral("TEXT")).toString(),
                    neskladova.value(QStringLiteral("MJ")).toString(),
                    neskladova.value(QStringLiteral("CENA_BEZ")).toDouble(),
                    neskladova.value(QStringLiteral("PROC_DPH")).toDouble());
}
