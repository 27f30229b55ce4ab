/*
 * Exercises the company list, starting with the rules for attaching a file and for the stored file
 * name. It then drives the main window through its actions, keys and modal dialogs, in a temporary
 * home with real company databases. The Firmy fixture builds the window with spust, answers every
 * message box through a zero-interval timer and records its text. v_dialogu queues a step that
 * runs inside the next modal dialog's event loop, before the action that opens it is triggered.
 * Together they check attaching, choosing, detaching, founding a company from ARES values and
 * setting the accounting date, including what is saved to Firmy.xml.
 */
#include "app/agendy.h"
#include "app/pripojeni_firmy.h"
#include "app/tform1.h"
#include "app/tform65.h"
#include "ui/pole_data.h"
#include "app/tform76.h"
#include "app/tform78.h"
#include "app/tfnova_firma.h"
#include "core/ini_soubor.h"
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "office/ares_server.h"
#include "gtest_qt.h"
#include "ui/tfdotaz.h"
#include "ui/tfhlaska.h"
#include "uzivatel.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QSpinBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The messages of chyby_pripojeni are compared as whole lists, which checks both which messages
// appear and their order.
const QString vyplnen = QStringLiteral("Soubor musí být vyplněn.");
const QString cesta = QStringLiteral("Název souboru nesmí obsahovat cestu.");
const QString existovat = QStringLiteral("Soubor na lokálním disku musí existovat.");
const QString bez_testu = QStringLiteral("Neproběhl test databáze.");
const QString chybny_test = QStringLiteral("Chybný test databáze.");

} // namespace

TEST(PripojeniFirmy, RulesBlockWhatCannotBeAttachedAndNeverLookOutsideTheDataFolder)
{
    QTemporaryDir koren;
    const QString data = koren.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // A company file inside the Data folder and one beside it, which no name may reach.
    for (const QString& soubor : {data + QStringLiteral("/firma.fdb"), koren.filePath(QStringLiteral("venku.fdb"))}) {
        // Both files only need to exist, so each is opened for writing and left empty.
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Each case gives the typed text, the server if any, and the test result, over the same data
    // folder. The extension ".fdb" is cut before the lookup, so "firma.fdb" finds the file. A
    // slash, backslash or drive colon gives the path message, and "../venku" is then reported
    // missing even though venku.fdb exists beside the Data folder. With a server named, no local
    // file is checked, but an empty test still blocks attaching, and any result other than "OK"
    // counts as failed.
    const struct {
        const char* pripad;
        const char* text;
        const char* server;
        const char* test;
        QStringList chyby;
    } pripady[] = {
        {"blank", "   ", "", "", {vyplnen, existovat, bez_testu}},
        {"missing local file", "chybi", "", "", {existovat, bez_testu}},
        {"not tested", "firma", "", "", {bez_testu}},
        {"failed test", "firma", "", "Databázi se nepodařilo ověřit.", {chybny_test}},
        {"all good", "firma", "", "OK", {}},
        {"extension is cut off", "firma.fdb", "", "OK", {}},
        {"server: no local file needed", "chybi", "ucetni-server", "OK", {}},
        {"server: the test still decides", "chybi", "ucetni-server", "", {bez_testu}},
        {"parent folder", "../venku", "", "OK", {cesta, existovat}},
        {"parent folder on a server", "../venku", "ucetni-server", "OK", {cesta}},
        {"subfolder", "sub/firma", "", "OK", {cesta}},
        {"windows path", "C:\\Tarvel\\Data\\firma", "", "OK", {cesta}},
        {"drive prefix", "C:firma", "", "OK", {cesta}},
        {"dots only", "..", "", "OK", {cesta, existovat}},
    };
    for (const auto& p : pripady) {
        const PripojovanySoubor soubor{QString::fromUtf8(p.text), QString::fromUtf8(p.server), data,
                                       QString::fromUtf8(p.test)};
        EXPECT_EQ(chyby_pripojeni(soubor), p.chyby) << p.pripad;
    }
}

TEST(PripojeniFirmy, StoredNameIsTheBareFileName)
{
    // The text is trimmed, reduced to what follows the last slash or backslash, and loses a final
    // ".fdb" in any letter case. "firma.2023.fdb" keeps its ".2023", while ".fdb" and "Data/"
    // leave an empty name.
    const struct {
        const char* text;
        const char* nazev;
    } pripady[] = {
        {"firma", "firma"},
        {"  firma  ", "firma"},
        {"C:\\Tarvel\\Data\\Firma.FDB", "Firma"},
        {"/srv/data/firma.2023.fdb", "firma.2023"},
        {"../../etc/passwd", "passwd"},
        {"server:/data/firma.fdb", "firma"},
        {".fdb", ""},
        {"Data/", ""},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(holy_nazev_souboru(QString::fromUtf8(p.text)), QString::fromUtf8(p.nazev)) << p.text;
}

namespace {

// The main window in a temporary home with real company databases in its Data folder.
// Message boxes are answered as they appear and their texts kept.
class Firmy : public testing::Test {
protected:
    // Agendas must be registered, and the reference data and company list loaded, before spust
    // builds a window; the message answering starts here so it covers every test.
    void SetUp() override
    {
        registruj_agendy();
        ASSERT_TRUE(dm.nacti_referencni_data().ok());
        ASSERT_TRUE(dm.nacti_firmy().ok());
        odpovidej_na_zpravy();
    }

    // With interval 0, the timer fires on each pass of any running event loop, including that of a
    // modal box. Each QMessageBox that becomes the active modal widget has its text added to
    // zpravy and is accepted; other modal dialogs are left to v_dialogu.
    void odpovidej_na_zpravy()
    {
        odpovedi.setInterval(0);
        QObject::connect(&odpovedi, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                zpravy << box->text();
                box->accept();
            }
        });
        odpovedi.start();
    }

    // A company database: the sample company, renamed when asked.
    void firma(const QString& soubor, const QString& nazev = {}, int rok = 0)
    {
        // Creates the database where the list would place that file name and fills it with the
        // sample company; a name or year, when given, overwrites the fir_nazev1 or fir_ucetni_rok
        // value.
        const UmisteniDatabaze kde = dm.umisteni_firmy(soubor);
        ASSERT_TRUE(vytvor_databazi_firmy(kde).ok());
        const QString spojeni = QStringLiteral("priprava");
        {
            auto db = pripoj_databazi(spojeni, kde);
            ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
            ASSERT_TRUE(napln_vzorovou_firmu(*db, dm.tbVzorovaOsnova).ok());
            const QString zmena = QStringLiteral("UPDATE HODNOTY SET HODNOTA='%1' WHERE NAZEV='%2'");
            if (!nazev.isEmpty()) {
                ASSERT_EQ(proved(*db, zmena.arg(nazev, QStringLiteral("fir_nazev1"))), QString());
            }
            if (rok) {
                ASSERT_EQ(proved(*db, zmena.arg(QString::number(rok), QStringLiteral("fir_ucetni_rok"))), QString());
            }
        }
        odpoj_databazi(spojeni);
    }

    void radek_seznamu(const QString& soubor, const QString& nazev, int rok)
    {
        // Adds a row to dm.tbFirmy only; no database file is made, so "alfa" in the tests below
        // has none.
        const qsizetype r = dm.tbFirmy.pridej_radek();
        dm.tbFirmy.nastav(r, QStringLiteral("SOUBOR"), soubor);
        dm.tbFirmy.nastav(r, QStringLiteral("NAZEV"), nazev);
        dm.tbFirmy.nastav(r, QStringLiteral("ROK"), rok);
    }

    void spust()
    {
        // The window must be active for key clicks to reach its shortcuts.
        okno = std::make_unique<TForm1>();
        hlasky = std::make_unique<TFHlaska>(okno.get());
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }

    TForm76* seznam_firem()
    {
        // Gives null when the agenda opened by acFirma is not a TForm76.
        okno->akce(QStringLiteral("acFirma"))->trigger();
        return qobject_cast<TForm76*>(okno->aktualni_agenda());
    }

    // Runs the step on the modal window the next action opens, then makes sure it is gone.
    template <class Dialog>
    void v_dialogu(std::function<void(Dialog*)> krok)
    {
        // The step is queued with a zero timeout before the caller triggers the action, so it runs
        // inside the modal dialog's own event loop once the dialog shows. Rejecting a dialog the
        // step left open lets that action return.
        QTimer::singleShot(0, [krok] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            EXPECT_NE(dialog, nullptr) << "the expected dialog did not open";
            if (!dialog)
                return;
            // Keys reach the dialog's shortcuts only once it is the active window.
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            krok(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // Produces one string per row with cells joined by " | ", so a row reads like "2022 | Druhá
    // firma | druha".
    static QStringList radky(const QTableView* mrizka)
    {
        QStringList vysledek;
        const QAbstractItemModel* m = mrizka->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList bunky;
            for (int s = 0; s < m->columnCount(); ++s)
                bunky << m->index(r, s).data().toString();
            vysledek << bunky.join(QStringLiteral(" | "));
        }
        return vysledek;
    }

    // Lists the SOUBOR column of the saved company list; a file that cannot be read yields one
    // marker line, which fails any comparison with real names.
    static QStringList radky_souboru(const QString& soubor)
    {
        QStringList vysledek;
        auto paket = DatovyPaket::nacti(soubor);
        if (!paket)
            return {QStringLiteral("<nelze načíst>")};
        for (qsizetype r = 0; r < paket->pocet(); ++r)
            vysledek << paket->hodnota(r, QStringLiteral("SOUBOR")).toString();
        return vysledek;
    }

    QString firmy_xml() const { return dm.slozka_nastaveni + QStringLiteral("/Firmy.xml"); }
    QString titulek_firmy() const { return okno->akce(QStringLiteral("acFirma"))->text(); }

    // Members are built in declaration order, so the comma expression adds the templates to the
    // temporary home before dm is constructed from it. The window pointers are destroyed in
    // reverse order, hlasky before okno.
    DocasnyDomov domov;
    bool sablony = (domov.pridej_sablony(), true);
    Tdm dm{domov.prostredi()};
    QTimer odpovedi;
    QStringList zpravy;
    std::unique_ptr<TForm1> okno;
    std::unique_ptr<TFHlaska> hlasky;
};

} // namespace

TEST_F(Firmy, AttachingValidatesTestsAndListsTheTestedFileOnce)
{
    // druha gets its own name and the year 2022, which the test result and the grid then show.
    firma(QStringLiteral("druha"), QStringLiteral("Druhá firma"), 2022);
    // The same file under a name differing only in case, as a list brought from Windows may hold it.
    ASSERT_TRUE(QFile::copy(dm.dir_data + QStringLiteral("/druha.fdb"), dm.dir_data + QStringLiteral("/DRUHA.fdb")));
    spust();
    EXPECT_TRUE(okno->akce(QStringLiteral("acFirma"))->isEnabled());
    TForm76* f = seznam_firem();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Účetní jednotky"));
    EXPECT_TRUE(f->acVybrat->isVisible());
    // With an empty list there is nothing to choose or detach.
    EXPECT_FALSE(f->acVybrat->isEnabled());
    EXPECT_FALSE(f->acOdpojit->isEnabled());
    EXPECT_TRUE(f->acVytvorit->isEnabled()) << "a first company can be founded on an empty list";
    EXPECT_TRUE(f->acPripojit->isEnabled());

    v_dialogu<TForm78>([&](TForm78* d) {
        // The dialog starts blank, showing all three messages in red, with attaching disabled.
        EXPECT_EQ(d->scChyby->toPlainText(), QStringList({vyplnen, existovat, bez_testu}).join(QLatin1Char('\n')));
        EXPECT_TRUE(d->scChyby->isVisible());
        EXPECT_EQ(d->scChyby->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_FALSE(d->acPripojit->isEnabled());

        // "/" reaches the field and brings the path message, while "." is dropped, turning
        // "dru/h.a" into "dru/ha".
        QTest::keyClicks(d->scSoubor, QStringLiteral("dru/h.a"));
        EXPECT_EQ(d->scSoubor->text(), QStringLiteral("dru/ha")) << "the key \".\" is ignored";
        EXPECT_EQ(d->scChyby->toPlainText(), QStringList({cesta, existovat, bez_testu}).join(QLatin1Char('\n')));
        // The failing test shows its result, turns the last message into the failed-test one, and
        // opens the message box that becomes the only entry in zpravy checked after the dialog.
        d->acTest->trigger();
        EXPECT_EQ(d->lbTest->text(), QStringLiteral("Databázi se nepodařilo ověřit."));
        EXPECT_EQ(d->scChyby->toPlainText(), QStringList({cesta, existovat, chybny_test}).join(QLatin1Char('\n')));

        // A path pasted from a file manager keeps only the file name; the old result no longer applies.
        d->scSoubor->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("/home/ucetni/Tarvel/Data/druha.fdb"));
        QTest::keyClick(d->scSoubor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d->scSoubor->text(), QStringLiteral("druha"));
        EXPECT_EQ(d->lbTest->text(), QString());
        EXPECT_EQ(d->scChyby->toPlainText(), bez_testu);
        EXPECT_FALSE(d->acPripojit->isEnabled());

        // With the bare file name and a passing test, the company's year and name are read from
        // the database and every message is gone, which enables attaching.
        d->acTest->trigger();
        EXPECT_EQ(d->lbTest->text(), QStringLiteral("OK"));
        EXPECT_EQ(d->lbFirma->text(), QStringLiteral("2022    Druhá firma"));
        EXPECT_FALSE(d->scChyby->isVisible());
        EXPECT_TRUE(d->acPripojit->isEnabled());
        // The message box of the failed test took the activation; a window manager gives it back.
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // F2 accepts the dialog, and the tested file is then added to the list and made the
        // current row.
        QTest::keyClick(d, Qt::Key_F2);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    f->acPripojit->trigger();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Nepodařilo se otevřít testovanou databázi.")});
    EXPECT_FALSE(QSqlDatabase::contains(Tdm::jmeno_spojeni_temp)) << "the tested file is left attached";
    EXPECT_EQ(radky(f->grFirmy), QStringList{QStringLiteral("2022 | Druhá firma | druha")});
    EXPECT_EQ(f->grFirmy->currentIndex().row(), 0);
    EXPECT_TRUE(f->acVybrat->isEnabled());
    EXPECT_TRUE(f->acOdpojit->isEnabled());

    zpravy.clear();
    v_dialogu<TForm78>([&](TForm78* d) {
        // "DRUHA" passes the test against the copy made above, but attaching it is refused with a
        // message box, and the list keeps one row.
        QTest::keyClicks(d->scSoubor, QStringLiteral("DRUHA"));
        d->acTest->trigger();
        EXPECT_EQ(d->lbTest->text(), QStringLiteral("OK"));
        d->acPripojit->trigger();
    });
    f->acPripojit->trigger();
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Soubor již existuje.")});
    EXPECT_EQ(radky(f->grFirmy), QStringList{QStringLiteral("2022 | Druhá firma | druha")});

    v_dialogu<TForm78>([&](TForm78* d) {
        QTest::keyClicks(d->scSoubor, QStringLiteral("druha"));
        d->acTest->trigger();
        // Escape rejects the dialog even after a passing test, so nothing is added.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    });
    f->acPripojit->trigger();
    EXPECT_EQ(radky(f->grFirmy).size(), 1);

    // Closing the form saves the list, in which the tested file appears once.
    okno->zavri_formular();
    EXPECT_EQ(radky_souboru(firmy_xml()), QStringList{QStringLiteral("druha")});
}

TEST_F(Firmy, ChoosingOpensTheCompanyAndDetachingTheOpenOneClosesIt)
{
    firma(QStringLiteral("vzor"));
    firma(QStringLiteral("druha"), QStringLiteral("Druhá firma"), 2022);
    radek_seznamu(QStringLiteral("vzor"), QStringLiteral("Vzorová firma"), 2023);
    radek_seznamu(QStringLiteral("druha"), QStringLiteral("Druhá firma"), 2022);
    radek_seznamu(QStringLiteral("alfa"), QStringLiteral("Alfa s.r.o."), 2021);
    // Sorted by name and then by year, the list shows alfa, druha and vzor in that order; with
    // druha open, druha is the current row.
    dm.tbFirmy.serad({{QStringLiteral("NAZEV")}, {QStringLiteral("ROK"), true}});
    dm.aktualni_firma = QStringLiteral("druha");
    spust();
    ASSERT_EQ(titulek_firmy(), QStringLiteral("2022    Druhá firma"));

    TForm76* f = seznam_firem();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(radky(f->grFirmy), QStringList({QStringLiteral("2021 | Alfa s.r.o. | alfa"),
                                               QStringLiteral("2022 | Druhá firma | druha"),
                                               QStringLiteral("2023 | Vzorová firma | vzor")}));
    EXPECT_EQ(f->grFirmy->currentIndex().row(), 1) << "the open company is the current row";

    // Return on the third row opens vzor: the list agenda closes, the window title returns to the
    // application's, and vzor's year and name head the acFirma action.
    f->grFirmy->setCurrentIndex(f->grFirmy->model()->index(2, 1));
    QTest::keyClick(f->grFirmy, Qt::Key_Return);
    EXPECT_EQ(okno->aktualni_agenda(), nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Tarvel"));
    EXPECT_EQ(titulek_firmy(), QStringLiteral("2023    Vzorová firma"));
    EXPECT_EQ(dm.aktualni_firma, QStringLiteral("vzor"));
    EXPECT_TRUE(dm.databaze_otevrena());
    // The choice is stored in the Start settings, and the list is saved at once.
    EXPECT_EQ(dm.cti_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), QString()), QStringLiteral("vzor"));
    EXPECT_EQ(radky_souboru(firmy_xml()), QStringList({QStringLiteral("alfa"), QStringLiteral("druha"), QStringLiteral("vzor")}));

    // An agenda over the open company, left for the list again: it must not outlive the company.
    okno->akce(QStringLiteral("acAdresar"))->trigger();
    // The QPointer turns null once the address book is deleted, which the detach below must bring
    // about.
    QPointer<QWidget> adresar = okno->aktualni_agenda();
    ASSERT_NE(adresar, nullptr);
    ASSERT_EQ(seznam_firem(), f) << "the form is made once and reused";
    EXPECT_EQ(f->grFirmy->currentIndex().row(), 2);
    QString otazka;
    v_dialogu<TFDotaz>([&](TFDotaz* d) {
        otazka = d->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text();
        d->acNe->trigger();
    });
    // The question is answered No first, which keeps all three rows.
    f->acOdpojit->trigger();
    EXPECT_EQ(otazka, QStringLiteral("Odpojit účetní jednotku ze seznamu?\nVlastní databáze nebude smazána."));
    EXPECT_EQ(radky(f->grFirmy).size(), 3);

    // Yes removes the open vzor: its database closes, the current company is cleared, and the
    // current row moves to the last remaining row.
    v_dialogu<TFDotaz>([](TFDotaz* d) { d->acAno->trigger(); });
    f->acOdpojit->trigger();
    EXPECT_EQ(radky(f->grFirmy), QStringList({QStringLiteral("2021 | Alfa s.r.o. | alfa"),
                                               QStringLiteral("2022 | Druhá firma | druha")}));
    EXPECT_EQ(f->grFirmy->currentIndex().row(), 1);
    EXPECT_FALSE(dm.databaze_otevrena());
    EXPECT_EQ(dm.aktualni_firma, QString());
    EXPECT_EQ(titulek_firmy(), QStringLiteral("Vyberte firmu a rok"));
    EXPECT_EQ(okno->aktualni_agenda(), f) << "the list stays where the user works";
    // Deferred deletions are processed first, so an address book scheduled for deletion is gone
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(adresar.isNull()) << "the address book of the closed company is gone";
    okno->akce(QStringLiteral("acAdresar"))->trigger();
    EXPECT_EQ(okno->aktualni_agenda(), f) << "no agenda opens without a company";

    // After the home action has run, the saved list no longer holds vzor, while its database file
    // stays on disk.
    okno->akce(QStringLiteral("acDomu"))->trigger();
    EXPECT_EQ(radky_souboru(firmy_xml()), QStringList({QStringLiteral("alfa"), QStringLiteral("druha")}));
    EXPECT_TRUE(QFile::exists(dm.dir_data + QStringLiteral("/vzor.fdb")));

    // Attached again, it is open at once.
    f = seznam_firem();
    // Attaching vzor again opens it at once, and the address book, whose form is named Form2, can
    // start over it.
    v_dialogu<TForm78>([&](TForm78* d) {
        QTest::keyClicks(d->scSoubor, QStringLiteral("vzor"));
        d->acTest->trigger();
        EXPECT_EQ(d->lbTest->text(), QStringLiteral("OK"));
        d->acPripojit->trigger();
    });
    f->acPripojit->trigger();
    EXPECT_TRUE(dm.databaze_otevrena());
    EXPECT_EQ(dm.aktualni_firma, QStringLiteral("vzor"));
    EXPECT_EQ(titulek_firmy(), QStringLiteral("2023    Vzorová firma"));
    okno->akce(QStringLiteral("acAdresar"))->trigger();
    EXPECT_EQ(okno->aktualni_agenda()->objectName(), QStringLiteral("Form2"));
    okno->zavri_formular();
    EXPECT_EQ(radky_souboru(firmy_xml()), QStringList({QStringLiteral("alfa"), QStringLiteral("druha"), QStringLiteral("vzor")}));
}

namespace {

// Types over the field's text as the user does.
void zapis_datum(TForm65* d, const char* text)
{
    // Selecting everything and deleting it empties the field, so the typed text is all that
    // remains in it.
    d->scUcetniDatum->selectAll();
    QTest::keyClick(d->scUcetniDatum, Qt::Key_Delete);
    napis(d->scUcetniDatum, QString::fromLatin1(text));
}

} // namespace

TEST_F(Firmy, AccountingDateChangesOnlyWhenADateIsPicked)
{
    spust();
    // The first case expects the accounting date to start as today.
    const QDate dnes = QDate::currentDate();
    // The cases run in order on one window, each starting from the date the one before left.
    // Escape keeps the date, and a two-digit year 23 becomes 2023. For 31.2.2023 the dialog stays
    // open until Escape, leaving 1 April 2023 from the case before. Alt+Down opens the calendar,
    // and Return in its table confirms the selected date.
    const struct {
        const char* zpusob;
        std::function<void(TForm65*)> vyber;
        QDate ocekavane;
    } pripady[] = {
        {"Esc after typing a date",
         [](TForm65* d) {
             zapis_datum(d, "1.1.2020");
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Escape);
         },
         dnes},
        {"Enter after a short year",
         [](TForm65* d) {
             zapis_datum(d, "15.3.23");
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Return);
         },
         QDate(2023, 3, 15)},
        {"Enter after leading zeros",
         [](TForm65* d) {
             zapis_datum(d, "01.04.2023");
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Return);
         },
         QDate(2023, 4, 1)},
        {"a day that does not exist stays to be corrected",
         [](TForm65* d) {
             zapis_datum(d, "31.2.2023");
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Return);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Escape);
         },
         QDate(2023, 4, 1)},
        {"a date picked in the calendar",
         [](TForm65* d) {
             QTest::keyClick(d->scUcetniDatum, Qt::Key_Down, Qt::AltModifier);
             QCalendarWidget* kalendar = d->scUcetniDatum->kalendar();
             ASSERT_TRUE(kalendar->isVisible());
             kalendar->setSelectedDate(QDate(2023, 4, 20));
             QTest::keyClick(kalendar->findChild<QTableView*>(), Qt::Key_Return);
         },
         QDate(2023, 4, 20)},
        {"Esc keeps the date picked before",
         [](TForm65* d) { QTest::keyClick(d->scUcetniDatum, Qt::Key_Escape); },
         QDate(2023, 4, 20)},
    };
    for (const auto& p : pripady) {
        const QDate pred = dm.ucetni_datum;
        QDate zobrazeno;
        bool zavreno = false;
        v_dialogu<TForm65>([&](TForm65* d) {
            zobrazeno = d->scUcetniDatum->date();
            p.vyber(d);
            // The dialog must already be closed when the step ends, before v_dialogu would reject
            // it.
            zavreno = !d->isVisible();
        });
        okno->akce(QStringLiteral("acNastaveniUcetnihoData"))->trigger();
        EXPECT_EQ(zobrazeno, pred) << p.zpusob;
        EXPECT_TRUE(zavreno) << p.zpusob;
        EXPECT_EQ(dm.ucetni_datum, p.ocekavane) << p.zpusob;
        // The status panel at index 1 shows the date as d.M.yyyy, so 20 April 2023 reads
        // 20.4.2023.
        EXPECT_EQ(okno->panel_stavu(1)->text(), p.ocekavane.toString(QStringLiteral("d.M.yyyy"))) << p.zpusob;
    }
}

TEST_F(Firmy, FoundingACompanyTakesAresValuesCreatesListsAndOpensIt)
{
    // A local HTTP server answers in place of ARES, and the ARES Host setting points the
    // application to it.
    HttpServer server;
    ares_test::nabidni_subjekty(server);
    dm.zapis_nastaveni(QStringLiteral("ARES"), QStringLiteral("Host"), server.adresa());
    spust();
    TForm76* f = seznam_firem();
    ASSERT_NE(f, nullptr);
    v_dialogu<TFNovaFirma>([&](TFNovaFirma* d) {
        // The ARES lookup stays disabled until an IČO is typed.
        EXPECT_FALSE(d->acAres->isEnabled());
        QTest::keyClicks(d->scIco, ares_test::dlouha);
        ASSERT_TRUE(d->acAres->isEnabled());
        d->acAres->trigger();
        EXPECT_EQ(d->scNazev->text(), QStringLiteral("Stavby Dlouhá s.r.o."));
        EXPECT_EQ(d->scDic->text(), QStringLiteral("CZ25596641"));
        EXPECT_TRUE(d->chPlatceDph->isChecked());
        d->scObec->setText(QStringLiteral("Praha"));
        d->scRok->setValue(2027);
        // The file name follows from the company name and year: "Stavby Dlouhá s.r.o." and 2027
        // give Stavby_Dlouha_s_r_o_2027, without accents.
        EXPECT_EQ(d->scSoubor->text(), QStringLiteral("Stavby_Dlouha_s_r_o_2027"));
        d->acVytvorit->trigger();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    f->acVytvorit->trigger();
    // The new company opens at once, with the typed and fetched values stored as its fir_obec,
    // fir_ic and platce_dph values.
    EXPECT_EQ(dm.aktualni_firma, QStringLiteral("Stavby_Dlouha_s_r_o_2027"));
    ASSERT_TRUE(dm.databaze_otevrena());
    EXPECT_EQ(titulek_firmy(), QStringLiteral("2027    Stavby Dlouhá s.r.o."));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_obec")), QStringLiteral("Praha"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_ic")), ares_test::dlouha);
    EXPECT_TRUE(*dm.hodnota_bool(QStringLiteral("platce_dph")));
    EXPECT_EQ(radky_souboru(firmy_xml()), QStringList{QStringLiteral("Stavby_Dlouha_s_r_o_2027")});
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('\n')).toStdString();

    // A path typed as the name stays in the Data folder, where that file already is: refused, the
    // dialog stays open and the company already there is kept.
    f = seznam_firem();
    v_dialogu<TFNovaFirma>([&](TFNovaFirma* d) {
        QTest::keyClicks(d->scIco, QStringLiteral("12345678"));
        // The path is cut to its bare file name, which names the company made above. Creating is
        // therefore refused with a message, and the dialog stays open until v_dialogu rejects it.
        d->scSoubor->setText(QStringLiteral("../../Stavby_Dlouha_s_r_o_2027"));
        d->acVytvorit->trigger();
        EXPECT_TRUE(d->isVisible());
    });
    f->acVytvorit->trigger();
    // The first part raised no message, so this refusal is the only one.
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy.first().contains(QStringLiteral("Soubor již existuje"))) << zpravy.first().toStdString();
    EXPECT_EQ(radky(f->grFirmy).size(), 1);
    // The existing company's values are left untouched by the refused founding.
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_obec")), QStringLiteral("Praha"));
}
