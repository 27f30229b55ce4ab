#pragma once
// A line of the company journal typed by hand: what a new one starts with (today's month and
// year, the next batch and document, the company's VAT rates), the checks it must pass, and
// what is stored besides the typed values (the line's amount, its origin, the time of writing).
// The next import from the journal store replaces such lines with the store's own.
#include "core/vysledek.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

class DatovyPaket;
class QSqlDatabase;

// The origin of a line typed by hand, as the journal's PUVOD and PUVOD_MODUL hold it.
inline const QString puvod_rucniho_zapisu = QStringLiteral("T8UC");

// By column: MESIC, ROK, DAVKA (the highest + 1), DOKLAD (the highest + 1), the dates (due in
// 10 days), S1..S3 from the values s1..s3, amounts and codes 0.
Vysledek<QVariantMap> novy_zapis_deniku(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& dnes);

// The dialog's rules, all blocking.
void validuj_zapis_deniku(double kc_md, double kc_dal, int rok, int su, QStringList& blokujici);

// The values as stored: KC the larger of the two sides, the flags true or false, and for a new line its
// origin and the time of writing.
QVariantMap k_ulozeni_zapisu(QVariantMap hodnoty, bool novy, const QDateTime& ted);
