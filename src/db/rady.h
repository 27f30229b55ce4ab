#pragma once
// Number series of documents (table RADY). A number is drawn in its own committed
// transaction, so two workstations never get the same number and a document that is
// later cancelled does not hold the series locked.
#include "core/vysledek.h"

#include <QDate>
#include <QString>

class QSqlDatabase;

struct CisloRady {
    bool nalezena = false; // the series exists
    int cislo = 0;
    QString text;          // prefix, zero-padded number, suffix
};

// "RRRR", "RR", "MM", "mm" replaced, in that order, case-sensitively.
QString dosad_zastupce(QString text, int ucetni_rok, const QDate& ucetni_datum);
QString formatuj_cislo_rady(const QString& prefix, int cislo, int delka, const QString& sufix, int ucetni_rok,
                            const QDate& ucetni_datum);

// The width of a series' key (RADY.AGENDA): a longer key names no series.
inline constexpr int delka_klice_rady = 6;

// Whether the number fits the series' length (its digits, not more than delka).
bool cislo_se_vejde(int cislo, int delka);

// db: a connection used only for drawing numbers (it is committed right away).
// A number longer than the series' length is not issued: the draw fails and the series stays.
Vysledek<CisloRady> dalsi_cislo(QSqlDatabase& db, const QString& klic, int ucetni_rok, const QDate& ucetni_datum);
// Puts an issued number back into VOLNE for reuse; the result says whether the series exists.
// Refused with a message: a number below 1, one the series has not issued yet, one already back.
Vysledek<bool> vrat_cislo(QSqlDatabase& db, const QString& klic, int cislo);
