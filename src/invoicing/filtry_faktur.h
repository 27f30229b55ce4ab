#pragma once
// The filters of the two invoice lists and of the cash documents, in the order their conditions
// join the query. All offer date ranges on a check box and the posting state; what is typed is
// bound.
#include "core/filtr.h"

#include <QDate>

// Issued invoices; the date ranges start from od .. do_.
QList<FiltrAgendy> filtry_faktur(const QDate& od, const QDate& do_);
// Received invoices: the book first ("0" all books), then as the list offers them.
QList<FiltrAgendy> filtry_faktur_prijatych(const QDate& od, const QDate& do_);
// Cash documents (POK P joined to ADRESY A): partner number and name, note, evidence number,
// the two dates and the posting state; no payments.
QList<FiltrAgendy> filtry_pokladny(const QDate& od, const QDate& do_);
