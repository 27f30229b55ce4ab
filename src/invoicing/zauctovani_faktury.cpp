/*
 * Builds posting lines for issued invoices, cash documents and received invoices from their items.
 * Items are first summed per VAT rate column. The sums then become a counterparty line, one VAT
 * line per non-zero rate, revenue or expense lines, and rounding or advance lines. Issued invoices
 * and cash documents share one builder. navrh_ulozene_faktury loads the document and its accounts
 * and calls the matching builder.
 */
#include "invoicing/zauctovani_faktury.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"
#include "db/hodnoty.h"

#include <cmath>
#include <utility>

namespace {

// Every amount is rounded to the haléř when the line is made, and the rate is set to 0 so a plain
// line is not a VAT record.
PolozkaUctovani radek(int su, double md, double dal, const QString& text, double ps = 0)
{
    PolozkaUctovani p;
    p.su = su;
    p.md = zaokrouhli_na_halere(md);
    p.dal = zaokrouhli_na_halere(dal);
    p.text = text;
    p.sazba = 0;
    p.ps = ps;
    return p;
}

// Marks a line as a VAT record of the control statement.
PolozkaUctovani s_dph(PolozkaUctovani p, double sazba, double zaklad, double dan, int kod, const QString& sekce)
{
    p.sazba = sazba;
    p.zaklad = zaokrouhli_na_halere(zaklad);
    p.dan = zaokrouhli_na_halere(dan);
    p.kod = kod;
    p.sekce = sekce;
    return p;
}

QString text_dph(double sazba)
{
    // The rate is printed with at most four significant digits, e.g. 21 gives "DPH 21 %" and 12.5
    // gives "DPH 12.5 %".
    return QStringLiteral("DPH %1 %").arg(QString::number(sazba, 'g', 4));
}

// The rate column of every counted item, or the refusal naming the first item at none of the
// invoice's rates.
Vysledek<QList<int>> sloupce_sazeb(const Faktura& f, bool se_zalohami)
{
    // Zero is passed in place of the invoice's rounding, since only the items found outside the
    // rates are used here.
    const SouctyDokladu soucty = secti_doklad(f.polozky, f.sazby, 0, se_zalohami);
    if (!soucty.mimo_sazby.isEmpty())
        return Chyba{QStringLiteral("Fakturu nelze zaúčtovat. ") + zpravy_mimo_sazby(f.polozky, soucty).join(QLatin1Char('\n'))};
    QList<int> sloupce;
    for (const PolozkaDokladu& p : f.polozky)
        sloupce << index_sazby(p.sazbadph, f.sazby).value_or(0);
    return sloupce;
}

// Base, VAT and total by rate column, 4 their sum; every addition rounded to the haléř.
struct SoustavaSum {
    std::array<double, 5> zaklad{}, dph{}, vcetne{};
    void pricti(int i, const PolozkaDokladu& p)
    {
        // Each of the three amounts goes to its rate column and to column 4, rounded after every
        // addition.
        for (auto [pole, castka] : {std::pair{&zaklad, p.zaklad}, std::pair{&dph, p.dph}, std::pair{&vcetne, p.vcetne}}) {
            (*pole)[i] = zaokrouhli_na_halere((*pole)[i] + castka);
            (*pole)[4] = zaokrouhli_na_halere((*pole)[4] + castka);
        }
    }
};

} // namespace

Vysledek<UctyFaktur> nacti_ucty_faktur(const QSqlDatabase& db, const DatovyPaket& definice, DruhDokladu druh)
{
    // Every account value is read at the newest date, and a text that is not a number gives 0.
    const auto cislo = [&](const char* nazev) -> Vysledek<int> {
        ZKUS_PRIRAD(const auto h, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
        return h.text.trimmed().toInt();
    };
    UctyFaktur u;
    ZKUS_PRIRAD(u.uc_odb, cislo("uc_odb"));
    ZKUS_PRIRAD(u.uc_dod, cislo("uc_dod"));
    ZKUS_PRIRAD(u.uc_dph, cislo("uc_dph"));
    ZKUS_PRIRAD(const int polozkove,
                cislo(druh == DruhDokladu::FakturaPrijata   ? "fp_uctovat_polozkove"
                      : druh == DruhDokladu::PokladniDoklad ? "pok_uctovat_polozkove"
                                                            : "fv_uctovat_polozkove"));
    // Only the value 1 turns per-item lines on; any other number, including 0 from an unreadable
    // text, keeps the summary lines.
    u.polozkove = polozkove == 1;
    return u;
}

namespace {

// The proposal of an issued document: an issued invoice or a cash receipt.
Vysledek<QList<PolozkaUctovani>> navrh_vydaneho(const Faktura& f, const UctyFaktur& ucty)
{
    ZKUS_PRIRAD(const QList<int> sloupce, sloupce_sazeb(f, false));
    SoustavaSum n;
    double zaklad_pdp = 0;
    for (qsizetype i = 0; i < f.polozky.size(); ++i) {
        const PolozkaDokladu& p = f.polozky[i];
        // Reverse-charge items add only their base to the receivable, normal items go into the
        // rate sums, and items of other types are left out.
        if (p.typ == polozka_pdp)
            zaklad_pdp += p.zaklad;
        else if (p.typ == polozka_normalni)
            n.pricti(sloupce[i], p);
    }
    const double r = f.soucty.zaokrouhleni;
    // The receivable is the gross of normal items plus the reverse-charge base plus the rounding,
    // e.g. 1210 + 500 + 0.40 gives 1710.40.
    const double g = zaokrouhli_na_halere(n.vcetne[4] + zaklad_pdp + r);

    QList<PolozkaUctovani> radky{radek(ucty.uc_odb, g, 0, f.adr_nazev)};
    const double sazby[] = {0, f.sazby.s1, f.sazby.s2, f.sazby.s3};
    const int kody[] = {0, 1, 2, 35};
    // A credit note's VAT is negative and must reach the journal as well.
    const QString sekce = std::abs(g) < 10000 ? QStringLiteral("A.5.") : QStringLiteral("A.4.");
    for (int i = 1; i <= 3; ++i) {
        // A rate column with no VAT gives no VAT line, though its base still counts in the revenue
        // line.
        if (zaokrouhli_na_halere(n.dph[i]) == 0)
            continue;
        PolozkaUctovani p = s_dph(radek(ucty.uc_dph, 0, n.dph[i], text_dph(sazby[i])), sazby[i], n.zaklad[i], n.dph[i],
                                  kody[i], sekce);
        // The analytic account is the rate cut to an integer, e.g. 21 for 21 % or 12 for 12.5 %.
        p.au = int(sazby[i]);
        radky << p;
    }
    // Reverse-charge revenue is credited to 602 as a VAT record with zero tax, code 25, section
    // A.1.
    const auto pdp = [](double zaklad, double sazba, const QString& text) {
        return s_dph(radek(602, 0, zaklad, text), sazba, zaklad, 0, 25, QStringLiteral("A.1."));
    };
    if (ucty.polozkove) {
        for (const PolozkaDokladu& p : f.polozky) {
            if (p.typ == polozka_normalni)
                radky << radek(602, 0, p.zaklad, p.nazev);
            else if (p.typ == polozka_pdp)
                radky << pdp(p.zaklad, p.sazbadph, p.nazev);
        }
    } else {
        if (n.zaklad[4] != 0)
            radky << radek(602, 0, n.zaklad[4], QStringLiteral("Položky faktury ") + f.cfa);
        if (zaokrouhli_na_halere(zaklad_pdp) != 0)
            radky << pdp(zaklad_pdp, f.sazby.s1, QStringLiteral("Položky PDP faktury ") + f.cfa);
    }
    // The rounding part of the receivable, which no item covers, is credited to 648.
    if (zaokrouhli_na_halere(r) != 0)
        radky << radek(648, 0, r, QStringLiteral("zaokrouhlení"));
    return radky;
}

} // namespace

Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const FakturaVydana& f, const UctyFaktur& ucty)
{
    return navrh_vydaneho(f, ucty);
}

Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const PokladniDoklad& d, const UctyFaktur& ucty)
{
    ZKUS_PRIRAD(QList<PolozkaUctovani> radky, navrh_vydaneho(d, ucty));
    // Swapping debit and credit on every line turns the receipt-shaped proposal into an expense;
    // amounts and VAT records stay as they are.
    if (d.vydajovy())
        for (PolozkaUctovani& p : radky)
            std::swap(p.md, p.dal);
    return radky;
}

Vysledek<QList<PolozkaUctovani>> navrh_zauctovani(const FakturaPrijata& f, const UctyFaktur& ucty)
{
    ZKUS_PRIRAD(const QList<int> sloupce, sloupce_sazeb(f, true));
    SoustavaSum n, pdp, zal;
    for (qsizetype i = 0; i < f.polozky.size(); ++i) {
        const PolozkaDokladu& p = f.polozky[i];
        (p.typ == polozka_pdp ? pdp : p.typ == polozka_zaloha ? zal : n).pricti(sloupce[i], p);
    }
    // f.vs is carried on every line as ps.
    const double ps = double(f.vs);
    const double dodavatel = zaokrouhli_na_halere(n.vcetne[4] + pdp.vcetne[4] + zal.vcetne[4]);
    // A total of 10000 or more in absolute value, e.g. -12000 for a credit note, goes to section
    // B.2.
    const QString sekce = std::abs(dodavatel) >= 10000 ? QStringLiteral("B.2.") : QStringLiteral("B.3.");

    QList<PolozkaUctovani> radky{radek(ucty.uc_dod, 0, dodavatel, f.adr_nazev, ps)};
    const double sazby[] = {0, f.sazby.s1, f.sazby.s2, f.sazby.s3};
    const int kody_dph[] = {0, 40, 41, 30};
    const int kody_pdp[] = {0, 10, 11, 39};
    for (int i = 1; i <= 3; ++i) {
        // Deductible VAT joins normal and advance items; reverse-charge items get no line on the
        // VAT account here.
        const double dan = zaokrouhli_na_halere(n.dph[i] + zal.dph[i]);
        if (dan == 0)
            continue;
        PolozkaUctovani p = s_dph(radek(ucty.uc_dph, dan, 0, text_dph(sazby[i]), ps), sazby[i], n.zaklad[i] + zal.zaklad[i],
                                  dan, kody_dph[i], sekce);
        p.au = int(sazby[i]);
        radky << p;
    }
    // Reverse-charge cost is debited to 501 as a VAT record with zero tax, its code taken by rate
    // column from kody_pdp.
    const auto naklad_pdp = [&](int i, double zaklad, const QString& text) {
        return s_dph(radek(501, zaklad, 0, text, ps), sazby[i], zaklad, 0, kody_pdp[i], QStringLiteral("B.1."));
    };
    if (ucty.polozkove) {
        for (qsizetype i = 0; i < f.polozky.size(); ++i) {
            const PolozkaDokladu& p = f.polozky[i];
            if (p.typ == polozka_pdp) {
                PolozkaUctovani r = naklad_pdp(sloupce[i], p.zaklad, p.nazev);
                // Per item, the record shows the item's own rate in place of its column's rate.
                r.sazba = p.sazbadph;
                radky << r;
            } else {
                // Every other item, advances included, becomes its own expense line.
                radky << radek(501, p.zaklad, 0, p.nazev, ps);
            }
        }
    } else {
        if (n.zaklad[4] != 0)
            radky << radek(501, n.zaklad[4], 0, QStringLiteral("Položky faktury ") + f.cfa, ps);
        // The rate figures in these texts are the fixed wording, whatever the rates are now.
        const QString texty_pdp[] = {{}, QStringLiteral("Položky PDP 21% faktury "), QStringLiteral("Položky PDP 15% faktury "),
                                     QStringLiteral("Položky PDP 10% faktury ")};
        for (int i = 1; i <= 3; ++i)
            if (pdp.zaklad[i] != 0)
                radky << naklad_pdp(i, pdp.zaklad[i], texty_pdp[i] + f.cfa);
        if (zal.zaklad[4] != 0)
            radky << radek(501, zal.zaklad[4], 0, QStringLiteral("Položky záloh faktury ") + f.cfa, ps);
    }
    // Advances are settled whenever present, in either mode: the payable is credited and 314
    // debited by their gross.
    if (zal.vcetne[4] != 0) {
        radky << radek(ucty.uc_dod, 0, zal.vcetne[4], QStringLiteral("odpočet záloh"), ps);
        radky << radek(314, zal.vcetne[4], 0, QStringLiteral("odpočet záloh"), ps);
    }
    return radky;
}

Vysledek<NavrhUctovaniDokladu> navrh_ulozene_faktury(const QSqlDatabase& db, const DatovyPaket& definice, DruhDokladu druh,
                                                     int id)
{
    ZKUS_PRIRAD(const UctyFaktur ucty, nacti_ucty_faktur(db, definice, druh));
    NavrhUctovaniDokladu navrh;
    // Each kind reads its own document and takes the month from a different date: d_vy for
    // received invoices, d_pl for cash documents and issued invoices.
    if (druh == DruhDokladu::FakturaPrijata) {
        ZKUS_PRIRAD(const FakturaPrijata f, nacti_fakturu_prijatou(db, id));
        ZKUS_PRIRAD(navrh.polozky, navrh_zauctovani(f, ucty));
        navrh.mesic = f.d_vy.month();
        navrh.doklad = cislo_z_cislic(f.doklad);
    } else if (druh == DruhDokladu::PokladniDoklad) {
        ZKUS_PRIRAD(const PokladniDoklad d, nacti_pokladni_doklad(db, id));
        ZKUS_PRIRAD(navrh.polozky, navrh_zauctovani(d, ucty));
        navrh.mesic = d.d_pl.month();
        navrh.doklad = cislo_z_cislic(d.cfa);
    } else {
        ZKUS_PRIRAD(const FakturaVydana f, nacti_fakturu(db, id));
        ZKUS_PRIRAD(navrh.polozky, navrh_zauctovani(f, ucty));
        navrh.mesic = f.d_pl.month();
        navrh.doklad = cislo_z_cislic(f.cfa);
    }
    return navrh;
}
