/*
 * Lists records of the previous version's journal from a data folder. The records are filtered by
 * origin and optionally by batch and document number, and each is printed as one formatted text
 * line.
 */
#include "cli/prikazy_denik.h"

#include "cli/prikaz.h"
#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"

#include <QTextStream>

int prikaz_denik(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    VyberDeniku vyber;
    vyber.puvod = a.text(QStringLiteral("--puvod"));
    // --davka and --doklad are set only when given, so a missing option leaves the selection's own
    // value in place.
    for (const auto& [nazev, cil] : {std::pair{QStringLiteral("--davka"), &vyber.davka},
                                     std::pair{QStringLiteral("--doklad"), &vyber.doklad}})
        if (a.ma(nazev))
            *cil = a.cislo(nazev);
    const auto slozka = slozka_dat(a.text(QStringLiteral("SLOŽKA")), vychozi_jednotky());
    if (!slozka)
        return volani.selhani(slozka.chyba());
    const auto zaznamy = DenikT7(*slozka).vyber(vyber);
    if (!zaznamy)
        return volani.selhani(zaznamy.chyba());
    for (const ZaznamDeniku& zaznam : *zaznamy)
        volani.vystup << DenikT7::popis().radek_textem(zaznam) << "\n";
    return 0;
}
