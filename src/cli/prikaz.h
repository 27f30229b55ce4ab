#pragma once
// One row of tarvel-cli's command table and what its function gets when it runs: the arguments
// already read against the row's syntax, the streams, the company opened as the row asks, and
// the one way to report wrong usage, a failure or a line of work that is already committed.
#include "cli/argumenty.h"
#include "cli/spojeni_cli.h"

#include <QTextStream>
#include <functional>

class Volani;

// An amount as every command prints it: a decimal point and two decimals.
inline QString castka(double hodnota)
{
    return QString::number(hodnota, 'f', 2);
}

// The positional argument naming the company, last in every command that works on one.
inline const QString argument_firmy = QStringLiteral("SOUBOR");

struct Prikaz {
    QString nazev;   // the words that select it: "rada dalsi"
    Syntaxe syntaxe; // without the company, which `firma` adds as the last positional SOUBOR
    QString popis;
    Firma firma = Firma::Zadna;
    std::function<int(Volani&)> spust;

    Syntaxe uplna_syntaxe() const;
    QString pouziti() const; // "rada dalsi [--pocet N] [--datum D] KLÍČ SOUBOR"
    // Wrong usage: the message naming the problem and the usage line, exit 2.
    int chybne_pouziti(QTextStream& chyby, const QString& zprava) const;
};

class Volani {
public:
    Volani(const Prikaz& prikaz, Argumenty argumenty, QTextStream& vystup, QTextStream& chyby, SpojeniCli* firma)
        : argumenty(std::move(argumenty)), vystup(vystup), chyby(chyby), prikaz_(prikaz), firma_(firma)
    {
    }

    const Argumenty argumenty;
    QTextStream& vystup;
    QTextStream& chyby;

    // The company's connection; only for a command whose row opens it.
    SpojeniCli& spojeni() { return *firma_; }
    // The company's argument as given (a file or "host/port:path").
    QString firma() const { return argumenty.text(argument_firmy); }

    // Wrong usage: the message naming the problem and the usage line, exit 2.
    int pouziti(const QString& zprava) const { return prikaz_.chybne_pouziti(chyby, zprava); }
    // The job failed: the message, exit 1.
    int selhani(const QString& zprava) const;
    // A line about work already committed, written out at once so that a run killed later
    // still reports everything it did.
    void hotovo(const QString& radek) const;

private:
    const Prikaz& prikaz_;
    SpojeniCli* firma_;
};
