#include "cli/argumenty.h"

#include "core/pole_detailu.h"

#include <algorithm>

namespace {

const Volba* najdi_volbu(const Syntaxe& syntaxe, const QString& nazev)
{
    for (const Volba& v : syntaxe.volby)
        if (v.nazev == nazev)
            return &v;
    return nullptr;
}

// What a value of the kind must be, when this one is not; empty when it is.
QString co_chybi(DruhHodnoty druh, const QString& hodnota)
{
    switch (druh) {
    case DruhHodnoty::Text:
        return {};
    case DruhHodnoty::NeprazdnyText:
        return hodnota.trimmed().isEmpty() ? QStringLiteral("neprázdnou hodnotu") : QString();
    case DruhHodnoty::CeleCislo: {
        bool ok = false;
        hodnota.toInt(&ok);
        return ok ? QString() : QStringLiteral("celé číslo, ne „%1“").arg(hodnota);
    }
    case DruhHodnoty::Datum:
        return datum_pole(hodnota).isValid() ? QString() : QStringLiteral("datum d.m.rrrr, ne „%1“").arg(hodnota);
    }
    return {};
}

} // namespace

QString Syntaxe::text() const
{
    QStringList casti;
    for (const Volba& v : volby) {
        const QString volba = v.zastupce.isEmpty() ? v.nazev : v.nazev + QLatin1Char(' ') + v.zastupce;
        casti << (v.povinna ? volba : QLatin1Char('[') + volba + QLatin1Char(']')) + (v.opakovana ? QStringLiteral("...") : QString());
    }
    for (const PozicniArgument& p : pozicni)
        casti << (p.opakovany ? p.nazev + QStringLiteral("...") : p.nazev);
    return casti.join(QLatin1Char(' '));
}

QString Argumenty::text(const QString& nazev, const QString& vychozi) const
{
    const QStringList hodnoty = hodnoty_.value(nazev);
    return hodnoty.isEmpty() ? vychozi : hodnoty.last();
}

int Argumenty::cislo(const QString& nazev, int vychozi) const
{
    return ma(nazev) ? text(nazev).toInt() : vychozi;
}

QDate Argumenty::datum(const QString& nazev, const QDate& vychozi) const
{
    return ma(nazev) ? datum_pole(text(nazev)) : vychozi;
}

Vysledek<Argumenty> rozloz_argumenty(const Syntaxe& syntaxe, const QStringList& argumenty)
{
    Argumenty vysledek;
    QStringList pozicni;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& argument = argumenty.at(i);
        // A value such as "-5" stays positional; only a double dash starts an option.
        if (!argument.startsWith(QLatin1String("--"))) {
            pozicni << argument;
            continue;
        }
        const Volba* volba = najdi_volbu(syntaxe, argument);
        if (!volba)
            return Chyba{QStringLiteral("Neznámá volba %1.").arg(argument)};
        if (vysledek.hodnoty_.contains(volba->nazev) && !volba->opakovana)
            return Chyba{QStringLiteral("Volba %1 je zadána víckrát.").arg(volba->nazev)};
        QString hodnota;
        if (!volba->zastupce.isEmpty()) {
            if (i + 1 >= argumenty.size())
                return Chyba{QStringLiteral("Volba %1 potřebuje hodnotu %2.").arg(volba->nazev, volba->zastupce)};
            hodnota = argumenty.at(++i);
            if (const QString pozadavek = co_chybi(volba->druh, hodnota); !pozadavek.isEmpty())
                return Chyba{QStringLiteral("Volba %1 potřebuje %2.").arg(volba->nazev, pozadavek)};
        }
        vysledek.hodnoty_[volba->nazev].append(hodnota);
    }
    if (pozicni.size() < syntaxe.pozicni.size()) {
        QStringList nazvy;
        for (const PozicniArgument& p : syntaxe.pozicni)
            nazvy << p.nazev;
        // Which one of several is missing cannot be told: the arguments are named, not guessed.
        if (!pozicni.isEmpty())
            return Chyba{QStringLiteral("Chybí argument: příkaz má argumenty %1, počet zadaných: %2.")
                             .arg(nazvy.join(QLatin1Char(' ')))
                             .arg(pozicni.size())};
        return Chyba{(nazvy.size() == 1 ? QStringLiteral("Chybí argument %1.") : QStringLiteral("Chybí argumenty %1."))
                         .arg(nazvy.join(QLatin1Char(' ')))};
    }
    const bool opakovany = std::any_of(syntaxe.pozicni.cbegin(), syntaxe.pozicni.cend(),
                                       [](const PozicniArgument& p) { return p.opakovany; });
    if (pozicni.size() > syntaxe.pozicni.size() && !opakovany)
        return Chyba{QStringLiteral("Nadbytečný argument „%1“.").arg(pozicni.at(syntaxe.pozicni.size()))};
    // The repeated argument takes what the others, before and after it, leave.
    const qsizetype navic = pozicni.size() - syntaxe.pozicni.size();
    qsizetype dalsi = 0;
    for (const PozicniArgument& p : syntaxe.pozicni) {
        const qsizetype pocet = p.opakovany ? navic + 1 : 1;
        QStringList hodnoty = pozicni.mid(dalsi, pocet);
        dalsi += pocet;
        for (const QString& hodnota : hodnoty)
            if (const QString pozadavek = co_chybi(p.druh, hodnota); !pozadavek.isEmpty())
                return Chyba{QStringLiteral("Argument %1 potřebuje %2.").arg(p.nazev, pozadavek)};
        vysledek.hodnoty_[p.nazev] = std::move(hodnoty);
    }
    for (const Volba& v : syntaxe.volby)
        if (v.povinna && !vysledek.hodnoty_.contains(v.nazev))
            return Chyba{QStringLiteral("Chybí volba %1.").arg(v.nazev)};
    return vysledek;
}
