// Numbers read from Czech texts with their fallbacks, and the amount formats.
#include "core/cisla.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

namespace {
// The thousands separator written into expected texts as "_".
QString s_oddelovacem(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('_'), oddelovac_tisicu);
}
} // namespace

TEST(Cisla, DecimalCommaTextsAndTheirFallbacks)
{
    const struct {
        const char* text;
        bool je_cislo;
        double hodnota; // when it is a number
        const char* pro_sql;
    } pripady[] = {
        {"1 234,5", true, 1234.5, "1234.5"},
        {"1_234_567,89", true, 1234567.89, "1234567.89"},
        {"-12,5", true, -12.5, "-12.5"},
        {" 7 ", true, 7, "7"},
        {",5", true, 0.5, ".5"},
        {"1.5", false, 0, "0"}, // a point is not the decimal separator
        {"1,2,3", false, 0, "0"},
        {"1e5", false, 0, "0"},
        {"abc", false, 0, "0"},
        {"-", false, 0, "0"},
        {"", false, 0, "0"},
    };
    for (const auto& p : pripady) {
        const QString text = s_oddelovacem(p.text);
        EXPECT_EQ(je_float(text), p.je_cislo) << p.text;
        EXPECT_EQ(text_na_float(text), p.je_cislo ? p.hodnota : 0.0) << p.text;
        EXPECT_EQ(text_na_float_nebo_minus_1(text), p.je_cislo ? p.hodnota : -1.0) << p.text;
        EXPECT_EQ(carka_na_tecku(text), QString::fromLatin1(p.pro_sql)) << p.text;
    }
}

TEST(Cisla, WholeNumbersAndTheirFallbacks)
{
    const struct {
        const char* text;
        int nebo_minus_1;
        int nebo_0;
        qint64 int64;
    } pripady[] = {
        {"42", 42, 42, 42},
        {" -3 ", -3, -3, -3},
        {"", -1, 0, 0},
        {"4x", -1, 0, 0},
        {"4,5", -1, 0, 0},
        {"9999999999", -1, 0, 9999999999LL},
    };
    for (const auto& p : pripady) {
        const QString text = QString::fromLatin1(p.text);
        EXPECT_EQ(text_na_int(text), p.nebo_minus_1) << p.text;
        EXPECT_EQ(text_na_int_nebo_0(text), p.nebo_0) << p.text;
        EXPECT_EQ(text_na_int64(text), p.int64) << p.text;
    }
}

TEST(Cisla, DigitsOfAText)
{
    const struct {
        const char* text;
        const char* cislice;
        int cislo;
    } pripady[] = {
        {"tel. 466 123-456", "466123456", 466123456},
        {"abc", "", 0},
        {"99999999999", "99999999999", 0}, // too large for an integer
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(jen_cislice(QString::fromLatin1(p.text)), QString::fromLatin1(p.cislice)) << p.text;
        EXPECT_EQ(cislo_z_cislic(QString::fromLatin1(p.text)), p.cislo) << p.text;
    }
}

TEST(Cisla, AmountFormats)
{
    const struct {
        const char* nazev;
        double cislo;
        const char* castka;
        const char* cislo_text;
    } pripady[] = {
        {"millions", 1234567.5, "1_234_567,50", "1234567,50"},
        {"sum with binary noise", 0.1 + 0.2, "0,30", "0,30"},
        {"negative, no separator after the sign", -123456, "-123_456,00", "-123456,00"},
        {"typed half", 1.005, "1,01", "1,01"},
        {"rounding adds a group", 999.995, "1_000,00", "1000,00"},
        {"tiny negative is plain zero", -0.004, "0,00", "0,00"},
        {"zero", 0, "0,00", "0,00"},
        {"three digits", 100, "100,00", "100,00"},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(format_castka(p.cislo), s_oddelovacem(p.castka)) << p.nazev;
        EXPECT_EQ(format_cislo(p.cislo), QString::fromLatin1(p.cislo_text)) << p.nazev;
    }
    EXPECT_EQ(oddelovac_tisicu, QChar(0x00A0));

    EXPECT_EQ(jedno_desetinne_s_teckou(12.25), QStringLiteral("12.3"));
    EXPECT_EQ(jedno_desetinne_s_teckou(-0.05), QStringLiteral("-0.1"));
    EXPECT_EQ(jedno_desetinne_s_teckou(3), QStringLiteral("3.0"));
}

TEST(Cisla, ZeroPaddingAndHundreds)
{
    EXPECT_EQ(doplnit_nulami(5, 3), QStringLiteral("005"));
    EXPECT_EQ(doplnit_nulami(0, 4), QStringLiteral("0000"));
    EXPECT_EQ(doplnit_nulami(1234, 2), QStringLiteral("1234"));
    EXPECT_EQ(doplnit_nulami(-5, 3), QStringLiteral("-05"));
    EXPECT_EQ(s_nulami(QStringLiteral("12"), cislic_uctu), QStringLiteral("012"));
    EXPECT_EQ(s_nulami(QStringLiteral(" 1 "), cislic_strediska), QStringLiteral("01"));
    EXPECT_EQ(s_nulami(QString(), cislic_uctu), QString());
    EXPECT_EQ(s_nulami(QStringLiteral("1a"), cislic_uctu), QStringLiteral("1a"));

    const struct {
        const char* text;
        int vysledek;
    } pripady[] = {
        {"149", 99}, {"150", 199}, {"1000", 999}, {"0", -1}, {"abc", -1},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(stovky_bez_jedne(QString::fromLatin1(p.text)), p.vysledek) << p.text;
}
