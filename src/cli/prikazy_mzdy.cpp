#include "cli/prikazy_mzdy.h"

#include "cli/prikaz.h"
#include "payroll/pracovnici.h"

#include <QDate>

int pracovnici_seznam(Volani& volani)
{
    const QDate k_datu = volani.argumenty.ma(QStringLiteral("--aktivni"))
                             ? volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate())
                             : QDate();
    const auto radky = radky_pracovniku(volani.spojeni().db(), k_datu);
    if (!radky)
        return volani.selhani(radky.chyba());
    for (const QString& radek : *radky)
        volani.vystup << radek << "\n";
    return 0;
}
