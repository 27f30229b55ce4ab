// Rounding must follow the decimal the user typed, not the binary double that stores it.
#include "core/zaokrouhleni.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Zaokrouhleni, TotalsByModeMirrorNegativeAmounts)
{
    const struct {
        const char* nazev;
        double castka;
        double vysledky[4]; // modes 0 to 3
    } pripady[] = {
        {"half", 10.50, {10.50, 11, 11, 10}},
        {"below half", 10.49, {10.49, 10, 11, 10}},
        {"negative half", -10.50, {-10.50, -11, -11, -10}},
        {"negative below half", -10.49, {-10.49, -10, -11, -10}},
        {"whole crowns stay", 10.0, {10.0, 10, 10, 10}},
        {"negative whole crowns stay", -10.0, {-10.0, -10, -10, -10}},
        {"sum that is a whole crown in decimals", 0.1 + 0.2 + 0.7, {0.1 + 0.2 + 0.7, 1, 1, 1}},
        {"difference that is zero in decimals", 0.1 + 0.2 - 0.3, {0.1 + 0.2 - 0.3, 0, 0, 0}},
        {"half one ulp short", std::nextafter(2.5, 0.0), {std::nextafter(2.5, 0.0), 3, 3, 2}},
    };
    for (const auto& p : pripady)
        for (int rezim = 0; rezim < 4; ++rezim)
            EXPECT_EQ(zaokrouhli(rezim, p.castka), p.vysledky[rezim])
                << p.nazev << ", mode " << rezim;
}

TEST(Zaokrouhleni, UnknownModeKeepsTheAmount)
{
    EXPECT_EQ(zaokrouhli(4, 10.49), 10.49);
    EXPECT_EQ(zaokrouhli(-1, 10.49), 10.49);
}

TEST(Zaokrouhleni, ToDecimalsHalvesAwayFromZeroOrTruncated)
{
    const struct {
        const char* nazev;
        int mista;
        bool oriznout;
        double castka;
        double vysledek;
    } pripady[] = {
        {"1.005 stored below the half", 2, false, 1.005, 1.01},
        {"2.675 stored below the half", 2, false, 2.675, 2.68},
        {"negative half away from zero", 2, false, -1.005, -1.01},
        {"sum with binary noise", 2, false, 0.1 + 0.2, 0.3},
        {"below half", 2, false, 1.004999, 1.0},
        {"whole crowns", 0, false, 2.5, 3},
        {"negative whole crowns", 0, false, -2.5, -3},
        {"VAT coefficient", 4, false, 21.0 / 121.0, 0.1736},
        {"four decimals half", 4, false, 1.00005, 1.0001},
        {"carry through all digits", 2, false, 999999999999.995, 1000000000000.0},
        {"large amount keeps its haléře", 2, false, 12345678901.005, 12345678901.01},
        {"truncated keeps a typed value", 2, true, 0.29, 0.29},
        {"truncated", 2, true, 1.239, 1.23},
        {"truncated negative toward zero", 2, true, -1.239, -1.23},
        {"truncated to whole", 0, true, 7.99, 7},
        {"tiny negative gives plain zero", 2, false, -0.004, 0.0},
    };
    for (const auto& p : pripady) {
        const double vysledek = zaokrouhli_na(p.mista, p.oriznout, p.castka);
        EXPECT_EQ(vysledek, p.vysledek) << p.nazev;
        EXPECT_FALSE(std::signbit(vysledek) && vysledek == 0.0) << p.nazev << ": negative zero";
    }
    EXPECT_EQ(zaokrouhli_na_halere(2.675), 2.68);
    EXPECT_EQ(zaokrouhli_na_halere(-2.675), -2.68);
}

TEST(Zaokrouhleni, VatFromBaseAndFromGross)
{
    const struct {
        const char* nazev;
        double (*funkce)(bool, double, double);
        bool cele_koruny;
        double a; // base for the first, rate for the second
        double b; // rate for the first, gross amount for the second
        double dph;
    } pripady[] = {
        {"from base", dph_ze_zakladu, false, 270, 21, 56.70},
        {"from base in whole crowns", dph_ze_zakladu, true, 270, 21, 57},
        {"from base, typed half", dph_ze_zakladu, false, 21.5, 21, 4.52},
        {"from negative base", dph_ze_zakladu, false, -21.5, 21, -4.52},
        {"from gross by the coefficient 0.1736", dph_z_castky, false, 21, 121, 21.01},
        {"from gross in whole crowns", dph_z_castky, true, 21, 121, 21},
        {"from gross at 12 %", dph_z_castky, false, 12, 112, 12.00},
        {"from gross at 0 %", dph_z_castky, false, 0, 500, 0},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(p.funkce(p.cele_koruny, p.a, p.b), p.dph) << p.nazev;
}

TEST(Zaokrouhleni, VatFromBaseMatchesIntegerArithmeticForEveryHaler)
{
    // Bases 0.00 to 1 000.00 at the rates in use: in haléře the exact VAT is (b * r + 50) div 100.
    for (int sazba : {10, 12, 15, 21})
        for (long long haler = 0; haler <= 100000; ++haler) {
            const double ocekavana = static_cast<double>((haler * sazba + 50) / 100) / 100.0;
            const double dph = dph_ze_zakladu(false, static_cast<double>(haler) / 100.0, sazba);
            if (dph != ocekavana) {
                ADD_FAILURE() << "base " << haler << " haléřů at " << sazba << " %: " << dph
                              << " instead of " << ocekavana;
                return;
            }
        }
}
