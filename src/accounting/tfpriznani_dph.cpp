/*
 * Shows the VAT return inside the DialogPodani frame, which provides obdobi(), forma(),
 * acVytvoritXml and the layout through rozvrhni. zobraz() reads the VAT code sums for the selected
 * period, builds a Priznani from them and fills a read-only table of form lines plus a summary
 * label. The XML action gives vytvor a function that writes the return for the current period and
 * form into the folder vytvor chooses.
 */
#include "accounting/tfpriznani_dph.h"

#include "db/tdm.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Formats a whole amount with Czech digit grouping and aligns it right; the model takes ownership
// once the item is appended.
QStandardItem* cislo(qint64 hodnota)
{
    auto* b = new QStandardItem(QLocale(QLocale::Czech).toString(hodnota));
    b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

} // namespace

TFPriznaniDph::TFPriznaniDph(QWidget* rodic)
    : DialogPodani(QStringLiteral("FPriznaniDph"), QStringLiteral("Přiznání k DPH"), formy_priznani_dph(), rodic)
{
    resize(640, 560);
    auto* telo = new QWidget(this);
    qrRadky = new QStandardItemModel(this);
    qrRadky->setHorizontalHeaderLabels({QStringLiteral("Řádek"), QStringLiteral("Základ daně"), QStringLiteral("Daň")});
    grRadky = new QTableView(telo);
    grRadky->setObjectName(QStringLiteral("grRadky"));
    grRadky->setModel(qrRadky);
    grRadky->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grRadky->verticalHeader()->hide();
    grRadky->horizontalHeader()->setStretchLastSection(true);
    grRadky->setColumnWidth(1, 180);
    lbVysledek = new QLabel(telo);
    lbVysledek->setObjectName(QStringLiteral("lbVysledek"));
    lbVysledek->setWordWrap(true);
    auto* rozlozeni = new QVBoxLayout(telo);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(grRadky, 1);
    rozlozeni->addWidget(lbVysledek);

    // The lambda reads obdobi() and forma() when it is clicked, so the file follows the current
    // selection rather than the one at construction.
    connect(acVytvoritXml, &QAction::triggered, this, [this] {
        vytvor(
            [this](const QString& slozka) {
                return vytvor_priznani_dph(dm().dbData(), dm().tbGetDefHodnotu, obdobi(), forma(), slozka,
                                           QDate::currentDate());
            },
            QStringLiteral("DPHDP3"));
    });
    // zobraz uses qrRadky and lbVysledek, so it is called only after both exist and the body is
    // placed.
    rozvrhni(telo);
    zobraz();
}

void TFPriznaniDph::zobraz()
{
    // The old rows and message are cleared first, so a failed read leaves an empty table with only
    // the error text.
    qrRadky->removeRows(0, qrRadky->rowCount());
    lbVysledek->clear();
    const auto kody = soucty_kodu_dph(dm().dbData(), obdobi());
    // A failed read of the code sums is turned into a failed Priznani, so the single check below
    // handles both failures.
    const auto priznani = kody ? sestav_priznani(*kody) : Vysledek<Priznani>(Chyba{kody.chyba()});
    if (!priznani) {
        lbVysledek->setText(priznani.chyba());
        return;
    }
    for (const Priznani::Radek& r : priznani->radky) {
        auto* radek = new QStandardItem(QString::number(r.radek));
        radek->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Lines without tax get an empty cell rather than a zero.
        qrRadky->appendRow({radek, cislo(r.zaklad), r.ma_dan ? cislo(r.dan) : new QStandardItem});
    }
    // The sign selects the wording. A value of zero or more is the tax due; a negative value is an
    // excess deduction shown as its absolute value, so -1500 appears as "nadměrný odpočet (ř. 65):
    // 1 500 Kč".
    const qint64 vysledek = priznani->vysledek();
    lbVysledek->setText(QStringLiteral("Daň na výstupu (ř. 62): %1 Kč, odpočet (ř. 63): %2 Kč, %3: %4 Kč")
                            .arg(QLocale(QLocale::Czech).toString(priznani->dan_vystup),
                                 QLocale(QLocale::Czech).toString(priznani->odpocet),
                                 vysledek >= 0 ? QStringLiteral("vlastní daňová povinnost (ř. 64)")
                                               : QStringLiteral("nadměrný odpočet (ř. 65)"),
                                 QLocale(QLocale::Czech).toString(qAbs(vysledek))));
}
