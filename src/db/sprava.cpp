#include "db/sprava.h"

#include "core/cesty.h"
#include "core/ini_soubor.h"

QString soubor_spravy(const QString& slozka_programu)
{
    return spoj_cestu(slozka_programu, QStringLiteral("Sprava.ini"));
}

bool vyvojar_povolen(const QString& slozka_programu)
{
    const IniSoubor ini = IniSoubor::nacti(soubor_spravy(slozka_programu));
    return ini.hodnota(QStringLiteral("Vyvojar"), QStringLiteral("Povolen"), QString()).trimmed() == QLatin1String("1");
}
