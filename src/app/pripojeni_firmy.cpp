#include "app/pripojeni_firmy.h"

#include "core/cesty.h"

#include <QFileInfo>
#include <algorithm>

QString holy_nazev_souboru(const QString& text)
{
    QString nazev = text.trimmed();
    const qsizetype lomitko = std::max({nazev.lastIndexOf(QLatin1Char('/')), nazev.lastIndexOf(QLatin1Char('\\')),
                                        nazev.lastIndexOf(QLatin1Char(':'))});
    nazev = nazev.mid(lomitko + 1);
    if (const qsizetype tecka = nazev.lastIndexOf(QLatin1Char('.')); tecka >= 0)
        nazev.truncate(tecka);
    return nazev.trimmed();
}

bool obsahuje_cestu(const QString& text)
{
    // A colon is a drive or a server prefix on the system most users run.
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char(':'))
        || text.contains(QLatin1String(".."));
}

QStringList chyby_pripojeni(const PripojovanySoubor& soubor)
{
    QStringList chyby;
    const QString nazev = holy_nazev_souboru(soubor.text);
    if (nazev.isEmpty())
        chyby << QStringLiteral("Soubor musí být vyplněn.");
    if (obsahuje_cestu(soubor.text))
        chyby << QStringLiteral("Název souboru nesmí obsahovat cestu.");
    if (soubor.server_nazev.trimmed().isEmpty()
        && (nazev.isEmpty() || !QFileInfo(spoj_cestu(soubor.dir_data, nazev + QStringLiteral(".fdb"))).isFile()))
        chyby << QStringLiteral("Soubor na lokálním disku musí existovat.");
    if (soubor.vysledek_testu.isEmpty())
        chyby << QStringLiteral("Neproběhl test databáze.");
    else if (soubor.vysledek_testu != QLatin1String("OK"))
        chyby << QStringLiteral("Chybný test databáze.");
    return chyby;
}
