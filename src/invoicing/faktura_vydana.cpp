/*
 * Recomputes an issued invoice's sums with the chosen rounding, checks it before saving, and
 * builds the data of its payment QR code from the header.
 */
#include "invoicing/faktura_vydana.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"

void prepocitej_fakturu(FakturaVydana& faktura, int rezim_zaokrouhleni)
{
    faktura.soucty = secti_doklad(faktura.polozky, faktura.sazby, rezim_zaokrouhleni);
}

void validuj_fakturu(const FakturaVydana& faktura, QStringList& blokujici, QStringList& varovani)
{
    if (faktura.uct_doklad > 0)
        blokujici << QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN.");
    if (faktura.polozky.isEmpty())
        blokujici << QStringLiteral("Faktura musí mít položky.");
    if (faktura.cfa.trimmed().isEmpty())
        blokujici << QStringLiteral("Číslo faktury musí být vyplněno.");
    if (faktura.vs == 0)
        blokujici << QStringLiteral("Variabilní systém musí být vyplněn.");
    if (faktura.adr_nazev.trimmed().isEmpty())
        blokujici << QStringLiteral("Název firmy musí být vyplněn.");
    // The rate check sums with mode 0, so the rounding chosen for the total does not change which
    // items are reported.
    blokujici << zpravy_mimo_sazby(faktura.polozky, secti_doklad(faktura.polozky, faktura.sazby, 0));
    if (faktura.ban_ucet.trimmed().isEmpty())
        varovani << QStringLiteral("Bankovní účet není vyplněn");
    if (faktura.ban_kod.trimmed().size() != 4)
        varovani << QStringLiteral("Bankovní kód není vyplněn.");
}

QrPlatba qr_platba_faktury(const FakturaVydana& f)
{
    // The amount is the stored total, so it is current only after prepocitej_fakturu has run; the
    // due date d_sp and the symbols vs and ks go in as kept.
    return {f.ban_ucet, f.ban_kod, f.soucty.celkem, f.d_sp, f.vs, f.ks};
}
