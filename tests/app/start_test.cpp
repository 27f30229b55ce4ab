#include "core/ini_soubor.h"
#include "core/kod_cesty.h"
#include "docasny_domov.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// The real program, started in an empty home as a new user would start it.
TEST(Start, FirstStartInAnEmptyHomeShowsTheMainWindowAndSavesItsPlacement)
{
    DocasnyDomov domov;
    domov.pridej_sablony();
    const QString program = domov.cesta(QStringLiteral("bin/tarvel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/tarvel"), program));

    QProcess proces;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), domov.cesta());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), domov.cesta(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), domov.cesta(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proces.setProcessEnvironment(env);
    proces.start(program, {QStringLiteral("--konec-po-zobrazeni")});
    ASSERT_TRUE(proces.waitForFinished(30000));
    EXPECT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    EXPECT_EQ(proces.readAllStandardOutput().trimmed(), QByteArray("zobrazeno"));

    const QString bin = domov.cesta(QStringLiteral("bin"));
    EXPECT_EQ(IniSoubor::nacti(domov.cesta(QStringLiteral(".config/Tarvel/registr.ini")))
                  .hodnota(QStringLiteral("SOFTWARE\\Tarvel"), kod_cesty(bin), {}),
              bin);
    const IniSoubor nastaveni = IniSoubor::nacti(bin + QStringLiteral("/Nastaveni.ini"));
    EXPECT_EQ(nastaveni.hodnota(QStringLiteral("Vzhled"), QStringLiteral("okno_width"), {}), QStringLiteral("1200"));
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/Data")).isDir());
    EXPECT_TRUE(QFileInfo::exists(domov.cesta(QStringLiteral(".local/share/Tarvel/firebird/firebird.conf"))));
}
