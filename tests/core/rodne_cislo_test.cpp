// Birth numbers: the form check, the sex, the date of birth, the day encoded and the check digit.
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

TEST(RodneCislo, DayAndCheckDigitOfTheWholeNumber)
{
    const struct {
        const char* text;
        QDate narozeni; // invalid: no day
        bool kontrolni;
    } pripady[] = {
        {"850101/1233", QDate(1985, 1, 1), true},
        {"850101/1234", QDate(1985, 1, 1), false},
        {"855101/1238", QDate(1985, 1, 1), true},   // a woman: the month plus 50
        {"850101/1080", QDate(1985, 1, 1), true},   // remainder 10 counts as 0
        {"040521/1235", QDate(2004, 5, 21), true},  // 00-53 with ten digits is this century
        {"047521/1231", QDate(2004, 5, 21), true},  // plus 70 from 2004 on
        {"852101/1235", QDate(), true},             // plus 20 before 2004 names no day
        {"850230/1236", QDate(), true},             // 30 February
        {"530101/123", QDate(1953, 1, 1), true},    // nine digits before 1954, no check digit
        {"855101/123", QDate(1985, 1, 1), false},   // nine digits are too few after 1953
        {"851301/1234", QDate(), false},            // the wrong form says nothing more
    };
    for (const auto& p : pripady) {
        const RozborRodnehoCisla rozbor = rozbor_rodneho_cisla(QString::fromLatin1(p.text));
        EXPECT_EQ(rozbor.narozeni, p.narozeni) << p.text;
        EXPECT_EQ(rozbor.kontrolni_cislice, p.kontrolni) << p.text;
    }
}

TEST(RodneCislo, SexOfTheWholeNumberWithEveryMonthOffset)
{
    const struct {
        const char* text;
        int pohlavi;
    } pripady[] = {
        {"850101/1233", 1}, {"851231/1234", 1}, // a man: the month as it is
        {"042101/1234", 1}, {"043201/1234", 1}, // a man: plus 20
        {"855101/1238", 2}, {"856231/1234", 2}, // a woman: plus 50
        {"047521/1231", 2}, {"048201/1234", 2}, // a woman: plus 70
        {"851301/1234", 0}, {"8501011233", 0},  // the wrong form names no sex
    };
    for (const auto& p : pripady)
        EXPECT_EQ(rozbor_rodneho_cisla(QString::fromLatin1(p.text)).pohlavi, p.pohlavi) << p.text;
}

TEST(RodneCislo, WarningsOfANumberOfTheRightForm)
{
    const struct {
        const char* text;
        QDate narozeni;
        QStringList varovani;
    } pripady[] = {
        {"850101/1233", QDate(1985, 1, 1), {}},
        {"850101/1233", QDate(), {}},
        {"850101/1233", QDate(1985, 1, 2), {"Rodné číslo neodpovídá datu narození 2.1.1985."}},
        {"850101/1234", QDate(), {"Rodné číslo nemá správnou kontrolní číslici."}},
        {"855101/123", QDate(), {"Rodné číslo s devíti číslicemi se vydávalo jen do roku 1953."}},
        {"850230/1236", QDate(1985, 2, 28), {"Rodné číslo obsahuje datum, které neexistuje."}},
        {"8501011233", QDate(), {}}, // the form is the caller's message
    };
    for (const auto& p : pripady)
        EXPECT_EQ(varovani_rodneho_cisla(QString::fromLatin1(p.text), p.narozeni), p.varovani) << p.text;
}
