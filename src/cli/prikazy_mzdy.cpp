#include "cli/prikazy_mzdy.h"

#include "cli/prikaz.h"
#include "db/hodnoty.h"
#include "payroll/isp.h"
#include "payroll/pracovnici.h"

#include <QDate>
#include <QDir>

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

int prikaz_isp(Volani& volani)
{
    const int pololeti = volani.argumenty.cislo(QStringLiteral("--pololeti"));
    if (pololeti != 1 && pololeti != 2)
        return volani.pouziti(QStringLiteral("Pololetí musí být 1 nebo 2."));
    QSqlDatabase& db = volani.spojeni().db();
    const Prostredi prostredi = Prostredi::vychozi();
    auto definice = nacti_definice(prostredi);
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!rok)
        return volani.selhani(rok.chyba());
    if (volani.argumenty.cislo(QStringLiteral("--rok")) != rok->text.toInt())
        return volani.pouziti(QStringLiteral("Rok %1 není účetním rokem firmy (%2).")
                                  .arg(volani.argumenty.text(QStringLiteral("--rok")), rok->text));
    const auto vytvoreno = isp_vytvoreno(db, pololeti);
    if (!vytvoreno)
        return volani.selhani(vytvoreno.chyba());
    if (!*vytvoreno) {
        const auto prvky = nacti_prvky_isp(QDir(prostredi.slozka_sablon()).filePath(soubor_prvku_isp));
        if (!prvky)
            return volani.selhani(prvky.chyba());
        if (const auto pracovniku = vytvor_isp(db, pololeti, *prvky); !pracovniku)
            return volani.selhani(pracovniku.chyba());
    }
    if (const auto spocteno = prepocitej_isp(db, pololeti); !spocteno)
        return volani.selhani(spocteno.chyba());
    const QString cesta = volani.argumenty.text(QStringLiteral("--out"));
    const auto soubor = zapis_isp(db, pololeti, cesta);
    if (!soubor)
        return volani.selhani(soubor.chyba());
    volani.hotovo(QStringLiteral("SOUBOR=%1; PRACOVNIKU=%2").arg(QDir::cleanPath(cesta)).arg(soubor->pracovniku));
    return 0;
}
