/*
 * A month picker with two actions. The preview builds the general ledger for the chosen month of
 * the accounting year through sestava and passes it to nahled_sestavy; a failure is shown in a
 * message box.
 */
#include "accounting/tform15.h"

#include "accounting/hlavni_kniha.h"
#include "core/kalendar.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

TForm15::TForm15(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Hlavní kniha"));
    scObdobi = new QComboBox(this);
    scObdobi->setObjectName(QStringLiteral("scObdobi"));
    for (int m = 1; m <= 12; ++m)
        scObdobi->addItem(nazev_mesice(m));
    // The list index is the month minus one. For example, 15 March of the accounting year selects
    // index 2, and any date in another year selects December at index 11.
    scObdobi->setCurrentIndex(vychozi_mesic(QDate::currentDate(), dm().ucetni_rok) - 1);
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {},
                           {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acNahled, &QAction::triggered, this, [this] {
        // The report is handed over as a callback rather than built here; a failed build or
        // preview is shown as information.
        if (const Stav s = nahled_sestavy(QStringLiteral("uc_hlavni_kniha.html"), [this] { return sestava(); }, this); !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* volby = new QFormLayout;
    volby->addRow(QStringLiteral("Účetní období"), scObdobi);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acNahled, this, QSize(120, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(volby);
    rozlozeni->addLayout(tlacitka);
}

int TForm15::vychozi_mesic(const QDate& dnes, int ucetni_rok)
{
    return dnes.year() == ucetni_rok ? dnes.month() : 12;
}

Vysledek<Sestava> TForm15::sestava() const
{
    // Adding 1 turns the list position back into a month number from 1 to 12.
    return sestava_hlavni_knihy(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, scObdobi->currentIndex() + 1);
}
