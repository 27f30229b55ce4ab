#include "ui/stranka_sestavy.h"

#include "db/tdm.h"
#include "ui/nahled.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/tfskupiny.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

StrankaSestavy::StrankaSestavy(PopisStranky popis, QWidget* rodic) : QWidget(rodic), popis_(std::move(popis))
{
    setObjectName(popis_.nazev);
    setWindowTitle(popis_.titulek);

    lbTitulek = new QLabel(popis_.titulek, this);
    lbTitulek->setObjectName(QStringLiteral("lbTitulek"));
    QFont pismo = lbTitulek->font();
    pismo.setBold(true);
    pismo.setPointSizeF(pismo.pointSizeF() * 1.4);
    lbTitulek->setFont(pismo);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbTitulek);
    if (!popis_.popis.isEmpty()) {
        auto* lbPopis = new QLabel(popis_.popis, this);
        lbPopis->setObjectName(QStringLiteral("lbPopis"));
        lbPopis->setWordWrap(true);
        rozlozeni->addWidget(lbPopis);
    }
    rozlozeni->addSpacing(8);
    if (popis_.vsechny_zaznamy) {
        scVsechnyZaznamy = new QCheckBox(QStringLiteral("Všechny záznamy"), this);
        scVsechnyZaznamy->setObjectName(QStringLiteral("scVsechnyZaznamy"));
        scVsechnyZaznamy->setToolTip(QStringLiteral(
            "Zaškrtnuto: vytisknou se všechny záznamy zobrazené v agendě. Nezaškrtnuto: jen aktuální záznam."));
        rozlozeni->addWidget(scVsechnyZaznamy);
    }
    for (const ObjektStranky& o : popis_.objekty) {
        auto* box = new QCheckBox(o.titulek, this);
        box->setObjectName(QStringLiteral("sc") + o.objekt);
        box->setChecked(true);
        box->setToolTip(QStringLiteral("Zaškrtnuto: sestava část „%1“ tiskne, jinak ji vynechá.").arg(o.titulek));
        scObjekty.append(box);
        rozlozeni->addWidget(box);
    }
    if (popis_.primy_tisk) {
        scPrimyTisk = new QCheckBox(QStringLiteral("Přímý tisk"), this);
        scPrimyTisk->setObjectName(QStringLiteral("scPrimyTisk"));
        scPrimyTisk->setToolTip(QStringLiteral("Zaškrtnuto: sestava se vytiskne na výchozí tiskárně bez náhledu."));
        rozlozeni->addWidget(scPrimyTisk);
    }
    rozlozeni->addSpacing(8);
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"),
                           QStringLiteral("Náhled na sestavu s možností tisku"));
    connect(acNahled, &QAction::triggered, this, &StrankaSestavy::nahled);
    rozlozeni->addWidget(tlacitko_akce(acNahled, this, QSize(160, 40)), 0, Qt::AlignLeft);
    rozlozeni->addStretch(1);
}

Vysledek<RadkyStranky> StrankaSestavy::radky() const
{
    const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
    if (!zdroj.prikaz)
        return Chyba{QStringLiteral("Výstup „%1“ tiskne záznamy agendy; otevřete ho tlačítkem Výstupy v agendě.")
                         .arg(popis_.titulek)};
    const bool vse = !scVsechnyZaznamy || scVsechnyZaznamy->isChecked();
    RadkyStranky vysledek;
    if (!vse) {
        const int id = zdroj.aktualni_id ? zdroj.aktualni_id() : 0;
        if (id <= 0)
            return Chyba{QStringLiteral("V agendě není vybrán žádný záznam k tisku.")};
        vysledek.jen_id = id;
    }
    vysledek.seznam = zdroj.prikaz();
    // The filter describes a list; a single record printed from it is not "filtered".
    if (vse && zdroj.filtr)
        vysledek.filtr = zdroj.filtr();
    return vysledek;
}

Vysledek<Sestava> StrankaSestavy::sestava() const
{
    ZKUS_PRIRAD(const RadkyStranky r, radky());
    auto sestava = sestava_seznamu(dm().dbData(), dm().slozka_sablon, popis_.sablona, r.seznam.text, r.seznam.hodnoty,
                                   r.filtr, dm().ucetni_rok, r.jen_id, popis_.detaily);
    if (!sestava)
        return sestava;
    for (int i = 0; i < scObjekty.size(); ++i)
        sestava->skryj(popis_.objekty[i].objekt, !scObjekty[i]->isChecked());
    return sestava;
}

void StrankaSestavy::nahled()
{
    const Stav stav = nahled_sestavy(sablona(), [this] { return sestava(); }, this,
                                     scPrimyTisk && scPrimyTisk->isChecked());
    if (!stav)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), stav.chyba());
}
