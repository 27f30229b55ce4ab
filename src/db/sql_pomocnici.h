#pragma once
// One-shot queries the agendas share. Table and column names are the program's own
// (checked to be plain names); every value, and every condition value, is bound.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

Vysledek<QVariant> sql_value(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                             const Podminka& podminka = {});                                  // NULL gives 0
Vysledek<double> soucet_float(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                              const Podminka& podminka = {});                                 // NULL gives 0
Vysledek<int> max_hodnota(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                          const Podminka& podminka = {});                                     // NULL gives 0
Vysledek<int> pocet_zaznamu(const QSqlDatabase& db, const QString& tabulka, const Podminka& podminka = {});
Vysledek<bool> existuje_zaznam(const QSqlDatabase& db, const QString& tabulka, const Podminka& podminka = {});
Vysledek<QString> pole_dle_klice(const QSqlDatabase& db, const QString& sloupec, const QString& tabulka,
                                 const QString& klicovy_sloupec, const QVariant& klic);      // NULL gives ""
Vysledek<int> posledni_id(const QSqlDatabase& db);
// One writing statement as a unit of its own, committed at once (an INSERT ... RETURNING
// left to autocommit would wait for the query object to go), or as a part of the unit already
// open on the connection. The first column of its row when it returns one, else the number of
// rows it changed. A failure rolls back (the whole open unit, when it joined one).
Vysledek<int> zapis_v_transakci(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty, bool vraci_id);
// Balance of an account in the company's copy of the journal: opening rows (month 0)
// and rows of earlier years.
Vysledek<double> zustatek_uctu(const QSqlDatabase& db, int su, int au, int rok);
// The performance exists and, for a cost centre of 0 or more, is permitted for it.
Vysledek<bool> vykon_existuje(const QSqlDatabase& db, int vykon, int stredisko);
// Signed sum of payslip columns: "+12-5" adds column 12 and subtracts column 5; a month,
// worker or module of 0 or less is not a condition; column 0 means all columns.
// The signed column numbers of a payslip formula: "+12-5" gives 12 and -5, the first sign
// may be missing, other characters are ignored, and a number too long for a column is left out.
QList<int> sloupce_vzorce(const QString& vzorec);
Vysledek<double> soucet_listin_isp(const QSqlDatabase& db, int mesic_od, int mesic_do, int pracovnik,
                                   const QString& sloupce, int modul);
Vysledek<QString> pole_pracovnika(const QSqlDatabase& db, int cislo, const QString& sloupec); // at most 1000 characters

// A name the program may put into SQL: letters, digits, "_" and "$", not starting with a digit.
bool je_nazev_sql(const QString& nazev);
