#include "core/doklad.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"

namespace {

bool je_pdp(const PolozkaDokladu& polozka)
{
    return polozka.typ == polozka_pdp;
}

double po_sleve(double castka, const PolozkaDokladu& polozka)
{
    if (polozka.typ_slevy == sleva_koruny)
        // Taken off the line's size, not its signed value: a credit note that repeats an
        // invoice's line with a negative quantity then cancels exactly what the line charged.
        return castka < 0 ? castka + polozka.sleva : castka - polozka.sleva;
    return castka * (100.0 - polozka.sleva) / 100.0;
}

} // namespace

void spocitej_polozku(PolozkaDokladu& polozka)
{
    const double radek = zaokrouhli_na_halere(po_sleve(polozka.mnozstvi * polozka.jedn_cena, polozka));
    if (polozka.typ_ceny == cena_vcetne_dph)
        zadej_vcetne(polozka, radek);
    else
        zadej_zaklad(polozka, radek);
}

void zadej_zaklad(PolozkaDokladu& polozka, double zaklad)
{
    polozka.zaklad = zaokrouhli_na_halere(zaklad);
    polozka.dph = je_pdp(polozka) ? 0.0 : dph_ze_zakladu(false, polozka.zaklad, polozka.sazbadph);
    polozka.vcetne = zaokrouhli_na_halere(polozka.zaklad + polozka.dph);
}

void zadej_dph(PolozkaDokladu& polozka, double dph)
{
    polozka.dph = je_pdp(polozka) ? 0.0 : zaokrouhli_na_halere(dph);
    if (polozka.typ_ceny == cena_vcetne_dph)
        polozka.zaklad = zaokrouhli_na_halere(polozka.vcetne - polozka.dph);
    else
        polozka.vcetne = zaokrouhli_na_halere(polozka.zaklad + polozka.dph);
}

void zadej_vcetne(PolozkaDokladu& polozka, double vcetne)
{
    polozka.vcetne = zaokrouhli_na_halere(vcetne);
    polozka.dph = je_pdp(polozka) ? 0.0 : dph_z_castky(false, polozka.sazbadph, polozka.vcetne);
    polozka.zaklad = zaokrouhli_na_halere(polozka.vcetne - polozka.dph);
}

void validuj_polozku(const PolozkaDokladu& polozka, const std::optional<SazbyDph>& sazby,
                     QStringList& blokujici)
{
    if (sazby && !index_sazby(polozka.sazbadph, *sazby))
        blokujici << QStringLiteral("Sazba DPH není přípustná.");
    if (polozka.nazev.trimmed().isEmpty())
        blokujici << QStringLiteral("Název musí být vyplněn.");
    if (zaokrouhli_na(4, false, polozka.mnozstvi) == 0.0)
        blokujici << QStringLiteral("Množství nesmí být nulové.");
    if (zaokrouhli_na_halere(polozka.jedn_cena) == 0.0)
        blokujici << QStringLiteral("Jednotková cena nesmí být nulová.");
}

std::optional<int> index_sazby(double sazba, const SazbyDph& sazby)
{
    // Rates are stored with one decimal; compare them as stored.
    const double hledana = zaokrouhli_na(1, false, sazba);
    const double sloupce[] = {0.0, sazby.s1, sazby.s2, sazby.s3};
    for (int i = 0; i < 4; ++i)
        if (zaokrouhli_na(1, false, sloupce[i]) == hledana)
            return i;
    return std::nullopt;
}

SouctyDokladu secti_doklad(const QList<PolozkaDokladu>& polozky, const SazbyDph& sazby,
                           int rezim_zaokrouhleni, bool se_zalohami)
{
    SouctyDokladu soucty;
    TRekapitulace& rek = soucty.rekapitulace;
    for (int i = 0; i < polozky.size(); ++i) {
        const PolozkaDokladu& polozka = polozky.at(i);
        if (polozka.typ == polozka_zaloha && !se_zalohami)
            continue;
        const std::optional<int> sloupec = index_sazby(polozka.sazbadph, sazby);
        if (!sloupec) {
            soucty.mimo_sazby.append(i);
            continue;
        }
        rek.zaklad[*sloupec] += polozka.zaklad;
        rek.dph[*sloupec] += polozka.dph;
        rek.vcetne[*sloupec] += polozka.vcetne;
    }
    for (auto* rada : {&rek.zaklad, &rek.dph, &rek.vcetne}) {
        double soucet = 0;
        for (int i = 0; i < 4; ++i) {
            (*rada)[i] = zaokrouhli_na_halere((*rada)[i]);
            soucet += (*rada)[i];
        }
        (*rada)[4] = zaokrouhli_na_halere(soucet);
    }

    const double nezaokrouhleno = rek.vcetne[4];
    soucty.ma_halere = zaokrouhli(3, nezaokrouhleno) != nezaokrouhleno;
    const bool znamy_rezim = rezim_zaokrouhleni >= 0 && rezim_zaokrouhleni <= 3;
    soucty.zaokrouhlit = soucty.ma_halere && znamy_rezim ? rezim_zaokrouhleni : 0;
    soucty.celkem = zaokrouhli(soucty.zaokrouhlit, nezaokrouhleno);
    soucty.zaokrouhleni = zaokrouhli_na_halere(soucty.celkem - nezaokrouhleno);
    return soucty;
}

QStringList zpravy_mimo_sazby(const QList<PolozkaDokladu>& polozky, const SouctyDokladu& soucty)
{
    QStringList zpravy;
    for (int i : soucty.mimo_sazby)
        zpravy << QStringLiteral("Položka %1 „%2“ má sazbu DPH %3 %, která není mezi sazbami dokladu.")
                      .arg(i + 1)
                      .arg(polozky.at(i).nazev.trimmed(), text_cisla(polozky.at(i).sazbadph, -1, false));
    return zpravy;
}
