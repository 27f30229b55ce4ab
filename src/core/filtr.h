#pragma once
// The filters of a list as plain data: how an agenda declares them, what the user has set in
// them, and the conditions and words that follow. No widgets: the filter panel only reads its
// controls into a StavFiltru, so every rule here is tested without a window.
#include "core/sql_prikaz.h"

#include <QList>
#include <QString>
#include <QStringList>

struct FiltrAgendy {
    // Text kinds are edits; Zaskrtnuti a check box adding its condition while checked; Volba a
    // list whose chosen item gives the condition.
    enum class Druh { Obsahuje, Zacina, Od, Do, Rovno, Zaskrtnuti, Volba };
    QString nazev;      // objectName of the control ("scNazev")
    QString popisek;    // none on the upper bound of a range: the lower bound's caption covers both
    Druh druh = Druh::Obsahuje;
    QString sloupec;
    QString vychozi;    // initial text; the filter adds no condition while it holds this text
                        // (Volba: the item chosen at start)
    bool cislo = false; // only digits can be typed
    bool datum = false; // Od, Do, Rovno: a date field, its day compared with the column
    QStringList dalsi_sloupce = {}; // Obsahuje, Zacina: a row matches when any of these columns does too
    QString znaky = {};      // a character that can be typed, as a regular expression ("[A-Z0-9 ]")
    QString napoveda = {};
    // Conditions of the program's own, never anything typed: the one of a check box, and one
    // for each item of a list.
    QString podminka = {};
    QStringList polozky = {}, podminky = {};
    QString zavisi_na = {};  // Volba: shown and applied only while the check box of this name is checked
    // A search field: Enter edits the row found, Down goes on to the next row of the list.
    bool hledani = false;
    // A filter that chooses what the list is about (a book of invoices) rather than narrowing
    // it: "Vše" keeps it, and its condition is joined by AND whatever the switches say.
    bool pevny = false;
};

// What the user has in one filter: the text of an edit, the state of a check box, the item
// chosen in a list (-1: none).
struct HodnotaFiltru {
    QString text;
    bool zaskrtnuto = false;
    int volba = -1;
};

// The whole panel: one value for each declared filter, in order, and the two switches.
struct StavFiltru {
    QList<HodnotaFiltru> hodnoty;
    bool negativni = false; // the rows the conditions do not let through
    bool souctovy = false;  // the conditions joined by OR
};

// The conditions the filters add, in the order declared; a filter left empty or holding its
// default text adds none. Every typed value is bound.
QList<Podminka> podminky_filtru(const QList<FiltrAgendy>& filtry, const StavFiltru& stav);
// The list query: select + the conditions joined and negated as the switches say + order;
// the conditions of fixed filters stand beside them, joined by AND and never negated.
SqlPrikaz prikaz_filtru(const QString& select, const QList<FiltrAgendy>& filtry, const StavFiltru& stav,
                      const QString& razeni);
// A Volba depending on a check box applies (and shows) only while that box is checked.
bool filtr_plati(const QList<FiltrAgendy>& filtry, const StavFiltru& stav, qsizetype index);
// Whether the user has set anything that "Vše" would clear: a text other than the default
// or a checked box, in a filter that is not fixed.
bool je_filtr_zadan(const QList<FiltrAgendy>& filtry, const StavFiltru& stav);
// The filter in words, for the outputs' "filtr" variable: "Název „výr“, SU od-do „311–400“".
QString popis_filtru(const QList<FiltrAgendy>& filtry, const StavFiltru& stav);
