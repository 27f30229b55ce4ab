#pragma once
// The list of an own account's statement lines: its query, its filters and the sums under it.
// The list never leaves its account: the account is a fixed filter the caller fills, and the
// sums read the same conditions as the list, so they always add up what is listed.
#include "core/filtr.h"
#include "core/vysledek.h"

#include <QDate>

class QSqlDatabase;

// The filter holding the own account; the form keeps it out of sight and fills it.
inline constexpr char filtr_uctu_vypisu[] = "scfIdBanka";

QString select_vypisu();
QString razeni_vypisu();
// The filters in the order their conditions join, the own account first; the date fields
// start at `den`.
QList<FiltrAgendy> filtry_vypisu(const QDate& den);
// The list query of the account's lines as the panel's state filters them.
SqlPrikaz prikaz_vypisu(int id_banka, const QList<FiltrAgendy>& filtry, const StavFiltru& stav);

struct SouctyVypisu {
    double prijmy = 0;
    double vydaje = 0; // negative, as the lines hold it
    double rozdil = 0;
};

// Income, expense and their difference over the lines the list shows; 0 when there are none.
Vysledek<SouctyVypisu> soucty_vypisu(const QSqlDatabase& db, int id_banka, const QList<FiltrAgendy>& filtry,
                                     const StavFiltru& stav);
