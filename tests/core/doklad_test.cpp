// Item amounts and the per-rate recapitulation of a document, to the haléř.
#include "core/doklad.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

#include <cstdint>

namespace {

PolozkaDokladu polozka(double mnozstvi, double jedn_cena, int typ_ceny, double sazba, double sleva = 0,
                       int typ_slevy = sleva_procenta, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Položka faktury");
    p.mnozstvi = mnozstvi;
    p.jedn_cena = jedn_cena;
    p.typ_ceny = typ_ceny;
    p.sazbadph = sazba;
    p.sleva = sleva;
    p.typ_slevy = typ_slevy;
    p.typ = typ;
    return p;
}

// An item whose amounts are already known, as the recapitulation reads them.
PolozkaDokladu castky(double sazba, double zaklad, double dph, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Položka %1 %").arg(sazba);
    p.sazbadph = sazba;
    p.zaklad = zaklad;
    p.dph = dph;
    p.vcetne = zaklad + dph;
    p.typ = typ;
    return p;
}

const SazbyDph sazby_2023{21, 15, 10};
const SazbyDph sazby_2024{21, 12, 12};

} // namespace

TEST(Doklad, ItemAmountsByPriceKindDiscountAndItemKind)
{
    const struct {
        const char* nazev;
        PolozkaDokladu vstup;
        double zaklad, dph, vcetne;
    } pripady[] = {
        {"per cent discount", polozka(3, 100, cena_bez_dph, 21, 10), 270.00, 56.70, 326.70},
        {"price including VAT by the coefficient", polozka(1, 121, cena_vcetne_dph, 21), 99.99, 21.01, 121.00},
        {"discount in crowns once per line", polozka(4, 100, cena_bez_dph, 21, 50, sleva_koruny), 350.00, 73.50, 423.50},
        {"discount in crowns off a price with VAT", polozka(2, 121, cena_vcetne_dph, 21, 42, sleva_koruny), 165.28, 34.72, 200.00},
        {"reverse charge without VAT", polozka(1, 1000, cena_bez_dph, 21, 0, sleva_procenta, polozka_pdp), 1000, 0, 1000},
        {"reverse charge, price taken as base", polozka(1, 1000, cena_vcetne_dph, 21, 0, sleva_procenta, polozka_pdp), 1000, 0, 1000},
        {"rate 0", polozka(2, 50, cena_bez_dph, 0), 100, 0, 100},
        {"12 % from a price with VAT", polozka(1, 112, cena_vcetne_dph, 12), 100.00, 12.00, 112.00},
        {"four-decimal quantity rounds the line first", polozka(1.2345, 99.99, cena_bez_dph, 21), 123.44, 25.92, 149.36},
        {"line of half a haléř", polozka(1.5, 0.03, cena_bez_dph, 21), 0.05, 0.01, 0.06},
        {"negative per cent discount is a surcharge", polozka(1, 100, cena_bez_dph, 21, -10), 110.00, 23.10, 133.10},
        {"discount over the line", polozka(1, 100, cena_bez_dph, 21, 150, sleva_koruny), -50.00, -10.50, -60.50},
        {"credit note", polozka(-3, 100, cena_bez_dph, 21, 10), -270.00, -56.70, -326.70},
        {"credit note, discount in crowns", polozka(-4, 100, cena_bez_dph, 21, 50, sleva_koruny), -350.00, -73.50, -423.50},
        {"negative price, discount in crowns", polozka(4, -100, cena_bez_dph, 21, 50, sleva_koruny), -350.00, -73.50, -423.50},
        {"credit note with VAT", polozka(-1, 121, cena_vcetne_dph, 21), -99.99, -21.01, -121.00},
    };
    for (const auto& p : pripady) {
        PolozkaDokladu vysledek = p.vstup;
        spocitej_polozku(vysledek);
        EXPECT_EQ(vysledek.zaklad, p.zaklad) << p.nazev;
        EXPECT_EQ(vysledek.dph, p.dph) << p.nazev;
        EXPECT_EQ(vysledek.vcetne, p.vcetne) << p.nazev;

        // The same line with the quantity negated is its exact mirror image.
        PolozkaDokladu zrcadlo = p.vstup;
        zrcadlo.mnozstvi = -zrcadlo.mnozstvi;
        spocitej_polozku(zrcadlo);
        EXPECT_EQ(zrcadlo.zaklad, -vysledek.zaklad) << p.nazev << ", mirrored";
        EXPECT_EQ(zrcadlo.dph, -vysledek.dph) << p.nazev << ", mirrored";
        EXPECT_EQ(zrcadlo.vcetne, -vysledek.vcetne) << p.nazev << ", mirrored";
    }
}

TEST(Doklad, ItemBaseMatchesIntegerArithmeticForEveryHaler)
{
    // In units of the columns (quantity 1/10 000, price and discount in crowns 1/100, discount
    // in per cent 1/100) the exact line is an integer; rounding it to haléře halves away from zero.
    auto na_halere = [](std::int64_t hodnota, std::int64_t jednotka) {
        const std::int64_t velikost = (hodnota < 0 ? -hodnota : hodnota) * 2 + jednotka;
        const std::int64_t halere = velikost / (2 * jednotka);
        return static_cast<double>(hodnota < 0 ? -halere : halere) / 100.0;
    };
    for (std::int64_t mnozstvi : {1, 5, 125, 3333, 10000, 12345, -7777, 1000000})
        for (std::int64_t cena = 1; cena <= 10000; ++cena)
            for (std::int64_t sleva : {0, 333, 1234, 5000}) {
                const std::int64_t radek = mnozstvi * cena;
                const double procenta = na_halere(radek * (10000 - sleva), 100000000);
                const double koruny = na_halere(radek - (radek < 0 ? -1 : 1) * sleva * 10000, 10000);
                PolozkaDokladu p = polozka(mnozstvi / 10000.0, cena / 100.0, cena_bez_dph, 0, sleva / 100.0);
                spocitej_polozku(p);
                PolozkaDokladu v_korunach = p;
                v_korunach.typ_slevy = sleva_koruny;
                spocitej_polozku(v_korunach);
                if (p.zaklad != procenta || v_korunach.zaklad != koruny) {
                    ADD_FAILURE() << mnozstvi << "/10000 × " << cena << " haléřů, discount " << sleva << ": "
                                  << p.zaklad << " and " << v_korunach.zaklad << " instead of " << procenta
                                  << " and " << koruny;
                    return;
                }
            }
}

TEST(Doklad, TypedAmountsDriveTheOthers)
{
    const struct {
        const char* nazev;
        PolozkaDokladu vstup;
        void (*zadej)(PolozkaDokladu&, double);
        double hodnota;
        double zaklad, dph, vcetne;
    } pripady[] = {
        {"base", polozka(1, 100, cena_bez_dph, 21), zadej_zaklad, 200, 200, 42, 242},
        {"base keeps a reverse charge at VAT 0", polozka(1, 100, cena_bez_dph, 21, 0, sleva_procenta, polozka_pdp),
         zadej_zaklad, 200, 200, 0, 200},
        {"VAT on a price without VAT moves the total", polozka(1, 100, cena_bez_dph, 21), zadej_dph, 20, 100, 20, 120},
        {"VAT on a price with VAT moves the base", polozka(1, 121, cena_vcetne_dph, 21), zadej_dph, 20, 101, 20, 121},
        {"VAT of a reverse charge stays 0", polozka(1, 100, cena_bez_dph, 21, 0, sleva_procenta, polozka_pdp),
         zadej_dph, 20, 100, 0, 100},
        {"total", polozka(1, 100, cena_vcetne_dph, 21), zadej_vcetne, 121, 99.99, 21.01, 121},
        {"typed values are kept to the haléř", polozka(1, 100, cena_bez_dph, 21), zadej_zaklad, 10.005, 10.01, 2.10, 12.11},
    };
    for (const auto& p : pripady) {
        PolozkaDokladu vysledek = p.vstup;
        spocitej_polozku(vysledek);
        p.zadej(vysledek, p.hodnota);
        EXPECT_EQ(vysledek.zaklad, p.zaklad) << p.nazev;
        EXPECT_EQ(vysledek.dph, p.dph) << p.nazev;
        EXPECT_EQ(vysledek.vcetne, p.vcetne) << p.nazev;
    }
}

TEST(Doklad, ItemRules)
{
    const QString sazba = QStringLiteral("Sazba DPH není přípustná.");
    const QString nazev = QStringLiteral("Název musí být vyplněn.");
    const QString mnozstvi = QStringLiteral("Množství nesmí být nulové.");
    const QString cena = QStringLiteral("Jednotková cena nesmí být nulová.");
    // Amounts that round to zero in their columns count as zero.
    PolozkaDokladu vse_spatne = polozka(0.00001, 0.004, cena_bez_dph, 7);
    vse_spatne.nazev = QStringLiteral("  ");
    const struct {
        const char* nazev;
        PolozkaDokladu polozka;
        std::optional<SazbyDph> sazby;
        QStringList zpravy;
    } pripady[] = {
        {"valid", polozka(1, 100, cena_bez_dph, 21), sazby_2023, {}},
        {"negative amounts allowed", polozka(-1, -100, cena_bez_dph, 0, -5), sazby_2023, {}},
        {"rate of another year", polozka(1, 100, cena_bez_dph, 15), sazby_2024, {sazba}},
        {"rate not checked", polozka(1, 100, cena_bez_dph, 15), std::nullopt, {}},
        {"all wrong, in order", vse_spatne, sazby_2023, {sazba, nazev, mnozstvi, cena}},
    };
    for (const auto& p : pripady) {
        QStringList zpravy;
        validuj_polozku(p.polozka, p.sazby, zpravy);
        EXPECT_EQ(zpravy, p.zpravy) << p.nazev;
    }
}

TEST(Doklad, RateColumnIsTheFirstEqualRate)
{
    const struct {
        const char* nazev;
        double sazba;
        SazbyDph sazby;
        std::optional<int> sloupec;
    } pripady[] = {
        {"rate 0", 0, sazby_2023, 0},
        {"basic", 21, sazby_2023, 1},
        {"first reduced", 15, sazby_2023, 2},
        {"second reduced", 10, sazby_2023, 3},
        {"coinciding reduced rates take the first", 12, sazby_2024, 2},
        {"stored with one decimal", 21.0000001, sazby_2023, 1},
        {"a decimal rate", 10.5, SazbyDph{21, 15, 10.5}, 3},
        {"rate of another year", 15, sazby_2024, std::nullopt},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(index_sazby(p.sazba, p.sazby), p.sloupec) << p.nazev;
}

TEST(Doklad, RecapitulationByRateColumn)
{
    const QList<PolozkaDokladu> polozky = {
        castky(21, 100, 21),
        castky(12, 50, 6),
        castky(0, 30, 0),
        castky(21, 1000, 0, polozka_pdp),
        castky(12, 200, 24),
        castky(21, -5000, -1050, polozka_zaloha),
        castky(15, 80, 12),
    };
    const SouctyDokladu soucty = secti_doklad(polozky, sazby_2024, 0);
    const TRekapitulace& r = soucty.rekapitulace;
    // Both reduced rates are 12 %: the column of S2 takes every 12 % item, that of S3 none.
    EXPECT_EQ(r.zaklad, (std::array<double, 5>{30, 1100, 250, 0, 1380}));
    EXPECT_EQ(r.dph, (std::array<double, 5>{0, 21, 30, 0, 51}));
    EXPECT_EQ(r.vcetne, (std::array<double, 5>{30, 1121, 280, 0, 1431}));
    EXPECT_EQ(soucty.celkem, 1431);
    // The 15 % item belongs to no column of the document: reported, not silently dropped.
    EXPECT_EQ(soucty.mimo_sazby, QList<int>{6});
    EXPECT_EQ(zpravy_mimo_sazby(polozky, soucty),
              QStringList{QStringLiteral("Položka 7 „Položka 15 %“ má sazbu DPH 15 %, která není mezi sazbami dokladu.")});

    const SouctyDokladu se_zalohami = secti_doklad(polozky, sazby_2024, 0, true);
    EXPECT_EQ(se_zalohami.rekapitulace.zaklad[1], -3900);
    EXPECT_EQ(se_zalohami.rekapitulace.dph[1], -1029);
    EXPECT_EQ(se_zalohami.celkem, 1431 - 6050);

    const SouctyDokladu stare_sazby = secti_doklad(polozky, sazby_2023, 0);
    EXPECT_EQ(stare_sazby.mimo_sazby, (QList<int>{1, 4}));
    EXPECT_EQ(stare_sazby.rekapitulace.zaklad[2], 80);
}

TEST(Doklad, SumsCarryNoBinaryNoise)
{
    const QList<PolozkaDokladu> polozky = {castky(0, 0.1, 0), castky(0, 0.2, 0), castky(21, 0.1, 0.02),
                                           castky(21, 0.2, 0.04)};
    const SouctyDokladu soucty = secti_doklad(polozky, sazby_2023, 1);
    EXPECT_EQ(soucty.rekapitulace.zaklad[0], 0.3);
    EXPECT_EQ(soucty.rekapitulace.vcetne[1], 0.36);
    EXPECT_EQ(soucty.rekapitulace.vcetne[4], 0.66);
    EXPECT_EQ(soucty.celkem, 1);
    EXPECT_EQ(soucty.zaokrouhleni, 0.34);
}

TEST(Doklad, TotalRoundedByMode)
{
    const struct {
        const char* nazev;
        double vcetne;
        int rezim;
        double celkem, zaokrouhleni;
        int zaokrouhlit;
    } pripady[] = {
        {"none", 1234.40, 0, 1234.40, 0, 0},
        {"to crowns", 1234.40, 1, 1234, -0.40, 1},
        {"up", 1234.40, 2, 1235, 0.60, 2},
        {"down", 1234.40, 3, 1234, -0.40, 3},
        {"half up", 1234.50, 1, 1235, 0.50, 1},
        {"whole crowns store no mode", 1234.00, 2, 1234, 0, 0},
        {"unknown mode rounds nothing", 1234.40, 7, 1234.40, 0, 0},
        {"credit note up mirrors the invoice", -1234.40, 2, -1235, -0.60, 2},
        {"credit note down", -1234.40, 3, -1234, 0.40, 3},
    };
    for (const auto& p : pripady) {
        const SouctyDokladu soucty = secti_doklad({castky(0, p.vcetne, 0)}, sazby_2023, p.rezim);
        EXPECT_EQ(soucty.celkem, p.celkem) << p.nazev;
        EXPECT_EQ(soucty.zaokrouhleni, p.zaokrouhleni) << p.nazev;
        EXPECT_EQ(soucty.zaokrouhlit, p.zaokrouhlit) << p.nazev;
        EXPECT_EQ(soucty.ma_halere, p.vcetne != 1234.00) << p.nazev;
    }
    const SouctyDokladu prazdny = secti_doklad({}, sazby_2023, 1);
    EXPECT_EQ(prazdny.celkem, 0);
    EXPECT_FALSE(prazdny.ma_halere);
}
