// Address lines split into postal code, town, street and house number.
#include "core/adresa.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(Adresa, PostalCodeAndTown)
{
    const struct {
        const char* text;
        const char* psc;
        const char* obec;
    } pripady[] = {
        {"530 02 Pardubice", "53002", "Pardubice"},
        {"53002 Pardubice 2", "53002", "Pardubice 2"},
        {"  110 00  Praha 1 ", "11000", "Praha 1"},
        {"123456 Lhota", "12345", "Lhota"},
        {"Ústí nad Labem", "", "Ústí nad Labem"},
        {"530 02", "53002", ""},
        {"", "", ""},
    };
    for (const auto& p : pripady) {
        const QString text = QString::fromUtf8(p.text);
        EXPECT_EQ(psc_z_textu(text), QString::fromUtf8(p.psc)) << p.text;
        EXPECT_EQ(obec_z_textu(text), QString::fromUtf8(p.obec)) << p.text;
    }
}

TEST(Adresa, PostalCodeAsThePostWritesIt)
{
    const struct {
        const char* text;
        const char* psc;
    } pripady[] = {
        {"26101", "261 01"}, {"261 01", "261 01"}, {"2610", "2610"}, {"SK-81101", "SK-81101"}, {"", ""},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(format_psc(QString::fromUtf8(p.text)), QString::fromUtf8(p.psc)) << p.text;
}

TEST(Adresa, StreetAndHouseNumber)
{
    const struct {
        const char* text;
        const char* ulice;
        const char* cislo;
    } pripady[] = {
        {"Nádražní 12", "Nádražní", "12"},
        {"Nádražní 1234/56a", "Nádražní", "1234/56a"},
        {"28. října 5", "28. října", "5"},
        {"Na Příkopě", "Na Příkopě", ""},
        {"U Lípy 12345678901234", "U Lípy", "1234567890"},
        {"Třída Kapitána Jaroše a generála Svobody 7", "Třída Kapitána Jaroše a generá", "7"},
        {"12", "12", ""},
        {"", "", ""},
    };
    for (const auto& p : pripady) {
        const QString text = QString::fromUtf8(p.text);
        EXPECT_EQ(ulice_z_textu(text), QString::fromUtf8(p.ulice)) << p.text;
        EXPECT_EQ(cislo_domu_z_textu(text), QString::fromUtf8(p.cislo)) << p.text;
    }
}
