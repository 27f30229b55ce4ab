#include "app/signaly.h"

#include "db/firebird_koren.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The self-pipe: [0] is read by the event loop, [1] written by the handler.
int roura[2] = {-1, -1};

void probud()
{
    const char bajt = 1;
    // Nothing to do when the pipe is full: the loop is already woken.
    [[maybe_unused]] const auto zapsano = ::write(roura[1], &bajt, 1);
}

extern "C" void pri_signalu(int)
{
    const int puvodni = errno;
    probud();
    errno = puvodni;
}

} // namespace

SignalyUkonceni::SignalyUkonceni(QObject* rodic) : QObject(rodic)
{
    if (roura[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, roura) != 0)
        return;
    oznameni_ = new QSocketNotifier(roura[0], QSocketNotifier::Read, this);
    connect(oznameni_, &QSocketNotifier::activated, this, [this] {
        char bajty[16];
        while (::read(roura[0], bajty, sizeof bajty) > 0) {
        }
        if (!ohlaseno_) {
            ohlaseno_ = true;
            Q_EMIT ukoncit();
        }
    });
    struct sigaction akce {};
    akce.sa_handler = pri_signalu;
    sigemptyset(&akce.sa_mask);
    akce.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &akce, nullptr);
    sigaction(SIGINT, &akce, nullptr);
    ponech_ukonceni_programu(probud);
}

SignalyUkonceni::~SignalyUkonceni()
{
    struct sigaction akce {};
    akce.sa_handler = SIG_DFL;
    sigemptyset(&akce.sa_mask);
    sigaction(SIGTERM, &akce, nullptr);
    sigaction(SIGINT, &akce, nullptr);
}
