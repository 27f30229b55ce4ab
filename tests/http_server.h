#pragma once
// A small HTTP server on 127.0.0.1 for tests of network clients, running in the test's own
// thread (the client's waiting loop serves it). It answers canned responses by request target
// (path and query, as sent) and can fail the ways real servers do: never answer, trickle
// bytes forever (with a length or in chunks), stream an endless chunked body as fast as the
// client reads, answer 500, or answer 200 with a page that is not what was asked for.
// Every request is counted, including those it never answers.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

class HttpServer : public QObject {
public:
    enum class Rezim { Odpovidat, Mlcet, Kapat, KapatPoKouskach, Nekonecne, Chyba500, Smeti };

    HttpServer();
    ~HttpServer() override;

    // "http://127.0.0.1:PORT", no trailing slash.
    QString adresa() const;
    // A canned response for one target; an unknown target gets a plain 404 page.
    void odpovez(const QString& cil, int status, const QByteArray& telo,
                 const QByteArray& typ = QByteArrayLiteral("application/json"));
    // The body from a file under tests/data (status 200 unless given), typed by its suffix.
    void odpovez_souborem(const QString& cil, const QString& soubor, int status = 200);
    void nastav_rezim(Rezim rezim) { rezim_ = rezim; }
    // From now on connections are refused.
    void zavri();

    int pocet_pozadavku() const { return pozadavky_.size(); }
    // Bytes of bodies handed to the connections so far (the endless and trickling modes).
    qint64 odeslano() const { return odeslano_; }
    const QStringList& pozadavky() const { return pozadavky_; }

    static QByteArray data(const QString& soubor);

    // Called with each request's target before it is answered, while the client waits.
    std::function<void(const QString& cil)> pri_pozadavku;

private:
    struct Odpoved {
        int status;
        QByteArray telo, typ;
    };
    void obsluz(QTcpSocket* spojeni);
    void posli(QTcpSocket* spojeni, const Odpoved& odpoved);

    QTcpServer* server_;
    QHash<QString, Odpoved> odpovedi_;
    QStringList pozadavky_;
    Rezim rezim_ = Rezim::Odpovidat;
    qint64 odeslano_ = 0;
};
