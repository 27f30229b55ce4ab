// Padding, the parts of a text around a slash, and counts in words.
#include "core/texty.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(Texty, PaddingNeverCuts)
{
    const struct {
        const char* text;
        int sirka;
        char znak;
        bool zleva;
        const char* vysledek;
    } pripady[] = {
        {"12", 5, '0', true, "00012"},
        {"ab", 4, ' ', false, "ab  "},
        {"abcdef", 3, '*', true, "abcdef"},
        {"", 2, '-', false, "--"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(doplnit_znakem(QString::fromLatin1(p.text), p.sirka, QLatin1Char(p.znak), p.zleva),
                  QString::fromLatin1(p.vysledek))
            << p.text << " to " << p.sirka;

    EXPECT_EQ(mezery(3), QStringLiteral("   "));
    EXPECT_EQ(mezery(0), QString());
    EXPECT_EQ(mezery(-2), QString());
}

TEST(Texty, NonEmptyMeansMoreThanBlanks)
{
    EXPECT_TRUE(neprazdny(QStringLiteral(" x ")));
    EXPECT_FALSE(neprazdny(QStringLiteral(" \t ")));
    EXPECT_FALSE(neprazdny(QString()));
}

TEST(Texty, PartsAroundTheFirstSlash)
{
    const struct {
        const char* text;
        const char* pred;
        const char* za;
    } pripady[] = {
        {"123456/0800", "123456", "0800"},
        {"19-123456 / 0100", "19-123456", "0100"},
        {"a/b/c", "a", "b/c"},
        {"/0800", "", "0800"},
        {"123456", "123456", ""},
        {"", "", ""},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(pred_lomitkem(QString::fromLatin1(p.text)), QString::fromLatin1(p.pred)) << p.text;
        EXPECT_EQ(za_lomitkem(QString::fromLatin1(p.text)), QString::fromLatin1(p.za)) << p.text;
    }
}

TEST(Texty, CountsTakeTheCzechPluralForm)
{
    const QChar nbsp(0x00A0);
    const struct {
        qint64 pocet;
        QString text;
    } pripady[] = {
        {0, "0 záznamů"},   {1, "1 záznam"},     {2, "2 záznamy"},   {4, "4 záznamy"},
        {5, "5 záznamů"},   {11, "11 záznamů"},  {22, "22 záznamů"}, {101, "101 záznamů"},
        {1250, QStringLiteral("1") + nbsp + QStringLiteral("250 záznamů")},
        {-1, "-1 záznam"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(pocet_slovy(p.pocet, QStringLiteral("záznam"), QStringLiteral("záznamy"), QStringLiteral("záznamů")), p.text)
            << p.pocet;
}
