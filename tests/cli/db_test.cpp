#include "cli/beh_cli.h"
#include "cli/spojeni_cli.h"
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "core/datovy_paket.h"
#include "db/prostredi.h"
#include "firebird_server.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>


TEST(TarvelCliDb, CreateInfoAndUpgrade)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("nova.fdb"));
    const Beh vytvor = spust({QStringLiteral("db"), QStringLiteral("create"), soubor, QStringLiteral("--sample")});
    ASSERT_EQ(vytvor.kod, 0) << vytvor.chyby.toStdString();

    const Beh info = spust({QStringLiteral("db"), QStringLiteral("info"), soubor});
    EXPECT_EQ(info.kod, 0) << info.chyby.toStdString();
    EXPECT_EQ(info.vystup, QStringLiteral("datovy_model=30\nnazev=Vzorová firma\nrok=2023\ntabulek=73\n"));

    const Beh znovu = spust({QStringLiteral("db"), QStringLiteral("create"), soubor});
    EXPECT_EQ(znovu.kod, 1);
    EXPECT_TRUE(znovu.chyby.contains(QStringLiteral("Soubor již existuje"))) << znovu.chyby.toStdString();

    // An old database: the reconstructed version 2, brought up to date by the command.
    const QString stara = slozka.filePath(QStringLiteral("stara.fdb"));
    ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
    UmisteniDatabaze kde;
    kde.soubor = stara;
    kde.uzivatel = QStringLiteral("SYSDBA");
    ASSERT_TRUE(vytvor_ze_skriptu(kde, text_souboru(QStringLiteral(TARVEL_ZDROJE "/tests/data/model_v2.sql"))).ok());
    const Beh upgrade = spust({QStringLiteral("db"), QStringLiteral("upgrade"), stara});
    EXPECT_EQ(upgrade.kod, 0) << upgrade.chyby.toStdString();
    const QStringList radky = upgrade.vystup.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 29);
    EXPECT_EQ(radky.first(), QStringLiteral("update3"));
    EXPECT_EQ(radky.last(), QStringLiteral("datovy_model=30"));
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("upgrade"), stara}).vystup, QStringLiteral("datovy_model=30\n"));

    for (const QStringList& spatne : {QStringList{QStringLiteral("db")}, QStringList{QStringLiteral("db"), QStringLiteral("info")},
                                      QStringList{QStringLiteral("db"), QStringLiteral("smaz"), soubor}})
        EXPECT_EQ(spust(spatne).kod, 2);
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("info"), slozka.filePath(QStringLiteral("chybi.fdb"))}).kod, 1);
}

TEST(TarvelCliDb, ValuesAndNumberSeriesOfTheSampleCompany)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("vzorova.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_EQ(spust({"hodnota", "get", "fir_nazev1", soubor}).vystup, QStringLiteral("Vzorová firma\n"));
    EXPECT_EQ(spust({"hodnota", "get", "s2", "--datum", "1.1.2024", soubor}).vystup, QStringLiteral("12\n"));
    EXPECT_EQ(spust({"hodnota", "set", "fv_splatnost_dni", "30", "--datum", "1.1.2024", soubor}).kod, 0);
    EXPECT_EQ(spust({"hodnota", "get", "fv_splatnost_dni", "--datum", "31.12.2023", soubor}).vystup, QStringLiteral("14\n"));
    EXPECT_EQ(spust({"hodnota", "get", "fv_splatnost_dni", soubor}).vystup, QStringLiteral("30\n"));
    const Beh neznama = spust({"hodnota", "get", "nic_takoveho", soubor});
    EXPECT_EQ(neznama.kod, 1);
    EXPECT_EQ(neznama.chyby, QStringLiteral("Při čtení nenalezena proměnná \"nic_takoveho\"\n"));

    // The sample's three invoices hold the first three numbers.
    EXPECT_EQ(spust({"rada", "dalsi", "FV1", soubor, "--pocet", "2"}).vystup, QStringLiteral("FV00042023\nFV00052023\n"));
    EXPECT_EQ(spust({"rada", "vrat", "FV1", "4", soubor}).kod, 0);
    EXPECT_EQ(spust({"rada", "dalsi", "FV1", soubor}).vystup, QStringLiteral("FV00042023\n"));
    EXPECT_EQ(spust({"rada", "dalsi", "XX9", soubor}).kod, 1);
    const Beh nevydane = spust({"rada", "vrat", "FV1", "8", soubor});
    EXPECT_EQ(nevydane.kod, 1);
    EXPECT_EQ(nevydane.chyby, QStringLiteral("Číslo 8 řada FV1 ještě nevydala.\n"));
    EXPECT_EQ(spust({"rada", "dalsi", "FV1", soubor}).vystup, QStringLiteral("FV00062023\n"));
    for (const QStringList& spatne : {QStringList{"rada", "dalsi", "FV1", soubor, "--pocet", "0"},
                                      QStringList{"rada", "vrat", "FV1", "x", soubor},
                                      QStringList{"hodnota", "get", "s1", "--datum", "31.2.2023", soubor},
                                      QStringList{"hodnota", "get", soubor}})
        EXPECT_EQ(spust(spatne).kod, 2) << spatne.join(' ').toStdString();
}

// The sample company stores no value that changes by date, so at every date a definition
// names it answers what the definitions say, as a new company does.
TEST(TarvelCliDb, SampleCompanyFollowsTheDatedDefinitions)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("vzorova.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
    const auto definice = DatovyPaket::nacti(QStringLiteral(TARVEL_ZDROJE "/templates/definice_hodnot.xml"));
    ASSERT_TRUE(definice.ok()) << definice.chyba().toStdString();

    QMap<QString, int> pocet_radku;
    for (qsizetype i = 0; i < definice->pocet(); ++i)
        ++pocet_radku[definice->hodnota(i, QStringLiteral("Nazev")).toString()];
    int overeno = 0;
    for (qsizetype i = 0; i < definice->pocet(); ++i) {
        const QString nazev = definice->hodnota(i, QStringLiteral("Nazev")).toString();
        if (pocet_radku.value(nazev) < 2)
            continue;
        const QString datum = definice->hodnota(i, QStringLiteral("Plati_od")).toDate().toString(QStringLiteral("d.M.yyyy"));
        const Beh beh = spust({QStringLiteral("hodnota"), QStringLiteral("get"), nazev, QStringLiteral("--datum"), datum, soubor});
        EXPECT_EQ(beh.vystup, definice->hodnota(i, QStringLiteral("Default")).toString() + QLatin1Char('\n'))
            << nazev.toStdString() << " " << datum.toStdString();
        ++overeno;
    }
    EXPECT_GE(overeno, 18); // the three VAT rates at least
}

// Two workstations drawing from one series at the same time never get the same number.
TEST(TarvelCliDb, TwoProcessesDrawDistinctNumbersFromOneSeries)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("sdilena.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);

    QProcess stanice[2];
    for (QProcess& p : stanice)
        p.start(QStringLiteral(TARVEL_BIN "/tarvel-cli"),
                {QStringLiteral("rada"), QStringLiteral("dalsi"), QStringLiteral("FV1"), soubor, QStringLiteral("--pocet"),
                 QStringLiteral("500")});
    QStringList cisla;
    for (QProcess& p : stanice) {
        ASSERT_TRUE(p.waitForFinished(300000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList vydana = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(vydana.size(), 500);
        cisla << vydana;
    }
    cisla.removeDuplicates();
    EXPECT_EQ(cisla.size(), 1000);
    EXPECT_TRUE(cisla.contains(QStringLiteral("FV10002023")));
}

// Each number is committed as it is drawn, so a run killed half-way must already have reported
// every number it took. The run is killed when it has printed twenty numbers; afterwards the
// series and the printed lines agree, but for the one number that may have been committed in
// the instant before the kill.
TEST(TarvelCliDb, AKilledRunHasReportedTheNumbersItDrew)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("prerusena.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
    const int vzorovych_faktur = 3; // the sample's invoices hold the first numbers

    // The run is killed while the engine works, and may die holding the engine's lock table:
    // it gets one of its own, and the database is read only once it is gone.
    QTemporaryDir zamky;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("FIREBIRD_LOCK"), zamky.path());
    QProcess beh;
    beh.setProcessEnvironment(prostredi);
    beh.start(QStringLiteral(TARVEL_BIN "/tarvel-cli"),
              {QStringLiteral("rada"), QStringLiteral("dalsi"), QStringLiteral("FV1"), soubor, QStringLiteral("--pocet"),
               QStringLiteral("9999")});
    ASSERT_TRUE(beh.waitForStarted());
    QByteArray vypsano;
    QDeadlineTimer limit(120000);
    while (vypsano.count('\n') < 20 && beh.state() == QProcess::Running && !limit.hasExpired()) {
        beh.waitForReadyRead(50);
        vypsano += beh.readAllStandardOutput();
    }
    ASSERT_EQ(beh.state(), QProcess::Running) << "the run ended before it could be killed: "
                                              << beh.readAllStandardError().toStdString();
    beh.kill();
    ASSERT_TRUE(beh.waitForFinished(60000));
    vypsano += beh.readAllStandardOutput();

    ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
    UmisteniDatabaze kde;
    kde.soubor = soubor;
    kde.uzivatel = QStringLiteral("SYSDBA");
    const QString spojeni = QStringLiteral("pozorovatel");
    int potvrzeno = -1;
    {
        auto db = pripoj_databazi(spojeni, kde);
        ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
        QSqlQuery dotaz(*db);
        ASSERT_TRUE(dotaz.exec(QStringLiteral("SELECT DALSI FROM RADY WHERE AGENDA = 'FV1'")) && dotaz.next());
        potvrzeno = dotaz.value(0).toInt() - 1 - vzorovych_faktur;
    }
    odpoj_databazi(spojeni);

    const QStringList cisla = QString::fromUtf8(vypsano).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(potvrzeno, 20);
    EXPECT_GE(cisla.size(), potvrzeno - 1) << "numbers committed but never reported";
    EXPECT_LE(cisla.size(), potvrzeno);
    for (qsizetype i = 0; i < cisla.size(); ++i)
        ASSERT_EQ(cisla.at(i),
                  QStringLiteral("FV%1").arg(i + 1 + vzorovych_faktur, 4, 10, QLatin1Char('0')) + QStringLiteral("2023"));
}

// A company on a database server is named host/port:path, the credentials come from the
// environment as the tools of the engine take them, and a wrong password only fails the open.
TEST(TarvelCliDb, ACompanyOnAServerIsReachedWithTheCredentialsOfTheEnvironment)
{
    const QString heslo = QStringLiteral("Tajne-%1").arg(QDateTime::currentMSecsSinceEpoch());
    FirebirdServer server(heslo);
    ASSERT_TRUE(server.bezi()) << server.chyba().toStdString();
    const QString firma = QStringLiteral("127.0.0.1/%1:%2/cli.fdb").arg(server.port()).arg(server.slozka_dat());
    qputenv("ISC_USER", "SYSDBA");
    qputenv("ISC_PASSWORD", heslo.toUtf8());

    const Beh vytvor = spust({QStringLiteral("db"), QStringLiteral("create"), QStringLiteral("--sample"), firma});
    EXPECT_EQ(vytvor.kod, 0) << vytvor.chyby.toStdString();
    EXPECT_EQ(vytvor.vystup, QStringLiteral("Vytvořeno: ") + firma + QLatin1Char('\n'));
    EXPECT_TRUE(QFile::exists(server.slozka_dat() + QStringLiteral("/cli.fdb")));
    EXPECT_EQ(spust({QStringLiteral("hodnota"), QStringLiteral("get"), QStringLiteral("fir_nazev1"), firma}).vystup,
              QStringLiteral("Vzorová firma\n"));
    EXPECT_EQ(spust({QStringLiteral("rada"), QStringLiteral("dalsi"), QStringLiteral("FV1"), firma}).vystup,
              QStringLiteral("FV00042023\n"));

    qputenv("ISC_PASSWORD", "spatne");
    const Beh odmitnuto = spust({QStringLiteral("hodnota"), QStringLiteral("get"), QStringLiteral("fir_nazev1"), firma});
    EXPECT_EQ(odmitnuto.kod, 1);
    EXPECT_TRUE(odmitnuto.chyby.startsWith(QStringLiteral("Databázi se nepovedlo otevřít: "))) << odmitnuto.chyby.toStdString();
    EXPECT_FALSE(odmitnuto.chyby.contains(QStringLiteral("spatne")));
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
}

// A fresh machine: nothing of the program's home folders exists and several processes
// create databases at once (as the build does), each preparing the database runtime.
TEST(TarvelCliDb, ProcessesStartedTogetherOnAFreshHomeAllCreateTheirDatabases)
{
    QTemporaryDir domov;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("HOME"), domov.path());
    prostredi.remove(QStringLiteral("XDG_DATA_HOME"));
    prostredi.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QProcess procesy[4];
    for (int i = 0; i < 4; ++i) {
        procesy[i].setProcessEnvironment(prostredi);
        procesy[i].start(QStringLiteral(TARVEL_BIN "/tarvel-cli"),
                         {QStringLiteral("db"), QStringLiteral("create"), domov.filePath(QStringLiteral("firma%1.fdb").arg(i))});
    }
    for (QProcess& p : procesy) {
        ASSERT_TRUE(p.waitForFinished(300000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(QFileInfo(domov.filePath(QStringLiteral(".local/share/Tarvel/firebird/intl/libfbintl.so"))).isFile());
}

namespace {

QStringList soubory_ve_slozce(const QTemporaryDir& slozka)
{
    return QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// A create that fails or is killed midway leaves nothing under the file's name, so the same
// command can simply run again.
TEST(TarvelCliDb, AFailedOrKilledCreateLeavesNothingBehindItsName)
{
    ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("firma.fdb"));
    const Stav selhalo = vytvor_databazi_firmy(umisteni_firmy(soubor), [](QSqlDatabase&) -> Stav {
        return Chyba{QStringLiteral("naplnění selhalo")};
    });
    EXPECT_EQ(selhalo.chyba(), QStringLiteral("naplnění selhalo"));
    EXPECT_EQ(soubory_ve_slozce(slozka), QStringList{});

    QProcess proces;
    // A process killed inside the engine can leave the shared lock table held; its own lock
    // folder keeps the other processes of the run (and this test's rerun) out of it. Nothing
    // else opens the file while it lives.
    QTemporaryDir zamky;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("FIREBIRD_LOCK"), zamky.path());
    proces.setProcessEnvironment(prostredi);
    proces.start(QStringLiteral(TARVEL_BIN "/tarvel-cli"), {QStringLiteral("db"), QStringLiteral("create"), soubor,
                                                             QStringLiteral("--sample")});
    ASSERT_TRUE(proces.waitForStarted());
    // Killed while the model script runs on the unfinished file.
    while (proces.state() == QProcess::Running
           && soubory_ve_slozce(slozka).filter(QStringLiteral(".rozpracovana")).isEmpty())
        proces.waitForFinished(5);
    ASSERT_EQ(proces.state(), QProcess::Running) << "the create ended before it could be killed";
    proces.kill();
    proces.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(soubor));

    const Beh znovu = spust({QStringLiteral("db"), QStringLiteral("create"), soubor, QStringLiteral("--sample")});
    EXPECT_EQ(znovu.kod, 0) << znovu.chyby.toStdString();
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("info"), soubor}).kod, 0);
}

// Files made by an older program that was killed while creating them: every command that
// opens one says what is missing instead of failing later without a word.
TEST(TarvelCliDb, AnUnfinishedDatabaseIsNamedAsSuch)
{
    ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
    const struct {
        const char* nazev;
        const char* skript;
        const char* zprava;
    } pripady[] = {
        {"empty", "", "chybí tabulka VERZE"},
        {"schema without its version", "CREATE TABLE VERZE (VERZE INTEGER NOT NULL);\nCREATE TABLE RADY (ID INTEGER);",
         "chybí verze datového modelu"},
    };
    for (const auto& p : pripady) {
        QTemporaryDir slozka;
        const QString soubor = slozka.filePath(QStringLiteral("nedokoncena.fdb"));
        ASSERT_TRUE(vytvor_ze_skriptu(umisteni_firmy(soubor), QString::fromUtf8(p.skript)).ok()) << p.nazev;
        for (const QStringList& prikaz : {QStringList{"db", "info", soubor}, QStringList{"db", "upgrade", soubor},
                                          QStringList{"rada", "dalsi", "FV1", soubor}}) {
            const Beh beh = spust(prikaz);
            EXPECT_EQ(beh.kod, 1) << p.nazev << " " << prikaz.mid(0, 2).join(' ').toStdString();
            EXPECT_TRUE(beh.chyby.contains(QString::fromUtf8(p.zprava)))
                << p.nazev << " " << prikaz.mid(0, 2).join(' ').toStdString() << ": " << beh.chyby.toStdString();
        }
    }
}

TEST(TarvelCliDb, CreatesACompanyOfOnesOwn)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("vlastni.fdb"));
    const Beh vytvor = spust({QStringLiteral("db"), QStringLiteral("create"), QStringLiteral("--ico"), QStringLiteral("12345678"),
                              QStringLiteral("--rok"), QStringLiteral("2027"), QStringLiteral("--platce-dph"),
                              QStringLiteral("--nazev"), QStringLiteral("Pekárna Zelená s.r.o."), QStringLiteral("--osnova"), soubor});
    ASSERT_EQ(vytvor.kod, 0) << vytvor.chyby.toStdString();
    const Beh info = spust({QStringLiteral("db"), QStringLiteral("info"), soubor});
    EXPECT_TRUE(info.vystup.contains(QStringLiteral("nazev=Pekárna Zelená s.r.o.\nrok=2027\n"))) << info.vystup.toStdString();
    for (const auto& [nazev, hodnota] : {std::pair{"fir_ic", "12345678"}, std::pair{"platce_dph", "1"}}) {
        const Beh cti = spust({QStringLiteral("hodnota"), QStringLiteral("get"), QString::fromLatin1(nazev), soubor});
        EXPECT_TRUE(cti.vystup.contains(QString::fromLatin1(hodnota))) << nazev << cti.vystup.toStdString();
    }

    const QString druhy = slozka.filePath(QStringLiteral("druhy.fdb"));
    const struct {
        QStringList argumenty;
        int kod;
    } spatne[] = {
        {{QStringLiteral("--ico"), QStringLiteral("12345678")}, 2},
        {{QStringLiteral("--ico"), QStringLiteral("12x"), QStringLiteral("--rok"), QStringLiteral("2027")}, 2},
        {{QStringLiteral("--ico"), QStringLiteral("1"), QStringLiteral("--rok"), QStringLiteral("2027"), QStringLiteral("--sample")}, 2},
        {{QStringLiteral("--rok"), QStringLiteral("dva")}, 2},
    };
    for (const auto& p : spatne) {
        const Beh beh = spust(QStringList{QStringLiteral("db"), QStringLiteral("create")} + p.argumenty + QStringList{druhy});
        EXPECT_EQ(beh.kod, p.kod) << p.argumenty.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(druhy));
    }
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("create"), QStringLiteral("--ico"), QStringLiteral("1"),
                     QStringLiteral("--rok"), QStringLiteral("2027"), soubor})
                  .kod,
              1);
}
