#include "app/tfnova_firma.h"

#include "db/nova_firma.h"
#include "db/tdm.h"
#include "office/ares.h"
#include "ui/akce.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* pole(QWidget* rodic, const char* nazev, int delka)
{
    auto* p = new QLineEdit(rodic);
    p->setObjectName(QString::fromLatin1(nazev));
    p->setMaxLength(delka);
    return p;
}

} // namespace

TFNovaFirma::TFNovaFirma(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FNovaFirma"));
    setWindowTitle(QStringLiteral("Nová účetní jednotka"));
    scIco = pole(this, "scIco", 8);
    scIco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), scIco));
    scNazev = pole(this, "scNazev", 100);
    scUlice = pole(this, "scUlice", 100);
    scObec = pole(this, "scObec", 100);
    scPsc = pole(this, "scPsc", 10);
    scDic = pole(this, "scDic", 15);
    scSoubor = pole(this, "scSoubor", 60);
    chPlatceDph = new QCheckBox(QStringLiteral("Plátce DPH"), this);
    chPlatceDph->setObjectName(QStringLiteral("chPlatceDph"));
    chOsnova = new QCheckBox(QStringLiteral("Naplnit účtový rozvrh podle vzorové osnovy"), this);
    chOsnova->setObjectName(QStringLiteral("chOsnova"));
    chOsnova->setChecked(true);
    scRok = new QSpinBox(this);
    scRok->setObjectName(QStringLiteral("scRok"));
    scRok->setRange(1990, 2100);
    scRok->setValue(QDate::currentDate().year());

    acAres = vytvor_akci(this, QStringLiteral("acAres"), QStringLiteral("Ares"),
                         QStringLiteral("Doplnit název, sídlo a DIČ z registru ARES."));
    acVytvorit = vytvor_akci(this, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"),
                             QStringLiteral("Vytvořit databázi nové účetní jednotky."));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), QString(), {QKeySequence(Qt::Key_Escape)});
    connect(acAres, &QAction::triggered, this, &TFNovaFirma::ares);
    connect(acVytvorit, &QAction::triggered, this, &TFNovaFirma::vytvor);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    const auto ares_jen_s_icem = [this] { acAres->setEnabled(je_platne_ico(scIco->text())); };
    connect(scIco, &QLineEdit::textChanged, this, ares_jen_s_icem);
    ares_jen_s_icem();

    // The file name follows the name and the year until the user writes one of their own.
    connect(scNazev, &QLineEdit::textChanged, this, &TFNovaFirma::navrhni_soubor);
    connect(scRok, &QSpinBox::valueChanged, this, &TFNovaFirma::navrhni_soubor);
    connect(scSoubor, &QLineEdit::textEdited, this, [this] { soubor_upraven_ = true; });
    navrhni_soubor();

    auto* ico = new QHBoxLayout;
    ico->addWidget(scIco);
    ico->addWidget(tlacitko_akce(acAres, this));
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("IČO"), ico);
    formular->addRow(QStringLiteral("Název"), scNazev);
    formular->addRow(QStringLiteral("Ulice"), scUlice);
    formular->addRow(QStringLiteral("Obec"), scObec);
    formular->addRow(QStringLiteral("PSČ"), scPsc);
    formular->addRow(QStringLiteral("DIČ"), scDic);
    formular->addRow(QString(), chPlatceDph);
    formular->addRow(QStringLiteral("Účetní rok"), scRok);
    formular->addRow(QStringLiteral("Soubor databáze"), scSoubor);
    auto* slozka = new QLabel(Tdm::instance() ? dm().dir_data : QString(), this);
    slozka->setObjectName(QStringLiteral("lbSlozka"));
    formular->addRow(QStringLiteral("Složka"), slozka);
    formular->addRow(QString(), chOsnova);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acVytvorit, this));
    tlacitka->addWidget(tlacitko_akce(acZpet, this));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addLayout(tlacitka);
}

QString TFNovaFirma::soubor() const
{
    return bezpecny_nazev_souboru(scSoubor->text());
}

QString TFNovaFirma::nazev_firmy() const
{
    return scNazev->text().trimmed();
}

int TFNovaFirma::rok() const
{
    return scRok->value();
}

void TFNovaFirma::navrhni_soubor()
{
    if (!soubor_upraven_)
        scSoubor->setText(nazev_souboru_firmy(scNazev->text(), scRok->value()));
}

void TFNovaFirma::ares()
{
    const auto vysledek = zjisti_v_aresu(scIco->text(), ares_nastaveni());
    if (!vysledek) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vysledek.chyba());
        return;
    }
    const QMap<QString, QString> hodnoty = prenos_do_karty(vysledek->udaje, vychozi_zatrzeni(vysledek->udaje));
    const std::pair<const char*, QLineEdit*> pole[] = {
        {"FIRMA", scNazev}, {"ULICE", scUlice}, {"OBEC", scObec}, {"PSC", scPsc}, {"DIC", scDic}};
    for (const auto& [klic, editor] : pole)
        if (hodnoty.contains(QString::fromLatin1(klic)))
            editor->setText(hodnoty.value(QString::fromLatin1(klic)));
    chPlatceDph->setChecked(!vysledek->udaje.dic.isEmpty());
    if (vysledek->nedostupny())
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vysledek->zpravy.join(QLatin1Char('\n')));
}

void TFNovaFirma::vytvor()
{
    NovaFirma firma;
    firma.kde = dm().umisteni_firmy(soubor());
    firma.ico = scIco->text();
    firma.nazev = scNazev->text();
    firma.ulice = scUlice->text();
    firma.obec = scObec->text();
    firma.psc = scPsc->text();
    firma.dic = scDic->text();
    firma.platce_dph = chPlatceDph->isChecked();
    firma.rok = scRok->value();
    firma.osnova = chOsnova->isChecked();
    if (const Stav stav = vytvor_novou_firmu(firma, dm().tbGetDefHodnotu, dm().tbVzorovaOsnova); !stav) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"),
                             QStringLiteral("Účetní jednotku se nepodařilo vytvořit:\n") + stav.chyba());
        return;
    }
    accept();
}
