#pragma once
// Sums over the payslip values (LISTIN) the previous version's payroll computed: what a filing
// or a statistic reads from a worker's payslips of the accounting year.
#include "core/vysledek.h"

class QSqlDatabase;

// The sum of HODNOTA of the worker's payslip rows of the module in the months from..to (both
// included), rounded to the haléř; 0 when no row matches.
Vysledek<double> soucet_hodnot_listin(const QSqlDatabase& db, int cislo_pracovnika, int modul, int mesic_od,
                                      int mesic_do);
