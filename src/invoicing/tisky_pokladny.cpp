/*
 * Builds the cash desk's pages for the output chooser. StrankaPokladny builds the cash document or
 * overview from the company's print settings and the rows the page reads; Form132 reuses the
 * invoices' posting page with the cash document kind.
 */
#include "invoicing/tisky_pokladny.h"

#include "db/tdm.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "report/sestava.h"
#include "ui/tfskupiny.h"

StrankaPokladny::StrankaPokladny(VystupPokladny vystup, PopisStranky popis, QWidget* rodic)
    : StrankaSestavy(std::move(popis), rodic), vystup_(vystup)
{
}

Vysledek<Sestava> StrankaPokladny::sestava() const
{
    // Uses the invoices' company settings, which also carry pok_vystavil.
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    // The rows give the list statement, the single ID when one is chosen, and the filter text.
    ZKUS_PRIRAD(const RadkyStranky r, radky());
    return sestava_pokladny(dm().dbData(), nastaveni, vystup_, r.seznam, r.jen_id, r.filtr);
}

QWidget* stranka_tisku_pokladny(const QString& nazev)
{
    // The document offers direct printing; the overview reads only the shown rows.
    if (nazev == QLatin1String("Form140"))
        return new StrankaPokladny(VystupPokladny::Doklad,
                                   {.nazev = nazev,
                                    .titulek = QStringLiteral("Pokladní doklad"),
                                    .popis = QStringLiteral("Příjmový nebo výdajový pokladní doklad: aktuální doklad "
                                                            "seznamu, nebo všechny zobrazené doklady, každý na samostatné "
                                                            "stránce."),
                                    .sablona = sablona_pokladny(VystupPokladny::Doklad),
                                    .primy_tisk = true});
    if (nazev == QLatin1String("Form141"))
        return new StrankaPokladny(VystupPokladny::Prehled,
                                   {.nazev = nazev,
                                    .titulek = QStringLiteral("Přehled pokladních dokladů"),
                                    .popis = QStringLiteral("Všechny pokladní doklady zobrazené v seznamu, s jeho filtrem "
                                                            "a tříděním."),
                                    .sablona = sablona_pokladny(VystupPokladny::Prehled),
                                    .vsechny_zaznamy = false});
    // The posting page is the shared one of tisky_faktur_vydanych.
    if (nazev == QLatin1String("Form132"))
        return stranka_zauctovani_faktury(DruhDokladu::PokladniDoklad, nazev);
    return nullptr;
}

void registruj_tisky_pokladny()
{
    // Each registered factory makes a new page whenever the chooser asks for the name.
    for (const char* nazev : {"Form140", "Form141", "Form132"})
        registruj_stranku_vystupu(QString::fromLatin1(nazev),
                                  [nazev] { return stranka_tisku_pokladny(QString::fromLatin1(nazev)); });
}
