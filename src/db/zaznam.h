#pragma once
// Writing one row of a declared table by its ID: the add, edit and delete of every agenda.
// Table and column names are the program's own and are checked to be plain names; every
// value is bound. Each call is one statement committed at once, so a failure changes nothing.
#include "core/vysledek.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSqlDatabase;

// A new row with the next ID of the shared generator; its ID.
Vysledek<int> vloz_zaznam(const QSqlDatabase& db, const QString& tabulka, const QVariantMap& hodnoty);
// The row's columns set to the values.
Stav oprav_zaznam(const QSqlDatabase& db, const QString& tabulka, int id, const QVariantMap& hodnoty);
Stav smaz_zaznam(const QSqlDatabase& db, const QString& tabulka, int id);

// Many new rows of one table within a unit the caller has open (an import): the statement is
// prepared once, so each row costs only its own write. The same checks as vloz_zaznam.
class VkladaniZaznamu {
public:
    VkladaniZaznamu(const QSqlDatabase& db, const QString& tabulka, const QStringList& sloupce);
    // The values in the order of the columns; the new row's ID.
    Vysledek<int> vloz(const QVariantList& hodnoty);

private:
    QString tabulka_;
    QStringList sloupce_;
    QSqlQuery prikaz_;
    QString chyba_;
};

// The characters each column of the table shows at most, by column: the length of a text,
// the digits of a number, the places of a date; 0 for what has no length (a blob).
Vysledek<QMap<QString, int>> delky_sloupcu(const QSqlDatabase& db, const QString& tabulka);
