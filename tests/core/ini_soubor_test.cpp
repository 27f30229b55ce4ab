#include "core/ini_soubor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IniSoubor, KeepsFileOrderAndMatchesNamesCaseInsensitively)
{
    IniSoubor ini = IniSoubor::z_textu(QStringLiteral(
        "; comment\r\n[Dir]\r\nData=C:\\T7\\DATA\r\nVystupy = /home/x/Výstupy \r\n\r\n[Skupina]\r\nzeta=1\r\nalfa=2\r\n"));
    EXPECT_EQ(ini.hodnota(QStringLiteral("dir"), QStringLiteral("DATA"), {}), QStringLiteral("C:\\T7\\DATA"));
    EXPECT_EQ(ini.hodnota(QStringLiteral("Dir"), QStringLiteral("Vystupy"), {}), QStringLiteral("/home/x/Výstupy"));
    EXPECT_EQ(ini.klice(QStringLiteral("Skupina")), (QStringList{"zeta", "alfa"}));
    EXPECT_FALSE(ini.hodnota(QStringLiteral("Dir"), QStringLiteral("Chybi")).has_value());

    ini.nastav(QStringLiteral("SKUPINA"), QStringLiteral("ALFA"), QStringLiteral("3"));
    ini.nastav(QStringLiteral("Nova"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini.sekce(), (QStringList{"Dir", "Skupina", "Nova"}));
    EXPECT_EQ(ini.hodnota(QStringLiteral("Skupina"), QStringLiteral("alfa"), {}), QStringLiteral("3"));
}

TEST(IniSoubor, SavesAndReadsBackIncludingWindowsCodePageFiles)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("a.ini"));
    IniSoubor ini;
    ini.nastav(QStringLiteral("Start"), QStringLiteral("firma_soubor"), QStringLiteral("Žlutý kůň"));
    ASSERT_TRUE(ini.uloz(soubor));
    EXPECT_EQ(IniSoubor::nacti(soubor).hodnota(QStringLiteral("start"), QStringLiteral("FIRMA_SOUBOR"), {}),
              QStringLiteral("Žlutý kůň"));

    QFile cp1250(slozka.filePath(QStringLiteral("b.ini")));
    ASSERT_TRUE(cp1250.open(QIODevice::WriteOnly));
    cp1250.write("[A]\r\nk=\x8Elu\x9Dou\xE8k\xFD\r\n"); // "Žluťoučký" in the Windows code page
    cp1250.close();
    EXPECT_EQ(IniSoubor::nacti(cp1250.fileName()).hodnota(QStringLiteral("A"), QStringLiteral("k"), {}),
              QStringLiteral("Žluťoučký"));
    EXPECT_TRUE(IniSoubor::nacti(slozka.filePath(QStringLiteral("chybi.ini"))).sekce().isEmpty());
}
