#include "cli/beh_cli.h"

#include <gtest/gtest.h>


TEST(TarvelCli, VersionHelpAndWrongUsage)
{
    const Beh verze = spust({QStringLiteral("--version")});
    EXPECT_EQ(verze.kod, 0);
    EXPECT_EQ(verze.vystup, QStringLiteral("tarvel-cli " TARVEL_VERZE "\n"));

    const Beh napoveda = spust({QStringLiteral("help")});
    EXPECT_EQ(napoveda.kod, 0);
    EXPECT_TRUE(napoveda.vystup.contains(QStringLiteral("--version")));

    for (const QStringList& spatne : {QStringList{}, QStringList{QStringLiteral("neznamy")}}) {
        const Beh beh = spust(spatne);
        EXPECT_EQ(beh.kod, 2);
        EXPECT_TRUE(beh.vystup.isEmpty());
        EXPECT_TRUE(beh.chyby.contains(QStringLiteral("Použití"))) << beh.chyby.toStdString();
    }
}
