#include "core/iban.h"

#include <optional>

namespace {

// Remainder modulo 97 of the number a letter-and-digit text stands for, letters A to Z being
// 10 to 35; none when the text holds anything else.
std::optional<int> zbytek_97(const QString& text)
{
    int zbytek = 0;
    for (QChar znak : text) {
        const char16_t z = znak.unicode();
        if (z >= u'0' && z <= u'9') {
            zbytek = (zbytek * 10 + (z - u'0')) % 97;
        } else if (z >= u'A' && z <= u'Z') {
            zbytek = (zbytek * 100 + (z - u'A' + 10)) % 97;
        } else {
            return std::nullopt;
        }
    }
    return zbytek;
}

QString jen_cislice_z(const QString& text)
{
    QString cislice;
    for (QChar znak : text)
        if (znak >= u'0' && znak <= u'9')
            cislice += znak;
    return cislice;
}

} // namespace

bool iban_plati(const QString& iban)
{
    if (iban.size() < 5)
        return false;
    const auto zbytek = zbytek_97(iban.mid(4) + iban.left(4));
    return zbytek && *zbytek == 1;
}

QString sestav_iban(const QString& zeme, const QString& ucet, const QString& banka)
{
    const QChar nula = QLatin1Char('0');
    QString cislo_uctu;
    const qsizetype pomlcka = ucet.indexOf(QLatin1Char('-'));
    if (pomlcka >= 0)
        cislo_uctu = jen_cislice_z(ucet.left(pomlcka)).rightJustified(6, nula)
                     + jen_cislice_z(ucet.mid(pomlcka + 1)).rightJustified(10, nula);
    else
        cislo_uctu = jen_cislice_z(ucet);
    const QString zakladni = jen_cislice_z(banka).rightJustified(4, nula)
                             + cislo_uctu.rightJustified(16, nula);
    const QString kod_zeme = zeme.trimmed().toUpper();
    const int kontrola = 98 - zbytek_97(zakladni + kod_zeme + QStringLiteral("00")).value_or(0);
    return kod_zeme + QStringLiteral("%1").arg(kontrola, 2, 10, nula) + zakladni;
}
