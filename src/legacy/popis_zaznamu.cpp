/*
 * Writes a field value as command-line text, choosing by the QVariant's own kind; the field type
 * only matters for Mena, which always gets two decimals.
 */
#include "legacy/popis_zaznamu.h"

#include <cmath>

QString text_pole(TypPole typ, const QVariant& hodnota)
{
    switch (hodnota.typeId()) {
    case QMetaType::QDate:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::Bool:
        return hodnota.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double: {
        const double c = hodnota.toDouble();
        if (typ == TypPole::Mena)
            return QString::number(c, 'f', 2);
        // Whole values below 1e15 print as integers, e.g. 3.0 as "3"; anything else keeps 15
        // significant digits, e.g. 2.5 as "2.5".
        return std::abs(c) < 1e15 && c == std::trunc(c) ? QString::number(static_cast<qint64>(c)) : QString::number(c, 'g', 15);
    }
    default:
        return hodnota.toString();
    }
}
