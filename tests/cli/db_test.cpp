#include "cli/prikazy.h"
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/prostredi.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
struct Beh {
    int kod;
    QString vystup, chyby;
};

Beh spust(const QStringList& argumenty)
{
    QString vystup, chyby;
    QTextStream v(&vystup), c(&chyby);
    const int kod = spust_cli(argumenty, v, c);
    v.flush();
    c.flush();
    return {kod, vystup, chyby};
}
} // namespace

TEST(TarvelCliDb, CreateInfoAndUpgrade)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("nova.fdb"));
    const Beh vytvor = spust({QStringLiteral("db"), QStringLiteral("create"), soubor, QStringLiteral("--sample")});
    ASSERT_EQ(vytvor.kod, 0) << vytvor.chyby.toStdString();

    const Beh info = spust({QStringLiteral("db"), QStringLiteral("info"), soubor});
    EXPECT_EQ(info.kod, 0) << info.chyby.toStdString();
    EXPECT_EQ(info.vystup, QStringLiteral("datovy_model=25\nnazev=Vzorová firma\nrok=2023\ntabulek=73\n"));

    const Beh znovu = spust({QStringLiteral("db"), QStringLiteral("create"), soubor});
    EXPECT_EQ(znovu.kod, 1);
    EXPECT_TRUE(znovu.chyby.contains(QStringLiteral("Soubor již existuje"))) << znovu.chyby.toStdString();

    // An old database: the reconstructed version 2, brought up to date by the command.
    const QString stara = slozka.filePath(QStringLiteral("stara.fdb"));
    ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
    UmisteniDatabaze kde;
    kde.soubor = stara;
    kde.uzivatel = QStringLiteral("SYSDBA");
    ASSERT_TRUE(vytvor_ze_skriptu(kde, text_souboru(QStringLiteral(TARVEL_ZDROJE "/tests/data/model_v2.sql"))).ok());
    const Beh upgrade = spust({QStringLiteral("db"), QStringLiteral("upgrade"), stara});
    EXPECT_EQ(upgrade.kod, 0) << upgrade.chyby.toStdString();
    const QStringList radky = upgrade.vystup.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 24);
    EXPECT_EQ(radky.first(), QStringLiteral("update3"));
    EXPECT_EQ(radky.last(), QStringLiteral("datovy_model=25"));
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("upgrade"), stara}).vystup, QStringLiteral("datovy_model=25\n"));

    for (const QStringList& spatne : {QStringList{QStringLiteral("db")}, QStringList{QStringLiteral("db"), QStringLiteral("info")},
                                      QStringList{QStringLiteral("db"), QStringLiteral("smaz"), soubor}})
        EXPECT_EQ(spust(spatne).kod, 2);
    EXPECT_EQ(spust({QStringLiteral("db"), QStringLiteral("info"), slozka.filePath(QStringLiteral("chybi.fdb"))}).kod, 1);
}
