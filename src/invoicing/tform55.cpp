/*
 * The issued-invoice agenda. faktury_vydane_agenda describes the list, and otevri_fakturu opens
 * TForm56 for new, copy or edit. For new and copy it draws a number from the issued-invoice series
 * and gives it back on cancel. After saving a new or copied invoice, its bank account becomes the
 * stored default. After any accepted save, a PDF archive copy is attempted when fv_archivovat is
 * on. TForm55 adds ISDOC export of the current row, enabled only while a row with positive id is
 * current. It also adds a settings panel whose values are written on every change.
 */
#include "invoicing/tform55.h"

#include "core/cisla.h"
#include "core/soubory.h"
#include "db/tdm.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "invoicing/tisky_faktur.h"
#include "invoicing/tform56.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "invoicing/zauctovani_faktury.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/export_mrizky.h"
#include "ui/okna.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// New, copy or edit: the dialog filled as the tag asks, the number drawn for a new one and
// given back when it is not saved.
std::optional<int> otevri_fakturu(AgendaForm& agenda, int tag)
{
    const auto nastaveni = nacti_nastaveni_faktur(dm().dbData(), dm().tbGetDefHodnotu);
    if (!ukaz_chybu(&agenda, nastaveni.chyba()))
        return std::nullopt;
    FakturaVydana faktura;
    CisloRady cislo;
    // An edit loads the current invoice and draws no number.
    if (tag == DetailDialog::Opravit) {
        const auto nactena = nacti_fakturu(dm().dbData(), agenda.aktualni_id());
        if (!ukaz_chybu(&agenda, nactena.chyba()))
            return std::nullopt;
        faktura = *nactena;
    } else {
        std::optional<FakturaVydana> zdroj;
        // The copy source is loaded before the draw, so a failed load leaves the series untouched.
        if (tag == DetailDialog::Kopirovat) {
            const auto nactena = nacti_fakturu(dm().dbData(), agenda.aktualni_id());
            if (!ukaz_chybu(&agenda, nactena.chyba()))
                return std::nullopt;
            zdroj = *nactena;
        }
        const auto vydane = dm().dalsi_cislo(popis_faktury_vydane.rada);
        if (!ukaz_chybu(&agenda, vydane.chyba()))
            return std::nullopt;
        cislo = *vydane;
        // A missing series is reported, but the dialog still opens with the returned text.
        if (!cislo.nalezena)
            ukaz_chybu(&agenda, QStringLiteral("Nenašel jsem číselnou řadu ") + popis_faktury_vydane.rada);
        faktura = zdroj ? kopie_faktury(*zdroj, *nastaveni, pracovni_datum(), cislo.text)
                        : nova_faktura(*nastaveni, pracovni_datum(), cislo.text);
    }
    TForm56 dialog(*nastaveni, &agenda);
    dialog.nastav(faktura);
    // tag is captured by value and decides below whether the saved account becomes the default.
    dialog.ulozit = [tag](FakturaVydana& f) -> Stav {
        ZKUS(uloz_fakturu(dm().dbData(), f));
        // The account of a new invoice is the one the next invoice offers.
        if (tag != DetailDialog::Opravit) {
            ZKUS(dm().zapis_hodnotu(QStringLiteral("fv_banka_ucet"), {}, f.ban_ucet));
            ZKUS(dm().zapis_hodnotu(QStringLiteral("fv_banka_kod"), {}, f.ban_kod));
        }
        return hotovo();
    };
    // On cancel, only a number drawn from a found series is returned to it.
    if (dialog.exec() != QDialog::Accepted) {
        if (cislo.nalezena)
            ukaz_chybu(&agenda, dm().vrat_cislo(popis_faktury_vydane.rada, cislo.cislo).chyba());
        return std::nullopt;
    }
    const int id = dialog.faktura().id;
    // The archive copy follows every save; the invoice is saved whether or not it can be made.
    if (const auto archivovat = dm().hodnota_bool(QStringLiteral("fv_archivovat")); archivovat && *archivovat) {
        // The error is only shown and the id is still returned, so the list moves to the saved
        // invoice either way.
        if (const auto archiv = archivuj_fakturu_firmy(id); !archiv)
            ukaz_chybu(&agenda, QStringLiteral("Faktura je uložena, ale její PDF kopii se nepodařilo archivovat.\n")
                                      + archiv.chyba());
    }
    return id;
}

} // namespace

PopisAgendy faktury_vydane_agenda()
{
    using F = FormatSloupce;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm55");
    p.titulek = QStringLiteral("Faktury vydané");
    p.tabulka = QStringLiteral("FAV");
    // The same splice as for received invoices: the posting column follows the ZAKLAD_PDP alias.
    p.select = select_faktur().replace(QStringLiteral(" AS ZAKLAD_PDP"),
                                       QStringLiteral(" AS ZAKLAD_PDP, ") + sloupec_zauctovani(QStringLiteral("F")));
    p.razeni_volby = {{QStringLiteral("Číslo >"), razeni_faktur(0)}, {QStringLiteral("Celkem >"), razeni_faktur(1)}};
    p.razeni = razeni_faktur(0);
    p.hodnota_razeni = QStringLiteral("fv_trideni");
    p.sloupce = {sloupec_agendy("CFA", "Číslo faktury", 110),
                 sloupec_agendy("VS", "Variabilní", 90, F::Cislo),
                 sloupec_agendy("CELKEM", "Celkem", 100, F::Castka),
                 sloupec_agendy("ZBYVA_UHRADIT", "Zbývá uhradit", 100, F::Castka),
                 sloupec_agendy("ZAKLAD_PDP", "PDP základ", 90, F::Castka),
                 sloupec_agendy("D_VY", "Vystaveno", 80, F::Datum),
                 sloupec_agendy("D_PL", "Plnění", 80, F::Datum),
                 sloupec_agendy("D_SP", "Splatno", 80, F::Datum),
                 sloupec_agendy("UCT_DOKLAD_SLOVY", "Účetní doklad", 90),
                 sloupec_agendy("ADR_NAZEV", "Firma", 250),
                 sloupec_agendy("CISLO", "#", 50, F::Cislo),
                 sloupec_agendy("ADR_ICO", "IČO", 80)};
    const QDate dnes = pracovni_datum();
    // The default range runs from 1 January of the working date's year to the working date.
    p.filtry = filtry_faktur(QDate(dnes.year(), 1, 1), dnes);
    p.pocet_z = pocet_faktur_z();
    p.kopirovat = true;
    p.skupina_vystupu = QStringLiteral("fv_tisky");
    p.pole_vystupu = {QStringLiteral("CFA"), QStringLiteral("ADR_NAZEV")};
    p.otazka_smazani = QStringLiteral("Smazat fakturu?");
    p.doklad = otevri_fakturu;
    p.smazat = [](int id) { return smaz_fakturu(dm().dbData(), id); };
    return p;
}

TForm55::TForm55(QWidget* rodic)
    : SeznamFaktur(faktury_vydane_agenda(),
                   {&popis_faktury_vydane, QStringLiteral("Úhrada faktury vydané"), QStringLiteral("odběratele"),
                    QStringLiteral("Odběratel není z adresáře"), {QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")},
                    true},
                   rodic)
{
    vytvor_nastaveni();
    acExportIsdoc = vytvor_akci(this, QStringLiteral("acExportIsdoc"), QStringLiteral("Export ISDOC"),
                                QStringLiteral("Uložit fakturu jako elektronickou fakturu ISDOC pro odběratele"));
    connect(acExportIsdoc, &QAction::triggered, this, &TForm55::export_isdoc);
    pridej_tlacitko(acExportIsdoc);
    // Every row change re-evaluates the export action; a row with id 0 or less disables it.
    connect(this, &AgendaForm::radek_zmenen, this, [this](int id) { acExportIsdoc->setEnabled(id > 0); });
    acExportIsdoc->setEnabled(aktualni_id() > 0);
    // Posting is offered where the settings turn it on.
    nastav_uctovani(
        DruhDokladu::FakturaVydana,
        [](int id) { return navrh_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, DruhDokladu::FakturaVydana, id); },
        Tdm::instance() && dm().cti_nastaveni(QStringLiteral("Temp"), QStringLiteral("uctovani"), false));
}

Vysledek<Faktura> TForm55::nacti(int id) const
{
    ZKUS_PRIRAD(const FakturaVydana f, nacti_fakturu(dm().dbData(), id));
    return Faktura(f);
}

void TForm55::export_isdoc()
{
    // The ISDOC document is built from the stored invoice of the current row, not from the grid.
    const auto xml = isdoc_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, aktualni_id());
    if (!ukaz_chybu(this, xml.chyba()))
        return;
    const QVariantMap radek = aktualni_zaznam();
    const QString nazev = nazev_archivu_faktury(radek.value(QStringLiteral("CFA")).toString(),
                                                radek.value(QStringLiteral("ADR_NAZEV")).toString());
    // The last four characters of the archive name are dropped and ".isdoc" is appended to form
    // the suggested file name.
    const QString soubor = soubor_k_ulozeni(this, nazev.chopped(4) + QStringLiteral(".isdoc"),
                                            QStringLiteral("E-faktura ISDOC (*.isdoc)"));
    // An empty name means no file was chosen. The export is logged only when the file was written.
    if (!soubor.isEmpty() && ukaz_chybu(this, uloz_soubor(soubor, *xml).chyba()))
        dm().zapis_log(objectName(), QStringLiteral("Export ISDOC: ") + soubor);
}

void TForm55::vytvor_nastaveni()
{
    // The agenda's values: read when it is made, written as soon as one changes.
    auto* splatnost = new QSpinBox(pnNastaveni);
    splatnost->setObjectName(QStringLiteral("scFvSplatnostDni"));
    // 0 is allowed, which means payment due on the day of issue.
    splatnost->setRange(0, 9999);
    nastaveni_->addRow(QStringLiteral("Splatnost dní"), splatnost);
    volba_hodnoty("scFvZaokrouhlitCelkem", QStringLiteral("Částky celkem zaokrouhlovat"), "fv_zaokrouhlit_celkem",
                  rezimy_zaokrouhleni());
    text_hodnoty("scFvVystavil", QStringLiteral("Vystavil"), "fv_vystavil");
    prepinac_hodnoty("scUctovatPolozkove", QStringLiteral("Účtovat každou položku zvlášť"), "fv_uctovat_polozkove");
    prepinac_hodnoty("scArchivovat", QStringLiteral("Automaticky archivovat PDF kopii dokladu"), "fv_archivovat");
    if (Tdm::instance() && dm().databaze_otevrena())
        splatnost->setValue(dm().hodnota_int(QStringLiteral("fv_splatnost_dni")).nebo(14));
    connect(splatnost, &QSpinBox::valueChanged, this, [this](int dni) {
        // Each change is written at once, and a failed write is shown without resetting the spin
        // box.
        ukaz_chybu(this, dm().zapis_hodnotu(QStringLiteral("fv_splatnost_dni"), {}, QString::number(dni)).chyba());
    });
}
