#include "office/tform133.h"

#include "db/tdm.h"
#include "office/prace.h"
#include "report/dotaz.h"
#include "report/nahled.h"
#include "report/sestava.h"
#include "ui/akce.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString sablona_prace = QStringLiteral("prace");

} // namespace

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
    auto sestava = Sestava::nacti(dm().slozka_sablon, sablona_prace);
    if (!sestava)
        return sestava;
    const bool jen_nevyrizene = scPouzeNevyrizene->isChecked();
    const SqlDotaz dotaz = dotaz_tisku_prace(id_adresy_, jen_nevyrizene);
    auto prace = nacti_sadu(dm().dbData(), QStringLiteral("Prace"), dotaz.text, dotaz.hodnoty);
    auto adresa = nacti_sadu(dm().dbData(), QStringLiteral("Adresa"), QStringLiteral("SELECT * FROM ADRESY WHERE ID = ?"),
                             {id_adresy_});
    auto firma = nacti_firmu(dm().dbData());
    for (const auto* sada : {&prace, &adresa, &firma})
        if (!*sada)
            return Chyba{sada->chyba()};
    sestava->pridej_sadu(std::move(*prace));
    sestava->pridej_sadu(std::move(*adresa));
    sestava->pridej_sadu(std::move(*firma));
    nastav_spolecne_promenne(*sestava, dm().ucetni_rok, jen_nevyrizene ? scPouzeNevyrizene->text() : QString());
    return sestava;
}

void TForm133::nahled()
{
    if (const Stav stav = nahled_sestavy(sablona_prace, [this] { return sestava(); }, this); !stav)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), stav.chyba());
}
