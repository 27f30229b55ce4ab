// Lists in one text field, number ranges and account prescriptions.
#include "core/seznamy.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

namespace {
const QChar carka = QLatin1Char(',');
}

TEST(Seznamy, NumberInListOfNumbersAndRanges)
{
    const struct {
        int cislo;
        const char* seznam;
        bool vysledek;
    } pripady[] = {
        {7, "1,3-5,7", true},   {6, "1,3-5,7", false}, {3, "1,3-5,7", true},
        {5, "1,3-5,7", true},   {2, "1,3-5,7", false}, {1, "1,3-5,7", true},
        {5, "-5", false},       {0, "-5", false},      {5, "5-", false},
        {10, "1 2;10", true},   {51, "51, 55-58", true}, {57, "51, 55-58", true},
        {54, "51, 55-58", false}, {3, "5-1", false},   {7, "07", true},
        {0, "", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(cislo_v_rozsazich(p.cislo, QString::fromLatin1(p.seznam)), p.vysledek)
            << p.cislo << " in \"" << p.seznam << "\"";
}

TEST(Seznamy, SplitTrimsAndDropsAnEmptyLastItem)
{
    const struct {
        const char* text;
        QStringList polozky;
    } pripady[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"1,2,", {"1", "2"}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
        {" ", {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(rozdel_text(QString::fromLatin1(p.text), carka), p.polozky) << p.text;
    EXPECT_EQ(rozdel_text(QStringLiteral("a;b,c"), QLatin1Char(';')),
              QStringList({QStringLiteral("a"), QStringLiteral("b,c")}));
}

TEST(Seznamy, MembershipAppendRemove)
{
    EXPECT_TRUE(je_v_seznamu(QStringLiteral("1, 2,3"), QStringLiteral("2"), carka));
    EXPECT_FALSE(je_v_seznamu(QStringLiteral("12,3"), QStringLiteral("1"), carka));

    const struct {
        const char* nazev;
        const char* seznam;
        const char* polozka;
        const char* po_pridani;
        const char* po_odebrani;
    } pripady[] = {
        {"new item", "1,2", "3", "1,2,3", "1,2"},
        {"item already there", "1,2", "2", "1,2", "1"},
        {"empty list", "", "5", "5", ""},
        {"list ending with the separator", "1,2,", "3", "1,2,3", "1,2"},
        {"every occurrence removed", "1,2,1,3", "1", "1,2,1,3", "2,3"},
    };
    for (const auto& p : pripady) {
        const QString seznam = QString::fromLatin1(p.seznam);
        const QString polozka = QString::fromLatin1(p.polozka);
        EXPECT_EQ(pridej_do_seznamu(seznam, polozka, carka), QString::fromLatin1(p.po_pridani))
            << p.nazev;
        EXPECT_EQ(odeber_ze_seznamu(seznam, polozka, carka), QString::fromLatin1(p.po_odebrani))
            << p.nazev;
    }
}

TEST(Seznamy, FirstItemAndCount)
{
    const struct {
        const char* seznam;
        int prvni;
        int pocet;
    } pripady[] = {
        {"12,5", 12, 2}, {" 7 ,8,", 7, 2}, {"x,5", 0, 2}, {"", 0, 0},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(prvni_polozka_cislem(QString::fromLatin1(p.seznam), carka), p.prvni) << p.seznam;
        EXPECT_EQ(pocet_polozek(QString::fromLatin1(p.seznam), carka), p.pocet) << p.seznam;
    }
}

TEST(Seznamy, ListOfNumbersIsValid)
{
    const struct {
        const char* seznam;
        bool plati;
    } pripady[] = {
        {"1,2,", false}, {"", true},     {"3,0", false}, {"1,2,3", true}, {"1, 2", true},
        {"1,,2", false}, {"1,a", false}, {"-1", false},  {"7", true},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(seznam_cisel_plati(QString::fromLatin1(p.seznam), carka), p.plati) << p.seznam;
    EXPECT_TRUE(seznam_cisel_plati(QStringLiteral("1;2"), QLatin1Char(';')));
    EXPECT_FALSE(seznam_cisel_plati(QStringLiteral("1;2;"), QLatin1Char(';')));
}

TEST(Seznamy, AccountPrescription)
{
    const struct {
        const char* predpis;
        bool carka_povolena;
        bool plati;
        int su, au, nj;
    } pripady[] = {
        {"504/100,1", true, true, 504, 100, 1},
        {"504/100", false, true, 504, 100, 0},
        {"504", true, true, 504, 0, 0},
        {"504,2", true, true, 504, 0, 2},
        {"504/12 ,1", true, true, 504, 12, 1},
        {"50/1", true, false, 0, 0, 0},       // synthetic account of two digits
        {"504/100,1", false, false, 0, 0, 0}, // comma not allowed
        {"504,3", true, false, 0, 0, 0},      // unit is 1 or 2
        {"504/", true, false, 0, 0, 0},       // no analytic account after the slash
        {"504,", true, false, 0, 0, 0},       // no unit after the comma
        {"5040/1", true, false, 0, 0, 0},     // slash as the fifth character
        {"504 /1", true, false, 0, 0, 0},
        {"1000", true, false, 0, 0, 0},       // above 999
        {"504/1000", true, false, 0, 0, 0},
        {"", true, false, 0, 0, 0},
    };
    for (const auto& p : pripady) {
        const PredpisUctu v = predpis_na_cisla(QString::fromLatin1(p.predpis), p.carka_povolena);
        EXPECT_EQ(v.plati, p.plati) << p.predpis;
        EXPECT_EQ(v.su, p.su) << p.predpis;
        EXPECT_EQ(v.au, p.au) << p.predpis;
        EXPECT_EQ(v.nj, p.nj) << p.predpis;
    }
}
