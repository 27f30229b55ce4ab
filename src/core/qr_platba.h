#pragma once
// The text of an invoice's payment QR code (Short Payment Descriptor 1.0, as Czech banks'
// applications read it). An account that names no real account gives no text but the reason,
// so a printed invoice never asks for a payment to an all-zero account.
#include "core/vysledek.h"

#include <QDate>
#include <QString>

struct QrPlatba {
    QString ucet;      // own account, "123456789" or with a prefix "19-123456789"
    QString kod_banky; // four digits
    double castka = 0; // the total to pay
    QDate splatnost;
    qint64 vs = 0;     // 0: none
    QString ks;
};

// "SPD*1.0*ACC:CZ…*AM:1234.5*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:…*X-KS:…": the amount as
// short as exact, the date as yyyyMMdd. A missing due date, VS or a KS that is not digits is
// left out rather than written empty. Nothing to pay (a credit note) gives no text either.
Vysledek<QString> text_qr_platby(const QrPlatba& platba);
