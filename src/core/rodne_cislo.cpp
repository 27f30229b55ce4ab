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

RozborRodnehoCisla rozbor_rodneho_cisla(const QString& text)
{
    RozborRodnehoCisla rozbor;
    rozbor.struktura = rodne_cislo_plati(text);
    if (!rozbor.struktura)
        return rozbor;
    const QString cislice = text.left(6) + text.mid(7);
    for (QChar znak : cislice)
        if (!je_cislice(znak))
            return rozbor;
    const int yy = dve_cislice(text, 0);
    int mesic = dve_cislice(text, 2);
    const int den = dve_cislice(text, 4);
    const bool devet = cislice.size() == 9;
    const int rok = devet || yy >= 54 ? 1900 + yy : 2000 + yy;
    const bool navyseny = (mesic > 20 && mesic <= 32) || mesic > 70;
    rozbor.pohlavi = mesic > 50 ? 2 : 1;
    mesic %= 50;
    if (mesic > 20)
        mesic -= 20;
    if (!navyseny || rok >= 2004)
        rozbor.narozeni = QDate(rok, mesic, den);
    if (devet) {
        rozbor.kontrolni_cislice = yy < 54;
    } else {
        const qint64 prvnich_devet = cislice.left(9).toLongLong();
        rozbor.kontrolni_cislice = (prvnich_devet % 11) % 10 == cislice[9].unicode() - u'0';
    }
    return rozbor;
}

QStringList varovani_rodneho_cisla(const QString& text, const QDate& narozeni)
{
    const RozborRodnehoCisla rozbor = rozbor_rodneho_cisla(text);
    if (!rozbor.struktura)
        return {};
    QStringList varovani;
    if (!rozbor.kontrolni_cislice)
        varovani << (text.size() == 10 ? QStringLiteral("Rodné číslo s devíti číslicemi se vydávalo jen do roku 1953.")
                                       : QStringLiteral("Rodné číslo nemá správnou kontrolní číslici."));
    if (!rozbor.narozeni.isValid())
        varovani << QStringLiteral("Rodné číslo obsahuje datum, které neexistuje.");
    else if (narozeni.isValid() && narozeni != rozbor.narozeni)
        varovani << QStringLiteral("Rodné číslo neodpovídá datu narození %1.")
                        .arg(narozeni.toString(QStringLiteral("d.M.yyyy")));
    return varovani;
}
