/*
 * Company database maintenance. zaloha backs the database up with gbak, obnova restores a backup
 * file to the --do location after preparing the Firebird root, prevod carries the accounting year
 * over into the --cil database and prints the rows per table, and novy-rok creates next year's
 * database beside the current one. prevod and novy-rok read the company name and accounting year
 * through udaje_firmy first, and novy-rok reuses the definitions loaded there.
 */
#include "cli/prikazy_zalohy.h"

#include "cli/prikaz.h"
#include "db/firebird_koren.h"
#include "db/hodnoty.h"
#include "db/nova_firma.h"
#include "db/rocni_prevod.h"
#include "db/zaloha.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct FirmaARok {
    QString nazev;
    int rok = 0;
    DatovyPaket definice; // of the system values, as the readers and writers expect them
};

// The company's name and year, as the data module reads them when it opens it.
Vysledek<FirmaARok> udaje_firmy(const QSqlDatabase& db)
{
    ZKUS_PRIRAD(DatovyPaket definice, nacti_definice(Prostredi::vychozi()));
    ZKUS_PRIRAD(const auto nazev, precti_hodnotu(db, definice, QStringLiteral("fir_nazev1"), nejnovejsi_datum()));
    ZKUS_PRIRAD(const auto rok, precti_hodnotu(db, definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum()));
    bool ok = false;
    // Spaces around the year are accepted; text that is not a number is an error quoting the raw
    // value.
    const int cislo = rok.text.trimmed().toInt(&ok);
    if (!ok)
        return Chyba{QStringLiteral("Účetní rok firmy \"%1\" není číslo.").arg(rok.text)};
    // The definitions are moved into the result so novy-rok can hand them to vytvor_databazi_roku.
    return FirmaARok{nazev.text, cislo, std::move(definice)};
}

// A file of the same folder as the database's, on its server when it lies on one.
UmisteniDatabaze vedle(UmisteniDatabaze kde, const QString& jmeno)
{
    // Both slash kinds count as separators; with neither, lastIndexOf gives -1 and the name
    // replaces the whole path. e.g. "D:\data\firma.fdb" with "x.fdb" gives "D:\data\x.fdb", and
    // the server part stays as it was.
    const qsizetype lomitko = std::max(kde.soubor.lastIndexOf(QLatin1Char('/')), kde.soubor.lastIndexOf(QLatin1Char('\\')));
    kde.soubor = kde.soubor.left(lomitko + 1) + jmeno;
    return kde;
}

} // namespace

int prikaz_zaloha(Volani& volani)
{
    const UmisteniDatabaze kde = umisteni_firmy(volani.firma());
    // A database on a server has no local folder to fall back on, so --cil is required there.
    if (!kde.server.isEmpty() && !volani.argumenty.ma(QStringLiteral("--cil")))
        return volani.pouziti(QStringLiteral("Databáze na serveru potřebuje --cil."));
    ZadaniZalohy zadani;
    zadani.kde = kde;
    zadani.nastaveni.program = vychozi_gbak();
    // Without --cil the backup goes to the database file's own folder; either way the path is made
    // absolute, and the log uses the same path.
    zadani.nastaveni.cil = QFileInfo(volani.argumenty.text(QStringLiteral("--cil"), QFileInfo(kde.soubor).absolutePath()))
                               .absoluteFilePath();
    zadani.nastaveni.log = zadani.nastaveni.cil;
    // The backup is verified unless --bez-overeni is given.
    zadani.overit = !volani.argumenty.ma(QStringLiteral("--bez-overeni"));
    const auto zaloha = zalohuj(volani.spojeni().db(), zadani);
    if (!zaloha)
        return volani.selhani(zaloha.chyba());
    volani.hotovo(QStringLiteral("Záloha: ") + zaloha->soubor);
    volani.vystup << zaloha->souhrn() << "\n";
    return 0;
}

int prikaz_obnova(Volani& volani)
{
    if (const Stav koren = priprav_firebird(Prostredi::vychozi().koren_firebirdu()); !koren)
        return volani.selhani(koren.chyba());
    UmisteniDatabaze kam = umisteni_firmy(volani.argumenty.text(QStringLiteral("--do")));
    // The backup path is made absolute before it is handed to gbak.
    if (const Stav obnoveno = obnov_zalohu(vychozi_gbak(), QFileInfo(volani.argumenty.text(QStringLiteral("ZÁLOHA"))).absoluteFilePath(), kam);
        !obnoveno)
        return volani.selhani(obnoveno.chyba());
    volani.hotovo(QStringLiteral("Obnoveno: ") + kam.retezec());
    return 0;
}

int prikaz_prevod(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto firma = udaje_firmy(db);
    if (!firma)
        return volani.selhani(firma.chyba());
    const UmisteniDatabaze cil = umisteni_firmy(volani.argumenty.text(QStringLiteral("--cil")));
    const auto prevod = preved_rok_do(db, cil, firma->rok);
    if (!prevod)
        return volani.selhani(prevod.chyba());
    for (const auto& [tabulka, radku] : prevod->tabulky)
        volani.vystup << tabulka << "=" << radku << "\n";
    // The message names the year after the company's accounting year, the one the data were
    // carried into.
    volani.hotovo(QStringLiteral("Převedeno do roku %1: %2").arg(firma->rok + 1).arg(cil.retezec()));
    return 0;
}

int prikaz_novy_rok(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto firma = udaje_firmy(db);
    if (!firma)
        return volani.selhani(firma.chyba());
    // The new file sits in the current database's folder and is named from the company name and
    // the next year, with ".fdb" added.
    const UmisteniDatabaze novy = vedle(umisteni_firmy(volani.firma()),
                                        nazev_souboru_firmy(firma->nazev, firma->rok + 1) + QStringLiteral(".fdb"));
    if (const Stav vytvoreno = vytvor_databazi_roku(novy, firma->nazev, firma->rok + 1, firma->definice); !vytvoreno)
        return volani.selhani(QStringLiteral("Databázi dalšího roku se nepodařilo vytvořit: ") + vytvoreno.chyba());
    volani.hotovo(novy.retezec());
    return 0;
}
