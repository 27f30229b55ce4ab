#include "core/cesty.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Cesty, WindowsPathFindsExistingComponentsInAnyCase)
{
    QTemporaryDir slozka;
    QDir(slozka.path()).mkpath(QStringLiteral("T7/Data/Ucet"));
    const QString zadana = slozka.path() + QStringLiteral("\\t7\\DATA\\ucet");
    EXPECT_EQ(mistni_cesta(zadana), slozka.path() + QStringLiteral("/T7/Data/Ucet"));
    EXPECT_EQ(mistni_cesta(slozka.path() + QStringLiteral("\\t7\\nove\\DATA")),
              slozka.path() + QStringLiteral("/T7/nove/DATA"));
    EXPECT_EQ(mistni_cesta(QString()), QString());
}
