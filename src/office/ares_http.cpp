#include "office/ares_http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

namespace {

// An answer of the register is a few kilobytes; anything far bigger is not one.
constexpr qint64 nejvetsi_odpoved = 4 * 1024 * 1024;

class SystemovaProxy : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& dotaz) override
    {
        // A proxy is never the way to this machine, whatever the environment says.
        const QString stroj = dotaz.peerHostName();
        if (stroj.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(stroj).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(dotaz);
    }
};

bool je_odpoved_serveru(QNetworkReply::NetworkError chyba)
{
    // Content and server errors come with a status line and a body; the others
    // (connection, proxy, protocol, abort) leave no whole answer.
    return chyba == QNetworkReply::NoError
        || (chyba >= QNetworkReply::ContentAccessDenied && chyba <= QNetworkReply::UnknownContentError)
        || (chyba >= QNetworkReply::InternalServerError && chyba <= QNetworkReply::UnknownServerError);
}

} // namespace

bool http_k_dispozici(const QUrl& adresa)
{
#if QT_CONFIG(ssl)
    if (adresa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return QSslSocket::supportsSsl();
    return true;
#else
    return adresa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
#endif
}

std::optional<HttpOdpoved> http_get(const QUrl& adresa, int casovy_limit_ms)
{
    QNetworkAccessManager spravce;
    spravce.setProxyFactory(new SystemovaProxy);
    QNetworkRequest pozadavek(adresa);
    pozadavek.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Tarvel"));
    pozadavek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pozadavek.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    std::unique_ptr<QNetworkReply> odpoved(spravce.get(pozadavek));
    // Qt's own buffer is bounded too, so an endless body cannot pile up before we look at it.
    odpoved->setReadBufferSize(64 * 1024);
    QByteArray telo;
    bool preruseno = false;
    QEventLoop smycka;
    QElapsedTimer uplynulo;
    uplynulo.start();
    auto prerus = [&] {
        if (preruseno)
            return;
        preruseno = true;
        odpoved->abort();
    };
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, odpoved.get(), prerus);
    // Bytes are counted as they arrive, whatever the server says of the length; a stream that
    // floods the event loop is also checked against the clock here.
    QObject::connect(odpoved.get(), &QNetworkReply::readyRead, odpoved.get(), [&] {
        telo += odpoved->readAll();
        if (telo.size() > nejvetsi_odpoved || uplynulo.hasExpired(casovy_limit_ms))
            prerus();
    });
    QObject::connect(odpoved.get(), &QNetworkReply::finished, &smycka, &QEventLoop::quit);
    // The limit covers the whole request, so a server that trickles bytes cannot hold us.
    limit.start(qMax(1, casovy_limit_ms));
    if (!odpoved->isFinished())
        smycka.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    const QVariant status = odpoved->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (preruseno || !status.isValid() || !je_odpoved_serveru(odpoved->error()))
        return std::nullopt;
    telo += odpoved->readAll();
    if (telo.size() > nejvetsi_odpoved)
        return std::nullopt;
    return HttpOdpoved{status.toInt(), telo};
}
