/*
 * Year transfer page. nacti reads the list of new-year databases on every show and fills grCile,
 * keeping a copy in cile_ whose order matches the rows. preved transfers the open year's codebooks
 * into the database of the selected row. zaloz_rok creates the next year's database, reloads the
 * list and selects the new entry.
 */
#include "app/tform175.h"

#include "app/tform176.h"
#include "db/tdm.h"
#include "ui/akce.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TForm175::TForm175(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form175"));
    setWindowTitle(QStringLiteral("Roční převod"));

    acPreved = vytvor_akci(this, QStringLiteral("acPreved"), QStringLiteral("Převeď"),
                           QStringLiteral("Převede číselníky otevřeného roku do vybrané databáze nového roku."));
    acNovyRok = vytvor_akci(this, QStringLiteral("acNovyRok"), QStringLiteral("Založit další rok"),
                            QStringLiteral("Vytvoří prázdnou databázi dalšího roku otevřené firmy a zařadí ji do seznamu."));
    connect(acPreved, &QAction::triggered, this, &TForm175::preved);
    connect(acNovyRok, &QAction::triggered, this, &TForm175::zaloz_rok);

    auto* lbCile = new QLabel(QStringLiteral("Databáze nového roku"), this);
    lbCile->setObjectName(QStringLiteral("lbCile"));
    // Four columns, filled from each CilPrevodu's firma, rok, soubor and server.
    grCile = new QTableWidget(0, 4, this);
    grCile->setObjectName(QStringLiteral("grCile"));
    grCile->setHorizontalHeaderLabels({QStringLiteral("Firma"), QStringLiteral("Rok"), QStringLiteral("Soubor"),
                                       QStringLiteral("Server")});
    grCile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grCile->setSelectionBehavior(QAbstractItemView::SelectRows);
    grCile->setSelectionMode(QAbstractItemView::SingleSelection);
    grCile->verticalHeader()->hide();
    grCile->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grCile->setColumnWidth(0, 240);
    grCile->setColumnWidth(1, 60);
    lbCile->setBuddy(grCile);

    auto* pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    auto* tlacitka = new QVBoxLayout(pnTlacitka);
    for (QAction* a : {acPreved, acNovyRok})
        tlacitka->addWidget(tlacitko_akce(a, pnTlacitka));
    tlacitka->addStretch();

    auto* seznam = new QVBoxLayout;
    seznam->addWidget(lbCile);
    seznam->addWidget(grCile, 1);
    auto* rozlozeni = new QHBoxLayout(this);
    rozlozeni->addLayout(seznam, 1);
    rozlozeni->addWidget(pnTlacitka);
}

void TForm175::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    nacti();
}

void TForm175::nacti()
{
    auto cile = nacti_cile_prevodu(soubor_cilu_prevodu(dm()), dm().codec());
    if (!cile)
        QMessageBox::warning(this, windowTitle(), cile.chyba());
    // When reading fails, cile_ becomes empty and the grid is cleared, after the warning has been
    // shown.
    cile_ = cile.nebo({});
    grCile->setRowCount(int(cile_.size()));
    for (int i = 0; i < cile_.size(); ++i) {
        const CilPrevodu& c = cile_.at(i);
        const QStringList bunky = {c.firma, QString::number(c.rok), c.soubor, c.server};
        for (int s = 0; s < bunky.size(); ++s)
            grCile->setItem(i, s, new QTableWidgetItem(bunky.at(s)));
    }
    // The first row is selected only when nothing is selected, so an existing choice survives a
    // reload.
    if (!cile_.isEmpty() && grCile->currentRow() < 0)
        grCile->setCurrentCell(0, 0);
}

void TForm175::preved()
{
    const int radek = grCile->currentRow();
    // The row is also checked against cile_, because the grid and cile_ must have the same length;
    // the message names whichever condition failed.
    if (!dm().databaze_otevrena() || radek < 0 || radek >= cile_.size()) {
        QMessageBox::information(this, windowTitle(),
                                 dm().databaze_otevrena() ? QStringLiteral("Vyberte databázi nového roku.")
                                                          : QStringLiteral("Nejdříve otevři databázi."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Transfers from the open data database into the selected target, for the current accounting
    // year.
    const auto prevod = preved_rok_do(dm().dbData(), cile_.at(radek).umisteni(), dm().ucetni_rok);
    QApplication::restoreOverrideCursor();
    if (!prevod) {
        QMessageBox::warning(this, windowTitle(), prevod.chyba());
        return;
    }
    hlaska_hotovo();
}

void TForm175::zaloz_rok()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto novy = zaloz_dalsi_rok(dm());
    QApplication::restoreOverrideCursor();
    if (!novy) {
        QMessageBox::warning(this, windowTitle(), novy.chyba());
        return;
    }
    // Reloads so the new database appears before it is looked up by file name.
    nacti();
    // The loop does not stop at the first match, so when file names repeat, the last matching row
    // is selected.
    for (int i = 0; i < cile_.size(); ++i)
        if (cile_.at(i).soubor == novy->soubor)
            grCile->setCurrentCell(i, 0);
    // This message stays for 2 seconds instead of the default 1.
    hlaska_hotovo(QStringLiteral("Databáze dalšího roku je založena: ") + novy->soubor, 2);
}
