/*
 * Drives the company and program settings dialogs from the main window as a user would, then
 * checks what reaches the data module, the company list and the settings file. The Nastaveni
 * fixture puts the open company into the company list and answers message boxes with a
 * zero-interval timer, keeping their texts in zpravy. v_dialogu arms a handler for the next modal
 * window before triggering an action, runs the test's step inside that dialog and closes it if the
 * step did not. The ARES and Firebird cases run against local servers the tests start, and a last
 * test checks the ping helper on its own.
 */
#include "app/agendy.h"
#include "app/ping.h"
#include "app/tform1.h"
#include "app/tform79.h"
#include "app/tform85.h"
#include "core/ini_soubor.h"
#include "firebird_server.h"
#include "office/ares_server.h"
#include "office/tfares.h"
#include "otevrena_firma.h"
#include "uzivatel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Types over a field's text as the user does.
void prepis(QLineEdit* pole, const QString& text)
{
    // The assertion returns early on a missing field. selectAll and Delete clear the text through
    // key events, so the field's filters and change handlers see an edit, and then napis types the
    // new text.
    ASSERT_NE(pole, nullptr);
    pole->selectAll();
    QTest::keyClick(pole, Qt::Key_Delete);
    napis(pole, text);
}

void prepis(TForm85* d, const char* klic, const QString& text)
{
    // Looks up a dialog field by key. A missing key, or a field that is not a QLineEdit, gives
    // null, which fails the assertion in the overload above.
    prepis(qobject_cast<QLineEdit*>(d->pole(QString::fromLatin1(klic))), text);
}

QString text_pole(TForm85* d, const char* klic)
{
    auto* pole = qobject_cast<QLineEdit*>(d->pole(QString::fromLatin1(klic)));
    // Gives a marker text instead of dereferencing null, so a missing field shows up as a readable
    // mismatch in the comparison.
    return pole ? pole->text() : QStringLiteral("(chybí)");
}

} // namespace

// The main window over an open company that is in the company list; messages are answered
// and kept.
class Nastaveni : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        registruj_agendy();
        ASSERT_TRUE(dm.nacti_firmy().ok());
        // The open company gets a row in the company list with its file, name and year, so the
        // tests can check that a rename and a year change are written into that row.
        const qsizetype r = dm.tbFirmy.pridej_radek();
        dm.tbFirmy.nastav(r, QStringLiteral("SOUBOR"), QStringLiteral("firma"));
        dm.tbFirmy.nastav(r, QStringLiteral("NAZEV"), dm.nazev_firmy);
        dm.tbFirmy.nastav(r, QStringLiteral("ROK"), dm.ucetni_rok);
        okno = std::make_unique<TForm1>();
        // With interval zero the timeout fires on each pass of whatever event loop is running,
        // including a modal dialog's own loop. A message box raised inside a dialog is therefore
        // accepted at once and its text recorded, instead of blocking the test.
        odpovedi.setInterval(0);
        QObject::connect(&odpovedi, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                zpravy << box->text();
                box->accept();
            }
        });
        odpovedi.start();
    }

    // Runs the step in the dialog the action opens; the dialog is gone afterwards.
    template <class Dialog>
    void v_dialogu(const char* akce, std::function<void(Dialog*)> krok)
    {
        bool otevren = false;
        // The handler is armed before the action fires, so it is already in place when the dialog
        // opens.
        pri_modalnim_okne([&](QWidget* modalni) {
            auto* dialog = qobject_cast<Dialog*>(modalni);
            ASSERT_NE(dialog, nullptr);
            otevren = true;
            // Keys reach the dialog's shortcuts and focus only once it is the active window.
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            krok(dialog);
            // Saving or going back already hides the dialog. Otherwise it is rejected here, so no
            // dialog outlives v_dialogu.
            if (dialog->isVisible())
                dialog->reject();
        });
        okno->akce(QString::fromLatin1(akce))->trigger();
        // Fails with the action's name when no dialog of the expected type opened.
        EXPECT_TRUE(otevren) << akce;
    }

    // The company action's text serves as the window title: the year and name separated by four
    // spaces, or a prompt when no company is open.
    QString titulek() const { return okno->akce(QStringLiteral("acFirma"))->text(); }

    std::unique_ptr<TForm1> okno;
    QTimer odpovedi;
};

TEST_F(Nastaveni, CompanySettingsAreSavedReadBackAndRenameTheCompanyAtOnce)
{
    v_dialogu<TForm85>("acNastaveniFirmy", [&](TForm85* d) {
        // The dialog opens with focus on the year field.
        EXPECT_EQ(QApplication::focusWidget(), d->pole(QStringLiteral("fir_ucetni_rok")));
        prepis(d, "fir_ic", QStringLiteral("47114983"));
        prepis(d, "fir_nazev1", QStringLiteral("Zemědělské družstvo Lhota"));
        EXPECT_TRUE(d->acUlozit->isEnabled()) << d->chyby().join(QLatin1Char('\n')).toStdString();
        // A year out of range blocks saving until it is corrected.
        prepis(d, "fir_ucetni_rok", QStringLiteral("1999"));
        EXPECT_FALSE(d->acUlozit->isEnabled());
        // The error panel prefixes each problem with its section, here "Firma:".
        EXPECT_EQ(d->scChyby->toPlainText(), QStringLiteral("Firma: Účetní rok musí být vyplněn."));
        prepis(d, "fir_ucetni_rok", QStringLiteral("2027"));
        prepis(d, "s1", QStringLiteral("20"));
        // The responsible persons show only while their print is ticked.
        auto* tisk = qobject_cast<QCheckBox*>(d->pole(QStringLiteral("uc_doklad_tisk_osob")));
        // Before the click the print box is unticked and the person field hidden.
        EXPECT_TRUE(d->pole(QStringLiteral("uc_doklad_prikazce"))->isHidden());
        tisk->click();
        EXPECT_FALSE(d->pole(QStringLiteral("uc_doklad_prikazce"))->isHidden());
        prepis(d, "uc_doklad_prikazce", QStringLiteral("Jan Novák"));
        // Account ranges take digits, commas and dashes only.
        prepis(d, "uc_naklady", QStringLiteral("50a1-5x9,7"));
        // Trace: from "50a1-5x9,7" the letters a and x are dropped, leaving "501-59,7", and that
        // filtered text is what gets stored.
        EXPECT_EQ(text_pole(d, "uc_naklady"), QStringLiteral("501-59,7"));
        // The checks after saving expect index 14 of this list to be stored as code "013", and
        // index 1 of the next list as 2.
        qobject_cast<QComboBox*>(d->pole(QStringLiteral("mfcr_c_ufo")))->setCurrentIndex(14);
        qobject_cast<QComboBox*>(d->pole(QStringLiteral("mz_cssz_kod_sazby_pojistneho")))->setCurrentIndex(1);
        // The key carries a start date, so 1500 is stored as valid from 2016-05-01. A query at
        // 2016-06-01 returns 1500, while one at 2015-06-01 still returns the earlier 1317.
        prepis(d, "mz_sleva_dite2_20160501", QStringLiteral("1500"));
        ASSERT_TRUE(d->acUlozit->isEnabled()) << d->chyby().join(QLatin1Char('\n')).toStdString();
        d->acUlozit->trigger();
        // Saving closes the dialog itself, so v_dialogu has nothing left to reject.
        EXPECT_FALSE(d->isVisible());
    });
    // Saving valid settings raised no message box.
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(titulek(), QStringLiteral("2027    Zemědělské družstvo Lhota"));
    EXPECT_EQ(dm.ucetni_rok, 2027);
    EXPECT_EQ(dm.nazev_firmy, QStringLiteral("Zemědělské družstvo Lhota"));
    EXPECT_EQ(dm.s1, 20);
    // Still one row: the existing company row was updated, not duplicated.
    ASSERT_EQ(dm.tbFirmy.pocet(), 1);
    EXPECT_EQ(dm.tbFirmy.hodnota(0, QStringLiteral("NAZEV")).toString(), QStringLiteral("Zemědělské družstvo Lhota"));
    EXPECT_EQ(dm.tbFirmy.hodnota(0, QStringLiteral("ROK")).toInt(), 2027);
    // The company list is also written to bin/Firmy.xml under the test home, and reading the file
    // back shows the new year.
    auto seznam = DatovyPaket::nacti(domov.cesta(QStringLiteral("bin/Firmy.xml")));
    ASSERT_TRUE(seznam.ok()) << seznam.chyba().toStdString();
    EXPECT_EQ(seznam->hodnota(0, QStringLiteral("ROK")).toInt(), 2027);
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("uc_doklad_prikazce")), QStringLiteral("Jan Novák"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("uc_naklady")), QStringLiteral("501-59,7"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("mfcr_c_ufo")), QStringLiteral("013"));
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("mz_cssz_kod_sazby_pojistneho")), 2);
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("mz_sleva_dite2"), QDate(2016, 6, 1)), 1500);
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("mz_sleva_dite2"), QDate(2015, 6, 1)), 1317);

    // Opened again, the dialog shows what was saved.
    v_dialogu<TForm85>("acNastaveniFirmy", [&](TForm85* d) {
        EXPECT_EQ(text_pole(d, "fir_ucetni_rok"), QStringLiteral("2027"));
        EXPECT_EQ(text_pole(d, "s1"), QStringLiteral("20"));
        EXPECT_EQ(text_pole(d, "mz_sleva_dite2_20160501"), QStringLiteral("1500"));
        EXPECT_EQ(qobject_cast<QComboBox*>(d->pole(QStringLiteral("mfcr_c_ufo")))->currentIndex(), 14);
        EXPECT_FALSE(d->pole(QStringLiteral("uc_doklad_prikazce"))->isHidden());
        EXPECT_EQ(text_pole(d, "uc_doklad_prikazce"), QStringLiteral("Jan Novák"));
        // acZpet leaves without saving anything.
        d->acZpet->trigger();
    });
}

TEST_F(Nastaveni, AresFillsTheCompanyIdentity)
{
    // A local HTTP server answers ARES lookups with prepared subjects, and the ARES Host setting
    // points the dialog at it.
    HttpServer server;
    ares_test::nabidni_subjekty(server);
    dm.zapis_nastaveni(QStringLiteral("ARES"), QStringLiteral("Host"), server.adresa());
    v_dialogu<TForm85>("acNastaveniFirmy", [&](TForm85* d) {
        prepis(d, "fir_ic", ares_test::dlouha);
        prepis(d, "fir_dic", QStringLiteral("staré"));
        bool preneseno = false;
        // Posted before acAres fires, so it runs once the ARES dialog has opened, from inside that
        // dialog's loop.
        QTimer::singleShot(0, [&preneseno] {
            auto* ares = qobject_cast<TFAres*>(QApplication::activeModalWidget());
            ASSERT_NE(ares, nullptr);
            // Rejects the ARES dialog after ten seconds if the lookup never completes, so the test
            // cannot hang.
            QTimer::singleShot(10000, ares, &QDialog::reject);
            const auto prenes = [ares, &preneseno] {
                preneseno = true;
                ares->acUlozit->trigger();
            };
            // The lookup may already be finished when this runs. Otherwise it waits for hotovo,
            // once, and transfers on the next loop pass, after the emitting code has returned.
            if (ares->zjisteno())
                prenes();
            else
                QObject::connect(ares, &TFAres::hotovo, ares, [prenes] { QTimer::singleShot(0, prenes); },
                                 Qt::SingleShotConnection);
        });
        d->acAres->trigger();
        // Proves the transfer path ran, not merely that the ARES dialog closed.
        EXPECT_TRUE(preneseno);
        EXPECT_EQ(text_pole(d, "fir_nazev1"), QStringLiteral("Stavby Dlouhá s.r.o."));
        EXPECT_EQ(text_pole(d, "fir_ulice"), QStringLiteral("Dlouhá 1450/3a"));
        EXPECT_TRUE(text_pole(d, "fir_obec").startsWith(QStringLiteral("Praha"))) << text_pole(d, "fir_obec").toStdString();
        // The stale tax ID typed beforehand is overwritten by the one from ARES.
        EXPECT_EQ(text_pole(d, "fir_dic"), QStringLiteral("CZ25596641"));
        EXPECT_EQ(text_pole(d, "fir_ic"), ares_test::dlouha);
    });
}

TEST_F(Nastaveni, ProgramSettingsAreSavedEncipheredAndTheCompanyIsChosenAgain)
{
    QTemporaryDir slozky;
    // The dialog accepts only folders that exist, so five real ones are created under a temporary
    // directory.
    for (const char* s : {"docasne", "logy", "vystupy", "zalohy", "archiv"})
        ASSERT_TRUE(QDir().mkpath(slozky.filePath(QString::fromLatin1(s))));
    const QString heslo = QStringLiteral("Žluťoučký kůň");
    v_dialogu<TForm79>("acNastaveniProgramu", [&](TForm79* d) {
        EXPECT_EQ(d->scData->text(), dm.dir_data);
        EXPECT_EQ(d->scHeslo->text(), dm.heslo);
        EXPECT_EQ(d->scHeslo->echoMode(), QLineEdit::Password);
        // With no server name the ping action is disabled; typing one enables it.
        EXPECT_FALSE(d->acPing->isEnabled());
        EXPECT_TRUE(d->acUlozit->isEnabled()) << d->chyby().join(QLatin1Char('\n')).toStdString();
        prepis(d->scDocasne, slozky.filePath(QStringLiteral("chybi")));
        EXPECT_FALSE(d->acUlozit->isEnabled());
        EXPECT_EQ(d->scChyby->toPlainText(), QStringLiteral("Složka Dočasné soubory musí existovat."));
        // The trailing slash is dropped on save: the stored path below has none.
        prepis(d->scDocasne, slozky.filePath(QStringLiteral("docasne/")));
        prepis(d->scLogy, slozky.filePath(QStringLiteral("logy")));
        prepis(d->scVystupy, slozky.filePath(QStringLiteral("vystupy")));
        prepis(d->scZalohy, slozky.filePath(QStringLiteral("zalohy")));
        prepis(d->scArchivFV, slozky.filePath(QStringLiteral("archiv")));
        prepis(d->scServer, QStringLiteral("db-server"));
        EXPECT_TRUE(d->acPing->isEnabled());
        // The server is cleared again before saving, so the saved settings name no server.
        prepis(d->scServer, QString());
        prepis(d->scHeslo, heslo);
        d->scAresZdroj->setCurrentText(QStringLiteral("XML"));
        d->chBublinovaNapoveda->setChecked(false);
        d->acUlozit->trigger();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.dir_docasne, slozky.filePath(QStringLiteral("docasne")));
    EXPECT_EQ(dm.heslo, heslo);
    EXPECT_FALSE(dm.napoveda);
    // The company is closed and forgotten: the user chooses again under the new settings.
    EXPECT_FALSE(dm.databaze_otevrena());
    EXPECT_TRUE(dm.aktualni_firma.isEmpty());
    EXPECT_EQ(titulek(), QStringLiteral("Vyberte firmu a rok"));

    // The raw file must not contain the password's text, only its enciphered form.
    QFile soubor(dm.soubor_nastaveni());
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(soubor.readAll()).contains(QStringLiteral("Žluťoučký")));
    const IniSoubor ini = IniSoubor::nacti(dm.soubor_nastaveni());
    EXPECT_EQ(ini.hodnota(QStringLiteral("Dir"), QStringLiteral("Docasne"), QString()), slozky.filePath(QStringLiteral("docasne")));
    EXPECT_EQ(ini.hodnota(QStringLiteral("ARES"), QStringLiteral("Zdroj"), QString()), QStringLiteral("XML"));

    // Deciphering the stored value with the data module's codec must give back exactly the typed
    // password.
    EXPECT_EQ(dm.codec().desifruj(ini.hodnota(QStringLiteral("Server"), QStringLiteral("Heslo"), QString())).value_or(QString()), heslo);

    // The next start reads them as they were saved.
    dm.heslo.clear();
    dm.napoveda = true;
    dm.nacti_nastaveni();
    EXPECT_EQ(dm.heslo, heslo);
    EXPECT_EQ(dm.dir_archiv_fv, slozky.filePath(QStringLiteral("archiv")));
    EXPECT_FALSE(dm.napoveda);
}

TEST_F(Nastaveni, TestReachesTheServerWithACzechPasswordAndLeavesTheCompanyAlone)
{
    // The timestamp keeps the password unique per run, and the Czech letters check that non-ASCII
    // text reaches the server intact.
    const QString heslo = QStringLiteral("Heslo-řeřicha-%1").arg(QDateTime::currentMSecsSinceEpoch());
    FirebirdServer server(heslo);
    ASSERT_TRUE(server.bezi()) << server.chyba().toStdString();
    const struct {
        const char* pripad;
        QString heslo;
        QString zprava;
    } pripady[] = {
        {"right password with Czech letters", heslo, QStringLiteral("Připojení k Firebirdu v pořádku.")},
        {"wrong password", heslo + QStringLiteral("x"), QStringLiteral("Připojení k Firebirdu SELHALO!")},
    };
    for (const auto& p : pripady) {
        // Cleared for each case, so the count below covers only this case's test result.
        zpravy.clear();
        v_dialogu<TForm79>("acNastaveniProgramu", [&](TForm79* d) {
            prepis(d->scServer, QStringLiteral("127.0.0.1"));
            prepis(d->scPort, QString::number(server.port()));
            prepis(d->scData, server.slozka_dat());
            prepis(d->scHeslo, p.heslo);
            d->acTest->trigger();
            // The test result arrives as a message box, which the fixture's timer answers. acZpet
            // then leaves without saving the values typed here.
            d->acZpet->trigger();
        });
        ASSERT_EQ(zpravy.size(), 1) << p.pripad;
        EXPECT_TRUE(zpravy.first().startsWith(p.zprava)) << p.pripad << ": " << zpravy.first().toStdString();
        // The result message must not echo the password.
        EXPECT_FALSE(zpravy.first().contains(p.heslo)) << p.pripad;
        // Nothing left on the server, and the open company is still the one it was.
        EXPECT_FALSE(QFileInfo::exists(server.slozka_dat() + QStringLiteral("/Smaz_me_0425548545245154.fdb"))) << p.pripad;
        ASSERT_TRUE(dm.databaze_otevrena()) << p.pripad;
        // Nothing was saved: the server name stays empty, and the open company's database still
        // answers queries.
        EXPECT_EQ(dm.server_nazev, QString()) << p.pripad;
        EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_ucetni_rok")), QString::number(dm.ucetni_rok)) << p.pripad;
    }
}

// The echo runs only where the system allows unprivileged ICMP; it never reports a failure of
// a server that answers.
TEST(Ping, LocalHostAnswersOrTheCheckSaysItIsNotAvailable)
{
    const VysledekPingu vysledek = ping(QStringLiteral("127.0.0.1"));
    // Where unprivileged echo is not allowed, only the explanatory message is checked.
    if (vysledek.druh == VysledekPingu::Druh::Nedostupny) {
        EXPECT_TRUE(vysledek.zprava.contains(QStringLiteral("není v tomto systému dostupné"))) << vysledek.zprava.toStdString();
        return;
    }
    EXPECT_EQ(vysledek.druh, VysledekPingu::Druh::Odpovida);
    EXPECT_EQ(vysledek.zprava, QStringLiteral("Komunikace se serverem v pořádku."));
}
