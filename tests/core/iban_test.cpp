// IBANs built from Czech accounts and checked by their check digits.
#include "core/iban.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(Iban, BuiltFromCzechAccount)
{
    const struct {
        const char* nazev;
        const char* ucet;
        const char* banka;
        const char* iban;
    } pripady[] = {
        {"plain account", "2000145399", "0800", "CZ7908000000002000145399"},
        {"short plain account", "123456789", "0800", "CZ7508000000000123456789"},
        {"prefix and number padded apart", "19-123456", "0800", "CZ4308000000190000123456"},
        {"prefix with a full number", "19-2000145399", "0800", "CZ6508000000192000145399"},
        {"short bank code padded", "2000145399", "800", "CZ7908000000002000145399"},
    };
    for (const auto& p : pripady) {
        const QString iban = sestav_iban(QStringLiteral("CZ"), QString::fromLatin1(p.ucet),
                                         QString::fromLatin1(p.banka));
        EXPECT_EQ(iban, QString::fromLatin1(p.iban)) << p.nazev;
        EXPECT_TRUE(iban_plati(iban)) << p.nazev;
    }
}

TEST(Iban, CheckDigitsByMod97)
{
    const struct {
        const char* iban;
        bool plati;
    } pripady[] = {
        {"CZ6508000000192000145399", true},
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"CZ6508000000192000145398", false}, // one digit changed
        {"CZ6508000000912000145399", false}, // two digits swapped
        {"CZ6608000000192000145399", false}, // wrong check digits
        {"cz6508000000192000145399", false}, // letters must be capitals
        {"CZ65 0800 0000 1920 0014 5399", false},
        {"CZ65080000001920001453-9", false},
        {"", false},
        {"CZ65", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(iban_plati(QString::fromLatin1(p.iban)), p.plati) << p.iban;
}
