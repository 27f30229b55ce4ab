#include "core/barvy.h"

BarvaIndexu barva_indexu(int index)
{
    switch (index) {
    case 0:
        return {QStringLiteral("Bílá"), 255, 255, 255};
    case 1:
        return {QStringLiteral("žlutá"), 255, 255, 0};
    case 2:
        return {QStringLiteral("oranžová"), 255, 128, 0};
    case 3:
        return {QStringLiteral("červená"), 255, 0, 0};
    case 4:
        return {QStringLiteral("fialová"), 255, 0, 255};
    case 5:
        return {QStringLiteral("modrá"), 0, 0, 255};
    case 6:
        return {QStringLiteral("zelená"), 0, 128, 0};
    case 7:
        return {QStringLiteral("hnědá"), 128, 64, 64};
    case 8:
        return {QStringLiteral("šedá"), 128, 128, 128};
    default:
        return {QStringLiteral("bílá"), 255, 255, 255};
    }
}
