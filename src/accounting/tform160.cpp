/*
 * Shows a read-only journal dialog: three radio buttons pick the filter, and the records that
 * match are read from the stored DenikT7 into a ModelDeniku grid. The constructor keeps the
 * journal, origin, batch and document, and leaves "Aktuální záznam" checked. Each button that
 * becomes checked calls po_zmene_filtru, which runs obnov and shows a warning box when reading
 * fails. obnov builds the selection with vyber_deniku from the current filter and the stored keys,
 * replaces the whole grid content, and puts the cursor on the last row. showEvent applies the
 * shared look and gives the grid focus.
 */
#include "accounting/tform160.h"

#include "ui/akce.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm160::TForm160(DenikT7 denik, QString puvod, int davka, int doklad, QWidget* rodic)
    : QDialog(rodic), denik_(std::move(denik)), puvod_(std::move(puvod)), davka_(davka), doklad_(doklad)
{
    setObjectName(QStringLiteral("Form160"));
    setWindowTitle(QStringLiteral("Účetní deník"));
    resize(1100, 560);

    scFiltr = new QGroupBox(QStringLiteral("Filtr"), this);
    scFiltr->setObjectName(QStringLiteral("scFiltr"));
    filtry_ = new QButtonGroup(this);
    auto* volby = new QHBoxLayout(scFiltr);
    const QList<QPair<FiltrDeniku, QString>> nazvy = {
        {FiltrDeniku::VsechnyZaznamy, QStringLiteral("Všechny záznamy")},
        {FiltrDeniku::VsechnaZauctovani, QStringLiteral("Všechna zaúčtování")},
        {FiltrDeniku::AktualniZaznam, QStringLiteral("Aktuální záznam")},
    };
    // Each button's id is its FiltrDeniku value, so filtr() only has to cast checkedId back.
    for (const auto& [filtr, nazev] : nazvy) {
        auto* volba = new QRadioButton(nazev, scFiltr);
        filtry_->addButton(volba, static_cast<int>(filtr));
        volby->addWidget(volba);
    }
    volby->addStretch();
    // The button is checked before the idToggled connection exists, so building the dialog reads
    // nothing. The grid stays empty until obnov is called or another filter is chosen.
    filtry_->button(static_cast<int>(FiltrDeniku::AktualniZaznam))->setChecked(true);
    // idToggled fires for the button that turns off as well as the one that turns on. Reacting
    // only to zapnuto reads the journal once per change, not twice.
    connect(filtry_, &QButtonGroup::idToggled, this, [this](int, bool zapnuto) {
        if (zapnuto)
            po_zmene_filtru();
    });

    qrDenik = new ModelDeniku(this);
    grDenik = new QTableView(this);
    grDenik->setObjectName(QStringLiteral("grDenik"));
    grDenik->setModel(qrDenik);
    grDenik->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDenik->setSelectionMode(QAbstractItemView::SingleSelection);
    grDenik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDenik->verticalHeader()->setDefaultSectionSize(22);
    // Fixed widths: measuring the contents would walk the whole journal on every filter change.
    QHeaderView* titulky = grDenik->horizontalHeader();
    titulky->setDefaultSectionSize(60);
    const auto& pole = DenikT7::popis().pole();
    // Column s of the grid is taken to be field s of the journal description. Fields with a width
    // of zero or less keep the default 60.
    for (int s = 0; s < pole.size(); ++s)
        if (pole.at(s).sirka > 0)
            titulky->resizeSection(s, pole.at(s).sirka);

    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 36)));
    tlacitka->addStretch();

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(scFiltr);
    rozlozeni->addWidget(grDenik, 1);
    rozlozeni->addWidget(pnUlozit);
}

FiltrDeniku TForm160::filtr() const
{
    // The group is exclusive and a button is checked from construction on, so checkedId is always
    // one of the ids added above.
    return static_cast<FiltrDeniku>(filtry_->checkedId());
}

Stav TForm160::obnov()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zaznamy = denik_.vyber(vyber_deniku(filtr(), puvod_, davka_, doklad_));
    // The cursor is restored before the grid is touched, so a failed read does not leave it set.
    QApplication::restoreOverrideCursor();
    // Records of another filter left in the grid would pass for this one's.
    qrDenik->nastav(zaznamy ? *zaznamy : QList<ZaznamDeniku>());
    // An empty result leaves the grid with no current index.
    if (const int pocet = qrDenik->rowCount(); pocet > 0) {
        grDenik->setCurrentIndex(qrDenik->index(pocet - 1, 0));
        grDenik->scrollToBottom();
    }
    // The grid has already been emptied by this point, so on failure the caller gets both an empty
    // grid and the error text.
    if (!zaznamy)
        return Chyba{zaznamy.chyba()};
    return hotovo();
}

void TForm160::po_zmene_filtru()
{
    if (const Stav precteno = obnov(); !precteno) {
        QMessageBox okno(QMessageBox::Warning, QStringLiteral("Tarvel"), precteno.chyba(), QMessageBox::Ok, this);
        okno.setObjectName(QStringLiteral("FChyba"));
        okno.exec();
    }
}

void TForm160::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    // The look is applied again on every show, not once in the constructor.
    uprav_vzhled(this);
    grDenik->setFocus();
}
