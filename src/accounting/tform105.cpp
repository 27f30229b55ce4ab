/*
 * Shows the company journal's accounting documents, narrowed by year, month, document range and
 * text, together with the lines of the selected document and a print preview on F2. obnov loads
 * the documents through ucetni_doklady using filtr and fills the upper grid. It keeps the same
 * list in doklady_, so a grid row index maps straight back to a document. ukaz_radky and sestava
 * both get the selected document through aktualni, so the lines and the print always follow the
 * grid's current row. The constructor ends with obnov, so the dialog opens already filled.
 */
#include "accounting/tform105.h"

#include "core/cisla.h"
#include "db/chyba_db.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grids are read-only and select one whole row at a time. The models are filled in list order,
// so a current row's index is also an index into doklady_.
QTableView* mrizka(QWidget* rodic, const char* nazev, QStandardItemModel* model)
{
    auto* g = new QTableView(rodic);
    g->setObjectName(QString::fromLatin1(nazev));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Numbers and amounts are aligned right so that their digits line up in the grid.
QStandardItem* vpravo(const QString& text)
{
    auto* b = new QStandardItem(text);
    b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

} // namespace

TForm105::TForm105(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form105"));
    setWindowTitle(QStringLiteral("Tisk účetních dokladů"));
    resize(900, 640);
    edRokOd = pole_meze(this, QStringLiteral("edRokOd"), 2100);
    edRokDo = pole_meze(this, QStringLiteral("edRokDo"), 2100);
    edMesicOd = pole_meze(this, QStringLiteral("edMesicOd"), 12);
    edMesicDo = pole_meze(this, QStringLiteral("edMesicDo"), 12);
    edDokladOd = pole_meze(this, QStringLiteral("edDokladOd"), 999999999);
    edDokladDo = pole_meze(this, QStringLiteral("edDokladDo"), 999999999);
    edText = new QLineEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    qrDoklady = new QStandardItemModel(this);
    qrRadky = new QStandardItemModel(this);
    grDoklady = mrizka(this, "grDoklady", qrDoklady);
    grRadky = mrizka(this, "grRadky", qrRadky);

    auto* filtry = new QFormLayout;
    // Each label gets its lower and upper bound side by side on one form row.
    for (const auto& [popis, od, po] : {std::tuple{"Rok zúčt.", edRokOd, edRokDo},
                                        std::tuple{"Měsíc zúčt.", edMesicOd, edMesicDo},
                                        std::tuple{"Doklad", edDokladOd, edDokladDo}}) {
        auto* radek = new QHBoxLayout;
        radek->addWidget(od);
        radek->addWidget(po);
        filtry->addRow(QString::fromUtf8(popis), radek);
        // An empty upper bound takes the lower one: one year, month or document at a time.
        connect(po, &QLineEdit::editingFinished, this, [this, od = od, po = po] {
            if (po->text().trimmed().isEmpty() && !od->text().trimmed().isEmpty()) {
                po->setText(od->text());
                obnov();
            }
        });
        // Enter in either bound reloads the list at once.
        for (QLineEdit* pole : {od, po})
            connect(pole, &QLineEdit::returnPressed, this, &TForm105::obnov);
    }
    filtry->addRow(QStringLiteral("Text"), edText);
    connect(edText, &QLineEdit::returnPressed, this, &TForm105::obnov);

    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {}, {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acNahled, &QAction::triggered, this, [this] {
        // A preview that fails, for example when no document is selected, explains why in an
        // information box.
        if (const Stav s = nahled_sestavy(QStringLiteral("uc_doklad.html"), [this] { return sestava(); }, this); !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acNahled, this, QSize(120, 36)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(filtry);
    rozlozeni->addWidget(grDoklady, 1);
    rozlozeni->addWidget(grRadky, 1);
    rozlozeni->addLayout(tlacitka);
    obnov();
}

FiltrDokladu TForm105::filtr() const
{
    // The values must follow the member order of FiltrDokladu, because this is an aggregate
    // initialisation.
    return {mez_pole(edRokOd), mez_pole(edRokDo), mez_pole(edMesicOd), mez_pole(edMesicDo), mez_pole(edDokladOd), mez_pole(edDokladDo), edText->text()};
}

void TForm105::obnov()
{
    // clear() also removes the header labels, so they are set again on every reload.
    qrDoklady->clear();
    qrDoklady->setHorizontalHeaderLabels(
        {QStringLiteral("Rok"), QStringLiteral("Měsíc"), QStringLiteral("Doklad"), QStringLiteral("MD"), QStringLiteral("DAL")});
    const auto doklady = ucetni_doklady(dm().dbData(), filtr());
    // When loading fails, the list becomes empty and the warning explains why, so aktualni then
    // finds no document.
    doklady_ = doklady ? *doklady : QList<UcetniDoklad>{};
    if (!doklady)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), doklady.chyba());
    for (const UcetniDoklad& d : doklady_)
        qrDoklady->appendRow({vpravo(QString::number(d.rok)), vpravo(QString::number(d.mesic)),
                              vpravo(QString::number(d.doklad)), vpravo(format_castka(d.md)), vpravo(format_castka(d.dal))});
    // obnov runs on every reload. Qt::UniqueConnection keeps a single connection, so ukaz_radky
    // runs once per change of row and not once per reload so far.
    connect(grDoklady->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TForm105::ukaz_radky,
            Qt::UniqueConnection);
    if (!doklady_.isEmpty())
        grDoklady->selectRow(0);
    // This is called directly as well, because an empty list selects nothing and the lines grid
    // still has to be cleared.
    ukaz_radky();
}

std::optional<UcetniDoklad> TForm105::aktualni() const
{
    // With no current index, the row is -1 and no document is returned.
    const int radek = grDoklady->currentIndex().row();
    if (radek < 0 || radek >= doklady_.size())
        return std::nullopt;
    return doklady_.at(radek);
}

void TForm105::ukaz_radky()
{
    qrRadky->clear();
    qrRadky->setHorizontalHeaderLabels({QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("Stř."),
                                        QStringLiteral("Výkon"), QStringLiteral("Kč MD"), QStringLiteral("Kč DAL"),
                                        QStringLiteral("Text")});
    const auto d = aktualni();
    if (!d)
        return;
    QSqlQuery dotaz(dm().dbData());
    // The document's lines are matched by year, month and number, and kept in the order they were
    // stored (by ID).
    dotaz.prepare(QStringLiteral("SELECT SU, AU, ST, VYKON, KC_MD, KC_DAL, TEXT FROM UCTOVANO "
                                 "WHERE ROK = ? AND MESIC = ? AND DOKLAD = ? ORDER BY ID"));
    for (const QVariant& h : QVariantList{d->rok, d->mesic, d->doklad})
        dotaz.addBindValue(h);
    if (!dotaz.exec()) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), chyba_db(dotaz.lastError()).text);
        return;
    }
    while (dotaz.next())
        qrRadky->appendRow({vpravo(dotaz.value(0).toString()), vpravo(dotaz.value(1).toString()),
                            vpravo(dotaz.value(2).toString()), vpravo(dotaz.value(3).toString()),
                            vpravo(format_castka(dotaz.value(4).toDouble())),
                            vpravo(format_castka(dotaz.value(5).toDouble())), new QStandardItem(dotaz.value(6).toString())});
}

Vysledek<Sestava> TForm105::sestava() const
{
    const auto d = aktualni();
    if (!d)
        return Chyba{QStringLiteral("Žádný doklad.")};
    // The print is built for the selected document, together with the data module's default values
    // and template folder.
    return sestava_ucetniho_dokladu(dm().dbData(), dm().tbGetDefHodnotu, dm().slozka_sablon, *d);
}
