#pragma once
// The register as the tests meet it: a local server answering for three subjects and one
// unknown IČO in both the REST and the XML form, at the register's own paths.
#include "http_server.h"

#include <QString>

namespace ares_test {

inline const QString dlouha = QStringLiteral("25596641");   // Dlouhá 1450/3a, Praha - Staré Město
inline const QString vesnice = QStringLiteral("47114983");  // Lhota 12, no street
inline const QString pekarna = QStringLiteral("62413686");  // a name in quotes, not a VAT payer
inline const QString neznamy = QStringLiteral("12345679");  // not in the register

inline QString cesta_rest(const QString& ico)
{
    return QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/") + ico;
}
inline QString cesta_std(const QString& ico)
{
    return QStringLiteral("/cgi-bin/ares/darv_std.cgi?ico=") + ico;
}
inline QString cesta_bas(const QString& ico)
{
    return QStringLiteral("/cgi-bin/ares/darv_bas.cgi?ico=") + ico;
}

inline void nabidni_subjekty(HttpServer& server)
{
    for (const QString& ico : {dlouha, vesnice, pekarna}) {
        server.odpovez_souborem(cesta_rest(ico), QStringLiteral("ares/rest_%1.json").arg(ico));
        server.odpovez_souborem(cesta_std(ico), QStringLiteral("ares/std_%1.xml").arg(ico));
        server.odpovez_souborem(cesta_bas(ico), QStringLiteral("ares/bas_%1.xml").arg(ico));
    }
    server.odpovez_souborem(cesta_rest(neznamy), QStringLiteral("ares/rest_nenalezeno.json"), 404);
    server.odpovez_souborem(cesta_std(neznamy), QStringLiteral("ares/std_nenalezeno.xml"));
    server.odpovez_souborem(cesta_bas(neznamy), QStringLiteral("ares/bas_nenalezeno.xml"));
}

} // namespace ares_test
