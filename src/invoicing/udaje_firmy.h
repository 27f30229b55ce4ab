#pragma once
// The company as the seller on its documents (name, seat, identification numbers, register
// entry, VAT payer or not), read once from the company's values as they stood on a date, so
// an invoice shows the identity of its own day and prints and e-invoices agree.
#include "core/vysledek.h"

#include <QDate>
#include <QString>

class DatovyPaket;
class QSqlDatabase;

struct UdajeFirmy {
    QString nazev1;
    QString nazev2; // the name's supplement, the second line on prints
    QString ulice;  // street and house number in one text
    QString obec;
    QString psc;
    QString ic;
    QString dic;
    QString zapis_v_evidenci; // the register entry as printed
    bool platce_dph = true;

    // Both lines of the name as one, for a single name field.
    QString nazev() const;
};

// The values fir_nazev1, fir_nazev2, fir_ulice, fir_obec, fir_psc, fir_ic, fir_dic,
// fir_zapis_v_evidenci and platce_dph valid on the date; definitions as the data module keeps
// them (by name, newest validity first) give the defaults of values never written.
Vysledek<UdajeFirmy> nacti_udaje_firmy(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& datum);
