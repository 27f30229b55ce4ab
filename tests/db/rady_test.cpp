#include "db/rady.h"
#include "db/zaznam.h"
#include "otevrena_firma.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Rady : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        dm.ucetni_rok = 2023;
        dm.ucetni_datum = QDate(2023, 3, 15);
    }

    void nastav(const QString& sql) { ASSERT_EQ(proved(dm.dbData(), sql), QString()) << sql.toStdString(); }

    QString radek(const QString& klic)
    {
        QSqlQuery q(dm.dbData());
        q.exec(QStringLiteral("SELECT DALSI || '|' || COALESCE(VOLNE, '') FROM RADY WHERE AGENDA = '%1'").arg(klic));
        return q.next() ? q.value(0).toString() : QString();
    }
};

} // namespace

TEST_F(Rady, DrawsFormattedNumbersAndReusesFreedOnesFirst)
{
    EXPECT_EQ(dm.dalsi_cislo(QStringLiteral("FV1"))->text, QStringLiteral("FV00012023"));
    EXPECT_EQ(dm.dalsi_cislo(QStringLiteral("fv1"))->text, QStringLiteral("FV00022023"));
    EXPECT_EQ(radek(QStringLiteral("FV1")), QStringLiteral("3|"));

    nastav(QStringLiteral("UPDATE RADY SET DALSI = 20, VOLNE = '12,7' WHERE AGENDA = 'FV1'"));
    const auto prvni = dm.dalsi_cislo(QStringLiteral("FV1"));
    EXPECT_EQ(prvni->cislo, 12);
    EXPECT_EQ(radek(QStringLiteral("FV1")), QStringLiteral("20|7"));
    ASSERT_TRUE(dm.vrat_cislo(QStringLiteral("FV1"), 12).ok());
    EXPECT_EQ(radek(QStringLiteral("FV1")), QStringLiteral("20|7,12"));
    EXPECT_TRUE(zpravy.isEmpty());
}

// Only a number the series issued and still holds can come back; any other would later be
// issued twice (or, below 1, print as "FV-0072023").
TEST_F(Rady, ReturnsOnlyIssuedNumbersNotAlreadyFree)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(dm.dalsi_cislo(QStringLiteral("FV1")).ok()); // FV0001 .. FV0003
    nastav(QStringLiteral("UPDATE RADY SET VOLNE = '2' WHERE AGENDA = 'FV1'"));
    const struct {
        int cislo;
        const char* chyba; // empty: accepted
    } pripady[] = {
        {5, "Číslo 5 řada FV1 ještě nevydala."},
        {4, "Číslo 4 řada FV1 ještě nevydala."}, // the next one to be issued
        {0, "Vrátit lze jen číslo větší než 0, ne 0."},
        {-7, "Vrátit lze jen číslo větší než 0, ne -7."},
        {2, "Číslo 2 řady FV1 už je vrácené."},
        {3, ""},
        {3, "Číslo 3 řady FV1 už je vrácené."},
        {1, ""},
    };
    for (const auto& p : pripady) {
        const Stav vraceno = dm.vrat_cislo(QStringLiteral("FV1"), p.cislo);
        EXPECT_EQ(vraceno.chyba(), QString::fromUtf8(p.chyba)) << p.cislo;
    }
    EXPECT_EQ(radek(QStringLiteral("FV1")), QStringLiteral("4|2,3,1"));
    QStringList vydana;
    for (int i = 0; i < 4; ++i)
        vydana << dm.dalsi_cislo(QStringLiteral("FV1"))->text;
    EXPECT_EQ(vydana, (QStringList{"FV00022023", "FV00032023", "FV00012023", "FV00042023"}));
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(Rady, PlaceholdersAndMissingSeries)
{
    const struct {
        const char* prefix;
        int cislo;
        int delka;
        const char* sufix;
        const char* text;
    } pripady[] = {
        {"RR/MM-", 1, 3, "", "23/03-001"},
        {"mm.", 1, 1, "/RRRR", "3.1/2023"},
        {"rr", 1, 2, "RRRRRR", "rr01202323"}, // case-sensitive; RRRR first, then RR
        {"", 1234, 2, "", "1234"},            // a longer number is not cut
    };
    for (const auto& p : pripady)
        EXPECT_EQ(formatuj_cislo_rady(QString::fromLatin1(p.prefix), p.cislo, p.delka, QString::fromLatin1(p.sufix), 2023,
                                      QDate(2023, 3, 15)),
                  QString::fromLatin1(p.text))
            << p.prefix;
    nastav(QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX) "
                          "VALUES (GEN_ID(GEN1, 1), 'POK2', 'Pokladna', 'RR/MM-', 5, 3, '')"));
    EXPECT_EQ(dm.dalsi_cislo(QStringLiteral("POK2"))->text, QStringLiteral("23/03-005"));

    const auto chybi = dm.dalsi_cislo(QStringLiteral("XYZ"));
    ASSERT_TRUE(chybi.ok());
    EXPECT_FALSE(chybi->nalezena);
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Nenašel jsem číselnou řadu XYZ")});
}

// A key that no series can have (longer than the column, or with a character the database
// cannot hold) is a series not found, for drawing and for returning alike, and a series'
// list of free numbers that would outgrow its column is refused in Czech.
TEST_F(Rady, KeysNoSeriesCanHaveAreNotFoundAndAFullListOfFreeNumbersIsRefused)
{
    const auto delky = delky_sloupcu(dm.dbData(), QStringLiteral("RADY"));
    ASSERT_TRUE(delky.ok());
    EXPECT_EQ(delky->value(QStringLiteral("AGENDA")), delka_klice_rady);
    for (const QString& klic : {QStringLiteral("FV1").repeated(10), QStringLiteral("FV😀")}) {
        zpravy.clear();
        const auto cislo = dm.dalsi_cislo(klic);
        ASSERT_TRUE(cislo.ok()) << cislo.chyba().toStdString();
        EXPECT_FALSE(cislo->nalezena);
        EXPECT_EQ(dm.vrat_cislo(klic, 1).chyba(), QString());
        EXPECT_EQ(zpravy, QStringList(2, QStringLiteral("Nenašel jsem číselnou řadu ") + klic));
    }

    QStringList volne;
    for (int cislo = 100000; volne.join(QLatin1Char(',')).size() < 1990; ++cislo)
        volne << QString::number(cislo);
    nastav(QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                          "VALUES (GEN_ID(GEN1, 1), 'POK2', 'Pokladna', 'P', 900000, 6, '', '%1')")
               .arg(volne.join(QLatin1Char(','))));
    const QString pred = radek(QStringLiteral("POK2"));
    EXPECT_EQ(dm.vrat_cislo(QStringLiteral("POK2"), 899999).chyba(), QStringLiteral("Text je delší, než dovoluje pole v databázi."));
    EXPECT_EQ(radek(QStringLiteral("POK2")), pred);
}

// A series at the end of its length issues no longer number: the draw fails with a message,
// the series stays as it was, and a freed number that fits is still issued.
TEST_F(Rady, ANumberLongerThanTheSeriesLengthIsNotIssued)
{
    nastav(QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                          "VALUES (GEN_ID(GEN1, 1), 'POK2', 'Pokladna', 'P', 99, 2, '', '7')"));
    EXPECT_EQ(dm.dalsi_cislo(QStringLiteral("POK2"))->text, QStringLiteral("P07"));
    EXPECT_EQ(dm.dalsi_cislo(QStringLiteral("POK2"))->text, QStringLiteral("P99"));
    EXPECT_EQ(radek(QStringLiteral("POK2")), QStringLiteral("100|"));
    QSqlDatabase db = dm.dbData();
    const auto plna = dalsi_cislo(db, QStringLiteral("pok2"), 2023, QDate(2023, 3, 15));
    ASSERT_FALSE(plna.ok());
    EXPECT_EQ(plna.chyba(), QStringLiteral("Číselná řada pok2 je vyčerpána: číslo 100 má víc číslic, než dovoluje "
                                           "délka 2. Upravte řadu v číselných řadách."));
    EXPECT_EQ(radek(QStringLiteral("POK2")), QStringLiteral("100|"));

    const struct {
        int cislo, delka;
        bool vejde;
    } pripady[] = {{1, 1, true}, {9999, 4, true}, {10000, 4, false}, {10, 1, false}, {5, 0, false}};
    for (const auto& p : pripady)
        EXPECT_EQ(cislo_se_vejde(p.cislo, p.delka), p.vejde) << p.cislo << " " << p.delka;
}
