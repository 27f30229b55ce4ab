#include "docasny_domov.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

DocasnyDomov::DocasnyDomov(Sablony sablony)
{
    QDir().mkpath(cesta(QStringLiteral("bin")));
    if (sablony == Sablony::Se)
        pridej_sablony();
}

QString DocasnyDomov::cesta(const QString& relativni) const
{
    return relativni.isEmpty() ? slozka_.path() : slozka_.path() + QLatin1Char('/') + relativni;
}

Prostredi DocasnyDomov::prostredi() const
{
    return Prostredi::pod(slozka_.path(), cesta(QStringLiteral("bin/tarvel")));
}

void DocasnyDomov::pridej_sablony() const
{
    const QString zdroj = QStringLiteral(TARVEL_ZDROJE "/templates");
    const QString cil = cesta(QStringLiteral("bin/Templates"));
    QDirIterator it(zdroj, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString soubor = it.next();
        const QString novy = cil + soubor.mid(zdroj.size());
        QDir().mkpath(QFileInfo(novy).absolutePath());
        QFile::copy(soubor, novy);
    }
}
