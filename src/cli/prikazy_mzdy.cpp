#include "cli/prikazy_mzdy.h"

#include "cli/prikaz.h"
#include "db/hodnoty.h"
#include "payroll/pracovnici.h"
#include "payroll/vysledky_mezd.h"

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

int hrube_seznam(Volani& volani)
{
    std::optional<int> mesic, pracovnik;
    if (volani.argumenty.ma(QStringLiteral("--mesic"))) {
        mesic = volani.argumenty.cislo(QStringLiteral("--mesic"));
        if (*mesic < 1 || *mesic > 12)
            return volani.pouziti(QStringLiteral("Měsíc musí být 1 až 12."));
    }
    if (volani.argumenty.ma(QStringLiteral("--pracovnik")))
        pracovnik = volani.argumenty.cislo(QStringLiteral("--pracovnik"));
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto ucetni_rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!ucetni_rok)
        return volani.selhani(ucetni_rok.chyba());
    // The database keeps the payroll of its own year only: another year's rows are not in it.
    const int rok = volani.argumenty.cislo(QStringLiteral("--rok"));
    if (rok != ucetni_rok->text.trimmed().toInt())
        return volani.selhani(QStringLiteral("Databáze firmy obsahuje mzdy účetního roku %1, ne roku %2.")
                                  .arg(ucetni_rok->text.trimmed())
                                  .arg(rok));
    const auto radky = radky_vysledku(db, VysledkyMezd::Hrube, stav_vysledku(pracovnik, mesic, mesic));
    if (!radky)
        return volani.selhani(radky.chyba());
    for (const QString& radek : *radky)
        volani.vystup << radek << "\n";
    return 0;
}
