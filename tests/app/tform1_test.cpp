#include "app/formulare.h"
#include "app/tform1.h"
#include "core/ini_soubor.h"
#include "db/sprava.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "ui/nahled.h"
#include "ui/odkaz.h"
#include "ui/tfhlaska.h"
#include "ui/ucetni_datum.h"

#include <QAction>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A minimal agenda: panels and actions by the names the main window looks for.
QWidget* agenda(const QString& nazev, bool s_filtrem = true)
{
    // The widget gets no parent, so the caller owns it; every test keeps it in a unique_ptr.
    auto* formular = new QWidget;
    // The window keys per-agenda behaviour on this name. The filter-panel state is saved under
    // PanelFiltr/Form98, and Form76 keeps its picker action visible where Form98 does not.
    formular->setObjectName(nazev);
    // While the agenda is docked, the main window takes this title, as "Agenda Form98" in the Esc
    // test.
    formular->setWindowTitle(QStringLiteral("Agenda ") + nazev);
    // Passing s_filtrem as false gives an agenda without a filter panel, so F3 and Ctrl+F report a
    // missing panel. No agenda built here has a settings panel, so F4 always does.
    if (s_filtrem)
        (new QWidget(formular))->setObjectName(QStringLiteral("pnFiltr"));
    // The window hides acVybrat and disables acZpet on most agendas, and sends F1 to acVystupy.
    for (const char* akce : {"acVybrat", "acZpet", "acVystupy"})
        (new QAction(formular))->setObjectName(QString::fromLatin1(akce));
    return formular;
}

// Notes that its widget was asked to close.
class ZachytZavreni : public QObject {
public:
    // The filter is parented to the watched widget, so it is deleted together with that widget.
    ZachytZavreni(bool* zavreno, QObject* rodic) : QObject(rodic), zavreno_(zavreno) {}
    bool eventFilter(QObject*, QEvent* udalost) override
    {
        if (udalost->type() == QEvent::Close)
            *zavreno_ = true;
        // Returning false lets the Close event go on, so the widget still closes normally.
        return false;
    }

private:
    // This points at a bool in the test body, which must still exist when the Close event arrives.
    bool* zavreno_;
};

class HlavniOkno : public testing::Test {
protected:
    void SetUp() override
    {
        okno = std::make_unique<TForm1>();
        // The message strip is parented to the window; tests read its last message through text().
        hlasky = std::make_unique<TFHlaska>(okno.get());
        okno->show();
        // Key clicks trigger the window's shortcuts only once it is the active window. If
        // activation never happens, the wait fails SetUp.
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }
    // The combination is split into key and modifiers, so shortcuts such as Ctrl+F and Alt+F4
    // reach the window's actions.
    void klavesa(QKeyCombination k) { QTest::keyClick(okno.get(), k.key(), k.keyboardModifiers()); }
    QString nastaveni(const QString& sekce, const QString& klic)
    {
        // The file is re-read from disk on every call, so the result shows what the window has
        // actually saved. A missing key yields "<chybí>", which tells absent apart from empty.
        return IniSoubor::nacti(dm.soubor_nastaveni()).hodnota(sekce, klic, QStringLiteral("<chybí>"));
    }

    // This is static so a member initializer can call it before dm and the window exist. Success
    // means the file could be created; an empty file is enough.
    static bool pridej_prirucku(const DocasnyDomov& domov)
    {
        QDir().mkpath(domov.cesta(QStringLiteral("bin/Templates")));
        QFile prirucka(domov.cesta(QStringLiteral("bin/Templates/uzivatelska_prirucka.pdf")));
        return prirucka.open(QIODevice::WriteOnly);
    }

    DocasnyDomov domov;
    // The value exists only to place the handbook's creation before dm and the window in member
    // order.
    bool prirucka = pridej_prirucku(domov);
    Tdm dm{domov.prostredi()};
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<TFHlaska> hlasky;
};

} // namespace

TEST_F(HlavniOkno, MenuHoldsEveryActionInOrderWithCaptionAndKeys)
{
    // menu: action names in order; a caption or key is checked where the main window defines it
    const QStringList ocekavane = {
        "acFirma", "miMezera1",
        "Kancelář: acAdresar acInformace acMajetkovePodily acCeskaPosta",
        "Účetnictví: acUcetniPredpis acPokladna acTiskUcetnihoDeniku acKontrolniHlaseni acPriznaniDph acSouhrnneHlaseni "
        "acUcetniDenik acStrediska acPovoleneVykony acSouvztaznosti acPredsazovaneTexty acKalkulacniJednotky "
        "acUctovyRozvrh acTiskUcetnichDokladu acHlavniKniha acPokladniKniha acPohybyNaUctu",
        "Mzdy: acDochazkaCinnosti acVyplatniListiny acPracovnici acPracovniKancelar acSvatky acUzaverkyMezd acHrube "
        "acBlok acStroje acPojistovnyFondy acExterniVstup acFixniPolozky acISP acEPodani acISPV",
        "Majetek: acMistnosti acOsoby acSkupinyDhim acDrobnyMajetek acDrobnyMajetekVyrazeny acDlouhodobyMajetek "
        "acUcetniPredpisHIM",
        "Faktury: acFakturyVydane acFakturyPrijate acVlastniBankovniUcty acBankovniVypisy acServisniChod1",
        "Zásoby: acNeskladovePolozky acCenik acOdbernaMista acMaterialoveSkupiny acDruhyPohybu acProhlizeniPohybu "
        "acTiskCeniku acZruseniSkladoveFakturace",
        "Zvířata: acAdresarVeZviratech acZvirataPovoleneDruhyPohybu acStaje acKategorie",
        "Obslužné: acNastaveniUcetnihoData acCiselneRady acImportT7 acRocniPrevod acZalohujHned acAnalyzaZaloh",
        "miMezera2",
        "Nastavení: acNastaveniProgramu acNastaveniFirmy - acPrepniPanelFiltr acPrepniPanelNastaveni",
        "Pomoc: acUzivatelskaPrirucka acZmenyVProgramu acVzdalenaPomoc acWeboveStranky",
        "Developer: acXmlSablony acTabulky acHodnoty",
        "acDomu",
        "acKonec",
    };
    // Each top-level entry is flattened to one string so the whole menu compares as one ordered
    // list. A plain action gives its object name; a submenu gives "caption: names", with "-" for
    // each separator.
    QStringList skutecne;
    for (QAction* polozka : okno->menuBar()->actions()) {
        if (!polozka->menu()) {
            skutecne << polozka->objectName();
            continue;
        }
        QStringList akce;
        for (QAction* a : polozka->menu()->actions())
            akce << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        skutecne << polozka->text() + QStringLiteral(": ") + akce.join(QLatin1Char(' '));
    }
    EXPECT_EQ(skutecne, ocekavane);
    // miMezera1 is a disabled top-level spacer between entries.
    EXPECT_FALSE(okno->findChild<QAction*>(QStringLiteral("miMezera1"))->isEnabled());
    // The developer menu stays hidden until developer mode is switched on.
    EXPECT_FALSE(okno->menu(QStringLiteral("miDeveloper"))->menuAction()->isVisible());

    // An empty caption or key string means the action must have none.
    const struct {
        const char* akce;
        const char* titulek;
        const char* klavesy;
    } vybrane[] = {
        {"acFirma", "Vyberte firmu a rok", ""}, // shown, and no company to open
        {"acDomu", "Domů", "Esc"},
        {"acKonec", "Konec", "Alt+F4"},
        {"acPrepniPanelFiltr", "Zobrazit / skrýt panel Filtru", "F3, Ctrl+F"},
        {"acPrepniPanelNastaveni", "Zobrazit / skrýt panel Nastavení agendy", "F4"},
        {"acVystupy", "Výstupy (tisky a export)", "F1"},
        {"acDeveloper", "", "Ctrl+D"},
        {"acServisniChod1", "Servisní chod SCh1 @ 6.3.2021", ""},
        {"acPracovniKancelar", "Pracovní kalendář", ""},
    };
    for (const auto& v : vybrane) {
        // The action is looked up by object name; ASSERT_NE ends the test before a missing action
        // would be dereferenced.
        const QAction* a = okno->akce(QString::fromLatin1(v.akce));
        ASSERT_NE(a, nullptr) << v.akce;
        EXPECT_EQ(a->text(), QString::fromUtf8(v.titulek)) << v.akce;
        QStringList klavesy;
        // Keys are joined in the order the action holds them, so acPrepniPanelFiltr must list F3
        // before Ctrl+F.
        for (const QKeySequence& k : a->shortcuts())
            klavesy << k.toString(QKeySequence::PortableText);
        EXPECT_EQ(klavesy.join(QStringLiteral(", ")), QString::fromLatin1(v.klavesy)) << v.akce;
    }
    EXPECT_EQ(okno->akce(QStringLiteral("acMajetkovePodily"))->toolTip(), QStringLiteral("Tzv. desetiny (Zatím není k dispozici.)"));
    EXPECT_EQ(okno->akce(QStringLiteral("acMajetkovePodily"))->statusTip(),
              QStringLiteral("Evidujte majetkové podíly vašich pracovníků a evidujte jejich čerpání."));
}

TEST_F(HlavniOkno, ActionsWithoutTheirAgendaAreDisabledAndSaySo)
{
    // acFirma is disabled here because no company is available to open, as the caption table
    // notes.
    for (const char* nazev : {"acAdresar", "acUctovyRozvrh", "acFirma"}) {
        const QAction* a = okno->akce(QString::fromLatin1(nazev));
        EXPECT_FALSE(a->isEnabled()) << nazev;
        EXPECT_TRUE(a->toolTip().contains(QStringLiteral("Zatím není k dispozici."))) << nazev;
    }
    EXPECT_FALSE(okno->akce(QStringLiteral("acVzdalenaPomoc"))->isEnabled());
    // This action is enabled only because the fixture created the handbook file.
    EXPECT_TRUE(okno->akce(QStringLiteral("acUzivatelskaPrirucka"))->isEnabled());
}

TEST_F(HlavniOkno, HelpOffersWhatIsInstalledOrSaysItIsNotYetAvailable)
{
    const struct {
        const char* akce;
        bool povolena;
    } pripady[] = {
        {"acUzivatelskaPrirucka", true}, // the fixture installs the handbook
        {"acZmenyVProgramu", false},
        {"acVzdalenaPomoc", false},
        {"acWeboveStranky", false}, // no address in the settings
    };
    for (const auto& p : pripady) {
        const QAction* a = okno->akce(QString::fromLatin1(p.akce));
        EXPECT_EQ(a->isEnabled(), p.povolena) << p.akce;
        // The "not yet available" marker must appear in the tooltip exactly when the action is
        // disabled.
        EXPECT_EQ(a->toolTip().contains(QStringLiteral("Zatím není k dispozici.")), !p.povolena) << p.akce;
    }

    // With the address set, the page opens through the desktop.
    dm.zapis_nastaveni(QStringLiteral("Pomoc"), QStringLiteral("Web"), QStringLiteral("https://tarvel.example/"));
    // A second window is built after the address is written, and its web-page action is enabled;
    // okno, built before, had it disabled.
    TForm1 druhe;
    QList<QUrl> otevrene;
    // A recorder replaces the desktop URL opener and returns success, so the test sees which
    // address would have been opened.
    nastav_otvirac_adres([&](const QUrl& url) {
        otevrene << url;
        return true;
    });
    ASSERT_TRUE(druhe.akce(QStringLiteral("acWeboveStranky"))->isEnabled());
    druhe.akce(QStringLiteral("acWeboveStranky"))->trigger();
    // The opener is reset before the checks, because the lambda captures otevrene, which dies with
    // the test.
    nastav_otvirac_adres({});
    EXPECT_EQ(otevrene, QList<QUrl>{QUrl(QStringLiteral("https://tarvel.example/"))});
}

TEST_F(HlavniOkno, KonecClosesTheAgendaAndTheWindowAndSavesItsPlace)
{
    std::unique_ptr<QWidget> a(agenda(QStringLiteral("Form98")));
    okno->otevri_formular(a.get());
    bool zavreno = false;
    // The filter is attached after docking, so it sees only the close that Konec sends.
    a->installEventFilter(new ZachytZavreni(&zavreno, a.get()));
    // Alt+F4 is the acKonec shortcut checked in the menu test.
    QTest::keyClick(okno.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(zavreno) << "the docked agenda got its close";
    EXPECT_EQ(okno->aktualni_agenda(), nullptr);
    EXPECT_FALSE(okno->isVisible());
    // Any stored width at all proves that the placement was written during the close.
    EXPECT_NE(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_width")), QStringLiteral("<chybí>"));
    a->setParent(nullptr);
}

TEST_F(HlavniOkno, StartsOnTheHomePanelWithStatusBar)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Tarvel"));
    EXPECT_FALSE(okno->akce(QStringLiteral("acDomu"))->isEnabled());
    EXPECT_FALSE(okno->akce(QStringLiteral("acPrepniPanelFiltr"))->isEnabled());
    // At home, focus starts on the handbook button.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(okno->btUzivatelskaPrirucka));
    // The date has no leading zeros, in d.M.yyyy form.
    EXPECT_EQ(okno->panel_stavu(1)->text(), QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    EXPECT_EQ(okno->panel_stavu(3)->text(), dm.dir_data);
    // This fits the first-start test, which saves a width of 1200.
    EXPECT_GE(okno->width(), 1200);
}

// An agenda that moves the accounting date (a saved received invoice) is seen at once.
TEST_F(HlavniOkno, TheStatusBarFollowsTheAccountingDateSetByAnAgenda)
{
    // The date is set globally, as an agenda would set it; both dm and the status panel follow
    // without the window being rebuilt.
    UcetniDatum::nastav(QDate(2026, 3, 3));
    EXPECT_EQ(dm.ucetni_datum, QDate(2026, 3, 3));
    EXPECT_EQ(okno->panel_stavu(1)->text(), QStringLiteral("3.3.2026"));
}

TEST_F(HlavniOkno, EscReturnsHomeOnlyWhenAnAgendaIsDocked)
{
    // At home Esc does nothing: the window neither closes nor hides.
    klavesa(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(okno->aktualni_agenda(), nullptr);
    EXPECT_TRUE(okno->isVisible());

    std::unique_ptr<QWidget> a(agenda(QStringLiteral("Form98")));
    okno->otevri_formular(a.get());
    // Docking changes the title, hides acVybrat, disables acZpet and enables acDomu.
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Agenda Form98"));
    EXPECT_FALSE(a->findChild<QAction*>(QStringLiteral("acVybrat"))->isVisible());
    EXPECT_FALSE(a->findChild<QAction*>(QStringLiteral("acZpet"))->isEnabled());
    EXPECT_TRUE(okno->akce(QStringLiteral("acDomu"))->isEnabled());

    // With an agenda docked, Esc undocks it and restores the home state.
    klavesa(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(okno->aktualni_agenda(), nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Tarvel"));
    EXPECT_FALSE(okno->akce(QStringLiteral("acPrepniPanelFiltr"))->isEnabled());
    a->setParent(nullptr);
}

TEST_F(HlavniOkno, CompanyListKeepsItsPickerAction)
{
    std::unique_ptr<QWidget> firmy(agenda(QStringLiteral("Form76")));
    okno->otevri_formular(firmy.get());
    // Form76 is the one name here whose picker action stays visible after docking.
    EXPECT_TRUE(firmy->findChild<QAction*>(QStringLiteral("acVybrat"))->isVisible());
    okno->zavri_formular();
    firmy->setParent(nullptr);
}

TEST_F(HlavniOkno, F1RunsTheAgendasOutputsAndDoesNothingAtHome)
{
    klavesa(QKeyCombination(Qt::Key_F1));
    // At home F1 opens nothing modal.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    std::unique_ptr<QWidget> a(agenda(QStringLiteral("Form98")));
    int spusteno = 0;
    // F1 must trigger the docked agenda's own acVystupy, counted exactly once.
    QObject::connect(a->findChild<QAction*>(QStringLiteral("acVystupy")), &QAction::triggered, [&] { ++spusteno; });
    okno->otevri_formular(a.get());
    klavesa(QKeyCombination(Qt::Key_F1));
    EXPECT_EQ(spusteno, 1);
    okno->zavri_formular();
    a->setParent(nullptr);
}

TEST_F(HlavniOkno, PanelTogglesAreRememberedPerAgenda)
{
    std::unique_ptr<QWidget> a(agenda(QStringLiteral("Form98")));
    std::unique_ptr<QWidget> b(agenda(QStringLiteral("Form97"), false));
    QWidget* filtr = a->findChild<QWidget*>(QStringLiteral("pnFiltr"));

    okno->otevri_formular(a.get());
    EXPECT_TRUE(filtr->isVisible());
    // F3 hides the filter panel and at once stores "0" under the agenda's object name.
    klavesa(QKeyCombination(Qt::Key_F3));
    EXPECT_FALSE(filtr->isVisible());
    EXPECT_EQ(nastaveni(QStringLiteral("PanelFiltr"), QStringLiteral("Form98")), QStringLiteral("0"));

    okno->zavri_formular();
    okno->otevri_formular(b.get());
    // On an agenda without the panel, F4 and Ctrl+F only put a message in the strip.
    klavesa(QKeyCombination(Qt::Key_F4));
    EXPECT_TRUE(hlasky->isVisible());
    EXPECT_EQ(hlasky->text(), QStringLiteral("V této agendě není panel Nastavení agendy."));
    klavesa(QKeyCombination(Qt::ControlModifier, Qt::Key_F));
    EXPECT_EQ(hlasky->text(), QStringLiteral("V této agendě není panel Filtru."));

    okno->zavri_formular();
    okno->otevri_formular(a.get());
    // Docking Form98 again restores the hidden state it saved before.
    EXPECT_FALSE(filtr->isVisible());
    klavesa(QKeyCombination(Qt::Key_F3));
    EXPECT_TRUE(filtr->isVisible());
    EXPECT_EQ(nastaveni(QStringLiteral("PanelFiltr"), QStringLiteral("Form98")), QStringLiteral("1"));
    okno->zavri_formular();
    a->setParent(nullptr);
    b->setParent(nullptr);
}

TEST_F(HlavniOkno, DeveloperModeTogglesOnlyAtHome)
{
    // Developer mode is allowed in the admin file next to the program before Ctrl+D is pressed.
    IniSoubor sprava;
    sprava.nastav(QStringLiteral("Vyvojar"), QStringLiteral("Povolen"), QStringLiteral("1"));
    ASSERT_TRUE(sprava.uloz(soubor_spravy(dm.slozka_programu)));
    QAction* developer = okno->menu(QStringLiteral("miDeveloper"))->menuAction();
    klavesa(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    EXPECT_TRUE(okno->developer());
    EXPECT_TRUE(developer->isVisible());
    // rezim_vyvojare is the global switch that the report actions consult.
    EXPECT_TRUE(rezim_vyvojare()) << "the report actions open their templates";

    std::unique_ptr<QWidget> a(agenda(QStringLiteral("Form98")));
    okno->otevri_formular(a.get());
    // With an agenda docked, Ctrl+D leaves the mode as it is.
    klavesa(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    EXPECT_TRUE(okno->developer());
    okno->zavri_formular();
    // Back at home, Ctrl+D switches the mode off and hides the menu again.
    klavesa(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    EXPECT_FALSE(developer->isVisible());
    EXPECT_FALSE(rezim_vyvojare());
    a->setParent(nullptr);
}

TEST_F(HlavniOkno, ClosingMaximisedKeepsTheLastNormalPlacement)
{
    okno->setGeometry(110, 90, 1250, 800);
    // Closing a normal window saves its geometry and a maximized flag of "0".
    okno->close();
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_left")), QStringLiteral("110"));
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_width")), QStringLiteral("1250"));
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_maximized")), QStringLiteral("0"));

    TForm1 druhe;
    // A new window reads the saved placement back exactly.
    EXPECT_EQ(druhe.geometry(), QRect(110, 90, 1250, 800));
    druhe.showMaximized();
    druhe.close();
    // Closing while maximised sets the flag to "1" but keeps the earlier normal left and height.
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_maximized")), QStringLiteral("1"));
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_left")), QStringLiteral("110"));
    EXPECT_EQ(nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_height")), QStringLiteral("800"));

    TForm1 treti;
    // The third window starts maximised because of the saved flag.
    EXPECT_TRUE(treti.windowState() & Qt::WindowMaximized);
}

TEST(HlavniOknoDatabaze, AgendaThatNeedsTheDatabaseRefusesWithoutIt)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    int vytvoreno = 0;
    // This factory only counts calls, to show the agenda was never built.
    registruj_formular(QStringLiteral("TForm2"), [&](QWidget*) {
        ++vytvoreno;
        return agenda(QStringLiteral("Form2"));
    });
    TForm1 okno;
    QString zprava;
    // The zero-delay timer fires inside the message box's own event loop, which trigger() starts.
    // Accepting the box lets trigger() return to the test.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            zprava = box->text();
            box->accept();
        }
    });
    okno.akce(QStringLiteral("acAdresar"))->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Nejdříve otevři databázi."));
    EXPECT_EQ(vytvoreno, 0);
    EXPECT_EQ(okno.aktualni_agenda(), nullptr);
    // The registration is cleared because the lambda captures vytvoreno, which dies with the test.
    registruj_formular(QStringLiteral("TForm2"), {});
}
