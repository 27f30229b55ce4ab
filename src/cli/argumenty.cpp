#include "cli/argumenty.h"

namespace {

const Volba* najdi_volbu(const Syntaxe& syntaxe, const QString& nazev)
{
    for (const Volba& v : syntaxe.volby)
        if (v.nazev == nazev)
            return &v;
    return nullptr;
}

// Why a value is not of its kind; empty when it is.
QString proc_nevyhovuje(DruhHodnoty druh, const QString& hodnota)
{
    switch (druh) {
    case DruhHodnoty::Text:
        return {};
    case DruhHodnoty::NeprazdnyText:
        return hodnota.trimmed().isEmpty() ? QStringLiteral("nesmí být prázdný") : QString();
    case DruhHodnoty::CeleCislo: {
        bool ok = false;
        hodnota.toInt(&ok);
        return ok ? QString() : QStringLiteral("má být celé číslo, je „%1“").arg(hodnota);
    }
    case DruhHodnoty::Datum:
        return datum_z_textu(hodnota).isValid() ? QString() : QStringLiteral("má být datum d.m.rrrr, je „%1“").arg(hodnota);
    }
    return {};
}

} // namespace

QDate datum_z_textu(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("d.M.yyyy"));
}

QString Syntaxe::text() const
{
    QStringList casti;
    for (const Volba& v : volby) {
        const QString volba = v.zastupce.isEmpty() ? v.nazev : v.nazev + QLatin1Char(' ') + v.zastupce;
        casti << (v.povinna ? volba : QLatin1Char('[') + volba + QLatin1Char(']')) + (v.opakovana ? QStringLiteral("...") : QString());
    }
    for (const PozicniArgument& p : pozicni)
        casti << p.nazev;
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
    return ma(nazev) ? datum_z_textu(text(nazev)) : vychozi;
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
            if (const QString proc = proc_nevyhovuje(volba->druh, hodnota); !proc.isEmpty())
                return Chyba{QStringLiteral("Hodnota volby %1 %2.").arg(volba->nazev, proc)};
        }
        vysledek.hodnoty_[volba->nazev].append(hodnota);
    }
    if (pozicni.size() < syntaxe.pozicni.size())
        return Chyba{QStringLiteral("Chybí argument %1.").arg(syntaxe.pozicni.at(pozicni.size()).nazev)};
    if (pozicni.size() > syntaxe.pozicni.size())
        return Chyba{QStringLiteral("Nadbytečný argument „%1“.").arg(pozicni.at(syntaxe.pozicni.size()))};
    for (qsizetype i = 0; i < pozicni.size(); ++i) {
        const PozicniArgument& p = syntaxe.pozicni.at(i);
        if (const QString proc = proc_nevyhovuje(p.druh, pozicni.at(i)); !proc.isEmpty())
            return Chyba{QStringLiteral("Argument %1 %2.").arg(p.nazev, proc)};
        vysledek.hodnoty_[p.nazev] = {pozicni.at(i)};
    }
    for (const Volba& v : syntaxe.volby)
        if (v.povinna && !vysledek.hodnoty_.contains(v.nazev))
            return Chyba{QStringLiteral("Chybí volba %1.").arg(v.nazev)};
    return vysledek;
}
