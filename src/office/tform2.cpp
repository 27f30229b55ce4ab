/*
 * The address book agenda. adresar describes the ADRESY list, its filters, sort choices, outputs
 * and the detail form TForm3. TForm2 adds a VAT-register action, four tabs under the grid (the
 * work panel and three read-only texts) and the memory of the last clicked partner. On each row
 * change, zmena_partnera loads the work panel and the three texts by ID. povol_mazani then enables
 * deletion only when the work panel is empty, and the panel's zmeneno signal runs that check
 * again. vyber_partnera opens the form for picking, and showEvent moves to the requested partner
 * or the stored one.
 */
#include "office/tform2.h"

#include "db/tdm.h"
#include "db/transakce.h"
#include "office/adresar.h"
#include "office/panel_prace.h"
#include "office/tform3.h"
#include "ui/model_agendy.h"
#include "ui/odkaz.h"
#include "ui/okna.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

using F = FiltrAgendy::Druh;

// Read-only; zmena_partnera fills it for each partner.
QPlainTextEdit* text_partnera(const char* nazev, QWidget* rodic)
{
    auto* memo = new QPlainTextEdit(rodic);
    memo->setObjectName(QString::fromLatin1(nazev));
    memo->setReadOnly(true);
    return memo;
}

} // namespace

PopisAgendy adresar()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm2");
    p.titulek = QStringLiteral("Adresář");
    p.tabulka = QStringLiteral("ADRESY");
    // The three long texts stay out of the list: sorting rows that carry them costs seconds
    // with tens of thousands of partners. The tabs and the card read them by ID.
    p.select = QStringLiteral(
        "SELECT a.ID, a.CISLO, a.ZKRACENY_NAZEV, a.FIRMA, a.KONTAKT, a.ULICE, a.OBEC, a.PSC, a.IC, a.DIC, a.SU_OD, "
        "a.AU_OD, a.ST_OD, a.SU_DO, a.AU_DO, a.ST_DO, a.BANKA_UCET, a.BANKA_KOD, a.PRIPOMENOUT, a.KLICE FROM ADRESY a");
    p.cely_zaznam = true;
    p.sloupce = {sloupec_agendy("PRIPOMENOUT", "Připomenout", 90, FormatSloupce::Datum),
                 sloupec_agendy("FIRMA", "Firma", 320),
                 sloupec_agendy("OBEC", "Obec", 160),
                 sloupec_agendy("IC", "IČ", 80),
                 sloupec_agendy("KLICE", "Klíčová slova", 200),
                 sloupec_agendy("CISLO", "Číslo", 60, FormatSloupce::Cislo),
                 skryty_sloupec("ZKRACENY_NAZEV", "Interní název"),
                 skryty_sloupec("KONTAKT", "Kontakt"),
                 skryty_sloupec("ULICE", "Ulice"),
                 skryty_sloupec("PSC", "PSČ"),
                 skryty_sloupec("DIC", "DIČ"),
                 skryty_sloupec("SU_OD", "SU odběratelů", FormatSloupce::Cislo),
                 skryty_sloupec("AU_OD", "AU odběratelů", FormatSloupce::Cislo),
                 skryty_sloupec("ST_OD", "Středisko odběratelů", FormatSloupce::Cislo),
                 skryty_sloupec("SU_DO", "SU dodavatelů", FormatSloupce::Cislo),
                 skryty_sloupec("AU_DO", "AU dodavatelů", FormatSloupce::Cislo),
                 skryty_sloupec("ST_DO", "Středisko dodavatelů", FormatSloupce::Cislo),
                 skryty_sloupec("BANKA_UCET", "Účet"),
                 skryty_sloupec("BANKA_KOD", "Kód banky")};

    // Declared in the order the conditions join the query.
    FiltrAgendy firma = filtr_agendy("scFiltrFirma", "Firma", F::Obsahuje, "FIRMA",
                             "Fitrování v názvu firmy nebo interním názvu firmy.");
    // The firm filter also matches the internal name.
    firma.dalsi_sloupce = {QStringLiteral("ZKRACENY_NAZEV")};
    firma.hledani = true;
    FiltrAgendy rozsah;
    rozsah.nazev = QStringLiteral("scfPripomenoutDni");
    rozsah.druh = F::Volba;
    rozsah.napoveda = QStringLiteral("Zobrazí záznamy s údajem Připomenout v určeném rozsahu");
    // Titles and conditions are appended together, so index i of one always matches index i of the
    // other.
    for (const RozsahPripomenuti& r : rozsahy_pripomenuti()) {
        rozsah.polozky << r.titulek;
        rozsah.podminky << r.podminka;
    }
    rozsah.vychozi = vychozi_rozsah_pripomenuti;
    // The "Má připomenout" box passes an empty condition, so only the range chosen here adds one.
    rozsah.zavisi_na = QStringLiteral("scfPripomenout");
    FiltrAgendy klice = filtr_agendy("scFiltrKlice", "Klíčová slova", F::Obsahuje, "KLICE", "Filtr podle klíčových slov");
    klice.znaky = znak_klice;
    p.filtry = {zaskrtavaci_filtr("scFiltrPrace", "Má nevyřízenou práci", podminka_nevyrizene_prace,
                           "Zobrazí obchodní partnery, které mají nějakou nevyřízenou (nevyfakturovanou ) práci"),
                firma,
                zaskrtavaci_filtr("scfPripomenout", "Má připomenout", QString(),
                           "Zobrazí záznamy se zaškrtnutým polem Připomenout"),
                rozsah,
                zaskrtavaci_filtr("scFiltrUkol", "Má úkol", podminka_ukolu),
                zaskrtavaci_filtr("scFiltrUdalosti", "Má události", podminka_udalosti),
                zaskrtavaci_filtr("scFiltrPoznamka", "Má poznámku", podminka_poznamky),
                klice,
                filtr_agendy("scFiltrIC", "IČO", F::Zacina, "IC", "Filtrování podle IČO")};
    p.negativni_filtr = true;
    p.souctovy_filtr = true;
    p.razeni_volby = {{QStringLiteral("Interní název"), QStringLiteral("ORDER BY ZKRACENY_NAZEV")},
                      {QStringLiteral("Číslo"), QStringLiteral("ORDER BY CISLO")},
                      {QStringLiteral("Připomenout"), QStringLiteral("ORDER BY PRIPOMENOUT")}};
    // The default sort is the first choice, the internal name.
    p.razeni = p.razeni_volby.first().razeni;
    p.hodnota_razeni = QStringLiteral("ka_adresy_trideni");
    // Uses the same alias a as the select.
    p.pocet_z = QStringLiteral("ADRESY a");
    p.skupina_vystupu = QStringLiteral("adresar_tisky");
    p.pole_vystupu = {QStringLiteral("FIRMA"), QStringLiteral("OBEC")};
    p.detail = [](QWidget* rodic) { return new TForm3(rodic); };
    return p;
}

TForm2::TForm2(QWidget* rodic) : AgendaForm(adresar(), rodic)
{
    mrizka()->setObjectName(QStringLiteral("grAdr"));
    mrizka()->setToolTip(QStringLiteral("Přehled obchodních partnerů"));
    acVybrat->setText(QStringLiteral("<-- Vybrat"));
    // Ctrl with either Return or the keypad Enter picks the row.
    acVybrat->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // The tooltip is set only if the form has a scTrideni box.
    if (auto* trideni = findChild<QComboBox*>(QStringLiteral("scTrideni")))
        trideni->setToolTip(QStringLiteral("Záznamy můžeme třídit podle Interního názvu, Čísla nebo data Připomenutí."));

    acRegistrDPH = new QAction(QStringLiteral("Registr plátců DPH"), this);
    acRegistrDPH->setObjectName(QStringLiteral("acRegistrDPH"));
    acRegistrDPH->setToolTip(QStringLiteral(
        "Zjišťování informací z registru plátců DPH, nespolehlivém plátci DPH, bankovní účty a registrace k DPH"));
    addAction(acRegistrDPH);
    // The current record's DIC is passed as it is, even when it is empty.
    connect(acRegistrDPH, &QAction::triggered, this, [this] {
        otevri_adresu(adresa_registru_dph(hostitel_registru_dph(), aktualni_zaznam().value(QStringLiteral("DIC")).toString()),
                      this);
    });
    pridej_tlacitko(acRegistrDPH);

    pcZalozky = new QTabWidget(this);
    pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
    pnPrace = new PanelPrace(pcZalozky);
    scUkoly = text_partnera("scUkoly", pcZalozky);
    scUdalosti = text_partnera("scUdalosti", pcZalozky);
    scPoznamka = text_partnera("scPoznamka", pcZalozky);
    pcZalozky->addTab(pnPrace, QStringLiteral("Práce"));
    pcZalozky->addTab(scUkoly, QStringLiteral("Úkoly"));
    pcZalozky->addTab(scUdalosti, QStringLiteral("Události"));
    pcZalozky->addTab(scPoznamka, QStringLiteral("Poznámka"));
    pridej_pod_mrizku(pcZalozky);
    // A filter by one of the texts shows that text.
    const std::pair<const char*, QWidget*> zalozky_filtru[] = {
        {"scfPripomenout", scUkoly}, {"scFiltrUdalosti", scUdalosti}, {"scFiltrPoznamka", scPoznamka}, {"scFiltrPrace", pnPrace}};
    // Turning one of these filter boxes on brings its tab forward; turning it off leaves the tabs
    // as they are. Note that scfPripomenout maps to the Úkoly tab. A box that is not found is
    // skipped.
    for (const auto& [nazev, zalozka] : zalozky_filtru)
        if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(nazev)))
            connect(box, &QCheckBox::toggled, this, [this, zalozka = zalozka](bool zapnuto) {
                if (zapnuto)
                    pcZalozky->setCurrentWidget(zalozka);
            });

    connect(this, &AgendaForm::radek_zmenen, this, &TForm2::zmena_partnera);
    // A change in the work panel re-checks whether the partner can be deleted.
    connect(pnPrace, &PanelPrace::zmeneno, this, &TForm2::povol_mazani);
    connect(mrizka(), &QTableView::clicked, this, [this](const QModelIndex& bunka) {
        const int id = model()->hodnota(bunka.row(), QStringLiteral("ID")).toInt();
        // Only where the next opening starts: not worth interrupting a click for.
        if (id > 0 && Tdm::instance() && dm().databaze_otevrena())
            (void)dm().zapis_hodnotu_int(QStringLiteral("ka_adresy_posledni_zaznam"), {}, id);
    });
}

std::optional<QVariantMap> TForm2::vyber_partnera(QWidget* rodic, int zaznam_id)
{
    auto* adresar = new TForm2;
    adresar->zaznam_id = zaznam_id;
    return AgendaForm::vyber(adresar, rodic);
}

void TForm2::showEvent(QShowEvent* udalost)
{
    // A requested partner (zaznam_id above 0) takes priority; otherwise the last clicked partner
    // stored in the database is used.
    int id = zaznam_id;
    if (id <= 0 && Tdm::instance() && dm().databaze_otevrena())
        if (const auto posledni = dm().hodnota_int(QStringLiteral("ka_adresy_posledni_zaznam")))
            id = *posledni;
    // The partner asked for is shown once; the next opening starts from the last clicked.
    zaznam_id = 0;
    jdi_pri_zobrazeni(id);
    // The row to go to is set before the base class handles the show.
    AgendaForm::showEvent(udalost);
}

void TForm2::zmena_partnera(int id)
{
    // cteni lives until the method returns, so the panel's load and texty_adresy both run while it
    // exists.
    SpolecneCteni cteni(dm().dbData());
    pnPrace->nastav_partnera(id);
    QVariantMap texty;
    // With no partner, or a failed read, the texts stay empty and the three tabs are cleared.
    if (id > 0)
        if (const auto precteno = texty_adresy(dm().dbData(), id))
            texty = *precteno;
    scUkoly->setPlainText(texty.value(QStringLiteral("UKOLY")).toString());
    scUdalosti->setPlainText(texty.value(QStringLiteral("UDALOSTI")).toString());
    scPoznamka->setPlainText(texty.value(QStringLiteral("POZNAMKA")).toString());
    // Runs after the panel has loaded the new partner, so je_prazdny describes that partner.
    povol_mazani();
}

// A partner with work records stays: the records would lose their partner.
void TForm2::povol_mazani()
{
    // aktualni_id() > 0 also rules out the case where no row is selected.
    acSmazat->setEnabled(aktualni_id() > 0 && pnPrace->je_prazdny());
}
