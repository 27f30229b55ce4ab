#include "core/codec.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Codec, RoundTripsCzechTextThroughHex)
{
    const Codec codec(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    for (const QString& text : {QStringLiteral("SYSDBA"), QStringLiteral("heslo s mezerou a čárkou, ř"),
                                QStringLiteral("12345678")}) {
        const QString sifra = codec.zasifruj(text);
        EXPECT_NE(sifra, text);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(sifra).hasMatch()) << sifra.toStdString();
        EXPECT_EQ(codec.desifruj(sifra).value_or(QString()), text);
    }
}

TEST(Codec, RejectsForeignOrDamagedCipherText)
{
    const Codec a(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    const Codec b(QStringLiteral("{99999999-2222-3333-4444-555555555555}"));
    const QString sifra = a.zasifruj(QStringLiteral("lucernapo"));
    EXPECT_NE(b.desifruj(sifra).value_or(QString()), QStringLiteral("lucernapo"));
    EXPECT_FALSE(a.desifruj(QStringLiteral("not hex")).has_value());
    EXPECT_FALSE(a.desifruj(sifra.left(10)).has_value());
}
