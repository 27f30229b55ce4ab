#include "db/chyba_db.h"

#include <QSqlError>

namespace {

const char konflikt[] = "Záznam právě mění jiná stanice. Zkuste to prosím znovu.";

struct Preklad {
    const char* vzor;  // part of the engine's message, lower case
    const char* text;
};

// The engine's wording is stable across versions; the first match wins, so the narrower
// patterns come first.
const Preklad preklady[] = {
    {"string right truncation", "Text je delší, než dovoluje pole v databázi."},
    {"string truncation", "Text je delší, než dovoluje pole v databázi."},
    {"cannot transliterate", "Text obsahuje znak, který nelze uložit v kódování Windows-1250 (například emoji nebo znaky "
                             "cizích abeced)."},
    {"malformed string", "Text obsahuje znak, který nelze uložit v kódování Windows-1250."},
    {"numeric overflow", "Číslo je větší, než dovoluje pole v databázi."},
    {"violation of primary or unique key", "Záznam se stejným klíčem již existuje."},
    {"attempt to store duplicate value", "Záznam se stejným klíčem již existuje."},
    {"violation of foreign key", "Záznam je použit v jiné tabulce, nelze jej smazat ani změnit."},
    {"lock conflict", konflikt},
    {"deadlock", konflikt},
    {"update conflicts with concurrent update", konflikt},
    {"validation error for column", "Povinný údaj není vyplněn nebo má nepovolenou hodnotu."},
    {"violates check constraint", "Údaj má nepovolenou hodnotu."},
    {"unable to complete network request", "Databázový server není dostupný. Zkontrolujte síť a nastavení serveru."},
    {"connection shutdown", "Spojení s databází bylo přerušeno."},
    {"connection lost", "Spojení s databází bylo přerušeno."},
    {"your user name and password are not defined", "Uživatelské jméno nebo heslo k databázi není správné."},
    {"no permission", "K této operaci nemáte v databázi oprávnění."},
    {"is not a valid database", "Soubor není databáze programu nebo je poškozen."},
    {"wrong page type", "Databáze je poškozena."},
    {"database file appears corrupt", "Databáze je poškozena."},
    {"i/o error", "Soubor databáze nelze otevřít nebo do něj zapsat."},
    {"no such file or directory", "Soubor databáze neexistuje."},
};

} // namespace

QString text_chyby_db(const QString& text_stroje)
{
    const QString maly = text_stroje.toLower();
    for (const Preklad& p : preklady)
        if (maly.contains(QLatin1String(p.vzor)))
            return QString::fromUtf8(p.text);
    return QStringLiteral("Chyba databáze: ") + text_stroje.simplified();
}

QString text_chyby_db(const QSqlError& chyba)
{
    return text_chyby_db(chyba.text());
}

Chyba chyba_db(const QSqlError& chyba)
{
    return Chyba{text_chyby_db(chyba)};
}

bool je_konflikt_db(const QString& text)
{
    const QString ceska = QString::fromUtf8(konflikt);
    return text == ceska || text_chyby_db(text) == ceska;
}
