#pragma once
// "Tisk ceníku": the stock cards printed by ranges of their seven lines, ordered by one line and
// summed whenever another changes, with their quantity and value as the price list keeps them
// or rebuilt from the movements at the end of the accounting year or at a date. No widgets.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class DatovaSada;
class QSqlDatabase;
class Sestava;

// The balance choices of the price list and its print: none, non-zero, zero, negative.
const QStringList& volby_zustatku();
// Their conditions over the columns MNOZSTVI and KCS_CELKEM (none for the first).
const QStringList& podminky_zustatku();

struct RozsahTisku {
    QString od;
    QString do_;
};

struct ParametryTiskuCeniku {
    // Lines 1 Sklad, 2 Mat. skupina, 3 Nomenklatura, 4 Název, 5 Množství, 6 Skladová cena,
    // 7 Celkem Kč; an empty bound does not bound.
    std::array<RozsahTisku, 7> rozsahy;
    QString trideni;        // "Kterým řádkem třídit": 1..7
    QString soucty;         // "Po kterém řádku dělat součty": 1..7, empty: the total only
    bool rekonstrukce = false;
    QString ke_dni;         // empty: to the end of the accounting year
    QString nadpis;
    int zustatek = 0;       // volby_zustatku()
    int stav = 0;           // volby_cen()
    int typ = 0;            // volby_typu()
};

// The captions of the seven lines ("1. Sklad" .. "7. Celkem Kč") and of the other choices.
const QStringList& radky_tisku_ceniku();
const QStringList& volby_cen();   // the prices printed: stock prices or the selling prices A, B, C
const QStringList& volby_typu();  // cards with sums, or the sums only

// "Výchozí": warehouse and group 0 to 99, texts empty, the amounts 0 to 999999999, ordered by
// line 1, no sums, the first item of every choice.
ParametryTiskuCeniku vychozi_tisk_ceniku();
// What keeps the print from running, one message each.
QStringList chyby_tisku_ceniku(const ParametryTiskuCeniku& p);

// The cards to print, in order, with the column SKUPINA holding the summed line's value.
SqlPrikaz prikaz_tisku_ceniku(const ParametryTiskuCeniku& p, int vydej_zacina, const QDate& konec_roku);
// The sums of the cards' MNOZSTVI and KCS_CELKEM per SKUPINA, in the order the groups come.
DatovaSada soucty_skupin(const DatovaSada& karty);
// The report "za_tisk_ceniku": "Skupiny" with their "Karty" as detail, and the variables.
Vysledek<Sestava> sestava_tisku_ceniku(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok,
                                       const ParametryTiskuCeniku& p, int vydej_zacina);
