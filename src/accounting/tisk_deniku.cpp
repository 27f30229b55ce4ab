/*
 * Turns a VyberTiskuDeniku into three outputs: a parameterized query on UCTOVANO, a text
 * describing the narrowing, and a period name. sestava_deniku combines them into a report through
 * the "uc_denik.html" template. Values are bound by position, so each value is appended to hodnoty
 * in the same step that adds its "?".
 */
#include "accounting/tisk_deniku.h"

#include "core/kalendar.h"
#include "report/sady_databaze.h"

#include <QStringList>

std::pair<QString, QVariantList> dotaz_tisku_deniku(const VyberTiskuDeniku& v)
{
    QString sql = QStringLiteral("SELECT * FROM UCTOVANO WHERE ((MESIC >= ? AND MESIC <= ? AND ROK = ?)");
    QVariantList hodnoty{v.mesic_od, v.mesic_do, v.rok};
    // Month 0 widens the selection to every earlier year. For year R and months 0..0 the condition
    // becomes (MESIC >= 0 AND MESIC <= 0 AND ROK = R) OR (ROK < R).
    if (v.mesic_od == 0) {
        sql += QStringLiteral(" OR (ROK < ?)");
        hodnoty << v.rok;
    }
    // This closes the outer parenthesis, so the OR stays inside the period test and does not
    // absorb the AND bounds added below.
    sql += u')';
    const std::pair<const char*, const std::optional<int>*> meze[] = {
        {" AND (DAVKA >= ?)", &v.davka_od}, {" AND (DAVKA <= ?)", &v.davka_do},
        {" AND (SU >= ?)", &v.su_od},       {" AND (SU <= ?)", &v.su_do}};
    // A set bound adds its condition and its value together, which keeps placeholders and values
    // in the same order; an unset bound adds neither.
    for (const auto& [podminka, mez] : meze)
        if (*mez) {
            sql += QString::fromLatin1(podminka);
            hodnoty << **mez;
        }
    // Batch 0 is excluded whatever the selection.
    sql += QStringLiteral(" AND (DAVKA > 0) ORDER BY ROK, MESIC, ZUCTOVANO, DAVKA, DOKLAD, ID");
    return {sql, hodnoty};
}

QString filtr_tisku_deniku(const VyberTiskuDeniku& v)
{
    const auto rozsah = [](const char* nazev, const std::optional<int>& od, const std::optional<int>& po) {
        QString text;
        if (od)
            text += QStringLiteral(" od %1").arg(*od);
        if (po)
            text += QStringLiteral(" do %1").arg(*po);
        // The name is added only when at least one bound is set. Only davka_od = 2 gives "Dávka od
        // 2"; no bounds give an empty text, which the caller then drops.
        return text.isEmpty() ? text : QString::fromUtf8(nazev) + text;
    };
    QStringList casti;
    for (const QString& cast : {rozsah("Dávka", v.davka_od, v.davka_do), rozsah("SU", v.su_od, v.su_do)})
        if (!cast.isEmpty())
            casti << cast;
    return casti.join(QStringLiteral(", "));
}

QString obdobi_tisku_deniku(const VyberTiskuDeniku& v)
{
    const auto mesic = [](int m) { return m == 0 ? QStringLiteral("stav k 1.1.") : nazev_mesice(m); };
    // A single month gives one name, and a range joins the two names with a dash.
    return v.mesic_od == v.mesic_do ? mesic(v.mesic_od) : mesic(v.mesic_od) + QStringLiteral(" – ") + mesic(v.mesic_do);
}

Vysledek<Sestava> sestava_deniku(const QSqlDatabase& db, const QString& slozka_sablon, const VyberTiskuDeniku& vyber)
{
    const auto [sql, hodnoty] = dotaz_tisku_deniku(vyber);
    ZKUS_PRIRAD(Sestava sestava, sestava_seznamu(db, slozka_sablon, QStringLiteral("uc_denik.html"), sql, hodnoty,
                                                 filtr_tisku_deniku(vyber), vyber.rok));
    sestava.nastav_promennou(QStringLiteral("rok"), QString::number(vyber.rok));
    sestava.nastav_promennou(QStringLiteral("obdobi"), obdobi_tisku_deniku(vyber));
    return sestava;
}
