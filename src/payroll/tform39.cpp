/*
 * Edits one working-time schedule's daily funds, one month at a time. The constructor builds the
 * header fields, a grid of day labels and fund fields, the totals, the Enter options, an error box
 * and the save and back buttons, then fills the first month. zobraz_mesic redraws the chosen month
 * from rpd_.fondy and reloads the holidays when the year changes. zmena_dne writes each user edit
 * back into rpd_ and revalidates, and eventFilter turns Enter into enter, which may copy posledni_
 * into the next day. validuj recomputes totals and errors from rpd() and enables saving only when
 * nothing is wrong.
 */
#include "payroll/tform39.h"

#include "core/kalendar.h"
#include "ui/akce.h"

#include <QAction>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Creates a line edit owned by rodic, with an object name and a limit of delka characters.
QLineEdit* pole(QWidget* rodic, const QString& nazev, int delka)
{
    auto* p = new QLineEdit(rodic);
    p->setObjectName(nazev);
    p->setMaxLength(delka);
    return p;
}

} // namespace

TForm39::TForm39(const Rpd& rpd, Svatky svatky, int mesic, QWidget* rodic)
    : QDialog(rodic), rpd_(rpd), zdroj_svatku_(std::move(svatky))
{
    setObjectName(QStringLiteral("Form39"));
    setWindowTitle(QStringLiteral("Detail rozvržení pracovní doby"));

    scRok = pole(this, QStringLiteral("scRok"), 4);
    // The pattern allows zero to four digits, so the field may be empty; toInt then reads it as 0.
    scRok->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), scRok));
    scCislo = pole(this, QStringLiteral("scCislo"), 9);
    scCislo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), scCislo));
    scNazev = pole(this, QStringLiteral("scNazev"), 50);
    scMesic = new QComboBox(this);
    scMesic->setObjectName(QStringLiteral("scMesic"));
    // Combo index = month - 1, which mesic() and the constructor's setCurrentIndex rely on.
    for (int m = 1; m <= 12; ++m)
        scMesic->addItem(nazev_mesice(m));

    auto* hlava = new QFormLayout;
    hlava->addRow(QStringLiteral("Rok"), scRok);
    hlava->addRow(QStringLiteral("Číslo"), scCislo);
    hlava->addRow(QStringLiteral("Název"), scNazev);
    hlava->addRow(QStringLiteral("Měsíc"), scMesic);

    auto* dny = new QGridLayout;
    dny->setVerticalSpacing(1);
    // Day d is at row d, columns 0 to 2, up to day 16; from day 17 it is at row d - 16, columns 3
    // to 5 (day 31 is row 15). Row 0 is left for the heading added below.
    for (int d = 1; d <= dni_fondu; ++d) {
        auto* den = new QLabel(this);
        den->setObjectName(QStringLiteral("lbDen%1").arg(d));
        den->setAutoFillBackground(true);
        den->setMinimumWidth(70);
        auto* fond = pole(this, QStringLiteral("scFond%1").arg(d), 5);
        fond->setMaximumWidth(60);
        // Lets eventFilter catch Enter in the field before the line edit handles it.
        fond->installEventFilter(this);
        // textEdited fires only on user typing, not on setText, so refills by zobraz_mesic do not
        // reach zmena_dne through here; it calls zmena_dne itself.
        connect(fond, &QLineEdit::textEdited, this, [this, d] { zmena_dne(d); });
        lbDny << den;
        scFondy << fond;
        // Two columns of days side by side keep the dialog on a laptop's screen.
        const int sloupec = d <= 16 ? 0 : 3;
        const int radek = d <= 16 ? d : d - 16;
        dny->addWidget(new QLabel(QStringLiteral("%1.").arg(d), this), radek, sloupec);
        dny->addWidget(den, radek, sloupec + 1);
        dny->addWidget(fond, radek, sloupec + 2);
    }
    dny->addWidget(new QLabel(QStringLiteral("Denní fondy pracovní doby [hodin : minut]"), this), 0, 0, 1, 6);

    lbRok = new QLabel(this);
    lbRok->setObjectName(QStringLiteral("lbRok"));
    lbMesic = new QLabel(this);
    lbMesic->setObjectName(QStringLiteral("lbMesic"));
    auto* soucty = new QHBoxLayout;
    soucty->addWidget(new QLabel(QStringLiteral("Rok"), this));
    soucty->addWidget(lbRok);
    soucty->addSpacing(20);
    soucty->addWidget(new QLabel(QStringLiteral("Měs"), this));
    soucty->addWidget(lbMesic);
    soucty->addStretch();

    scVkladat = new QCheckBox(
        QStringLiteral("Po enteru vkládat do následujícího dne naposledy upravovanou hodnotu fondu"), this);
    scVkladat->setObjectName(QStringLiteral("scVkladat"));
    scVkladat->setChecked(true);
    scVikendy = new QCheckBox(QStringLiteral("Přepisovat soboty, neděle a svátky"), this);
    scVikendy->setObjectName(QStringLiteral("scVikendy"));
    scVyplnene = new QCheckBox(QStringLiteral("Přepisovat vyplněné pole"), this);
    scVyplnene->setObjectName(QStringLiteral("scVyplnene"));
    // The two overwrite options matter only while carrying is on. Both start visible because the
    // box is checked before this connection exists.
    connect(scVkladat, &QCheckBox::toggled, this, [this](bool ano) {
        scVikendy->setVisible(ano);
        scVyplnene->setVisible(ano);
    });

    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(60);
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(110, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(hlava);
    rozlozeni->addLayout(dny);
    rozlozeni->addLayout(soucty);
    rozlozeni->addWidget(scVkladat);
    rozlozeni->addWidget(scVikendy);
    rozlozeni->addWidget(scVyplnene);
    rozlozeni->addWidget(scChyby);
    rozlozeni->addLayout(tlacitka);

    // The header is filled before the textChanged connections below, so these setText calls
    // trigger neither a redraw nor validation.
    scRok->setText(QString::number(rpd_.rok));
    scCislo->setText(QString::number(rpd_.cislo));
    scNazev->setText(rpd_.nazev);
    // Out-of-range months are clamped: 0 opens January and 13 opens December.
    scMesic->setCurrentIndex(qBound(1, mesic, 12) - 1);
    // Enter in these fields is consumed by eventFilter and becomes a move to the next field.
    for (QWidget* hlavicka : {static_cast<QWidget*>(scRok), static_cast<QWidget*>(scCislo),
                              static_cast<QWidget*>(scNazev), static_cast<QWidget*>(scMesic)})
        hlavicka->installEventFilter(this);
    // A change of month or year redraws the day grid. Number and name changes only revalidate,
    // because they do not affect the days.
    connect(scMesic, &QComboBox::currentIndexChanged, this, &TForm39::zobraz_mesic);
    connect(scRok, &QLineEdit::textChanged, this, &TForm39::zobraz_mesic);
    connect(scCislo, &QLineEdit::textChanged, this, &TForm39::validuj);
    connect(scNazev, &QLineEdit::textChanged, this, &TForm39::validuj);
    // The first fill also loads the holidays, since rok_svatku_ starts at 0 and any typed year of
    // 1900 or later differs from it.
    zobraz_mesic();
}

Rpd TForm39::rpd() const
{
    // rpd_ already holds every month's edited funds. Only the header is read from the fields, with
    // an empty number becoming 0 and the name trimmed.
    Rpd rpd = rpd_;
    rpd.rok = scRok->text().toInt();
    rpd.cislo = scCislo->text().toInt();
    rpd.nazev = scNazev->text().trimmed();
    return rpd;
}

int TForm39::mesic() const
{
    return scMesic->currentIndex() + 1;
}

void TForm39::zobraz_mesic()
{
    const int rok = scRok->text().toInt();
    // The holiday source is asked only when the year differs from the last one loaded. Typing 2024
    // passes through 2, 20 and 202, which get an empty set without a call because they are below
    // 1900.
    if (rok != rok_svatku_ && zdroj_svatku_) {
        svatky_ = rok >= 1900 ? zdroj_svatku_(rok) : QSet<QDate>();
        rok_svatku_ = rok;
    }
    // While plnim_ is set, zmena_dne only recolours fields, so filling them writes nothing back
    // into rpd_ or posledni_.
    plnim_ = true;
    const QStringList& fond = rpd_.fondy.at(mesic() - 1);
    for (int d = 1; d <= dni_fondu; ++d) {
        // den_rpd gives each day its weekday text and its kind; a day the month lacks, such as 30
        // February, is Neexistuje.
        const DenRpd den = den_rpd(rok, mesic(), d, svatky_);
        QLabel* popisek = lbDny.at(d - 1);
        QLineEdit* pole = scFondy.at(d - 1);
        popisek->setText(den.popisek);
        // Each label starts from the dialog's palette, so a weekend or holiday colour does not
        // carry over into the next month shown.
        QPalette paleta = palette();
        switch (den.druh) {
        case DenRpd::Druh::Neexistuje:
            paleta.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
            break;
        case DenRpd::Druh::Vikend:
            paleta.setColor(QPalette::Window, QColor(0x6F, 0xB1, 0xF4));
            break;
        case DenRpd::Druh::Svatek:
            paleta.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x80));
            break;
        case DenRpd::Druh::Pracovni:
            break;
        }
        popisek->setPalette(paleta);
        const bool existuje = den.druh != DenRpd::Druh::Neexistuje;
        pole->setEnabled(existuje);
        // A day the month lacks is disabled and shows nulovy_fond, whatever its stored value is.
        pole->setText(existuje ? fond.at(d - 1) : nulovy_fond);
        zmena_dne(d);
    }
    plnim_ = false;
    // Validated once after all days are filled, not once per day.
    validuj();
}

void TForm39::zmena_dne(int den)
{
    QLineEdit* pole = scFondy.at(den - 1);
    QPalette paleta = palette();
    // A fund equal to nulovy_fond, ignoring surrounding spaces, is shown in red; any other value
    // gets the plain palette back.
    if (pole->text().trimmed() == nulovy_fond)
        paleta.setColor(QPalette::Text, Qt::red);
    pole->setPalette(paleta);
    // Only a user edit in an enabled field is stored. posledni_ keeps the text as typed, while
    // rpd_ gets it trimmed.
    if (plnim_ || !pole->isEnabled())
        return;
    posledni_ = pole->text();
    rpd_.fondy[mesic() - 1][den - 1] = pole->text().trimmed();
    validuj();
}

bool TForm39::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        // Other keys and events fall through to QDialog's own filter.
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            // Enter moves on from any field, as in every dialog; a day's field carries its value.
            if (const auto den = scFondy.indexOf(qobject_cast<QLineEdit*>(objekt)); den >= 0)
                enter(int(den) + 1);
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TForm39::enter(int den)
{
    // A malformed value stays where it was typed, to be corrected there, and is not spread.
    if (den < dni_fondu && scVkladat->isChecked() && minuty_z_textu(posledni_)) {
        // den is the 1-based day where Enter was pressed, so index den in scFondy is the next
        // day's field. The den < dni_fondu test keeps the last day from carrying on.
        QLineEdit* dalsi = scFondy.at(den);
        const DenRpd dalsi_den = den_rpd(scRok->text().toInt(), mesic(), den + 1, svatky_);
        // prepsat_den decides, from the next day's kind, its current text and the two options,
        // whether that day may be overwritten.
        if (dalsi->isEnabled() && prepsat_den(dalsi_den, dalsi->text(), scVikendy->isChecked(), scVyplnene->isChecked())) {
            const QString hodnota = posledni_;
            // setText does not emit textEdited, so zmena_dne is called to store and colour the
            // carried value. For example, Enter on day 5 after typing "8:00" fills day 6 with
            // "8:00".
            dalsi->setText(hodnota);
            zmena_dne(den + 1);
        }
    }
    // Focus follows creation order, which goes from one day's field to the next; labels take no
    // focus.
    focusNextChild();
}

void TForm39::validuj()
{
    const Rpd aktualni = rpd();
    // The raw number text is passed as well, since rpd() already turned an empty or unparsed
    // number into 0.
    QStringList chyby = chyby_rpd(aktualni, scCislo->text());
    const auto rok = minuty_roku(aktualni);
    const auto mesic_ = minuty_mesice(aktualni, mesic());
    // The totals show "?" when minuty_roku or minuty_mesice return no value.
    lbRok->setText(rok ? text_z_minut(*rok) : QStringLiteral("?"));
    lbMesic->setText(mesic_ ? text_z_minut(*mesic_) : QStringLiteral("?"));
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    // Saving stays disabled while any error is listed.
    acUlozit->setEnabled(chyby.isEmpty());
}
