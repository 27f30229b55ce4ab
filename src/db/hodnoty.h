#pragma once
// Date-effective named values of a company database (table HODNOTY), with their
// defaults from the definitions file when the database has no row.
#include "core/datovy_paket.h"
#include "core/vysledek.h"

#include <QDate>
#include <QString>

class QSqlDatabase;

// The "newest" date: reading at it gives the latest validity, writing at it the undated row.
QDate nejnovejsi_datum();

struct PrectenaHodnota {
    QString text;
    bool znama = true; // false when the name is not in the definitions
};

// definice: ordered by Nazev ascending and Plati_od descending.
Vysledek<PrectenaHodnota> precti_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                                         const QDate& datum);
// Result: whether the name is known to the definitions (the value is written either way).
Vysledek<bool> zapis_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                             const QDate& datum, const QString& text);

bool je_definovana(const DatovyPaket& definice, const QString& nazev);
QString vychozi_hodnota(const DatovyPaket& definice, const QString& nazev, const QDate& datum);
