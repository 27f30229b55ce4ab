#pragma once
// The reader of electronic bank statements in the GPC format: one statement per file, a
// header record "074" and transaction records "075" in fixed columns, text in Windows-1250.
// A file is taken whole or not at all: the first malformed record fails it with a message
// naming the file, the line and the field. The import, the command line and the tests all
// read statements here; nothing here touches a database.
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QByteArray;

// A Czech account number without its bank code: a prefix of up to 6 digits and a number of
// up to 10 digits.
struct CisloUctu {
    quint64 predcisli = 0;
    quint64 cislo = 0;

    // "19-123456789" or "123456789": the prefix with a hyphen when it is not 0, the number
    // when it is not 0.
    QString text() const;
    bool operator==(const CisloUctu&) const = default;
};

// Reads "19-123456789", "000019-0000123456789", "123456789" or the digits of a statement's
// header, where the last ten are the number and those before them the prefix
// ("0000190123456789"). Leading zeros of either part do not count. Empty for anything else,
// such as a number of 0 or a text with its bank code ("/0800").
std::optional<CisloUctu> rozloz_ucet(const QString& text);

// Whether two texts name the same account number, whichever of the forms above each uses;
// false when either is not an account number.
bool stejny_ucet(const QString& a, const QString& b);

struct HlavickaGpc {
    CisloUctu ucet;
    int cislo_vypisu = 0;
    QDate datum_vypisu;
};

struct RadekGpc {
    int radek = 0;          // order among the statement's transactions, the first is 1
    int radek_souboru = 0;  // line of the file, the header is 1
    CisloUctu protiucet;
    qint64 identifikator = 0; // the bank's transaction identifier
    qint64 castka = 0;        // in haléře as the file has it, never negative
    int kod_uctovani = 0;
    qint64 variabilni_symbol = 0;
    QString kod_banky;        // of the counter-account; empty where the file has "0000"
    QDate datum_transakce;
    QString poznamka;         // the counter-party's name or a note

    // The amount in haléře with its sign: code 1 is an expense, every other code an income.
    qint64 celkem_halere() const;
    double celkem() const { return static_cast<double>(celkem_halere()) / 100.0; }
};

struct VypisGpc {
    HlavickaGpc hlavicka;
    QList<RadekGpc> radky;
    // Lines left out: records of other types (details some banks add) and empty lines.
    int preskoceno = 0;
};

// `nazev_souboru` only names the file in messages.
Vysledek<VypisGpc> precti_gpc(const QByteArray& obsah, const QString& nazev_souboru);
Vysledek<VypisGpc> precti_soubor_gpc(const QString& cesta);
