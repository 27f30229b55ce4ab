// Check digits of IČO and domestic accounts, on numbers of real firms and accounts and on the
// same numbers with one digit changed.
#include "core/kontrolni_cisla.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(KontrolniCisla, Ico)
{
    const struct {
        const char* ico;
        bool plati;
    } pripady[] = {
        {"45274649", true},   // a joint-stock company
        {"27082440", true},
        {"00006947", true},   // a ministry, leading zeros written
        {"6947", true},       // the same without them
        {" 25596641 ", true}, // blanks around are not part of it
        {"45274648", false},  // last digit changed
        {"00006948", false},
        {"45274694", false},  // two digits swapped
        {"25596640", false},
        {"00000060", true},   // remainder 1: check digit 0
        {"00000061", false},
        {"00000001", true},   // remainder 0: check digit 1
        {"", false},
        {"452746491", false}, // nine digits
        {"4527464a", false},
        {"4527 4649", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(ico_plati(QString::fromLatin1(p.ico)), p.plati) << p.ico;
}

TEST(KontrolniCisla, DomesticAccount)
{
    const struct {
        const char* ucet;
        bool plati;
    } pripady[] = {
        {"19-2000145399/0800", true},
        {"7720-77628031/0710", true},
        {"2000145399/0800", true},
        {"2000145399", true},         // without the bank
        {"000019-2000145399", true},  // the prefix with its zeros
        {"19-2000145398/0800", false}, // number changed
        {"18-2000145399/0800", false}, // prefix changed
        {"1234567890/0100", false},
        {"2000145399/800", false},    // bank code of three digits
        {"2000145399/08000", false},
        {"1234567-2000145399", false}, // prefix of seven digits
        {"20001453990", false},       // number of eleven digits
        {"19-", false},
        {"-2000145399", false},
        {"0000000000/0100", false},   // zeros only pass the sum but are no account
        {"2000 145399", false},
        {"", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(cislo_uctu_plati(QString::fromLatin1(p.ucet)), p.plati) << p.ucet;
}
