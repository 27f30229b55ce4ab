#include "cli/prikazy_db.h"

#include "cli/spojeni_cli.h"
#include "core/datovy_paket.h"
#include "core/verze.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/prostredi.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace {

int vytvor(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby, const Prostredi& prostredi)
{
    const bool vzorova = argumenty.contains(QStringLiteral("--sample"));
    QStringList soubory = argumenty;
    soubory.removeAll(QStringLiteral("--sample"));
    if (soubory.size() != 1)
        return 2;
    const UmisteniDatabaze kde = umisteni_souboru(soubory.first());
    if (QFileInfo::exists(kde.soubor)) {
        chyby << "Soubor již existuje: " << kde.soubor << "\n";
        return 1;
    }
    // The sample is filled before the file gets its name, so a failure leaves no half a company.
    std::function<Stav(QSqlDatabase&)> naplneni;
    if (vzorova) {
        auto osnova = nacti_sablonu(prostredi, QStringLiteral("vzorova_osnova.xml"));
        if (!osnova) {
            chyby << osnova.chyba() << "\n";
            return 1;
        }
        naplneni = [osnova = *osnova](QSqlDatabase& db) { return napln_vzorovou_firmu(db, osnova); };
    }
    if (const Stav stav = vytvor_databazi_firmy(kde, naplneni); !stav) {
        chyby << "Databázi se nepodařilo vytvořit: " << stav.chyba() << "\n";
        return 1;
    }
    vystup << "Vytvořeno: " << kde.soubor << "\n";
    return 0;
}

int info(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby, const Prostredi& prostredi)
{
    if (argumenty.size() != 1)
        return 2;
    auto definice = nacti_definice(prostredi);
    if (!definice) {
        chyby << definice.chyba() << "\n";
        return 1;
    }
    SpojeniCli spojeni(argumenty.first());
    if (!spojeni.ok()) {
        chyby << spojeni.chyba() << "\n";
        return 1;
    }
    const auto nazev = precti_hodnotu(spojeni.db(), *definice, QStringLiteral("fir_nazev1"), nejnovejsi_datum());
    const auto rok = precti_hodnotu(spojeni.db(), *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    QSqlQuery tabulky(spojeni.db());
    if (!nazev || !rok
        || !tabulky.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                        "AND RDB$VIEW_BLR IS NULL"))
        || !tabulky.next()) {
        chyby << "Databázi se nepodařilo přečíst.\n";
        return 1;
    }
    vystup << "datovy_model=" << precti_verzi(spojeni.db()) << "\n"
           << "nazev=" << nazev->text << "\n"
           << "rok=" << rok->text << "\n"
           << "tabulek=" << tabulky.value(0).toInt() << "\n";
    return 0;
}

int upgrade(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    if (argumenty.size() != 1)
        return 2;
    SpojeniCli spojeni(argumenty.first());
    if (!spojeni.ok()) {
        chyby << spojeni.chyba() << "\n";
        return 1;
    }
    if (precti_verzi(spojeni.db()) > verze_datoveho_modelu()) {
        chyby << "Datový model odpovídá novější verzi programu.\nPřejděte na novější verzi programu.\n";
        return 1;
    }
    const VysledekUpdatu update = update_database(spojeni.db(), verze_datoveho_modelu());
    for (const QString& skript : update.spustene)
        vystup << skript << "\n";
    if (update.druh == VysledekUpdatu::Druh::ChybiSkript) {
        chyby << "Chybí skript pro update databáze.\n";
        return 1;
    }
    if (update.druh == VysledekUpdatu::Druh::Chyba) {
        chyby << "Databázi se nepovedlo aktualizovat: " << update.chyba << "\n";
        return 1;
    }
    vystup << "datovy_model=" << update.verze << "\n";
    return 0;
}

} // namespace

int prikaz_db(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const Prostredi prostredi = Prostredi::vychozi();
    if (const Stav koren = priprav_firebird(prostredi.koren_firebirdu()); !koren) {
        chyby << koren.chyba() << "\n";
        return 1;
    }
    const QString pod = argumenty.value(0);
    int kod = 2;
    if (pod == QLatin1String("create"))
        kod = vytvor(argumenty.mid(1), vystup, chyby, prostredi);
    else if (pod == QLatin1String("info"))
        kod = info(argumenty.mid(1), vystup, chyby, prostredi);
    else if (pod == QLatin1String("upgrade"))
        kod = upgrade(argumenty.mid(1), vystup, chyby);
    if (kod == 2)
        chyby << "Použití: tarvel-cli db create SOUBOR [--sample] | db info SOUBOR | db upgrade SOUBOR\n";
    return kod;
}
