#include "core/znaky_cp1250.h"

#include <QStringEncoder>

QString znaky_mimo_cp1250(const QString& text)
{
    QString mimo;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype delka = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString znak = text.mid(i, delka);
        QStringEncoder kodovani("windows-1250");
        const QByteArray bajty = kodovani.encode(znak);
        // ICU substitutes an unmappable character instead of failing.
        if (kodovani.hasError() || (bajty == "?" && znak != QStringLiteral("?")) || bajty == "\x1a")
            if (!mimo.contains(znak))
                mimo += znak;
        i += delka - 1;
    }
    return mimo;
}

QString kontrola_cp1250(const QString& pole, const QString& text)
{
    const QString mimo = znaky_mimo_cp1250(text);
    if (mimo.isEmpty())
        return {};
    return QStringLiteral("%1 obsahuje znaky, které nelze uložit: %2").arg(pole, mimo);
}
