#include "cli/prikazy_mzdy.h"

#include "cli/prikaz.h"
#include "cli/spojeni_cli.h"
#include "core/datovy_paket.h"
#include "db/prostredi.h"
#include "payroll/epodani.h"
#include "payroll/pracovnici.h"

#include <QDate>
#include <QDateTime>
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

int epodani_generuj(Volani& volani)
{
    const bool onz = volani.argumenty.ma(QStringLiteral("--onz")), eldp = volani.argumenty.ma(QStringLiteral("--eldp"));
    if (onz == eldp)
        return volani.pouziti(QStringLiteral("Zvolte právě jednu z voleb --onz a --eldp."));
    QDateTime ted = QDateTime::currentDateTime();
    if (volani.argumenty.ma(QStringLiteral("--cas"))) {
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
    if (soubor->pocet == 0) {
        volani.chyby << QStringLiteral("Žádná podání %1 nečekají na odeslání, soubor se nevytváří.").arg(nazev_druhu(druh))
                     << Qt::endl;
        return 0;
    }
    volani.hotovo(QStringLiteral("SOUBOR=%1; PODANI=%2").arg(QDir::cleanPath(soubor->cesta)).arg(soubor->pocet));
    return 0;
}
