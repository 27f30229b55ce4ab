/*
 * A dialog for one item of a document: code, name, quantity and unit, unit price, VAT rate,
 * discount, note, the base, VAT and total, and the item type. Three constructors set it up for
 * issued invoices, received invoices and cash documents; they differ only in the object name,
 * title, unit list and the two flags of DruhPolozkyFaktury. nastav fills the fields from an item
 * and polozka reads them back. Editing quantity, price, discount or a choice runs prepocitej,
 * which recomputes the sums; typing a sum runs zadano, which derives the other two. validuj lists
 * the blocking errors and enables Save only when there are none.
 */
#include "invoicing/tform102.h"

#include "core/cisla.h"
#include "core/pole_detailu.h"
#include "invoicing/ciselniky_skladu.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/polozky_ze_skladu.h"
#include "ui/akce.h"
#include "ui/vzhled.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A length of 0 keeps QLineEdit's own maximum.
QLineEdit* radek(QWidget* rodic, const char* nazev, int delka = 0)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(QString::fromLatin1(nazev));
    if (delka > 0)
        pole->setMaxLength(delka);
    return pole;
}

// An amount: the comma or the point as the decimal separator, and a minus for credit notes.
QLineEdit* castka(QWidget* rodic, const char* nazev)
{
    QLineEdit* pole = radek(rodic, nazev, 20);
    // Accepts text such as "-1 234,50" and also partial input such as "", "-" or "12,", so the
    // field can be typed into freely.
    pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*[,.]?[0-9]*")), pole));
    pole->setAlignment(Qt::AlignRight);
    return pole;
}

QComboBox* seznam(QWidget* rodic, const char* nazev, const QStringList& polozky, bool upravitelny = false)
{
    // An editable list lets the user type a value the list lacks, such as another unit or rate.
    auto* s = new QComboBox(rodic);
    s->setObjectName(QString::fromLatin1(nazev));
    s->addItems(polozky);
    s->setEditable(upravitelny);
    return s;
}

double cislo(const QLineEdit* pole)
{
    // "1 234,5" loses its spaces and has its comma turned to a point before conversion.
    return text_na_float(desetinna_carka(pole->text()).remove(QLatin1Char(' ')));
}


} // namespace

TForm102::TForm102(const SazbyDph& sazby, QWidget* rodic)
    : TForm102(sazby, {QStringLiteral("Form102"), QStringLiteral("Textová položka faktury vydané"), jednotky_polozek(), true, true},
               rodic)
{
}

TForm24::TForm24(const SazbyDph& sazby, QWidget* rodic)
    : TForm102(sazby, {QStringLiteral("Form24"), QStringLiteral("Textová položka faktury přijaté"), jednotky_polozek_prijatych(),
                       false},
               rodic)
{
}

TForm137::TForm137(const SazbyDph& sazby, QWidget* rodic)
    : TForm102(sazby, {QStringLiteral("Form137"), QStringLiteral("Položka pokladního dokladu"), jednotky_polozek(), true, true},
               rodic)
{
}

TForm102::TForm102(const SazbyDph& sazby, const DruhPolozkyFaktury& druh, QWidget* rodic)
    : QDialog(rodic), sazby_(sazby), kontrola_sazby_(druh.kontrola_sazby)
{
    setObjectName(druh.trida);
    setWindowTitle(druh.titulek);
    scKod = radek(this, "scKod", 20);
    scNazev = radek(this, "scNazev", 100);
    scMnozstvi = castka(this, "scMnozstvi");
    scMJ = seznam(this, "scMJ", druh.jednotky, true);
    // Limits a unit typed by hand.
    scMJ->lineEdit()->setMaxLength(10);
    scJednCena = castka(this, "scJednCena");
    scTypCeny = seznam(this, "scTypCeny", {QStringLiteral("bez DPH"), QStringLiteral("včetně DPH")});
    QStringList nabidka{QStringLiteral("0")};
    // The offer is 0 followed by the document's rates, skipping any rate whose text is already
    // listed.
    for (double s : {sazby.s1, sazby.s2, sazby.s3})
        if (!nabidka.contains(text_sazby(s)))
            nabidka << text_sazby(s);
    scSazbaDPH = seznam(this, "scSazbaDPH", nabidka, true);
    scSleva = castka(this, "scSleva");
    scTypSlevy = seznam(this, "scTypSlevy", {QStringLiteral("%"), QStringLiteral("Kč")});
    scPoznamka = radek(this, "scPoznamka", 100);
    scZaklad = castka(this, "scZaklad");
    scDPH = castka(this, "scDPH");
    scVcetne = castka(this, "scVcetne");
    scTyp = seznam(this, "scTyp", {QStringLiteral("Normální"), QStringLiteral("PDP"), QStringLiteral("Záloha")});
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);
    scChyby->setStyleSheet(QStringLiteral("color: red"));

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Kód položky"), scKod);
    formular->addRow(QStringLiteral("Název"), scNazev);
    auto* mnozstvi = new QHBoxLayout;
    mnozstvi->addWidget(scMnozstvi);
    mnozstvi->addWidget(scMJ);
    formular->addRow(QStringLiteral("Množství, jednotka"), mnozstvi);
    auto* cena = new QHBoxLayout;
    cena->addWidget(scJednCena);
    cena->addWidget(scTypCeny);
    formular->addRow(QStringLiteral("Jednotková cena"), cena);
    formular->addRow(QStringLiteral("Sazba DPH"), scSazbaDPH);
    auto* sleva = new QHBoxLayout;
    sleva->addWidget(scSleva);
    sleva->addWidget(scTypSlevy);
    formular->addRow(QStringLiteral("Sleva"), sleva);
    formular->addRow(QStringLiteral("Poznámka"), scPoznamka);
    formular->addRow(QStringLiteral("Základ"), scZaklad);
    formular->addRow(QStringLiteral("DPH"), scDPH);
    formular->addRow(QStringLiteral("Včetně DPH"), scVcetne);
    formular->addRow(QStringLiteral("Typ položky"), scTyp);

    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });
    auto* tlacitka = new QHBoxLayout;
    // Only with this flag does the dialog offer picking from the price list or from the non-stock
    // items.
    if (druh.ze_skladu) {
        acZCeniku = vytvor_akci(this, QStringLiteral("acZCeniku"), QStringLiteral("Z ceníku"),
                                QStringLiteral("Vybrat zboží z ceníku: převezme kód, název, jednotku, cenu a sazbu."));
        acZNeskladovych = vytvor_akci(this, QStringLiteral("acZNeskladovych"), QStringLiteral("Neskladové"),
                                      QStringLiteral("Vybrat neskladovou položku: převezme název, jednotku, cenu a sazbu."));
        connect(acZCeniku, &QAction::triggered, this, [this] {
            // A cancelled pick leaves the fields as they are; otherwise the pick is applied to the
            // item as currently entered.
            if (const auto karta = AgendaForm::vyber(cenik(), this))
                nastav(polozka_z_ceniku(polozka(), *karta));
        });
        connect(acZNeskladovych, &QAction::triggered, this, [this] {
            if (const auto radek = AgendaForm::vyber(neskladove_polozky(), this))
                nastav(polozka_z_neskladove(polozka(), *radek));
        });
        tlacitka->addWidget(tlacitko_akce(acZCeniku, this, QSize(120, 32)));
        tlacitka->addWidget(tlacitko_akce(acZNeskladovych, this, QSize(120, 32)));
    }
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(120, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(120, 32)));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addWidget(scChyby);
    hlavni->addLayout(tlacitka);

    // textEdited fires only on the user's typing, so the texts set by nastav and zobraz cause no
    // recomputation.
    for (QLineEdit* pole : {scMnozstvi, scJednCena, scSleva})
        connect(pole, &QLineEdit::textEdited, this, &TForm102::prepocitej);
    for (QLineEdit* pole : {scZaklad, scDPH, scVcetne})
        connect(pole, &QLineEdit::textEdited, this, [this, pole] { zadano(pole); });
    // currentIndexChanged also fires when nastav sets an index, which is why prepocitej checks
    // plni_.
    for (QComboBox* s : {scTypCeny, scTypSlevy, scTyp})
        connect(s, &QComboBox::currentIndexChanged, this, &TForm102::prepocitej);
    // The rate list is editable, so a rate typed by hand also recomputes the item.
    connect(scSazbaDPH, &QComboBox::currentTextChanged, this, &TForm102::prepocitej);
    // textChanged also fires on setText, so filling the dialog revalidates code and name as well.
    for (QLineEdit* pole : {scKod, scNazev})
        connect(pole, &QLineEdit::textChanged, this, &TForm102::validuj);
    // The dialog keeps its layout's size, widened to at least 520 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
    uprav_vzhled(this);
}

void TForm102::nastav(const PolozkaDokladu& p)
{
    // While set, the combo signals fired by the setters below skip prepocitej, so the stored base,
    // VAT and total are shown as saved and not recomputed.
    plni_ = true;
    scKod->setText(p.kod);
    scNazev->setText(p.nazev);
    scMnozstvi->setText(format_cislo(p.mnozstvi));
    scMJ->setCurrentText(p.mj);
    scJednCena->setText(format_castka(p.jedn_cena));
    scTypCeny->setCurrentIndex(p.typ_ceny);
    scSazbaDPH->setCurrentText(text_sazby(p.sazbadph));
    scSleva->setText(format_castka(p.sleva));
    scTypSlevy->setCurrentIndex(p.typ_slevy);
    scPoznamka->setText(p.poznamka);
    scTyp->setCurrentIndex(p.typ);
    // Shows the stored sums and which of them may be typed.
    zobraz(p);
    plni_ = false;
    // The item is checked as loaded, which sets whether Save starts enabled.
    validuj();
    scNazev->setFocus();
    scNazev->selectAll();
}

PolozkaDokladu TForm102::polozka() const
{
    PolozkaDokladu p;
    p.kod = scKod->text().trimmed();
    p.nazev = scNazev->text().trimmed();
    p.mnozstvi = cislo(scMnozstvi);
    p.mj = scMJ->currentText().trimmed();
    p.jedn_cena = cislo(scJednCena);
    p.typ_ceny = scTypCeny->currentIndex();
    // The rate is read directly from the list's text, without the space removal that cislo does.
    p.sazbadph = text_na_float(scSazbaDPH->currentText());
    p.sleva = cislo(scSleva);
    p.typ_slevy = scTypSlevy->currentIndex();
    // The note, unlike the code and name, is kept untrimmed.
    p.poznamka = scPoznamka->text();
    p.zaklad = cislo(scZaklad);
    p.dph = cislo(scDPH);
    p.vcetne = cislo(scVcetne);
    p.typ = scTyp->currentIndex();
    return p;
}

void TForm102::zobraz(const PolozkaDokladu& p)
{
    scZaklad->setText(format_castka(p.zaklad));
    scDPH->setText(format_castka(p.dph));
    scVcetne->setText(format_castka(p.vcetne));
    // A reverse-charge item carries no VAT of its own; the base follows the price kind.
    const bool pdp = p.typ == polozka_pdp;
    scDPH->setEnabled(!pdp);
    // With a price without VAT, Základ and DPH can be typed; with a price including VAT, Včetně
    // and DPH; a reverse-charge item leaves only the base, and only for a price without VAT.
    scVcetne->setEnabled(!pdp && p.typ_ceny == cena_vcetne_dph);
    scZaklad->setEnabled(p.typ_ceny == cena_bez_dph);
}

void TForm102::prepocitej()
{
    // Skips the signals that nastav's setters fire while it fills the dialog.
    if (plni_)
        return;
    PolozkaDokladu p = polozka();
    // The sums are computed from the fields as they stand, so whatever was typed into a sum field
    // is replaced.
    spocitej_polozku(p);
    zobraz(p);
    validuj();
}

void TForm102::zadano(QLineEdit* pole)
{
    // The other fields are read first, so the derived sums use the current price kind, rate and
    // type.
    PolozkaDokladu p = polozka();
    if (pole == scZaklad)
        zadej_zaklad(p, cislo(pole));
    else if (pole == scDPH)
        zadej_dph(p, cislo(pole));
    else
        zadej_vcetne(p, cislo(pole));
    // The typed field keeps what the user is typing; the others follow.
    for (QLineEdit* jine : {scZaklad, scDPH, scVcetne})
        if (jine != pole)
            jine->setText(format_castka(jine == scZaklad ? p.zaklad : jine == scDPH ? p.dph : p.vcetne));
}

void TForm102::validuj()
{
    QStringList blokujici;
    // The rate is checked against the document's rates only when the kind asks for it; the
    // messages show one per line.
    validuj_polozku(polozka(), kontrola_sazby_ ? std::optional(sazby_) : std::nullopt, blokujici);
    scChyby->setPlainText(blokujici.join(QLatin1Char('\n')));
    acUlozit->setEnabled(blokujici.isEmpty());
}
