#pragma once
// The general ledger of a month: per account of the company journal its opening balance (the
// opening entries of month 0 and every earlier year), the month's turnovers, the turnovers from
// the start of the year and the closing balance. It is aggregated in the database, one row per
// account, so a journal of any length sends the report only its accounts.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QSqlDatabase;
class Sestava;

struct UcetHlavniKnihy {
    int su = 0, au = 0;
    QString nazev;
    double pocatecni_stav = 0;
    double obrat_md = 0, obrat_dal = 0;         // the month
    double obrat_md_rok = 0, obrat_dal_rok = 0; // months 1 to the month
    double konecny_stav = 0;
};

// The statement and its values; its columns are named as the fields of UcetHlavniKnihy in
// capitals (SU, AU, NAZEV, POCATECNI_STAV, OBRAT_MD, ..., KONECNY_STAV).
std::pair<QString, QVariantList> dotaz_hlavni_knihy(int rok, int mesic);
Vysledek<QList<UcetHlavniKnihy>> hlavni_kniha(const QSqlDatabase& db, int rok, int mesic);

// The report through the template "uc_hlavni_kniha.html", with the variables "rok" and
// "obdobi" (the month's name).
Vysledek<Sestava> sestava_hlavni_knihy(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int mesic);
