#include "app/tform79.h"

#include "app/ping.h"
#include "app/tform1.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/chyby_dialogu.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TForm79::TForm79(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form79"));
    setWindowTitle(QStringLiteral("Nastavení programu"));

    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { over(); });
    acPing = vytvor_akci(this, QStringLiteral("acPing"), QStringLiteral("Ping"),
                         QStringLiteral("Ověří, zda server odpovídá."));
    acTest = vytvor_akci(this, QStringLiteral("acTest"), QStringLiteral("Test"),
                         QStringLiteral("Na serveru vytvoří a smaže zkušební databázi se zadaným uživatelem a heslem."));
    connect(acPing, &QAction::triggered, this, &TForm79::pinguj);
    connect(acTest, &QAction::triggered, this, &TForm79::otestuj);

    const NastaveniProgramu n = nastaveni_programu(dm());
    auto radek = [this](const char* nazev, const QString& text, int delka = 0) {
        auto* pole = new QLineEdit(text, this);
        pole->setObjectName(QString::fromLatin1(nazev));
        if (delka > 0)
            pole->setMaxLength(delka);
        connect(pole, &QLineEdit::textChanged, this, &TForm79::over);
        return pole;
    };
    scData = radek("scData", n.data);
    scServer = radek("scServer", n.server);
    // Five digits: a port above 9999 is as valid as any.
    scPort = radek("scPort", n.port, 5);
    scUzivatel = radek("scUzivatel", n.uzivatel);
    scHeslo = radek("scHeslo", n.heslo);
    scHeslo->setEchoMode(QLineEdit::Password);
    scDocasne = radek("scDocasne", n.docasne);
    scLogy = radek("scLogy", n.logy);
    scVystupy = radek("scVystupy", n.vystupy);
    scZalohy = radek("scZalohy", n.zalohy);
    scArchivFV = radek("scArchivFV", n.archiv_fv);
    lbNastaveni = new QLabel(dm().slozka_nastaveni, this);
    lbNastaveni->setObjectName(QStringLiteral("lbNastaveni"));
    lbNastaveni->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scAresZdroj = new QComboBox(this);
    scAresZdroj->setObjectName(QStringLiteral("scAresZdroj"));
    scAresZdroj->addItems({QStringLiteral("REST"), QStringLiteral("XML")});
    scAresZdroj->setCurrentText(n.ares_zdroj);
    scAresZdroj->setToolTip(
        QStringLiteral("REST: současná služba ARES (JSON). XML: starší služby ARES darv_std a darv_bas."));
    lbIpAdresa = new QLabel(ipv4_tohoto_pocitace(), this);
    lbIpAdresa->setObjectName(QStringLiteral("lbIpAdresa"));
    chBublinovaNapoveda = new QCheckBox(QStringLiteral("Bublinová nápověda"), this);
    chBublinovaNapoveda->setObjectName(QStringLiteral("chBublinovaNapoveda"));
    chBublinovaNapoveda->setChecked(n.napoveda);

    auto* server = new QWidget(this);
    auto* f = new QFormLayout(server);
    f->addRow(QStringLiteral("Umístění dat"), scData);
    auto* serverPing = new QHBoxLayout;
    serverPing->addWidget(scServer, 1);
    serverPing->addWidget(tlacitko_akce(acPing, server, QSize(80, 24)));
    f->addRow(QStringLiteral("Název serveru"), serverPing);
    f->addRow(QStringLiteral("Port"), scPort);
    f->addRow(QStringLiteral("Uživatel"), scUzivatel);
    auto* hesloTest = new QHBoxLayout;
    hesloTest->addWidget(scHeslo, 1);
    hesloTest->addWidget(tlacitko_akce(acTest, server, QSize(80, 24)));
    f->addRow(QStringLiteral("Heslo"), hesloTest);
    f->addRow(QStringLiteral("Nastavení programu"), lbNastaveni);
    f->addRow(QStringLiteral("Dočasné soubory"), scDocasne);
    f->addRow(QStringLiteral("Logovací soubory"), scLogy);
    f->addRow(QStringLiteral("Výstupy"), scVystupy);
    f->addRow(QStringLiteral("Zálohy"), scZalohy);
    f->addRow(QStringLiteral("Archiv faktur vydaných"), scArchivFV);
    f->addRow(QStringLiteral("Zdroj údajů ARES"), scAresZdroj);
    f->addRow(QStringLiteral("IP adresa tohoto počítače:"), lbIpAdresa);
    auto* vzhled = new QWidget(this);
    auto* v = new QVBoxLayout(vzhled);
    v->addWidget(chBublinovaNapoveda);
    v->addStretch();

    pcKarty = new QTabWidget(this);
    pcKarty->setObjectName(QStringLiteral("pcKarty"));
    pcKarty->addTab(server, QStringLiteral("Server a složky"));
    pcKarty->addTab(vzhled, QStringLiteral("Vzhled"));

    QWidget* pnUlozit = paticka_dialogu(this, &scChyby, acUlozit, acZpet);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(pcKarty, 1);
    rozlozeni->addWidget(pnUlozit);
    resize(700, 560);
    over();
}

NastaveniProgramu TForm79::nastaveni() const
{
    NastaveniProgramu n;
    n.data = scData->text();
    n.server = scServer->text().trimmed();
    n.port = scPort->text();
    n.uzivatel = scUzivatel->text();
    n.heslo = scHeslo->text();
    n.docasne = scDocasne->text();
    n.logy = scLogy->text();
    n.vystupy = scVystupy->text();
    n.zalohy = scZalohy->text();
    n.archiv_fv = scArchivFV->text();
    n.napoveda = chBublinovaNapoveda->isChecked();
    n.ares_zdroj = scAresZdroj->currentText();
    return n;
}

void TForm79::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    pcKarty->setCurrentIndex(0);
    over();
}

void TForm79::over()
{
    if (!scChyby)
        return;
    chyby_ = chyby_nastaveni_programu(nastaveni());
    ukaz_chyby(scChyby, acUlozit, chyby_);
    acPing->setEnabled(!scServer->text().trimmed().isEmpty());
}

void TForm79::accept()
{
    over();
    if (!chyby_.isEmpty())
        return;
    if (const Stav ulozeno = uloz_nastaveni_programu(dm(), nastaveni()); !ulozeno) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), ulozeno.chyba());
        return;
    }
    QDialog::accept();
    // Closed first, since the main window cancels the dialogs still open over the company;
    // then the company goes, to be chosen again under the new settings.
    if (auto* hlavni = qobject_cast<TForm1*>(parentWidget()))
        hlavni->zavri_firmu();
}

void TForm79::otestuj()
{
    const Stav test = otestuj_pripojeni(nastaveni(), Tdm::jmeno_spojeni_temp);
    QMessageBox::information(this, QStringLiteral("Tarvel"),
                             test ? QStringLiteral("Připojení k Firebirdu v pořádku.")
                                  : QStringLiteral("Připojení k Firebirdu SELHALO!\n") + test.chyba());
}

void TForm79::pinguj()
{
    QMessageBox::information(this, QStringLiteral("Tarvel"), ping(scServer->text()).zprava);
}
