#pragma once
// An issued invoice as an ISDOC 6.0.2 e-invoice (UTF-8 XML), and the check of such a file
// against the standard's schema built into the program. What is returned always validates:
// an invoice the schema or the standard's rules would refuse gives a Czech message instead.
//
// The file says what the invoice says: its lines are the counted items, its VAT summary and
// totals are their sums per rate (reverse-charge items in a summary of their own, flagged as
// reverse charge, with VAT 0), the amount to pay is CELKEM with ZAOKROUHLENI as the rounding,
// all in crowns. Advance items, which the invoice leaves out of its sums, stay out of the
// lines and totals too; the note names them so the reader still learns of them.
#include "core/vysledek.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class DatovyPaket;
class QSqlDatabase;
struct FakturaVydana;
struct UdajeFirmy;

// The document a corrective invoice corrects; the standard requires it of a credit or debit
// note, and the invoice record does not keep it.
struct PuvodniDoklad {
    QString cislo;
    QDate datum; // optional
};

// The standard's document type of an invoice kind: "Zálohová faktura" is a proforma (4),
// "Dobropis" a credit note (2), the two corrective kinds a credit note when the total is
// negative and a debit note (3) otherwise, every other kind an invoice (1).
int typ_dokumentu_isdoc(const FakturaVydana& faktura);

// The file of an invoice whose sums (FakturaVydana::soucty) are those of its items. The seller
// is the company as it stood on the issue date. The document's UUID follows from the seller and
// the invoice's number and date, so writing the same invoice again gives the same document.
Vysledek<QByteArray> isdoc_faktury(const FakturaVydana& faktura, const UdajeFirmy& firma,
                                   const PuvodniDoklad& puvodni = {});

// The file of a stored invoice with the company as it stood on the invoice's issue date. A
// corrected invoice named by its number gets its issue date when the company holds it.
Vysledek<QByteArray> isdoc_ulozene_faktury(const QSqlDatabase& db, const DatovyPaket& definice, int id,
                                           PuvodniDoklad puvodni = {});

// The payment method of an invoice as the standard's code and back: cash 10, card 48, offset
// 97, every other method a transfer 42 (which reads back as "Převodem").
int kod_uhrady_isdoc(const QString& zpusob);
QString zpusob_uhrady_isdoc(int kod);

// Whether the text is an ISDOC 6.0.2 invoice by the schema: parsed without reaching any
// network or expanding entities, validated against the built-in XSD. The message names the
// line and what the schema says is wrong.
Stav over_isdoc(const QByteArray& xml);
