#include "cli/prikazy.h"

#include "cli/prikazy_ares.h"
#include "cli/prikazy_db.h"
#include "cli/prikazy_denik.h"
#include "cli/prikazy_hodnoty.h"
#include "cli/prikazy_tisk.h"
#include "core/verze.h"

#include <QTextStream>
#include <functional>

namespace {

struct Prikaz {
    QString nazev;
    QString pouziti;
    QString popis;
    std::function<int(const QStringList&, QTextStream&, QTextStream&)> spust;
};

const QList<Prikaz>& prikazy();

int napoveda(const QStringList&, QTextStream& vystup, QTextStream&)
{
    vystup << "Použití: tarvel-cli PŘÍKAZ [PARAMETRY]\n\nPříkazy:\n";
    for (const Prikaz& p : prikazy())
    {
        // A usage too long for its column gets a line of its own, the description below it.
        if (p.pouziti.size() < 36)
            vystup << "  " << p.pouziti.leftJustified(36) << p.popis << "\n";
        else
            vystup << "  " << p.pouziti << "\n" << QString(38, QLatin1Char(' ')) << p.popis << "\n";
    }
    return 0;
}

int verze(const QStringList&, QTextStream& vystup, QTextStream&)
{
    vystup << "tarvel-cli " << vlastni_verze() << "\n";
    return 0;
}

const QList<Prikaz>& prikazy()
{
    static const QList<Prikaz> seznam = {
        {QStringLiteral("help"), QStringLiteral("help"), QStringLiteral("vypíše tento přehled"), napoveda},
        {QStringLiteral("--version"), QStringLiteral("--version"), QStringLiteral("vypíše verzi programu"), verze},
        {QStringLiteral("db"), QStringLiteral("db create SOUBOR [--sample]"),
         QStringLiteral("vytvoří databázi firmy (se vzorovou firmou)"), prikaz_db},
        {QStringLiteral("db"), QStringLiteral("db info SOUBOR"),
         QStringLiteral("datový model, název firmy, rok a počet tabulek"), prikaz_db},
        {QStringLiteral("db"), QStringLiteral("db upgrade SOUBOR"),
         QStringLiteral("převede databázi na datový model programu"), prikaz_db},
        {QStringLiteral("hodnota"), QStringLiteral("hodnota get NÁZEV [--datum D] SOUBOR"),
         QStringLiteral("vypíše systémovou hodnotu platnou k datu"), prikaz_hodnota},
        {QStringLiteral("hodnota"), QStringLiteral("hodnota set NÁZEV HODNOTA [--datum D] SOUBOR"),
         QStringLiteral("zapíše systémovou hodnotu"), prikaz_hodnota},
        {QStringLiteral("rada"), QStringLiteral("rada dalsi KLÍČ SOUBOR [--pocet N]"),
         QStringLiteral("vydá další číslo (čísla) číselné řady"), prikaz_rada},
        {QStringLiteral("rada"), QStringLiteral("rada vrat KLÍČ ČÍSLO SOUBOR"),
         QStringLiteral("vrátí číslo do řady k dalšímu použití"), prikaz_rada},
        {QStringLiteral("denik"), QStringLiteral("denik SLOŽKA [--puvod PŮVOD] [--davka N] [--doklad M]"),
         QStringLiteral("vypíše záznamy účetního deníku Tarvel 7 v pořadí počítadla"), prikaz_denik},
        {QStringLiteral("ares"), QStringLiteral("ares IČO [--host URL] [--xml]"),
         QStringLiteral("vypíše údaje z AREsu, jak by se přenesly do karty partnera"), prikaz_ares},
        {QStringLiteral("tisk"), QStringLiteral("tisk ŠABLONA --sql SELECT --pdf|--xlsx|--csv VÝSTUP SOUBOR"),
         QStringLiteral("vytiskne sestavu z dotazu do PDF, XLSX nebo CSV"), prikaz_tisk},
    };
    return seznam;
}

} // namespace

int spust_cli(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    if (argumenty.isEmpty()) {
        napoveda({}, chyby, chyby);
        return 2;
    }
    for (const Prikaz& p : prikazy())
        if (p.nazev == argumenty.first())
            return p.spust(argumenty.mid(1), vystup, chyby);
    chyby << "Neznámý příkaz: " << argumenty.first() << "\n";
    napoveda({}, chyby, chyby);
    return 2;
}
