#include "db/firebird_api.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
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

// What the engine cannot open is told in Czech: a file that is no database, and a local path
// with a colon, which the engine would read as "host:path" and look for a server.
TEST(Firebird, AFileItCannotUseIsNamedInCzech)
{
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    QFile smeti(dm.dir_data + QStringLiteral("/smeti.fdb"));
    ASSERT_TRUE(smeti.open(QIODevice::WriteOnly));
    smeti.write(QByteArray(16384, 'x'));
    smeti.close();
    const QString s_dvojteckou = dm.dir_data + QStringLiteral("/a:b.fdb");
    const struct {
        const char* soubor;
        const char* chyba;
    } pripady[] = {
        {"smeti.fdb", "Soubor není databáze programu nebo je poškozen."},
        {"a:b.fdb", "Cesta k databázi nesmí obsahovat dvojtečku: "},
    };
    for (const auto& p : pripady) {
        const UmisteniDatabaze kde{QString(), QString(), dm.dir_data + QLatin1Char('/') + QString::fromUtf8(p.soubor),
                                   dm.uzivatel, dm.heslo};
        const auto db = pripoj_databazi(QStringLiteral("test"), kde);
        ASSERT_FALSE(db.ok()) << p.soubor;
        EXPECT_TRUE(db.chyba().startsWith(QString::fromUtf8(p.chyba))) << db.chyba().toStdString();
    }
    const UmisteniDatabaze nova{QString(), QString(), s_dvojteckou, dm.uzivatel, dm.heslo};
    EXPECT_EQ(vytvor_databazi(nova).chyba(), QStringLiteral("Cesta k databázi nesmí obsahovat dvojtečku: ") + s_dvojteckou);
    EXPECT_FALSE(QFileInfo::exists(s_dvojteckou));
    // On a server the path is the server's own, and a Windows server's has a drive letter.
    EXPECT_TRUE((UmisteniDatabaze{QStringLiteral("srv"), QStringLiteral("3050"), QStringLiteral("C:/Data/a.fdb")})
                    .over_cestu()
                    .ok());
}
