#include "core/ini_soubor.h"
#include "core/kod_cesty.h"
#include "core/registr.h"
#include "core/verze.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString klic = QStringLiteral("SOFTWARE\\Tarvel");

Registr registr(const DocasnyDomov& domov)
{
    return Registr(domov.cesta(QStringLiteral(".config/Tarvel/registr.ini")));
}

void zapis_ini(const DocasnyDomov& domov, const QString& text)
{
    QFile f(domov.cesta(QStringLiteral("bin/Nastaveni.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

TEST(Tdm, FirstStartWritesRegistryAndCreatesDefaultFolders)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    const QString program = domov.cesta(QStringLiteral("bin"));
    EXPECT_EQ(registr(domov).cti(klic, kod_cesty(program)).value_or(QString()), program);
    EXPECT_EQ(dm.slozka_nastaveni, program);
    EXPECT_FALSE(QFileInfo::exists(dm.soubor_nastaveni()));
    for (const QString& slozka : {QStringLiteral("Docasne"), QStringLiteral("Vystupy"), QStringLiteral("Zalohy"),
                                  QStringLiteral("Logy"), QStringLiteral("Data"), QStringLiteral("ArchivFV")})
        EXPECT_TRUE(QFileInfo(program + QLatin1Char('/') + slozka).isDir()) << slozka.toStdString();
    EXPECT_EQ(dm.dir_data, program + QStringLiteral("/Data"));
    EXPECT_EQ(dm.server_nazev, QString());
    EXPECT_EQ(dm.server_port, QStringLiteral("3050"));
    EXPECT_EQ(dm.uzivatel, QStringLiteral("SYSDBA"));
    EXPECT_EQ(dm.heslo, QStringLiteral("lucernapo"));
    EXPECT_EQ(dm.datovy_model, -1);
    EXPECT_EQ(dm.prazdne_datum, QDate(1900, 1, 1));
    EXPECT_EQ(dm.ucetni_datum, QDate::currentDate());
    EXPECT_EQ(Tdm::instance(), &dm);
}

TEST(Tdm, BlankRegistryValueBehavesAsMissingAndSavedFolderIsUsed)
{
    DocasnyDomov domov;
    const QString program = domov.cesta(QStringLiteral("bin"));
    registr(domov).zapis(klic, kod_cesty(program), QStringLiteral("   "));
    {
        Tdm dm(domov.prostredi());
        EXPECT_EQ(dm.slozka_nastaveni, program);
    }
    EXPECT_EQ(registr(domov).cti(klic, kod_cesty(program)).value_or(QString()), program);

    const QString jinde = domov.cesta(QStringLiteral("nastaveni"));
    QDir().mkpath(jinde);
    registr(domov).zapis(klic, kod_cesty(program), jinde);
    Tdm dm(domov.prostredi());
    EXPECT_EQ(dm.slozka_nastaveni, jinde);
    EXPECT_TRUE(QFileInfo(jinde + QStringLiteral("/Data")).isDir());
}

TEST(Tdm, ServerNameMeansNoLocalDataFolder)
{
    DocasnyDomov domov;
    zapis_ini(domov, QStringLiteral("[Server]\nNazev=ucetni-server\nPort=3051\n[Dir]\nData=/srv/data\n"));
    Tdm dm(domov.prostredi());
    EXPECT_EQ(dm.server_nazev, QStringLiteral("ucetni-server"));
    EXPECT_EQ(dm.server_port, QStringLiteral("3051"));
    EXPECT_EQ(dm.dir_data, QStringLiteral("/srv/data"));
    EXPECT_FALSE(QFileInfo::exists(domov.cesta(QStringLiteral("bin/Data"))));
    EXPECT_TRUE(QFileInfo(domov.cesta(QStringLiteral("bin/Zalohy"))).isDir());
}

TEST(Tdm, UnwritableProgramFolderKeepsSettingsInUserDataFolder)
{
    DocasnyDomov domov;
    // A folder that cannot be written even by root: it does not exist.
    Prostredi p = domov.prostredi();
    p.slozka_programu = domov.cesta(QStringLiteral("instalace/bin"));
    Tdm dm(p);
    EXPECT_EQ(dm.slozka_nastaveni, domov.cesta(QStringLiteral(".local/share/Tarvel")));
    EXPECT_TRUE(QFileInfo(dm.dir_data).isDir());
    EXPECT_EQ(registr(domov).cti(klic, kod_cesty(p.slozka_programu)).value_or(QString()), dm.slozka_nastaveni);
}

TEST(Tdm, CredentialsAreEncipheredAndEmptyValuesGiveDefaults)
{
    DocasnyDomov domov;
    {
        Tdm dm(domov.prostredi());
        dm.zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Uzivatel"), dm.codec().zasifruj(QStringLiteral("UCETNI")));
        dm.zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Heslo"), dm.codec().zasifruj(QStringLiteral("tajné heslo")));
    }
    const QString ini = IniSoubor::nacti(domov.cesta(QStringLiteral("bin/Nastaveni.ini"))).text();
    EXPECT_FALSE(ini.contains(QStringLiteral("tajné"))) << "the password must not be stored in the clear";
    {
        Tdm dm(domov.prostredi());
        EXPECT_EQ(dm.uzivatel, QStringLiteral("UCETNI"));
        EXPECT_EQ(dm.heslo, QStringLiteral("tajné heslo"));
        dm.zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Uzivatel"), QString());
        dm.zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Heslo"), QStringLiteral("  "));
    }
    Tdm dm(domov.prostredi());
    EXPECT_EQ(dm.uzivatel, QStringLiteral("SYSDBA"));
    EXPECT_EQ(dm.heslo, QStringLiteral("lucernapo"));
}

TEST(Tdm, BuiltInPasswordAndPassphraseAreSettings)
{
    DocasnyDomov domov;
    zapis_ini(domov, QStringLiteral("[Server]\nVychoziHeslo=jine\nKlicSifry={00000000-0000-0000-0000-000000000000}\n"));
    Tdm dm(domov.prostredi());
    EXPECT_EQ(dm.heslo, QStringLiteral("jine"));
    const Codec jiny(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(jiny.desifruj(dm.codec().zasifruj(QStringLiteral("x"))).value_or(QString()), QStringLiteral("x"));
}

TEST(Tdm, TypedSettingsRoundTripAndFallBackToDefaults)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    EXPECT_TRUE(dm.cti_nastaveni(QStringLiteral("PanelFiltr"), QStringLiteral("Form2"), true));
    dm.zapis_nastaveni(QStringLiteral("PanelFiltr"), QStringLiteral("Form2"), false);
    EXPECT_FALSE(dm.cti_nastaveni(QStringLiteral("panelfiltr"), QStringLiteral("FORM2"), true));
    EXPECT_EQ(IniSoubor::nacti(dm.soubor_nastaveni()).hodnota(QStringLiteral("PanelFiltr"), QStringLiteral("Form2"), {}),
              QStringLiteral("0"));
    dm.zapis_nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_left"), 120);
    EXPECT_EQ(dm.cti_nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_left"), -1), 120);
    EXPECT_EQ(dm.cti_nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_top"), -1), -1);
    dm.zapis_nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_top"), "neni cislo");
    EXPECT_EQ(dm.cti_nastaveni(QStringLiteral("Vzhled"), QStringLiteral("okno_top"), -1), -1);
    EXPECT_EQ(dm.cti_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), ""), QString());
}

TEST(Tdm, UsageLogLineAndFile)
{
    EXPECT_EQ(Tdm::radek_logu(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9)), QStringLiteral("x")),
              QStringLiteral("0307080509x"));
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    dm.zapis_log(QStringLiteral("Form2"), QString());
    dm.zapis_log(QStringLiteral("Form2"), QStringLiteral("druhý"));
    const QDate dnes = QDate::currentDate();
    const QString soubor = domov.cesta(QStringLiteral(".local/share/Tarvel/Logy/%1/tarvel_Form2_%1.log").arg(dnes.year()));
    EXPECT_EQ(dm.soubor_logu(QStringLiteral("Form2"), dnes), soubor);
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList radky = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{10}$")).match(radky[0]).hasMatch());
    EXPECT_TRUE(radky[1].endsWith(QStringLiteral("druhý")));
}

TEST(Verze, ReadsTheVersionBlockOfAProgramFile)
{
    EXPECT_EQ(verze_programu(QStringLiteral(TARVEL_BIN "/tarvel")), QStringLiteral(TARVEL_VERZE));
    EXPECT_EQ(vlastni_verze(), QStringLiteral(TARVEL_VERZE));
    EXPECT_EQ(verze_datoveho_modelu(), 30);
    EXPECT_EQ(verze_programu(QStringLiteral("/bin/sh")), QString());
    EXPECT_EQ(verze_programu(QStringLiteral("/neexistuje")), QString());
}

TEST(Tdm, WaitsForAProgramAndReportsItsExitCode)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    auto kod = dm.spust_a_cekej(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(kod.ok());
    EXPECT_EQ(*kod, 3);
    // Arguments are never a shell line: the text reaches the program as one argument.
    auto echo = dm.spust_a_cekej(QStringLiteral("/bin/echo"), {QStringLiteral("a; exit 7")});
    ASSERT_TRUE(echo.ok());
    EXPECT_EQ(*echo, 0);
    EXPECT_FALSE(dm.spust_a_cekej(QStringLiteral("/neexistuje/program"), {}).ok());
}
