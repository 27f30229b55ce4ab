/*
 * The received-invoice agenda. faktury_prijate_agenda describes the list: the query with the
 * posting column added, three sort choices, the columns, filters from 1 January of the working
 * year to the working date, the outputs and deletion. It also hands over otevri_fakturu as the
 * document action. TForm165 builds the shared invoice list from that description. The book filter
 * field decides the book a new invoice is numbered in and whether Add and ISDOC import are
 * enabled. It is restored from the stored value fp_kniha when the list opens and written back on
 * close.
 */
#include "invoicing/tform165.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/filtry_faktur.h"
#include "invoicing/import_isdoc_ui.h"
#include "invoicing/tform166.h"
#include "invoicing/zauctovani_faktury.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/okna.h"
#include "ui/ucetni_datum.h"

#include <QAction>
#include <QLineEdit>

namespace {

// The name under which the book filter field is looked up, both here and in the constructor.
const QString filtr_knihy = QStringLiteral("scfKniha");

int kniha_seznamu(const AgendaForm& agenda)
{
    const QLineEdit* pole = agenda.filtr(filtr_knihy);
    // A missing field or text that is not a number both give 0, which means all books. For
    // example, "" gives 0 and "3" gives 3.
    return pole ? pole->text().toInt() : 0;
}

// New, copy or edit: the dialog filled as the tag asks. A new invoice goes into the list's
// book, a copy into its source's; the number drawn is given back when it is not saved.
std::optional<int> otevri_fakturu(AgendaForm& agenda, int tag)
{
    // The settings are read first; a failure shows its error and the dialog never opens.
    const auto nastaveni = nacti_nastaveni_faktur_prijatych(dm().dbData(), dm().tbGetDefHodnotu);
    if (!ukaz_chybu(&agenda, nastaveni.chyba()))
        return std::nullopt;
    FakturaPrijata faktura;
    // Copy and edit both start from the invoice on the current row.
    if (tag != DetailDialog::Pridat) {
        const auto nactena = nacti_fakturu_prijatou(dm().dbData(), agenda.aktualni_id());
        if (!ukaz_chybu(&agenda, nactena.chyba()))
            return std::nullopt;
        faktura = *nactena;
    }
    // For example, Add with the filter on book 2 uses book 2, while copying an invoice from book 5
    // uses book 5 whatever the filter says.
    const int kniha = tag == DetailDialog::Pridat ? kniha_seznamu(agenda) : faktura.kniha;
    CisloRady cislo;
    // An edit keeps its number. A new invoice or a copy checks its book and draws a fresh number
    // from that book's series.
    if (tag != DetailDialog::Opravit) {
        // A copy's source book is checked here as well; Add with an out-of-range filter is already
        // disabled by zmena_knihy.
        if (kniha < 1 || kniha > posledni_kniha) {
            ukaz_chybu(&agenda, QStringLiteral("Kniha přijatých faktur musí být 1 až %1.").arg(posledni_kniha));
            return std::nullopt;
        }
        const auto vydane = dm().dalsi_cislo(rada_knihy(kniha));
        if (!ukaz_chybu(&agenda, vydane.chyba()))
            return std::nullopt;
        cislo = *vydane;
        // A missing series is reported, but the dialog still opens with whatever text the draw
        // returned.
        if (!cislo.nalezena)
            ukaz_chybu(&agenda, QStringLiteral("Nenašel jsem číselnou řadu ") + rada_knihy(kniha));
        faktura = tag == DetailDialog::Kopirovat ? kopie_faktury_prijate(faktura, *nastaveni, pracovni_datum(), cislo.text)
                                                 : nova_faktura_prijata(*nastaveni, kniha, pracovni_datum(), cislo.text);
    }
    TForm166 dialog(*nastaveni, &agenda);
    dialog.nastav(faktura);
    // Saving runs inside the dialog, so an error returned here reaches the dialog and it stays
    // open.
    dialog.ulozit = [](FakturaPrijata& f) -> Stav {
        ZKUS(uloz_fakturu(dm().dbData(), f));
        return hotovo();
    };
    // Only a number drawn from a found series is given back on cancel.
    if (dialog.exec() != QDialog::Accepted) {
        if (cislo.nalezena)
            ukaz_chybu(&agenda, dm().vrat_cislo(rada_knihy(kniha), cislo.cislo).chyba());
        return std::nullopt;
    }
    // Documents entered next are dated as the one just entered.
    if (tag != DetailDialog::Opravit)
        UcetniDatum::nastav(dialog.faktura().d_vy);
    // The saved invoice's id is returned. Every cancel or failure above returns nullopt instead.
    return dialog.faktura().id;
}

} // namespace

PopisAgendy faktury_prijate_agenda()
{
    using F = FormatSloupce;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm165");
    p.titulek = QStringLiteral("Faktury přijaté");
    p.tabulka = QStringLiteral("FAP");
    // The posting column is spliced in right after the ZAKLAD_PDP alias, which supplies
    // UCT_DOKLAD_SLOVY. If the select lacks " AS ZAKLAD_PDP", replace changes nothing and that
    // column gets no data.
    p.select = select_faktur_prijatych().replace(QStringLiteral(" AS ZAKLAD_PDP"),
                                                 QStringLiteral(" AS ZAKLAD_PDP, ") + sloupec_zauctovani(QStringLiteral("F")));
    p.razeni_volby = {{QStringLiteral("Číslo >"), razeni_faktur_prijatych(0)},
                      {QStringLiteral("Celkem >"), razeni_faktur_prijatych(1)},
                      {QStringLiteral("Zdanitelné plnění >"), razeni_faktur_prijatych(2)}};
    p.razeni = razeni_faktur_prijatych(0);
    p.hodnota_razeni = QStringLiteral("fp_trideni");
    p.sloupce = {sloupec_agendy("KNIHA", "Kniha", 45, F::Cislo),
                 sloupec_agendy("DOKLAD", "Naše číslo", 100),
                 sloupec_agendy("CFA", "Číslo faktury", 110),
                 sloupec_agendy("VS", "Variabilní", 90, F::Cislo),
                 sloupec_agendy("CELKEM", "Celkem", 100, F::Castka),
                 sloupec_agendy("ZBYVA_UHRADIT", "Zbývá uhradit", 100, F::Castka),
                 sloupec_agendy("ZAKLAD_PDP", "Základ PDP", 90, F::Castka),
                 sloupec_agendy("UCT_DOKLAD_SLOVY", "Účetní doklad", 90),
                 sloupec_agendy("D_VY", "Přijetí", 80, F::Datum),
                 sloupec_agendy("D_PL", "Plnění", 80, F::Datum),
                 sloupec_agendy("D_SP", "Splatno", 80, F::Datum),
                 sloupec_agendy("ADR_NAZEV", "Dodavatel", 250),
                 sloupec_agendy("CISLO", "# Firmy", 50, F::Cislo),
                 sloupec_agendy("POZNAMKA", "Předmět faktury", 250)};
    const QDate dnes = pracovni_datum();
    // The default range runs from 1 January of the working date's year to the working date itself.
    p.filtry = filtry_faktur_prijatych(QDate(dnes.year(), 1, 1), dnes);
    p.pocet_z = pocet_faktur_prijatych_z();
    p.kopirovat = true;
    p.skupina_vystupu = QStringLiteral("fp_tisky");
    p.pole_vystupu = {QStringLiteral("DOKLAD"), QStringLiteral("ADR_NAZEV")};
    p.otazka_smazani = QStringLiteral("Smazat fakturu?");
    p.doklad = otevri_fakturu;
    p.smazat = [](int id) { return smaz_fakturu_prijatou(dm().dbData(), id); };
    return p;
}

TForm165::TForm165(QWidget* rodic)
    : SeznamFaktur(faktury_prijate_agenda(),
                   {&popis_faktury_prijate, QStringLiteral("Úhrada faktury přijaté"), QStringLiteral("dodavatele"),
                    QStringLiteral("Dodavatel není z adresáře"), {QString(), QStringLiteral("PDP")}, false},
                   rodic)
{
    prepinac_hodnoty("scUctovatPolozkove", QStringLiteral("Účtovat každou položku zvlášť"), "fp_uctovat_polozkove");
    QLineEdit* kniha = filtr(filtr_knihy);
    // Without an open database the filter keeps its initial text. A missing stored value gives 0,
    // which is all books.
    if (Tdm::instance() && dm().databaze_otevrena())
        kniha->setText(QString::number(dm().hodnota_int(QStringLiteral("fp_kniha")).nebo(0)));
    acImportIsdoc = vytvor_akci(this, QStringLiteral("acImportIsdoc"), QStringLiteral("Import ISDOC"),
                                QStringLiteral("Převezme e-fakturu dodavatele (ISDOC) do zvolené knihy"));
    connect(acImportIsdoc, &QAction::triggered, this, [this] {
        // The import goes into the filter's book, and the grid is refreshed at the new record only
        // when an id comes back.
        if (const auto id = importuj_isdoc_s_dotazem(this, this->kniha()))
            obnov_mrizku(*id);
    });
    pridej_tlacitko(acImportIsdoc);
    connect(kniha, &QLineEdit::textChanged, this, &TForm165::zmena_knihy);
    // Called once, so both actions match the filter restored above before any edit.
    zmena_knihy();
    nastav_uctovani(
        DruhDokladu::FakturaPrijata,
        [](int id) { return navrh_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, DruhDokladu::FakturaPrijata, id); },
        Tdm::instance() && dm().cti_nastaveni(QStringLiteral("Temp"), QStringLiteral("tlacitko_uctovano"), false));
}

int TForm165::kniha() const
{
    return kniha_seznamu(*this);
}

void TForm165::zmena_knihy()
{
    // A new invoice needs its book: "all books" has no series to number it from.
    for (QAction* a : {acPridat, acImportIsdoc})
        a->setEnabled(kniha() >= 1 && kniha() <= posledni_kniha);
}

Vysledek<Faktura> TForm165::nacti(int id) const
{
    ZKUS_PRIRAD(const FakturaPrijata f, nacti_fakturu_prijatou(dm().dbData(), id));
    return Faktura(f);
}

void TForm165::closeEvent(QCloseEvent* udalost)
{
    if (Tdm::instance() && dm().databaze_otevrena())
        (void)dm().zapis_hodnotu_int(QStringLiteral("fp_kniha"), {}, kniha()); // a remembered filter: not worth stopping the close
    SeznamFaktur::closeEvent(udalost);
}
