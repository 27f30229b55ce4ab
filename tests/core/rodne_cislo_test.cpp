// Birth numbers: the form check, the sex and the date of birth.
#include "core/rodne_cislo.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(RodneCislo, FormOfTheNumber)
{
    const struct {
        const char* text;
        bool plati;
    } pripady[] = {
        {"850215/1234", true},  {"850215/123", true},    // nine digits before 1954
        {"855215/1234", true},  {"852315/1234", true},   // woman; man with the added 20
        {"857315/1234", true},  {"850131/1234", true},
        {"851315/1234", false}, {"853315/1234", false},  // months 13 and 33
        {"856315/1234", false}, {"858315/1234", false},  // months 63 and 83
        {"850015/1234", false}, {"850200/1234", false},  // month 0, day 0
        {"850232/1234", false}, {"8502151234", false},   // day 32, no slash
        {"850215-1234", false}, {"85021/51234", false},
        {"8a0215/1234", false}, {"850215/12345", false}, // letter, too long
        {"", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(rodne_cislo_plati(QString::fromLatin1(p.text)), p.plati) << p.text;
}

TEST(RodneCislo, SexFromTheThirdCharacter)
{
    const struct {
        const char* text;
        int pohlavi;
    } pripady[] = {
        {"850215/1234", 1}, {"851215/1234", 1}, {"855215/1234", 2}, {"856215/1234", 2},
        {"852315/1234", 0}, {"857315/1234", 0}, {"85", 0},          {"", 0},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(pohlavi_z_rc(QString::fromLatin1(p.text)), p.pohlavi) << p.text;
}

TEST(RodneCislo, CleaningAndDateOfBirth)
{
    EXPECT_EQ(ocisti_rodne_cislo(QStringLiteral(" 85 02 15 / 1234x")), QStringLiteral("850215/1234"));

    const struct {
        const char* text;
        const char* datum;
    } pripady[] = {
        {"150285", "15.02.1985"},
        {"010130", "01.01.2030"}, // 30 is still this century
        {"010131", "01.01.1931"},
        {"311299/1234", "31.12.1999"},
        {"", ""},
        {"   ", ""},
        {"1502", ""},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(datum_ze_sesti_cislic(QString::fromLatin1(p.text)), QString::fromLatin1(p.datum))
            << p.text;
}
