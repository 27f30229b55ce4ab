#include "invoicing/tform56.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "invoicing/tform102.h"
#include "invoicing/vlastni_ucty.h"
#include "office/tform2.h"
#include "ui/akce.h"
#include "ui/pole_data.h"
#include "ui/tfdotaz.h"
#include "ui/vzhled.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* radek(QWidget* rodic, const char* nazev, int delka, const char* znaky = nullptr)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    pole->setMaxLength(delka);
    if (znaky)
        pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(znaky)), pole));
    return pole;
}

QPlainTextEdit* memo(QWidget* rodic, const char* nazev)
{
    auto* pole = new QPlainTextEdit(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    return pole;
}

PoleData* datum(QWidget* rodic, const char* nazev)
{
    auto* pole = new PoleData(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    return pole;
}

QWidget* stranka(QWidget* rodic, QLayout* obsah)
{
    auto* s = new QWidget(rodic);
    s->setLayout(obsah);
    return s;
}


const QStringList sloupce_polozek{QStringLiteral("Kód"),  QStringLiteral("Název"),   QStringLiteral("Množství"),
                                  QStringLiteral("MJ"),   QStringLiteral("Jedn. cena"), QStringLiteral("Sleva"),
                                  QStringLiteral("Sazba"), QStringLiteral("Základ"),  QStringLiteral("DPH"),
                                  QStringLiteral("Včetně"), QStringLiteral("Typ položky")};

} // namespace

TForm56::TForm56(const NastaveniFaktur& nastaveni, QWidget* rodic) : QDialog(rodic), nastaveni_(nastaveni)
{
    setObjectName(QStringLiteral("Form56"));
    setWindowTitle(QStringLiteral("Detail faktury vydané"));

    scCfa = radek(this, "scCfa", 18);
    scVS = radek(this, "scVS", 10, "[0-9]*");
    scSS = radek(this, "scSS", 10, "[0-9]*");
    scKS = radek(this, "scKS", 4, "[0-9]*");
    scTypDokladu = new QComboBox(this);
    scTypDokladu->setObjectName(QStringLiteral("scTypDokladu"));
    scTypDokladu->addItems(typy_dokladu());
    scDVy = datum(this, "scDVy");
    scDPl = datum(this, "scDPl");
    scDSp = datum(this, "scDSp");
    scZpusobUhrady = new QComboBox(this);
    scZpusobUhrady->setObjectName(QStringLiteral("scZpusobUhrady"));
    scZpusobUhrady->setEditable(true);
    scZpusobUhrady->addItems(zpusoby_uhrady());
    scZpusobUhrady->lineEdit()->setMaxLength(20);
    scBanUcet = radek(this, "scBanUcet", 20, "[0-9-]*");
    scBanKod = radek(this, "scBanKod", 4, "[0-9]*");

    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {},
                           {Qt::Key_F2, Qt::Key_F12, QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_S)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    acPridatPolozku = vytvor_akci(this, QStringLiteral("acPridatPolozku"), QStringLiteral("Přidat"), {}, {Qt::Key_Insert});
    acOpravitPolozku = vytvor_akci(this, QStringLiteral("acOpravitPolozku"), QStringLiteral("Opravit"));
    acSmazatPolozku = vytvor_akci(this, QStringLiteral("acSmazatPolozku"), QStringLiteral("Smazat"));
    acKopiePolozky = vytvor_akci(this, QStringLiteral("acKopiePolozky"), QStringLiteral("Kopie"), {},
                                 {QKeySequence(Qt::CTRL | Qt::Key_K)});
    acVybratAdresu = vytvor_akci(this, QStringLiteral("acVybratAdresu"), QStringLiteral("..."),
                                 QStringLiteral("Vybrat odběratele z adresáře"));
    acZrusitAdresu = vytvor_akci(this, QStringLiteral("acZrusitAdresu"), QStringLiteral("X"),
                                 QStringLiteral("Zrušit propojení s adresářem"));
    acVybratUcet = vytvor_akci(this, QStringLiteral("acVybratUcet"), QStringLiteral("..."),
                               QStringLiteral("Vybrat z vlastních bankovních účtů"));

    // A button's text drops a trailing "..." unless it is set as the icon text itself.
    for (QAction* a : {acVybratAdresu, acVybratUcet})
        a->setIconText(QStringLiteral("..."));

    auto* hlavicka = new QGridLayout;
    const auto popisek = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    hlavicka->addWidget(popisek("Číslo"), 0, 0);
    hlavicka->addWidget(scCfa, 0, 1);
    hlavicka->addWidget(popisek("VS"), 0, 2);
    hlavicka->addWidget(scVS, 0, 3);
    hlavicka->addWidget(popisek("SS, KS"), 0, 4);
    auto* symboly = new QHBoxLayout;
    symboly->addWidget(scSS);
    symboly->addWidget(scKS);
    hlavicka->addLayout(symboly, 0, 5);
    hlavicka->addWidget(popisek("Typ dokladu"), 1, 0);
    hlavicka->addWidget(scTypDokladu, 1, 1);
    hlavicka->addWidget(popisek("Úhrada"), 1, 2);
    hlavicka->addWidget(scZpusobUhrady, 1, 3);
    hlavicka->addWidget(popisek("Na účet"), 1, 4);
    auto* ucet = new QHBoxLayout;
    ucet->addWidget(scBanUcet);
    ucet->addWidget(scBanKod);
    ucet->addWidget(tlacitko_akce(acVybratUcet, this, QSize(30, 24)));
    hlavicka->addLayout(ucet, 1, 5);
    hlavicka->addWidget(popisek("Vystavení"), 2, 0);
    hlavicka->addWidget(scDVy, 2, 1);
    hlavicka->addWidget(popisek("Plnění"), 2, 2);
    hlavicka->addWidget(scDPl, 2, 3);
    hlavicka->addWidget(popisek("Splatnost"), 2, 4);
    hlavicka->addWidget(scDSp, 2, 5);

    pcZalozky = new QTabWidget(this);
    pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
    scAdrNazev = radek(this, "scAdrNazev", 100);
    scAdrKontakt = radek(this, "scAdrKontakt", 100);
    scAdrUlice = radek(this, "scAdrUlice", 100);
    scAdrPsc = radek(this, "scAdrPsc", 10, "[0-9 ]*");
    scAdrMesto = radek(this, "scAdrMesto", 100);
    scAdrIco = radek(this, "scAdrIco", 8, "[0-9]*");
    scAdrDic = radek(this, "scAdrDic", 15);
    auto* adresa = new QFormLayout;
    auto* nazev = new QHBoxLayout;
    nazev->addWidget(scAdrNazev);
    nazev->addWidget(tlacitko_akce(acVybratAdresu, this, QSize(30, 24)));
    nazev->addWidget(tlacitko_akce(acZrusitAdresu, this, QSize(30, 24)));
    adresa->addRow(QStringLiteral("Název"), nazev);
    adresa->addRow(QStringLiteral("Kontakt"), scAdrKontakt);
    adresa->addRow(QStringLiteral("Ulice"), scAdrUlice);
    auto* obec = new QHBoxLayout;
    obec->addWidget(scAdrPsc, 1);
    obec->addWidget(scAdrMesto, 4);
    adresa->addRow(QStringLiteral("PSČ, obec"), obec);
    auto* ico = new QHBoxLayout;
    ico->addWidget(scAdrIco);
    ico->addWidget(scAdrDic);
    adresa->addRow(QStringLiteral("IČO, DIČ"), ico);
    pcZalozky->addTab(stranka(this, adresa), QStringLiteral("     Adresa     "));

    scDAdrNazev = radek(this, "scDAdrNazev", 60);
    scDAdrKontakt = radek(this, "scDAdrKontakt", 40);
    scDAdrUlice = radek(this, "scDAdrUlice", 40);
    scDAdrPsc = radek(this, "scDAdrPsc", 5, "[0-9]*");
    scDAdrMesto = radek(this, "scDAdrMesto", 40);
    auto* dodaci = new QFormLayout;
    dodaci->addRow(QStringLiteral("Název"), scDAdrNazev);
    dodaci->addRow(QStringLiteral("Kontakt"), scDAdrKontakt);
    dodaci->addRow(QStringLiteral("Ulice"), scDAdrUlice);
    auto* dobec = new QHBoxLayout;
    dobec->addWidget(scDAdrPsc, 1);
    dobec->addWidget(scDAdrMesto, 4);
    dodaci->addRow(QStringLiteral("PSČ, obec"), dobec);
    pcZalozky->addTab(stranka(this, dodaci), QStringLiteral("     Dodací adresa     "));

    grPolozky = new QTableWidget(0, int(sloupce_polozek.size()), this);
    grPolozky->setObjectName(QStringLiteral("grPolozky"));
    grPolozky->setHorizontalHeaderLabels(sloupce_polozek);
    grPolozky->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPolozky->setSelectionMode(QAbstractItemView::SingleSelection);
    grPolozky->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPolozky->verticalHeader()->hide();
    grPolozky->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grPolozky->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* polozky = new QVBoxLayout;
    polozky->addWidget(grPolozky);
    auto* akce_polozek = new QHBoxLayout;
    for (QAction* a : {acPridatPolozku, acOpravitPolozku, acKopiePolozky, acSmazatPolozku})
        akce_polozek->addWidget(tlacitko_akce(a, this, QSize(100, 28)));
    akce_polozek->addStretch();
    polozky->addLayout(akce_polozek);
    pcZalozky->addTab(stranka(this, polozky), QStringLiteral("     Položky     "));

    scText1 = memo(this, "scText1");
    scText2 = memo(this, "scText2");
    auto* texty = new QFormLayout;
    texty->addRow(QStringLiteral("Text před položkami"), scText1);
    texty->addRow(QStringLiteral("Text za položkami"), scText2);
    pcZalozky->addTab(stranka(this, texty), QStringLiteral("     Texty     "));

    scInterniPoznamka = memo(this, "scInterniPoznamka");
    scBlokovat = new QCheckBox(QStringLiteral("Blokovat doklad proti zaúčtování"), this);
    scBlokovat->setObjectName(QStringLiteral("scBlokovat"));
    lbZauctovano = new QLabel(this);
    lbZauctovano->setObjectName(QStringLiteral("lbZauctovano"));
    auto* doplnujici = new QFormLayout;
    doplnujici->addRow(QStringLiteral("Interní poznámka"), scInterniPoznamka);
    doplnujici->addRow(QString(), scBlokovat);
    doplnujici->addRow(QStringLiteral("Zaúčtováno dokladem"), lbZauctovano);
    pcZalozky->addTab(stranka(this, doplnujici), QStringLiteral("     Doplňující údaje     "));
    pcZalozky->setCurrentIndex(2);

    // The recapitulation: rows by rate, then the sum; columns base, VAT, total.
    auto* rekapitulace = new QGridLayout;
    const QStringList nadpisy{QStringLiteral("Sazba"), QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("Včetně")};
    for (int s = 0; s < nadpisy.size(); ++s)
        rekapitulace->addWidget(new QLabel(nadpisy[s], this), 0, s);
    for (int r = 0; r < 5; ++r) {
        rekapitulace->addWidget(new QLabel(this), r + 1, 0);
        for (int s = 0; s < 3; ++s) {
            auto* hodnota = new QLabel(this);
            hodnota->setAlignment(Qt::AlignRight);
            hodnota->setObjectName(QStringLiteral("lbRekapitulace%1%2").arg(r).arg(s));
            rekapitulace->addWidget(hodnota, r + 1, s + 1);
            rekapitulace_ << hodnota;
        }
    }
    qobject_cast<QLabel*>(rekapitulace->itemAtPosition(1, 0)->widget())->setText(QStringLiteral("0"));
    qobject_cast<QLabel*>(rekapitulace->itemAtPosition(5, 0)->widget())->setText(QStringLiteral("∑"));
    const QList<double> sazby{nastaveni.sazby.s1, nastaveni.sazby.s2, nastaveni.sazby.s3};
    for (int r = 0; r < 3; ++r)
        qobject_cast<QLabel*>(rekapitulace->itemAtPosition(r + 2, 0)->widget())->setText(text_sazby(sazby[r]) + QLatin1Char('%'));
    scZaokrouhlit = new QComboBox(this);
    scZaokrouhlit->setObjectName(QStringLiteral("scZaokrouhlit"));
    scZaokrouhlit->addItems(rezimy_zaokrouhleni());
    lbZaokrouhleni = new QLabel(this);
    lbZaokrouhleni->setObjectName(QStringLiteral("lbZaokrouhleni"));
    lbZaokrouhleni->setAlignment(Qt::AlignRight);
    lbCelkem = new QLabel(this);
    lbCelkem->setObjectName(QStringLiteral("lbCelkem"));
    lbCelkem->setAlignment(Qt::AlignRight);
    QFont tucne = lbCelkem->font();
    tucne.setBold(true);
    lbCelkem->setFont(tucne);
    rekapitulace->addWidget(new QLabel(QStringLiteral("Zaokrouhlení"), this), 6, 0);
    rekapitulace->addWidget(scZaokrouhlit, 6, 1, 1, 2);
    rekapitulace->addWidget(lbZaokrouhleni, 6, 3);
    rekapitulace->addWidget(new QLabel(QStringLiteral("Celkem"), this), 7, 0);
    rekapitulace->addWidget(lbCelkem, 7, 3);

    scChybyNepropustne = memo(this, "scChybyNepropustne");
    scChybyNepropustne->setReadOnly(true);
    scChybyNepropustne->setStyleSheet(QStringLiteral("color: red"));
    scChybyPropustne = memo(this, "scChybyPropustne");
    scChybyPropustne->setReadOnly(true);
    scChybyPropustne->setStyleSheet(QStringLiteral("color: blue"));
    for (QPlainTextEdit* m : {scChybyNepropustne, scChybyPropustne})
        m->setMaximumHeight(60);

    auto* spodek = new QHBoxLayout;
    auto* zpravy = new QVBoxLayout;
    zpravy->addWidget(scChybyNepropustne);
    zpravy->addWidget(scChybyPropustne);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(120, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(120, 32)));
    zpravy->addLayout(tlacitka);
    spodek->addLayout(zpravy, 1);
    spodek->addLayout(rekapitulace);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addWidget(pcZalozky, 1);
    hlavni->addLayout(spodek);
    resize(1000, 700);

    connect(acUlozit, &QAction::triggered, this, [this] {
        zmena();
        if (!acUlozit->isEnabled())
            return;
        FakturaVydana f = faktura();
        if (ulozit) {
            if (const Stav ulozeno = ulozit(f); !ulozeno) {
                QMessageBox::warning(this, QStringLiteral("Tarvel"), ulozeno.chyba());
                return;
            }
        }
        faktura_ = f;
        accept();
    });
    connect(acZpet, &QAction::triggered, this, &TForm56::reject);
    connect(acPridatPolozku, &QAction::triggered, this, [this] { uprav_polozku(0); });
    connect(acOpravitPolozku, &QAction::triggered, this, [this] { uprav_polozku(1); });
    connect(acKopiePolozky, &QAction::triggered, this, [this] { uprav_polozku(2); });
    connect(acSmazatPolozku, &QAction::triggered, this, &TForm56::smaz_polozku);
    connect(grPolozky, &QTableWidget::cellDoubleClicked, acOpravitPolozku, &QAction::trigger);
    connect(grPolozky, &QTableWidget::currentCellChanged, this, [this] {
        const bool je = grPolozky->currentRow() >= 0 && grPolozky->currentRow() < faktura_.polozky.size();
        for (QAction* a : {acOpravitPolozku, acSmazatPolozku, acKopiePolozky})
            a->setVisible(je);
    });
    connect(acVybratAdresu, &QAction::triggered, this, [this] {
        const auto partner = TForm2::vyber_partnera(this, ridadr_);
        if (!partner)
            return;
        ridadr_ = partner->value(QStringLiteral("ID")).toInt();
        const std::pair<QLineEdit*, const char*> pole[] = {
            {scAdrNazev, "FIRMA"}, {scAdrKontakt, "KONTAKT"}, {scAdrUlice, "ULICE"}, {scAdrMesto, "OBEC"},
            {scAdrPsc, "PSC"},     {scAdrIco, "IC"},         {scAdrDic, "DIC"}};
        for (const auto& [edit, sloupec] : pole)
            edit->setText(partner->value(QString::fromLatin1(sloupec)).toString());
        prekresli_adresu();
        zmena();
    });
    connect(acZrusitAdresu, &QAction::triggered, this, [this] {
        ridadr_ = 0;
        prekresli_adresu();
        zmena();
    });
    connect(acVybratUcet, &QAction::triggered, this, [this] {
        const auto ucet = AgendaForm::vyber(vlastni_bankovni_ucty(), this);
        if (!ucet)
            return;
        scBanUcet->setText(ucet->value(QStringLiteral("UCET")).toString());
        scBanKod->setText(ucet->value(QStringLiteral("KOD_BANKY")).toString());
        zmena();
    });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &TForm56::zmena);
    for (QPlainTextEdit* m : {scText1, scText2, scInterniPoznamka})
        connect(m, &QPlainTextEdit::textChanged, this, &TForm56::zmena);
    connect(scZaokrouhlit, &QComboBox::currentIndexChanged, this, &TForm56::zmena);
    connect(scTypDokladu, &QComboBox::currentIndexChanged, this, &TForm56::zmena);
    connect(scBlokovat, &QCheckBox::toggled, this, &TForm56::zmena);
    grPolozky->installEventFilter(this);
    uprav_vzhled(this);
}

bool TForm56::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Enter on an item edits it, as a double click does.
    if (objekt == grPolozky && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        if ((klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) && acOpravitPolozku->isVisible()) {
            acOpravitPolozku->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TForm56::nastav(const FakturaVydana& f)
{
    plni_ = true;
    faktura_ = f;
    scCfa->setText(f.cfa);
    scVS->setText(f.vs > 0 ? QString::number(f.vs) : QString());
    scSS->setText(f.ss);
    scKS->setText(f.ks);
    scTypDokladu->setCurrentIndex(f.typ_dokladu);
    scDVy->setDate(f.d_vy);
    scDPl->setDate(f.d_pl);
    scDSp->setDate(f.d_sp);
    scZpusobUhrady->setCurrentText(f.zpusob_uhrady);
    scBanUcet->setText(f.ban_ucet);
    scBanKod->setText(f.ban_kod);
    ridadr_ = f.id_adr;
    const std::pair<QLineEdit*, QString> texty[] = {
        {scAdrNazev, f.adr_nazev},   {scAdrKontakt, f.adr_kontakt}, {scAdrUlice, f.adr_ulice},
        {scAdrPsc, f.adr_psc},       {scAdrMesto, f.adr_mesto},     {scAdrIco, f.adr_ico},
        {scAdrDic, f.adr_dic},       {scDAdrNazev, f.dadr_nazev},   {scDAdrKontakt, f.dadr_kontakt},
        {scDAdrUlice, f.dadr_ulice}, {scDAdrPsc, f.dadr_psc},       {scDAdrMesto, f.dadr_mesto}};
    for (const auto& [edit, text] : texty)
        edit->setText(text);
    scText1->setPlainText(f.text1);
    scText2->setPlainText(f.text2);
    scInterniPoznamka->setPlainText(f.interni_poznamka);
    scBlokovat->setChecked(f.uct_doklad == -1);
    scBlokovat->setVisible(f.uct_doklad < 1);
    lbZauctovano->setText(f.uct_doklad > 0 ? QString::number(f.uct_doklad) : QStringLiteral("nezaúčtováno"));
    scZaokrouhlit->setCurrentIndex(f.soucty.zaokrouhlit);
    prekresli_adresu();
    prekresli_polozky();
    plni_ = false;
    zmeneno_ = false;
    zmena();
    zmeneno_ = false;
}

FakturaVydana TForm56::faktura() const
{
    FakturaVydana f = faktura_;
    f.cfa = scCfa->text().trimmed();
    f.vs = scVS->text().toLongLong();
    f.ss = scSS->text();
    f.ks = scKS->text();
    f.typ_dokladu = scTypDokladu->currentIndex();
    f.d_vy = scDVy->date();
    f.d_pl = scDPl->date();
    f.d_sp = scDSp->date();
    f.zpusob_uhrady = scZpusobUhrady->currentText();
    f.ban_ucet = scBanUcet->text();
    f.ban_kod = scBanKod->text();
    f.id_adr = ridadr_;
    f.adr_nazev = scAdrNazev->text();
    f.adr_kontakt = scAdrKontakt->text();
    f.adr_ulice = scAdrUlice->text();
    f.adr_psc = scAdrPsc->text();
    f.adr_mesto = scAdrMesto->text();
    f.adr_ico = scAdrIco->text();
    f.adr_dic = scAdrDic->text();
    f.dadr_nazev = scDAdrNazev->text();
    f.dadr_kontakt = scDAdrKontakt->text();
    f.dadr_ulice = scDAdrUlice->text();
    f.dadr_psc = scDAdrPsc->text();
    f.dadr_mesto = scDAdrMesto->text();
    f.text1 = scText1->toPlainText();
    f.text2 = scText2->toPlainText();
    f.interni_poznamka = scInterniPoznamka->toPlainText();
    if (f.uct_doklad < 1)
        f.uct_doklad = scBlokovat->isChecked() ? -1 : 0;
    prepocitej_fakturu(f, scZaokrouhlit->currentIndex());
    return f;
}

void TForm56::reject()
{
    if (zmeneno_ && !dotaz(QStringLiteral("Zahodit provedené změny?"), this))
        return;
    QDialog::reject();
}

void TForm56::uprav_polozku(int tag)
{
    const int radek = grPolozky->currentRow();
    if (tag != 0 && (radek < 0 || radek >= faktura_.polozky.size()))
        return;
    TForm102 dialog(nastaveni_.sazby, this);
    dialog.nastav(tag == 0 ? nova_polozka(nastaveni_) : faktura_.polozky[radek]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PolozkaDokladu p = dialog.polozka();
    if (tag == 1)
        faktura_.polozky[radek] = p;
    else
        faktura_.polozky << p;
    nastaveni_.pol_mj = p.mj;
    if (Tdm::instance() && dm().databaze_otevrena())
        (void)dm().zapis_hodnotu(QStringLiteral("fv_pol_mj"), {}, p.mj);
    prekresli_polozky();
    grPolozky->setCurrentCell(tag == 1 ? radek : int(faktura_.polozky.size()) - 1, 1);
    zmena();
}

void TForm56::smaz_polozku()
{
    const int radek = grPolozky->currentRow();
    if (radek < 0 || radek >= faktura_.polozky.size() || !dotaz(QStringLiteral("Smazat položku faktury?"), this))
        return;
    faktura_.polozky.removeAt(radek);
    prekresli_polozky();
    zmena();
}

void TForm56::prekresli_adresu()
{
    // A linked customer is the address book's: its fields are edited there, not here.
    for (QLineEdit* e : {scAdrNazev, scAdrKontakt, scAdrUlice, scAdrPsc, scAdrMesto, scAdrIco, scAdrDic})
        e->setReadOnly(ridadr_ > 0);
    acZrusitAdresu->setVisible(ridadr_ > 0);
}

void TForm56::prekresli_polozky()
{
    const QStringList typy{QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")};
    grPolozky->setRowCount(int(faktura_.polozky.size()));
    for (int r = 0; r < faktura_.polozky.size(); ++r) {
        const PolozkaDokladu& p = faktura_.polozky[r];
        const QStringList texty{p.kod,
                                p.nazev,
                                format_cislo(p.mnozstvi),
                                p.mj,
                                format_castka(p.jedn_cena),
                                format_castka(p.sleva) + (p.typ_slevy == sleva_procenta ? QStringLiteral(" %") : QStringLiteral(" Kč")),
                                text_sazby(p.sazbadph) + QLatin1Char('%'),
                                format_castka(p.zaklad),
                                format_castka(p.dph),
                                format_castka(p.vcetne),
                                typy.value(p.typ)};
        for (int s = 0; s < texty.size(); ++s) {
            auto* bunka = new QTableWidgetItem(texty[s]);
            if (s >= 2 && s != 3 && s != 10)
                bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (s == 7 && p.zaklad < 0)
                bunka->setForeground(Qt::red);
            grPolozky->setItem(r, s, bunka);
        }
    }
    const bool je = grPolozky->currentRow() >= 0 && grPolozky->currentRow() < faktura_.polozky.size();
    for (QAction* a : {acOpravitPolozku, acSmazatPolozku, acKopiePolozky})
        a->setVisible(je);
}

void TForm56::prepocitej()
{
    const FakturaVydana f = faktura();
    const TRekapitulace& r = f.soucty.rekapitulace;
    for (int i = 0; i < 5; ++i) {
        rekapitulace_[i * 3]->setText(format_castka(r.zaklad[i]));
        rekapitulace_[i * 3 + 1]->setText(format_castka(r.dph[i]));
        rekapitulace_[i * 3 + 2]->setText(format_castka(r.vcetne[i]));
    }
    // The mode matters only while the total has hellers.
    scZaokrouhlit->setVisible(f.soucty.ma_halere);
    lbZaokrouhleni->setText(format_castka(f.soucty.zaokrouhleni));
    lbCelkem->setText(format_castka(f.soucty.celkem));
    const int texty = pcZalozky->indexOf(scText1->parentWidget());
    pcZalozky->setTabText(texty, f.text1 != nastaveni_.text1 || f.text2 != nastaveni_.text2
                                     ? QStringLiteral("   * Texty     ")
                                     : QStringLiteral("     Texty     "));
    const int doplnujici = pcZalozky->indexOf(scInterniPoznamka->parentWidget());
    pcZalozky->setTabText(doplnujici, f.interni_poznamka.isEmpty() ? QStringLiteral("     Doplňující údaje     ")
                                                                  : QStringLiteral("   * Doplňující údaje    "));
    QStringList blokujici, varovani;
    validuj_fakturu(f, blokujici, varovani);
    scChybyNepropustne->setPlainText(blokujici.join(QLatin1Char('\n')));
    scChybyPropustne->setPlainText(varovani.join(QLatin1Char('\n')));
    acUlozit->setEnabled(blokujici.isEmpty());
}

void TForm56::zmena()
{
    if (plni_)
        return;
    zmeneno_ = true;
    prepocitej();
}
