#include "core/kontrolni_cisla.h"

#include <QList>

namespace {

bool jen_cislice(const QString& text, qsizetype nejvic)
{
    if (text.isEmpty() || text.size() > nejvic)
        return false;
    for (const QChar z : text)
        if (z < QLatin1Char('0') || z > QLatin1Char('9'))
            return false;
    return true;
}

// The weighted sum of the digits aligned to the right end of the weights.
int vazeny_soucet(const QString& cislice, const QList<int>& vahy)
{
    int soucet = 0;
    const qsizetype posun = vahy.size() - cislice.size();
    for (qsizetype i = 0; i < cislice.size(); ++i)
        soucet += cislice[i].digitValue() * vahy[posun + i];
    return soucet;
}

} // namespace

bool ico_plati(const QString& ico)
{
    const QString text = ico.trimmed();
    if (!jen_cislice(text, 8))
        return false;
    const QString cislice = text.rightJustified(8, QLatin1Char('0'));
    const int zbytek = vazeny_soucet(cislice.left(7), {8, 7, 6, 5, 4, 3, 2}) % 11;
    return cislice[7].digitValue() == (11 - zbytek) % 10;
}

bool cislo_uctu_plati(const QString& ucet)
{
    QString text = ucet.trimmed();
    const qsizetype lomitko = text.indexOf(QLatin1Char('/'));
    if (lomitko >= 0) {
        const QString banka = text.mid(lomitko + 1);
        if (banka.size() != 4 || !jen_cislice(banka, 4))
            return false;
        text = text.left(lomitko);
    }
    const qsizetype pomlcka = text.indexOf(QLatin1Char('-'));
    const QString predcisli = pomlcka >= 0 ? text.left(pomlcka) : QString();
    const QString cislo = pomlcka >= 0 ? text.mid(pomlcka + 1) : text;
    if (pomlcka >= 0 && !jen_cislice(predcisli, 6))
        return false;
    if (!jen_cislice(cislo, 10) || cislo.count(QLatin1Char('0')) == cislo.size())
        return false;
    return vazeny_soucet(predcisli, {10, 5, 8, 4, 2, 1}) % 11 == 0
        && vazeny_soucet(cislo, {6, 3, 7, 9, 10, 5, 8, 4, 2, 1}) % 11 == 0;
}
