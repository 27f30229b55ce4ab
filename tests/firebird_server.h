#pragma once
// A Firebird server of the installed package, started for one test on 127.0.0.1 on a free
// port, with its own root, security database and SYSDBA password; stopped when destroyed.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FirebirdServer {
public:
    explicit FirebirdServer(const QString& heslo);
    ~FirebirdServer();

    bool bezi() const { return chyba_.isEmpty(); }
    QString chyba() const { return chyba_; } // why it could not start
    int port() const { return port_; }
    QString slozka_dat() const; // where the server keeps company files

private:
    QString priprav(const QString& heslo);

    QTemporaryDir koren_;
    QProcess server_;
    int port_ = 0;
    QString chyba_;
};
