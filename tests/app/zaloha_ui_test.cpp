// The backup and the year transfer as the user runs them from the main window: "Zálohuj hned",
// the backup before a company is left, the overview of the backups and "Roční převod".
#include "app/tform1.h"
#include "app/tform175.h"
#include "app/tform176.h"
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/tdm.h"
#include "db/zaloha.h"
#include "docasny_domov.h"
#include "ui/tfhlaska.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The main window over the sample company, with the backup settings pointing into the home.
class ZalohaVOkne : public testing::Test {
protected:
    // Reference data and the company list are loaded before either company file is copied in and
    // vzorova is opened.
    void SetUp() override
    {
        ASSERT_TRUE(dm.nacti_referencni_data().ok());
        ASSERT_TRUE(dm.nacti_firmy().ok());
        for (const char* firma : {"vzorova", "druha"}) {
            const QString soubor = dm.dir_data + QLatin1Char('/') + QLatin1String(firma) + QStringLiteral(".fdb");
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
            // The copies are made owner read/write so the database can write to them.
            QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
        }
        dm.aktualni_firma = QStringLiteral("vzorova");
        ASSERT_TRUE(dm.otevri_databazi());
        QDir().mkpath(cil);
        QDir().mkpath(domov.cesta(QStringLiteral("logy")));
        nastav(QStringLiteral("Program"), QStringLiteral("/usr/bin/gbak"));
        // The target folder is stored in the form zasifruj_cil returns.
        nastav(QStringLiteral("Cil"), zasifruj_cil(cil));
        nastav(QStringLiteral("Log"), domov.cesta(QStringLiteral("logy")));
    }
    void nastav(const QString& klic, const QString& hodnota)
    {
        dm.zapis_nastaveni(QStringLiteral("Zalohovani"), klic, hodnota);
    }
    QStringList zalohy() const { return QDir(cil).entryList({QStringLiteral("*.fbk")}, QDir::Files); }
    // Answers the next message box, whatever windows open before it, and keeps its text.
    void zachyt_zpravu()
    {
        // The timer is owned by the window and polls every 10 ms, so a progress window that is
        // modal first is skipped. It deletes itself after answering the first message box.
        auto* casovac = new QTimer(okno.get());
        QObject::connect(casovac, &QTimer::timeout, casovac, [this, casovac] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                zprava = box->text();
                box->accept();
                casovac->deleteLater();
            }
        });
        casovac->start(10);
    }

    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
    const QString cil = domov.cesta(QStringLiteral("zalohy"));
    // The window must exist before hlasky, which takes it as parent, so the member order matters.
    std::unique_ptr<TForm1> okno = std::make_unique<TForm1>();
    TFHlaska hlasky{okno.get()};
    QString zprava;
};

} // namespace

TEST_F(ZalohaVOkne, ZalohujHnedMakesAVerifiedBackupAndOnlyThenSaysHotovo)
{
    okno->akce(QStringLiteral("acZalohujHned"))->trigger();
    // trigger() returns only after the backup has finished, and the file name starts with the
    // company.
    ASSERT_EQ(zalohy().size(), 1);
    EXPECT_TRUE(zalohy().first().startsWith(QStringLiteral("vzorova_")));
    EXPECT_EQ(hlasky.text(), QStringLiteral("Hotovo"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";

    TForm176 prehled;
    prehled.show();
    EXPECT_EQ(prehled.scSlozkaZip->text(), cil);
    ASSERT_EQ(prehled.grZalohy->rowCount(), 1);
    EXPECT_EQ(prehled.grZalohy->item(0, 0)->text(), zalohy().first());
    // Column 3 of the overview shows the verified state.
    EXPECT_TRUE(prehled.grZalohy->item(0, 3)->text().startsWith(QStringLiteral("ověřeno"))) << "verified state shown";
}

TEST_F(ZalohaVOkne, AFailedBackupShowsItsMessageAndNeverHotovo)
{
    // With /bin/false as the backup program, the backup fails: the message is shown, no .fbk file
    // appears and "Hotovo" is never set.
    nastav(QStringLiteral("Program"), QStringLiteral("/bin/false"));
    zachyt_zpravu();
    okno->akce(QStringLiteral("acZalohujHned"))->trigger();
    EXPECT_TRUE(zprava.startsWith(QStringLiteral("Záloha se nezdařila"))) << zprava.toStdString();
    EXPECT_NE(hlasky.text(), QStringLiteral("Hotovo"));
    EXPECT_TRUE(zalohy().isEmpty());

    // An empty target is refused with the parameter message before any backup runs.
    nastav(QStringLiteral("Cil"), QString());
    zachyt_zpravu();
    okno->akce(QStringLiteral("acZalohujHned"))->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Špatně nastavené parametry zálohování!"));
}

TEST_F(ZalohaVOkne, SwitchingCompaniesBacksUpTheOneLeftWhenAsked)
{
    dm.aktualni_firma = QStringLiteral("druha");
    ASSERT_TRUE(dm.otevri_databazi());
    EXPECT_TRUE(zalohy().isEmpty()) << "Automaticky is no by default";

    // With Automaticky on, leaving druha for vzorova backs up druha, the company that was left.
    nastav(QStringLiteral("Automaticky"), QStringLiteral("1"));
    dm.aktualni_firma = QStringLiteral("vzorova");
    ASSERT_TRUE(dm.otevri_databazi());
    ASSERT_EQ(zalohy().size(), 1);
    EXPECT_TRUE(zalohy().first().startsWith(QStringLiteral("druha_"))) << zalohy().first().toStdString();
    EXPECT_EQ(dm.aktualni_firma, QStringLiteral("vzorova"));
}

TEST_F(ZalohaVOkne, RocniPrevodFoundsTheNextYearAndFillsIt)
{
    TForm175 prevod;
    prevod.show();
    EXPECT_EQ(prevod.grCile->rowCount(), 0);
    // acNovyRok adds one target row for the next accounting year; column 2 holds its file name.
    prevod.acNovyRok->trigger();
    ASSERT_EQ(prevod.grCile->rowCount(), 1);
    EXPECT_EQ(prevod.grCile->item(0, 1)->text(), QString::number(dm.ucetni_rok + 1));
    const QString soubor = prevod.grCile->item(0, 2)->text();

    prevod.acPreved->trigger();
    EXPECT_EQ(hlasky.text(), QStringLiteral("Hotovo"));
    UmisteniDatabaze kde = dm.umisteni_firmy(dm.aktualni_firma);
    kde.soubor = soubor;
    {
        auto db = pripoj_databazi(QStringLiteral("novy_rok"), kde);
        ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
        QSqlQuery q(*db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ADRESY")) && q.next());
        QSqlQuery zdroj(dm.dbData());
        ASSERT_TRUE(zdroj.exec(QStringLiteral("SELECT COUNT(*) FROM ADRESY")) && zdroj.next());
        EXPECT_EQ(q.value(0).toInt(), zdroj.value(0).toInt());
        // The check for more than zero stops two empty tables from passing as equal.
        EXPECT_GT(q.value(0).toInt(), 0);
    }
    odpoj_databazi(QStringLiteral("novy_rok"));
}
