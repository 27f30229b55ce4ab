/*
 * Shows the EU summary statement for the chosen period. The upper grid holds the section B rows,
 * one per partner VAT ID and kind of supply, and the lower grid holds the invoices behind them.
 * zobraz loads the statement into hlaseni_ and shows the expected file path; vypln rebuilds both
 * grids from hlaseni_. Only the kind-of-supply cells can be edited, through a combo box; each
 * change goes through zmen_kod into hlaseni_, and then the grids are refilled. The XML action
 * writes hlaseni_.radky, so the kinds changed here are what is filed.
 */
#include "accounting/tform159.h"

#include "db/tdm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The kind of supply chosen from its two texts instead of typed.
class VolbaKoduPlneni : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Offers the texts from kody_plneni_eu. The model receives the whole chosen text, and zmen_kod
    // reads the kind from its first character.
    QWidget* createEditor(QWidget* rodic, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* volba = new QComboBox(rodic);
        volba->addItems(kody_plneni_eu());
        return volba;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

// Returns the first list text that begins with the code's digits. When no text matches, the bare
// number is shown.
QString text_kodu(int kod)
{
    for (const QString& text : kody_plneni_eu())
        if (text.startsWith(QString::number(kod)))
            return text;
    return QString::number(kod);
}

// Cells built here are read-only, and numbers are right-aligned. The kind cell is the one that
// vypln builds as editable.
QStandardItem* bunka(const QString& text, bool cislo = false)
{
    auto* b = new QStandardItem(text);
    b->setEditable(false);
    if (cislo)
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

QStandardItem* cislo(qint64 hodnota)
{
    return bunka(QString::number(hodnota), true);
}

} // namespace

TForm159::TForm159(QWidget* rodic)
    : DialogPodani(QStringLiteral("Form159"), QStringLiteral("Souhrnné hlášení"),
                   {QStringLiteral("Souhrnné"), QStringLiteral("Následné")}, rodic)
{
    resize(900, 640);
    auto* telo = new QWidget(this);
    edRadky = new QLineEdit(telo);
    edRadky->setObjectName(QStringLiteral("edRadky"));
    edRadky->setReadOnly(true);
    edRadky->setMaximumWidth(80);
    edSoubor = new QLineEdit(telo);
    edSoubor->setObjectName(QStringLiteral("edSoubor"));
    edSoubor->setReadOnly(true);
    auto* napoveda = new QLabel(QStringLiteral("Na portálu EPO zvolte „Načtení souboru“, vyberte tento soubor, "
                                               "zkontrolujte ho a podejte."),
                                telo);
    napoveda->setObjectName(QStringLiteral("lbNapoveda"));
    napoveda->setWordWrap(true);

    qrOddilB = new QStandardItemModel(this);
    qrOddilB->setHorizontalHeaderLabels({QStringLiteral("Řádek"), QStringLiteral("Počet"), QStringLiteral("Kč"),
                                         QStringLiteral("DIČ"), QStringLiteral("Kód plnění")});
    grOddilB = new QTableView(telo);
    grOddilB->setObjectName(QStringLiteral("grOddilB"));
    grOddilB->setModel(qrOddilB);
    // Only the kind column gets the combo editor. Every other cell is non-editable, so
    // AllEditTriggers opens an editor only there.
    grOddilB->setItemDelegateForColumn(sloupec_kod, new VolbaKoduPlneni(grOddilB));
    grOddilB->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grOddilB->verticalHeader()->hide();
    grOddilB->horizontalHeader()->setStretchLastSection(true);
    grOddilB->setColumnWidth(sloupec_dic, 160);
    // Every item change reaches zmen_kod, which ignores the changes made while vypln fills the
    // grid.
    connect(qrOddilB, &QStandardItemModel::itemChanged, this, &TForm159::zmen_kod);

    qrDoklady = new QStandardItemModel(this);
    qrDoklady->setHorizontalHeaderLabels({QStringLiteral("Řádek"), QStringLiteral("SU"), QStringLiteral("AU"),
                                          QStringLiteral("Měsíc"), QStringLiteral("Rok"), QStringLiteral("Kč"),
                                          QStringLiteral("DIČ"), QStringLiteral("Dávka"), QStringLiteral("Zúčtováno"),
                                          QStringLiteral("Původ")});
    grDoklady = new QTableView(telo);
    grDoklady->setObjectName(QStringLiteral("grDoklady"));
    grDoklady->setModel(qrDoklady);
    grDoklady->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDoklady->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDoklady->verticalHeader()->hide();
    grDoklady->horizontalHeader()->setDefaultSectionSize(70);
    // Column 6 holds the VAT ID.
    grDoklady->setColumnWidth(6, 140);
    grDoklady->horizontalHeader()->setStretchLastSection(true);

    auto* udaje = new QFormLayout;
    udaje->addRow(QStringLiteral("Řádky"), edRadky);
    udaje->addRow(QStringLiteral("XML soubor"), edSoubor);
    udaje->addRow(QString(), napoveda);
    auto* rozlozeni = new QVBoxLayout(telo);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addLayout(udaje);
    rozlozeni->addWidget(new QLabel(QStringLiteral("B. ODDÍL"), telo));
    rozlozeni->addWidget(grOddilB, 1);
    rozlozeni->addWidget(new QLabel(QStringLiteral("Uplatněné doklady"), telo));
    rozlozeni->addWidget(grDoklady, 1);

    connect(acVytvoritXml, &QAction::triggered, this, [this] {
        vytvor(
            [this](const QString& slozka) {
                // The XML is written from hlaseni_.radky as edited here, with nasledne choosing
                // the follow-up form.
                return vytvor_souhrnne_hlaseni(dm().dbData(), dm().tbGetDefHodnotu, obdobi(), nasledne(),
                                               hlaseni_.radky, slozka, QDate::currentDate());
            },
            QStringLiteral("DPHSHV"));
    });
    rozvrhni(telo);
    zobraz();
}

bool TForm159::nasledne() const
{
    // Index 1 is the second form passed to the base, Následné; index 0 is the regular statement.
    return scForma->currentIndex() == 1;
}

void TForm159::zobraz()
{
    // Without an export folder the path field stays empty.
    const auto slozka = slozka_exportu();
    edSoubor->setText(slozka ? QDir::toNativeSeparators(QDir(*slozka).filePath(nazev_souboru_souhrnneho_hlaseni(obdobi())))
                             : QString());
    const auto nactene = nacti_souhrnne_hlaseni(dm().dbData(), obdobi());
    // A failed load still refills the grids, empty, before the warning, so no rows from the
    // previous period remain.
    hlaseni_ = nactene ? *nactene : SouhrnneHlaseni{};
    vypln();
    if (!nactene)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), nactene.chyba());
}

void TForm159::vypln()
{
    // plni_ stays raised for the whole refill, so zmen_kod ignores any item change the refill
    // causes.
    plni_ = true;
    qrOddilB->removeRows(0, qrOddilB->rowCount());
    qrDoklady->removeRows(0, qrDoklady->rowCount());
    const QLocale cesky(QLocale::Czech);
    for (qsizetype i = 0; i < hlaseni_.radky.size(); ++i) {
        const RadekSouhrnnehoHlaseni& r = hlaseni_.radky[i];
        // This plain item stays editable, unlike the cells built by bunka, which makes it the one
        // cell the combo can change.
        auto* kod = new QStandardItem(text_kodu(r.kod_plneni));
        kod->setToolTip(QStringLiteral("Kód plnění řádku se vybírá ze seznamu."));
        // Row numbers start at 1, matching the grid row plus one that zmen_kod passes on.
        qrOddilB->appendRow({cislo(i + 1), cislo(r.pocet), bunka(cesky.toString(r.hodnota), true),
                             bunka(r.k_stat + r.c_vat), kod});
    }
    // An invoice has no accounts and is no journal line: its number stands as the origin,
    // the journal's batch once it is posted, the supply date as the date it counts by.
    for (const DokladSouhrnnehoHlaseni& d : hlaseni_.doklady)
        qrDoklady->appendRow({cislo(d.radek), bunka(QString()), bunka(QString()), cislo(d.plneni.month()),
                              cislo(d.plneni.year()), bunka(cesky.toString(d.zaklad, 'f', 2), true),
                              bunka(d.k_stat + d.c_vat), bunka(d.uct_davka ? QString::number(d.uct_davka) : QString(), true),
                              bunka(d.plneni.toString(QStringLiteral("d.M.yyyy"))), bunka(d.cislo)});
    // The count shown is of section B rows, not of invoices.
    edRadky->setText(QString::number(hlaseni_.radky.size()));
    plni_ = false;
}

void TForm159::zmen_kod(QStandardItem* bunka)
{
    // Changes outside the kind column, and changes made by vypln itself, are skipped.
    if (plni_ || bunka->column() != sloupec_kod)
        return;
    bool ok = false;
    // The kind is the first character of the chosen text. Only the goods and services kinds are
    // applied; any other choice leaves hlaseni_ unchanged.
    const int kod = bunka->text().left(1).toInt(&ok);
    if (ok && (kod == plneni_zbozi || kod == plneni_sluzby))
        zmen_kod_plneni(hlaseni_, bunka->row() + 1, kod);
    // The grids are always refilled. This resets a rejected choice to the row's stored kind and
    // shows whatever zmen_kod_plneni changed.
    vypln();
}
