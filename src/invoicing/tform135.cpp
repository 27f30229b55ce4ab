/*
 * Builds the "Pokladna" agenda over POK. It adds a posting column to the cash documents' select,
 * offers two sort choices, sets a default filter from the start of the working year to the working
 * date, and wires delete, output and the document dialog. otevri_doklad serves new, copy and edit.
 * It loads settings first and, for a new document or a copy, draws a document number, which it
 * gives back if the dialog is cancelled. TForm135 wraps the agenda in SeznamFaktur, adds the cash
 * settings, and enables the posting proposal for cash documents. nacti() presents a cash document
 * as a Faktura.
 */
#include "invoicing/tform135.h"

#include "db/tdm.h"
#include "invoicing/filtry_faktur.h"
#include "invoicing/pokladni_doklady.h"
#include "invoicing/tform136.h"
#include "invoicing/zauctovani_faktury.h"
#include "ui/detail.h"
#include "ui/okna.h"
#include "ui/ucetni_datum.h"

namespace {

// New, copy or edit: the dialog filled as the tag asks, the number drawn for a new document or
// a copy and given back when it is not saved.
std::optional<int> otevri_doklad(AgendaForm& agenda, int tag)
{
    // The cash settings are read first; if that fails, nothing is loaded or numbered. ukaz_chybu
    // is false when it had an error to show.
    const auto nastaveni = nacti_nastaveni_pokladny(dm().dbData(), dm().tbGetDefHodnotu);
    if (!ukaz_chybu(&agenda, nastaveni.chyba()))
        return std::nullopt;
    PokladniDoklad doklad;
    // Pridat starts from an empty document. Copy and edit both load the current row.
    if (tag != DetailDialog::Pridat) {
        const auto nacteny = nacti_pokladni_doklad(dm().dbData(), agenda.aktualni_id());
        if (!ukaz_chybu(&agenda, nacteny.chyba()))
            return std::nullopt;
        doklad = *nacteny;
    }
    CisloRady cislo;
    // An edit keeps its own number; only a new document or a copy draws the next number of the
    // series.
    if (tag != DetailDialog::Opravit) {
        const auto vydane = dm().dalsi_cislo(popis_pokladny.rada);
        if (!ukaz_chybu(&agenda, vydane.chyba()))
            return std::nullopt;
        cislo = *vydane;
        // A series that is not found only produces a warning; the document keeps going with
        // cislo.text. Since nalezena is false, no number is given back on a cancel.
        if (!cislo.nalezena)
            ukaz_chybu(&agenda, QStringLiteral("Nenašel jsem číselnou řadu ") + popis_pokladny.rada);
        doklad = tag == DetailDialog::Kopirovat ? kopie_pokladniho_dokladu(doklad, *nastaveni, pracovni_datum(), cislo.text)
                                                : novy_pokladni_doklad(*nastaveni, pracovni_datum(), cislo.text);
    }
    TForm136 dialog(*nastaveni, &agenda);
    dialog.nastav(doklad, tag == DetailDialog::Opravit    ? QStringLiteral("Oprava záznamu")
                          : tag == DetailDialog::Kopirovat ? QStringLiteral("Kopie záznamu")
                                                           : QStringLiteral("Nový záznam"));
    // The dialog is given the save step and calls it itself, so a failed save comes back to it as
    // a Stav.
    dialog.ulozit = [](PokladniDoklad& d) -> Stav {
        ZKUS(uloz_pokladni_doklad(dm().dbData(), d));
        return hotovo();
    };
    // A cancel returns the drawn number to the series so it is not lost. Only a number from a
    // series that was found is returned.
    if (dialog.exec() != QDialog::Accepted) {
        if (cislo.nalezena)
            ukaz_chybu(&agenda, dm().vrat_cislo(popis_pokladny.rada, cislo.cislo).chyba());
        return std::nullopt;
    }
    return dialog.faktura().id;
}

} // namespace

PopisAgendy pokladna_agenda()
{
    using F = FormatSloupce;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm135");
    p.titulek = QStringLiteral("Pokladna");
    p.tabulka = QStringLiteral("POK");
    // The posting column is inserted right after the ZAKLAD_PDP alias. If that alias text is
    // missing, replace() changes nothing and the column is simply absent.
    p.select = select_pokladny().replace(QStringLiteral(" AS ZAKLAD_PDP"),
                                         QStringLiteral(" AS ZAKLAD_PDP, ") + sloupec_zauctovani(QStringLiteral("P")));
    p.razeni_volby = {{QStringLiteral("Naše # dokladu >"), razeni_pokladny(0)}, {QStringLiteral("Celkem >"), razeni_pokladny(1)}};
    p.razeni = razeni_pokladny(0);
    p.hodnota_razeni = QStringLiteral("pok_trideni");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 110),
                 sloupec_agendy("TYP_SLOVY", "Typ", 70),
                 sloupec_agendy("DOKLAD", "Doklad", 80),
                 sloupec_agendy("CELKEM", "Celkem", 100, F::Castka),
                 sloupec_agendy("ZAOKROUHLENI", "Zaokrouhlení", 80, F::Castka),
                 sloupec_agendy("ZAKLAD_PDP", "PDP základ", 90, F::Castka),
                 sloupec_agendy("D_VY", "Vystaveno", 80, F::Datum),
                 sloupec_agendy("D_PL", "Plnění", 80, F::Datum),
                 sloupec_agendy("UCT_DOKLAD_SLOVY", "Účetní doklad", 90),
                 sloupec_agendy("ADR_NAZEV", "Firma", 250),
                 sloupec_agendy("CISLO_ADRESY", "#", 50, F::Cislo),
                 sloupec_agendy("ADR_ICO", "IČO", 80)};
    const QDate dnes = pracovni_datum();
    // The default filter runs from January 1 of the working date's year up to the working date
    // itself.
    p.filtry = filtry_pokladny(QDate(dnes.year(), 1, 1), dnes);
    p.pocet_z = pocet_pokladny_z();
    p.kopirovat = true;
    p.skupina_vystupu = QStringLiteral("pok_tisky");
    p.pole_vystupu = {QStringLiteral("CISLO"), QStringLiteral("ADR_NAZEV")};
    p.otazka_smazani = QStringLiteral("Smazat fakturu?");
    p.doklad = otevri_doklad;
    p.smazat = [](int id) { return smaz_pokladni_doklad(dm().dbData(), id); };
    return p;
}

TForm135::TForm135(QWidget* rodic)
    : SeznamFaktur(pokladna_agenda(),
                   {&popis_pokladny, QString(), QStringLiteral("partnera"), QStringLiteral("Partner není z adresáře"),
                    {QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")}, true},
                   rodic)
{
    volba_hodnoty("scPokZaokrouhlitCelkem", QStringLiteral("Částky celkem zaokrouhlovat"), "pok_zaokrouhlit_celkem",
                  rezimy_zaokrouhleni());
    text_hodnoty("scPokVystavil", QStringLiteral("Vystavil"), "pok_vystavil");
    prepinac_hodnoty("scUctovatPolozkove", QStringLiteral("Účtovat každou položku zvlášť"), "pok_uctovat_polozkove");
    // Posting is enabled only when a Tdm instance exists and the Temp/uctovani setting is true.
    // The instance check comes first, so dm() is never reached without one.
    nastav_uctovani(
        DruhDokladu::PokladniDoklad,
        [](int id) { return navrh_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, DruhDokladu::PokladniDoklad, id); },
        Tdm::instance() && dm().cti_nastaveni(QStringLiteral("Temp"), QStringLiteral("uctovani"), false));
}

Vysledek<Faktura> TForm135::nacti(int id) const
{
    // A failed read ends with its error; otherwise the cash document is converted into a Faktura.
    ZKUS_PRIRAD(const PokladniDoklad d, nacti_pokladni_doklad(dm().dbData(), id));
    return Faktura(d);
}
