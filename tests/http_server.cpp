#include "http_server.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray duvod(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

HttpServer::HttpServer() : server_(new QTcpServer(this))
{
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* spojeni = server_->nextPendingConnection()) {
            spojeni->setParent(this);
            connect(spojeni, &QTcpSocket::readyRead, this, [this, spojeni] { obsluz(spojeni); });
            connect(spojeni, &QTcpSocket::disconnected, spojeni, &QObject::deleteLater);
        }
    });
}

HttpServer::~HttpServer() = default;

QString HttpServer::adresa() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void HttpServer::odpovez(const QString& cil, int status, const QByteArray& telo, const QByteArray& typ)
{
    odpovedi_.insert(cil, {status, telo, typ});
}

QByteArray HttpServer::data(const QString& soubor)
{
    QFile f(QStringLiteral(TARVEL_ZDROJE "/tests/data/") + soubor);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Chybí testovací data %s", qPrintable(soubor));
    return f.readAll();
}

void HttpServer::odpovez_souborem(const QString& cil, const QString& soubor, int status)
{
    const QByteArray typ = soubor.endsWith(QLatin1String(".xml")) ? QByteArrayLiteral("text/xml; charset=UTF-8")
                                                                   : QByteArrayLiteral("application/json");
    odpovez(cil, status, data(soubor), typ);
}

void HttpServer::zavri()
{
    server_->close();
}

void HttpServer::obsluz(QTcpSocket* spojeni)
{
    if (spojeni->property("precteno").toBool())
        return;
    QByteArray prijato = spojeni->property("prijato").toByteArray() + spojeni->readAll();
    spojeni->setProperty("prijato", prijato);
    if (!prijato.contains("\r\n\r\n"))
        return;
    spojeni->setProperty("precteno", true);
    const QList<QByteArray> radek = prijato.left(prijato.indexOf("\r\n")).split(' ');
    const QString cil = QString::fromLatin1(radek.value(1));
    pozadavky_ << cil;
    if (pri_pozadavku)
        pri_pozadavku(cil);

    switch (rezim_) {
    case Rezim::Mlcet:
        return;
    case Rezim::Kapat: {
        spojeni->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n{");
        auto* kapka = new QTimer(spojeni);
        connect(kapka, &QTimer::timeout, spojeni, [spojeni] { spojeni->write(" "); });
        kapka->start(20);
        return;
    }
    case Rezim::KapatPoKouskach: {
        spojeni->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n{\r\n");
        auto* kapka = new QTimer(spojeni);
        connect(kapka, &QTimer::timeout, spojeni, [this, spojeni] {
            spojeni->write("1\r\n \r\n");
            ++odeslano_;
        });
        kapka->start(20);
        return;
    }
    case Rezim::Nekonecne: {
        spojeni->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Refilled whenever the socket has sent what it held, so the body never ends and
        // never waits for anything but the client.
        const QByteArray kus(64 * 1024, ' ');
        const QByteArray ramec = QByteArray::number(kus.size(), 16) + "\r\n" + kus + "\r\n";
        auto dopln = [this, spojeni, ramec, velikost = kus.size()] {
            while (spojeni->state() == QAbstractSocket::ConnectedState && spojeni->bytesToWrite() < 4 * ramec.size()) {
                spojeni->write(ramec);
                odeslano_ += velikost;
            }
        };
        connect(spojeni, &QTcpSocket::bytesWritten, spojeni, dopln);
        dopln();
        return;
    }
    case Rezim::Chyba500:
        posli(spojeni, {500, "Internal Server Error", "text/plain"});
        return;
    case Rezim::Smeti:
        posli(spojeni, {200, "<html><body><h1>Služba je dočasně mimo provoz</h1>{\"ico\":</body></html>",
                        "text/html; charset=UTF-8"});
        return;
    case Rezim::Odpovidat:
        break;
    }
    const auto odpoved = odpovedi_.constFind(cil);
    posli(spojeni, odpoved != odpovedi_.cend() ? *odpoved : Odpoved{404, "Not Found", "text/plain"});
}

void HttpServer::posli(QTcpSocket* spojeni, const Odpoved& odpoved)
{
    spojeni->write("HTTP/1.1 " + QByteArray::number(odpoved.status) + ' ' + duvod(odpoved.status)
                   + "\r\nContent-Type: " + odpoved.typ + "\r\nContent-Length: " + QByteArray::number(odpoved.telo.size())
                   + "\r\nConnection: close\r\n\r\n" + odpoved.telo);
    spojeni->disconnectFromHost();
}
