/*
 * Classifies a ZDR_POJ number by its range after trimming; a negative number counts as an error,
 * like text that is not a number.
 */
#include "payroll/pojistovny.h"

std::optional<QString> druh_pojistovny(const QString& cislo)
{
    bool ok = false;
    const int n = cislo.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return QStringLiteral("chyba");
    if (n <= 50)
        return QStringLiteral("Zdravotní pojišťovna");
    if (n <= 99)
        return QStringLiteral("Penzijní fond");
    return std::nullopt;
}
