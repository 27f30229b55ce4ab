/*
 * Creates, describes and upgrades a company database from the command line. db_vytvor chooses one
 * of three ways: a new own company when --ico is given, a sample company with --sample, or a plain
 * database otherwise. It first checks the target location and refuses an existing local file.
 * db_info reads the company name and accounting year as of the newest date, plus a count of user
 * tables. db_upgrade runs the update scripts up to the program's data-model version and lists each
 * script it ran.
 */
#include "cli/prikazy_db.h"

#include "cli/prikaz.h"
#include "core/datovy_paket.h"
#include "core/verze.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/nova_firma.h"
#include "db/prostredi.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <functional>

namespace {

// Builds a new own company from --ico, --rok, --nazev and the two flags. --sample together with
// --ico, or a missing --rok, is a usage error before any validation.
int vytvor_vlastni_firmu(Volani& volani, const UmisteniDatabaze& kde)
{
    const Argumenty& a = volani.argumenty;
    if (a.ma(QStringLiteral("--sample")) || !a.ma(QStringLiteral("--rok")))
        return volani.pouziti(QStringLiteral("Nová firma potřebuje --ico a --rok a nemůže být vzorová."));
    NovaFirma firma;
    firma.kde = kde;
    firma.ico = a.text(QStringLiteral("--ico"));
    firma.rok = a.cislo(QStringLiteral("--rok"));
    firma.nazev = a.text(QStringLiteral("--nazev"));
    firma.platce_dph = a.ma(QStringLiteral("--platce-dph"));
    firma.osnova = a.ma(QStringLiteral("--osnova"));
    // chyby_nove_firmy returns all the problems it found; they are joined with spaces into one
    // usage message.
    if (const QStringList chyby = chyby_nove_firmy(firma); !chyby.isEmpty())
        return volani.pouziti(chyby.join(QLatin1Char(' ')));
    auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    DatovyPaket osnova;
    // The chart-of-accounts template is loaded only for --osnova; otherwise an empty packet is
    // passed on.
    if (firma.osnova) {
        auto nactena = nacti_sablonu(Prostredi::vychozi(), QStringLiteral("vzorova_osnova.xml"));
        if (!nactena)
            return volani.selhani(nactena.chyba());
        osnova = *nactena;
    }
    if (const Stav stav = vytvor_novou_firmu(firma, *definice, osnova); !stav)
        return volani.selhani(QStringLiteral("Databázi se nepodařilo vytvořit: ") + stav.chyba());
    volani.hotovo(QStringLiteral("Vytvořeno: ") + kde.retezec());
    return 0;
}

} // namespace

int db_vytvor(Volani& volani)
{
    const UmisteniDatabaze kde = umisteni_firmy(volani.firma());
    if (const Stav cesta = kde.over_cestu(); !cesta)
        return volani.selhani(cesta.chyba());
    // Only a file location, one with an empty server, is checked for existence; a server location
    // is left to vytvor_databazi_firmy.
    if (kde.server.isEmpty() && QFileInfo::exists(kde.soubor))
        return volani.selhani(QStringLiteral("Soubor již existuje: ") + kde.soubor);
    if (volani.argumenty.ma(QStringLiteral("--ico")))
        return vytvor_vlastni_firmu(volani, kde);
    // The sample is filled before the file gets its name, so a failure leaves no half a company.
    std::function<Stav(QSqlDatabase&)> naplneni;
    if (volani.argumenty.ma(QStringLiteral("--sample"))) {
        auto osnova = nacti_sablonu(Prostredi::vychozi(), QStringLiteral("vzorova_osnova.xml"));
        if (!osnova)
            return volani.selhani(osnova.chyba());
        // The template is copied into the lambda, so the lambda does not depend on the local
        // Vysledek.
        naplneni = [osnova = *osnova](QSqlDatabase& db) { return napln_vzorovou_firmu(db, osnova); };
    }
    if (const Stav stav = vytvor_databazi_firmy(kde, naplneni); !stav)
        return volani.selhani(QStringLiteral("Databázi se nepodařilo vytvořit: ") + stav.chyba());
    volani.hotovo(QStringLiteral("Vytvořeno: ") + kde.retezec());
    return 0;
}

int db_info(Volani& volani)
{
    auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    QSqlDatabase& db = volani.spojeni().db();
    const auto nazev = precti_hodnotu(db, *definice, QStringLiteral("fir_nazev1"), nejnovejsi_datum());
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    // Counts relations with RDB$SYSTEM_FLAG 0 and no view BLR, that is user tables without views,
    // from the Firebird system catalogue.
    QSqlQuery tabulky(db);
    // A failure in any of the three reads gives one common message; next() is needed to step onto
    // the single COUNT row before value(0).
    if (!nazev || !rok
        || !tabulky.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                        "AND RDB$VIEW_BLR IS NULL"))
        || !tabulky.next())
        return volani.selhani(QStringLiteral("Databázi se nepodařilo přečíst."));
    volani.vystup << "datovy_model=" << precti_verzi(db) << "\n"
                  << "nazev=" << nazev->text << "\n"
                  << "rok=" << rok->text << "\n"
                  << "tabulek=" << tabulky.value(0).toInt() << "\n";
    return 0;
}

int db_upgrade(Volani& volani)
{
    const VysledekUpdatu update = update_database(volani.spojeni().db(), verze_datoveho_modelu());
    // The scripts that ran are listed before the outcome is checked, so a failure midway still
    // shows what was applied.
    for (const QString& skript : update.spustene)
        volani.vystup << skript << "\n";
    if (update.druh == VysledekUpdatu::Druh::ChybiSkript)
        return volani.selhani(QStringLiteral("Chybí skript pro update databáze."));
    if (update.druh == VysledekUpdatu::Druh::Chyba)
        return volani.selhani(QStringLiteral("Databázi se nepovedlo aktualizovat: ") + update.chyba);
    volani.vystup << "datovy_model=" << update.verze << "\n";
    return 0;
}
