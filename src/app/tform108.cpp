/*
 * Browses the data database's tables and edits them in place. Picking a table in lbTabulky runs
 * zmena_tabulky, which puts a SELECT into the memo and calls spust; spust loads the rows through
 * precti_dotaz into model_ for grData, and the structure goes to the second page. Ticking
 * chUpravit makes prepni_upravy open a Transakce in uprava_ and swap grData for grUpravy, which is
 * backed by model_uprav_. ukonci_upravy ends that mode on untick, in done() and in the destructor:
 * it submits, commits, writes the collected log lines and brings back the read-only view. exportuj
 * writes model_'s current set to a CSV file.
 */
#include "app/tform108.h"

#include "app/tform176.h"
#include "db/tdm.h"
#include "db/transakce.h"
#include "service/tabulky.h"
#include "ui/akce.h"
#include "ui/okna.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QSqlError>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper limit in pixels for auto-sized columns; a column sized to 350 by its contents is cut to
// 200, one sized to 120 keeps 120.
constexpr int nejsirsi_sloupec = 200;

} // namespace

TForm108::TForm108(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form108"));
    setWindowTitle(QStringLiteral("Tabulky"));
    resize(1100, 700);

    lbTabulky = new QListWidget(this);
    lbTabulky->setObjectName(QStringLiteral("lbTabulky"));

    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));

    auto* data = new QWidget(pcStranky);
    scDotaz = new QPlainTextEdit(data);
    scDotaz->setObjectName(QStringLiteral("scDotaz"));
    scDotaz->setMaximumHeight(90);
    acSpust = vytvor_akci(this, QStringLiteral("acSpust"), QStringLiteral("Run"),
                          QStringLiteral("Spustí dotaz (jen pro čtení)."), {QKeySequence(Qt::Key_F9)});
    auto* btSpust = tlacitko_akce(acSpust, data, QSize(80, 28));
    btSpust->hide(); // shown once the statement is changed
    grData = new QTableView(data);
    grData->setObjectName(QStringLiteral("grData"));
    // grData only displays; all editing goes through grUpravy and model_uprav_.
    grData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new ModelSady(this);
    grData->setModel(model_);
    // Stays hidden until prepni_upravy succeeds, and shares the Data page with grData so that only
    // one of them is visible.
    grUpravy = new QTableView(data);
    grUpravy->setObjectName(QStringLiteral("grUpravy"));
    grUpravy->hide();
    // An edit reaches the log once its unit is committed, so the log never lists what was undone.
    model_uprav_ = new ModelUpravTabulky(dm().dbData(), [this](const QString& radek) { log_uprav_ << radek; }, this);
    grUpravy->setModel(model_uprav_);
    auto* dotaz = new QHBoxLayout;
    dotaz->addWidget(scDotaz, 1);
    dotaz->addWidget(btSpust, 0, Qt::AlignTop);
    auto* rozlozeni_dat = new QVBoxLayout(data);
    rozlozeni_dat->addLayout(dotaz);
    rozlozeni_dat->addWidget(grData, 1);
    rozlozeni_dat->addWidget(grUpravy, 1);
    pcStranky->addTab(data, QStringLiteral("Data"));

    scStruktura = new QPlainTextEdit(pcStranky);
    scStruktura->setObjectName(QStringLiteral("scStruktura"));
    scStruktura->setReadOnly(true);
    scStruktura->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pcStranky->addTab(scStruktura, QStringLiteral("Struktura"));

    chUpravit = new QCheckBox(QStringLiteral("Upravit záznamy"), this);
    chUpravit->setObjectName(QStringLiteral("chUpravit"));
    chUpravit->setToolTip(QStringLiteral("Úpravy se zapíší do databáze při odškrtnutí nebo zavření okna."));
    scSlozka = new QLineEdit(dm().dir_docasne, this);
    scSlozka->setObjectName(QStringLiteral("scSlozka"));
    acExport = vytvor_akci(this, QStringLiteral("acExport"), QStringLiteral("Export do složky"),
                           QStringLiteral("Uloží řádky stránky Data do souboru CSV ve zvolené složce."));
    pbPrubeh = new QProgressBar(this);
    pbPrubeh->setObjectName(QStringLiteral("pbPrubeh"));
    pbPrubeh->setValue(0);
    auto* dole = new QHBoxLayout;
    dole->addWidget(chUpravit);
    dole->addStretch();
    dole->addWidget(new QLabel(QStringLiteral("Cílová složka"), this));
    dole->addWidget(scSlozka, 1);
    dole->addWidget(tlacitko_akce(acExport, this, QSize(140, 28)));
    dole->addWidget(pbPrubeh);

    auto* deleni = new QSplitter(this);
    deleni->addWidget(lbTabulky);
    deleni->addWidget(pcStranky);
    deleni->setStretchFactor(1, 1);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(deleni, 1);
    rozlozeni->addLayout(dole);

    // setCurrentRow(0) in showEvent also emits this, so the first table loads as soon as the list
    // is filled.
    connect(lbTabulky, &QListWidget::currentRowChanged, this, &TForm108::zmena_tabulky);
    // setPlainText in zmena_tabulky also emits textChanged, so the Run button appears once the
    // first table has loaded.
    connect(scDotaz, &QPlainTextEdit::textChanged, btSpust, &QWidget::show);
    connect(acSpust, &QAction::triggered, this, &TForm108::spust);
    connect(chUpravit, &QCheckBox::toggled, this, &TForm108::prepni_upravy);
    connect(acExport, &QAction::triggered, this, &TForm108::exportuj);
}

TForm108::~TForm108()
{
    // Covers destruction without done(); after done() uprava_ is already null, so this call
    // returns true at once.
    ukonci_upravy();
}

void TForm108::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    // When edit mode is still on, unticking emits toggled and ends the edit through
    // prepni_upravy(false); when the box is already unticked, no signal fires.
    chUpravit->setChecked(false);
    // The list is filled only on the first successful show; later shows keep the tables and the
    // selection. After a failed read the list stays empty, so the next show tries again.
    if (lbTabulky->count() > 0)
        return;
    const auto tabulky = seznam_tabulek(dm().dbData());
    if (!tabulky) {
        ukaz_chybu(this, tabulky.chyba());
        return;
    }
    lbTabulky->addItems(*tabulky);
    if (lbTabulky->count() > 0)
        lbTabulky->setCurrentRow(0);
}

void TForm108::done(int vysledek)
{
    // Ends the edit before the base class closes the dialog, so the commit and any error message
    // happen while the dialog is still visible.
    ukonci_upravy();
    QDialog::done(vysledek);
}

QString TForm108::tabulka() const
{
    // An empty string means no table is selected, and callers check for it.
    return lbTabulky->currentItem() ? lbTabulky->currentItem()->text() : QString();
}

void TForm108::zmena_tabulky()
{
    if (tabulka().isEmpty())
        return;
    // This must come before spust, because spust refuses to run while uprava_ holds a transaction.
    chUpravit->setChecked(false);
    scDotaz->setPlainText(QStringLiteral("SELECT * FROM ") + tabulka());
    spust();
    const auto struktura = struktura_tabulky(dm().dbData(), tabulka());
    // The structure page shows either the structure text or the error message in its place.
    scStruktura->setPlainText(struktura ? *struktura : struktura.chyba());
}

bool TForm108::spust()
{
    // Nothing runs during in-place editing; acSpust is disabled then as well.
    if (uprava_)
        return false;
    const auto sada = precti_dotaz(dm().dbData(), scDotaz->toPlainText());
    if (!sada) {
        ukaz_chybu(this, sada.chyba());
        return false;
    }
    model_->nastav(*sada);
    grData->resizeColumnsToContents();
    for (int i = 0; i < model_->columnCount(); ++i)
        grData->setColumnWidth(i, qMin(grData->columnWidth(i), nejsirsi_sloupec));
    return true;
}

void TForm108::prepni_upravy(bool upravit)
{
    if (!upravit) {
        ukonci_upravy();
        return;
    }
    // A second tick while already editing, or a tick with no table selected, does nothing.
    if (uprava_ || tabulka().isEmpty())
        return;
    // The transaction is created before the model selects the table. If the select fails, it is
    // dropped again.
    uprava_ = std::make_unique<Transakce>(dm().dbData());
    model_uprav_->setTable(tabulka());
    if (!model_uprav_->select()) {
        ukaz_chybu(this, model_uprav_->lastError().text());
        uprava_.reset();
        // This emits toggled(false), so prepni_upravy calls ukonci_upravy, which returns at once
        // because uprava_ was already reset.
        chUpravit->setChecked(false);
        return;
    }
    grUpravy->resizeColumnsToContents();
    for (int i = 0; i < model_uprav_->columnCount(); ++i)
        grUpravy->setColumnWidth(i, qMin(grUpravy->columnWidth(i), nejsirsi_sloupec));
    // The query controls and the table list are locked or hidden so the table cannot change in the
    // middle of an edit; page 0 is Data.
    scDotaz->setEnabled(false);
    acSpust->setEnabled(false);
    lbTabulky->hide();
    grData->hide();
    grUpravy->show();
    pcStranky->setCurrentIndex(0);
}

bool TForm108::ukonci_upravy()
{
    if (!uprava_)
        return true;
    bool vse = true;
    // The pending row is submitted first. If that fails, revertAll discards the unsubmitted
    // changes, but the commit below is still tried for what was submitted earlier.
    if (!model_uprav_->submitAll()) {
        vse = false;
        ukaz_chybu(this, QStringLiteral("Rozpracovaný řádek nelze zapsat: ") + model_uprav_->lastError().text());
        model_uprav_->revertAll();
    }
    if (const Stav potvrzeno = uprava_->potvrd(); !potvrzeno) {
        vse = false;
        ukaz_chybu(this, potvrzeno.chyba());
    } else {
        // Lines are logged only when the commit succeeded; in either case they are cleared below.
        for (const QString& radek : std::as_const(log_uprav_))
            dm().zapis_log(QStringLiteral("Form108"), radek);
    }
    // The clean-up runs whatever failed, so the dialog always leaves edit mode.
    log_uprav_.clear();
    uprava_.reset();
    model_uprav_->clear();
    grUpravy->hide();
    grData->show();
    lbTabulky->show();
    scDotaz->setEnabled(true);
    acSpust->setEnabled(true);
    {
        // The blocker keeps toggled from calling prepni_upravy(false), which would re-enter
        // ukonci_upravy.
        const QSignalBlocker ticho(chUpravit);
        chUpravit->setChecked(false);
    }
    // The read-only view returns on the whole table, showing what the edits left.
    if (isVisible() && !tabulka().isEmpty()) {
        scDotaz->setPlainText(QStringLiteral("SELECT * FROM ") + tabulka());
        spust();
    }
    return vse;
}

void TForm108::exportuj()
{
    pbPrubeh->setValue(0);
    // The selected row is remembered and selected again once the export returns.
    const int radek = grData->currentIndex().row();
    // Exports model_'s set, which is the last read-only result on the Data page and not the rows
    // in grUpravy.
    const auto soubor = exportuj_sadu(model_->sada(), scSlozka->text().trimmed(), tabulka(),
                                      [this](qsizetype hotovo, qsizetype celkem) {
                                          // Percent done in whole numbers, e.g. 37 of 148 rows
                                          // gives 25; an empty set (celkem 0) gives 100 and avoids
                                          // dividing by zero.
                                          pbPrubeh->setValue(celkem > 0 ? int(hotovo * 100 / celkem) : 100);
                                      });
    if (radek >= 0)
        grData->selectRow(radek);
    if (!soubor) {
        ukaz_chybu(this, soubor.chyba());
        return;
    }
    // Set to 100 after success, whatever the last callback reported.
    pbPrubeh->setValue(100);
    hlaska_hotovo();
}
