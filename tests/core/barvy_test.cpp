// The marking colours by index.
#include "core/barvy.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

TEST(Barvy, ColourOfAnIndex)
{
    const struct {
        int index;
        const char* nazev;
        int r, g, b;
    } pripady[] = {
        {0, "Bílá", 255, 255, 255},  {1, "žlutá", 255, 255, 0}, {2, "oranžová", 255, 128, 0},
        {7, "hnědá", 128, 64, 64},   {8, "šedá", 128, 128, 128}, {9, "bílá", 255, 255, 255},
        {-1, "bílá", 255, 255, 255},
    };
    for (const auto& p : pripady) {
        const BarvaIndexu barva = barva_indexu(p.index);
        EXPECT_EQ(barva.nazev, QString::fromUtf8(p.nazev)) << p.index;
        EXPECT_EQ(barva.r, p.r) << p.index;
        EXPECT_EQ(barva.g, p.g) << p.index;
        EXPECT_EQ(barva.b, p.b) << p.index;
    }
}
