#include "core/texty.h"

#include "core/cisla.h"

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

QString pocet_slovy(qint64 pocet, const QString& jeden, const QString& dva_az_ctyri, const QString& pet_a_vic)
{
    const qint64 velikost = pocet < 0 ? -pocet : pocet;
    const QString& slovo = velikost == 1 ? jeden : velikost >= 2 && velikost <= 4 ? dva_az_ctyri : pet_a_vic;
    return text_cisla(double(pocet), 0, true) + QLatin1Char(' ') + slovo;
}

QString ano_ne(bool ano)
{
    return ano ? QStringLiteral("Ano") : QStringLiteral("Ne");
}
