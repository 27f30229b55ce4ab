/*
 * Holds the attendance dialogs. TForm142 picks the activity and the kinds of days with which a
 * month's attendance is created, and TForm145 edits one attendance row. Both hold a
 * SeznamyCinnosti pair of combo boxes, one for worked and one for non-worked activities, each led
 * by a placeholder item that means no choice. TForm145 runs every edit through zkontroluj_radek:
 * it shows the errors and enables saving only when there are none, and radek() repeats the same
 * check to build the row.
 */
#include "payroll/dialogy_dochazky.h"

#include "core/cisla.h"
#include "core/kalendar.h"
#include "ui/akce.h"
#include "ui/detail.h"

#include <QAction>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QComboBox* seznam(QWidget* rodic, const QString& nazev, const QString& zadna, const QStringList& kody)
{
    auto* s = new QComboBox(rodic);
    s->setObjectName(nazev);
    // Index 0 is the placeholder, such as "<Odpracováno>", ahead of the activity codes.
    s->addItem(zadna);
    s->addItems(kody);
    return s;
}

QString zvolena(const QComboBox* s)
{
    // The placeholder at index 0 reads as no choice and gives an empty string.
    return s->currentIndex() > 0 ? s->currentText() : QString();
}

QHBoxLayout* tlacitka(QWidget* rodic, QAction* ano, QAction* ne)
{
    auto* radek = new QHBoxLayout;
    radek->addStretch();
    radek->addWidget(tlacitko_akce(ano, rodic, QSize(110, 30)));
    radek->addWidget(tlacitko_akce(ne, rodic, QSize(110, 30)));
    return radek;
}

} // namespace

SeznamyCinnosti::SeznamyCinnosti(QWidget* rodic, const QStringList& odpracovane, const QStringList& neodpracovane)
    : scOdpracovano(seznam(rodic, QStringLiteral("scOdpracovano"), QStringLiteral("<Odpracováno>"), odpracovane)),
      scNeodpracovano(seznam(rodic, QStringLiteral("scNeodpracovano"), QStringLiteral("<Neodpracováno>"), neodpracovane))
{
}

QString SeznamyCinnosti::odpracovano() const
{
    return zvolena(scOdpracovano);
}

QString SeznamyCinnosti::neodpracovano() const
{
    return zvolena(scNeodpracovano);
}

void SeznamyCinnosti::vyber(const QString& kod, double hodin)
{
    // The sign of the hours picks the list: negative hours mean a non-worked activity.
    QComboBox* s = hodin < 0 ? scNeodpracovano : scOdpracovano;
    // findText returns -1 for a code not in the list, and qMax turns that into the placeholder.
    s->setCurrentIndex(qMax(0, s->findText(kod)));
}

TForm142::TForm142(const QString& jmeno, int mesic, const QStringList& odpracovane, const QStringList& neodpracovane,
                   QWidget* rodic)
    : QDialog(rodic), cinnosti(this, odpracovane, neodpracovane)
{
    setObjectName(QStringLiteral("Form142"));
    setWindowTitle(QStringLiteral("Vytvoření docházky"));
    auto* lbPracovnik = new QLabel(jmeno, this);
    lbPracovnik->setObjectName(QStringLiteral("lbPracovnik"));
    auto* lbMesic = new QLabel(nazev_mesice(mesic), this);
    lbMesic->setObjectName(QStringLiteral("lbMesic"));
    scPracovniDny = new QCheckBox(QStringLiteral("Pracovní dny"), this);
    scPracovniDny->setObjectName(QStringLiteral("scPracovniDny"));
    scVikendy = new QCheckBox(QStringLiteral("Soboty a neděle"), this);
    scVikendy->setObjectName(QStringLiteral("scVikendy"));
    acVytvorit = vytvor_akci(this, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"), {}, {Qt::Key_F2});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acVytvorit, &QAction::triggered, this, &QDialog::accept);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* volby = new QHBoxLayout;
    volby->addWidget(cinnosti.scOdpracovano);
    volby->addWidget(new QLabel(QStringLiteral("nebo"), this));
    volby->addWidget(cinnosti.scNeodpracovano);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbPracovnik);
    rozlozeni->addWidget(lbMesic);
    rozlozeni->addWidget(new QLabel(QStringLiteral("Zvolte přednastavený typ pro nově vytvořené záznamy."), this));
    rozlozeni->addWidget(scPracovniDny);
    rozlozeni->addWidget(scVikendy);
    rozlozeni->addLayout(volby);
    rozlozeni->addLayout(tlacitka(this, acVytvorit, acZpet));

    // Any change to a list or a checkbox re-runs povol, and the call below sets the starting
    // state.
    for (QComboBox* s : {cinnosti.scOdpracovano, cinnosti.scNeodpracovano})
        connect(s, &QComboBox::currentIndexChanged, this, &TForm142::povol);
    for (QCheckBox* b : {scPracovniDny, scVikendy})
        connect(b, &QCheckBox::toggled, this, &TForm142::povol);
    povol();
}

void TForm142::povol()
{
    const bool odpracovano = !cinnosti.odpracovano().isEmpty();
    const bool neodpracovano = !cinnosti.neodpracovano().isEmpty();
    // Choosing in one list disables the other, so at most one activity can be picked.
    cinnosti.scNeodpracovano->setEnabled(!odpracovano);
    cinnosti.scOdpracovano->setEnabled(!neodpracovano);
    // Create needs exactly one activity and at least one kind of day. For example, a worked
    // activity with only weekends ticked is enabled, while no activity with both boxes ticked is
    // not.
    acVytvorit->setEnabled(odpracovano != neodpracovano && (scPracovniDny->isChecked() || scVikendy->isChecked()));
}

VolbaVytvoreni TForm142::volba() const
{
    // Whichever list holds a choice gives the activity; povol ensures only one does when Create is
    // enabled.
    return {cinnosti.odpracovano().isEmpty() ? cinnosti.neodpracovano() : cinnosti.odpracovano(),
            scPracovniDny->isChecked(), scVikendy->isChecked()};
}

TForm145::TForm145(int rok, int mesic, bool den_pevny, const QStringList& odpracovane, const QStringList& neodpracovane,
                   QWidget* rodic)
    : QDialog(rodic), cinnosti(this, odpracovane, neodpracovane), rok_(rok), mesic_(mesic)
{
    setObjectName(QStringLiteral("Form145"));
    setWindowTitle(QStringLiteral("Docházka"));
    scDen = new QLineEdit(this);
    scDen->setObjectName(QStringLiteral("scDen"));
    scDen->setMaxLength(2);
    // Only up to two digits can be typed; whether the day exists in the month is left to validuj.
    scDen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), scDen));
    // When the day is fixed by the caller, the field is read-only and keeps the day set by nastav.
    scDen->setEnabled(!den_pevny);
    lbDenTydne = new QLabel(this);
    lbDenTydne->setObjectName(QStringLiteral("lbDenTydne"));
    scPoznamka = new QLineEdit(this);
    scPoznamka->setObjectName(QStringLiteral("scPoznamka"));
    scPoznamka->setMaxLength(100);
    scHodin = new QLineEdit(this);
    scHodin->setObjectName(QStringLiteral("scHodin"));
    scHodin->setMaxLength(6);
    carka_pri_psani(scHodin);
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);
    // The save action is wired to validuj as its check; acUlozit and acZpet are placed with the
    // shared button row.
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });

    auto* den = new QHBoxLayout;
    den->addWidget(scDen);
    den->addWidget(lbDenTydne);
    auto* volby = new QHBoxLayout;
    volby->addWidget(cinnosti.scOdpracovano);
    volby->addWidget(cinnosti.scNeodpracovano);
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Měsíc"), new QLabel(nazev_mesice(mesic), this));
    formular->addRow(QStringLiteral("Den"), den);
    formular->addRow(QStringLiteral("Činnost"), volby);
    formular->addRow(QStringLiteral("Poznámka"), scPoznamka);
    formular->addRow(QStringLiteral("Hodin"), scHodin);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addWidget(scChyby);
    rozlozeni->addLayout(tlacitka(this, acUlozit, acZpet));

    for (QLineEdit* p : {scDen, scPoznamka, scHodin})
        connect(p, &QLineEdit::textChanged, this, &TForm145::validuj);
    for (QComboBox* s : {cinnosti.scOdpracovano, cinnosti.scNeodpracovano})
        connect(s, &QComboBox::currentIndexChanged, this, &TForm145::validuj);
    validuj();
}

void TForm145::nastav(const RadekDochazky& radek)
{
    scDen->setText(QString::number(radek.den));
    cinnosti.vyber(radek.cinnost, radek.hodin);
    scPoznamka->setText(radek.poznamka);
    // Hours are shown without sign, because the chosen list carries the sign: a row of -4 shows 4
    // with its non-worked activity selected.
    scHodin->setText(text_cisla(radek.hodin < 0 ? -radek.hodin : radek.hodin, 2, false));
    validuj();
}

RadekDochazky TForm145::radek() const
{
    // The same check as validuj builds the row, so the row matches what the user saw; with errors,
    // it is whatever zkontroluj_radek puts in radek.
    return zkontroluj_radek(rok_, mesic_, scDen->text(), cinnosti.odpracovano(), cinnosti.neodpracovano(),
                            scHodin->text(), scPoznamka->text())
        .radek;
}

void TForm145::validuj()
{
    // Empty or out-of-range day text gives an invalid date, such as day 0 or 30 February, and
    // leaves the weekday label blank.
    const QDate datum(rok_, mesic_, scDen->text().toInt());
    lbDenTydne->setText(datum.isValid() ? nazev_dne(datum).toLower() : QString());
    const KontrolaRadku k = zkontroluj_radek(rok_, mesic_, scDen->text(), cinnosti.odpracovano(),
                                             cinnosti.neodpracovano(), scHodin->text(), scPoznamka->text());
    scChyby->setPlainText(k.chyby.join(QLatin1Char('\n')));
    // Saving is possible only while the check reports no errors.
    acUlozit->setEnabled(k.chyby.isEmpty());
}
