/*
 * Payroll commands, each reading its options, calling one or two payroll functions and printing
 * the rows or the file they produce. pracovnici and hrube print ready-made text rows; hrube and
 * isp refuse a --rok other than the company's accounting year. isp builds the half-year's
 * statistics on first use, recalculates them on every run and writes the file; epodani generuj
 * writes one filing file of the chosen kind, stamped with the current or given time. Failures end
 * through selhani and bad options through pouziti.
 */
#include "cli/prikazy_mzdy.h"

#include "cli/prikaz.h"
#include "cli/spojeni_cli.h"
#include "core/datovy_paket.h"
#include "db/hodnoty.h"
#include "db/prostredi.h"
#include "payroll/epodani.h"
#include "payroll/isp.h"
#include "payroll/pracovnici.h"
#include "payroll/vysledky_mezd.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

int pracovnici_seznam(Volani& volani)
{
    // --datum is read only together with --aktivni and then defaults to today; without --aktivni
    // an invalid date goes to radky_pracovniku.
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
    // The company database holds a single accounting year, so any other --rok is wrong usage; the
    // message repeats --rok as typed.
    if (volani.argumenty.cislo(QStringLiteral("--rok")) != rok->text.toInt())
        return volani.pouziti(QStringLiteral("Rok %1 není účetním rokem firmy (%2).")
                                  .arg(volani.argumenty.text(QStringLiteral("--rok")), rok->text));
    const auto vytvoreno = isp_vytvoreno(db, pololeti);
    if (!vytvoreno)
        return volani.selhani(vytvoreno.chyba());
    // The half-year is built from the element definitions file in the templates folder only when
    // isp_vytvoreno reports it does not exist yet.
    if (!*vytvoreno) {
        const auto prvky = nacti_prvky_isp(QDir(prostredi.slozka_sablon()).filePath(soubor_prvku_isp));
        if (!prvky)
            return volani.selhani(prvky.chyba());
        // The worker count from vytvor_isp is only checked for failure, not printed.
        if (const auto pracovniku = vytvor_isp(db, pololeti, *prvky); !pracovniku)
            return volani.selhani(pracovniku.chyba());
    }
    // Recalculation runs every time, whether the half-year was just built or already there.
    if (const auto spocteno = prepocitej_isp(db, pololeti); !spocteno)
        return volani.selhani(spocteno.chyba());
    const QString cesta = volani.argumenty.text(QStringLiteral("--out"));
    const auto soubor = zapis_isp(db, pololeti, cesta);
    if (!soubor)
        return volani.selhani(soubor.chyba());
    // The path is printed through cleanPath, e.g. "out//isp.xml" shows as "out/isp.xml".
    volani.hotovo(QStringLiteral("SOUBOR=%1; PRACOVNIKU=%2").arg(QDir::cleanPath(cesta)).arg(soubor->pracovniku));
    return 0;
}

int hrube_seznam(Volani& volani)
{
    std::optional<int> mesic, pracovnik;
    if (volani.argumenty.ma(QStringLiteral("--mesic"))) {
        // The month is checked only when given; without it mesic stays empty and reaches
        // stav_vysledku as both of its month arguments.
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

int epodani_generuj(Volani& volani)
{
    const bool onz = volani.argumenty.ma(QStringLiteral("--onz")), eldp = volani.argumenty.ma(QStringLiteral("--eldp"));
    // Exactly one filing kind must be chosen: both set or neither is wrong usage.
    if (onz == eldp)
        return volani.pouziti(QStringLiteral("Zvolte právě jednu z voleb --onz a --eldp."));
    QDateTime ted = QDateTime::currentDateTime();
    if (volani.argumenty.ma(QStringLiteral("--cas"))) {
        // --cas replaces the current time and is read as day.month.year hour:minutes:seconds; text
        // that does not parse is wrong usage.
        ted = QDateTime::fromString(volani.argumenty.text(QStringLiteral("--cas")), QStringLiteral("d.M.yyyy H:mm:ss"));
        if (!ted.isValid())
            return volani.pouziti(QStringLiteral("Čas zapište jako d.m.rrrr h:mm:ss."));
    }
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const DruhPodani druh = onz ? DruhPodani::Onz : DruhPodani::Eldp;
    const auto soubor = generuj_podani(volani.spojeni().db(), *definice, druh, std::nullopt,
                                       volani.argumenty.text(QStringLiteral("--out")), ted);
    if (!soubor)
        return volani.selhani(soubor.chyba());
    // With nothing waiting, the note goes to the error stream and the command still ends with 0
    // and prints no SOUBOR line.
    if (soubor->pocet == 0) {
        volani.chyby << QStringLiteral("Žádná podání %1 nečekají na odeslání, soubor se nevytváří.").arg(nazev_druhu(druh))
                     << Qt::endl;
        return 0;
    }
    volani.hotovo(QStringLiteral("SOUBOR=%1; PODANI=%2").arg(QDir::cleanPath(soubor->cesta)).arg(soubor->pocet));
    return 0;
}
