#include "core/verze.h"

#include <QByteArrayMatcher>
#include <QFile>
#include <QRegularExpression>

extern "C" {
// Kept in the binary even though nothing reads it directly.
__attribute__((used)) const char tarvel_verzni_blok[] = "\x01TARVEL-VERZE:" TARVEL_VERZE "\x01";
}

QString verze_programu(const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 velikost = f.size();
    const uchar* data = velikost > 0 ? f.map(0, velikost) : nullptr;
    if (!data)
        return {};
    const QByteArrayView obsah(reinterpret_cast<const char*>(data), velikost);
    static const QByteArrayMatcher znacka(QByteArrayLiteral("\x01TARVEL-VERZE:"));
    static const QRegularExpression tvar(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)\x01"));
    for (qsizetype pozice = znacka.indexIn(obsah); pozice >= 0; pozice = znacka.indexIn(obsah, pozice + 1)) {
        const qsizetype zacatek = pozice + znacka.pattern().size();
        const auto kandidat = QString::fromLatin1(obsah.sliced(zacatek, qMin<qsizetype>(48, obsah.size() - zacatek)));
        const auto shoda = tvar.match(kandidat);
        if (shoda.hasMatch())
            return QStringLiteral("%1.%2.%3.%4").arg(shoda.captured(1).toInt()).arg(shoda.captured(2).toInt())
                .arg(shoda.captured(3).toInt()).arg(shoda.captured(4).toInt());
    }
    return {};
}

QString vlastni_verze()
{
    return QString::fromLatin1(tarvel_verzni_blok + 14).chopped(1);
}

int verze_datoveho_modelu()
{
    const QStringList casti = vlastni_verze().split(QLatin1Char('.'));
    return casti.size() == 4 ? casti[1].toInt() : 0;
}
