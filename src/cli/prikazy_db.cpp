#include "cli/prikazy_db.h"

#include "core/datovy_paket.h"
#include "core/verze.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace {

const QString spojeni = QStringLiteral("tarvel_cli");

// A local file on the embedded engine; the credentials of a server come from
// ISC_USER / ISC_PASSWORD, never from the command line.
UmisteniDatabaze umisteni(const QString& soubor)
{
    UmisteniDatabaze kde;
    kde.soubor = QFileInfo(soubor).absoluteFilePath();
    kde.uzivatel = qEnvironmentVariable("ISC_USER", vychozi_pristup::uzivatel);
    kde.heslo = qEnvironmentVariable("ISC_PASSWORD", vychozi_pristup::heslo);
    return kde;
}

Vysledek<DatovyPaket> nacti_sablonu(const Prostredi& prostredi, const QString& jmeno)
{
    return DatovyPaket::nacti(prostredi.slozka_sablon() + QLatin1Char('/') + jmeno);
}

int vytvor(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby, const Prostredi& prostredi)
{
    const bool vzorova = argumenty.contains(QStringLiteral("--sample"));
    QStringList soubory = argumenty;
    soubory.removeAll(QStringLiteral("--sample"));
    if (soubory.size() != 1)
        return 2;
    const UmisteniDatabaze kde = umisteni(soubory.first());
    if (QFileInfo::exists(kde.soubor)) {
        chyby << "Soubor již existuje: " << kde.soubor << "\n";
        return 1;
    }
    if (const Stav stav = vytvor_databazi_firmy(kde); !stav) {
        chyby << "Databázi se nepodařilo vytvořit: " << stav.chyba() << "\n";
        return 1;
    }
    if (vzorova) {
        auto osnova = nacti_sablonu(prostredi, QStringLiteral("vzorova_osnova.xml"));
        if (!osnova) {
            chyby << osnova.chyba() << "\n";
            return 1;
        }
        Stav stav = hotovo();
        {
            auto db = pripoj_databazi(spojeni, kde);
            stav = db ? napln_vzorovou_firmu(*db, *osnova) : Stav(Chyba{db.chyba()});
        }
        odpoj_databazi(spojeni);
        if (!stav) {
            chyby << "Vzorovou firmu se nepodařilo naplnit: " << stav.chyba() << "\n";
            return 1;
        }
    }
    vystup << "Vytvořeno: " << kde.soubor << "\n";
    return 0;
}

int info(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby, const Prostredi& prostredi)
{
    if (argumenty.size() != 1)
        return 2;
    auto definice = nacti_sablonu(prostredi, QStringLiteral("definice_hodnot.xml"));
    if (!definice) {
        chyby << definice.chyba() << "\n";
        return 1;
    }
    definice->serad({{QStringLiteral("Nazev")}, {QStringLiteral("Plati_od"), true}});
    int kod = 0;
    {
        auto db = pripoj_databazi(spojeni, umisteni(argumenty.first()));
        if (!db) {
            chyby << "Databázi se nepovedlo otevřít: " << db.chyba() << "\n";
            return 1;
        }
        const auto nazev = precti_hodnotu(*db, *definice, QStringLiteral("fir_nazev1"), nejnovejsi_datum());
        const auto rok = precti_hodnotu(*db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
        QSqlQuery tabulky(*db);
        const bool ok = nazev && rok
            && tabulky.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                           "AND RDB$VIEW_BLR IS NULL"))
            && tabulky.next();
        if (ok) {
            vystup << "datovy_model=" << precti_verzi(*db) << "\n"
                   << "nazev=" << nazev->text << "\n"
                   << "rok=" << rok->text << "\n"
                   << "tabulek=" << tabulky.value(0).toInt() << "\n";
        } else {
            chyby << "Databázi se nepodařilo přečíst.\n";
            kod = 1;
        }
    }
    odpoj_databazi(spojeni);
    return kod;
}

int upgrade(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    if (argumenty.size() != 1)
        return 2;
    int kod = 0;
    {
        auto db = pripoj_databazi(spojeni, umisteni(argumenty.first()));
        if (!db) {
            chyby << "Databázi se nepovedlo otevřít: " << db.chyba() << "\n";
            return 1;
        }
        const int verze = precti_verzi(*db);
        if (verze > verze_datoveho_modelu()) {
            chyby << "Datový model odpovídá novější verzi programu.\nPřejděte na novější verzi programu.\n";
            kod = 1;
        } else {
            const VysledekUpdatu update = update_database(*db, verze_datoveho_modelu());
            for (const QString& skript : update.spustene)
                vystup << skript << "\n";
            if (update.druh == VysledekUpdatu::Druh::ChybiSkript) {
                chyby << "Chybí skript pro update databáze.\n";
                kod = 1;
            } else if (update.druh == VysledekUpdatu::Druh::Chyba) {
                chyby << "Databázi se nepovedlo aktualizovat: " << update.chyba << "\n";
                kod = 1;
            } else {
                vystup << "datovy_model=" << update.verze << "\n";
            }
        }
    }
    odpoj_databazi(spojeni);
    return kod;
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
