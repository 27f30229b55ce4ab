#include "core/znaky_cp1250.h"
#include "gtest_qt.h"

#include <gtest/gtest.h>

TEST(ZnakyCp1250, FindsEveryCharacterWindows1250CannotHold)
{
    struct Pripad {
        const char* nazev;
        QString text;
        QString mimo;
    };
    const Pripad pripady[] = {
        {"cesky text", QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy §€„“"), {}},
        {"otaznik sam", QStringLiteral("Kolik? 100 %"), {}},
        {"emoji", QStringLiteral("Dodávka 🚚 zítra 🚚"), QStringLiteral("🚚")},
        {"azbuka a cinstina", QStringLiteral("Иван 北京"), QStringLiteral("Иван北京")},
        {"prazdny", QString(), {}},
    };
    for (const Pripad& p : pripady) {
        EXPECT_EQ(znaky_mimo_cp1250(p.text), p.mimo) << p.nazev;
        EXPECT_EQ(kontrola_cp1250(QStringLiteral("Firma"), p.text).isEmpty(), p.mimo.isEmpty()) << p.nazev;
    }
}
