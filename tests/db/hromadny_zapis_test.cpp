// The bulk writer on a real company database: amounts rounded to the column's decimals as the
// decimal the user typed (not as its nearest double), values the column cannot hold refused,
// the ID an insert returns, and nothing kept without potvrd().
#include "db/hromadny_zapis.h"
#include "otevrena_firma.h"

#include <QSqlQuery>

namespace {

class Hromadny : public OtevrenaFirma {
protected:
    // Opens the bulk writer on the fixture's data connection and begins its transaction. Each test
    // then works in one batch that stays uncommitted until potvrd().
    std::unique_ptr<HromadnyZapis> zapis()
    {
        auto z = HromadnyZapis::pripoj(dm.dbData());
        EXPECT_TRUE(z.ok()) << z.chyba().toStdString();
        EXPECT_TRUE((*z)->zahaj().ok());
        return std::move(*z);
    }
    // Reads SAZBA back as text through CAST, so the comparison sees the stored decimal digits and
    // not a double. ORDER BY STROJ lines the rows up with the cases, because the test sets STROJ
    // to 1, 2, 3 and so on.
    QStringList sazby()
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CAST(SAZBA AS VARCHAR(30)) FROM STROJE ORDER BY STROJ")));
        QStringList s;
        while (q.next())
            s << q.value(0).toString();
        return s;
    }
};

TEST_F(Hromadny, CastkySeZaokrouhlujiJakoDesetinnaCisla)
{
    // Each case pairs a double on a rounding edge with the text the two-decimal column must hold.
    // As a double, 1.005 lies just below 1.005, yet it must round up to 1.01 as typed.
    // 99999999999.995 carries into an extra digit.
    const struct {
        double castka;
        const char* ulozeno;
    } pripady[] = {
        {1.005, "1.01"},   {2.675, "2.68"},          {-1.005, "-1.01"},         {0.1 + 0.2, "0.30"},
        {12.344999, "12.34"}, {-1000, "-1000.00"}, {1234567.895, "1234567.90"}, {99999999999.995, "100000000000.00"},
        {0.004, "0.00"},   {-0.005, "-0.01"},
    };
    auto z = zapis();
    auto prikaz = z->priprav(QStringLiteral("INSERT INTO STROJE (ID, STROJ, SAZBA) VALUES (GEN_ID(GEN1, 1), ?, ?)"),
                             {QStringLiteral("STROJ"), QStringLiteral("SAZBA")});
    ASSERT_TRUE(prikaz.ok()) << prikaz.chyba().toStdString();
    QStringList ocekavane;
    qint64 poradi = 0;
    for (const auto& p : pripady) {
        // STROJ takes the running number, so sazby() returns the rows in the order of the cases.
        ASSERT_TRUE((*prikaz)->nastav(0, ++poradi).ok());
        ASSERT_TRUE((*prikaz)->nastav(1, p.castka).ok());
        ASSERT_TRUE((*prikaz)->proved().ok());
        ocekavane << QString::fromLatin1(p.ulozeno);
    }
    // 2 to the 40th is refused, and the refusal names the column in its message.
    const Stav prilis = (*prikaz)->nastav(0, qint64(1) << 40);
    EXPECT_FALSE(prilis.ok());
    EXPECT_TRUE(prilis.chyba().contains(QStringLiteral("STROJ"))) << prilis.chyba().toStdString();
    ASSERT_TRUE(z->potvrd().ok());
    EXPECT_EQ(sazby(), ocekavane);
}

TEST_F(Hromadny, VraceneIdANicBezPotvrzeni)
{
    {
        auto z = zapis();
        auto prikaz = z->priprav(QStringLiteral("INSERT INTO STROJE (ID, STROJ) VALUES (GEN_ID(GEN1, 1), ?) RETURNING ID"),
                                 {QStringLiteral("STROJ")});
        ASSERT_TRUE(prikaz.ok()) << prikaz.chyba().toStdString();
        ASSERT_TRUE((*prikaz)->nastav(0, qint64(7)).ok());
        // RETURNING ID makes proved_vrat_cislo give the generated ID. Two runs of the same
        // statement must give consecutive generator values.
        const auto prvni = (*prikaz)->proved_vrat_cislo();
        ASSERT_TRUE(prvni.ok()) << prvni.chyba().toStdString();
        const auto druhe = (*prikaz)->proved_vrat_cislo();
        ASSERT_TRUE(druhe.ok());
        EXPECT_EQ(*druhe, *prvni + 1);
        // A statement without RETURNING has no number to give, so proved_vrat_cislo must fail.
        auto bez_vysledku = z->priprav(QStringLiteral("INSERT INTO STROJE (ID, STROJ) VALUES (GEN_ID(GEN1, 1), 8)"), {});
        ASSERT_TRUE(bez_vysledku.ok());
        EXPECT_FALSE((*bez_vysledku)->proved_vrat_cislo().ok());
        // Not committed: the rows go with the object.
    }
    // Once the block ends without potvrd(), the writer is gone and none of its rows may remain.
    EXPECT_TRUE(sazby().isEmpty());
}

} // namespace
