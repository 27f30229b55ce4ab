/*
 * Drives the dialog that looks a company up by IČO in the ARES register, against the local
 * HttpServer from ares_test, for both the REST and XML sources. The fixture points the ARES
 * settings of its temporary home at that server before each dialog is built, and otevri shows a
 * dialog and waits for its hotovo signal. TFAres::prenos runs the dialog modally, so the user's
 * part is queued beforehand with po_zjisteni. Meanwhile Zpravy answers the message boxes the
 * dialog raises and keeps their texts.
 */
#include "ares_server.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "gtest_qt.h"
#include "office/tfares.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace ares_test;

namespace {

// Answers every message box the dialog shows, keeping its text.
class Zpravy {
public:
    // Polls every 5 ms, because a message box shown modally blocks the test's own code until it
    // closes; each box found has its text recorded and is accepted.
    Zpravy()
    {
        QObject::connect(&hlidac_, &QTimer::timeout, [this] {
            if (auto* okno = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texty << okno->text();
                okno->accept();
            }
        });
        hlidac_.start(5);
    }
    QStringList texty;

private:
    // Runs for the object's lifetime, so only boxes shown while it exists are answered.
    QTimer hlidac_;
};

// Once the dialog the next modal window is has its values, does what the user does there.
void po_zjisteni(std::function<void(TFAres*)> krok)
{
    // A zero timer fires once the event loop runs again, which is inside the modal loop of the
    // dialog opened next; so this must be called before the call that opens it.
    QTimer::singleShot(0, [krok = std::move(krok)] {
        auto* dialog = qobject_cast<TFAres*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        // A dialog that never gets its values must not hold the test.
        QTimer::singleShot(10000, dialog, &QDialog::reject);
        // Made active so the key clicks a step sends land in it.
        QApplication::setActiveWindow(dialog);
        if (dialog->zjisteno()) {
            krok(dialog);
            return;
        }
        // The step is deferred once more so the dialog finishes its own handling of hotovo first;
        // the connection drops itself after one emission.
        QObject::connect(dialog, &TFAres::hotovo, dialog, [dialog, krok] { QTimer::singleShot(0, dialog, [dialog, krok] { krok(dialog); }); },
                         Qt::SingleShotConnection);
    });
}

class TFAresTest : public testing::Test {
protected:
    void SetUp() override
    {
        nabidni_subjekty(server);
        nastav(AresZdroj::Rest);
    }
    void nastav(AresZdroj zdroj, const QString& limit = QStringLiteral("3"))
    {
        // The time limit is written as text, so the unreachable test can pass "0,2" with a decimal
        // comma.
        dm.zapis_nastaveni(QStringLiteral("ARES"), QStringLiteral("Host"), server.adresa());
        dm.zapis_nastaveni(QStringLiteral("ARES"), QStringLiteral("Zdroj"),
                           zdroj == AresZdroj::Xml ? QStringLiteral("XML") : QStringLiteral("REST"));
        dm.zapis_nastaveni(QStringLiteral("ARES"), QStringLiteral("Timeout"), limit);
    }
    // Shows the dialog and waits for its look-up.
    bool otevri(TFAres& dialog)
    {
        // The spy exists before show, so a hotovo emitted while showing is still caught; wait
        // gives false after 10 s without it.
        QSignalSpy hotovo(&dialog, &TFAres::hotovo);
        dialog.show();
        return hotovo.wait(10000);
    }

    // Declared before dm, which is built from domov's environment; members are constructed in
    // declaration order.
    DocasnyDomov domov;
    Tdm dm{domov.prostredi()};
    HttpServer server;
};

struct Box {
    const char* text;
    bool zaskrtnuto;
};

} // namespace

TEST_F(TFAresTest, ShowsEachValueAndTicksItByTheRule)
{
    // A value the register lacks is shown empty and unticked. A part of town equal to the town is
    // shown but left unticked.
    const struct {
        QString ico;
        Box nazev, ulice, cp, co, obec, castobce, psc, dic;
    } pripady[] = {
        {dlouha, {"Stavby Dlouhá s.r.o.", true}, {"Dlouhá", true}, {"1450", true}, {"3a", true}, {"Praha", true},
         {"Staré Město", true}, {"11000", true}, {"CZ25596641", true}},
        {vesnice, {"Zemědělské družstvo Lhota", true}, {"", false}, {"12", true}, {"", false}, {"Lhota", true},
         {"Lhota", false}, {"58401", true}, {"CZ47114983", true}},
        {pekarna, {"Pekárna \"U Mlýna\" s.r.o.", true}, {"Nádražní", true}, {"315", true}, {"", false},
         {"Kolín", true}, {"Kolín II", true}, {"28002", true}, {"", false}},
    };
    for (const AresZdroj zdroj : {AresZdroj::Rest, AresZdroj::Xml}) {
        nastav(zdroj);
        for (const auto& p : pripady) {
            TFAres dialog(p.ico);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ARES"));
            ASSERT_TRUE(otevri(dialog)) << p.ico.toStdString();

            const std::pair<QCheckBox*, Box> boxy[] = {
                {dialog.cbNazev, p.nazev}, {dialog.cbUlice, p.ulice}, {dialog.cbCp, p.cp},
                {dialog.cbCo, p.co},       {dialog.cbObec, p.obec},   {dialog.cbCastObce, p.castobce},
                {dialog.cbPsc, p.psc},     {dialog.cbDic, p.dic},
            };
            for (const auto& [box, ocekavany] : boxy) {
                const std::string kde = p.ico.toStdString() + " " + box->objectName().toStdString();
                EXPECT_EQ(box->text(), QString::fromUtf8(ocekavany.text)) << kde;
                EXPECT_EQ(box->isChecked(), ocekavany.zaskrtnuto) << kde;
                EXPECT_EQ(box->toolTip(), QStringLiteral("Zaškrtněte údaje, které chcete, aby se přenesly do karty "
                                                         "obchodního partnera.")) << kde;
            }
            EXPECT_TRUE(dialog.acUlozit->isEnabled());
            EXPECT_EQ(dialog.focusWidget(), dialog.btUlozit);
            dialog.reject();
        }
    }
}

TEST_F(TFAresTest, PrenestGivesTheTickedFieldsAndZpetNothing)
{
    EXPECT_EQ(server.pocet_pozadavku(), 0);
    po_zjisteni([](TFAres* dialog) {
        EXPECT_EQ(dialog->acUlozit->text(), QStringLiteral("Přenést"));
        EXPECT_EQ(dialog->acUlozit->toolTip(), QStringLiteral("Přenese zaškrtnuté údaje do karty obchodního partnera."));
        // Two boxes are unticked before F2, which the result shows as the transfer key.
        dialog->cbDic->setChecked(false);
        dialog->cbCastObce->setChecked(false);
        QTest::keyClick(dialog, Qt::Key_F2);
    });
    // Only ticked values come back, keyed by card field; the street and the two numbers of cbCp
    // and cbCo are joined into one ULICE.
    const auto karta = TFAres::prenos(dlouha, nullptr);
    ASSERT_TRUE(karta.has_value());
    EXPECT_EQ(*karta, (QMap<QString, QString>{{"FIRMA", "Stavby Dlouhá s.r.o."},
                                                {"ULICE", "Dlouhá 1450/3a"},
                                                {"OBEC", "Praha"},
                                                {"PSC", "11000"}}));

    po_zjisteni([](TFAres* dialog) {
        EXPECT_EQ(dialog->acZpet->toolTip(), QStringLiteral("Návrat zpět. Neprovede se žádná operace."));
        // Escape leaves through back, so prenos returns no value.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFAres::prenos(vesnice, nullptr).has_value());
    // Each opening asked the register once.
    EXPECT_EQ(server.pocet_pozadavku(), 2);
}

TEST_F(TFAresTest, AnUnreachableRegisterIsToldAndLeavesEveryBoxEmpty)
{
    // The server never answers, so every look-up runs into the time limit.
    server.nastav_rezim(HttpServer::Rezim::Mlcet);
    // The XML source asks for the address and the DIČ separately, each failing with its own
    // message; REST gives one.
    const struct {
        AresZdroj zdroj;
        QStringList zpravy;
    } pripady[] = {
        {AresZdroj::Rest, {QStringLiteral("Nedostupný ARES - Adresa.")}},
        {AresZdroj::Xml, {QStringLiteral("Nedostupný ARES - Adresa."), QStringLiteral("Nedostupný ARES - DIČ.")}},
    };
    for (const auto& p : pripady) {
        nastav(p.zdroj, QStringLiteral("0,2"));
        Zpravy zpravy;
        TFAres dialog(dlouha);
        ASSERT_TRUE(otevri(dialog));
        EXPECT_EQ(zpravy.texty, p.zpravy);
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }
        // Transfer stays enabled with nothing ticked, so it would carry an empty set.
        EXPECT_TRUE(dialog.acUlozit->isEnabled());
        EXPECT_TRUE(dialog.zaskrtnute_hodnoty().isEmpty());
        dialog.reject();
    }
}

TEST_F(TFAresTest, AnIcoThatIsNotEightDigitsIsRefusedWithoutAsking)
{
    // Seven digits, and eight characters with a letter, both fail before any request is made.
    for (const QString& ico : {QStringLiteral("2559664"), QStringLiteral("2559664a")}) {
        Zpravy zpravy;
        EXPECT_FALSE(TFAres::prenos(ico, nullptr).has_value());
        EXPECT_EQ(zpravy.texty, QStringList{QStringLiteral("IČO musí mít přesně 8 číslic.")});
    }
    EXPECT_EQ(server.pocet_pozadavku(), 0);
}

TEST_F(TFAresTest, AsksOncePerOpeningAndShowsThatItDoes)
{
    TFAres dialog(vesnice);
    ASSERT_TRUE(otevri(dialog));
    // Activating the open dialog again must not start a second look-up.
    QApplication::setActiveWindow(&dialog);
    dialog.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(server.pocet_pozadavku(), 1);
    ASSERT_TRUE(dialog.cbNazev->isChecked());
    dialog.hide();

    // While the register is asked again, the old values are gone and nothing can be transferred.
    QStringList behem;
    // Runs on the server while it answers, that is while the dialog waits; it records each box's
    // text, tick and whether transfer is enabled.
    server.pri_pozadavku = [&](const QString&) {
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
            behem << box->text() + (box->isChecked() ? "+" : "-") + (dialog.acUlozit->isEnabled() ? "+" : "-");
    };
    ASSERT_TRUE(otevri(dialog));
    server.pri_pozadavku = {};
    EXPECT_EQ(server.pocet_pozadavku(), 2);
    // All eight boxes show the waiting text, unticked, with transfer disabled.
    EXPECT_EQ(behem, QStringList(8, QStringLiteral("zjišťuji...--")));
    EXPECT_EQ(dialog.cbNazev->text(), QStringLiteral("Zemědělské družstvo Lhota"));
}

TEST_F(TFAresTest, KeepsItsPlaceBetweenOpenings)
{
    {
        // Moved and closed in its own scope, so it is gone before the second dialog is built.
        TFAres dialog(dlouha);
        ASSERT_TRUE(otevri(dialog));
        dialog.move(123, 77);
        dialog.reject();
    }
    TFAres dialog(dlouha);
    // The placement file keeps the corner of the client area and gives it back as the
    // frame's, so the two may differ by the width of a frame.
    EXPECT_LE((dialog.pos() - QPoint(123, 77)).manhattanLength(), 16) << dialog.pos().x() << "," << dialog.pos().y();
    // Equal minimum and maximum sizes keep the dialog at one fixed size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}
