#include "core/cesty.h"

#include <QDir>
#include <QFileInfo>

QString mistni_cesta(const QString& cesta)
{
    QString prevedena = QString(cesta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (prevedena.isEmpty() || QFileInfo::exists(prevedena))
        return prevedena;
    const bool absolutni = prevedena.startsWith(QLatin1Char('/'));
    QString vysledek = absolutni ? QStringLiteral("/") : QString();
    bool existuje = true;
    for (const QString& cast : prevedena.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString nalezena = cast;
        if (existuje) {
            const QDir slozka(vysledek.isEmpty() ? QStringLiteral(".") : vysledek);
            const QStringList polozky = slozka.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            existuje = false;
            for (const QString& polozka : polozky)
                if (polozka.compare(cast, Qt::CaseInsensitive) == 0) {
                    nalezena = polozka;
                    existuje = true;
                    break;
                }
        }
        vysledek = vysledek.isEmpty() ? nalezena : spoj_cestu(vysledek, nalezena);
    }
    return vysledek;
}

QString mistni_cesta(const QString& cesta, const Jednotky& jednotky)
{
    const QString bez_mezer = cesta.trimmed();
    if (bez_mezer.size() >= 2 && bez_mezer.at(1) == QLatin1Char(':') && bez_mezer.at(0).isLetter()) {
        const auto slozka = jednotky.constFind(bez_mezer.at(0).toUpper());
        if (slozka != jednotky.constEnd() && !slozka->isEmpty()) {
            const QString zbytek = QString(bez_mezer.mid(2)).replace(QLatin1Char('\\'), QLatin1Char('/'));
            QString koren = *slozka;
            while (koren.size() > 1 && koren.endsWith(QLatin1Char('/')))
                koren.chop(1);
            return mistni_cesta(zbytek.isEmpty() || zbytek == QLatin1String("/")
                                    ? koren
                                    : spoj_cestu(koren, zbytek.startsWith(QLatin1Char('/')) ? zbytek.mid(1) : zbytek));
        }
    }
    return mistni_cesta(bez_mezer);
}

QString spoj_cestu(const QString& slozka, const QString& jmeno)
{
    if (slozka.endsWith(QLatin1Char('/')))
        return slozka + jmeno;
    return slozka + QLatin1Char('/') + jmeno;
}

QString bez_koncoveho_oddelovace(const QString& cesta)
{
    QString slozka = cesta.trimmed();
    while (slozka.size() > 1 && (slozka.endsWith(QLatin1Char('\\')) || slozka.endsWith(QLatin1Char('/'))))
        slozka.chop(1);
    return slozka;
}
