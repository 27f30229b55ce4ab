#pragma once
// The stock posting prescription: for every material group and every stock movement type the
// account a movement is posted to (movement type 0: the group's property account), kept in
// PRED_ZAS and edited as a matrix of texts such as "504/12,1" (read by predpis_na_cisla). No
// widgets.
#include "core/seznamy.h"
#include "core/vysledek.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The text a cell shows: the synthetic account with its leading zeros ("012"), so that what is
// shown reads back as the same account.
QString text_bunky(const PredpisUctu& bunka);

// The matrix: groups as rows, movement types as columns after the property account's column
// (type 0), cells as texts by (group, type); an empty text is no row.
struct MaticePredpisu {
    QList<int> skupiny;
    QList<int> pohyby; // without 0
    QMap<std::pair<int, int>, QString> texty;

    QString text(int skupina, int pohyb) const { return texty.value({skupina, pohyb}); }
};

// The captions of the grid: "Skup. 3", "Maj. účet", "Pohyb 12".
QString titulek_skupiny(int skupina);
QString titulek_pohybu(int pohyb); // 0: the property account's column

// The groups and types of the codebooks with the stored cells. A group or type that only the
// prescription names (removed from its codebook since) keeps its row or column, so saving
// loses none of the stored cells.
Vysledek<MaticePredpisu> nacti_predpis(const QSqlDatabase& db);
// What keeps the matrix from being saved, one line each: an empty or invalid property
// account, an invalid movement cell ("Skup. 3 - Pohyb 12 - chybný formát"), and, where the
// chart of accounts is given, an account missing from it.
QStringList chyby_predpisu(const MaticePredpisu& matice, const QSqlDatabase* osnova = nullptr);
// Replaces the stored prescription with the matrix in one transaction; refuses a matrix with
// errors and leaves the stored one as it was on any failure.
Stav uloz_predpis(const QSqlDatabase& db, const MaticePredpisu& matice);

// The print's query: every stored cell with the names of its group and movement type.
QString dotaz_tisku_predpisu();
