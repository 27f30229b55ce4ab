#include "db/firma_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "otevrena_firma.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A company database, its connection, and a second connection that sees only what was
// committed, as another workstation would.
class Transakce_ : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        db = dm.dbData();
        auto druhe = pripoj_databazi(QStringLiteral("jina_stanice"), dm.umisteni_firmy(dm.aktualni_firma));
        ASSERT_TRUE(druhe.ok()) << druhe.chyba().toStdString();
    }

    void TearDown() override { odpoj_databazi(QStringLiteral("jina_stanice")); }

    bool vloz(int cislo)
    {
        return zapis_v_transakci(db, QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (GEN_ID(GEN1, 1), ?, 'x')"),
                                 {cislo}, false)
            .ok();
    }

    // Partners seen on the connection; the other station reads in a transaction of its own.
    static int adres(const QSqlDatabase& spojeni)
    {
        QSqlDatabase s = spojeni;
        QSqlQuery q(s);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ADRESY")) && q.next() ? q.value(0).toInt() : -1;
    }
    int adres_jinde() const { return adres(QSqlDatabase::database(QStringLiteral("jina_stanice"), false)); }

    QSqlDatabase db;
};

} // namespace

TEST_F(Transakce_, CommitKeepsAndGoingWithoutCommitRollsBack)
{
    {
        Transakce t(db);
        ASSERT_TRUE(vloz(1));
        ASSERT_TRUE(t.potvrd().ok());
        EXPECT_FALSE(t.potvrd().ok()); // a unit ends once
    }
    EXPECT_EQ(adres(db), 1);
    EXPECT_EQ(adres_jinde(), 1);
    {
        Transakce t(db);
        ASSERT_TRUE(vloz(2));
        EXPECT_EQ(adres(db), 2);
    }
    EXPECT_EQ(adres(db), 1);
    {
        Transakce t(db);
        ASSERT_TRUE(vloz(3));
        t.zrus();
        EXPECT_EQ(adres(db), 1);
        EXPECT_FALSE(t.potvrd().ok());
    }
    EXPECT_EQ(adres(db), 1);
}

TEST_F(Transakce_, ANestedUnitJoinsAndTheOuterOneDecides)
{
    {
        Transakce vnejsi(db);
        EXPECT_FALSE(vnejsi.vnorena());
        {
            Transakce vnitrni(db);
            EXPECT_TRUE(vnitrni.vnorena());
            ASSERT_TRUE(vloz(1)); // a one-statement write joins as well
            ASSERT_TRUE(vnitrni.potvrd().ok());
        }
        EXPECT_EQ(adres(db), 1);
        EXPECT_EQ(adres_jinde(), 0); // nothing committed before the outer unit says so
        ASSERT_TRUE(vnejsi.potvrd().ok());
    }
    EXPECT_EQ(adres_jinde(), 1);

    // The next unit on the connection begins anew.
    Transakce dalsi(db);
    EXPECT_FALSE(dalsi.vnorena());
}

TEST_F(Transakce_, AFailedNestedPartRollsBackTheWholeUnit)
{
    const struct {
        const char* nazev;
        std::function<void(QSqlDatabase&)> vnitrni;
    } pripady[] = {
        {"a writer's statement fails",
         [](QSqlDatabase& d) {
             EXPECT_FALSE(zapis_v_transakci(d, QStringLiteral("INSERT INTO NENI_TAKOVA (ID) VALUES (1)"), {}, false).ok());
         }},
        {"a nested unit goes without potvrd",
         [this](QSqlDatabase& d) {
             Transakce vnitrni(d);
             ASSERT_TRUE(vloz(2));
         }},
    };
    for (const auto& p : pripady) {
        {
            Transakce vnejsi(db);
            ASSERT_TRUE(vloz(1));
            p.vnitrni(db);
            ASSERT_TRUE(vloz(3)); // the outer unit goes on, but cannot keep anything
            const Stav potvrzeno = vnejsi.potvrd();
            EXPECT_FALSE(potvrzeno.ok()) << p.nazev;
            EXPECT_EQ(potvrzeno.chyba(), QStringLiteral("Část změn se nepodařilo zapsat, nic z nich nebylo uloženo."));
        }
        EXPECT_EQ(adres(db), 0) << p.nazev;
        EXPECT_EQ(adres_jinde(), 0) << p.nazev;
    }
}

// Reads share one unit that keeps whatever a writer inside confirmed.
TEST_F(Transakce_, ASharedReadKeepsAConfirmedWriteInside)
{
    {
        SpolecneCteni cteni(db);
        EXPECT_EQ(adres(db), 0);
        ASSERT_TRUE(vloz(1));
    }
    EXPECT_EQ(adres_jinde(), 1);

    QSqlDatabase zavrena = QSqlDatabase::database(QStringLiteral("jina_stanice"), false);
    zavrena.close();
    Transakce nezacata(zavrena);
    EXPECT_EQ(nezacata.potvrd().chyba(), QStringLiteral("Databáze není otevřená."));
}

TEST_F(Transakce_, AReadOnlyUnitReadsTypedValuesButCannotWrite)
{
    ASSERT_TRUE(vloz(7));
    TransakceJenProCteni cteni(db);
    const auto radky = cteni.nacti(QStringLiteral(
        "SELECT CISLO, FIRMA, CAST(1234.5 AS NUMERIC(15, 2)) AS CASTKA, CAST('2023-03-15' AS DATE) AS DEN, "
        "CAST('2023-03-15 10:20:30' AS TIMESTAMP) AS CAS, CAST('ab' AS CHAR(4)) AS ZNAKY, ULICE, "
        "CAST('Žluťoučký kůň' AS BLOB SUB_TYPE TEXT) AS POZNAMKA, TRUE AS PRAVDA "
        "FROM ADRESY WHERE CISLO = ? AND FIRMA = ?"),
        {7, QStringLiteral("x")});
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    ASSERT_EQ(radky->radky.size(), 1);
    const QVariantList& r = radky->radky.first();
    EXPECT_EQ(radky->sloupce.fieldName(2), QStringLiteral("CASTKA"));
    EXPECT_EQ(radky->sloupce.field(2).precision(), 2);
    EXPECT_EQ(r[0], QVariant(7));
    EXPECT_EQ(r[1], QVariant(QStringLiteral("x")));
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 1234.5);
    EXPECT_EQ(r[3].toDate(), QDate(2023, 3, 15));
    EXPECT_EQ(r[4].toDateTime(), QDateTime(QDate(2023, 3, 15), QTime(10, 20, 30)));
    EXPECT_EQ(r[5], QVariant(QStringLiteral("ab")));
    EXPECT_TRUE(r[6].isNull());
    EXPECT_EQ(QString::fromUtf8(r[7].toByteArray()), QStringLiteral("Žluťoučký kůň"));
    EXPECT_EQ(r[8], QVariant(true));

    for (const char* zapis : {"INSERT INTO ADRESY (ID, CISLO) VALUES (GEN_ID(GEN1, 1), 8)", "UPDATE ADRESY SET CISLO = 9",
                              "DELETE FROM ADRESY",
                              "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN DELETE FROM ADRESY; N = 1; SUSPEND; END"}) {
        const auto zapsano = cteni.nacti(QString::fromLatin1(zapis));
        EXPECT_FALSE(zapsano.ok()) << zapis;
        EXPECT_TRUE(zapsano.chyba().contains(QStringLiteral("read-only"))) << zapis << ": " << zapsano.chyba().toStdString();
    }
    EXPECT_FALSE(cteni.nacti(QStringLiteral("SELECT * FROM NENI_TAKOVA")).ok());
    EXPECT_EQ(adres(db), 1);
}
