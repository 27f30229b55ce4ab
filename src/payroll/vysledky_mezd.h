#pragma once
// The payroll results the previous version computed and this one keeps and shows: gross wages
// (HRUBE) and payslip lines (LISTIN), both browsed by worker, months, module and column in one
// way, their sums, the command line's lines, and the dates the months' payroll was closed.
// The list query, its sums and the lines all read the same conditions, so what is summed and
// printed is always what is listed; every value typed is bound.
#include "core/filtr.h"
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class DatovyPaket;
class QSqlDatabase;

enum class VysledkyMezd { Hrube, Listiny };

struct SloupecVysledku {
    // Desetinne: days and hours; Castka: crowns. Both are printed with two decimals.
    enum class Druh { Cislo, Stredisko, Desetinne, Castka, Datum, Text };
    QString pole;
    QString titulek;
    Druh druh = Druh::Text;
};

struct RazeniVysledku {
    QString titulek; // "Číslo pracovníka, Sloupec"
    QString razeni;  // "ORDER BY CISLO_PRACOVNIKA, SLOUPEC, ID"
};

struct PopisVysledku {
    QString tabulka;  // HRUBE, LISTIN
    QString sablona;  // the print of the list
    QList<SloupecVysledku> sloupce; // the grid's, in order
    QList<RazeniVysledku> razeni;   // the first is the default ("Netříděno")
    QStringList soucty;             // the columns summed under the list
};

const PopisVysledku& popis_vysledku(VysledkyMezd druh);

// The filters of both lists: worker number, months from-to (1 and 12 add no condition),
// module and column, all whole numbers.
QList<FiltrAgendy> filtry_vysledku();
// The panel's state from plain values (the command line's): an absent value leaves its filter
// at its default.
StavFiltru stav_vysledku(std::optional<int> pracovnik, std::optional<int> mesic_od, std::optional<int> mesic_do,
                         std::optional<int> modul = std::nullopt, std::optional<int> sloupec = std::nullopt);
// The list query: "SELECT * FROM table" + the conditions + the order chosen (by its index; the
// default when there is none such).
SqlPrikaz prikaz_vysledku(VysledkyMezd druh, const StavFiltru& stav, int razeni = 0);
// The select part of the grid: the ID and the grid's columns in the table's order, so that a
// column's place is the same as in "SELECT *", with the decimal ones read as DOUBLE PRECISION.
// The driver asks the catalogue for the precision of each decimal column every time a list is
// read, which costs more than the list itself; the grid shows them rounded anyway.
QString select_mrizky(VysledkyMezd druh);
// The sums of the summed columns over the rows the filters let through, to the haléř, in the
// order declared; 0 when there are none.
Vysledek<QList<double>> soucty_vysledku(const QSqlDatabase& db, VysledkyMezd druh, const StavFiltru& stav);

// "MESIC=1; CISLO_PRACOVNIKA=12; …; KC_CEL=25000.00; …" for each row of the list in its default
// order: the grid's columns, dates d.m.yyyy, decimal numbers with a point and two decimals.
Vysledek<QStringList> radky_vysledku(const QSqlDatabase& db, VysledkyMezd druh, const StavFiltru& stav);

// The date on which the payroll of each month 1 .. 12 was closed, as the newest values say;
// an invalid date for a month not closed (the value empty, not a date, or not after the empty
// date 1.1.1900).
Vysledek<QList<QDate>> uzaverky_mezd(const QSqlDatabase& db, const DatovyPaket& definice);
