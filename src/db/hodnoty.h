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
// A defined value of the wrong kind for its definition is refused and nothing is written.
Vysledek<bool> zapis_hodnotu(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev,
                             const QDate& datum, const QString& text);

// The statement writing one value; its parameters: the name in lower case, the text, and the
// validity date (NULL for the undated row). For writers outside this connection's transaction.
QString prikaz_zapisu_hodnoty();
// The text of a float value: decimal comma, no thousands separator, no trailing zeros.
QString desetinne_na_text(double hodnota, int desetinnych);

bool je_definovana(const DatovyPaket& definice, const QString& nazev);
// Whether the text fits the kind the definitions give the name (T text, I whole number,
// F and M number, B 1 or 0, D date d.m.yyyy); a name not defined takes any text.
Stav over_druh_hodnoty(const DatovyPaket& definice, const QString& nazev, const QString& text);
QString vychozi_hodnota(const DatovyPaket& definice, const QString& nazev, const QDate& datum);
