#pragma once
// The nine colours a record can be marked with, by their stored index. Kept as plain RGB so
// that logic without a GUI can hand them on.
#include <QString>

struct BarvaIndexu {
    QString nazev;
    int r = 255;
    int g = 255;
    int b = 255;
};

// 0 "Bílá" white, 1 "žlutá", 2 "oranžová", 3 "červená", 4 "fialová", 5 "modrá", 6 "zelená",
// 7 "hnědá", 8 "šedá"; any other index is white named "bílá".
BarvaIndexu barva_indexu(int index);
