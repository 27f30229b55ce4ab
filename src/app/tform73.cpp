/*
 * Builds the import window from the static skupiny() table: one group box per group on a
 * five-column grid and one checkbox per entry. Each checkbox is named after its entry, so
 * krok_importu can find the step by object name. Boxes with no step are disabled, and their
 * tooltip gives the reason from proc_se_krok_neprevadi. importuj collects the ticked boxes that
 * have a step, in box order, locks the controls through nastav_beh and runs ::importuj with
 * callbacks. The callbacks move both progress bars, poll the cancel flag and add one summary row
 * per finished step. The source folder comes from the company value fir_dir_dat_tarvel7, and when
 * slozka_dat rejects it, importing stays disabled and the reason becomes the folder label's
 * tooltip.
 */
#include "app/tform73.h"

#include "db/hodnoty.h"
#include "db/tdm.h"
#include "legacy/import_kroky.h"
#include "legacy/slozka_dat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A group's caption and its boxes as pairs of object name and caption.
struct Skupina {
    const char* nazev;
    QList<std::pair<const char*, const char*>> zaskrtavatka; // name, caption
};

// The boxes as the screen groups them (not in the run order).
const QList<Skupina>& skupiny()
{
    // Built once on the first call and kept for the process; names are read as Latin-1 and
    // captions as UTF-8.
    static const QList<Skupina> s = {
        {"Majetek",
         {{"scMistnosti", "Místnosti"}, {"scOsoby", "Osoby"}, {"scSkupinyMajetek", "Skupiny"}, {"scDhim", "DHIM"},
          {"scDhimVyr", "DHIM vyřazené"}, {"scHim", "HIM"}, {"scUcetniPredpisHim", "Účetní předpis HIM"}}},
        {"Mzdy",
         {{"scExterniVstup", "Externí vstup"}, {"scZdrPojFondy", "Zdr. poj. a fondy"}, {"scDeti", "Děti"}, {"scBlok", "Blok"},
          {"scHrube", "Hrubé"}, {"scListin", "Listin"}, {"cbPracovnici", "Pracovníci"}, {"scRpd", "RPD"}, {"scFixni", "Fixní"},
          {"scStroje", "Stroje"}, {"scEPodani", "e-Podání"}}},
        {"Zvířata", {{"scStaje", "Stáje"}, {"scDodOdb", "Dodavatelé - odběratelé"}}},
        {"Účetnictví",
         {{"scAdresy", "Adresy"}, {"cbUctovyRozvrh", "Účtový rozvrh"}, {"cbPovoleneVykony", "Povolené výkony"},
          {"cbStrediska", "Střediska"}, {"cbPredsazovaneTexty", "Předsazované texty"}, {"cbSouvztaznosti", "Souvztažnosti"},
          {"scKalkJed", "Kalkulační jednotky"}, {"scUctovano", "Účetní deník"}}},
        {"Řídící soubory",
         {{"scIdx1", "idx1 cssz"}, {"scIdx2", "idx2 rid_pom"}, {"scIdx3", "idx3 rid_mzdy"}, {"scIdx4", "idx4 rid_zas"},
          {"scIdx5", "idx5 rid_him"}, {"scIdx6", "idx6 rid_nv"}, {"scIdx7", "idx7 rid_fond"}, {"scIdx8", "idx8 rid_ban"}}},
        {"Faktury",
         {{"scBanka", "Bankovní účty"}, {"scOdbMist", "Odběrná místa"}, {"cbFAP", "Faktury přijaté"},
          {"scFnespol", "Neskladové položky"}, {"scFAV", "Faktury vydané"}}},
        {"Zásoby",
         {{"scSkupinyZasoby", "Materiálové skupiny"}, {"scDruhPoh", "Druhy pohybů"}, {"scCenik", "Ceník"},
          {"scPohyby", "Pohyby"}, {"scPredZas", "Předpis"}}},
        {"Ini soubory", {{"scUcNastaveniIni", "Účet - Nastavení (část)"}}},
        {"Nedokončené", {{"cbIspStru", "ISP struktura"}, {"cbIsp", "ISP data"}, {"cbFirma", "Firma"}}},
    };
    return s;
}

} // namespace

TForm73::TForm73(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form73"));
    setWindowTitle(QStringLiteral("Import dat z Tarvel7"));
    auto* hlavni = new QVBoxLayout(this);

    auto* odkud = new QHBoxLayout;
    odkud->addWidget(new QLabel(QStringLiteral("Odkud se bude importovat"), this));
    lbOdkud = new QLabel(this);
    lbOdkud->setObjectName(QStringLiteral("lbOdkud"));
    lbOdkud->setTextInteractionFlags(Qt::TextSelectableByMouse);
    odkud->addWidget(lbOdkud, 1);
    hlavni->addLayout(odkud);

    auto* mrizka = new QGridLayout;
    // The group's index places it row by row, five to a row: index 5 goes to row 1, column 0, so
    // the nine groups fill rows 0 and 1.
    int poradi = 0;
    for (const Skupina& s : skupiny()) {
        auto* box = new QGroupBox(QString::fromUtf8(s.nazev), this);
        auto* sloupec = new QVBoxLayout(box);
        for (const auto& [nazev, text] : s.zaskrtavatka) {
            auto* z = new QCheckBox(QString::fromUtf8(text), box);
            z->setObjectName(QString::fromLatin1(nazev));
            // No step for this name means the box can never be ticked; nastav_beh skips it too.
            if (!krok_importu(z->objectName())) {
                z->setEnabled(false);
                const QString proc = proc_se_krok_neprevadi(z->objectName());
                // An empty reason falls back to the generic not-finished text.
                z->setToolTip(proc.isEmpty() ? QStringLiteral("Zatím není hotovo.") : proc);
            }
            // Changing the choice makes the last run's "Hotovo" stale; the unfinished group is apart.
            if (poradi < 8)
                connect(z, &QCheckBox::toggled, this, [this] { lbHotovo->hide(); });
            sloupec->addWidget(z);
            zaskrtavatka_ << z;
        }
        sloupec->addStretch();
        mrizka->addWidget(box, poradi / 5, poradi % 5);
        ++poradi;
    }
    hlavni->addLayout(mrizka);

    acBleskImportuj = new QAction(QStringLiteral("Importuj"), this);
    acBleskImportuj->setObjectName(QStringLiteral("acBleskImportuj"));
    acZrusit = new QAction(QStringLiteral("Zrušit"), this);
    acZrusit->setObjectName(QStringLiteral("acZrusit"));
    // Cancel is usable only while a run is going.
    acZrusit->setEnabled(false);
    connect(acBleskImportuj, &QAction::triggered, this, &TForm73::importuj);
    // Only sets the flag; the run sees it through prubeh.zrusit, which becomes possible because
    // the progress callback processes events.
    connect(acZrusit, &QAction::triggered, this, [this] { zrusit_ = true; });
    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acBleskImportuj, acZrusit}) {
        auto* t = new QToolButton(this);
        t->setDefaultAction(a);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tlacitka->addWidget(t);
    }
    lbHotovo = new QLabel(QStringLiteral("Hotovo"), this);
    lbHotovo->setObjectName(QStringLiteral("lbHotovo"));
    lbHotovo->hide();
    tlacitka->addWidget(lbHotovo);
    tlacitka->addStretch();
    hlavni->addLayout(tlacitka);

    grSouhrn = new QTableWidget(0, 6, this);
    grSouhrn->setObjectName(QStringLiteral("grSouhrn"));
    grSouhrn->setHorizontalHeaderLabels({QStringLiteral("Krok"), QStringLiteral("Stav"), QStringLiteral("Přečteno"),
                                         QStringLiteral("Zapsáno"), QStringLiteral("Přeskočeno"), QStringLiteral("Poznámka")});
    grSouhrn->horizontalHeader()->setStretchLastSection(true);
    grSouhrn->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hlavni->addWidget(grSouhrn, 1);

    lbPokrok = new QLabel(this);
    lbPokrok->setObjectName(QStringLiteral("lbPokrok"));
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pbCelkem = new QProgressBar(this);
    pbCelkem->setObjectName(QStringLiteral("pbCelkem"));
    // The whole run is measured in thousandths so a partly done step moves the bar.
    pbCelkem->setRange(0, 1000);
    hlavni->addWidget(lbPokrok);
    hlavni->addWidget(pb);
    hlavni->addWidget(pbCelkem);
    // slozka_ is still empty here, so import starts disabled until the folder is checked below.
    nastav_beh(false);

    // The folder named by the company's value, without its trailing delimiter.
    QString nastavena = dm().hodnota_text(QStringLiteral("fir_dir_dat_tarvel7"), nejnovejsi_datum()).nebo(QString());
    while (nastavena.endsWith(QLatin1Char('\\')) || nastavena.endsWith(QLatin1Char('/')))
        nastavena.chop(1);
    lbOdkud->setText(nastavena);
    // The folder is checked together with the units read from the settings file; on failure
    // slozka_ stays empty.
    const auto slozka = slozka_dat(nastavena, jednotky_z_nastaveni(dm().soubor_nastaveni()));
    if (slozka)
        slozka_ = *slozka;
    else
        lbOdkud->setToolTip(slozka.chyba());
    // Enabled only when the folder was accepted.
    acBleskImportuj->setEnabled(slozka.ok());
}

QCheckBox* TForm73::zaskrtavatko(const QString& nazev) const
{
    // findChild searches all descendants, so boxes inside group boxes are found; an unknown name
    // gives null.
    return findChild<QCheckBox*>(nazev);
}

void TForm73::nastav_beh(bool bezi)
{
    lbPokrok->setVisible(bezi);
    pb->setVisible(bezi);
    pbCelkem->setVisible(bezi);
    acZrusit->setEnabled(bezi);
    // Import is offered only when idle and a folder was accepted.
    acBleskImportuj->setEnabled(!bezi && !slozka_.isEmpty());
    for (QCheckBox* z : std::as_const(zaskrtavatka_))
        if (krok_importu(z->objectName()))
            z->setEnabled(!bezi);
}

void TForm73::importuj()
{
    QList<const KrokImportu*> kroky;
    for (QCheckBox* z : std::as_const(zaskrtavatka_))
        if (z->isChecked())
            if (const KrokImportu* k = krok_importu(z->objectName()))
                kroky << k;
    lbHotovo->hide();
    grSouhrn->setRowCount(0);
    // Cleared before the run so a cancel pressed last time does not stop this one.
    zrusit_ = false;
    pb->reset();
    pbCelkem->setValue(0);
    lbPokrok->clear();
    nastav_beh(true);

    PrubehImportu prubeh;
    prubeh.pokrok = [this](int krok, int kroku, const QString& popis, int hotovo, int celkem) {
        lbPokrok->setText(popis);
        // The range is at least 1, so a step reporting zero items still has a valid range and
        // shows as full.
        pb->setRange(0, std::max(celkem, 1));
        pb->setValue(std::min(hotovo, std::max(celkem, 1)));
        const double podil = celkem > 0 ? double(hotovo) / celkem : 1.0;
        // Example: krok 1 of kroku 4 with 50 of 200 done gives podil 0.25 and 1000 × 1.25 / 4 =
        // 312.
        pbCelkem->setValue(int(1000.0 * (krok + podil) / std::max(kroku, 1)));
        // The run keeps the window alive: the bars repaint and the cancel can be pressed.
        QApplication::processEvents();
    };
    prubeh.zrusit = [this] { return zrusit_; };
    // One row per finished step, appended in the order the engine reports them; the last column
    // shows the error when there is one, otherwise the step's note.
    prubeh.krok_skoncil = [this](const SouhrnKroku& s) {
        const int r = grSouhrn->rowCount();
        grSouhrn->insertRow(r);
        const QStringList bunky = {QStringLiteral("%1 %2").arg(s.cislo).arg(s.popis), text_stavu(s.stav),
                                   QString::number(s.precteno), QString::number(s.zapsano), QString::number(s.preskoceno),
                                   s.chyba.isEmpty() ? s.poznamka() : s.chyba};
        for (int i = 0; i < bunky.size(); ++i)
            grSouhrn->setItem(r, i, new QTableWidgetItem(bunky[i]));
    };
    (void)::importuj(dm().dbData(), slozka_, kroky, KontextImportu{dm().ucetni_rok, QDate::currentDate()}, prubeh);
    // Controls are unlocked and Hotovo shown whatever the outcome, cancel included; each step's
    // state is in the summary rows.
    nastav_beh(false);
    lbHotovo->show();
}
