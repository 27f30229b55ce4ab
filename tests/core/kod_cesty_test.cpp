#include "core/kod_cesty.h"

#include <gtest/gtest.h>

TEST(KodCesty, KermitCrcModulo99999PaddedToFive)
{
    const struct {
        const char* text;
        const char* kod;
    } pripady[] = {
        {"abc", "22761"},
        {"", "00000"},
        {"123456789", "08585"},            // CRC 0x2189
        {"C:\\Tarvel8", "03373"},
        {"/opt/tarvel", "23589"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(kod_cesty(QString::fromUtf8(p.text)), QString::fromLatin1(p.kod)) << p.text;
}

TEST(KodCesty, OnlyTheLowByteOfEachCharacterCounts)
{
    // "č" is U+010D: its low byte is 0x0D, the same as a carriage return.
    EXPECT_EQ(kod_cesty(QStringLiteral("a\u010Db")), kod_cesty(QStringLiteral("a\rb")));
}
