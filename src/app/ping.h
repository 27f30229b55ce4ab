#pragma once
// Whether the database server answers at all, and this computer's address, as the program
// settings show them. The echo goes out on an unprivileged ICMP socket; where the system does
// not allow one, the check says it is not available rather than that the server failed.
#include <QString>

struct VysledekPingu {
    enum class Druh { Odpovida, Neodpovida, Nedostupny, NeznamyNazev } druh;
    QString zprava; // for the user
};

// One echo request to the server's IPv4 address, waiting at most `limit_ms` for its reply.
VysledekPingu ping(const QString& server, int limit_ms = 500);

// The last IPv4 address of this computer's host name, or "nepodařilo se zjistit".
QString ipv4_tohoto_pocitace();
