// tarvel-cli zaloha and obnova on the sample company with the real gbak: the backup's file and
// its verification as printed, and its restore into a new file only.
#include "cli/beh_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TarvelCliZaloha, BacksUpVerifiedAndRestoresIntoANewFileOnly)
{
    QTemporaryDir slozka;
    const QString firma = slozka.filePath(QStringLiteral("firma.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), firma));
    QFile::setPermissions(firma, QFile::ReadOwner | QFile::WriteOwner);
    const QString cil = slozka.filePath(QStringLiteral("zalohy"));
    QDir().mkpath(cil);

    const Beh zaloha = spust({QStringLiteral("zaloha"), QStringLiteral("--cil"), cil, firma});
    ASSERT_EQ(zaloha.kod, 0) << zaloha.chyby.toStdString();
    const QRegularExpressionMatch shoda =
        QRegularExpression(QStringLiteral("^Záloha: (.*/firma_\\d{8}-\\d{6}\\.fbk)\nověřeno \\(porovnáno tabulek: 73, řádků: \\d+\\)\n$"))
            .match(zaloha.vystup);
    ASSERT_TRUE(shoda.hasMatch()) << zaloha.vystup.toStdString();
    const QString soubor = shoda.captured(1);
    EXPECT_EQ(QFileInfo(soubor).absolutePath(), cil);

    const Beh neoverena = spust({QStringLiteral("zaloha"), QStringLiteral("--bez-overeni"), QStringLiteral("--cil"), cil, firma});
    ASSERT_EQ(neoverena.kod, 0) << neoverena.chyby.toStdString();
    EXPECT_TRUE(neoverena.vystup.endsWith(QStringLiteral("\nneověřeno\n"))) << neoverena.vystup.toStdString();
    EXPECT_EQ(QDir(cil).entryList({QStringLiteral("*.fbk")}).size(), 2) << "a backup of the same second keeps the first";

    const QString obnovena = slozka.filePath(QStringLiteral("obnovena.fdb"));
    const Beh obnova = spust({QStringLiteral("obnova"), soubor, QStringLiteral("--do"), obnovena});
    ASSERT_EQ(obnova.kod, 0) << obnova.chyby.toStdString();
    EXPECT_EQ(obnova.vystup, QStringLiteral("Obnoveno: ") + obnovena + QLatin1Char('\n'));
    const Beh info = spust({QStringLiteral("db"), QStringLiteral("info"), obnovena});
    EXPECT_EQ(info.vystup, spust({QStringLiteral("db"), QStringLiteral("info"), firma}).vystup);

    const qint64 velikost = QFileInfo(obnovena).size();
    const Beh znovu = spust({QStringLiteral("obnova"), soubor, QStringLiteral("--do"), obnovena});
    EXPECT_EQ(znovu.kod, 1);
    EXPECT_EQ(QFileInfo(obnovena).size(), velikost);
}
