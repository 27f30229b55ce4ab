/*
 * The meal-voucher order dialog. Rows for the given workers come from stravenky_pracovniku and are
 * kept in radky_, while the grid shows each one with an editable count and value that both start
 * at 0. Dosadit všem copies the two top fields into every row, Smazat removes a row, and Vytvořit
 * turns the grid into an order through objednavka and writes it with zapis_stravenky into the
 * chosen folder.
 */
#include "payroll/tform139.h"

#include "db/tdm.h"
#include "legacy/slozka_dat.h"
#include "ui/akce.h"

#include <QAction>
#include <QToolButton>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the grid.
enum Sloupec { Prijmeni, Jmeno, Pocet, Hodnota };

// A short field that accepts up to five digits or nothing.
QLineEdit* ciselne(QWidget* rodic, const QString& nazev, const QString& text)
{
    auto* p = new QLineEdit(text, rodic);
    p->setObjectName(nazev);
    p->setMaxLength(5);
    p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), p));
    p->setMaximumWidth(60);
    return p;
}

QTableWidgetItem* bunka(const QString& text, bool upravit)
{
    auto* b = new QTableWidgetItem(text);
    // Cells are read-only unless upravit is set.
    if (!upravit)
        b->setFlags(b->flags() & ~Qt::ItemIsEditable);
    return b;
}

} // namespace

TForm139::TForm139(const QList<int>& cisla_pracovniku, QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form139"));
    setWindowTitle(QStringLiteral("Stravenky SODEXO"));
    scDirExport = new QLineEdit(this);
    scDirExport->setObjectName(QStringLiteral("scDirExport"));
    // The values offered by default for Dosadit všem: 20 vouchers of 90.
    scPocet = ciselne(this, QStringLiteral("scPocet"), QStringLiteral("20"));
    scHodnota = ciselne(this, QStringLiteral("scHodnota"), QStringLiteral("90"));
    acDosadit = vytvor_akci(this, QStringLiteral("acDosadit"), QStringLiteral("Dosadit všem"));
    acSmazat = vytvor_akci(this, QStringLiteral("acSmazat"), QStringLiteral("Smazat"),
                           QStringLiteral("Vyřadí pracovníka z objednávky"), {Qt::CTRL | Qt::Key_Delete});
    acVytvorit = vytvor_akci(this, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit CSV SODEXO..."));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acDosadit, &QAction::triggered, this, &TForm139::dosad);
    connect(acSmazat, &QAction::triggered, this, [this] {
        // With no current row nothing is removed.
        if (const int radek = grStravenky->currentRow(); radek >= 0)
            grStravenky->removeRow(radek);
    });
    connect(acVytvorit, &QAction::triggered, this, &TForm139::vytvor);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    grStravenky = new QTableWidget(0, 4, this);
    grStravenky->setObjectName(QStringLiteral("grStravenky"));
    grStravenky->setHorizontalHeaderLabels(
        {QStringLiteral("Příjmení"), QStringLiteral("Jméno"), QStringLiteral("Počet"), QStringLiteral("Hodnota")});
    grStravenky->verticalHeader()->hide();
    grStravenky->setSelectionBehavior(QAbstractItemView::SelectRows);
    grStravenky->horizontalHeader()->setStretchLastSection(true);

    // Without an open database the path stays empty and the grid has no rows.
    if (Tdm::instance() && dm().databaze_otevrena()) {
        const auto slozka = dm().hodnota_text(QStringLiteral("dir_export"));
        if (slozka)
            scDirExport->setText(QDir::toNativeSeparators(mistni_cesta(slozka->trimmed(), vychozi_jednotky())));
        const auto radky = stravenky_pracovniku(dm().dbData(), cisla_pracovniku);
        if (radky)
            radky_ = *radky;
        else
            QMessageBox::warning(this, QStringLiteral("Tarvel"), radky.chyba());
    }
    // Every row starts at 0 vouchers of 0 regardless of the defaults above; they are filled in
    // only by Dosadit všem or by editing.
    grStravenky->setRowCount(int(radky_.size()));
    for (int i = 0; i < radky_.size(); ++i) {
        grStravenky->setItem(i, Prijmeni, bunka(radky_[i].prijmeni, false));
        grStravenky->setItem(i, Jmeno, bunka(radky_[i].jmeno, false));
        grStravenky->setItem(i, Pocet, bunka(QStringLiteral("0"), true));
        grStravenky->setItem(i, Hodnota, bunka(QStringLiteral("0"), true));
        // The surname cell keeps the row's index into radky_, so removed rows do not shift the
        // mapping. After row 1 of 3 is deleted, grid row 1 still points to radky_[2].
        grStravenky->item(i, Prijmeni)->setData(Qt::UserRole, i);
    }

    auto* cesta = new QFormLayout;
    cesta->addRow(QStringLiteral("Cesta"), scDirExport);
    auto* dosadit = new QHBoxLayout;
    dosadit->addWidget(tlacitko_akce(acDosadit, this, QSize(120, 28)));
    dosadit->addWidget(scPocet);
    dosadit->addWidget(new QLabel(QStringLiteral("kusů v hodnotě"), this));
    dosadit->addWidget(scHodnota);
    dosadit->addStretch();
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acSmazat, this, QSize(110, 30)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acVytvorit, this, QSize(180, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(cesta);
    rozlozeni->addLayout(dosadit);
    rozlozeni->addWidget(grStravenky);
    rozlozeni->addLayout(tlacitka);
    resize(560, 480);
}

void TForm139::dosad()
{
    for (int i = 0; i < grStravenky->rowCount(); ++i) {
        // An empty top field gives 0 through toInt.
        grStravenky->item(i, Pocet)->setText(QString::number(scPocet->text().toInt()));
        grStravenky->item(i, Hodnota)->setText(QString::number(scHodnota->text().toInt()));
    }
}

// Rebuilds each remaining row from radky_ with the count and value parsed from the grid, and stops
// at the first bad cell. The grid cells have no validator, so the text is trimmed and must be a
// whole number 0 or above; an empty cell fails toInt and is refused.
Vysledek<QList<Stravenka>> TForm139::objednavka() const
{
    QList<Stravenka> objednavka;
    for (int i = 0; i < grStravenky->rowCount(); ++i) {
        Stravenka s = radky_.at(grStravenky->item(i, Prijmeni)->data(Qt::UserRole).toInt());
        for (const auto& [sloupec, cil, nazev] : {std::tuple{Pocet, &s.pocet, "Počet"}, {Hodnota, &s.hodnota, "Hodnota"}}) {
            bool ok = false;
            const QString text = grStravenky->item(i, sloupec)->text().trimmed();
            *cil = text.toInt(&ok);
            if (!ok || *cil < 0)
                return Chyba{QStringLiteral("%1 u pracovníka %2 %3 není celé číslo 0 nebo větší: „%4“.")
                                 .arg(QString::fromUtf8(nazev), s.prijmeni, s.jmeno, text)};
        }
        objednavka << s;
    }
    return objednavka;
}

void TForm139::vytvor()
{
    const auto radky = objednavka();
    if (!radky) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), radky.chyba());
        return;
    }
    // The folder is taken from the field as typed. The dialog stays open after success.
    const auto zapsano = zapis_stravenky(mistni_cesta(scDirExport->text().trimmed()), *radky);
    if (!zapsano)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), zapsano.chyba());
    else
        QMessageBox::information(this, QStringLiteral("Tarvel"), QStringLiteral("Hotovo"));
}
