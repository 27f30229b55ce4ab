#include "firebird_server.h"

#include "db/firebird_koren.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString program_serveru = QStringLiteral("/usr/sbin/firebird");

int volny_port()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

} // namespace

FirebirdServer::FirebirdServer(const QString& heslo)
{
    chyba_ = priprav(heslo);
}

QString FirebirdServer::priprav(const QString& heslo)
{
    if (!QFileInfo(program_serveru).isExecutable())
        return QStringLiteral("%1 není nainstalován (balík firebird3.0-server)").arg(program_serveru);
    port_ = volny_port();
    if (port_ == 0)
        return QStringLiteral("žádný volný port na 127.0.0.1");
    const QString koren = koren_.path();
    const QString bezpecnost = koren + QStringLiteral("/security3.fdb");
    const QByteArray konfigurace = QStringLiteral(
        "ServerMode = Super\nRemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
        "AuthServer = Srp\nUserManager = Srp\nWireCrypt = Enabled\n").arg(port_).arg(bezpecnost).toUtf8();
    if (const Stav stav = vytvor_koren_firebirdu(koren, konfigurace); !stav)
        return stav.chyba();
    QDir().mkpath(koren + QStringLiteral("/lock"));
    QDir().mkpath(slozka_dat());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), koren);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), koren + QStringLiteral("/lock"));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));

    // The security database, made through the engine embedded in isql, with the password
    // the test chose; passed on isql's input, not its command line.
    QProcess isql;
    isql.setProcessEnvironment(env);
    // In UTF8, as clients send their passwords: a user made over a connection without a
    // character set gets a password no client with Czech letters in it can give.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"), QStringLiteral("UTF8")});
    if (!isql.waitForStarted())
        return QStringLiteral("isql-fb nelze spustit");
    QString heslo_sql = heslo;
    heslo_sql.replace(QLatin1Char('\''), QStringLiteral("''"));
    isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\nINPUT '/usr/share/firebird/3.0/security.sql';\n"
                              "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\nQUIT;\n")
                   .arg(bezpecnost, heslo_sql).toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return QStringLiteral("bezpečnostní databázi nelze připravit: ") + QString::fromUtf8(isql.readAllStandardError());

    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(program_serveru, {});
    if (!server_.waitForStarted())
        return QStringLiteral("server nelze spustit: ") + server_.errorString();
    QDeadlineTimer limit(30000);
    while (!limit.hasExpired()) {
        QTcpSocket pokus;
        pokus.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (pokus.waitForConnected(200))
            return {};
        if (server_.state() == QProcess::NotRunning)
            return QStringLiteral("server skončil: ") + QString::fromUtf8(server_.readAll());
        QThread::msleep(50);
    }
    return QStringLiteral("server nepřijímá spojení na portu %1").arg(port_);
}

FirebirdServer::~FirebirdServer()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

QString FirebirdServer::slozka_dat() const
{
    return koren_.path() + QStringLiteral("/data");
}
