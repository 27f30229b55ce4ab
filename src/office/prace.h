#pragma once
// Work records of a business partner (table PRACE): jobs done for the partner, with the
// hours and kilometres spent and those to charge. The list and print queries, and the
// writes, each in a transaction of its own.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QVariantMap>

class QSqlDatabase;
class Sestava;

// The partner's records, newest first.
SqlPrikaz prikaz_prace(int id_adresy);
// What the print of the records shows: oldest first, the settled ones left out when asked.
SqlPrikaz prikaz_tisku_prace(int id_adresy, bool jen_nevyrizene);

// Values by column: DRUH, HOD, KM, HOD_UCT, KM_UCT, NAZEV, POZNAMKA, DATUM, VYRIZENO.
// Hours keep two decimals, kilometres are whole numbers; an empty amount is 0.
Vysledek<int> pridej_praci(const QSqlDatabase& db, int id_adresy, const QVariantMap& hodnoty);
Stav oprav_praci(const QSqlDatabase& db, int id, const QVariantMap& hodnoty);
Stav smaz_praci(const QSqlDatabase& db, int id);

// Whether the partner has any work record (such a partner cannot be deleted).
Vysledek<bool> ma_praci(const QSqlDatabase& db, int id_adresy);

// The print of the records through the template "prace": the records ("Prace"), the
// partner ("Adresa") and the company header, with the year and, when only the unsettled
// records are printed, the filter text given.
Vysledek<Sestava> sestava_prace(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok, int id_adresy,
                                bool jen_nevyrizene, const QString& filtr);
