#pragma once
// What every document kind (issued and received invoices, cash documents, stock movements)
// shares: its item rows, the amounts of one item, the recapitulation per VAT rate against the
// rates stored on the document, and the rounded total. Every amount it gives is exact to the
// haléř, and negating an item's quantity negates each of its amounts.
#include "core/rekapitulace.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// TYP_CENY: what the unit price stands for.
enum TypCeny : int { cena_bez_dph = 0, cena_vcetne_dph = 1 };
// TYP_SLEVY: a discount in per cent of the line, or in crowns once for the whole line.
enum TypSlevy : int { sleva_procenta = 0, sleva_koruny = 1 };
// TYP: a reverse-charge item (PDP) carries no VAT; an advance (záloha) may stay out of the sums.
enum TypPolozky : int { polozka_normalni = 0, polozka_pdp = 1, polozka_zaloha = 2 };

// One item row: the columns every item table of a document has, in their order.
struct PolozkaDokladu {
    QString kod;
    QString nazev;
    double mnozstvi = 0;
    QString mj;
    double jedn_cena = 0;
    int typ_ceny = cena_bez_dph;
    double sazbadph = 0;
    double sleva = 0;
    int typ_slevy = sleva_procenta;
    QString poznamka;
    double zaklad = 0;
    double dph = 0;
    double vcetne = 0;
    int typ = polozka_normalni;
};

// The three non-zero rates a document keeps (S1, S2, S3): basic, first and second reduced.
struct SazbyDph {
    double s1 = 0;
    double s2 = 0;
    double s3 = 0;
};

// Base, VAT and total of the item from its quantity, unit price, price kind, rate, discount
// and item kind. The line amount is rounded to the haléř first and the rest follows from it,
// so the printed base times the rate gives the printed VAT.
void spocitej_polozku(PolozkaDokladu& polozka);

// An amount typed over the computed one: the others follow from it at the item's rate.
// A reverse-charge item keeps VAT 0 whatever is typed.
void zadej_zaklad(PolozkaDokladu& polozka, double zaklad);
void zadej_dph(PolozkaDokladu& polozka, double dph);
void zadej_vcetne(PolozkaDokladu& polozka, double vcetne);

// The item dialog's rules, all blocking. Without rates the rate is not checked.
void validuj_polozku(const PolozkaDokladu& polozka, const std::optional<SazbyDph>& sazby,
                     QStringList& blokujici);

// Rate column of a rate: 0 for rate 0, then 1..3 for the first of S1, S2, S3 it equals (two
// reduced rates may coincide; the later column then stays empty); none when it equals none.
std::optional<int> index_sazby(double sazba, const SazbyDph& sazby);

// What a document header stores of its items (Z0..Z3, D1..D3, V1..V3 from the recapitulation,
// CELKEM, ZAOKROUHLENI, ZAOKROUHLIT) and what the form shows besides.
struct SouctyDokladu {
    TRekapitulace rekapitulace;   // indexes 0..3 by rate column, 4 their sum
    bool ma_halere = false;       // the unrounded total is not whole crowns: the mode matters
    double celkem = 0;            // the total to pay, rounded by the mode
    double zaokrouhleni = 0;      // celkem minus the unrounded total
    int zaokrouhlit = 0;          // the mode as stored: 0 when the total was whole anyway
    QList<int> mimo_sazby;        // positions of counted items whose rate is none of the document's
};

// Sums the items' stored amounts by rate column and rounds the total by the mode (0 none,
// 1 to crowns halves away from zero, 2 away from zero, 3 toward zero; negative totals mirror
// positive ones). Advances count only when asked. An item whose rate is none of 0, S1..S3
// is counted nowhere and listed, so that saving can be refused.
SouctyDokladu secti_doklad(const QList<PolozkaDokladu>& polozky, const SazbyDph& sazby,
                           int rezim_zaokrouhleni, bool se_zalohami = false);

// "Položka 2 „Oprava“ má sazbu DPH 15 %, kterou doklad nezná." for each listed item.
QStringList zpravy_mimo_sazby(const QList<PolozkaDokladu>& polozky, const SouctyDokladu& soucty);
