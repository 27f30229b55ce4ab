#include "invoicing/zauctovani_faktury.h"

#include "core/zaokrouhleni.h"

namespace {

PolozkaUctovani radek(int su, double md, double dal, const QString& text)
{
    PolozkaUctovani p;
    p.su = su;
    p.md = zaokrouhli_na_halere(md);
    p.dal = zaokrouhli_na_halere(dal);
    p.text = text;
    p.sazba = 0;
    return p;
}

// A reverse-charge revenue line: reported in section A.1. with code 25.
PolozkaUctovani pdp(double zaklad, double sazba, const QString& text)
{
    PolozkaUctovani p = radek(602, 0, zaklad, text);
    p.sazba = sazba;
    p.zaklad = zaokrouhli_na_halere(zaklad);
    p.kod = 25;
    p.sekce = QStringLiteral("A.1.");
    return p;
}

} // namespace

QList<PolozkaUctovani> navrh_zauctovani_faktury(const FakturaVydana& f, const UctyFaktur& ucty)
{
    std::array<double, 4> zaklad{}, dph{}, vcetne{};
    double zaklad_pdp = 0;
    for (const PolozkaDokladu& p : f.polozky) {
        if (p.typ == polozka_pdp) {
            zaklad_pdp += p.zaklad;
        } else if (p.typ == polozka_normalni) {
            if (const auto i = index_sazby(p.sazbadph, f.sazby)) {
                zaklad[*i] += p.zaklad;
                dph[*i] += p.dph;
                vcetne[*i] += p.vcetne;
            }
        }
    }
    const double b = zaklad[0] + zaklad[1] + zaklad[2] + zaklad[3];
    const double t = vcetne[0] + vcetne[1] + vcetne[2] + vcetne[3];
    const double r = f.soucty.zaokrouhleni;
    const double g = zaokrouhli_na_halere(t + zaklad_pdp + r);

    QList<PolozkaUctovani> radky{radek(ucty.uc_odb, g, 0, f.adr_nazev)};
    const double sazby[] = {0, f.sazby.s1, f.sazby.s2, f.sazby.s3};
    const int kody[] = {0, 1, 2, 35};
    for (int i = 1; i <= 3; ++i) {
        if (zaokrouhli_na_halere(dph[i]) <= 0)
            continue;
        const QString sazba = QString::number(sazby[i], 'g', 4);
        PolozkaUctovani p = radek(ucty.uc_dph, 0, dph[i], QStringLiteral("DPH %1 %").arg(sazba));
        p.au = int(sazby[i]);
        p.sazba = sazby[i];
        p.zaklad = zaokrouhli_na_halere(zaklad[i]);
        p.dan = zaokrouhli_na_halere(dph[i]);
        p.kod = kody[i];
        p.sekce = g < 10000 ? QStringLiteral("A.5.") : QStringLiteral("A.4.");
        radky << p;
    }
    if (ucty.polozkove) {
        for (const PolozkaDokladu& p : f.polozky) {
            if (p.typ == polozka_normalni)
                radky << radek(602, 0, p.zaklad, p.nazev);
            else if (p.typ == polozka_pdp)
                radky << pdp(p.zaklad, p.sazbadph, p.nazev);
        }
    } else {
        if (zaokrouhli_na_halere(b) != 0)
            radky << radek(602, 0, b, QStringLiteral("Položky faktury ") + f.cfa);
        if (zaokrouhli_na_halere(zaklad_pdp) != 0)
            radky << pdp(zaklad_pdp, f.sazby.s1, QStringLiteral("Položky PDP faktury ") + f.cfa);
    }
    if (zaokrouhli_na_halere(r) != 0)
        radky << radek(648, 0, r, QStringLiteral("zaokrouhlení"));
    return radky;
}
