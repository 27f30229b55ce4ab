#include "db/osnova.h"

#include "db/sql_pomocnici.h"

QString text_uctu(int su, int au)
{
    return au == 0 ? QString::number(su) : QStringLiteral("%1.%2").arg(su).arg(au, 3, 10, QLatin1Char('0'));
}

Vysledek<bool> ucet_v_osnove(const QSqlDatabase& db, int su, int au)
{
    if (au == 0)
        return existuje_zaznam(db, QStringLiteral("OSNOVA"), {QStringLiteral("SU = ?"), {su}});
    return existuje_zaznam(db, QStringLiteral("OSNOVA"), {QStringLiteral("SU = ? AND AU = ?"), {su, au}});
}

void over_ucet(const QSqlDatabase& db, int su, int au, QStringList& blokujici)
{
    if (su <= 0)
        return;
    const auto je = ucet_v_osnove(db, su, au);
    if (!je)
        blokujici << je.chyba();
    else if (!*je)
        blokujici << QStringLiteral("Účet %1 není v účtovém rozvrhu.").arg(text_uctu(su, au));
}
