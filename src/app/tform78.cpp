#include "app/tform78.h"

#include "app/pripojeni_firmy.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "core/barvy.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TForm78::TForm78(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form78"));
    setWindowTitle(QStringLiteral("Přihrání databáze firmy"));

    auto* lbSoubor = new QLabel(QStringLiteral("Soubor typu FDB bez přípony"), this);
    lbSoubor->setObjectName(QStringLiteral("lbSoubor"));
    scSoubor = new QLineEdit(this);
    scSoubor->setObjectName(QStringLiteral("scSoubor"));
    scSoubor->setToolTip(QStringLiteral("Název existujícího souboru databáze bez cesty a přípony."));
    scSoubor->setMinimumWidth(360);
    scSoubor->installEventFilter(this);
    lbSoubor->setBuddy(scSoubor);

    acPripojit = vytvor_akci(this, QStringLiteral("acPripojit"), QStringLiteral("Připojit"),
                             QStringLiteral("Připojení databáze do seznamu účetních jednotek."), {Qt::Key_F2});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), QStringLiteral("Návrat zpět bez uložení."),
                         {Qt::Key_Escape});
    acTest = vytvor_akci(this, QStringLiteral("acTest"), QStringLiteral("Test"),
                         QStringLiteral("Otestování konektivity a zobrazení základních informací o firmě a roku."));
    connect(acPripojit, &QAction::triggered, this, &QDialog::accept);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    connect(acTest, &QAction::triggered, this, &TForm78::otestuj);

    lbTest = new QLabel(this);
    lbTest->setObjectName(QStringLiteral("lbTest"));
    lbFirma = new QLabel(this);
    lbFirma->setObjectName(QStringLiteral("lbFirma"));
    lbFirma->setWordWrap(true);

    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setFocusPolicy(Qt::NoFocus);
    scChyby->setProperty("Tag", 1);
    scChyby->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scChyby->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scChyby->setFixedHeight(80);

    auto* mrizka = new QGridLayout;
    mrizka->addWidget(lbSoubor, 0, 0, 1, 2);
    mrizka->addWidget(scSoubor, 1, 0);
    mrizka->addWidget(tlacitko_akce(acTest, this, QSize(110, 32)), 1, 1);
    mrizka->addWidget(lbTest, 2, 0, 1, 2);
    mrizka->addWidget(lbFirma, 3, 0, 1, 2);

    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addWidget(scChyby, 1);
    tlacitka->addWidget(tlacitko_akce(acPripojit, pnUlozit, QSize(110, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 32)));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(mrizka);
    rozlozeni->addStretch();
    rozlozeni->addWidget(pnUlozit);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);

    connect(scSoubor, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The key "." is refused, so a dot arrived with a pasted or dropped path.
        if (text.contains(QLatin1Char('.')))
            scSoubor->setText(holy_nazev_souboru(text));
    });
    connect(scSoubor, &QLineEdit::textChanged, this, &TForm78::zmena_souboru);
    over();
}

void TForm78::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    over();
    scSoubor->setFocus();
}

bool TForm78::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == scSoubor && udalost->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(udalost)->text() == QLatin1String("."))
        return true;
    return QDialog::eventFilter(objekt, udalost);
}

void TForm78::zmena_souboru()
{
    // A result belongs to the name that was tested; another name needs its own test.
    lbTest->clear();
    lbFirma->clear();
    testovany_soubor_.clear();
    nazev_firmy_.clear();
    rok_ = 0;
    over();
}

void TForm78::otestuj()
{
    const QString nazev = holy_nazev_souboru(scSoubor->text());
    testovany_soubor_.clear();
    nazev_firmy_.clear();
    rok_ = 0;
    lbFirma->clear();
    bool ok = !nazev.isEmpty() && dm().otestuj_databazi(nazev);
    if (ok) {
        const auto jmeno = dm().hodnota_text_temp(QStringLiteral("fir_nazev1"), nejnovejsi_datum());
        const auto rok = dm().hodnota_int_temp(QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
        ok = jmeno.ok() && rok.ok();
        if (ok) {
            testovany_soubor_ = nazev;
            nazev_firmy_ = *jmeno;
            rok_ = *rok;
            lbFirma->setText(QString::number(rok_) + QStringLiteral("    ") + nazev_firmy_);
        } else {
            lbFirma->setText(jmeno.ok() ? rok.chyba() : jmeno.chyba());
        }
    }
    odpoj_databazi(Tdm::jmeno_spojeni_temp);
    lbTest->setText(ok ? QStringLiteral("OK") : QStringLiteral("Databázi se nepodařilo ověřit."));
    over();
}

void TForm78::over()
{
    const QStringList chyby = chyby_pripojeni({scSoubor->text(), dm().server_nazev, dm().dir_data, lbTest->text()});
    dm().chyby_nepropustne = chyby;
    dm().chyby_propustne.clear();
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    QPalette paleta = scChyby->palette();
    paleta.setColor(QPalette::Text, chyby.isEmpty() ? barvy::jen_varovani : barvy::blokujici);
    scChyby->setPalette(paleta);
    scChyby->setVisible(!chyby.isEmpty());
    acPripojit->setEnabled(chyby.isEmpty());
}
