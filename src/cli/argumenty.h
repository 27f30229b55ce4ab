#pragma once
// The arguments of one tarvel-cli command, read against the command's declared syntax: options
// with or without a value, wherever they stand, and named positional arguments in order. What
// does not fit the declaration is refused with a Czech message naming the problem, so a command
// only ever sees values of the kind it declared.
#include "core/vysledek.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

enum class DruhHodnoty {
    Text,
    NeprazdnyText,
    CeleCislo,
    Datum, // as a date field takes it: "1.6.2023", "01.06.2023", "1.6.23"
};

struct Volba {
    QString nazev;          // "--datum"
    QString zastupce = {};  // the value's name in the usage line ("D"); empty for an option without a value
    DruhHodnoty druh = DruhHodnoty::Text;
    bool povinna = false;
    bool opakovana = false; // may be given more than once, each value kept
};

struct PozicniArgument {
    QString nazev; // "KLÍČ", also the name it is read by
    DruhHodnoty druh = DruhHodnoty::Text;
    // Takes one or more values, all those the other positional arguments leave (at most one
    // per syntax); read by Argumenty::vsechny.
    bool opakovany = false;
};

struct Syntaxe {
    QList<PozicniArgument> pozicni;
    QList<Volba> volby;

    // "[--pocet N] [--datum D] KLÍČ SOUBOR"
    QString text() const;
};

// The arguments that fit a syntax; read by the names the syntax declares.
class Argumenty {
public:
    bool ma(const QString& nazev) const { return hodnoty_.contains(nazev); }
    // The value of a positional argument or of an option; `vychozi` when the option is absent.
    QString text(const QString& nazev, const QString& vychozi = {}) const;
    int cislo(const QString& nazev, int vychozi = 0) const;
    QDate datum(const QString& nazev, const QDate& vychozi) const;
    // Every value of an option or a positional argument that may be repeated, in the order given.
    QStringList vsechny(const QString& nazev) const { return hodnoty_.value(nazev); }

private:
    friend Vysledek<Argumenty> rozloz_argumenty(const Syntaxe&, const QStringList&);
    QHash<QString, QStringList> hodnoty_;
};

Vysledek<Argumenty> rozloz_argumenty(const Syntaxe& syntaxe, const QStringList& argumenty);

