#include "app/ping.h"

#include <QDateTime>
#include <QDeadlineTimer>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const QString v_poradku = QStringLiteral("Komunikace se serverem v pořádku.");
const QString selhala = QStringLiteral("Komunikace se serverem SELHALA!");

#ifdef Q_OS_UNIX

// Every IPv4 address a name has, in the resolver's order.
QList<in_addr> adresy(const QString& nazev, QString* chyba)
{
    addrinfo pozadavek{};
    pozadavek.ai_family = AF_INET;
    pozadavek.ai_socktype = SOCK_DGRAM;
    addrinfo* vysledek = nullptr;
    const int kod = getaddrinfo(nazev.toUtf8().constData(), nullptr, &pozadavek, &vysledek);
    QList<in_addr> seznam;
    if (kod != 0) {
        if (chyba)
            *chyba = QString::fromLocal8Bit(gai_strerror(kod));
        return seznam;
    }
    for (addrinfo* a = vysledek; a; a = a->ai_next)
        seznam << reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
    freeaddrinfo(vysledek);
    return seznam;
}

class Soket {
public:
    explicit Soket(int fd) : fd_(fd) {}
    ~Soket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Soket(const Soket&) = delete;
    Soket& operator=(const Soket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

#endif

} // namespace

VysledekPingu ping(const QString& server, int limit_ms)
{
    using D = VysledekPingu::Druh;
#ifdef Q_OS_UNIX
    QString chyba;
    const QList<in_addr> cile = adresy(server.trimmed(), &chyba);
    if (cile.isEmpty())
        return {D::NeznamyNazev,
                QStringLiteral("Název serveru „%1“ nelze převést na adresu IPv4 (%2).").arg(server.trimmed(), chyba)};

    const Soket soket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP));
    if (soket.fd() < 0)
        return {D::Nedostupny, QStringLiteral("Ověření spojení se serverem (ping) není v tomto systému dostupné: %1")
                                   .arg(QString::fromLocal8Bit(std::strerror(errno)))};

    // The kernel puts its own identifier and the checksum into an unprivileged echo.
    const quint16 poradi = quint16(QDateTime::currentMSecsSinceEpoch() & 0xffff);
    QByteArray paket(sizeof(icmphdr), '\0');
    auto* hlavicka = reinterpret_cast<icmphdr*>(paket.data());
    hlavicka->type = ICMP_ECHO;
    hlavicka->un.echo.sequence = htons(poradi);
    paket += QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss.zzz")).toLatin1();

    sockaddr_in cil{};
    cil.sin_family = AF_INET;
    cil.sin_addr = cile.last();
    if (::sendto(soket.fd(), paket.constData(), size_t(paket.size()), 0, reinterpret_cast<sockaddr*>(&cil), sizeof cil)
        < 0)
        return {D::Neodpovida, selhala};

    const QDeadlineTimer limit(limit_ms);
    while (!limit.hasExpired()) {
        pollfd cekani{soket.fd(), POLLIN, 0};
        const int pripraveno = ::poll(&cekani, 1, int(qMax<qint64>(0, limit.remainingTime())));
        if (pripraveno < 0 && errno == EINTR)
            continue;
        if (pripraveno <= 0)
            break;
        char odpoved[1500];
        const ssize_t delka = ::recv(soket.fd(), odpoved, sizeof odpoved, 0);
        if (delka < ssize_t(sizeof(icmphdr)))
            continue;
        const auto* h = reinterpret_cast<const icmphdr*>(odpoved);
        if (h->type == ICMP_ECHOREPLY && ntohs(h->un.echo.sequence) == poradi)
            return {D::Odpovida, v_poradku};
    }
    return {D::Neodpovida, selhala};
#else
    Q_UNUSED(server);
    Q_UNUSED(limit_ms);
    return {D::Nedostupny, QStringLiteral("Ověření spojení se serverem (ping) není v tomto systému dostupné.")};
#endif
}

QString ipv4_tohoto_pocitace()
{
#ifdef Q_OS_UNIX
    char jmeno[256] = {};
    if (::gethostname(jmeno, sizeof jmeno - 1) == 0) {
        const QList<in_addr> seznam = adresy(QString::fromLocal8Bit(jmeno), nullptr);
        if (!seznam.isEmpty()) {
            char text[INET_ADDRSTRLEN] = {};
            if (::inet_ntop(AF_INET, &seznam.last(), text, sizeof text))
                return QString::fromLatin1(text);
        }
    }
#endif
    return QStringLiteral("nepodařilo se zjistit");
}
