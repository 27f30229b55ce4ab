/*
 * Dialog that runs the service correction on each Start click and shows in lbVysledek either its
 * result message or the reason it failed. The correction can be started any number of times.
 */
#include "app/tform168.h"

#include "accounting/uctovani_dokladu.h"
#include "db/tdm.h"
#include "service/servisni_chod.h"
#include "ui/akce.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TForm168::TForm168(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form168"));
    setWindowTitle(QStringLiteral("Servisní chod 1"));
    auto* poznamka = new QLabel(QStringLiteral("Opravuje chybu, kdy se při zaúčtování FAV a FAP namísto pole CISLO "
                                               "adresy vkládalo ID_ADR.\nChod je možné spustit opakovaně."),
                                this);
    poznamka->setObjectName(QStringLiteral("lbPoznamka"));
    poznamka->setWordWrap(true);
    lbVysledek = new QLabel(this);
    lbVysledek->setObjectName(QStringLiteral("lbVysledek"));
    lbVysledek->setWordWrap(true);
    acStart = vytvor_akci(this, QStringLiteral("acStart"), QStringLiteral("Start"));
    auto* zpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acStart, this, QSize(120, 32)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(zpet, this, QSize(120, 32)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(poznamka);
    rozlozeni->addWidget(lbVysledek);
    rozlozeni->addLayout(tlacitka);
    uprav_vzhled(this);
    connect(acStart, &QAction::triggered, this, &TForm168::spust);
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
}

QString TForm168::spust()
{
    // The wait cursor covers both the journal lookup and the correction, and it is restored before
    // any message is built.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const auto denik = denik_firmy();
    // When denik_firmy fails, its error is wrapped into a Vysledek<int>, so both failures go
    // through the same message path below.
    const auto opraveno = denik ? servisni_chod1(dm().dbData(), *denik) : Vysledek<int>(Chyba{denik.chyba()});
    QApplication::restoreOverrideCursor();
    const QString zprava = opraveno ? zprava_chodu1(*opraveno) : opraveno.chyba();
    lbVysledek->setText(zprava);
    // The same text is returned, so a caller can read the outcome without looking at the label.
    return zprava;
}
