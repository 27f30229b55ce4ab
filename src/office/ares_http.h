#pragma once
// A plain HTTP GET that the caller waits for: the interface keeps repainting, but user input
// waits until the answer is read, the time limit runs out or the answer grows too big.
// No cache; the system's proxy settings, except for the loopback interface.
#include <QByteArray>
#include <optional>

class QUrl;

struct HttpOdpoved {
    int status = 0;
    QByteArray telo;
};

// Whether requests to this address can be made at all (https needs a TLS backend).
bool http_k_dispozici(const QUrl& adresa);
// Nothing when no whole answer came in time; an HTTP error status is an answer.
std::optional<HttpOdpoved> http_get(const QUrl& adresa, int casovy_limit_ms);
