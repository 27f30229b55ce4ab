/*
 * Stock commands. sklad stav loads the stock rules valid at the given date and prints each card's
 * quantity and value, optionally for one group. sklad zrus-fakturaci counts the invoiced stock
 * records of a month and invoice, cancels them when there are any, and prints how many were
 * changed.
 */
#include "cli/prikazy_sklad.h"

#include "cli/prikaz.h"
#include "invoicing/sklad.h"

#include <QDate>

int sklad_stav(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    // Without --datum the date is invalid and goes as such both to the rule loading and to the
    // balance.
    const QDate datum = a.datum(QStringLiteral("--datum"), {});
    std::optional<int> skupina;
    if (a.ma(QStringLiteral("--skupina")))
        skupina = a.cislo(QStringLiteral("--skupina"));
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto pravidla = nacti_pravidla_skladu(volani.spojeni().db(), *definice, datum);
    if (!pravidla)
        return volani.selhani(pravidla.chyba());
    // vydej_zacina from the loaded rules is passed on to the balance calculation.
    const auto karty = stav_skladu(volani.spojeni().db(), pravidla->vydej_zacina, datum, skupina);
    if (!karty)
        return volani.selhani(karty.chyba());
    for (const StavKarty& k : *karty)
        volani.vystup << "KARTA=" << oznaceni_karty(k.sklad, k.nomenklatura) << "; NAZEV=" << k.nazev.trimmed()
                      << "; MNOZSTVI=" << QString::number(k.mnozstvi, 'f', 4) << "; HODNOTA=" << castka(k.hodnota) << "\n";
    return 0;
}

int sklad_zrus_fakturaci(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const int mesic = a.cislo(QStringLiteral("--mesic"));
    if (mesic < 1 || mesic > 12)
        return volani.pouziti(QStringLiteral("Měsíc musí být 1 až 12."));
    const QString faktura = a.text(QStringLiteral("--faktura"));
    QSqlDatabase& db = volani.spojeni().db();
    const auto pocet = pocet_fakturovanych(db, mesic, faktura);
    if (!pocet)
        return volani.selhani(pocet.chyba());
    int zruseno = 0;
    // zrus_fakturaci gets the counted number and is called only when it is above zero; otherwise
    // the command reports ZRUSENO=0 without calling it.
    if (*pocet > 0) {
        const auto zmeneno = zrus_fakturaci(db, mesic, faktura, *pocet);
        if (!zmeneno)
            return volani.selhani(zmeneno.chyba());
        zruseno = *zmeneno;
    }
    volani.hotovo(QStringLiteral("ZRUSENO=%1").arg(zruseno));
    return 0;
}
