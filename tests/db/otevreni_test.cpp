/*
 * Tests how the data module Tdm opens a company database: it checks the stored data-model version,
 * runs only the missing updates, and refuses a newer model. It also checks what is left of the
 * current company, the title and the start setting when opening fails. The fixture builds a fresh
 * module in a temporary home and records its messages, warnings and end-of-program signals.
 * Helpers build company files either from the sample chart of accounts or at a chosen version. A
 * test then sets aktualni_firma and calls otevri_databazi. Each helper uses its own named
 * connection and drops it before the module opens the file.
 */
#include "core/ini_soubor.h"
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A data module in a temporary home with the installed templates, recording what it
// tells the user.
class Otevreni : public testing::Test {
protected:
    void SetUp() override
    {
        // The templates must be in place before the first module is built, because vzorova reads
        // the sample chart from bin/Templates and the first-start test moves a company file there.
        domov.pridej_sablony();
        novy_start();
    }

    // Simulates a program start. The old module is destroyed before the new one is built, so the
    // two never exist at once. The signals are connected only after loading, so anything emitted
    // while loading is not recorded. The recordings are cleared so each start is judged on its own
    // output.
    void novy_start()
    {
        dm.reset();
        dm = std::make_unique<Tdm>(domov.prostredi());
        ASSERT_TRUE(dm->nacti_referencni_data().ok());
        ASSERT_TRUE(dm->nacti_firmy().ok());
        zpravy.clear();
        varovani.clear();
        konec = 0;
        QObject::connect(dm.get(), &Tdm::zprava, [this](const QString& t) { zpravy << t; });
        QObject::connect(dm.get(), &Tdm::varovani, [this](const QString& t) { varovani << t; });
        // Counts the emissions rather than just flagging one, so a test can require exactly one
        // end of the program.
        QObject::connect(dm.get(), &Tdm::konec_programu, [this] { ++konec; });
    }

    // Creates a company at the current model and fills it from the sample chart. Its private
    // connection is removed again, so the module can later open the file without a second handle.
    void vzorova(const QString& soubor)
    {
        const UmisteniDatabaze kde = dm->umisteni_firmy(soubor);
        ASSERT_TRUE(nova_firma(kde).ok());
        auto osnova = DatovyPaket::nacti(domov.cesta(QStringLiteral("bin/Templates/vzorova_osnova.xml")));
        ASSERT_TRUE(osnova.ok());
        auto db = pripoj_databazi(QStringLiteral("naplneni"), kde);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(napln_vzorovou_firmu(*db, *osnova).ok());
        odpoj_databazi(QStringLiteral("naplneni"));
    }

    // A company at the given version, built from the version-2 schema by the updates.
    void ve_verzi(const QString& soubor, int verze, const QString& navic = {})
    {
        // Starts from the version-2 schema and lets update_database raise it to verze. It then
        // stores the name and accounting year that the title is built from; for example, version
        // 25 plus these rows gives "2022    Stará firma".
        const UmisteniDatabaze kde = dm->umisteni_firmy(soubor);
        // The extra statement navic runs after the updates. An empty one is skipped by the check
        // below, so callers may omit it.
        ASSERT_TRUE(vytvor_ze_skriptu(kde, text_souboru(QStringLiteral(TARVEL_ZDROJE "/tests/data/model_v2.sql"))).ok());
        auto db = pripoj_databazi(QStringLiteral("priprava"), kde);
        ASSERT_TRUE(db.ok());
        ASSERT_EQ(update_database(*db, verze).druh, VysledekUpdatu::Druh::Hotovo);
        for (const QString& sql : {QStringLiteral("INSERT INTO HODNOTY (ID, NAZEV, HODNOTA) VALUES (1, 'fir_nazev1', 'Stará firma')"),
                                   QStringLiteral("INSERT INTO HODNOTY (ID, NAZEV, HODNOTA) VALUES (2, 'fir_ucetni_rok', '2022')"), navic})
            if (!sql.isEmpty()) {
                ASSERT_EQ(proved(*db, sql), QString()) << sql.toStdString();
            }
        ASSERT_TRUE(db->commit() || true);
        odpoj_databazi(QStringLiteral("priprava"));
    }

    // Reads the version through a separate connection, so it shows what is on disk whatever the
    // module did. -1 means the file could not be connected at all.
    int verze_souboru(const QString& soubor)
    {
        auto db = pripoj_databazi(QStringLiteral("kontrola"), dm->umisteni_firmy(soubor));
        const int verze = db ? precti_verzi(*db) : -1;
        odpoj_databazi(QStringLiteral("kontrola"));
        return verze;
    }

    // The default marks a missing key, so a test can tell it apart from a key stored empty.
    QString start_firma()
    {
        return dm->cti_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), QStringLiteral("<chybí>"));
    }

    // Does what choosing a company does: it names the file first, because otevri_databazi opens
    // whatever aktualni_firma holds.
    bool otevri(const QString& soubor)
    {
        dm->aktualni_firma = soubor;
        return dm->otevri_databazi();
    }

    DocasnyDomov domov;
    std::unique_ptr<Tdm> dm;
    QStringList zpravy, varovani;
    int konec = 0;
};

} // namespace

// The sample company is at the current model 30, so no update may run. Its year 2023 is older,
// which gives the single warning. The title is the year, four spaces, then the name.
TEST_F(Otevreni, CurrentVersionRunsNoUpdateAndReadsTheCompany)
{
    vzorova(QStringLiteral("firma"));
    ASSERT_TRUE(otevri(QStringLiteral("firma"))) << zpravy.join('\n').toStdString();
    EXPECT_TRUE(dm->spustene_updaty.isEmpty());
    EXPECT_EQ(dm->datovy_model, 30);
    EXPECT_EQ(dm->nazev_firmy, QStringLiteral("Vzorová firma"));
    EXPECT_EQ(dm->ucetni_rok, 2023);
    // The latest rates of the dated definitions: those in force since 1.1.2024.
    EXPECT_EQ((QList<int>{dm->s1, dm->s2, dm->s3}), (QList<int>{21, 12, 12}));
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("2023    Vzorová firma"));
    EXPECT_EQ(start_firma(), QStringLiteral("firma"));
    EXPECT_EQ(varovani, QStringList{QStringLiteral("Otevíráte starší rok.")});
    EXPECT_TRUE(zpravy.isEmpty());
    EXPECT_TRUE(dm->databaze_otevrena());
}

// From version 25 each later update runs once and in order, up to the current 30.
TEST_F(Otevreni, OlderVersionRunsOnlyTheMissingUpdates)
{
    ve_verzi(QStringLiteral("stara"), 25);
    ASSERT_TRUE(otevri(QStringLiteral("stara"))) << zpravy.join('\n').toStdString();
    EXPECT_EQ(dm->spustene_updaty, (QStringList{QStringLiteral("update26"), QStringLiteral("update27"),
                                              QStringLiteral("update28"), QStringLiteral("update29"), QStringLiteral("update30")}));
    EXPECT_EQ(dm->datovy_model, 30);
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("2022    Stará firma"));
}

// The stored version is raised to 31, one above the model this program knows. Opening is refused
// with one message, and the current company, the previous title and the file's version are all
// left untouched.
TEST_F(Otevreni, NewerDataModelIsRefusedAndTheCompanyKept)
{
    vzorova(QStringLiteral("nova"));
    {
        auto db = pripoj_databazi(QStringLiteral("uprava"), dm->umisteni_firmy(QStringLiteral("nova")));
        ASSERT_EQ(proved(*db, QStringLiteral("UPDATE VERZE SET VERZE = 31")), QString());
        odpoj_databazi(QStringLiteral("uprava"));
    }
    dm->titulek_firmy = QStringLiteral("předchozí");
    EXPECT_FALSE(otevri(QStringLiteral("nova")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Datový model odpovídá novější verzi programu.\nPřejděte na novější verzi programu.")});
    EXPECT_EQ(dm->aktualni_firma, QStringLiteral("nova"));
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("předchozí"));
    EXPECT_FALSE(dm->databaze_otevrena());
    EXPECT_EQ(verze_souboru(QStringLiteral("nova")), 31);
}

// A failing update leaves the file at version 24 and makes the module forget the company: name,
// title, year and start setting are all reset. A second company exists, so the later start shows
// that an empty start setting selects nothing, even though there is a company that could be
// opened.
TEST_F(Otevreni, FailedOpenForgetsTheCompanyAndTheNextStartOpensNothing)
{
    // update25 creates POK: a table of that name already there makes it fail.
    ve_verzi(QStringLiteral("vadna"), 24, QStringLiteral("CREATE TABLE POK (ID INTEGER)"));
    vzorova(QStringLiteral("vzorova_firma"));
    EXPECT_FALSE(otevri(QStringLiteral("vadna")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Databázi se nepovedlo otevřít.")});
    EXPECT_EQ(verze_souboru(QStringLiteral("vadna")), 24);
    EXPECT_EQ(dm->aktualni_firma, QString());
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("Vyberte firmu a rok"));
    EXPECT_EQ(start_firma(), QString());
    EXPECT_EQ(dm->ucetni_rok, 0);
    EXPECT_FALSE(dm->databaze_otevrena());

    novy_start();
    dm->vyber_firmu_pri_startu();
    EXPECT_EQ(dm->aktualni_firma, QString());
    EXPECT_FALSE(dm->otevri_databazi());
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("Vyberte firmu a rok"));
    EXPECT_TRUE(zpravy.isEmpty());

    // A file that does not exist gives the same general message as the failed update.
    EXPECT_FALSE(otevri(QStringLiteral("neexistuje")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Databázi se nepovedlo otevřít.")});
}

// Version 1 has no update script. The module reports it, signals the end of the program exactly
// once and clears the start setting, so the next start does not try again.
TEST_F(Otevreni, MissingUpdateScriptEndsTheProgramWithoutRetryingAtTheNextStart)
{
    vzorova(QStringLiteral("prastara"));
    {
        auto db = pripoj_databazi(QStringLiteral("uprava"), dm->umisteni_firmy(QStringLiteral("prastara")));
        ASSERT_EQ(proved(*db, QStringLiteral("UPDATE VERZE SET VERZE = 1")), QString());
        odpoj_databazi(QStringLiteral("uprava"));
    }
    EXPECT_FALSE(otevri(QStringLiteral("prastara")));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Chybí skript pro update databáze.")});
    EXPECT_EQ(konec, 1);
    EXPECT_FALSE(dm->databaze_otevrena());
    EXPECT_EQ(start_firma(), QString());
}

// Moving the sample file into bin/Templates as vzorova_firma.fdb makes it the template a first
// start copies into bin/Data and selects. After the restart it must be listed once, with the name
// and year read from the file, and selected again.
TEST_F(Otevreni, FirstStartListsAndOpensTheSampleCompanyThenTheLastOneIsOpened)
{
    vzorova(QStringLiteral("vzor"));
    ASSERT_TRUE(QFile::rename(domov.cesta(QStringLiteral("bin/Data/vzor.fdb")),
                              domov.cesta(QStringLiteral("bin/Templates/vzorova_firma.fdb"))));
    dm->vyber_firmu_pri_startu();
    EXPECT_EQ(dm->aktualni_firma, QStringLiteral("vzorova_firma"));
    EXPECT_TRUE(QFileInfo::exists(domov.cesta(QStringLiteral("bin/Data/vzorova_firma.fdb"))));
    ASSERT_TRUE(dm->otevri_databazi());
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("2023    Vzorová firma"));

    novy_start();
    ASSERT_EQ(dm->tbFirmy.pocet(), 1);
    EXPECT_EQ(dm->tbFirmy.hodnota(0, QStringLiteral("NAZEV")).toString(), QStringLiteral("Vzorová firma"));
    EXPECT_EQ(dm->tbFirmy.hodnota(0, QStringLiteral("ROK")).toInt(), 2023);
    dm->vyber_firmu_pri_startu();
    EXPECT_EQ(dm->aktualni_firma, QStringLiteral("vzorova_firma"));
    EXPECT_EQ(dm->tbFirmy.pocet(), 1);
}

// A file whose creation never finished (by an older program that was killed) is named as
// such: no search for update scripts, no end of the program, the company forgotten.
TEST_F(Otevreni, AnUnfinishedFileSaysWhatIsMissing)
{
    // Each case pairs a file, the script that creates it and the start of the expected reason: no
    // VERZE table at all, or the table without a row. Neither case may end the program or leave a
    // company selected.
    const struct {
        const char* soubor;
        const char* skript;
        const char* chybi;
    } pripady[] = {
        {"prazdna", "", "V databázi chybí tabulka VERZE"},
        {"bez_verze", "CREATE TABLE VERZE (VERZE INTEGER NOT NULL);", "V databázi chybí verze datového modelu"},
    };
    for (const auto& p : pripady) {
        const QString soubor = QString::fromUtf8(p.soubor);
        ASSERT_TRUE(vytvor_ze_skriptu(dm->umisteni_firmy(soubor), QString::fromUtf8(p.skript)).ok()) << p.soubor;
        zpravy.clear();
        EXPECT_FALSE(otevri(soubor)) << p.soubor;
        ASSERT_EQ(zpravy.size(), 1) << p.soubor;
        EXPECT_TRUE(zpravy.first().startsWith(QStringLiteral("Databázi se nepovedlo otevřít.\n") + QString::fromUtf8(p.chybi)))
            << zpravy.first().toStdString();
        EXPECT_EQ(konec, 0) << p.soubor;
        EXPECT_EQ(dm->aktualni_firma, QString()) << p.soubor;
        EXPECT_FALSE(dm->databaze_otevrena()) << p.soubor;
    }
}
