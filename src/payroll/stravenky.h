#pragma once
// The order of meal vouchers for the issuer: one row per worker with the number of vouchers and
// their face value, written as the file sodexo.csv the issuer's portal takes (windows-1250,
// CR LF, fourteen fields separated by ";"). Nothing is stored in the database.
#include "core/vysledek.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QSqlDatabase;

struct Stravenka {
    int cislo_pracovnika = 0;
    QString prijmeni;
    QString jmeno;
    int pocet = 0;
    int hodnota = 0; // Kč per voucher
};

inline const QString soubor_stravenek = QStringLiteral("sodexo.csv");

// The rows of the workers in the order given, each with 0 vouchers of 0 Kč; numbers that name
// no worker are left out.
Vysledek<QList<Stravenka>> stravenky_pracovniku(const QSqlDatabase& db, const QList<int>& cisla);
// The file's content: the running number, the surname in capitals, the first name, nine empty
// fields, the count and the value; a character the code page lacks is refused by name.
Vysledek<QByteArray> text_stravenek(const QList<Stravenka>& radky);
// Writes sodexo.csv into the folder, replacing one that is there, whole or not at all; the
// file's path.
Vysledek<QString> zapis_stravenky(const QString& slozka, const QList<Stravenka>& radky);
