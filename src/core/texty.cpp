#include "core/texty.h"

QString doplnit_znakem(const QString& text, int sirka, QChar znak, bool zleva)
{
    return zleva ? text.rightJustified(sirka, znak) : text.leftJustified(sirka, znak);
}

QString mezery(int pocet)
{
    return pocet > 0 ? QString(pocet, QLatin1Char(' ')) : QString();
}

bool neprazdny(const QString& text)
{
    return !text.trimmed().isEmpty();
}

QString pred_lomitkem(const QString& text)
{
    return text.section(QLatin1Char('/'), 0, 0).trimmed();
}

QString za_lomitkem(const QString& text)
{
    const qsizetype lomitko = text.indexOf(QLatin1Char('/'));
    return lomitko < 0 ? QString() : text.mid(lomitko + 1).trimmed();
}
