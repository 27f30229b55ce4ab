/*
 * Builds the line dialog for one posting line. Helper functions create line edits with length
 * limits and input patterns, the constructor lays the fields out in a grid, and three fixed lists
 * fill the combo boxes. nova fills the defaults, nastav loads a PolozkaUctovani, and polozka reads
 * one back by parsing the texts and the leading codes of the combo items. validuj runs after each
 * change to MD, DAL, SU or AU and on every show. It joins chyby_polozky with the account check
 * over_ucet when a database is open, and enables "Uložit" only when there are no errors.
 */
#include "accounting/tform201.h"

#include "accounting/model_uctovani.h"
#include "core/cisla.h"
#include "db/osnova.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "core/barvy.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An empty pattern means no validator, which is how the free text field is made.
QLineEdit* pole(QWidget* rodic, const char* nazev, int delka, const QString& vzor)
{
    auto* edit = new QLineEdit(rodic);
    edit->setObjectName(QString::fromLatin1(nazev));
    edit->setMaxLength(delka);
    if (!vzor.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(vzor), edit));
    return edit;
}

QLineEdit* cele(QWidget* rodic, const char* nazev, int cislic)
{
    // With cislic 3 the pattern is "\d{0,3}" and the length limit is 3: up to three digits, or an
    // empty field.
    return pole(rodic, nazev, cislic, QStringLiteral("\\d{0,%1}").arg(cislic));
}

// Decimal comma or point (shown as the comma), blanks or no-break spaces as thousands
// separators, a sign for a reversal.
QLineEdit* desetinne(QWidget* rodic, const char* nazev, int delka)
{
    // The pattern allows an optional leading minus, digits mixed with blanks or no-break spaces,
    // and at most one separator followed by digits. For example, "-1 234,50" is accepted. The
    // length limit counts the separators too.
    QLineEdit* edit = pole(rodic, nazev, delka, QStringLiteral("-?[0-9 \\x{00A0}]*([,.][0-9]*)?"));
    carka_pri_psani(edit);
    return edit;
}

int cele_z_textu(const QLineEdit* pole)
{
    // Shared by polozka and validuj, so both read the same integer from a field.
    return text_na_int_nebo_0(pole->text());
}

} // namespace

const QStringList& TForm201::polozky_sekce()
{
    // The leading empty item stands for no section. Each other item starts with its four-character
    // code, which polozka cuts out with left(4).
    static const QStringList seznam = {
        QString(),
        QStringLiteral("A.1.  Uskutečněná - PDP"),
        QStringLiteral("A.2.  Přijatá - Příjemce"),
        QStringLiteral("A.3.  Uskutečněná - Zlato"),
        QStringLiteral("A.4.  Uskutečněná - Nad 10 tisíc"),
        QStringLiteral("A.5.  Uskutečněná - Do  10 tisíc"),
        QStringLiteral("B.1.  Přijatá - PDP"),
        QStringLiteral("B.2.  Přijatá - Nad 10 tisíc"),
        QStringLiteral("B.3.  Přijatá - Do  10 tisíc"),
    };
    return seznam;
}

const QStringList& TForm201::polozky_predmetu()
{
    // Each item starts with a two-digit number that nastav and polozka compare and parse with
    // left(2).toInt(). For example, "05 Zboží …" reads as 5.
    static const QStringList seznam = {
        QStringLiteral("00 Žádné z uvedených"),
        QStringLiteral("01 Zlato"),
        QStringLiteral("03 Dodání nemovité věci"),
        QStringLiteral("04 Stavební a montážní práce"),
        QStringLiteral("05 Zboží uvedené v příloze č. 5"),
        QStringLiteral("11 Povolenky na emise skleníkových plynů"),
        QStringLiteral("12 Obiloviny a technické plodiny"),
        QStringLiteral("13 Kovy"),
        QStringLiteral("14 Mobilní telefony"),
        QStringLiteral("15 Integrované obvody"),
        QStringLiteral("16 Přenosná zařízení pro automatizované zpracování dat"),
        QStringLiteral("17 Videoherní konzole"),
        QStringLiteral("18 Certifikáty pro energie"),
        QStringLiteral("19 Elektřina"),
        QStringLiteral("20 Plyn (prodej obchodníkům)"),
        QStringLiteral("21 Telekomunikační služby"),
    };
    return seznam;
}

const QStringList& TForm201::polozky_rezimu()
{
    // Item i starts with the digit i. nastav can therefore use the stored value directly as the
    // index, and polozka reads it back with left(1).toInt().
    static const QStringList seznam = {
        QStringLiteral("0 - běžné plnění"),
        QStringLiteral("1 - § 89 ZDPH (cestovní služba)"),
        QStringLiteral("2 - § 90 ZDPH (použité zboží)"),
    };
    return seznam;
}

TForm201::TForm201(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form201"));
    setWindowTitle(QStringLiteral("Položka účetního dokladu"));

    // Amount fields accept 12 characters and VAT base and tax 16, separators included. Account
    // fields accept three digits and the centre two.
    scMD = desetinne(this, "scMD", 12);
    scDAL = desetinne(this, "scDAL", 12);
    scSU = cele(this, "scSU", 3);
    scAU = cele(this, "scAU", 3);
    scSt = cele(this, "scSt", 2);
    scVykon = cele(this, "scVykon", 3);
    scText = pole(this, "scText", 30, QString());
    scSazba = cele(this, "scSazba", 3);
    scZaklad = desetinne(this, "scZaklad", 16);
    scDan = desetinne(this, "scDan", 16);
    scKod = cele(this, "scKod", 3);
    scSekce = new QComboBox(this);
    scSekce->setObjectName(QStringLiteral("scSekce"));
    scSekce->addItems(polozky_sekce());
    scPredmet = new QComboBox(this);
    scPredmet->setObjectName(QStringLiteral("scPredmet"));
    scPredmet->addItems(polozky_predmetu());
    scRezim = new QComboBox(this);
    scRezim->setObjectName(QStringLiteral("scRezim"));
    scRezim->addItems(polozky_rezimu());
    scPomer = new QCheckBox(QStringLiteral("Použit poměr"), this);
    scPomer->setObjectName(QStringLiteral("scPomer"));
    sc44 = new QCheckBox(QStringLiteral("§ 44 zákona DPH"), this);
    sc44->setObjectName(QStringLiteral("sc44"));
    scKJ = cele(this, "scKJ", 6);
    scNJ1 = desetinne(this, "scNJ1", 19);
    scNJ2 = desetinne(this, "scNJ2", 19);
    scPS = desetinne(this, "scPS", 10);

    auto* mrizka = new QGridLayout;
    // Each label sits in the row given and its field in the row below, spanning sirka columns, so
    // every labelled pair takes two grid rows. The check boxes go straight into row 11, the field
    // row of "Režim plnění".
    auto popisek = [&](const QString& text, QWidget* pole, int radek, int sloupec, int sirka = 1) {
        auto* lb = new QLabel(text, this);
        lb->setBuddy(pole);
        mrizka->addWidget(lb, radek, sloupec);
        mrizka->addWidget(pole, radek + 1, sloupec, 1, sirka);
    };
    popisek(QStringLiteral("MD"), scMD, 0, 0, 2);
    popisek(QStringLiteral("DAL"), scDAL, 0, 2, 2);
    popisek(QStringLiteral("SU"), scSU, 2, 0);
    popisek(QStringLiteral("AU"), scAU, 2, 1);
    popisek(QStringLiteral("Stř."), scSt, 2, 2);
    popisek(QStringLiteral("Výk."), scVykon, 2, 3);
    popisek(QStringLiteral("Text"), scText, 4, 0, 4);
    popisek(QStringLiteral("%"), scSazba, 6, 0);
    popisek(QStringLiteral("Základ"), scZaklad, 6, 1);
    popisek(QStringLiteral("Daň"), scDan, 6, 2);
    popisek(QStringLiteral("Kód"), scKod, 6, 3);
    popisek(QStringLiteral("Sekce KH"), scSekce, 8, 0, 2);
    popisek(QStringLiteral("Předmět plnění"), scPredmet, 8, 2, 2);
    popisek(QStringLiteral("Režim plnění"), scRezim, 10, 0, 2);
    mrizka->addWidget(scPomer, 11, 2);
    mrizka->addWidget(sc44, 11, 3);
    popisek(QStringLiteral("Kalk. jed."), scKJ, 12, 0);
    popisek(QStringLiteral("Naturální 1"), scNJ1, 12, 1);
    popisek(QStringLiteral("Naturální 2"), scNJ2, 12, 2);
    popisek(QStringLiteral("Párovací symbol"), scPS, 12, 3);

    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {}, {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acUlozit, &QAction::triggered, this, [this] {
        // The guard repeats the enable state that validuj keeps, so the dialog never closes with
        // errors shown.
        if (acUlozit->isEnabled())
            accept();
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setFocusPolicy(Qt::NoFocus);
    scChyby->setMaximumHeight(70);
    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addWidget(tlacitko_akce(acUlozit, pnUlozit, QSize(120, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(120, 36)));
    tlacitka->addWidget(scChyby, 1);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(mrizka);
    rozlozeni->addWidget(pnUlozit);

    // Only these four fields feed the checks in validuj, so only they revalidate while typing.
    for (QLineEdit* p : {scMD, scDAL, scSU, scAU})
        connect(p, &QLineEdit::textChanged, this, &TForm201::validuj);
    // The dialog opens with defaults even when the caller calls neither nova nor nastav.
    nova();
}

void TForm201::nova()
{
    for (QLineEdit* p : {scMD, scDAL, scSU, scAU, scSt, scVykon, scPS, scZaklad, scDan, scKod, scKJ, scNJ1, scNJ2})
        p->setText(QStringLiteral("0"));
    scText->clear();
    scSazba->setText(QStringLiteral("21"));
    scSekce->setCurrentIndex(0);
    scPredmet->setCurrentIndex(0);
    scRezim->setCurrentIndex(0);
    scPomer->setChecked(false);
    sc44->setChecked(false);
    validuj();
}

void TForm201::nastav(const PolozkaUctovani& p)
{
    scMD->setText(text_cisla(p.md, -1, false));
    scDAL->setText(text_cisla(p.dal, -1, false));
    scSU->setText(QString::number(p.su));
    scAU->setText(QString::number(p.au));
    scSt->setText(QString::number(p.st));
    scVykon->setText(QString::number(p.vykon));
    scText->setText(p.text);
    scSazba->setText(text_cisla(p.sazba, -1, false));
    scZaklad->setText(text_cisla(p.zaklad, -1, false));
    scDan->setText(text_cisla(p.dan, -1, false));
    scKod->setText(QString::number(p.kod));
    // Picks the first item that contains the stored code, for example "B.2." → index 7. With no
    // match it keeps index 0, the empty item.
    int sekce = 0;
    for (int i = 0; i < scSekce->count(); ++i)
        if (scSekce->itemText(i).contains(p.sekce)) {
            sekce = i;
            break;
        }
    scSekce->setCurrentIndex(sekce);
    int predmet = 0;
    // Compares the leading number, for example predmet 14 → "14 Mobilní telefony" at index 8. A
    // number missing from the list, such as 2, falls back to index 0.
    for (int i = 0; i < scPredmet->count(); ++i)
        if (scPredmet->itemText(i).left(2).toInt() == p.predmet) {
            predmet = i;
            break;
        }
    scPredmet->setCurrentIndex(predmet);
    // A stored mode outside 0–2 shows as index 0.
    scRezim->setCurrentIndex(p.rezim >= 0 && p.rezim < scRezim->count() ? p.rezim : 0);
    scPomer->setChecked(p.pomer);
    sc44->setChecked(p.par44);
    scKJ->setText(QString::number(p.kj));
    scNJ1->setText(text_cisla(p.nj1, -1, false));
    scNJ2->setText(text_cisla(p.nj2, -1, false));
    scPS->setText(text_cisla(p.ps, -1, false));
    // validuj runs once more here because the fields outside the four connected ones changed
    // without revalidating.
    validuj();
}

PolozkaUctovani TForm201::polozka() const
{
    PolozkaUctovani p;
    p.md = text_na_float(scMD->text());
    p.dal = text_na_float(scDAL->text());
    p.su = cele_z_textu(scSU);
    p.au = cele_z_textu(scAU);
    p.st = cele_z_textu(scSt);
    p.vykon = cele_z_textu(scVykon);
    p.text = scText->text().trimmed();
    p.sazba = text_na_float(scSazba->text());
    p.zaklad = text_na_float(scZaklad->text());
    p.dan = text_na_float(scDan->text());
    p.kod = cele_z_textu(scKod);
    // "A.1.  Uskutečněná - PDP" gives "A.1.", and the empty first item gives an empty code.
    p.sekce = scSekce->currentText().left(4).trimmed();
    p.predmet = scPredmet->currentText().left(2).toInt();
    p.rezim = scRezim->currentText().left(1).toInt();
    p.pomer = scPomer->isChecked();
    p.par44 = sc44->isChecked();
    p.kj = cele_z_textu(scKJ);
    p.nj1 = text_na_float(scNJ1->text());
    p.nj2 = text_na_float(scNJ2->text());
    p.ps = text_na_float(scPS->text());
    return p;
}

void TForm201::validuj()
{
    // The raw MD, DAL and SU texts go to chyby_polozky, so empty and malformed entries are judged
    // as typed.
    QStringList chyby = chyby_polozky(scMD->text(), scDAL->text(), scSU->text());
    // Without the data module or an open database, only the format checks run, and the dialog
    // still works.
    if (Tdm::instance() && dm().databaze_otevrena())
        over_ucet(dm().dbData(), cele_z_textu(scSU), cele_z_textu(scAU), chyby);
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    QPalette paleta = scChyby->palette();
    paleta.setColor(QPalette::Text, barvy::blokujici);
    scChyby->setPalette(paleta);
    scChyby->setVisible(!chyby.isEmpty());
    acUlozit->setEnabled(chyby.isEmpty());
}

void TForm201::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    validuj();
    scMD->setFocus();
    // Focus lands on MD with its text selected, so the first keystroke replaces the default value.
    scMD->selectAll();
}
