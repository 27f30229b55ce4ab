/*
 * Recomputes a received invoice's sums without rounding and collects, in order, the messages that
 * block saving and those that only warn.
 */
#include "invoicing/faktura_prijata.h"

void prepocitej_fakturu(FakturaPrijata& faktura)
{
    faktura.soucty = secti_doklad(faktura.polozky, faktura.sazby, 0, true);
}

void validuj_fakturu(const FakturaPrijata& faktura, QStringList& blokujici, QStringList& varovani)
{
    if (faktura.polozky.isEmpty())
        blokujici << QStringLiteral("Faktura musí mít položky.");
    if (faktura.uct_doklad > 0)
        blokujici << QStringLiteral("DOKLAD JE ZAÚČTOVÁN - NELZE EDITOVAT.");
    if (faktura.doklad.trimmed().isEmpty())
        blokujici << QStringLiteral("Doklad musí být vyplněno.");
    if (faktura.vs == 0)
        blokujici << QStringLiteral("Variabilní symbol musí být vyplněn.");
    if (faktura.adr_nazev.trimmed().isEmpty())
        blokujici << QStringLiteral("Název firmy musí být vyplněn.");
    // The sums for the rate check are computed afresh with the same arguments as
    // prepocitej_fakturu, so the check does not depend on whether soucty was recomputed first.
    blokujici << zpravy_mimo_sazby(faktura.polozky, secti_doklad(faktura.polozky, faktura.sazby, 0, true));
    if (faktura.ban_ucet.trimmed().isEmpty())
        varovani << QStringLiteral("Bankovní účet není vyplněn");
    // Any trimmed length other than four, an empty code included, only warns and never blocks
    // saving.
    if (faktura.ban_kod.trimmed().size() != 4)
        varovani << QStringLiteral("Bankovní kód není správně vyplněn.");
}
