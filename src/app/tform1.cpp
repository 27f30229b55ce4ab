#include "app/tform1.h"

#include "app/akce_menu.h"
#include "app/formulare.h"
#include "app/nastroje_vyvojare.h"
#include "app/tform176.h"
#include "core/cesty.h"
#include "core/verze.h"
#include "db/sprava.h"
#include "db/tdm.h"
#include "ui/nahled.h"
#include "ui/akce.h"
#include "core/barvy.h"
#include "ui/odkaz.h"
#include "ui/okna.h"
#include "ui/tfhlaska.h"
#include "ui/ucetni_datum.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString nedostupne = QStringLiteral("Zatím není k dispozici.");

void zakaz_s_duvodem(QAction* akce, const QString& duvod)
{
    akce->setEnabled(false);
    const QString hint = akce->toolTip() == akce->text() ? QString() : akce->toolTip();
    akce->setToolTip(hint.isEmpty() ? duvod : hint + QStringLiteral(" (") + duvod + QLatin1Char(')'));
}

} // namespace

TForm1::TForm1(QWidget* rodic) : QMainWindow(rodic)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvel"));
    setMinimumSize(1200, 750);
    vytvor_akce();
    vytvor_menu();
    vytvor_domovsky_panel();
    vytvor_stavovy_radek();
    akce(QStringLiteral("acDomu"))->setEnabled(false);
    nastav_firmu(QStringLiteral("Vyberte nebo založte firmu"));
    umisti_okno();

    connect(&dm(), &Tdm::titulek_firmy_zmenen, this, &TForm1::nastav_firmu);
    connect(&UcetniDatum::instance(), &UcetniDatum::zmeneno, this, &TForm1::obnov_stavovy_radek);
    connect(&dm(), &Tdm::zprava, this,
            [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Tarvel"), text); });
    connect(&dm(), &Tdm::varovani, this,
            [](const QString& text) { hlaska(text, 1, QColor(255, 0, 0), QColor(Qt::white)); });
    connect(&dm(), &Tdm::konec_programu, this, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
}

void TForm1::vytvor_akce()
{
    for (const PopisAkce& popis : popisy_akci()) {
        QList<QKeySequence> klavesy;
        for (const QString& k : popis.klavesy)
            klavesy << QKeySequence::fromString(k, QKeySequence::PortableText);
        QAction* akce = vytvor_akci(this, popis.nazev, popis.titulek, popis.napoveda, klavesy);
        akce->setStatusTip(popis.popis.isEmpty() ? popis.napoveda : popis.popis);
        akce_.insert(popis.nazev, akce);
        if (popis.druh == DruhAkce::Vlastni)
            continue;
        if (!tvurce_formulare(popis.formular))
            zakaz_s_duvodem(akce, nedostupne);
        const QString nazev = popis.nazev;
        connect(akce, &QAction::triggered, this, [this, nazev] { spust_akci(nazev); });
    }

    connect(akce(QStringLiteral("acDomu")), &QAction::triggered, this, &TForm1::zavri_formular);
    connect(akce(QStringLiteral("acPrepniPanelFiltr")), &QAction::triggered, this, [this] {
        prepni_panel(QStringLiteral("pnFiltr"), QStringLiteral("PanelFiltr"),
                     QStringLiteral("V této agendě není panel Filtru."));
    });
    connect(akce(QStringLiteral("acPrepniPanelNastaveni")), &QAction::triggered, this, [this] {
        prepni_panel(QStringLiteral("pnNastaveni"), QStringLiteral("PanelNastaveni"),
                     QStringLiteral("V této agendě není panel Nastavení agendy."));
    });
    connect(akce(QStringLiteral("acDeveloper")), &QAction::triggered, this, &TForm1::prepni_developer);
    connect(akce(QStringLiteral("acVystupy")), &QAction::triggered, this, [this] {
        if (aktualni_agenda_)
            if (auto* vystupy = aktualni_agenda_->findChild<QAction*>(QStringLiteral("acVystupy")))
                vystupy->trigger();
    });

    // What the installation lacks is offered as not yet available, like any missing agenda.
    const struct {
        const char* akce;
        QString cil;
    } soubory[] = {
        {"acUzivatelskaPrirucka", spoj_cestu(dm().slozka_sablon, QStringLiteral("uzivatelska_prirucka.pdf"))},
        {"acVzdalenaPomoc", spoj_cestu(dm().slozka_sablon, QStringLiteral("RustDesk.exe"))},
    };
    for (const auto& s : soubory) {
        QAction* a = akce(QString::fromLatin1(s.akce));
        const QString cil = s.cil;
        connect(a, &QAction::triggered, this, [cil] { spust_program(cil); });
        if (!QFileInfo::exists(cil))
            zakaz_s_duvodem(a, nedostupne);
    }
    const QString web = dm().cti_nastaveni(QStringLiteral("Pomoc"), QStringLiteral("Web"), QString()).trimmed();
    QAction* acWeb = akce(QStringLiteral("acWeboveStranky"));
    connect(acWeb, &QAction::triggered, this, [this, web] { otevri_adresu(web, this); });
    if (web.isEmpty())
        zakaz_s_duvodem(acWeb, nedostupne);
    // Closing the window closes the company; the program ends only when the window agreed to close.
    connect(akce(QStringLiteral("acKonec")), &QAction::triggered, this, [this] {
        if (close())
            QCoreApplication::quit();
    });
    connect(akce(QStringLiteral("acZalohujHned")), &QAction::triggered, this, [this] {
        if (potrebuje_databazi())
            zalohuj_firmu(this);
    });
    // The company is still connected while this runs: the backup is of the one being left.
    connect(&dm(), &Tdm::automaticka_zaloha, this, [this] { zalohuj_firmu(this); });

    auto* kontext = new QAction(this);
    kontext->setObjectName(QStringLiteral("acKontextovaNapoveda"));
    kontext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    connect(kontext, &QAction::triggered, this, [this] {
        kontextova_napoveda(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    });
    addAction(kontext);
}

void TForm1::vytvor_menu()
{
    QMenuBar* lista = menuBar();
    lista->setObjectName(QStringLiteral("MainMenuAll"));
    for (const PolozkaMenu& polozka : polozky_menu()) {
        switch (polozka.druh) {
        case PolozkaMenu::Druh::Akce: {
            QAction* a = akce(polozka.nazev);
            if (!polozka.napoveda.isEmpty())
                a->setToolTip(polozka.napoveda);
            lista->addAction(a);
            break;
        }
        case PolozkaMenu::Druh::Mezera: {
            QAction* mezera = lista->addAction(QStringLiteral("     "));
            mezera->setObjectName(polozka.nazev);
            mezera->setEnabled(false);
            break;
        }
        case PolozkaMenu::Druh::Menu: {
            QMenu* m = lista->addMenu(polozka.titulek);
            m->setObjectName(polozka.nazev);
            m->setToolTipsVisible(true);
            m->menuAction()->setObjectName(polozka.nazev + QStringLiteral("Akce"));
            if (!polozka.napoveda.isEmpty())
                m->menuAction()->setToolTip(polozka.napoveda);
            for (const QString& nazev : polozka.akce) {
                if (nazev == QLatin1String("-"))
                    m->addSeparator();
                else
                    m->addAction(akce(nazev));
            }
            menu_.insert(polozka.nazev, m);
            break;
        }
        }
    }
    menu(QStringLiteral("miDeveloper"))->menuAction()->setVisible(false);
}

void TForm1::vytvor_domovsky_panel()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    rozlozeni_panelu_ = new QVBoxLayout(Panel2);
    rozlozeni_panelu_->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(Panel2);

    pnDomu_ = new QWidget(Panel2);
    pnDomu_->setObjectName(QStringLiteral("pnDomu"));
    auto* mrizka = new QGridLayout(pnDomu_);
    mrizka->setContentsMargins(40, 20, 20, 40);
    mrizka->setHorizontalSpacing(60);

    btUzivatelskaPrirucka = tlacitko_akce(akce(QStringLiteral("acUzivatelskaPrirucka")), pnDomu_, QSize(240, 40));
    auto* horni = new QHBoxLayout;
    horni->addStretch();
    horni->addWidget(btUzivatelskaPrirucka);
    horni->addWidget(tlacitko_akce(akce(QStringLiteral("acVzdalenaPomoc")), pnDomu_, QSize(240, 40)));
    mrizka->addLayout(horni, 0, 0, 1, 3);

    const struct {
        const char* nadpis;
        QStringList akce;
    } sloupce[] = {
        {"Kancelář", {"acAdresar", "acInformace", "acMajetkovePodily"}},
        {"Faktury vydané", {"acFakturyVydane", "acFakturyPrijate", "acVlastniBankovniUcty"}},
    };
    int sloupec = 0;
    for (const auto& s : sloupce) {
        auto* nadpis = new QLabel(QString::fromUtf8(s.nadpis), pnDomu_);
        QPalette paleta = nadpis->palette();
        paleta.setColor(QPalette::WindowText, Qt::white);
        nadpis->setPalette(paleta);
        QFont pismo = nadpis->font();
        pismo.setPointSize(16);
        pismo.setBold(true);
        nadpis->setFont(pismo);
        mrizka->addWidget(nadpis, 1, sloupec);
        int radek = 2;
        for (const QString& nazev : s.akce)
            mrizka->addWidget(tlacitko_akce(akce(nazev), pnDomu_, QSize(240, 40)), radek++, sloupec);
        ++sloupec;
    }
    mrizka->setColumnStretch(2, 1);
    mrizka->setRowStretch(5, 1);
    rozlozeni_panelu_->addWidget(pnDomu_);
}

void TForm1::vytvor_stavovy_radek()
{
    statusBar()->setToolTip(
        QStringLiteral("Stavové informace: verze programu, účetní datum, umístění datových souborů"));
    const int sirky[] = {70, 70, 100, 300};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(sirky[i]);
        statusBar()->addWidget(panel, i == 3 ? 1 : 0);
        panely_stavu_ << panel;
    }
    obnov_stavovy_radek();
}

void TForm1::obnov_stavovy_radek()
{
    panely_stavu_[0]->setText(verze_programu(dm().prostredi().program_soubor));
    panely_stavu_[1]->setText(dm().ucetni_datum.toString(QStringLiteral("d.M.yyyy")));
    panely_stavu_[2]->setText(dm().server_nazev);
    panely_stavu_[3]->setText(dm().dir_data);
    panely_stavu_[3]->setToolTip(dm().dir_data);
}

QLabel* TForm1::panel_stavu(int index) const
{
    return panely_stavu_.value(index);
}

void TForm1::nastav_firmu(const QString& text)
{
    akce(QStringLiteral("acFirma"))->setText(text);
}

void TForm1::umisti_okno()
{
    const QString vzhled = QStringLiteral("Vzhled");
    const int x = dm().cti_nastaveni(vzhled, QStringLiteral("okno_left"), -1);
    const int y = dm().cti_nastaveni(vzhled, QStringLiteral("okno_top"), -1);
    const int w = dm().cti_nastaveni(vzhled, QStringLiteral("okno_width"), -1);
    const int h = dm().cti_nastaveni(vzhled, QStringLiteral("okno_height"), -1);
    if (x == -1 || y == -1 || w == -1 || h == -1) {
        resize(minimumSize());
        if (const QScreen* obrazovka = QApplication::primaryScreen()) {
            // A screen smaller than the window shows its top left corner rather than cutting it off.
            const QRect plocha = obrazovka->availableGeometry();
            const QPoint roh = plocha.center() - rect().center();
            move(qMax(roh.x(), plocha.left()), qMax(roh.y(), plocha.top()));
        }
    } else {
        setGeometry(x, y, w, h);
    }
    if (dm().cti_nastaveni(vzhled, QStringLiteral("okno_maximized"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::uloz_umisteni()
{
    const QString vzhled = QStringLiteral("Vzhled");
    if (isMinimized())
        return;
    if (isMaximized()) {
        dm().zapis_nastaveni(vzhled, QStringLiteral("okno_maximized"), true);
        return;
    }
    const QRect g = geometry();
    dm().zapis_nastaveni(vzhled, QStringLiteral("okno_left"), g.x());
    dm().zapis_nastaveni(vzhled, QStringLiteral("okno_top"), g.y());
    dm().zapis_nastaveni(vzhled, QStringLiteral("okno_width"), g.width());
    dm().zapis_nastaveni(vzhled, QStringLiteral("okno_height"), g.height());
    dm().zapis_nastaveni(vzhled, QStringLiteral("okno_maximized"), false);
}

bool TForm1::potrebuje_databazi() const
{
    if (dm().databaze_otevrena())
        return true;
    QMessageBox::information(const_cast<TForm1*>(this), QStringLiteral("Tarvel"),
                             QStringLiteral("Nejdříve otevři databázi."));
    return false;
}

void TForm1::spust_akci(const QString& nazev)
{
    const PopisAkce* popis = najdi_popis_akce(nazev);
    const TvurceFormulare tvurce = popis ? tvurce_formulare(popis->formular) : TvurceFormulare();
    if (!tvurce)
        return;
    if ((popis->druh == DruhAkce::AgendaDatabaze || popis->druh == DruhAkce::DialogDatabaze) && !potrebuje_databazi())
        return;
    if (popis->druh == DruhAkce::Dialog || popis->druh == DruhAkce::DialogDatabaze) {
        std::unique_ptr<QWidget> dialog(tvurce(this));
        if (auto* d = qobject_cast<QDialog*>(dialog.get()))
            d->exec();
        // A dialog may have changed what the status bar shows (the accounting date).
        obnov_stavovy_radek();
        return;
    }
    QWidget*& formular = formulare_[popis->formular];
    zavri_formular();
    if (!formular)
        formular = tvurce(Panel2);
    otevri_formular(formular);
}

void TForm1::otevri_formular(QWidget* formular)
{
    if (!formular)
        return;
    if (formular->objectName() != QLatin1String("Form76"))
        for (QAction* a : formular->findChildren<QAction*>()) {
            if (a->objectName() == QLatin1String("acVybrat"))
                a->setVisible(false);
            else if (a->objectName() == QLatin1String("acZpet"))
                a->setEnabled(false);
        }
    for (QWidget* panel : formular->findChildren<QWidget*>(QStringLiteral("pnFiltr")))
        panel->setVisible(dm().cti_nastaveni(QStringLiteral("PanelFiltr"), formular->objectName(), true));
    for (QWidget* panel : formular->findChildren<QWidget*>(QStringLiteral("pnNastaveni")))
        panel->setVisible(dm().cti_nastaveni(QStringLiteral("PanelNastaveni"), formular->objectName(), true));
    uprav_vzhled(formular);
    akce(QStringLiteral("acPrepniPanelFiltr"))->setEnabled(true);
    akce(QStringLiteral("acPrepniPanelNastaveni"))->setEnabled(true);
    akce(QStringLiteral("acDomu"))->setEnabled(true);
    aktualni_agenda_ = formular;
    // The application's display name is added to every title by Qt ("Adresář – Tarvel").
    setWindowTitle(formular->windowTitle());
    pnDomu_->hide();
    formular->setParent(Panel2, Qt::Widget);
    rozlozeni_panelu_->addWidget(formular);
    formular->show();
    formular->setFocus();
}

void TForm1::zavri_formular()
{
    if (QWidget* formular = aktualni_agenda_) {
        formular->close();
        rozlozeni_panelu_->removeWidget(formular);
        formular->hide();
        aktualni_agenda_ = nullptr;
        akce(QStringLiteral("acPrepniPanelFiltr"))->setEnabled(false);
        akce(QStringLiteral("acPrepniPanelNastaveni"))->setEnabled(false);
        pnDomu_->show();
    }
    akce(QStringLiteral("acDomu"))->setEnabled(false);
    setWindowTitle(QStringLiteral("Tarvel"));
}

void TForm1::zavri_firmu()
{
    // A picker is a modal agenda over the company's data: it is cancelled, not left reading.
    for (QWidget* okno : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(okno); dialog && dialog->isVisible())
            dialog->reject();
    for (auto it = formulare_.begin(); it != formulare_.end();) {
        QWidget* formular = it.value();
        if (formular && formular->objectName() == QLatin1String("Form76")) {
            ++it;
            continue;
        }
        if (formular == aktualni_agenda_)
            zavri_formular();
        if (formular) {
            formular->close();
            formular->deleteLater();
        }
        it = formulare_.erase(it);
    }
    dm().zavri_databazi();
    dm().zrus_firmu();
    obnov_stavovy_radek();
}

void TForm1::prepni_panel(const QString& panel, const QString& sekce, const QString& zprava)
{
    if (!aktualni_agenda_)
        return;
    const auto panely = aktualni_agenda_->findChildren<QWidget*>(panel);
    if (panely.isEmpty()) {
        hlaska(zprava, 1, QColor(255, 0, 0), QColor(Qt::white));
        return;
    }
    const bool viditelny = panely.first()->isHidden();
    for (QWidget* p : panely)
        p->setVisible(viditelny);
    dm().zapis_nastaveni(sekce, aktualni_agenda_->objectName(), viditelny);
}

void TForm1::prepni_developer()
{
    if (aktualni_agenda_)
        return;
    // Whoever may use the raw editors is the administrator's decision, not the keyboard's.
    if (!developer_ && !vyvojar_povolen(dm().slozka_programu)) {
        hlaska(rezim_vyvojare_nepovolen(), 3, QColor(255, 0, 0), QColor(Qt::white));
        return;
    }
    developer_ = !developer_;
    nastav_rezim_vyvojare(developer_);
    // A raw editor kept from developer mode would otherwise open again without it.
    if (!developer_)
        for (const PolozkaMenu& polozka : polozky_menu())
            if (polozka.nazev == QLatin1String("miDeveloper"))
                for (const QString& nazev : polozka.akce)
                    if (const PopisAkce* popis = najdi_popis_akce(nazev))
                        if (QWidget* formular = formulare_.take(popis->formular))
                            formular->deleteLater();
    menu(QStringLiteral("miDeveloper"))->menuAction()->setVisible(developer_);
}

void TForm1::showEvent(QShowEvent* udalost)
{
    QMainWindow::showEvent(udalost);
    if (zobrazeno_)
        return;
    zobrazeno_ = true;
    uprav_vzhled(this);
    akce(QStringLiteral("acDomu"))->setEnabled(false);
    dm().vyber_firmu_pri_startu();
    dm().otevri_databazi();
    akce(QStringLiteral("acPrepniPanelFiltr"))->setEnabled(false);
    akce(QStringLiteral("acPrepniPanelNastaveni"))->setEnabled(false);
    btUzivatelskaPrirucka->setFocus();
    skryj_splash();
    Q_EMIT prvni_zobrazeni();
}

void TForm1::closeEvent(QCloseEvent* udalost)
{
    uloz_umisteni();
    zavri_formular();
    dm().zavri_databazi();
    udalost->accept();
}
