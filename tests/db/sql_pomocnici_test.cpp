#include "db/sql_pomocnici.h"
#include "otevrena_firma.h"

#include <gtest/gtest.h>

namespace {

class SqlPomocnici : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        db = dm.dbData();
    }

    void sql(const char* prikaz) { ASSERT_EQ(proved(db, QString::fromUtf8(prikaz)), QString()) << prikaz; }

    QSqlDatabase db;
};

} // namespace

TEST_F(SqlPomocnici, ValuesCountsAndKeys)
{
    sql("INSERT INTO ADRESY (ID, CISLO, FIRMA, ULICE) VALUES (GEN_ID(GEN1, 1), 7, 'O''Brien & syn', NULL)");
    const QVariantList jmeno{QStringLiteral("O'Brien & syn")};
    EXPECT_EQ(sql_value(db, "ADRESY", "CISLO", {"FIRMA = ?", jmeno})->toInt(), 7);
    EXPECT_EQ(sql_value(db, "ADRESY", "ULICE")->toInt(), 0); // NULL gives 0
    EXPECT_EQ(*pocet_zaznamu(db, "ADRESY"), 1);
    EXPECT_TRUE(*existuje_zaznam(db, "ADRESY", {"FIRMA = ?", jmeno}));
    EXPECT_FALSE(*existuje_zaznam(db, "ADRESY", {"FIRMA = ?", {QStringLiteral("' OR 1=1 --")}}));
    EXPECT_EQ(*pole_dle_klice(db, "FIRMA", "ADRESY", "CISLO", 7), QStringLiteral("O'Brien & syn"));
    EXPECT_EQ(*pole_dle_klice(db, "ULICE", "ADRESY", "CISLO", 7), QString());
    EXPECT_EQ(*max_hodnota(db, "ADRESY", "CISLO"), 7);
    EXPECT_EQ(*max_hodnota(db, "ADRESY", "CISLO", {"CISLO > ?", {100}}), 0); // no row: NULL gives 0
    // A missing table is an error, not a first number of 1 that would collide later.
    EXPECT_FALSE(max_hodnota(db, "NEEXISTUJE", "CISLO").ok());
    EXPECT_GE(*posledni_id(db), 100011);
    EXPECT_DOUBLE_EQ(*soucet_float(db, "ADRESY", "CISLO", {"CISLO > ?", {100}}), 0.0);

    // Names are the program's own: anything else is refused before it reaches SQL.
    for (const char* spatne : {"ADRESY; DELETE FROM ADRESY", "ADRESY WHERE 1=1", "1ADRESY", ""})
        EXPECT_FALSE(pocet_zaznamu(db, QString::fromUtf8(spatne)).ok()) << spatne;
    EXPECT_FALSE(sql_value(db, "NEEXISTUJE", "X").ok());
    EXPECT_EQ(*pocet_zaznamu(db, "ADRESY"), 1);
}

TEST_F(SqlPomocnici, PayslipSumsAndPerformances)
{
    for (const char* radek : {"(1, 3, 100, 1, 12, 1000)", "(2, 4, 100, 1, 12, 500)", "(3, 4, 100, 1, 5, 200)",
                              "(4, 4, 101, 1, 12, 50)", "(5, 4, 100, 2, 12, 7)"})
        ASSERT_EQ(proved(db, QStringLiteral("INSERT INTO LISTIN (ID, MESIC, CISLO_PRACOVNIKA, MODUL, SLOUPEC, HODNOTA) VALUES ")
                                 + QString::fromLatin1(radek)),
                  QString());
    const struct {
        const char* sloupce;
        int mesic_od, pracovnik, modul;
        double soucet;
    } pripady[] = {
        {"+12-5", 1, 100, 1, 1300},  // 1000 + 500 - 200
        {"12", 4, 100, 1, 500},
        {"-5+x12", 4, 0, 0, 357},    // any worker and module; other characters ignored
        {"0", 0, 101, 0, 50},        // column 0: every column
        {"", 1, 100, 1, 0},
    };
    for (const auto& p : pripady)
        EXPECT_DOUBLE_EQ(*soucet_listin_isp(db, p.mesic_od, 12, p.pracovnik, QString::fromLatin1(p.sloupce), p.modul), p.soucet)
            << p.sloupce;

    sql("INSERT INTO VYKONY (ID, VYKON, TEXT, STREDISKA) VALUES (GEN_ID(GEN1, 1), 110, 'Orba', '1,3-5')");
    EXPECT_TRUE(*vykon_existuje(db, 110, -1));
    EXPECT_TRUE(*vykon_existuje(db, 110, 4));
    EXPECT_FALSE(*vykon_existuje(db, 110, 2));
    EXPECT_FALSE(*vykon_existuje(db, 111, -1));
}

TEST_F(SqlPomocnici, AccountBalanceCountsOpeningAndEarlierYears)
{
    const QString vloz = QStringLiteral(
        "INSERT INTO UCTOVANO (ID, MESIC, ROK, DAVKA, ZUCTOVANO, ZAPSANO, DOKLAD, SU, AU, KC_MD, KC_DAL) "
        "VALUES (GEN_ID(GEN1, 1), %1, %2, 1, '2023-01-01', '2023-01-01', 1, 311, %3, %4, %5)");
    const QStringList radky = {
        vloz.arg(0).arg(2023).arg(1).arg(QStringLiteral("1000"), QStringLiteral("NULL")), // opening balance
        vloz.arg(5).arg(2022).arg(1).arg(QStringLiteral("NULL"), QStringLiteral("300")),  // an earlier year
        vloz.arg(5).arg(2023).arg(1).arg(QStringLiteral("700"), QStringLiteral("NULL")),  // this year: not counted
        vloz.arg(0).arg(2023).arg(1).arg(QStringLiteral("NULL"), QStringLiteral("50")),
        vloz.arg(0).arg(2023).arg(2).arg(QStringLiteral("NULL"), QStringLiteral("80")),   // credit only
    };
    for (const QString& radek : radky)
        ASSERT_EQ(proved(db, radek), QString()) << radek.toStdString();
    EXPECT_DOUBLE_EQ(*zustatek_uctu(db, 311, 1, 2023), 650);
    EXPECT_DOUBLE_EQ(*zustatek_uctu(db, 311, 2, 2023), -80);
    EXPECT_DOUBLE_EQ(*zustatek_uctu(db, 311, 3, 2023), 0);
}
