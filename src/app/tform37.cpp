/*
 * Builds a dialog with one editable grid per entry of xml_sablony(), each grid backed by a
 * ModelUpravPaketu loaded from the file that entry names in the templates folder. Only the first
 * page's grid goes through the FiltrPaketu proxy, and the three filter fields drive it. Each page
 * has a flag in zmeneno_ that any row insert, row removal or data change of its model sets, and
 * that only a successful write in uloz() clears; done() runs uloz() on every close. Insert, delete
 * and preview translate rows between proxy and source on page 0 and use them as they are
 * elsewhere. The lists modely_, mrizky_ and zmeneno_ share one index: the page number, which is
 * also the tab index and the xml_sablony() position.
 */
#include "app/tform37.h"

#include "core/cesty.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "service/xml_sablony.h"
#include "ui/akce.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm37::TForm37(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form37"));
    setWindowTitle(QStringLiteral("XML šablony"));
    resize(1100, 700);

    auto* poznamka = new QLabel(QStringLiteral("Tato agenda není určena pro běžné uživatele."), this);
    poznamka->setObjectName(QStringLiteral("lbPoznamka"));

    scfNazev = new QLineEdit(this);
    scfNazev->setObjectName(QStringLiteral("scfNazev"));
    scfPoznamka = new QLineEdit(this);
    scfPoznamka->setObjectName(QStringLiteral("scfPoznamka"));
    scfModul = new QLineEdit(this);
    scfModul->setObjectName(QStringLiteral("scfModul"));
    scfModul->setMaxLength(10);
    acVseDH = vytvor_akci(this, QStringLiteral("acVseDH"), QStringLiteral("Vše DH"), QStringLiteral("Zruší filtr definic."));
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"));
    acVlozit = vytvor_akci(this, QStringLiteral("acVlozit"), QStringLiteral("Vložit řádek"), {},
                           {QKeySequence(Qt::Key_Insert)});
    acSmazat = vytvor_akci(this, QStringLiteral("acSmazat"), QStringLiteral("Smazat řádek"), {},
                           {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    auto* btVseDH = tlacitko_akce(acVseDH, this, QSize(80, 28));
    auto* filtry = new QHBoxLayout;
    filtry->setObjectName(QStringLiteral("pnFiltrDefinic"));
    // Each field gets its label and refilters on every text change; the captions are UTF-8
    // literals, hence fromUtf8 below.
    for (const auto& [popisek, pole] : {std::pair{"Název", scfNazev}, {"Poznámka", scfPoznamka}, {"Modul", scfModul}}) {
        filtry->addWidget(new QLabel(QString::fromUtf8(popisek), this));
        filtry->addWidget(pole);
        connect(pole, &QLineEdit::textChanged, this, &TForm37::filtruj);
    }
    filtry->addWidget(btVseDH);
    filtry->addStretch();
    filtry->addWidget(tlacitko_akce(acNahled, this, QSize(100, 28)));

    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));
    filtr_ = new FiltrPaketu(this);
    for (const XmlSablona& s : xml_sablony()) {
        auto paket = DatovyPaket::nacti(spoj_cestu(dm().slozka_sablon, s.soubor));
        // A file that fails to load still gets a page over an empty packet, so the page numbers
        // stay aligned with the xml_sablony() entries.
        auto* model = new ModelUpravPaketu(paket ? *paket : DatovyPaket(), this);
        // The index this model gets in modely_, captured by value so each lambda marks its own
        // page.
        const int stranka = static_cast<int>(modely_.size());
        modely_ << model;
        zmeneno_ << false;
        // rowsInserted and rowsRemoved have the same signature, so one loop connects both;
        // dataChanged has another signature and needs its own connect.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this, stranka] { zmeneno_[stranka] = true; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this, stranka] { zmeneno_[stranka] = true; });
        auto* mrizka = new QTableView(pcStranky);
        mrizka->setObjectName(QStringLiteral("grStranka%1").arg(stranka + 1));
        mrizka->setToolTip(QStringLiteral("Enter pro úpravu, Ctrl+Del pro smazání řádku, Ins pro vložení nového řádku."));
        mrizka->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked
                                | QAbstractItemView::AnyKeyPressed);
        // Only page 0 is filtered, which is why the filter fields are enabled on page 0 alone.
        if (stranka == 0) {
            filtr_->setSourceModel(model);
            mrizka->setModel(filtr_);
        } else {
            mrizka->setModel(model);
        }
        mrizky_ << mrizka;
        pcStranky->addTab(mrizka, s.stranka);
        // The error is shown after the page exists, so the user still gets the empty tab for that
        // file.
        if (!paket)
            ukaz_chybu(this, paket.chyba());
    }

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(poznamka);
    rozlozeni->addLayout(filtry);
    rozlozeni->addWidget(pcStranky, 1);

    // Clearing each field emits textChanged, so filtruj runs after each one and ends with no
    // filter and acVseDH hidden.
    connect(acVseDH, &QAction::triggered, this, [this] {
        for (QLineEdit* pole : {scfNazev, scfPoznamka, scfModul})
            pole->clear();
    });
    connect(acNahled, &QAction::triggered, this, &TForm37::nahled);
    connect(acVlozit, &QAction::triggered, this, [this] {
        const int stranka = pcStranky->currentIndex();
        QTableView* mrizka = mrizky_[stranka];
        auto* zobrazeny = mrizka->model();
        // With no current cell the row equals the row count, meaning append.
        const int radek = mrizka->currentIndex().isValid() ? mrizka->currentIndex().row() : zobrazeny->rowCount();
        // A new row is placed where the user stands in the whole file, whatever the filter shows.
        const int zdroj = stranka == 0 && radek < zobrazeny->rowCount() ? filtr_->mapToSource(filtr_->index(radek, 0)).row()
                                                                         : (stranka == 0 ? modely_[0]->rowCount() : radek);
        if (modely_[stranka]->insertRows(zdroj, 1))
            mrizka->setCurrentIndex(stranka == 0 ? filtr_->mapFromSource(modely_[0]->index(zdroj, 0))
                                                 : modely_[stranka]->index(zdroj, 0));
    });
    connect(acSmazat, &QAction::triggered, this, [this] {
        const int stranka = pcStranky->currentIndex();
        const QModelIndex index = mrizky_[stranka]->currentIndex();
        if (!index.isValid())
            return;
        // Without mapping, a filtered page would remove the source row with the proxy's row
        // number, which is another record.
        const int zdroj = stranka == 0 ? filtr_->mapToSource(index).row() : index.row();
        modely_[stranka]->removeRows(zdroj, 1);
    });
    connect(pcStranky, &QTabWidget::currentChanged, this, [this](int stranka) {
        // Preview is offered only for pages whose entry names a report template.
        acNahled->setEnabled(!xml_sablony().at(stranka).sablona.isEmpty());
        for (QLineEdit* pole : {scfNazev, scfPoznamka, scfModul})
            pole->setEnabled(stranka == 0);
    });
    // Applies the empty fields once, so the proxy starts with no filter and acVseDH starts hidden.
    filtruj();
}

void TForm37::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
}

void TForm37::done(int vysledek)
{
    // Saves on every close, accept and reject alike; a failed write only shows its message and
    // does not keep the dialog open.
    uloz();
    QDialog::done(vysledek);
}

void TForm37::filtruj()
{
    filtr_->nastav({scfNazev->text(), scfPoznamka->text(), scfModul->text()});
    acVseDH->setVisible(!filtr_->filtr().prazdny());
}

bool TForm37::uloz()
{
    bool vse = true;
    // An edit still open in a grid belongs to what is saved: leaving its cell commits it.
    for (QTableView* mrizka : std::as_const(mrizky_))
        mrizka->setCurrentIndex(QModelIndex());
    for (int i = 0; i < modely_.size(); ++i) {
        if (!zmeneno_[i])
            continue;
        // The whole packet of page i is written to the file of the same xml_sablony() entry.
        const Stav ulozeno = modely_[i]->paket().uloz(spoj_cestu(dm().slozka_sablon, xml_sablony().at(i).soubor));
        // A failed page keeps its flag, so a later uloz() tries it again.
        if (!ulozeno) {
            vse = ukaz_chybu(this, ulozeno.chyba());
            continue;
        }
        zmeneno_[i] = false;
    }
    // Reference data is reloaded even when no page was changed.
    if (const Stav nacteno = dm().nacti_referencni_data(); !nacteno)
        vse = ukaz_chybu(this, nacteno.chyba());
    return vse;
}

void TForm37::nahled()
{
    const int stranka = pcStranky->currentIndex();
    const QString sablona = xml_sablony().at(stranka).sablona;
    if (sablona.isEmpty())
        return;
    const Stav hotovo = nahled_sestavy(sablona, [&]() -> Vysledek<Sestava> {
        auto sestava = Sestava::nacti(dm().slozka_sablon, sablona);
        if (!sestava)
            return sestava;
        QList<qsizetype> radky;
        // The rows the grid shows, in its order; on page 0 they are mapped to source rows, e.g. a
        // filter showing source rows 2 and 5 gives radky {2, 5}, so the preview holds exactly the
        // filtered records.
        for (int r = 0; r < mrizky_[stranka]->model()->rowCount(); ++r)
            radky << (stranka == 0 ? filtr_->mapToSource(filtr_->index(r, 0)).row() : r);
        sestava->pridej_sadu(sada_z_paketu(sestava->sablona().nazev_sady(), modely_[stranka]->paket(), radky));
        // Fills the variables every report shares with the accounting year and an empty second
        // argument.
        nastav_spolecne_promenne(*sestava, dm().ucetni_rok, QString());
        return sestava;
    }, this);
    // An empty message is passed when the preview succeeded.
    ukaz_chybu(this, hotovo ? QString() : hotovo.chyba());
}
