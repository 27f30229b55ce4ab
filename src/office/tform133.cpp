#include "office/tform133.h"

#include "db/tdm.h"
#include "office/prace.h"
#include "report/dotaz.h"
#include "report/nahled.h"
#include "report/sablona.h"
#include "report/sestava.h"
#include "ui/akce.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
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
    const bool je_sablona = Tdm::instance() && QFile::exists(soubor_sablony(dm().slozka_sablon, sablona_prace));
    if (!je_sablona) {
        acNahled->setEnabled(false);
        acNahled->setToolTip(QStringLiteral("Tisky zatím nejsou k dispozici."));
    }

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

void TForm133::nahled()
{
    const auto chyba = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Tarvel"), text); };
    auto sestava = Sestava::nacti(dm().slozka_sablon, sablona_prace);
    if (!sestava)
        return chyba(sestava.chyba());
    const SqlDotaz dotaz = dotaz_tisku_prace(id_adresy_, scPouzeNevyrizene->isChecked());
    auto prace = nacti_sadu(dm().dbData(), QStringLiteral("Prace"), dotaz.text, dotaz.hodnoty);
    auto adresa = nacti_sadu(dm().dbData(), QStringLiteral("Adresa"), QStringLiteral("SELECT * FROM ADRESY WHERE ID = ?"),
                             {id_adresy_});
    auto firma = nacti_firmu(dm().dbData());
    for (const auto* sada : {&prace, &adresa, &firma})
        if (!*sada)
            return chyba(sada->chyba());
    sestava->pridej_sadu(*prace);
    sestava->pridej_sadu(*adresa);
    sestava->pridej_sadu(*firma);
    nastav_spolecne_promenne(*sestava, dm().ucetni_rok, QString());
    if (const Stav spusteno = spust_sestavu(*sestava, {rezim_vyvojare(), false}, this); !spusteno)
        chyba(spusteno.chyba());
}
