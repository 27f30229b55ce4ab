/*
 * Reads and checks the change log in the templates folder and supplies the limits its entry form
 * applies: the module list, the date range, the remaining-characters caption and the reasons an
 * entry cannot be saved. nacti_zmeny alone touches the file.
 */
#include "service/zmeny_programu.h"

#include "core/cesty.h"

#include <QFileInfo>

const QStringList& moduly_zmen()
{
    static const QStringList moduly{
        QStringLiteral("Kancelář"), QStringLiteral("Účetnictví"), QStringLiteral("Mzdy"),
        QStringLiteral("Faktury"),  QStringLiteral("Majetek"),    QStringLiteral("Zásoby"),
        QStringLiteral("Zvířata"),  QStringLiteral("Obslužné"),   QStringLiteral("Nastavení"),
        QStringLiteral("Pomoc"),    QStringLiteral("Systém"),     QStringLiteral("Databázový model")};
    return moduly;
}

QString soubor_zmen(const QString& slozka_sablon)
{
    return spoj_cestu(slozka_sablon, QStringLiteral("zmeny.xml"));
}

Vysledek<DatovyPaket> nacti_zmeny(const QString& cesta)
{
    // A missing file is not an error: the log starts empty with the three fields, ZMENA sized by
    // delka_zmeny, the limit zbyva_znaku counts against.
    if (!QFileInfo::exists(cesta))
        return DatovyPaket({{QStringLiteral("DATUM"), QStringLiteral("date")},
                            {QStringLiteral("MODUL"), QStringLiteral("string"), 20},
                            {QStringLiteral("ZMENA"), QStringLiteral("string"), delka_zmeny}});
    ZKUS_PRIRAD(DatovyPaket zmeny, DatovyPaket::nacti(cesta));
    // A file lacking any of the three fields is refused, naming the first one missing.
    for (const char* pole : {"DATUM", "MODUL", "ZMENA"})
        if (zmeny.index_pole(QString::fromLatin1(pole)) < 0)
            return Chyba{QStringLiteral("Soubor %1 nemá pole %2.").arg(cesta, QString::fromLatin1(pole))};
    return zmeny;
}

QDate prvni_datum_zmeny(const QDate& dnes)
{
    // For any day of year Y the range runs from 1 January of Y-1 to 31 December of Y.
    return QDate(dnes.year() - 1, 1, 1);
}

QDate posledni_datum_zmeny(const QDate& dnes)
{
    return QDate(dnes.year(), 12, 31);
}

QStringList chyby_zmeny(const QString& text, bool vyvojar)
{
    QStringList chyby;
    // Both checks run, so a blank text from a non-developer gives two messages.
    if (text.trimmed().isEmpty())
        chyby << QStringLiteral("Musí být zapsán nějaký text.");
    if (!vyvojar)
        chyby << QStringLiteral("Editovat záznamy může pouze výrobce programu.");
    return chyby;
}

QString zbyva_znaku(const QString& text)
{
    // The count goes negative past the limit: 1005 characters give "Zbývá znaků: -5".
    return QStringLiteral("Zbývá znaků: %1").arg(delka_zmeny - text.size());
}
