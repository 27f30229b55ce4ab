#pragma once
// The stock as the movements (POHYBY) keep it: the rules the company's values give the movement
// types, a movement's editable part, the stock invoicing of a month cancelled, and the stock
// balance at a date.
//
// The balance of a card (SKLAD + NOMENKLATURA) at a date is its opening quantity CENIK.POC_STAV
// (valued POC_STAV × CENA_SKLADOVA rounded to haléře), plus the MNOZSTVI and CELKEM_KC of its
// receipts (POHYB below the value idx4_vydej_zacina), minus those of its issues, of the movements
// dated on that day or before. A card the price list lacks takes its name and group from its
// movements. The database adds it all up in one statement; the amounts come out exact to the haléř.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DatovyPaket;
class QSqlDatabase;
class Sestava;

// What the company's values say about movement types.
struct PravidlaSkladu {
    int vydej_zacina = 50;  // the first type that is an issue; lower ones are receipts
    QString nevyfakturovane; // types of the unbilled deliveries ("51,55-58")
    QString povinne_vykony;  // types that must be given a performance
    QStringList indikace;    // captions of the four indications (empty: "Indikace N")
};

Vysledek<PravidlaSkladu> nacti_pravidla_skladu(const QSqlDatabase& db, const DatovyPaket& definice,
                                               const QDate& datum);
bool je_prijem(const PravidlaSkladu& pravidla, int pohyb);
// "Příjem" or "Výdej".
QString typ_pohybu(const PravidlaSkladu& pravidla, int pohyb);
// "ANO" when the type is in the list of types, else "ne".
QString ano_v_seznamu(const QString& seznam, int pohyb);
// The caption of indication 1 .. 4.
QString popisek_indikace(const PravidlaSkladu& pravidla, int cislo);

// The columns of a movement the user may change; quantities, prices, values and stock states
// stay as the stock keeping wrote them.
const QStringList& upravitelne_sloupce_pohybu();
// Writes those columns (by name; a missing one becomes NULL) of the movement.
Stav uloz_upravu_pohybu(const QSqlDatabase& db, int id, const QVariantMap& hodnoty);

// The movements of the month carrying the invoice number exactly as given.
Vysledek<int> pocet_fakturovanych(const QSqlDatabase& db, int mesic, const QString& faktura);
// Clears their invoice number in one unit, provided they are still `ocekavano` rows (else
// nothing changes and the message says the data changed meanwhile); the rows changed.
Vysledek<int> zrus_fakturaci(const QSqlDatabase& db, int mesic, const QString& faktura, int ocekavano);

// One card's balance.
struct StavKarty {
    int sklad = 0;
    QString nomenklatura;
    QString nazev;
    QString mj;
    int mat_sk = 0;
    double mnozstvi = 0; // to four decimals
    double hodnota = 0;  // to the haléř
};

// "01/ABC123": the warehouse in two digits, the nomenclature as stored.
QString oznaceni_karty(int sklad, const QString& nomenklatura);
// The balance statement: cards at the date, of one material group or all, ordered by group,
// warehouse and nomenclature; columns SKLAD, NOMENKLATURA, NAZEV, MJ, MAT_SK, MNOZSTVI, HODNOTA.
// The same without an order, to be read as a derived table.
SqlPrikaz karty_ke_dni(int vydej_zacina, const QDate& datum, std::optional<int> skupina);
SqlPrikaz prikaz_stavu_skladu(int vydej_zacina, const QDate& datum, std::optional<int> skupina);
Vysledek<QList<StavKarty>> stav_skladu(const QSqlDatabase& db, int vydej_zacina, const QDate& datum,
                                       std::optional<int> skupina = std::nullopt);
// The report "za_stav_skladu": the groups ("Skupiny": MAT_SK, MNOZSTVI, HODNOTA) with their
// cards ("StavSkladu") as detail, the company header, "datum" and "skupina".
Vysledek<Sestava> sestava_stavu_skladu(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok,
                                       int vydej_zacina, const QDate& datum, std::optional<int> skupina);
