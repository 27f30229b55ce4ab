#pragma once
// Long-term property: the checks of an asset card, which of its monthly values are fixed, the
// captions of its opening values, and the posting prescription of a month listed from the
// cards and the prescription by movement code. Nothing here computes depreciation: the
// values are the card's own, as typed or brought over.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// What the card holds; a whole number that is not one is -1.
struct KartaHim {
    QString inv_cislo, nazev;
    double vstupni_cena = 0, opravky = 0, zbytkova = 0;
    int ucetni_skupina = 0, odpisova_skupina = 0;
    int mesic_zarazeni = 0, rok_zarazeni = 0, mesic_vyrazeni = 0;
    int rok_zvyseni = 0, rok_vkladu = 0;
    int stredisko = 0, vykon = 0;
};

// How the card's performance stands in the codebook of performances.
enum class VykonKarty { Povoleny, Neexistuje, NepovolenProStredisko };

// Every message the card has, in the order the dialog lists them.
QStringList kontrola_karty(const KartaHim& karta, VykonKarty vykon);
// The same with the performance looked up in the company's codebook.
Vysledek<QStringList> kontrola_karty(const QSqlDatabase& db, const KartaHim& karta);

// A month whose values are fixed while editing: every month of a disposed asset, else each
// month of the accounting year the asset is already in service.
bool mesic_uzavren(int mesic, int ucetni_rok, int rok_zarazeni, int mesic_zarazeni, int mesic_vyrazeni);

// The captions of the opening accounting price and depreciation: at 1 January of the
// accounting year, at the first day of the month of entry for an asset entered in that year,
// and at the entry for a new card.
struct PopiskyPocatku {
    QString cena, opravky;
};
PopiskyPocatku popisky_pocatku(bool nova, int ucetni_rok, int rok_zarazeni, int mesic_zarazeni);

// A line of the month's prescription: a pair of accounts and the amount between them.
struct RadekPredpisu {
    int md_su = 0, md_au = 0, md_st = 0, md_vy = 0;
    int dal_su = 0, dal_au = 0, dal_st = 0, dal_vy = 0;
    double castka = 0;
};
// The assets entered in the month (by the code of entry) and, in the accounting year, those
// disposed in it (by the code of disposal) through their prescription: the acquisition or the
// residual value, a centre or performance of -1 taken from the card; summed by account pair.
Vysledek<QList<RadekPredpisu>> predpis_mesice(const QSqlDatabase& db, int rok, int mesic, int ucetni_rok);
