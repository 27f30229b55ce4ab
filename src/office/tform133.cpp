/*
 * A small print dialog for one partner's work records. Its only choice is the "Pouze nevyřízené"
 * box. Náhled hands nahled_sestavy a callable that builds the report through sestava_prace. That
 * call uses the database, template folder and accounting year from dm(), the partner given at
 * construction and the state of the box.
 */
#include "office/tform133.h"

#include "db/tdm.h"
#include "office/prace.h"
#include "report/sestava.h"
#include "ui/nahled.h"
#include "ui/akce.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

TForm133::TForm133(int id_adresy, QWidget* rodic) : QDialog(rodic), id_adresy_(id_adresy)
{
    setObjectName(QStringLiteral("Form133"));
    setWindowTitle(QStringLiteral("Práce"));
    scPouzeNevyrizene = new QCheckBox(QStringLiteral("Pouze nevyřízené"), this);
    scPouzeNevyrizene->setObjectName(QStringLiteral("scPouzeNevyrizene"));
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acNahled, &QAction::triggered, this, &TForm133::nahled);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acNahled, pnUlozit, QSize(110, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(scPouzeNevyrizene);
    rozlozeni->addWidget(pnUlozit);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);
}

Vysledek<Sestava> TForm133::sestava() const
{
    // The box's own caption is passed as the filter text, and sestava_prace prints it only when
    // the box is ticked.
    return sestava_prace(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, id_adresy_, scPouzeNevyrizene->isChecked(),
                         scPouzeNevyrizene->text());
}

void TForm133::nahled()
{
    // A callable is passed instead of a finished report, so sestava() runs whenever nahled_sestavy
    // calls it. Any failure it reports is shown as a warning.
    if (const Stav stav = nahled_sestavy(QStringLiteral("prace"), [this] { return sestava(); }, this); !stav)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), stav.chyba());
}
