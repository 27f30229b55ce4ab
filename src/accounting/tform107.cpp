/*
 * Runs the bank statements agenda for one own account chosen in a combo box in the header. The
 * chosen account's ID is written into a hidden filter, so the list and the sums below it show only
 * that account's lines. The sums are computed again after every model reset. The choice is saved
 * in closeEvent and restored on the first nacti_ucty. showEvent reloads the accounts each time the
 * agenda is shown. A new line starts from the last line typed in this session (posledni_). Import,
 * pairing and adding are enabled only when an account exists.
 */
#include "accounting/tform107.h"

#include "accounting/parovani.h"
#include "accounting/radek_vypisu.h"
#include "accounting/tform138.h"
#include "core/cisla.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/okna.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// The key under which the chosen account is remembered between openings of the agenda.
const QString hodnota_uctu = QStringLiteral("vypisy_id_banka");

// For example, bank "X", account "123" and bank code "0100" give "X - 123/0100".
QString popis_uctu(const VlastniUcet& u)
{
    return u.banka + QStringLiteral(" - ") + u.ucet + u'/' + u.kod_banky;
}

// A file that fails gives its error. A file with duplicate items gives a note naming the file and
// the number of items skipped. A clean import gives an empty text, which adds no line to the
// message.
QString vysledek_souboru(const QString& cesta, const Vysledek<VysledekImportu>& vysledek)
{
    if (!vysledek)
        return vysledek.chyba();
    if (vysledek->duplicitni > 0)
        return QStringLiteral("Soubor „%1“: %2 položek už ve výpisech bylo, vynechány.")
            .arg(QFileInfo(cesta).fileName())
            .arg(vysledek->duplicitni);
    return {};
}

} // namespace

// The doklad callback reaches otevri_radek only when the agenda is a TForm107. A smazat call
// deletes a single line by its ID. The filters start from the working date.
PopisAgendy bankovni_vypisy_agenda()
{
    using F = FormatSloupce;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm107");
    p.titulek = QStringLiteral("Bankovní výpisy");
    p.tabulka = QStringLiteral("VYPISY");
    p.select = select_vypisu();
    p.razeni = razeni_vypisu();
    p.sloupce = {sloupec_agendy("D_VYPISU", "Datum výpisu", 80, F::Datum),
                 sloupec_agendy("VYPIS", "Výpis", 50, F::Cislo),
                 sloupec_agendy("RADEK", "Řádek", 50, F::Cislo),
                 sloupec_agendy("D_TRANSAKCE", "Datum transakce", 90, F::Datum),
                 sloupec_agendy("VS", "Variabilní symbol", 110, F::Cislo),
                 sloupec_agendy("CELKEM", "Celkem", 100, F::Castka),
                 sloupec_agendy("ZBYVA_SPAROVAT", "Zbývá spárovat", 100, F::Castka),
                 sloupec_agendy("BAN_UCET", "Protiúčet", 140),
                 sloupec_agendy("BAN_KOD", "Banka", 50),
                 sloupec_agendy("DOKLAD", "Doklad", 110),
                 sloupec_agendy("POZNAMKA", "Poznámka", 250)};
    p.filtry = filtry_vypisu(pracovni_datum());
    p.doklad = [](AgendaForm& agenda, int tag) {
        auto* vypisy = qobject_cast<TForm107*>(&agenda);
        // For any other form, qobject_cast gives null and nothing opens.
        return vypisy ? vypisy->otevri_radek(tag) : std::nullopt;
    };
    p.smazat = [](int id) { return smaz_radek_vypisu(dm().dbData(), id); };
    return p;
}

TForm107::TForm107(QWidget* rodic) : AgendaForm(bankovni_vypisy_agenda(), rodic)
{
    // The header panel's layout is assumed to be horizontal, so the account label and the chooser
    // are added to the right of it.
    auto* hlavicka = static_cast<QHBoxLayout*>(pnHlavicka->layout());
    lbUcet = new QLabel(pnHlavicka);
    lbUcet->setObjectName(QStringLiteral("lbUcet"));
    scVlastniUcet = new QComboBox(pnHlavicka);
    scVlastniUcet->setObjectName(QStringLiteral("scVlastniUcet"));
    scVlastniUcet->setToolTip(QStringLiteral("Vlastní bankovní účet, jehož výpisy seznam ukazuje"));
    scVlastniUcet->setMinimumWidth(280);
    hlavicka->addWidget(lbUcet);
    hlavicka->addWidget(scVlastniUcet);
    // A change of account first updates the header, the actions and the hidden filter, and only
    // then reloads the grid, so the reload already uses the new filter.
    connect(scVlastniUcet, &QComboBox::currentIndexChanged, this, [this] {
        nastav_ucet();
        obnov_mrizku();
    });

    // The account is the chooser's: its filter stays out of sight.
    filtr(QString::fromLatin1(filtr_uctu_vypisu))->hide();
    filtr(QStringLiteral("scfVS"))->setMaxLength(15);
    filtr(QStringLiteral("scfVypis"))->setMaxLength(5);

    auto* soucty = new QWidget(this);
    soucty->setObjectName(QStringLiteral("pnSoucty"));
    auto* mrizka = new QGridLayout(soucty);
    // Each sum puts its caption in column 2k and its value in column 2k+1: Příjmy takes columns
    // 0/1, Výdaje 2/3 and Rozdíl 4/5. Column 6 stretches and keeps them at the left.
    const auto soucet = [&](const char* nazev, const char* popisek, int sloupec) {
        mrizka->addWidget(new QLabel(QString::fromUtf8(popisek), soucty), 0, sloupec * 2);
        auto* hodnota = new QLabel(soucty);
        hodnota->setObjectName(QString::fromLatin1(nazev));
        hodnota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hodnota->setMinimumWidth(110);
        mrizka->addWidget(hodnota, 0, sloupec * 2 + 1);
        return hodnota;
    };
    lbPrijmy = soucet("lbPrijmy", "Příjmy", 0);
    lbVydaje = soucet("lbVydaje", "Výdaje", 1);
    lbRozdil = soucet("lbRozdil", "Rozdíl", 2);
    mrizka->setColumnStretch(6, 1);
    pridej_pod_mrizku(soucty);
    // Every reload of the list resets the model, so the sums always match what the grid lists.
    connect(model(), &QAbstractItemModel::modelReset, this, &TForm107::obnov_soucty);

    acImport = vytvor_akci(this, QStringLiteral("acImport"), QStringLiteral("Import"),
                           QStringLiteral("Načte elektronické výpisy GPC do zvoleného účtu"));
    acAutomatickeParovani = vytvor_akci(this, QStringLiteral("acAutomatickeParovani"), QStringLiteral("Automatické párování"),
                                        QStringLiteral("Spáruje řádky výpisů s fakturami podle variabilního symbolu a částky"));
    acOdkazVlastniUcty = odkaz("acOdkazVlastniUcty", "Vlastní bankovní účty", "acVlastniBankovniUcty");
    acOdkazFakturyVydane = odkaz("acOdkazFakturyVydane", "Faktury vydané", "acFakturyVydane");
    acOdkazFakturyPrijate = odkaz("acOdkazFakturyPrijate", "Faktury přijaté", "acFakturyPrijate");
    for (QAction* a : {acImport, acAutomatickeParovani, acOdkazVlastniUcty, acOdkazFakturyVydane, acOdkazFakturyPrijate})
        pridej_tlacitko(a);

    // The chooser is a replaceable function, so the import can be driven without the file dialog.
    zvol_soubory = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Import výpisů"), QString(),
                                             QStringLiteral("Elektronické výpisy GPC (*.gpc)"));
    };
    connect(acImport, &QAction::triggered, this, [this] {
        if (const QStringList soubory = zvol_soubory(); !soubory.isEmpty())
            importuj(soubory);
    });
    connect(acAutomatickeParovani, &QAction::triggered, this, &TForm107::sparuj);

    // Without an open database the chooser stays empty until showEvent fills it.
    if (Tdm::instance() && dm().databaze_otevrena())
        nacti_ucty();
}

int TForm107::id_banka() const
{
    return scVlastniUcet->currentData().toInt();
}

QAction* TForm107::odkaz(const char* nazev, const char* titulek, const char* akce_menu)
{
    QAction* a = vytvor_akci(this, QString::fromLatin1(nazev), QString::fromUtf8(titulek),
                             QStringLiteral("Otevře agendu %1").arg(QString::fromUtf8(titulek)));
    // The agenda is the main window's to open, as from its menu.
    connect(a, &QAction::triggered, this, [this, cil = QString::fromLatin1(akce_menu)] {
        // The action is looked up by object name among the main window's direct children. When no
        // such action exists, nothing happens.
        if (auto* menu = window()->findChild<QAction*>(cil, Qt::FindDirectChildrenOnly))
            menu->trigger();
    });
    return a;
}

std::optional<int> TForm107::otevri_radek(int tag)
{
    const int id_banka = this->id_banka();
    // Without an account there is nowhere to save a line, so no dialog opens.
    if (id_banka <= 0)
        return std::nullopt;
    RadekVypisu radek;
    if (tag == DetailDialog::Opravit) {
        const auto nacteny = nacti_radek_vypisu(dm().dbData(), aktualni_id());
        // If the current line cannot be loaded, the error is shown and no dialog opens.
        if (!ukaz_chybu(this, nacteny.chyba()))
            return std::nullopt;
        radek = *nacteny;
    } else {
        // A new line continues the last one typed: the same statement and its date, with the next
        // row number (a last row of 7 gives 8). Before any line has been typed, the dates take the
        // working date.
        const RadekVypisu& p = posledni_;
        radek.d_vypisu = p.d_vypisu.isValid() ? p.d_vypisu : pracovni_datum();
        radek.vypis = p.vypis;
        radek.radek = p.radek + 1;
        radek.d_transakce = p.d_transakce.isValid() ? p.d_transakce : radek.d_vypisu;
    }
    TForm138 dialog(this);
    dialog.Tag = tag;
    dialog.nastav_radek(radek);
    // The save goes to the account that was chosen when the dialog opened.
    dialog.ulozit = [id_banka](const RadekVypisu& r) { return uloz_radek_vypisu(dm().dbData(), id_banka, r); };
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const RadekVypisu ulozeny = dialog.radek();
    // Only new lines update posledni_, so correcting an older line does not move the starting
    // point for the next one.
    if (tag != DetailDialog::Opravit)
        posledni_ = ulozeny;
    return ulozeny.id;
}

void TForm107::nacti_ucty()
{
    const auto ucty = vlastni_ucty(dm().dbData());
    if (!ukaz_chybu(this, ucty.chyba()))
        return;
    // The first time the account remembered from the last opening, then the one chosen now.
    const int zvoleny = ucty_nacteny_ ? id_banka() : dm().hodnota_int(hodnota_uctu).nebo(0);
    ucty_nacteny_ = true;
    {
        // Blocking signals stops each clear() and addItem() from reloading the grid. nastav_ucet
        // runs once afterwards instead. An ID that is no longer in the list gives -1 from
        // findData, which falls back to the first account.
        const QSignalBlocker ticho(scVlastniUcet);
        scVlastniUcet->clear();
        for (const VlastniUcet& u : *ucty)
            scVlastniUcet->addItem(popis_uctu(u), u.id);
        scVlastniUcet->setCurrentIndex(qMax(0, scVlastniUcet->findData(zvoleny)));
    }
    nastav_ucet();
}

void TForm107::nastav_ucet()
{
    const int id = id_banka();
    const bool je_ucet = id > 0;
    lbUcet->setText(je_ucet ? scVlastniUcet->currentText()
                            : QStringLiteral("Firma nemá žádný vlastní bankovní účet. Založte ho v agendě Vlastní "
                                             "bankovní účty."));
    // With a single account the chooser is hidden and the label shows the account; with none, the
    // label explains what to do.
    scVlastniUcet->setVisible(scVlastniUcet->count() > 1);
    for (QAction* a : {acPridat, acImport, acAutomatickeParovani})
        a->setEnabled(je_ucet);
    // The hidden filter carries the account ID, or 0 when there is no account.
    filtr(QString::fromLatin1(filtr_uctu_vypisu))->setText(QString::number(id));
}

void TForm107::obnov_soucty()
{
    SouctyVypisu soucty;
    // An empty list sums to nothing, and a list cleared as the company closes must not be read.
    if (model()->rowCount() > 0 && Tdm::instance() && dm().databaze_otevrena()) {
        // The sums use the same filters and filter state as the list, so they add up the lines
        // that are shown.
        const auto spocteno = soucty_vypisu(dm().dbData(), id_banka(), popis().filtry, pnFiltr->stav());
        if (!ukaz_chybu(this, spocteno.chyba()))
            return;
        soucty = *spocteno;
    }
    // When nothing was summed, the values of a default SouctyVypisu are shown.
    lbPrijmy->setText(format_castka(soucty.prijmy));
    lbVydaje->setText(format_castka(soucty.vydaje));
    lbRozdil->setText(format_castka(soucty.rozdil));
}

void TForm107::importuj(const QStringList& soubory)
{
    int pridano = 0;
    QStringList zpravy;
    // Each file is imported on its own, so a failed file does not stop the ones after it. Only
    // successful imports add to the count.
    for (const QString& cesta : soubory) {
        const auto vysledek = importuj_soubor_gpc(dm().dbData(), id_banka(), cesta);
        if (vysledek)
            pridano += vysledek->pridano;
        if (const QString zprava = vysledek_souboru(cesta, vysledek); !zprava.isEmpty())
            zpravy << zprava;
    }
    obnov_mrizku();
    // The message starts with the total number of items added, followed by the notes for each
    // file.
    zpravy.prepend(QStringLiteral("Přidáno %1 položek.").arg(pridano));
    QMessageBox::information(this, QStringLiteral("Tarvel"), zpravy.join(QLatin1Char('\n')));
}

void TForm107::sparuj()
{
    const auto sparovano = sparuj_vypisy(dm().dbData());
    // The grid is reloaded before any error is shown, so it reflects whatever pairs were made.
    obnov_mrizku();
    if (!ukaz_chybu(this, sparovano.chyba()))
        return;
    QMessageBox::information(this, QStringLiteral("Tarvel"), QStringLiteral("Spárováno %1 záznamů.").arg(*sparovano));
}

void TForm107::showEvent(QShowEvent* udalost)
{
    // Accounts may have been added in their own agenda since the list was last shown.
    if (Tdm::instance() && dm().databaze_otevrena())
        nacti_ucty();
    AgendaForm::showEvent(udalost);
}

void TForm107::closeEvent(QCloseEvent* udalost)
{
    if (Tdm::instance() && dm().databaze_otevrena() && id_banka() > 0)
        (void)dm().zapis_hodnotu_int(hodnota_uctu, {}, id_banka()); // a remembered choice: not worth stopping the close
    AgendaForm::closeEvent(udalost);
}
