/*
 * Lists the companies held in dm().tbFirmy through a ModelPaketu with year, name and file columns,
 * and offers select, attach, create and detach. acVybrat and acOdpojit are enabled only while a
 * row is current; obnov_akce recomputes this on row change, on model reset and after each
 * nastav_radek. Selecting closes the form, through the main window when it is hosted in TForm1. It
 * then stores the row's file as dm().aktualni_firma and opens that database. List changes are made
 * in tbFirmy and written by dm().uloz_firmy() when the widget closes.
 */
#include "app/tform76.h"

#include "app/tform1.h"
#include "app/tform78.h"
#include "app/tfnova_firma.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "core/barvy.h"
#include "ui/model_paketu.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The file column's name, used for the model column, the lookups and the values read back.
const QString soubor_pole = QStringLiteral("SOUBOR");

} // namespace

TForm76::TForm76(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form76"));
    setWindowTitle(QStringLiteral("Účetní jednotky"));

    acVybrat = vytvor_akci(this, QStringLiteral("acVybrat"), QStringLiteral("<-- Vybrat"));
    acPripojit = vytvor_akci(this, QStringLiteral("acPripojit"), QStringLiteral("Připojit existující"),
                             QStringLiteral("Připojit existující soubor do seznamu účetních jednotek."));
    acVytvorit = vytvor_akci(this, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit novou"),
                             QStringLiteral("Vytvořit novou účetní jednotku."));
    acOdpojit = vytvor_akci(this, QStringLiteral("acOdpojit"), QStringLiteral("Odpojit"),
                            QStringLiteral("Odpojit účetní jednotku ze seznamu. Databáze zůstane na disku."));
    connect(acVybrat, &QAction::triggered, this, &TForm76::vyber);
    connect(acPripojit, &QAction::triggered, this, &TForm76::pripoj);
    connect(acVytvorit, &QAction::triggered, this, &TForm76::vytvor);
    connect(acOdpojit, &QAction::triggered, this, &TForm76::odpoj);

    // The model shows tbFirmy itself; every change goes to tbFirmy and is followed by
    // model_->obnov().
    model_ = new ModelPaketu(&dm().tbFirmy,
                             {{QStringLiteral("ROK"), QStringLiteral("Rok")},
                              {QStringLiteral("NAZEV"), QStringLiteral("Název")},
                              {soubor_pole, QStringLiteral("Soubor")}},
                             this);
    grFirmy = new QTableView(this);
    grFirmy->setObjectName(QStringLiteral("grFirmy"));
    grFirmy->setToolTip(QStringLiteral("Přehled účetních jednotek."));
    grFirmy->setModel(model_);
    grFirmy->setSelectionBehavior(QAbstractItemView::SelectRows);
    grFirmy->setSelectionMode(QAbstractItemView::SingleSelection);
    grFirmy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grFirmy->setAlternatingRowColors(true);
    grFirmy->verticalHeader()->hide();
    grFirmy->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grFirmy->setColumnWidth(0, 70);
    grFirmy->setColumnWidth(2, 260);
    QPalette paleta = grFirmy->palette();
    paleta.setColor(QPalette::AlternateBase, barvy::sudy_radek);
    paleta.setColor(QPalette::Highlight, barvy::aktualni_radek);
    paleta.setColor(QPalette::HighlightedText, QColor(Qt::black));
    grFirmy->setPalette(paleta);
    // Lets Enter in the grid select a company, handled in eventFilter.
    grFirmy->installEventFilter(this);
    // A double click does what Enter does, and only while selecting is enabled.
    connect(grFirmy, &QAbstractItemView::doubleClicked, this, [this] {
        if (acVybrat->isEnabled())
            acVybrat->trigger();
    });
    connect(grFirmy->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TForm76::obnov_akce);
    connect(model_, &QAbstractItemModel::modelReset, this, &TForm76::obnov_akce);
    setFocusProxy(grFirmy);

    auto* pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    auto* tlacitka = new QVBoxLayout(pnTlacitka);
    for (QAction* a : {acVybrat, acPripojit, acVytvorit, acOdpojit})
        tlacitka->addWidget(tlacitko_akce(a, pnTlacitka));
    tlacitka->addStretch();

    auto* rozlozeni = new QHBoxLayout(this);
    rozlozeni->addWidget(grFirmy, 1);
    rozlozeni->addWidget(pnTlacitka);
    obnov_akce();
}

void TForm76::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    // Reloads on every show so changes made elsewhere appear, then makes the open company current;
    // when najdi finds none (a negative row), row 0 is used.
    model_->obnov();
    nastav_radek(std::max(0, model_->najdi(soubor_pole, dm().aktualni_firma)));
}

void TForm76::closeEvent(QCloseEvent* udalost)
{
    // A failed save only warns; the close always goes ahead.
    if (const Stav ulozeno = dm().uloz_firmy(); !ulozeno)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), ulozeno.chyba());
    udalost->accept();
}

bool TForm76::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == grFirmy && udalost->type() == QEvent::KeyPress) {
        const auto* klavesa = static_cast<QKeyEvent*>(udalost);
        // Only a plain Enter; it is consumed even when selecting is disabled, so the grid never
        // handles it itself.
        if ((klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter)
            && klavesa->modifiers() == Qt::NoModifier) {
            if (acVybrat->isEnabled())
                acVybrat->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

int TForm76::aktualni_radek() const
{
    const QModelIndex index = grFirmy->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TForm76::nastav_radek(int radek)
{
    // Clamps to the last row: with 5 rows, row 5 (left after deleting the last one) becomes 4; an
    // empty list gives -1 and nothing is made current.
    if (radek >= model_->rowCount())
        radek = model_->rowCount() - 1;
    if (radek >= 0)
        grFirmy->setCurrentIndex(model_->index(radek, 0));
    obnov_akce();
}

void TForm76::obnov_akce()
{
    const bool radek = model_->rowCount() > 0 && aktualni_radek() >= 0;
    acVybrat->setEnabled(radek);
    acOdpojit->setEnabled(radek);
}

void TForm76::vyber()
{
    const QString soubor = model_->hodnota(aktualni_radek(), soubor_pole).toString();
    // A row with no file name does nothing.
    if (soubor.isEmpty())
        return;
    if (auto* hlavni = qobject_cast<TForm1*>(window()))
        hlavni->zavri_formular();
    else
        close();
    // The company is switched only after the form is closed.
    dm().aktualni_firma = soubor;
    dm().otevri_databazi();
}

void TForm76::pripoj()
{
    TForm78 dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.soubor().isEmpty())
        return;
    const QString soubor = dialog.soubor();
    // A file already listed is refused rather than added twice.
    if (model_->najdi(soubor_pole, soubor) >= 0) {
        QMessageBox::information(this, QStringLiteral("Tarvel"), QStringLiteral("Soubor již existuje."));
        return;
    }
    pridej_do_seznamu(soubor, dialog.nazev_firmy(), dialog.rok());
    // With no company open, the one just attached is what the user wants to work in.
    if (!dm().databaze_otevrena())
        vyber();
}

void TForm76::vytvor()
{
    TFNovaFirma dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    pridej_do_seznamu(dialog.soubor(), dialog.nazev_firmy(), dialog.rok());
    vyber();
}

void TForm76::pridej_do_seznamu(const QString& soubor, const QString& nazev, int rok)
{
    DatovyPaket& firmy = dm().tbFirmy;
    // The row is added to tbFirmy with file, name and year before sorting moves it.
    const qsizetype radek = firmy.pridej_radek();
    firmy.nastav(radek, soubor_pole, soubor);
    firmy.nastav(radek, QStringLiteral("NAZEV"), nazev);
    firmy.nastav(radek, QStringLiteral("ROK"), rok);
    // The list keeps the order it was loaded in: by name, the newest year first.
    firmy.serad({{QStringLiteral("NAZEV")}, {QStringLiteral("ROK"), true}});
    model_->obnov();
    // Sorting may have moved the new row, so it is found again by its file.
    nastav_radek(model_->najdi(soubor_pole, soubor));
}

void TForm76::odpoj()
{
    const int radek = aktualni_radek();
    if (radek < 0)
        return;
    if (!dotaz(QStringLiteral("Odpojit účetní jednotku ze seznamu?\nVlastní databáze nebude smazána."), this))
        return;
    const QString soubor = model_->hodnota(radek, soubor_pole).toString();
    // The comparison ignores case; the open company is closed before its row is removed.
    if (soubor.compare(dm().aktualni_firma, Qt::CaseInsensitive) == 0)
        if (auto* hlavni = qobject_cast<TForm1*>(window()))
            hlavni->zavri_firmu();
    dm().tbFirmy.smaz_radek(radek);
    model_->obnov();
    // The same position stays current; nastav_radek clamps it when the last row was removed.
    nastav_radek(radek);
}
