#include "accounting/tform149.h"

#include "db/tdm.h"
#include "legacy/slozka_dat.h"
#include "ui/akce.h"
#include "ui/nahled.h"
#include "ui/odkaz.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList sloupce = {QStringLiteral("Sekce"),     QStringLiteral("Text"),     QStringLiteral("Před."),
                             QStringLiteral("Rež."),      QStringLiteral("Zúčtováno"), QStringLiteral("DUZP"),
                             QStringLiteral("Přijetí"),   QStringLiteral("Doklad DPH"), QStringLiteral("DIČ"),
                             QStringLiteral("Počítadlo"), QStringLiteral("Základ 1"), QStringLiteral("Základ 2"),
                             QStringLiteral("Základ 3"),  QStringLiteral("Daň 1"),    QStringLiteral("Daň 2"),
                             QStringLiteral("Daň 3"),     QStringLiteral("§44"),      QStringLiteral("Poměr")};

// The portal's page where a prepared file is loaded; the host is a setting of its own.
const QString cesta_portalu = QStringLiteral("/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPHKH1");

QStandardItem* bunka(const QString& text, bool cislo = false)
{
    auto* b = new QStandardItem(text);
    if (cislo)
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

QString castka(double c)
{
    return QString::number(c, 'f', 2);
}

QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

} // namespace

TForm149::TForm149(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form149"));
    setWindowTitle(QStringLiteral("Kontrolní hlášení"));
    resize(1100, 600);

    scObdobi = new QComboBox(this);
    scObdobi->setObjectName(QStringLiteral("scObdobi"));
    scObdobi->addItems(volby_obdobi());
    scObdobi->setCurrentIndex(vychozi_volba_obdobi(QDate::currentDate()));
    scForma = new QComboBox(this);
    scForma->setObjectName(QStringLiteral("scForma"));
    scForma->addItems(formy_kontrolniho_hlaseni());
    lbSlozka = new QLabel(this);
    lbSlozka->setObjectName(QStringLiteral("lbSlozka"));
    lbSlozka->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const auto slozka = slozka_exportu();
    lbSlozka->setText(slozka ? QDir::toNativeSeparators(*slozka) : slozka.chyba());

    qrKH = new QStandardItemModel(this);
    qrKH->setHorizontalHeaderLabels(sloupce);
    grKH = new QTableView(this);
    grKH->setObjectName(QStringLiteral("grKH"));
    grKH->setModel(qrKH);
    grKH->setSelectionBehavior(QAbstractItemView::SelectRows);
    grKH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grKH->verticalHeader()->setDefaultSectionSize(22);
    grKH->horizontalHeader()->setDefaultSectionSize(80);
    grKH->setColumnWidth(1, 220);

    acZobrazit = vytvor_akci(this, QStringLiteral("acZobrazit"), QStringLiteral("Zobrazit"));
    acVytvoritXml = vytvor_akci(this, QStringLiteral("acVytvoritXml"), QStringLiteral("Vytvořit XML"));
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {},
                           {QKeySequence(Qt::CTRL | Qt::Key_P)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acZobrazit, &QAction::triggered, this, &TForm149::zobraz);
    connect(acVytvoritXml, &QAction::triggered, this, &TForm149::vytvor_xml);
    connect(acNahled, &QAction::triggered, this, &TForm149::nahled);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    connect(scObdobi, &QComboBox::currentIndexChanged, this, &TForm149::zobraz);

    auto* volby = new QFormLayout;
    volby->addRow(QStringLiteral("Období"), scObdobi);
    volby->addRow(QStringLiteral("Forma"), scForma);
    volby->addRow(QStringLiteral("Vygenerovaný XML soubor najdete ve složce:"), lbSlozka);
    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acZobrazit, acVytvoritXml, acNahled})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(140, 36)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(volby);
    rozlozeni->addWidget(grKH, 1);
    rozlozeni->addLayout(tlacitka);
    zobraz();
}

ObdobiDph TForm149::obdobi() const
{
    return obdobi_z_volby(dm().ucetni_rok, scObdobi->currentIndex());
}

Vysledek<QString> TForm149::slozka_exportu() const
{
    ZKUS_PRIRAD(const QString nastavena, dm().hodnota_text(QStringLiteral("dir_export")));
    const QString slozka = mistni_cesta(nastavena.trimmed(), vychozi_jednotky());
    // A drive this machine does not map would otherwise become a folder under the program's.
    if (nastavena.trimmed().isEmpty() || QFileInfo(slozka).isRelative())
        return Chyba{QStringLiteral("Složku pro export „%1“ (hodnota dir_export) na tomto počítači nelze použít; "
                                    "nastavte ji v nastavení firmy.")
                         .arg(nastavena)};
    return slozka;
}

void TForm149::zobraz()
{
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
        for (const double z : r.zaklad)
            radek << bunka(castka(z), true);
        for (const double d : r.dan)
            radek << bunka(castka(d), true);
        radek << bunka(r.zdph_44 ? QStringLiteral("A") : QStringLiteral("N"))
              << bunka(r.pomer ? QStringLiteral("A") : QStringLiteral("N"));
        qrKH->appendRow(radek);
    }
}

void TForm149::vytvor_xml()
{
    const auto slozka = slozka_exportu();
    const auto soubor = slozka ? vytvor_kontrolni_hlaseni(dm().dbData(), dm().tbGetDefHodnotu, obdobi(),
                                                          scForma->currentText().at(0), *slozka, QDate::currentDate())
                               : Vysledek<QString>(Chyba{slozka.chyba()});
    if (!soubor) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), soubor.chyba());
        return;
    }
    const QFileInfo info(*soubor);
    if (dotaz(QStringLiteral("Byl vytvořen soubor  \"%1\".\n\nJe umístěn ve složce:   %2\n\n"
                             "Chcete pokračovat v načtení tohoto souboru do EPO?")
                  .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
              this))
        otevri_adresu(dm().cti_nastaveni(QStringLiteral("EPO"), QStringLiteral("Adresa"), "https://adisspr.mfcr.cz")
                          + cesta_portalu,
                      this);
}

void TForm149::nahled()
{
    const ObdobiDph o = obdobi();
    const Stav vysledek = nahled_seznamu(
        QStringLiteral("uc_kh.html"),
        QStringLiteral("SELECT * FROM UCTOVANO WHERE ((SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'A.') OR "
                       "(SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'B.')) AND MESIC >= ? AND MESIC <= ? AND ROK = ? "
                       "ORDER BY KH_SEKCE, PLNENI, ID"),
        {o.mesic_od(), o.mesic_do(), o.rok}, QStringLiteral("%1 %2").arg(o.popis()).arg(o.rok), this);
    if (!vysledek)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vysledek.chyba());
}
