// The verified backup on real databases and a real gbak: what a good backup holds, that a
// failing one leaves nothing that looks like a backup, and that gbak never sees the password
// on its command line.
#include "core/ini_soubor.h"
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/tdm.h"
#include "db/zaloha.h"
#include "docasny_domov.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(ZalohaCil, ScramblingRoundTripsAnyFolder)
{
    for (const QString& slozka : {QString(), QStringLiteral("/home/ucetni/Zálohy"), QStringLiteral("C:\\Tarvel\\Zálohy firmy"),
                                  QStringLiteral("\\\\server\\sdílená složka\\žluťoučký kůň"), QString(300, QLatin1Char('x'))}) {
        const QString ulozeno = zasifruj_cil(slozka);
        EXPECT_EQ(ulozeno.size(), slozka.toUtf8().size() * 2) << slozka.toStdString();
        if (!slozka.isEmpty()) {
            EXPECT_NE(ulozeno, QString::fromLatin1(slozka.toUtf8().toHex().toUpper())) << "not scrambled";
        }
        EXPECT_EQ(odsifruj_cil(ulozeno), slozka);
        EXPECT_EQ(odsifruj_cil(ulozeno.toLower()), slozka) << "hex letters in either case";
    }
}

TEST(ZalohaCil, ATextThatIsNotHexPairsDescramblesToNothing)
{
    const QString dobry = zasifruj_cil(QStringLiteral("/zalohy"));
    const struct {
        const char* nazev;
        QString text;
    } pripady[] = {
        {"a letter beyond F", QStringLiteral("4G") + dobry},
        {"a pair at the end", dobry + QStringLiteral("Z1")},
        {"an odd digit", dobry + QStringLiteral("A")},
        {"a blank inside", dobry.left(2) + QStringLiteral(" 1") + dobry.mid(2)},
        {"a sign", QStringLiteral("+1") + dobry},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(odsifruj_cil(p.text), QString()) << p.nazev;
}

TEST(ZalohaNazev, BaseNameOfTheFileAndTheMoment)
{
    const QDateTime cas(QDate(2023, 3, 15), QTime(14, 25, 1));
    const struct {
        QString databaze, zaklad;
    } pripady[] = {
        {QStringLiteral("/data/firma2023.fdb"), QStringLiteral("firma2023_20230315-142501")},
        {QStringLiteral("C:\\Tarvel\\Data\\Firma.2023.FDB"), QStringLiteral("Firma.2023_20230315-142501")},
        {QStringLiteral("bez_pripony"), QStringLiteral("bez_pripony_20230315-142501")},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(zaklad_nazvu_zalohy(p.databaze, cas), p.zaklad);
}

namespace {

// The sample company opened by the data module, with the backup settings pointing at folders
// of the temporary home.
class Zaloha : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dm.nacti_referencni_data().ok());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), dm.dir_data + QStringLiteral("/vzorova.fdb")));
        QFile::setPermissions(dm.dir_data + QStringLiteral("/vzorova.fdb"), QFile::ReadOwner | QFile::WriteOwner);
        dm.aktualni_firma = QStringLiteral("vzorova");
        ASSERT_TRUE(dm.otevri_databazi());
        QDir().mkpath(cil);
        QDir().mkpath(log);
        nastav(QStringLiteral("/usr/bin/gbak"), zasifruj_cil(cil), log);
    }
    void nastav(const QString& program, const QString& ulozeny_cil, const QString& slozka_logu)
    {
        dm.zapis_nastaveni(QStringLiteral("Zalohovani"), QStringLiteral("Program"), program);
        dm.zapis_nastaveni(QStringLiteral("Zalohovani"), QStringLiteral("Cil"), ulozeny_cil);
        dm.zapis_nastaveni(QStringLiteral("Zalohovani"), QStringLiteral("Log"), slozka_logu);
    }
    QStringList soubory(const QString& slozka) const { return QDir(slozka).entryList(QDir::Files, QDir::Name); }
    // A stand-in for gbak: notes its arguments and the password it was given, then runs gbak
    // with what the case adds before it.
    QString obal(const QString& jmeno, const QString& pred_gbakem)
    {
        const QString soubor = domov.cesta(jmeno);
        QFile f(soubor);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> %1/argumenty\necho \"$ISC_PASSWORD\" >> %1/heslo\n%2\nexec /usr/bin/gbak \"$@\"\n")
                    .arg(domov.cesta(), pred_gbakem)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return soubor;
    }

    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
    const QString cil = domov.cesta(QStringLiteral("zalohy firmy"));
    const QString log = domov.cesta(QStringLiteral("logy"));
};

} // namespace

TEST_F(Zaloha, SampleCompanyIsBackedUpVerifiedAndRestoresToTheSameData)
{
    const auto zaloha = zalohuj_otevrenou_firmu(dm);
    ASSERT_TRUE(zaloha.ok()) << zaloha.chyba().toStdString();
    EXPECT_TRUE(zaloha->overeno);
    EXPECT_TRUE(QFileInfo(zaloha->soubor).fileName().startsWith(QStringLiteral("vzorova_")));
    EXPECT_EQ(QFileInfo(zaloha->soubor).absolutePath(), cil);
    EXPECT_TRUE(QFileInfo(zaloha->log).isFile());
    const QString zaklad = QFileInfo(zaloha->soubor).completeBaseName();
    EXPECT_EQ(soubory(cil), QStringList({zaklad + QStringLiteral(".fbk"), zaklad + QStringLiteral(".overeni")}))
        << "no scratch database or temporary file is left";

    const auto zive = pocty_radku(dm.dbData());
    ASSERT_TRUE(zive.ok());
    ASSERT_EQ(zaloha->pocty.size(), zive->size()) << "every table compared";
    qint64 radku = 0;
    for (const PocetRadku& p : zaloha->pocty) {
        EXPECT_EQ(p.zive, p.zaloha) << p.tabulka.toStdString();
        radku += p.zive;
    }
    EXPECT_GT(radku, 0);
    EXPECT_EQ(zaloha->souhrn(), QStringLiteral("ověřeno (porovnáno tabulek: %1, řádků: %2)").arg(zive->size()).arg(radku));
    const QList<SouborZalohy> seznam = seznam_zaloh(cil);
    ASSERT_EQ(seznam.size(), 1);
    EXPECT_EQ(seznam.first().overeni, zaloha->souhrn());

    UmisteniDatabaze obnovena = dm.umisteni_firmy(QStringLiteral("obnovena"));
    const Stav obnoveno = obnov_zalohu(QStringLiteral("/usr/bin/gbak"), zaloha->soubor, obnovena);
    ASSERT_TRUE(obnoveno.ok()) << obnoveno.chyba().toStdString();
    {
        auto db = pripoj_databazi(QStringLiteral("obnovena"), obnovena);
        ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
        EXPECT_EQ(metadata(*db), metadata(dm.dbData()));
        EXPECT_EQ(*pocty_radku(*db), *zive);
    }
    odpoj_databazi(QStringLiteral("obnovena"));
    const Stav znovu = obnov_zalohu(QStringLiteral("/usr/bin/gbak"), zaloha->soubor, obnovena);
    EXPECT_TRUE(znovu.chyba().contains(QStringLiteral("již existuje"))) << znovu.chyba().toStdString();
}

TEST_F(Zaloha, TwoBackupsInOneSecondKeepBothFiles)
{
    ZadaniZalohy zadani;
    zadani.kde = dm.umisteni_firmy(dm.aktualni_firma);
    zadani.nastaveni = nastaveni_zalohy(IniSoubor::nacti(dm.soubor_nastaveni()));
    zadani.overit = false;
    zadani.cas = QDateTime(QDate(2023, 3, 15), QTime(14, 25, 1));
    const auto prvni = zalohuj(dm.dbData(), zadani);
    const auto druha = zalohuj(dm.dbData(), zadani);
    ASSERT_TRUE(prvni.ok() && druha.ok()) << prvni.chyba().toStdString() << druha.chyba().toStdString();
    EXPECT_EQ(QFileInfo(prvni->soubor).fileName(), QStringLiteral("vzorova_20230315-142501.fbk"));
    EXPECT_EQ(QFileInfo(druha->soubor).fileName(), QStringLiteral("vzorova_20230315-142501_2.fbk"));
    EXPECT_EQ(QFileInfo(druha->log).fileName(), QStringLiteral("vzorova_20230315-142501_2.log"));
    EXPECT_FALSE(druha->overeno);
    EXPECT_EQ(druha->souhrn(), QStringLiteral("neověřeno"));
    EXPECT_GT(QFileInfo(prvni->soubor).size(), 0);
}

TEST_F(Zaloha, CredentialsReachGbakOnlyThroughItsEnvironment)
{
    nastav(obal(QStringLiteral("gbak_obal"), QString()), zasifruj_cil(cil), log);
    const auto zaloha = zalohuj_otevrenou_firmu(dm);
    ASSERT_TRUE(zaloha.ok()) << zaloha.chyba().toStdString();
    const QString argumenty = text_souboru(domov.cesta(QStringLiteral("argumenty")));
    EXPECT_TRUE(argumenty.contains(QStringLiteral("-b"))) << argumenty.toStdString();
    EXPECT_TRUE(argumenty.contains(QStringLiteral("-c"))) << "the verification restores it";
    EXPECT_FALSE(argumenty.contains(dm.heslo));
    EXPECT_FALSE(argumenty.contains(QStringLiteral("-pas"), Qt::CaseInsensitive));
    EXPECT_EQ(text_souboru(domov.cesta(QStringLiteral("heslo"))), QString(dm.heslo + QLatin1Char('\n')).repeated(2));
    EXPECT_FALSE(text_souboru(zaloha->log).contains(dm.heslo));
}

TEST_F(Zaloha, AFailureReportsWhyAndLeavesNothingThatLooksLikeABackup)
{
    const QString spatne = QStringLiteral("Špatně nastavené parametry zálohování!");
    const struct {
        const char* nazev;
        QString program, ulozeny_cil, slozka_logu;
        QString zprava; // a part of the message
    } pripady[] = {
        {"no tool at the path", domov.cesta(QStringLiteral("neni/gbak")), zasifruj_cil(cil), log, spatne},
        {"an empty target", QStringLiteral("/usr/bin/gbak"), QString(), log, spatne},
        {"a target that is no hex", QStringLiteral("/usr/bin/gbak"), QStringLiteral("ZZ") + zasifruj_cil(cil), log, spatne},
        {"a missing target folder", QStringLiteral("/usr/bin/gbak"), zasifruj_cil(cil + QStringLiteral("/neni")), log, spatne},
        {"a missing log folder", QStringLiteral("/usr/bin/gbak"), zasifruj_cil(cil), log + QStringLiteral("/neni"), spatne},
        {"a tool that fails", QStringLiteral("/bin/false"), zasifruj_cil(cil), log, QStringLiteral("Záloha se nezdařila (kód 1)")},
        {"a full disk", obal(QStringLiteral("plny_disk"), QStringLiteral("ulimit -f 4")), zasifruj_cil(cil), log,
         QStringLiteral("Záloha se nezdařila")},
        {"a restore that fails", obal(QStringLiteral("bez_obnovy"), QStringLiteral("case \"$1\" in -c) exit 3;; esac")),
         zasifruj_cil(cil), log, QStringLiteral("Obnova zálohy pro ověření se nezdařila (kód 3)")},
    };
    for (const auto& p : pripady) {
        nastav(p.program, p.ulozeny_cil, p.slozka_logu);
        const auto zaloha = zalohuj_otevrenou_firmu(dm);
        EXPECT_FALSE(zaloha.ok()) << p.nazev;
        EXPECT_TRUE(zaloha.chyba().contains(p.zprava)) << p.nazev << ": " << zaloha.chyba().toStdString();
        EXPECT_EQ(soubory(cil), QStringList()) << p.nazev;
        EXPECT_TRUE(seznam_zaloh(cil).isEmpty()) << p.nazev;
    }
    const QStringList logy = soubory(log);
    ASSERT_FALSE(logy.isEmpty());
    EXPECT_TRUE(text_souboru(log + QLatin1Char('/') + logy.first()).contains(QStringLiteral("Záloha se nezdařila")))
        << "the failures of gbak itself are told in its log";
}
