/*
 * Builds the shared invoice-style dialog: a header grid of numbers, symbols and dates, tabs for
 * the address, the item grid and additional data, and below them a recapitulation, message boxes
 * and buttons. PopisDialoguFaktury chooses the titles and whether the payment fields and the
 * rounding exist, while NastaveniFaktur supplies the VAT rates and the unit offered to a new item.
 * nastav_spolecne loads a Faktura into the widgets and prevezmi_spolecne reads them back; the
 * items live in data().polozky and are edited in the dialog returned by dialog_polozky. Every
 * tracked widget calls zmena, which marks the document changed and runs prepocitej, and saving is
 * enabled only while zkontroluj reports no blocking message.
 */
#include "invoicing/dialog_faktury.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "invoicing/tform102.h"
#include "invoicing/vlastni_ucty.h"
#include "office/tform2.h"
#include "ui/agenda.h"
#include "ui/akce.h"
#include "ui/pole_data.h"
#include "ui/tfdotaz.h"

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
#include <memory>

namespace {

// Date fields get only an object name here; the constructor places them in the layout.
PoleData* datum(QWidget* rodic, const char* nazev)
{
    auto* pole = new PoleData(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    return pole;
}

// The order is fixed: prekresli_polozky right-aligns index 2 onward except 3 (MJ) and 10 (item
// type), and colours index 7, the base, red.
const QStringList sloupce_polozek{QStringLiteral("Kód"),  QStringLiteral("Název"),   QStringLiteral("Množství"),
                                  QStringLiteral("MJ"),   QStringLiteral("Jedn. cena"), QStringLiteral("Sleva"),
                                  QStringLiteral("Sazba"), QStringLiteral("Základ"),  QStringLiteral("DPH"),
                                  QStringLiteral("Včetně"), QStringLiteral("Typ položky")};

} // namespace

// znaky may be null for free text. Otherwise the validator, parented to the edit, accepts only
// text matching the whole pattern, so "[0-9]*" allows digits or nothing. delka caps the typed
// length.
QLineEdit* pole_faktury(QWidget* rodic, const char* nazev, int delka, const char* znaky)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    pole->setMaxLength(delka);
    if (znaky)
        pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(znaky)), pole));
    return pole;
}

QPlainTextEdit* memo_faktury(QWidget* rodic, const char* nazev)
{
    auto* pole = new QPlainTextEdit(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    return pole;
}

// The page widget takes ownership of the layout.
QWidget* stranka_faktury(QWidget* rodic, QLayout* obsah)
{
    auto* s = new QWidget(rodic);
    s->setLayout(obsah);
    return s;
}

DialogFaktury::DialogFaktury(const PopisDialoguFaktury& popis, const NastaveniFaktur& nastaveni, QWidget* rodic)
    : QDialog(rodic), nastaveni_(nastaveni), popis_(popis)
{
    setObjectName(popis.trida);
    setWindowTitle(popis.titulek);

    scCfa = pole_faktury(this, "scCfa", 18);
    // The symbols take digits only: VS and SS up to 10 and KS up to 4.
    scVS = pole_faktury(this, "scVS", 10, "[0-9]*");
    scSS = pole_faktury(this, "scSS", 10, "[0-9]*");
    scKS = pole_faktury(this, "scKS", 4, "[0-9]*");
    scTypDokladu = new QComboBox(this);
    scTypDokladu->setObjectName(QStringLiteral("scTypDokladu"));
    // The stored value is the index of the document type (see prevezmi_spolecne), so the order of
    // typy_dokladu matters.
    scTypDokladu->addItems(typy_dokladu());
    scDVy = datum(this, "scDVy");
    scDPl = datum(this, "scDPl");
    scDSp = datum(this, "scDSp");
    scZpusobUhrady = new QComboBox(this);
    scZpusobUhrady->setObjectName(QStringLiteral("scZpusobUhrady"));
    // The combo is editable, so any payment method can be typed; its line edit is capped at 20
    // characters and, as a QLineEdit descendant, is tracked by the findChildren loop below.
    scZpusobUhrady->setEditable(true);
    scZpusobUhrady->addItems(zpusoby_uhrady());
    scZpusobUhrady->lineEdit()->setMaxLength(20);
    scBanUcet = pole_faktury(this, "scBanUcet", 20, "[0-9-]*");
    scBanKod = pole_faktury(this, "scBanKod", 4, "[0-9]*");

    // Save answers F2, F12, Ctrl+Enter and Ctrl+S.
    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {},
                           {Qt::Key_F2, Qt::Key_F12, QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_S)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    acPridatPolozku = vytvor_akci(this, QStringLiteral("acPridatPolozku"), QStringLiteral("Přidat"), {}, {Qt::Key_Insert});
    acOpravitPolozku = vytvor_akci(this, QStringLiteral("acOpravitPolozku"), QStringLiteral("Opravit"));
    acSmazatPolozku = vytvor_akci(this, QStringLiteral("acSmazatPolozku"), QStringLiteral("Smazat"));
    acKopiePolozky = vytvor_akci(this, QStringLiteral("acKopiePolozky"), QStringLiteral("Kopie"), {},
                                 {QKeySequence(Qt::CTRL | Qt::Key_K)});
    acVybratAdresu = vytvor_akci(this, QStringLiteral("acVybratAdresu"), QStringLiteral("..."),
                                 QStringLiteral("Vybrat %1 z adresáře").arg(popis.partner));
    acZrusitAdresu = vytvor_akci(this, QStringLiteral("acZrusitAdresu"), QStringLiteral("X"),
                                 QStringLiteral("Zrušit propojení s adresářem"));
    acVybratUcet = vytvor_akci(this, QStringLiteral("acVybratUcet"), QStringLiteral("..."),
                               QStringLiteral("Vybrat z vlastních bankovních účtů"));

    // A button's text drops a trailing "..." unless it is set as the icon text itself.
    for (QAction* a : {acVybratAdresu, acVybratUcet})
        a->setIconText(QStringLiteral("..."));

    hlavicka_ = new QGridLayout;
    QList<QWidget*> platebni; // what only an invoice shows
    const auto popisek = [this](const QString& text) { return new QLabel(text, this); };
    // Each label made here is remembered, so it can be hidden together with its field.
    const auto platebni_popisek = [&](const QString& text) {
        QLabel* l = popisek(text);
        platebni << l;
        return l;
    };
    // The header fills rows 1 to 3 with label and field pairs in columns 0 to 5.
    hlavicka_->addWidget(popisek(popis.cislo), 1, 0);
    hlavicka_->addWidget(scCfa, 1, 1);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("VS")), 1, 2);
    hlavicka_->addWidget(scVS, 1, 3);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("SS, KS")), 1, 4);
    auto* symboly = new QHBoxLayout;
    symboly->addWidget(scSS);
    symboly->addWidget(scKS);
    hlavicka_->addLayout(symboly, 1, 5);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("Typ dokladu")), 2, 0);
    hlavicka_->addWidget(scTypDokladu, 2, 1);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("Úhrada")), 2, 2);
    hlavicka_->addWidget(scZpusobUhrady, 2, 3);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("Na účet")), 2, 4);
    auto* ucet = new QHBoxLayout;
    ucet->addWidget(scBanUcet);
    ucet->addWidget(scBanKod);
    // The account picker button goes into platebni first and is placed from there, so it hides
    // with the payment fields.
    platebni << tlacitko_akce(acVybratUcet, this, QSize(30, 24));
    ucet->addWidget(platebni.constLast());
    hlavicka_->addLayout(ucet, 2, 5);
    hlavicka_->addWidget(popisek(popis.vystaveni), 3, 0);
    hlavicka_->addWidget(scDVy, 3, 1);
    hlavicka_->addWidget(popisek(QStringLiteral("Plnění")), 3, 2);
    hlavicka_->addWidget(scDPl, 3, 3);
    hlavicka_->addWidget(platebni_popisek(QStringLiteral("Splatnost")), 3, 4);
    hlavicka_->addWidget(scDSp, 3, 5);
    // Without payment data the dialog hides VS, SS, KS, document type, payment method, account,
    // bank code and due date, along with their labels and the account button; the issue and supply
    // dates stay.
    if (!popis.platebni_udaje) {
        platebni << scVS << scSS << scKS << scTypDokladu << scZpusobUhrady << scBanUcet << scBanKod << scDSp;
        for (QWidget* w : platebni)
            w->hide();
    }

    pcZalozky = new QTabWidget(this);
    pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
    scAdrNazev = pole_faktury(this, "scAdrNazev", 100);
    scAdrKontakt = pole_faktury(this, "scAdrKontakt", 100);
    scAdrUlice = pole_faktury(this, "scAdrUlice", 100);
    // The postcode allows digits and spaces up to 10 characters, and IČO up to 8 digits.
    scAdrPsc = pole_faktury(this, "scAdrPsc", 10, "[0-9 ]*");
    scAdrMesto = pole_faktury(this, "scAdrMesto", 100);
    scAdrIco = pole_faktury(this, "scAdrIco", 8, "[0-9]*");
    scAdrDic = pole_faktury(this, "scAdrDic", 15);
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
    zalozka_adresy_ = stranka_faktury(this, adresa);
    pcZalozky->addTab(zalozka_adresy_, QStringLiteral("     Adresa     "));

    grPolozky = new QTableWidget(0, int(sloupce_polozek.size()), this);
    grPolozky->setObjectName(QStringLiteral("grPolozky"));
    grPolozky->setHorizontalHeaderLabels(sloupce_polozek);
    grPolozky->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPolozky->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; Enter, a double click and the buttons open the item dialog
    // instead.
    grPolozky->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPolozky->verticalHeader()->hide();
    grPolozky->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The name column takes the spare width, and the others fit their contents.
    grPolozky->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* polozky = new QVBoxLayout;
    polozky->addWidget(grPolozky);
    auto* akce_polozek = new QHBoxLayout;
    for (QAction* a : {acPridatPolozku, acOpravitPolozku, acKopiePolozky, acSmazatPolozku})
        akce_polozek->addWidget(tlacitko_akce(a, this, QSize(100, 28)));
    akce_polozek->addStretch();
    polozky->addLayout(akce_polozek);
    zalozka_polozek_ = stranka_faktury(this, polozky);
    pcZalozky->addTab(zalozka_polozek_, QStringLiteral("     Položky     "));

    scInterniPoznamka = memo_faktury(this, "scInterniPoznamka");
    scBlokovat = new QCheckBox(QStringLiteral("Blokovat doklad proti zaúčtování"), this);
    scBlokovat->setObjectName(QStringLiteral("scBlokovat"));
    lbZauctovano = new QLabel(this);
    lbZauctovano->setObjectName(QStringLiteral("lbZauctovano"));
    auto* doplnujici = new QFormLayout;
    doplnujici->addRow(QStringLiteral("Interní poznámka"), scInterniPoznamka);
    doplnujici->addRow(QString(), scBlokovat);
    doplnujici->addRow(QStringLiteral("Zaúčtováno dokladem"), lbZauctovano);
    zalozka_doplnujici_ = stranka_faktury(this, doplnujici);
    pcZalozky->addTab(zalozka_doplnujici_, QStringLiteral("     Doplňující údaje     "));
    // The items tab is shown first.
    pcZalozky->setCurrentWidget(zalozka_polozek_);

    // The recapitulation: rows by rate, then the sum; columns base, VAT, total.
    rekapitulace_ = new QGridLayout;
    const QStringList nadpisy{QStringLiteral("Sazba"), QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("Včetně")};
    for (int s = 0; s < nadpisy.size(); ++s)
        rekapitulace_->addWidget(new QLabel(nadpisy[s], this), 0, s);
    // Labels for the five rows: the zero rate, the three rates from the settings, and the sum.
    const QStringList sazby{QStringLiteral("0"), text_sazby(nastaveni.sazby.s1) + QLatin1Char('%'),
                            text_sazby(nastaveni.sazby.s2) + QLatin1Char('%'),
                            text_sazby(nastaveni.sazby.s3) + QLatin1Char('%'), QStringLiteral("∑")};
    // Five rows of three value labels, stored row by row, so value s of row r is at r * 3 + s; the
    // VAT of the second rate is at 2 * 3 + 1 = 7. Grid rows 1 to 5 hold them, row 6 the rounding
    // and row 7 the total.
    for (int r = 0; r < 5; ++r) {
        rekapitulace_->addWidget(new QLabel(sazby[r], this), r + 1, 0);
        for (int s = 0; s < 3; ++s) {
            auto* hodnota = new QLabel(this);
            hodnota->setAlignment(Qt::AlignRight);
            hodnota->setObjectName(QStringLiteral("lbRekapitulace%1%2").arg(r).arg(s));
            rekapitulace_->addWidget(hodnota, r + 1, s + 1);
            rekapitulace_hodnot_ << hodnota;
        }
    }
    lbCelkem = new QLabel(this);
    lbCelkem->setObjectName(QStringLiteral("lbCelkem"));
    lbCelkem->setAlignment(Qt::AlignRight);
    QFont tucne = lbCelkem->font();
    tucne.setBold(true);
    lbCelkem->setFont(tucne);
    rekapitulace_->addWidget(new QLabel(QStringLiteral("Celkem"), this), 7, 0);
    rekapitulace_->addWidget(lbCelkem, 7, 3);
    // scZaokrouhlit and lbZaokrouhleni are created only here, so without rounding they stay null,
    // and each use tests scZaokrouhlit first.
    if (popis.zaokrouhleni) {
        scZaokrouhlit = new QComboBox(this);
        scZaokrouhlit->setObjectName(QStringLiteral("scZaokrouhlit"));
        scZaokrouhlit->addItems(rezimy_zaokrouhleni());
        lbZaokrouhleni = new QLabel(this);
        lbZaokrouhleni->setObjectName(QStringLiteral("lbZaokrouhleni"));
        lbZaokrouhleni->setAlignment(Qt::AlignRight);
        rekapitulace_->addWidget(new QLabel(QStringLiteral("Zaokrouhlení"), this), 6, 0);
        rekapitulace_->addWidget(scZaokrouhlit, 6, 1, 1, 2);
        rekapitulace_->addWidget(lbZaokrouhleni, 6, 3);
    }

    // The red box lists the messages that block saving and the blue box the warnings that do not;
    // prepocitej fills both.
    scChybyNepropustne = memo_faktury(this, "scChybyNepropustne");
    scChybyNepropustne->setReadOnly(true);
    scChybyNepropustne->setStyleSheet(QStringLiteral("color: red"));
    scChybyPropustne = memo_faktury(this, "scChybyPropustne");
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
    spodek->addLayout(rekapitulace_);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka_);
    hlavni->addWidget(pcZalozky, 1);
    hlavni->addLayout(spodek);
    resize(1000, 700);

    connect(acUlozit, &QAction::triggered, this, [this] {
        // zmena runs the checks first, so the enabled state matches the current fields. With a
        // blocking message nothing happens; a failed uloz shows its message and keeps the dialog
        // open, and only success closes it with accept.
        zmena();
        if (!acUlozit->isEnabled())
            return;
        if (const Stav ulozeno = uloz(); !ulozeno) {
            QMessageBox::warning(this, QStringLiteral("Tarvel"), ulozeno.chyba());
            return;
        }
        accept();
    });
    // Back goes through reject, which asks before discarding changes.
    connect(acZpet, &QAction::triggered, this, &DialogFaktury::reject);
    // The tag chooses the mode of uprav_polozku: 0 adds, 1 edits the current item and 2 copies it.
    connect(acPridatPolozku, &QAction::triggered, this, [this] { uprav_polozku(0); });
    connect(acOpravitPolozku, &QAction::triggered, this, [this] { uprav_polozku(1); });
    connect(acKopiePolozky, &QAction::triggered, this, [this] { uprav_polozku(2); });
    connect(acSmazatPolozku, &QAction::triggered, this, &DialogFaktury::smaz_polozku);
    // A double click does the same as the edit button.
    connect(grPolozky, &QTableWidget::cellDoubleClicked, acOpravitPolozku, &QAction::trigger);
    // The item actions show only while the current row is a real item; prekresli_polozky repeats
    // this after every redraw.
    connect(grPolozky, &QTableWidget::currentCellChanged, this, [this] {
        const bool je = grPolozky->currentRow() >= 0 && grPolozky->currentRow() < data().polozky.size();
        for (QAction* a : {acOpravitPolozku, acSmazatPolozku, acKopiePolozky})
            a->setVisible(je);
    });
    connect(acVybratAdresu, &QAction::triggered, this, [this] {
        // The current link is passed along; an empty result cancels without any change.
        const auto partner = TForm2::vyber_partnera(this, ridadr_);
        if (!partner)
            return;
        ridadr_ = partner->value(QStringLiteral("ID")).toInt();
        // Seven address fields are copied from the partner's columns, IC into the IČO field and
        // OBEC into the town.
        const std::pair<QLineEdit*, const char*> pole[] = {
            {scAdrNazev, "FIRMA"}, {scAdrKontakt, "KONTAKT"}, {scAdrUlice, "ULICE"}, {scAdrMesto, "OBEC"},
            {scAdrPsc, "PSC"},     {scAdrIco, "IC"},         {scAdrDic, "DIC"}};
        for (const auto& [edit, sloupec] : pole)
            edit->setText(partner->value(QString::fromLatin1(sloupec)).toString());
        // partner_vybran gets the whole partner record before the fields are locked and the change
        // is counted.
        partner_vybran(*partner);
        prekresli_adresu();
        zmena();
    });
    connect(acZrusitAdresu, &QAction::triggered, this, [this] {
        // Unlinking keeps the copied texts but makes them editable again.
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
    // findChildren is recursive, so every line edit created above is tracked, including the one
    // inside the payment combo; widgets of other kinds are added one by one.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        sleduj(e);
    sleduj(scInterniPoznamka);
    sleduj(scTypDokladu);
    sleduj(scBlokovat);
    if (scZaokrouhlit)
        sleduj(scZaokrouhlit);
    // The filter turns Enter on the grid into the edit action.
    grPolozky->installEventFilter(this);
}

void DialogFaktury::sleduj(QObject* pole)
{
    // Each supported widget kind is connected through its own change signal; an object of any
    // other type is ignored without notice.
    if (auto* e = qobject_cast<QLineEdit*>(pole))
        connect(e, &QLineEdit::textChanged, this, &DialogFaktury::zmena);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(pole))
        connect(m, &QPlainTextEdit::textChanged, this, &DialogFaktury::zmena);
    else if (auto* s = qobject_cast<QComboBox*>(pole))
        connect(s, &QComboBox::currentIndexChanged, this, &DialogFaktury::zmena);
    else if (auto* b = qobject_cast<QCheckBox*>(pole))
        connect(b, &QCheckBox::toggled, this, &DialogFaktury::zmena);
}

bool DialogFaktury::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Enter on an item edits it, as a double click does.
    if (objekt == grPolozky && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        // This acts only while the edit action is visible, that is on a real item, and returning
        // true stops the key from going further.
        if ((klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) && acOpravitPolozku->isVisible()) {
            acOpravitPolozku->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

void DialogFaktury::nastav_spolecne(const Faktura& f, const std::function<void()>& vlastni)
{
    // plni_ makes zmena ignore the change signals that the following setters fire.
    plni_ = true;
    scCfa->setText(f.cfa);
    // A VS of 0 is shown empty, and prevezmi_spolecne turns empty back into 0.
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
        {scAdrNazev, f.adr_nazev}, {scAdrKontakt, f.adr_kontakt}, {scAdrUlice, f.adr_ulice}, {scAdrPsc, f.adr_psc},
        {scAdrMesto, f.adr_mesto}, {scAdrIco, f.adr_ico},         {scAdrDic, f.adr_dic}};
    for (const auto& [edit, text] : texty)
        edit->setText(text);
    scInterniPoznamka->setPlainText(f.interni_poznamka);
    // uct_doklad -1 means blocked, so the box is ticked. A positive value is the number of the
    // posting document: it hides the box and appears in lbZauctovano. 0 shows "nezaúčtováno" with
    // the box unticked.
    scBlokovat->setChecked(f.uct_doklad == -1);
    scBlokovat->setVisible(f.uct_doklad < 1);
    lbZauctovano->setText(f.uct_doklad > 0 ? QString::number(f.uct_doklad) : QStringLiteral("nezaúčtováno"));
    // vlastni runs while plni_ is still set, so the fields of the particular variant that it fills
    // do not count as edits, and it runs before the redraws.
    if (vlastni)
        vlastni();
    prekresli_adresu();
    prekresli_polozky();
    plni_ = false;
    // zmena refreshes the totals and messages for the loaded document, and the changed flag it
    // sets is then cleared, so closing an untouched dialog asks nothing.
    zmena();
    zmeneno_ = false;
}

void DialogFaktury::prevezmi_spolecne(Faktura& f) const
{
    // Only the number is trimmed; the other texts are kept as typed.
    f.cfa = scCfa->text().trimmed();
    // An empty or non-numeric VS becomes 0.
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
    f.interni_poznamka = scInterniPoznamka->toPlainText();
    // A posted document keeps its number; otherwise the box gives -1 or 0.
    if (f.uct_doklad < 1)
        f.uct_doklad = scBlokovat->isChecked() ? -1 : 0;
}

void DialogFaktury::reject()
{
    // The question comes only after a change; declining keeps the dialog open.
    if (zmeneno_ && !dotaz(QStringLiteral("Zahodit provedené změny?"), this))
        return;
    QDialog::reject();
}

void DialogFaktury::uprav_polozku(int tag)
{
    const int radek = grPolozky->currentRow();
    QList<PolozkaDokladu>& polozky = data().polozky;
    // Edit and copy need a real current row, while adding works with none.
    if (tag != 0 && (radek < 0 || radek >= polozky.size()))
        return;
    std::unique_ptr<TForm102> dialog(dialog_polozky());
    // Adding starts from nova_polozka with the settings, while editing and copying start from the
    // selected item; unique_ptr deletes the dialog on every path.
    dialog->nastav(tag == 0 ? nova_polozka(nastaveni_) : polozky[radek]);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const PolozkaDokladu p = dialog->polozka();
    // Editing replaces the item in place; adding and copying append.
    if (tag == 1)
        polozky[radek] = p;
    else
        polozky << p;
    // The last unit is remembered in the settings and, when the data module exists and its
    // database is open, written for the next item; the write's result is ignored.
    nastaveni_.pol_mj = p.mj;
    if (Tdm::instance() && dm().databaze_otevrena())
        (void)dm().zapis_hodnotu(popis_.hodnota_mj, {}, p.mj); // only what the next item offers
    prekresli_polozky();
    // Selects the edited row, or the appended last one, at the name column.
    grPolozky->setCurrentCell(tag == 1 ? radek : int(polozky.size()) - 1, 1);
    zmena();
}

void DialogFaktury::smaz_polozku()
{
    const int radek = grPolozky->currentRow();
    // A missing row, or declining the popis_.smazat_polozku question, leaves the items unchanged.
    if (radek < 0 || radek >= data().polozky.size() || !dotaz(popis_.smazat_polozku, this))
        return;
    data().polozky.removeAt(radek);
    prekresli_polozky();
    zmena();
}

void DialogFaktury::prekresli_adresu()
{
    // A linked partner is the address book's: its fields are edited there, not here.
    for (QLineEdit* e : {scAdrNazev, scAdrKontakt, scAdrUlice, scAdrPsc, scAdrMesto, scAdrIco, scAdrDic})
        e->setReadOnly(ridadr_ > 0);
    // The unlink button shows only while a partner is linked.
    acZrusitAdresu->setVisible(ridadr_ > 0);
}

void DialogFaktury::prekresli_polozky()
{
    const QList<PolozkaDokladu>& polozky = data().polozky;
    // The table is rebuilt in full from data().polozky on every call, and setItem replaces the old
    // cells.
    grPolozky->setRowCount(int(polozky.size()));
    for (int r = 0; r < polozky.size(); ++r) {
        const PolozkaDokladu& p = polozky[r];
        // The discount gets " %" for the percent type and " Kč" otherwise; an item type missing
        // from typy_polozek shows empty.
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
                                popis_.typy_polozek.value(p.typ)};
        for (int s = 0; s < texty.size(); ++s) {
            auto* bunka = new QTableWidgetItem(texty[s]);
            if (s >= 2 && s != 3 && s != 10)
                bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A negative base is drawn red.
            if (s == 7 && p.zaklad < 0)
                bunka->setForeground(Qt::red);
            grPolozky->setItem(r, s, bunka);
        }
    }
    // The selection may not change during a rebuild, so the visibility is set here rather than
    // left to currentCellChanged.
    const bool je = grPolozky->currentRow() >= 0 && grPolozky->currentRow() < polozky.size();
    for (QAction* a : {acOpravitPolozku, acSmazatPolozku, acKopiePolozky})
        a->setVisible(je);
}

void DialogFaktury::prepocitej()
{
    QStringList blokujici, varovani;
    // zkontroluj fills both message lists and returns the totals.
    const SouctyDokladu soucty = zkontroluj(blokujici, varovani);
    const TRekapitulace& r = soucty.rekapitulace;
    // Row i writes base, VAT and total to the labels at i * 3, i * 3 + 1 and i * 3 + 2.
    for (int i = 0; i < 5; ++i) {
        rekapitulace_hodnot_[i * 3]->setText(format_castka(r.zaklad[i]));
        rekapitulace_hodnot_[i * 3 + 1]->setText(format_castka(r.dph[i]));
        rekapitulace_hodnot_[i * 3 + 2]->setText(format_castka(r.vcetne[i]));
    }
    lbCelkem->setText(format_castka(soucty.celkem));
    if (scZaokrouhlit) {
        // The mode matters only while the total has haléře.
        scZaokrouhlit->setVisible(soucty.ma_halere);
        // The rounding amount is shown even while the mode is hidden.
        lbZaokrouhleni->setText(format_castka(soucty.zaokrouhleni));
    }
    // An asterisk in the tab title marks a non-empty internal note.
    pcZalozky->setTabText(pcZalozky->indexOf(zalozka_doplnujici_), scInterniPoznamka->toPlainText().isEmpty()
                                                                      ? QStringLiteral("     Doplňující údaje     ")
                                                                      : QStringLiteral("   * Doplňující údaje    "));
    scChybyNepropustne->setPlainText(blokujici.join(QLatin1Char('\n')));
    scChybyPropustne->setPlainText(varovani.join(QLatin1Char('\n')));
    // Save is enabled only while there is no blocking message.
    acUlozit->setEnabled(blokujici.isEmpty());
}

void DialogFaktury::zmena()
{
    // Changes made while plni_ is set count neither as edits nor as a reason to recalculate.
    if (plni_)
        return;
    zmeneno_ = true;
    prepocitej();
}
