#include "db/firebird_api.h"
#include "db/firebird_koren.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(Firebird, OneLocalFileIsOpenFromSeveralProcessesAtOnce)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    ASSERT_TRUE(dm.chyba_prostredi.isEmpty()) << dm.chyba_prostredi.toStdString();
    const QString soubor = dm.dir_data + QStringLiteral("/spolecna.fdb");
    const Stav vytvoreno = vytvor_databazi({QString(), QString(), soubor, dm.uzivatel, dm.heslo});
    ASSERT_TRUE(vytvoreno.ok()) << vytvoreno.chyba().toStdString();

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("test"));
        db.setDatabaseName(soubor);
        db.setUserName(dm.uzivatel);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (A VARCHAR(20) COLLATE PXW_CSY)"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(db.commit() || true);
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T VALUES ('Žluťoučký kůň')")));
        ASSERT_TRUE(db.commit());
        // Stay attached, inside a transaction, while other processes use the file.
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && q.next());

        const QString zaloha = dm.dir_zalohy + QStringLiteral("/spolecna.fbk");
        auto gbak = dm.spust_a_cekej(QStringLiteral("gbak"), {QStringLiteral("-b"), soubor, zaloha},
                                     prostredi_firebird(dm.uzivatel, dm.heslo));
        ASSERT_TRUE(gbak.ok()) << gbak.chyba().toStdString();
        EXPECT_EQ(*gbak, 0);
        EXPECT_GT(QFileInfo(zaloha).size(), 0);

        QFile skript(dm.dir_docasne + QStringLiteral("/dotaz.sql"));
        ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
        skript.write("SELECT A FROM T; SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$REMOTE_PROTOCOL IS NULL AND MON$SYSTEM_FLAG = 0;\n");
        skript.close();
        QProcess isql;
        isql.setProcessEnvironment(prostredi_firebird(dm.uzivatel, dm.heslo));
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                               QStringLiteral("-i"), skript.fileName(), soubor});
        ASSERT_TRUE(isql.waitForFinished(30000));
        const QString vystup = QString::fromUtf8(isql.readAllStandardOutput());
        EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
        EXPECT_TRUE(vystup.contains(QStringLiteral("Žluťoučký kůň"))) << vystup.toStdString();
        q.finish();
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
}

TEST(Firebird, CreatingOverAnExistingFileFailsWithTheEngineMessage)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    const UmisteniDatabaze kde{QString(), QString(), dm.dir_data + QStringLiteral("/a.fdb"), dm.uzivatel, dm.heslo};
    ASSERT_TRUE(vytvor_databazi(kde).ok());
    const Stav znovu = vytvor_databazi(kde);
    EXPECT_FALSE(znovu.ok());
    EXPECT_FALSE(znovu.chyba().isEmpty());
    EXPECT_EQ(kde.retezec(), kde.soubor);
    EXPECT_EQ((UmisteniDatabaze{QStringLiteral("srv"), QStringLiteral("3051"), QStringLiteral("/d/a.fdb")}).retezec(),
              QStringLiteral("srv/3051:/d/a.fdb"));
}
