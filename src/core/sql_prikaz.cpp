#include "core/sql_prikaz.h"

Podminka spoj_podminky(const QList<Podminka>& podminky, bool nebo, bool negace)
{
    Podminka spojena;
    QStringList casti;
    for (const Podminka& p : podminky) {
        if (p.text.trimmed().isEmpty())
            continue;
        casti << QLatin1Char('(') + p.text + QLatin1Char(')');
        spojena.hodnoty << p.hodnoty;
    }
    if (casti.isEmpty())
        return spojena;
    spojena.text = casti.join(nebo ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    // NOT would leave out the rows where a condition is unknown (a NULL column), which the
    // conditions do not let through either.
    if (negace)
        spojena.text = QLatin1Char('(') + spojena.text + QStringLiteral(") IS NOT TRUE");
    return spojena;
}

SqlPrikaz sestav_prikaz(const QString& select, const QList<Podminka>& podminky, const QString& razeni, bool nebo,
                      bool negace)
{
    const Podminka podminka = spoj_podminky(podminky, nebo, negace);
    SqlPrikaz dotaz{select.trimmed(), podminka.hodnoty};
    if (!podminka.text.isEmpty())
        dotaz.text += QStringLiteral(" WHERE ") + podminka.text;
    if (!razeni.trimmed().isEmpty())
        dotaz.text += QLatin1Char(' ') + razeni.trimmed();
    return dotaz;
}

QString bez_zastupnych_znaku(const QString& text)
{
    QString vysledek;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            vysledek += QLatin1Char('\\');
        vysledek += c;
    }
    return vysledek;
}

// The engine sizes a LIKE's parameter by its column, so a pattern longer than a short column
// (a name typed into an IČO filter) would fail instead of matching nothing.
constexpr char vzor_like[] = "%1 LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\'";

namespace {

QString velkymi(const QString& sloupec)
{
    return QStringLiteral("UPPER(%1)").arg(sloupec);
}

} // namespace

Podminka obsahuje(const QString& sloupec, const QString& text)
{
    return {QString::fromLatin1(vzor_like).arg(velkymi(sloupec)),
            {QLatin1Char('%') + bez_zastupnych_znaku(text.toUpper()) + QLatin1Char('%')}};
}

Podminka obsahuje_presne(const QString& sloupec, const QString& text)
{
    return {QString::fromLatin1(vzor_like).arg(sloupec),
            {QLatin1Char('%') + bez_zastupnych_znaku(text) + QLatin1Char('%')}};
}

Podminka zacina(const QString& sloupec, const QString& text)
{
    return {QString::fromLatin1(vzor_like).arg(velkymi(sloupec)),
            {bez_zastupnych_znaku(text.toUpper()) + QLatin1Char('%')}};
}

Podminka porovnani(const QString& sloupec, const QString& operace, const QVariant& hodnota)
{
    return {QStringLiteral("%1 %2 ?").arg(sloupec, operace), {hodnota}};
}
