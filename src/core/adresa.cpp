#include "core/adresa.h"

#include <algorithm>

namespace {

bool je_cislice(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

// Index of the first digit preceded by a non-digit, or -1.
qsizetype zacatek_cisla_domu(const QString& text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if (je_cislice(text[i]) && !je_cislice(text[i - 1]))
            return i;
    return -1;
}

} // namespace

QString psc_z_textu(const QString& text)
{
    QString psc;
    for (QChar znak : text) {
        if (znak.isSpace())
            continue;
        if (!je_cislice(znak) || psc.size() == 5)
            break;
        psc += znak;
    }
    return psc;
}

QString format_psc(const QString& text)
{
    QString psc = text;
    psc.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    if (psc.size() != 5 || !std::all_of(psc.cbegin(), psc.cend(), je_cislice))
        return text;
    return psc.left(3) + QLatin1Char(' ') + psc.mid(3);
}

QString obec_z_textu(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isSpace() && !je_cislice(text[i]))
            return text.mid(i).trimmed();
    return {};
}

QString ulice_z_textu(const QString& text)
{
    const qsizetype zacatek = zacatek_cisla_domu(text);
    return (zacatek < 0 ? text : text.left(zacatek)).trimmed().left(30);
}

QString cislo_domu_z_textu(const QString& text)
{
    const qsizetype zacatek = zacatek_cisla_domu(text);
    return zacatek < 0 ? QString() : text.mid(zacatek, 10).trimmed();
}
