#include "core/rodne_cislo.h"

namespace {

bool je_cislice(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

// The two digits at `od`, or -1.
int dve_cislice(const QString& text, qsizetype od)
{
    if (text.size() < od + 2 || !je_cislice(text[od]) || !je_cislice(text[od + 1]))
        return -1;
    return (text[od].unicode() - u'0') * 10 + (text[od + 1].unicode() - u'0');
}

} // namespace

bool rodne_cislo_plati(const QString& text)
{
    if (text.size() != 10 && text.size() != 11)
        return false;
    if (text[6] != u'/' || dve_cislice(text, 0) < 0)
        return false;
    const int mesic = dve_cislice(text, 2);
    const int den = dve_cislice(text, 4);
    const bool mesic_plati = (mesic >= 1 && mesic <= 12) || (mesic >= 21 && mesic <= 32)
                             || (mesic >= 51 && mesic <= 62) || (mesic >= 71 && mesic <= 82);
    return mesic_plati && den >= 1 && den <= 31;
}

int pohlavi_z_rc(const QString& rodne_cislo)
{
    if (rodne_cislo.size() <= 2)
        return 0;
    switch (rodne_cislo[2].unicode()) {
    case u'0':
    case u'1':
        return 1;
    case u'5':
    case u'6':
        return 2;
    default:
        return 0;
    }
}

QString ocisti_rodne_cislo(const QString& text)
{
    QString vysledek;
    for (QChar znak : text)
        if (je_cislice(znak) || znak == u'/')
            vysledek += znak;
    return vysledek;
}

QString datum_ze_sesti_cislic(const QString& text)
{
    const int den = dve_cislice(text, 0);
    const int mesic = dve_cislice(text, 2);
    const int rok = dve_cislice(text, 4);
    if (den < 0 || mesic < 0 || rok < 0)
        return {};
    return text.left(2) + u'.' + text.mid(2, 2) + u'.' + (rok <= 30 ? QStringLiteral("20") : QStringLiteral("19"))
           + text.mid(4, 2);
}
