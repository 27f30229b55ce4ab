// Any bytes as an INI file: reading, looking up every key, changing one and writing back
// must never touch memory outside the file's text, whatever it holds.
#include "core/ini_soubor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    IniSoubor ini = IniSoubor::z_textu(text);
    for (const QString& sekce : ini.sekce())
        for (const QString& klic : ini.klice(sekce))
            ini.nastav(sekce, klic, ini.hodnota(sekce, klic, QString()) + QLatin1Char('x'));
    ini.nastav(QStringLiteral("Nova"), QStringLiteral("klic"), QStringLiteral("hodnota"));
    const IniSoubor znovu = IniSoubor::z_textu(ini.text());
    if (znovu.hodnota(QStringLiteral("Nova"), QStringLiteral("klic"), QString()) != QStringLiteral("hodnota"))
        __builtin_trap(); // a key written must read back
    return 0;
}
