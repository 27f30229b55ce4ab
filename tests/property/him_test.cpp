// Long-term property: the card's checks, which monthly values are fixed, the captions of the
// opening values, and the month's posting prescription listed from cards in a real company.
#include "gtest_qt.h"
#include "otevrena_firma.h"
#include "property/him.h"

namespace {

// A card that passes every check with VykonKarty::Povoleny; its residual 40000 equals 100000 -
// 60000 and passes, while 50000 fails.
KartaHim platna()
{
    KartaHim k;
    k.inv_cislo = QStringLiteral("HIM-1");
    k.nazev = QStringLiteral("Traktor");
    k.vstupni_cena = 100000;
    k.opravky = 60000;
    k.zbytkova = 40000;
    k.ucetni_skupina = 1;
    k.odpisova_skupina = 2;
    k.mesic_zarazeni = 4;
    k.rok_zarazeni = 2024;
    return k;
}

} // namespace

TEST(KontrolaKarty, EachFaultOfACardHasItsMessage)
{
    using Zmena = void (*)(KartaHim&);
    // Clearing the price also zeroes depreciation and residual so that only the three listed
    // messages arise; a one-space name counts as missing. Years of increase and contribution
    // accept 0 or 1900 to 2100 inclusive, and the disposal month 0 to 12.
    const struct {
        const char* nazev;
        Zmena zmena;
        VykonKarty vykon;
        QStringList zpravy;
    } pripady[] = {
        {"valid, residual exactly the rest", [](KartaHim&) {}, VykonKarty::Povoleny, {}},
        {"residual above the rest", [](KartaHim& k) { k.zbytkova = 50000; }, VykonKarty::Povoleny,
         {QStringLiteral("Zbytková hodnota: <= Vst. cena ú. + Oprávky ú.")}},
        {"no number, no name, no price", [](KartaHim& k) { k.inv_cislo.clear(); k.nazev = QStringLiteral(" "); k.vstupni_cena = 0; k.opravky = 0; k.zbytkova = 0; },
         VykonKarty::Povoleny,
         {QStringLiteral("Inventární číslo chybí"), QStringLiteral("Název: text"), QStringLiteral("Vstupní cena účetní: >0")}},
        {"groups 0", [](KartaHim& k) { k.ucetni_skupina = 0; k.odpisova_skupina = 0; }, VykonKarty::Povoleny,
         {QStringLiteral("Účetní skupina: >0"), QStringLiteral("Odpisová skupina: >0")}},
        {"month of entry typed wrong", [](KartaHim& k) { k.mesic_zarazeni = -1; }, VykonKarty::Povoleny,
         {QStringLiteral("Měsíc zařazení: 1-12")}},
        {"unknown performance", [](KartaHim&) {}, VykonKarty::Neexistuje, {QStringLiteral("Výkon neexistuje")}},
        {"performance of other centres", [](KartaHim&) {}, VykonKarty::NepovolenProStredisko,
         {QStringLiteral("Kombinace výkon - středisko neexistuje")}},
        {"year of entry 2101", [](KartaHim& k) { k.rok_zarazeni = 2101; }, VykonKarty::Povoleny,
         {QStringLiteral("Rok zařazení: 1900-2100")}},
        {"month of disposal 13", [](KartaHim& k) { k.mesic_vyrazeni = 13; }, VykonKarty::Povoleny,
         {QStringLiteral("Měsíc vyřazení: 0-12")}},
        {"increase and contribution 0 or in range", [](KartaHim& k) { k.rok_zvyseni = 1900; k.rok_vkladu = 2100; },
         VykonKarty::Povoleny, {}},
        {"increase 1899, contribution 1899", [](KartaHim& k) { k.rok_zvyseni = 1899; k.rok_vkladu = 1899; },
         VykonKarty::Povoleny,
         {QStringLiteral("Vstupní cena zvýšena v roce: 0, 1900-2100"), QStringLiteral("Rok vkladu:  0, 1900-2100")}},
    };
    // Each case starts from a fresh valid card, so one case's change never reaches the next.
    for (const auto& p : pripady) {
        KartaHim karta = platna();
        p.zmena(karta);
        EXPECT_EQ(kontrola_karty(karta, p.vykon), p.zpravy) << p.nazev;
    }
}

TEST(MesiceKarty, MonthsInServiceAreFixedAndADisposedCardIsFixedWhole)
{
    const struct {
        const char* nazev;
        int rok_zarazeni, mesic_zarazeni, mesic_vyrazeni;
        QString uzavrene; // "x" for a fixed month, "." for an editable one, January first
    } pripady[] = {
        {"entered in April of the year", 2024, 4, 0, QStringLiteral("...xxxxxxxxx")},
        {"entered in an earlier year", 2019, 11, 0, QStringLiteral("xxxxxxxxxxxx")},
        {"entered in December", 2024, 12, 0, QStringLiteral("...........x")},
        {"disposed", 2024, 4, 6, QStringLiteral("xxxxxxxxxxxx")},
        {"entered next year", 2025, 1, 0, QStringLiteral("............")},
    };
    // Months are judged within 2024: a card entered in 2024 is fixed from its entry month through
    // December, one entered earlier all twelve months, one entered in 2025 none, and a disposal
    // month, here 6, fixes the whole year.
    for (const auto& p : pripady) {
        QString uzavrene;
        for (int m = 1; m <= 12; ++m)
            uzavrene += mesic_uzavren(m, 2024, p.rok_zarazeni, p.mesic_zarazeni, p.mesic_vyrazeni) ? QLatin1Char('x')
                                                                                                    : QLatin1Char('.');
        EXPECT_EQ(uzavrene, p.uzavrene) << p.nazev;
    }
}

TEST(MesiceKarty, OpeningValuesAreNamedByTheDayTheyHold)
{
    // A card entered in the viewed year gets captions naming the first day of its entry month,
    // 1.4.2024; one entered in 2010 gets the year's first day, 1.1.2024.
    EXPECT_EQ(popisky_pocatku(false, 2024, 2024, 4).cena, QStringLiteral("Vst. cena k 1.4.2024"));
    EXPECT_EQ(popisky_pocatku(false, 2024, 2024, 4).opravky, QStringLiteral("Oprávky k 1.4.2024"));
    EXPECT_EQ(popisky_pocatku(false, 2024, 2010, 7).cena, QStringLiteral("Vst. cena k 1.1.2024"));
    // With the first argument true the captions refer to the day of entry instead of a date.
    EXPECT_EQ(popisky_pocatku(true, 2024, 2024, 1).cena, QStringLiteral("Vst. cena při zařazení"));
    EXPECT_EQ(popisky_pocatku(true, 2024, 2024, 1).opravky, QStringLiteral("Oprávky ke dni zařazení"));
}

namespace {

// Fixture inserting HIM cards and PRED_HIM prescriptions; every card has centre 5 and performance
// 210.
class PredpisMajetku : public OtevrenaFirma {
protected:
    void karta(const char* inv, int rok, int mesic, int kod_zarazeni, int mesic_vyrazeni, int kod_vyrazeni, double cena,
               double zbytek)
    {
        vloz(QStringLiteral("HIM"), {{QStringLiteral("INV_CISLO"), QString::fromLatin1(inv)},
                                     {QStringLiteral("ROK_ZARAZENI"), rok},
                                     {QStringLiteral("MESIC_ZARAZENI"), mesic},
                                     {QStringLiteral("KOD_ZARAZENI"), kod_zarazeni},
                                     {QStringLiteral("MESIC_VYRAZENI"), mesic_vyrazeni},
                                     {QStringLiteral("KOD_VYRAZENI"), kod_vyrazeni},
                                     {QStringLiteral("VSTUPNI_CENA_UCETNI_11"), cena},
                                     {QStringLiteral("ZBYTKOVA_HODNOTA"), zbytek},
                                     {QStringLiteral("STREDISKO"), 5},
                                     {QStringLiteral("VYKON"), 210}});
    }
    // A -1 in MD_ST or DAL_VY takes the card's own centre 5 or performance 210 while 0 stays 0, as
    // the expected 22/0/5/0 and .../210 lines show; UCTOVAT_HODNOTU 0 posts the acquisition value
    // and 1 the residual.
    void predpis(int kod, int md_su, int md_st, int dal_su, int hodnota)
    {
        vloz(QStringLiteral("PRED_HIM"), {{QStringLiteral("KOD"), kod},       {QStringLiteral("MD_SU"), md_su},
                                          {QStringLiteral("MD_AU"), 0},       {QStringLiteral("MD_ST"), md_st},
                                          {QStringLiteral("MD_VY"), 0},       {QStringLiteral("DAL_SU"), dal_su},
                                          {QStringLiteral("DAL_AU"), 0},      {QStringLiteral("DAL_ST"), 0},
                                          {QStringLiteral("DAL_VY"), -1},     {QStringLiteral("UCTOVAT_HODNOTU"), hodnota}});
    }
};

// Renders a line as debit su/au/st/vy, then credit su/au/st/vy, then the amount with two decimals
// and a point, e.g. 150000.30.
QString text(const RadekPredpisu& r)
{
    return QStringLiteral("%1/%2/%3/%4 %5/%6/%7/%8 %9")
        .arg(r.md_su).arg(r.md_au).arg(r.md_st).arg(r.md_vy).arg(r.dal_su).arg(r.dal_au).arg(r.dal_st).arg(r.dal_vy)
        .arg(r.castka, 0, 'f', 2);
}

} // namespace

TEST_F(PredpisMajetku, EntriesAndDisposalsOfTheMonthGoToTheirAccountPairs)
{
    predpis(1, 22, -1, 42, 0);  // entry: acquisition value, the card's centre on the debit side
    predpis(9, 551, 0, 82, 1);  // disposal: residual value, the card's performance on the credit side
    karta("A", 2024, 4, 1, 0, 0, 100000.10, 0);
    karta("B", 2024, 4, 1, 0, 0, 50000.20, 0);
    karta("C", 2024, 5, 1, 0, 0, 70000, 0);   // another month
    karta("D", 2023, 4, 1, 0, 0, 80000, 0);   // another year
    karta("E", 2019, 1, 1, 4, 9, 90000, 1234.56);
    karta("F", 2024, 4, 3, 0, 0, 1000, 0);    // a code without prescription
    // A and B, entered in April 2024 under code 1, are summed into one line, 100000.10 + 50000.20
    // = 150000.30; C's month, D's year and F's code without prescription keep them out, and E's
    // April disposal under code 9 posts its residual 1234.56.
    const auto radky = predpis_mesice(dm.dbData(), 2024, 4, 2024);
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    QStringList texty;
    for (const RadekPredpisu& r : *radky)
        texty << text(r);
    EXPECT_EQ(texty, (QStringList{QStringLiteral("22/0/5/0 42/0/0/210 150000.30"), QStringLiteral("551/0/0/0 82/0/0/210 1234.56")}));
    // In another year only the entries of its month count: a card keeps no year of disposal.
    const auto jiny_rok = predpis_mesice(dm.dbData(), 2023, 4, 2024);
    ASSERT_TRUE(jiny_rok.ok());
    // Only D's 80000 entry of April 2023 is listed; E's April disposal does not appear.
    ASSERT_EQ(jiny_rok->size(), 1);
    EXPECT_EQ(text(jiny_rok->first()), QStringLiteral("22/0/5/0 42/0/0/210 80000.00"));
}
