#include "core/datovy_paket.h"
#include "core/ini_soubor.h"
#include "core/kod_cesty.h"
#include "docasny_domov.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The real program in the temporary home, as a new user would start it, with a copy of
// the sample company when asked.
void spust_program(QProcess& proces, const DocasnyDomov& domov, const QStringList& argumenty, bool vzorova = false)
{
    domov.pridej_sablony();
    const QString program = domov.cesta(QStringLiteral("bin/tarvel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/tarvel"), program));
    if (vzorova) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"),
                                domov.cesta(QStringLiteral("bin/Templates/vzorova_firma.fdb"))));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), domov.cesta());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), domov.cesta(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), domov.cesta(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proces.setProcessEnvironment(env);
    proces.start(program, argumenty);
}

} // namespace

// The real program, started in an empty home as a new user would start it.
TEST(Start, FirstStartInAnEmptyHomeShowsTheMainWindowAndSavesItsPlacement)
{
    DocasnyDomov domov;
    QProcess proces;
    spust_program(proces, domov, {QStringLiteral("--konec-po-zobrazeni")});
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

// A company list the program cannot read is kept aside under another name and the program
// starts with an empty list; a list whose rows came before their fields once crashed it.
TEST(Start, ADamagedCompanyListIsKeptAsideAndTheProgramStarts)
{
    for (const char* fixture : {"radky_pred_poli.xml", "useknuty.xml"}) {
        DocasnyDomov domov;
        const QString firmy = domov.cesta(QStringLiteral("bin/Firmy.xml"));
        const QString zdroj = QStringLiteral(TARVEL_ZDROJE "/tests/data/firmy/") + fixture;
        ASSERT_TRUE(QFile::copy(zdroj, firmy));
        QProcess proces;
        spust_program(proces, domov, {QStringLiteral("--konec-po-zobrazeni")});
        ASSERT_TRUE(proces.waitForFinished(30000)) << fixture;
        EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit) << fixture;
        EXPECT_EQ(proces.exitCode(), 0) << fixture;
        EXPECT_EQ(proces.readAllStandardOutput().trimmed(), QByteArray("zobrazeno")) << fixture;
        // A measured start shows no message box; the warning goes to the program's log.
        QFile log(domov.cesta(QStringLiteral(".local/share/Tarvel/Logy/knihovny.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << fixture;
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Seznam účetních jednotek je poškozený")))
            << fixture;

        QFile odlozeny(firmy + QStringLiteral(".poskozeny"));
        ASSERT_TRUE(odlozeny.open(QIODevice::ReadOnly)) << fixture;
        QFile puvodni(zdroj);
        ASSERT_TRUE(puvodni.open(QIODevice::ReadOnly));
        EXPECT_EQ(odlozeny.readAll(), puvodni.readAll()) << fixture;
        // The list written since is a readable one.
        const auto novy = DatovyPaket::nacti(firmy);
        EXPECT_TRUE(!QFileInfo::exists(firmy) || novy.ok()) << fixture;
    }
}

// SIGTERM (as a logout or a service manager sends it) closes the open company the normal
// way and ends the program in a few seconds; the company file opens again afterwards.
TEST(Start, SigtermClosesTheCompanyAndEndsTheProgram)
{
    DocasnyDomov domov;
    QProcess proces;
    spust_program(proces, domov, {QStringLiteral("--ohlas-zobrazeni")}, true);
    ASSERT_TRUE(proces.waitForStarted(30000));
    QByteArray vystup;
    while (!vystup.contains("zobrazeno") && proces.waitForReadyRead(30000))
        vystup += proces.readAllStandardOutput();
    ASSERT_TRUE(vystup.contains("zobrazeno")) << proces.readAllStandardError().toStdString();
    const QString firma = domov.cesta(QStringLiteral("bin/Data/vzorova_firma.fdb"));
    ASSERT_TRUE(QFileInfo::exists(firma));

    proces.terminate();
    ASSERT_TRUE(proces.waitForFinished(5000)) << "still running after SIGTERM";
    EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    EXPECT_EQ(IniSoubor::nacti(domov.cesta(QStringLiteral("bin/Nastaveni.ini")))
                  .hodnota(QStringLiteral("Start"), QStringLiteral("firma_soubor"), {}),
              QStringLiteral("vzorova_firma"));

    QProcess info;
    info.setProcessEnvironment(proces.processEnvironment());
    info.start(QStringLiteral(TARVEL_BIN "/tarvel-cli"), {QStringLiteral("db"), QStringLiteral("info"), firma});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    EXPECT_TRUE(info.readAllStandardOutput().startsWith("datovy_model="));
}
