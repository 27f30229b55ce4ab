#pragma once
// The filters of the two invoice lists, in the order their conditions join the query. Both
// offer date ranges on a check box and the paid and posting states; what is typed is bound.
#include "core/filtr.h"

#include <QDate>

// Issued invoices; the date ranges start from od .. do_.
QList<FiltrAgendy> filtry_faktur(const QDate& od, const QDate& do_);
// Received invoices: the book first ("0" all books), then as the list offers them.
QList<FiltrAgendy> filtry_faktur_prijatych(const QDate& od, const QDate& do_);
