/*
 * Builds the issued-invoice pages for the output chooser and the company-bound wrappers the other
 * invoice and cash pages use. StrankaFaktur chooses the invoice template by the company's VAT
 * setting and builds either the best-customer report or a report over the page's rows;
 * StrankaZauctovaniFaktury builds the posting report of the chooser's current document.
 * nastaveni_tisku_firmy and archivuj_fakturu_firmy pass the open company's database, definitions,
 * folders and year to the functions of tisky_faktur.
 */
#include "invoicing/tisky_faktur_vydanych.h"

#include "accounting/uctovani_dokladu.h"
#include "db/tdm.h"
#include "legacy/denik_t7.h"
#include "report/sestava.h"
#include "ui/tfskupiny.h"

namespace {

// The component name is read as Latin-1, the visible texts as UTF-8; both flags are off unless
// given.
PopisStranky popis(const char* nazev, const char* titulek, const char* text, bool vsechny_zaznamy = false,
                   bool primy_tisk = false)
{
    PopisStranky p;
    p.nazev = QString::fromLatin1(nazev);
    p.titulek = QString::fromUtf8(titulek);
    p.popis = QString::fromUtf8(text);
    p.vsechny_zaznamy = vsechny_zaznamy;
    p.primy_tisk = primy_tisk;
    return p;
}

} // namespace

StrankaFaktur::StrankaFaktur(Druh druh, VystupFaktur vystup, PopisStranky popis, QWidget* rodic)
    : StrankaSestavy(std::move(popis), rodic), druh_(druh), vystup_(vystup)
{
}

QString StrankaFaktur::sablona() const
{
    // Only the invoice itself depends on the VAT setting; every other output keeps the
    // description's template.
    if (druh_ != Druh::Vystup || vystup_ != VystupFaktur::Faktura)
        return popis().sablona;
    const auto platce = dm().hodnota_bool(QStringLiteral("platce_dph"));
    // A missing value counts as a payer: no value gives true, a stored false gives false, a stored
    // true gives true.
    return sablona_faktur(vystup_, !platce || *platce);
}

Vysledek<Sestava> StrankaFaktur::sestava() const
{
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    switch (druh_) {
    // The best customers ignore the list, so the page's rows are not read at all.
    case Druh::Top10:
        return sestava_top10(dm().dbData(), nastaveni);
    case Druh::Vystup:
        break;
    }
    ZKUS_PRIRAD(const RadkyStranky r, radky());
    return sestava_faktur(dm().dbData(), nastaveni, vystup_, r.seznam, r.jen_id, r.filtr);
}

StrankaZauctovaniFaktury::StrankaZauctovaniFaktury(DruhDokladu druh, PopisStranky popis, QWidget* rodic)
    : StrankaSestavy(std::move(popis), rodic), druh_(druh)
{
}

Vysledek<Sestava> StrankaZauctovaniFaktury::sestava() const
{
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
    // 0 when the source has no current-document reader; the settings are loaded before this check,
    // so their error comes first.
    const int id = zdroj.aktualni_id ? zdroj.aktualni_id() : 0;
    if (id <= 0)
        return Chyba{QStringLiteral("V agendě není vybrán žádný doklad.")};
    // The journal is passed as a function, so it is opened only inside, for a posted invoice.
    return sestava_zauctovani_faktury(dm().dbData(), nastaveni, denik_firmy, druh_, id);
}

StrankaSestavy* stranka_tisku_faktur(const QString& nazev)
{
    using D = StrankaFaktur::Druh;
    using V = VystupFaktur;
    const auto vystup = [](V v, PopisStranky p) {
        // The payer template is stored here; sablona() picks the non-payer one for the invoice at
        // run time.
        p.sablona = sablona_faktur(v, true);
        return new StrankaFaktur(D::Vystup, v, std::move(p));
    };
    if (nazev == QLatin1String("Form154"))
        return vystup(V::Faktura, popis("Form154", "Faktura",
                                        "Faktura s QR platbou: aktuální faktura seznamu, nebo všechny zobrazené faktury, "
                                        "každá na samostatné stránce.",
                                        true, true));
    if (nazev == QLatin1String("Form155"))
        return vystup(V::Prehled, popis("Form155", "Přehled faktur",
                                        "Všechny faktury zobrazené v seznamu, s jeho filtrem a tříděním."));
    if (nazev == QLatin1String("Form156"))
        return vystup(V::PodrobnyPrehled, popis("Form156", "Podrobný přehled",
                                                "Všechny zobrazené faktury se základy a DPH podle sazeb."));
    if (nazev == QLatin1String("Form157"))
        return vystup(V::PolozkovyPrehled, popis("Form157", "Položkový přehled",
                                                 "Všechny zobrazené faktury, každá se svými položkami."));
    if (nazev == QLatin1String("Form158")) {
        PopisStranky p = popis("Form158", "10 nejlepších zákazníků",
                               "Deset odběratelů s nejvyšším součtem faktur, ze všech faktur bez ohledu na filtr.");
        p.sablona = QStringLiteral("fav_top_10");
        // The output given is not read for Top10: sestava returns before it and sablona takes the
        // description's template.
        return new StrankaFaktur(D::Top10, V::Prehled, std::move(p));
    }
    if (nazev == QLatin1String("Form167"))
        return stranka_zauctovani_faktury(DruhDokladu::FakturaVydana, nazev);
    return nullptr;
}

StrankaZauctovaniFaktury* stranka_zauctovani_faktury(DruhDokladu druh, const QString& nazev)
{
    // The empty name is replaced next by the caller's, so the same page serves Form167, Form87 and
    // Form132.
    PopisStranky p = popis("", "Účetní doklad", "Záznamy účetního deníku, kterými je aktuální doklad zaúčtován.", false,
                           true);
    p.nazev = nazev;
    p.sablona = QStringLiteral("fp_ucetni_doklad");
    return new StrankaZauctovaniFaktury(druh, std::move(p));
}

void registruj_tisky_faktur()
{
    for (const char* nazev : {"Form154", "Form155", "Form156", "Form157", "Form158", "Form167"})
        registruj_stranku_vystupu(QString::fromLatin1(nazev),
                                  [nazev] { return stranka_tisku_faktur(QString::fromLatin1(nazev)); });
}

Vysledek<NastaveniTiskuFaktur> nastaveni_tisku_firmy()
{
    // The definitions packet is handed over as the data module holds it.
    return nastaveni_tisku_faktur(dm().dbData(), dm().tbGetDefHodnotu, dm().slozka_sablon, dm().ucetni_rok);
}

Vysledek<QString> archivuj_fakturu_firmy(int id)
{
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    return archivuj_fakturu(dm().dbData(), nastaveni, dm().dir_archiv_fv, id);
}
