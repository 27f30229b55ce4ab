#pragma once
// What the company journal says of one account in the accounting year: the accounts that have
// movements at all, an account's monthly turnovers with the running balance from its opening
// balance, its movements line by line, and the cash book (the lines of the cash account 211 in
// a range of months, one analytic account or all). Each ends as a report of its own template.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlDatabase;
class Sestava;

// ID, SU, AU, NAZEV of the chart's accounts that have a line in the journal, by SU and AU.
QString dotaz_uctu_s_pohyby();

struct ObratMesice {
    int mesic = 0;
    double md = 0, dal = 0;
    double zustatek = 0; // after the month
};
struct ObratyUctu {
    double pocatecni_stav = 0; // opening entries and earlier years
    QList<ObratMesice> mesice; // only months with lines, in order
};
Vysledek<ObratyUctu> mesicni_obraty(const QSqlDatabase& db, int rok, int su, int au);

// "uc_mesicni_obraty.html" of the account; without a month's line the report is refused with
// "Žádný obrat. Stav k 1.1. = 1 234,50 Kč."
Vysledek<Sestava> sestava_mesicnich_obratu(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int su,
                                           int au);
// "uc_pohyby.html": the account's lines of the year by month, with "pocatecni_stav".
Vysledek<Sestava> sestava_pohybu_uctu(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int su, int au);
// "uc_pokladni_kniha.html": the lines of account 211 (of the analytic account, when given) in
// months od..do, with "pocatecni_stav" of those accounts at the start of the year.
Vysledek<Sestava> sestava_pokladni_knihy(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int mesic_od,
                                         int mesic_do, std::optional<int> au);
