// The year transfer between two real company databases: what is carried over and how it
// changes on the way, that it can be repeated, that a failure leaves the target as it was and
// that the target's generator is never lowered; the list of targets and the next year's database.
#include "core/ini_soubor.h"
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/rocni_prevod.h"
#include "db/sql_pomocnici.h"
#include "db/zaloha.h"
#include "otevrena_firma.h"

#include "core/codec.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The open company of 2023 with a codebook row of every kind, and a prepared next year "cil".
class RocniPrevod : public OtevrenaFirma {
protected:
    // Builds a source with at least one row for each copied table, including the cases the
    // transfer treats specially. Each case's expected form in the target is checked by the first
    // test.
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        dm.ucetni_rok = 2023;
        // the empty date of the old program, and a real one
        vloz(QStringLiteral("ADRESY"), {{QStringLiteral("CISLO"), 1}, {QStringLiteral("FIRMA"), QStringLiteral("Žluťoučký kůň")},
                                       {QStringLiteral("PRIPOMENOUT"), QDate(1900, 1, 1)}});
        // The first address carries 1900-01-01, the empty date the old program used, and must
        // arrive as NULL. This second one carries a real date that is kept as 2023-06-30.
        vloz(QStringLiteral("ADRESY"), {{QStringLiteral("CISLO"), 2}, {QStringLiteral("FIRMA"), QStringLiteral("Pole s.r.o.")},
                                       {QStringLiteral("PRIPOMENOUT"), QDate(2023, 6, 30)}});
        vloz(QStringLiteral("BANKA"), {{QStringLiteral("UCET"), QStringLiteral("123-456")}, {QStringLiteral("KOD_BANKY"), QStringLiteral("0100")}});
        // This value is expected in the target with " (změnte rok)" appended and its 1899-12-31
        // PLATI_OD turned into NULL.
        vloz(QStringLiteral("HODNOTY"), {{QStringLiteral("NAZEV"), QStringLiteral("FIR_DIR_DAT_TARVEL7")},
                                        {QStringLiteral("HODNOTA"), QStringLiteral("C:\\T7\\DATA2023")},
                                        {QStringLiteral("PLATI_OD"), QDate(1899, 12, 31)}});
        // A decimal amount, checked as text after the transfer so its digits are compared exactly:
        // 1234.56.
        vloz(QStringLiteral("SOUVZTAZ"), {{QStringLiteral("SU_MD"), 311}, {QStringLiteral("KCS"), 1234.56}});
        vloz(QStringLiteral("STREDISKA"), {{QStringLiteral("STRED"), 5}, {QStringLiteral("TEXT"), QStringLiteral("Dílna")}});
        vloz(QStringLiteral("VYKONY"), {{QStringLiteral("VYKON"), 7}, {QStringLiteral("TEXT"), QStringLiteral("Orba")}});
        vloz(QStringLiteral("OSNOVA"), {{QStringLiteral("SU"), 311}, {QStringLiteral("AU"), 1}, {QStringLiteral("PRIZNANI"), 0}});
        vloz(QStringLiteral("INFORMACE"), {{QStringLiteral("POPIS"), QStringLiteral("Heslo k bance")}});
        // vloz returns the new row's ID. The shares below use it to hang on their holder: the
        // holder with KOD 1 is kept, the one with KOD 6 and his share are not.
        const int drzitel = vloz(QStringLiteral("MP_OSOBY"), {{QStringLiteral("CISLO"), 1}, {QStringLiteral("KOD"), 1},
                                                              {QStringLiteral("ZNACKY"), QStringLiteral("X")}});
        const int vyrazeny = vloz(QStringLiteral("MP_OSOBY"), {{QStringLiteral("CISLO"), 2}, {QStringLiteral("KOD"), 6}});
        vloz(QStringLiteral("MP_PODILY"), {{QStringLiteral("ID_OSOBY"), drzitel}, {QStringLiteral("DATUM"), QDate(1900, 1, 1)},
                                           {QStringLiteral("KC"), 100.1}});
        vloz(QStringLiteral("MP_PODILY"), {{QStringLiteral("ID_OSOBY"), vyrazeny}, {QStringLiteral("DATUM"), QDate(2023, 2, 1)}});
        // The year 2023 stored here is expected as 2024 in the target.
        vloz(QStringLiteral("HODNOTY"), {{QStringLiteral("NAZEV"), QStringLiteral("fir_ucetni_rok")},
                                        {QStringLiteral("HODNOTA"), QStringLiteral("2023")}});
        // Every series gets a used state: next number 57 and free numbers 3 and 9. The target must
        // restart all of them at 1 with no free numbers.
        ASSERT_EQ(proved(dm.dbData(), QStringLiteral("UPDATE RADY SET DALSI = 57, VOLNE = '3,9'")), QString());

        // The target is a brand-new company. The row added to it with CISLO 99 stands for data the
        // next year already holds, which the transfer replaces.
        kde_cile = dm.umisteni_firmy(QStringLiteral("cil"));
        ASSERT_TRUE(nova_firma(kde_cile).ok());
        auto db = pripoj_databazi(QStringLiteral("cil"), kde_cile);
        ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
        cil = *db;
        // what the new year already holds: it is replaced
        ASSERT_EQ(proved(cil, QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (GEN_ID(GEN1, 1), 99, 'Stará')")), QString());
    }
    // The held handle is dropped before the named connection is removed, so no copy of that
    // connection is still alive when it goes.
    void TearDown() override
    {
        cil = QSqlDatabase();
        odpoj_databazi(QStringLiteral("cil"));
    }

    // Each row as its values joined by "|", NULL written out.
    QStringList radky(const QSqlDatabase& db, const QString& sql)
    {
        // NULL is written out so that it differs from an empty string in comparisons.
        QStringList vysledek;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; i < q.record().count(); ++i)
                hodnoty << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            vysledek << hodnoty.join(QLatin1Char('|'));
        }
        return vysledek;
    }
    // Returns the first row, or an empty string when the query returns none.
    QString jedna(const QSqlDatabase& db, const QString& sql) { return radky(db, sql).value(0); }
    // Every copied table's rows, for comparing one state of the target with another.
    QStringList obsah(const QSqlDatabase& db)
    {
        // Each row is prefixed with its table and ordered by ID, so two snapshots of the same
        // content compare equal.
        QStringList texty;
        for (const char* t : {"ADRESY", "BANKA", "HODNOTY", "OSNOVA", "SOUVZTAZ", "STREDISKA", "VYKONY", "RADY", "INFORMACE",
                              "MP_OSOBY", "MP_PODILY"})
            for (const QString& r : radky(db, QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(t))))
                texty << QLatin1String(t) + QLatin1Char(':') + r;
        return texty;
    }

    UmisteniDatabaze kde_cile;
    QSqlDatabase cil;
};

} // namespace

TEST_F(RocniPrevod, CopiesTheCodebooksWithTheNewYearsRules)
{
    // The result lists each copied table with a row count and reports the generator value it left
    // in the target.
    const auto prevod = preved_rok(dm.dbData(), cil, dm.ucetni_rok);
    ASSERT_TRUE(prevod.ok()) << prevod.chyba().toStdString();

    const QString pocty = QStringLiteral("SELECT COUNT(*) FROM %1");
    // Each reported count must equal the source table's full count.
    for (const auto& [tabulka, radku] : prevod->tabulky)
        EXPECT_EQ(radku, jedna(dm.dbData(), pocty.arg(tabulka)).toInt()) << "all rows of " << tabulka.toStdString();
    // the holder of code 6 and the share hanging on him are gone
    EXPECT_EQ(radky(cil, QStringLiteral("SELECT CISLO, ZNACKY FROM MP_OSOBY")), QStringList({"1|NULL"}))
        << "a column not listed stays empty";
    // The CAST shows the stored scale: the 100.1 inserted reads back as 100.10. The 1900-01-01
    // date of the kept share is NULL.
    EXPECT_EQ(radky(cil, QStringLiteral("SELECT DATUM, CAST(KC AS VARCHAR(20)) FROM MP_PODILY")), QStringList({"NULL|100.10"}));
    EXPECT_EQ(radky(cil, QStringLiteral("SELECT CISLO, PRIPOMENOUT FROM ADRESY ORDER BY CISLO")),
              QStringList({"1|NULL", "2|2023-06-30"}));
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE NAZEV = 'fir_ucetni_rok'")), QStringLiteral("2024"));
    EXPECT_EQ(radky(cil, QStringLiteral("SELECT HODNOTA, PLATI_OD FROM HODNOTY WHERE NAZEV = 'FIR_DIR_DAT_TARVEL7'")),
              QStringList({QStringLiteral("C:\\T7\\DATA2023 (změnte rok)|NULL")}));
    // No series may be left with a next number other than 1 or with a free number. The count below
    // checks that no series was lost.
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT COUNT(*) FROM RADY WHERE DALSI <> 1 OR VOLNE <> ''")), QStringLiteral("0"));
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT COUNT(*) FROM RADY")), jedna(dm.dbData(), pocty.arg(QStringLiteral("RADY"))));
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT CAST(KCS AS VARCHAR(20)) FROM SOUVZTAZ")), QStringLiteral("1234.56"));
    // the new year opens as the next year of the company
    auto precteno = precti_hodnotu(cil, dm.tbGetDefHodnotu, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    ASSERT_TRUE(precteno.ok());
    EXPECT_EQ(precteno->text, QStringLiteral("2024"));
}

// A second run must give the same target. The generator must stand at or above the highest ID in
// any copied table, so new rows cannot collide with copied ones.
TEST_F(RocniPrevod, RunTwiceGivesTheSameTargetAndTheGeneratorAboveEveryCopiedKey)
{
    ASSERT_TRUE(preved_rok(dm.dbData(), cil, dm.ucetni_rok).ok());
    const QStringList po_prvnim = obsah(cil);
    const auto druhy = preved_rok(dm.dbData(), cil, dm.ucetni_rok);
    ASSERT_TRUE(druhy.ok()) << druhy.chyba().toStdString();
    EXPECT_EQ(obsah(cil), po_prvnim) << "no duplicates, nothing lost";

    int nejvyssi = 0;
    // Takes the highest ID over every table the transfer reported; an empty table counts as 0.
    for (const auto& [tabulka, radku] : druhy->tabulky)
        nejvyssi = std::max(nejvyssi, jedna(cil, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM %1").arg(tabulka)).toInt());
    EXPECT_GE(*posledni_id(cil), nejvyssi);
    EXPECT_EQ(*posledni_id(cil), druhy->generator);
    // a new row of the new year does not collide with a copied one
    EXPECT_EQ(proved(cil, QStringLiteral("INSERT INTO ADRESY (ID, CISLO) VALUES (GEN_ID(GEN1, 1), 3)")), QString());
}

// Each case first moves the target's generator relative to the source's, never below where it
// stands, and then transfers.
TEST_F(RocniPrevod, TheTargetsGeneratorIsNeverLowered)
{
    const int zdroj = *posledni_id(dm.dbData());
    const struct {
        const char* nazev;
        int posun_cile; // how far the target's generator stands above the source's before
        int ocekavany;
    } pripady[] = {
        {"below the source's is raised to it", -1, zdroj},
        {"above the source's stays", 1000, zdroj + 1000},
    };
    for (const auto& p : pripady) {
        const int pred = *posledni_id(cil);
        // std::max keeps the test itself from lowering the generator, so the check below shows
        // only what the transfer does.
        ASSERT_EQ(proved(cil, QStringLiteral("ALTER SEQUENCE GEN1 RESTART WITH %1").arg(std::max(zdroj + p.posun_cile, pred))), QString());
        const auto prevod = preved_rok(dm.dbData(), cil, dm.ucetni_rok);
        ASSERT_TRUE(prevod.ok()) << p.nazev << prevod.chyba().toStdString();
        // The expected value is never below the generator before the transfer, whichever case
        // moves it.
        EXPECT_EQ(*posledni_id(cil), std::max(p.ocekavany, pred)) << p.nazev;
    }
}

// The callback is called once per table, and a Chyba returned for RADY aborts the transfer. Seven
// tables come before RADY in this order and are replaced before the failure. The target's rows and
// generator must still match the snapshot, so the earlier replacements are undone with the rest.
TEST_F(RocniPrevod, AFailureMidTransferLeavesTheTargetAsItWas)
{
    const QStringList pred = obsah(cil);
    const int generator = *posledni_id(cil);
    QStringList prevedene;
    const auto prevod = preved_rok(dm.dbData(), cil, dm.ucetni_rok, [&](const QString& tabulka) -> Stav {
        prevedene << tabulka;
        if (tabulka == QLatin1String("RADY"))
            return Chyba{QStringLiteral("Disk je plný.")};
        return hotovo();
    });
    EXPECT_EQ(prevod.chyba(), QStringLiteral("Disk je plný."));
    EXPECT_EQ(prevedene.size(), 8) << "it failed after several tables were replaced";
    EXPECT_EQ(obsah(cil), pred);
    EXPECT_EQ(*posledni_id(cil), generator);
}

// The target holds a statement pointing at a bank row with the same ID as the source's bank. The
// bank row is replaced in place, and the statement must survive, so the account is neither deleted
// nor renumbered.
TEST_F(RocniPrevod, StatementsOfTheNewYearKeepTheirBankAccount)
{
    const QString ucet = jedna(dm.dbData(), QStringLiteral("SELECT ID FROM BANKA"));
    ASSERT_EQ(proved(cil, QStringLiteral("INSERT INTO BANKA (ID, UCET) VALUES (%1, 'stary')").arg(ucet)), QString());
    ASSERT_EQ(proved(cil, QStringLiteral("INSERT INTO VYPISY (ID, ID_BANKA, DOKLAD) VALUES (GEN_ID(GEN1, 1), %1, 'V1')").arg(ucet)),
              QString());
    ASSERT_TRUE(preved_rok(dm.dbData(), cil, dm.ucetni_rok).ok());
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT UCET FROM BANKA")), QStringLiteral("123-456"));
    EXPECT_EQ(jedna(cil, QStringLiteral("SELECT COUNT(*) FROM VYPISY")), QStringLiteral("1"));
}

// Transferring into a missing file reports it and does not create the file. Transferring into the
// company's own file is refused, and the source's year stays 2023.
TEST_F(RocniPrevod, ATargetThatCannotBeOpenedIsReportedAndTheSourceItselfRefused)
{
    const UmisteniDatabaze chybi = dm.umisteni_firmy(QStringLiteral("neni"));
    const auto prevod = preved_rok_do(dm.dbData(), chybi, dm.ucetni_rok);
    EXPECT_TRUE(prevod.chyba().startsWith(QStringLiteral("Databáze nového roku nejde otevřít."))) << prevod.chyba().toStdString();
    EXPECT_FALSE(QFileInfo::exists(chybi.soubor));

    const auto do_sebe = preved_rok_do(dm.dbData(), dm.umisteni_firmy(dm.aktualni_firma), dm.ucetni_rok);
    EXPECT_FALSE(do_sebe.ok());
    EXPECT_EQ(jedna(dm.dbData(), QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE NAZEV = 'fir_ucetni_rok'")), QStringLiteral("2023"));
}

// zaloz_dalsi_rok names the file from the company name without diacritics and with underscores for
// spaces, plus the next year: "Žluťoučký kůň" and 2023 give Zlutoucky_kun_2024.fdb.
TEST_F(RocniPrevod, TheNextYearIsCreatedListedAndFilledByTheTransfer)
{
    ASSERT_TRUE(dm.nacti_firmy().ok());
    dm.nazev_firmy = QStringLiteral("Žluťoučký kůň");
    const auto novy = zaloz_dalsi_rok(dm);
    ASSERT_TRUE(novy.ok()) << novy.chyba().toStdString();
    // The new company must also appear in the company list under the same name and year 2024.
    EXPECT_EQ(QFileInfo(novy->soubor).fileName(), QStringLiteral("Zlutoucky_kun_2024.fdb"));
    bool v_seznamu = false;
    for (qsizetype i = 0; i < dm.tbFirmy.pocet(); ++i)
        v_seznamu |= dm.tbFirmy.hodnota(i, QStringLiteral("SOUBOR")) == QStringLiteral("Zlutoucky_kun_2024")
                     && dm.tbFirmy.hodnota(i, QStringLiteral("ROK")).toInt() == 2024;
    EXPECT_TRUE(v_seznamu);
    // The entry written to the list of transfer targets must not contain the password in plain
    // text.
    const QString xml = text_souboru(soubor_cilu_prevodu(dm));
    EXPECT_FALSE(xml.contains(dm.heslo)) << "credentials are enciphered";

    // Reading the list back with the module's codec gives the one target, with the password
    // restored. A second call for the same year is refused by name.
    const auto cile = nacti_cile_prevodu(soubor_cilu_prevodu(dm), dm.codec());
    ASSERT_TRUE(cile.ok());
    ASSERT_EQ(cile->size(), 1);
    EXPECT_EQ(cile->first().soubor, novy->soubor);
    EXPECT_EQ(cile->first().heslo, dm.heslo);
    EXPECT_EQ(cile->first().rok, 2024);
    EXPECT_EQ(zaloz_dalsi_rok(dm).chyba(), QStringLiteral("Firma Zlutoucky_kun_2024 již v seznamu je."));

    // The transfer reaches the new file through the stored target's location, and the file then
    // holds the two source addresses.
    const auto prevod = preved_rok_do(dm.dbData(), cile->first().umisteni(), dm.ucetni_rok);
    ASSERT_TRUE(prevod.ok()) << prevod.chyba().toStdString();
    auto db = pripoj_databazi(QStringLiteral("novy"), *novy);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(jedna(*db, QStringLiteral("SELECT COUNT(*) FROM ADRESY")), QStringLiteral("2"));
    *db = QSqlDatabase();
    odpoj_databazi(QStringLiteral("novy"));
}

// Runs without a company. A missing list file yields an empty list, not an error. Of two entries
// written, only the one without an IČO is offered. Its credentials come back in plain form, while
// the file holds no plain password.
TEST(CileRocnihoPrevodu, OnlyEntriesWithoutIcoAreOfferedWithCredentialsDeciphered)
{
    DocasnyDomov domov;
    const Codec codec(QStringLiteral("klic"));
    const QString soubor = domov.cesta(QStringLiteral("Tarvel.xml"));
    auto prazdny = nacti_cile_prevodu(soubor, codec);
    ASSERT_TRUE(prazdny.ok());
    EXPECT_TRUE(prazdny->isEmpty()) << "a missing list offers nothing";
    CilPrevodu c{QStringLiteral("server"), QStringLiteral("3050"), QStringLiteral("/data/firma2024.fdb"),
                 QStringLiteral("UCETNI"), QStringLiteral("tajne heslo"), 2024, QString(), QStringLiteral("Firma"), QString()};
    ASSERT_TRUE(pridej_cil_prevodu(soubor, c, codec).ok());
    c.ico = QStringLiteral("12345678");
    c.soubor = QStringLiteral("/data/jina.fdb");
    ASSERT_TRUE(pridej_cil_prevodu(soubor, c, codec).ok());
    const auto cile = nacti_cile_prevodu(soubor, codec);
    ASSERT_TRUE(cile.ok());
    ASSERT_EQ(cile->size(), 1);
    EXPECT_EQ(cile->first().soubor, QStringLiteral("/data/firma2024.fdb"));
    EXPECT_EQ(cile->first().uzivatel, QStringLiteral("UCETNI"));
    EXPECT_EQ(cile->first().heslo, QStringLiteral("tajne heslo"));
    EXPECT_EQ(cile->first().id.size(), 36);
    // The location text joins server and port with a slash, and the file path after a colon.
    EXPECT_EQ(cile->first().umisteni().retezec(), QStringLiteral("server/3050:/data/firma2024.fdb"));
    EXPECT_FALSE(text_souboru(soubor).contains(QStringLiteral("tajne heslo")));
}
