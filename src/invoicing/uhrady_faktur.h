#pragma once
// Payments of an invoice of either kind: reading them, and a payment typed by hand (source
// "INTERNI") written together with the invoice's new amount left to pay.
#include "db/doklad_db.h"
#include "invoicing/faktura.h"

class QDate;

Vysledek<QList<UhradaDokladu>> nacti_uhrady(const QSqlDatabase& db, const PopisDokladu& popis, int id);

void validuj_uhradu(const Faktura& faktura, const QDate& datum, const QDate& dnes, QStringList& blokujici,
                    QStringList& varovani);
// The row and ZBYVA_UHRADIT (CELKEM less every payment) in one transaction.
Stav pridej_uhradu(const QSqlDatabase& db, const PopisDokladu& popis, int id_faktury, const QDate& datum, double castka);
