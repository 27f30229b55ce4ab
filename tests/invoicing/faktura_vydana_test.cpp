// The issued invoice's checks, its variable symbol and what remains to be paid.
#include "invoicing/faktura_vydana.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

#include <functional>

namespace {

// One unit at the given price, with base, VAT and total computed by `spocitej_polozku` as an
// entered item would be.
PolozkaDokladu polozka(double sazba, double zaklad, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Oprava");
    p.mnozstvi = 1;
    p.jedn_cena = zaklad;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

// An invoice that passes every check.
FakturaVydana faktura()
{
    // Every blocking check and every warning passes on this invoice; each case changes one thing.
    FakturaVydana f;
    f.cfa = QStringLiteral("FV2024/0012");
    f.vs = 20240012;
    f.ks = QStringLiteral("0308");
    f.adr_nazev = QStringLiteral("Stavby Novák s.r.o.");
    f.ban_ucet = QStringLiteral("123456789");
    f.ban_kod = QStringLiteral("0800");
    f.sazby = SazbyDph{21, 12, 12};
    f.polozky = {polozka(21, 1000), polozka(12, 500)};
    return f;
}

} // namespace

TEST(FakturaVydana, ChecksInTheirOrder)
{
    // Each row names the change and the exact blocking messages and warnings expected, in the
    // order the checks report them.
    const struct {
        const char* nazev;
        std::function<void(FakturaVydana&)> zmena;
        QStringList blokujici;
        QStringList varovani;
    } pripady[] = {
        {"valid", [](FakturaVydana&) {}, {}, {}},
        {"blocked against posting is still editable", [](FakturaVydana& f) { f.uct_doklad = -1; }, {}, {}},
        {"posted", [](FakturaVydana& f) { f.uct_doklad = 17; }, {QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN.")}, {}},
        {"no items", [](FakturaVydana& f) { f.polozky.clear(); }, {QStringLiteral("Faktura musí mít položky.")}, {}},
        {"blank number", [](FakturaVydana& f) { f.cfa = QStringLiteral("  "); },
         {QStringLiteral("Číslo faktury musí být vyplněno.")}, {}},
        {"no VS", [](FakturaVydana& f) { f.vs = 0; }, {QStringLiteral("Variabilní systém musí být vyplněn.")}, {}},
        {"no customer", [](FakturaVydana& f) { f.adr_nazev.clear(); }, {QStringLiteral("Název firmy musí být vyplněn.")}, {}},
        {"no account", [](FakturaVydana& f) { f.ban_ucet = QStringLiteral(" "); }, {},
         {QStringLiteral("Bankovní účet není vyplněn")}},
        {"short bank code", [](FakturaVydana& f) { f.ban_kod = QStringLiteral("800"); }, {},
         {QStringLiteral("Bankovní kód není vyplněn.")}},
        {"item at a rate the invoice does not keep",
         [](FakturaVydana& f) { f.polozky.append(polozka(15, 80)); },
         {QStringLiteral("Položka 3 „Oprava“ má sazbu DPH 15 %, která není mezi sazbami dokladu.")}, {}},
        {"an advance at any rate counts nowhere", [](FakturaVydana& f) { f.polozky.append(polozka(15, 80, polozka_zaloha)); },
         {}, {}},
        {"everything at once",
         [](FakturaVydana& f) {
             // A default invoice marked as posted fails every check at once. It has no items, so
             // the rate check has nothing to report.
             f = FakturaVydana{};
             f.uct_doklad = 3;
         },
         {QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN."), QStringLiteral("Faktura musí mít položky."),
          QStringLiteral("Číslo faktury musí být vyplněno."), QStringLiteral("Variabilní systém musí být vyplněn."),
          QStringLiteral("Název firmy musí být vyplněn.")},
         {QStringLiteral("Bankovní účet není vyplněn"), QStringLiteral("Bankovní kód není vyplněn.")}},
    };
    // Each case starts from a fresh valid invoice, so changes never carry over.
    for (const auto& p : pripady) {
        FakturaVydana f = faktura();
        p.zmena(f);
        QStringList blokujici, varovani;
        validuj_fakturu(f, blokujici, varovani);
        EXPECT_EQ(blokujici, p.blokujici) << p.nazev;
        EXPECT_EQ(varovani, p.varovani) << p.nazev;
    }
}

TEST(FakturaVydana, TotalsLeaveAdvancesOut)
{
    FakturaVydana f = faktura();
    // Alongside the 21 % 1000 and the 12 % 500 come reverse charge 1000, an advance of -4000 and
    // 0.33. The 21 % base 2000.33 counts the reverse-charge item but leaves the advance out. Its
    // VAT is 210 + 0.07, with no VAT on reverse charge. Rate 2 is 500 + 60 = 560. Index 4 is 1210
    // + 0.40 + 560 + 1000 = 2770.40. Rounding mode 2 turns that into 2771, a rounding of 0.60.
    f.polozky.append(polozka(21, 1000, polozka_pdp));
    f.polozky.append(polozka(21, -4000, polozka_zaloha));
    f.polozky.append(polozka(21, 0.33));
    prepocitej_fakturu(f, 2);
    EXPECT_EQ(f.soucty.rekapitulace.zaklad[1], 2000.33);
    EXPECT_EQ(f.soucty.rekapitulace.dph[1], 210.07);
    EXPECT_EQ(f.soucty.rekapitulace.vcetne[2], 560);
    EXPECT_EQ(f.soucty.rekapitulace.vcetne[4], 2770.40);
    EXPECT_EQ(f.soucty.celkem, 2771);
    EXPECT_EQ(f.soucty.zaokrouhleni, 0.60);
    EXPECT_EQ(f.soucty.zaokrouhlit, 2);
}

// The result is the total less the payments.
TEST(FakturaVydana, RemainingToPay)
{
    FakturaVydana f;
    f.soucty.celkem = 5000;
    EXPECT_EQ(zbyva_uhradit(f), 5000);
    f.uhrady = {UhradaDokladu{1, QDate(2024, 3, 1), 2000, QStringLiteral("VYPISY"), 7}};
    EXPECT_EQ(zbyva_uhradit(f), 3000);
    // In doubles, 0.3 - 0.1 - 0.2 is a tiny non-zero rest, so an exact 0 is expected only because
    // the result is rounded.
    f.soucty.celkem = 0.3;
    f.uhrady = {UhradaDokladu{1, {}, 0.1, {}, 0}, UhradaDokladu{2, {}, 0.2, {}, 0}};
    EXPECT_EQ(zbyva_uhradit(f), 0);
}

TEST(FakturaVydana, VariableSymbolFromTheNumber)
{
    const struct {
        const char* cislo;
        qint64 vs;
    } pripady[] = {
        {"FV2023/0012", 20230012},
        {"2023-000123456789", 2023000123},
        {"00042", 42},
        {"FV", 0},
        {"", 0},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(vs_z_cisla(QString::fromLatin1(p.cislo)), p.vs) << p.cislo;
}
