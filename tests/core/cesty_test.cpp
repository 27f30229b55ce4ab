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

TEST(Cesty, DriveLetterStartsInItsMappedFolderAndAnUnmappedDriveFindsNothing)
{
    QTemporaryDir slozka;
    QDir(slozka.path()).mkpath(QStringLiteral("T7/Data"));
    const Jednotky jednotky{{QLatin1Char('C'), slozka.path() + QStringLiteral("/")}};
    const struct {
        const char* zadana;
        QString ocekavana;
    } pripady[] = {
        {"C:\\T7\\DATA", slozka.path() + QStringLiteral("/T7/Data")},
        {"c:/t7/data/", slozka.path() + QStringLiteral("/T7/Data")},
        {"C:\\", slozka.path()},
        {"C:t7", slozka.path() + QStringLiteral("/T7")},
        {"D:\\T7\\DATA", QStringLiteral("D:/T7/DATA")},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(mistni_cesta(QString::fromUtf8(p.zadana), jednotky), p.ocekavana) << p.zadana;
    EXPECT_EQ(mistni_cesta(slozka.path() + QStringLiteral("\\t7"), jednotky), slozka.path() + QStringLiteral("/T7"));
}
