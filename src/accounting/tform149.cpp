/*
 * Shows the journal lines of the VAT control statement for the chosen period in a read-only grid,
 * prints them as a list, and writes the statement file. The constructor sets the headers, adds the
 * preview action, and connects acVytvoritXml to vytvor with a callback that builds the file in the
 * given folder. It then lays out through rozvrhni and fills the grid once. zobraz reloads the rows
 * from radky_kontrolniho_hlaseni for obdobi() and turns each record into one row of text cells.
 */
#include "accounting/tform149.h"

#include "accounting/podani_ui.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Headers in the order zobraz appends cells: ten fixed fields, the bases, the taxes, then the two
// flags.
const QStringList sloupce = {QStringLiteral("Sekce"),     QStringLiteral("Text"),     QStringLiteral("Před."),
                             QStringLiteral("Rež."),      QStringLiteral("Zúčtováno"), QStringLiteral("DUZP"),
                             QStringLiteral("Přijetí"),   QStringLiteral("Doklad DPH"), QStringLiteral("DIČ"),
                             QStringLiteral("Počítadlo"), QStringLiteral("Základ 1"), QStringLiteral("Základ 2"),
                             QStringLiteral("Základ 3"),  QStringLiteral("Daň 1"),    QStringLiteral("Daň 2"),
                             QStringLiteral("Daň 3"),     QStringLiteral("§44"),      QStringLiteral("Poměr")};

// Numbers are right-aligned; all other cells keep the default alignment.
QStandardItem* bunka(const QString& text, bool cislo = false)
{
    auto* b = new QStandardItem(text);
    if (cislo)
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

// Always two decimals with a dot; for example, 1234.5 becomes 1234.50.
QString castka(double c)
{
    return QString::number(c, 'f', 2);
}

// An invalid date becomes an empty cell.
QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

} // namespace

TForm149::TForm149(QWidget* rodic)
    : DialogPodani(QStringLiteral("Form149"), QStringLiteral("Kontrolní hlášení"), formy_kontrolniho_hlaseni(), rodic)
{
    resize(1100, 600);
    qrKH = new QStandardItemModel(this);
    qrKH->setHorizontalHeaderLabels(sloupce);
    grKH = new QTableView(this);
    grKH->setObjectName(QStringLiteral("grKH"));
    grKH->setModel(qrKH);
    grKH->setSelectionBehavior(QAbstractItemView::SelectRows);
    grKH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grKH->verticalHeader()->setDefaultSectionSize(22);
    grKH->horizontalHeader()->setDefaultSectionSize(80);
    // Column 1 holds the text, so it gets more room than the default width of 80.
    grKH->setColumnWidth(1, 220);

    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {},
                           {QKeySequence(Qt::CTRL | Qt::Key_P)});
    connect(acNahled, &QAction::triggered, this, &TForm149::nahled);
    connect(acVytvoritXml, &QAction::triggered, this, [this] {
        vytvor(
            [this](const QString& slozka) {
                // The file is built for the period and form selected at the moment of the click.
                return vytvor_kontrolni_hlaseni(dm().dbData(), dm().tbGetDefHodnotu, obdobi(), forma(), slozka,
                                                QDate::currentDate());
            },
            QStringLiteral("DPHKH1"));
    });
    rozvrhni(grKH, {acNahled});
    zobraz();
}

void TForm149::zobraz()
{
    // Old rows are removed first, so a failed load leaves the grid empty behind the warning.
    qrKH->removeRows(0, qrKH->rowCount());
    const auto radky = radky_kontrolniho_hlaseni(dm().dbData(), obdobi());
    if (!radky) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), radky.chyba());
        return;
    }
    for (const RadekKontrolnihoHlaseni& r : *radky) {
        QList<QStandardItem*> radek{bunka(r.sekce), bunka(r.text), bunka(QString::number(r.predmet), true),
                                    bunka(QString::number(r.rezim), true), bunka(datum(r.zuctovano)),
                                    bunka(datum(r.plneni)), bunka(datum(r.prijato)), bunka(r.doklad_dph), bunka(r.dic),
                                    bunka(QString::number(r.id), true)};
        // Bases and then taxes add as many cells as the record holds, after the ten fixed ones.
        for (const double z : r.zaklad)
            radek << bunka(castka(z), true);
        for (const double d : r.dan)
            radek << bunka(castka(d), true);
        // Each flag shows A when set and N otherwise.
        radek << bunka(r.zdph_44 ? QStringLiteral("A") : QStringLiteral("N"))
              << bunka(r.pomer ? QStringLiteral("A") : QStringLiteral("N"));
        qrKH->appendRow(radek);
    }
}

void TForm149::nahled()
{
    const ObdobiDph o = obdobi();
    // The print takes from UCTOVANO only rows whose section starts with A. or B. and that fall in
    // the period's months of its year. Rows are ordered by section, supply date and ID, and the
    // title joins the period text with the year.
    const Stav vysledek = nahled_seznamu(
        QStringLiteral("uc_kh.html"),
        QStringLiteral("SELECT * FROM UCTOVANO WHERE ((SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'A.') OR "
                       "(SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'B.')) AND MESIC >= ? AND MESIC <= ? AND ROK = ? "
                       "ORDER BY KH_SEKCE, PLNENI, ID"),
        {o.mesic_od(), o.mesic_do(), o.rok}, QStringLiteral("%1 %2").arg(o.popis()).arg(o.rok), this);
    if (!vysledek)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vysledek.chyba());
}
