#pragma once
// Whether an account typed into a correlation, a partner card or a posting line is in the
// company's chart of accounts (table OSNOVA), with the message a dialog shows when not.
#include "core/vysledek.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

// "311.001"; a synthetic account (AU 0) as "311".
QString text_uctu(int su, int au);
// A synthetic account (AU 0) is there when any row has its SU, an analytic one only as itself.
Vysledek<bool> ucet_v_osnove(const QSqlDatabase& db, int su, int au);
// Adds "Účet 311.001 není v účtovém rozvrhu." to blokujici when the account is missing (or
// the error of the query); an SU of 0 or less is no account and is not looked for.
void over_ucet(const QSqlDatabase& db, int su, int au, QStringList& blokujici);
