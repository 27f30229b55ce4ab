#include "core/registr.h"

#include "core/ini_soubor.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> Registr::cti(const QString& klic, const QString& nazev) const
{
    return IniSoubor::nacti(soubor_).hodnota(klic, nazev);
}

bool Registr::zapis(const QString& klic, const QString& nazev, const QString& hodnota) const
{
    QDir().mkpath(QFileInfo(soubor_).absolutePath());
    IniSoubor ini = IniSoubor::nacti(soubor_);
    ini.nastav(klic, nazev, hodnota);
    return ini.uloz(soubor_);
}
