#pragma once
// Many rows written in one unit through the engine's own interface, about three times faster
// than the SQL driver: an attachment of its own to the database a connection has open, one
// transaction at a time on it, statements prepared once and run per row. Nothing is kept
// unless potvrd() runs; the transaction still open when the object goes is rolled back.
// Texts travel in the Windows code page of the columns, so a column's width is its characters.
#include "core/vysledek.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

class QSqlDatabase;

// A parameter's value: NULL, a whole number, a number, a text, a date, a date and time.
using HodnotaSloupce = std::variant<std::monostate, qint64, double, QString, QDate, QDateTime>;

class PripravenyPrikaz;

class HromadnyZapis {
public:
    // A new attachment to the database the connection has open, with its credentials.
    static Vysledek<std::unique_ptr<HromadnyZapis>> pripoj(const QSqlDatabase& db);
    ~HromadnyZapis();
    HromadnyZapis(const HromadnyZapis&) = delete;
    HromadnyZapis& operator=(const HromadnyZapis&) = delete;

    Stav zahaj();
    // A statement without parameters in the open transaction.
    Stav proved(const QString& sql);
    // Parameters are "?" in order; `nazvy` name them in messages.
    Vysledek<std::unique_ptr<PripravenyPrikaz>> priprav(const QString& sql, const QStringList& nazvy);
    Stav potvrd();
    void zrus();

    struct Vnitrek;

private:
    explicit HromadnyZapis(std::unique_ptr<Vnitrek> d);
    std::unique_ptr<Vnitrek> d_;
};

// A statement prepared in a HromadnyZapis; valid while its transaction is open.
class PripravenyPrikaz {
public:
    ~PripravenyPrikaz();
    PripravenyPrikaz(const PripravenyPrikaz&) = delete;
    PripravenyPrikaz& operator=(const PripravenyPrikaz&) = delete;

    int pocet() const;
    // The characters a text parameter holds; 0 for a parameter that is not a text.
    int sirka_textu(int i) const;
    // A value the column cannot hold (out of range, a text for a number) is refused by name;
    // a text longer than the column is cut (the caller reports it).
    Stav nastav(int i, const HodnotaSloupce& hodnota);
    Stav proved();
    // Runs a statement that ends with "RETURNING" one integer column (the new row's ID) and
    // gives that value.
    Vysledek<qint64> proved_vrat_cislo();

    struct Vnitrek;

private:
    friend class HromadnyZapis;
    explicit PripravenyPrikaz(std::unique_ptr<Vnitrek> d);
    std::unique_ptr<Vnitrek> d_;
};
