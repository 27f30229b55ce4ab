// Weekday names, the fixed holidays and durations "h:mm".
#include "core/kalendar.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(Kalendar, DayNames)
{
    EXPECT_EQ(nazev_dne(QDate(2024, 1, 7)), QStringLiteral("Neděle"));
    EXPECT_EQ(nazev_dne(QDate(2024, 1, 8)), QStringLiteral("Pondělí"));
    EXPECT_EQ(nazev_dne(QDate(2024, 1, 13)), QStringLiteral("Sobota"));
    EXPECT_EQ(nazev_dne(QDate()), QString());
    EXPECT_EQ(nazev_dne_v_tydnu(1), QStringLiteral("Pondělí"));
    EXPECT_EQ(nazev_dne_v_tydnu(4), QStringLiteral("Čtvrtek"));
    EXPECT_EQ(nazev_dne_v_tydnu(7), QStringLiteral("Neděle"));
    EXPECT_EQ(nazev_dne_v_tydnu(0), QString());
    EXPECT_EQ(nazev_dne_v_tydnu(8), QString());
}

TEST(Kalendar, FixedHolidays)
{
    const struct {
        QDate datum;
        bool svatek;
    } pripady[] = {
        {QDate(2009, 1, 1), true},    {QDate(2009, 4, 13), true},
        {QDate(2014, 12, 26), true},  {QDate(2018, 10, 28), true},
        {QDate(2999, 12, 31), true},  {QDate(2009, 1, 2), false},
        {QDate(2012, 10, 28), false}, // a Sunday, left out
        {QDate(2015, 1, 1), false},   {QDate(), false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(je_svatek(p.datum), p.svatek) << p.datum.toString(Qt::ISODate).toStdString();

    int v_letech_2009_az_2014 = 0;
    for (QDate d(2009, 1, 1); d.year() <= 2014; d = d.addDays(1))
        v_letech_2009_az_2014 += je_svatek(d) ? 1 : 0;
    EXPECT_EQ(v_letech_2009_az_2014, 54);
}

TEST(Kalendar, MinutesOfADuration)
{
    const struct {
        const char* text;
        std::optional<int> minuty;
    } pripady[] = {
        {"7:30", 450},          {"07:30", 450},         {" 0:00 ", 0},
        {"10:05", 605},         {"7:5", std::nullopt},  {"7.30", std::nullopt},
        {"7:60", std::nullopt}, {":30", std::nullopt},  {"a:30", std::nullopt},
        {"-1:30", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(minuty_z_textu(QString::fromLatin1(p.text)), p.minuty) << p.text;
}

TEST(Kalendar, DurationAsTextReadsBackToTheSameMinutes)
{
    const struct {
        int minuty;
        const char* text;
    } pripady[] = {{0, "0:00"}, {5, "0:05"}, {450, "7:30"}, {10560, "176:00"}, {-90, "-1:30"}};
    for (const auto& p : pripady) {
        EXPECT_EQ(text_z_minut(p.minuty), QString::fromLatin1(p.text)) << p.minuty;
        if (p.minuty >= 0) {
            EXPECT_EQ(minuty_z_textu(text_z_minut(p.minuty)), p.minuty) << p.minuty;
        }
    }
}
