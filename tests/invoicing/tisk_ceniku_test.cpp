// The stock cards' print over a real company: the ranges of its seven lines, its order and
// sums, and the quantities rebuilt from the movements at a date.
#include "invoicing/tisk_ceniku.h"
#include "otevrena_firma.h"
#include "report/datova_sada.h"
#include "report/sestava.h"

#include <gtest/gtest.h>

TEST(TiskCeniku, ParametersThatCannotBePrintedAreNamed)
{
    // Each case changes one field of the defaults and compares the returned error list; an empty
    // list means the parameters can be printed.
    const auto s = [](auto zmena) {
        ParametryTiskuCeniku p = vychozi_tisk_ceniku();
        zmena(p);
        return chyby_tisku_ceniku(p);
    };
    EXPECT_EQ(s([](auto&) {}), QStringList{});
    // A comma decimal such as "1,5" is accepted as a number.
    EXPECT_EQ(s([](auto& p) { p.rozsahy[4].od = QStringLiteral("1,5"); }), QStringList{});
    // Range errors name the line by its index plus one and its caption, so rozsahy[0] reports as
    // "1. Sklad".
    EXPECT_EQ(s([](auto& p) { p.rozsahy[0].do_ = QStringLiteral("x"); }), QStringList{"1. Sklad: „x“ není číslo."});
    EXPECT_EQ(s([](auto& p) { p.trideni = QStringLiteral("8"); }), QStringList{"Řádek třídění musí být 1 až 7."});
    // The sum line may also be left empty, but "0" is rejected.
    EXPECT_EQ(s([](auto& p) { p.soucty = QStringLiteral("0"); }), QStringList{"Řádek součtů musí být 1 až 7 nebo prázdný."});
    // The date must exist in the calendar, so 30 February fails although it is well-formed.
    EXPECT_EQ(s([](auto& p) {
                  p.rekonstrukce = true;
                  p.ke_dni = QStringLiteral("30.2.2026");
              }),
              QStringList{"Datum rekonstrukce „30.2.2026“ neexistuje."});
}

namespace {

class TiskCenikuFirmy : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // Four cards over stores 1 to 3, Klíč with quantity −1 and value −5; price level B is
        // twice the stock price, so Kladivo's is 20 and Klíč's 10.
        karta(1, 1, "A1", "Kladivo", 2, 10, 20, 2);
        karta(1, 2, "B1", "Pila", 1, 100, 100, 1);
        karta(2, 1, "A2", "Šroub", 0, 1, 0, 0);
        karta(3, 1, "C1", "Klíč", -1, 5, -5, 0);
    }

    void karta(int sklad, int skupina, const char* nomenklatura, const char* nazev, double mnozstvi, double cena,
               double kc, double poc_stav)
    {
        vloz(QStringLiteral("CENIK"), {{QStringLiteral("SKLAD"), sklad},
                                      {QStringLiteral("MAT_SK"), skupina},
                                      {QStringLiteral("NOMENKLATURA"), QString::fromUtf8(nomenklatura)},
                                      {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)},
                                      {QStringLiteral("MNOZSTVI"), mnozstvi},
                                      {QStringLiteral("POC_STAV"), poc_stav},
                                      {QStringLiteral("CENA_SKLADOVA"), cena},
                                      {QStringLiteral("KCS_CELKEM"), kc},
                                      {QStringLiteral("PRODEJNI_CENA_BEZ_DPH_B"), cena * 2}});
    }

    Sestava tisk(const ParametryTiskuCeniku& p)
    {
        // A failure shows the print's error text, and an empty report from a default Sablona is
        // returned so the test goes on and fails on the content.
        auto s = sestava_tisku_ceniku(dm.dbData(), dm.slozka_sablon, 2026, p, 50);
        EXPECT_TRUE(s.ok()) << s.chyba().toStdString();
        return s.ok() ? *s : Sestava(Sablona());
    }

    static QStringList radky(const Sestava& s, const char* sada, const QStringList& pole)
    {
        QStringList vysledek;
        const DatovaSada* d = s.sada(QString::fromLatin1(sada));
        EXPECT_NE(d, nullptr) << sada;
        for (qsizetype r = 0; d && r < d->pocet(); ++r) {
            QStringList hodnoty;
            for (const QString& p : pole)
                hodnoty << d->text(r, d->index_pole(p));
            vysledek << hodnoty.join(QLatin1Char('|'));
        }
        return vysledek;
    }
};

} // namespace

TEST_F(TiskCenikuFirmy, TheRangesOrderAndSumsChooseAndGroupTheCards)
{
    ParametryTiskuCeniku p = vychozi_tisk_ceniku();
    p.trideni = QStringLiteral("4");
    p.soucty = QStringLiteral("1");
    Sestava s = tisk(p);
    // A negative quantity lies outside the default range 0 to 999 999 999.
    EXPECT_EQ(radky(s, "Karty", {"SKUPINA", "NAZEV"}), (QStringList{"1|Kladivo", "1|Pila", "2|Šroub"}));
    EXPECT_EQ(radky(s, "Skupiny", {"SKUPINA", "MNOZSTVI", "KCS_CELKEM", "POCET"}),
              (QStringList{"1|3,000|120,00|2", "2|0,000|0,00|1"}));

    // Names up to "Kl" take in every name that begins with it; the price level B comes under
    // one name.
    p = vychozi_tisk_ceniku();
    p.rozsahy[3] = {QStringLiteral("K"), QStringLiteral("Kl")};
    // Clearing the fifth and seventh ranges lets the negative Klíč in; the name range K to Kl
    // keeps Kladivo and Klíč and leaves out Pila and Šroub.
    p.rozsahy[4] = {};
    p.rozsahy[6] = {};
    p.stav = 2;
    s = tisk(p);
    EXPECT_EQ(radky(s, "Karty", {"NAZEV", "CENA_BEZ_DPH"}), (QStringList{"Kladivo|20,0000", "Klíč|10,0000"}));
    // Without a sum line, the groups set holds one row with an empty group and the count of all
    // cards.
    EXPECT_EQ(radky(s, "Skupiny", {"SKUPINA", "POCET"}), QStringList{"|2"}) << "no sum line: one group, the total";

    // "Záporné" over the whole range.
    p = vychozi_tisk_ceniku();
    // The same two ranges are cleared so C1 is not dropped before the balance filter applies.
    p.rozsahy[4] = {};
    p.rozsahy[6] = {};
    p.zustatek = 3;
    EXPECT_EQ(radky(tisk(p), "Karty", {"NOMENKLATURA"}), QStringList{"C1"});
}

// Rebuilt at a date, a card's quantity is its opening stock with the receipts and issues up to
// that day; a card missing from the price list is not a price list's line.
TEST_F(TiskCenikuFirmy, AReconstructionTakesTheMovementsUpToTheDay)
{
    const auto pohyb = [&](int druh, const QDate& datum, double mnozstvi, double kc) {
        // Every movement goes to card A1 in store 1, group 1, with its month as the accounting
        // period.
        vloz(QStringLiteral("POHYBY"), {{QStringLiteral("UCETNI_OBDOBI"), datum.month()},
                                       {QStringLiteral("POHYB"), druh},
                                       {QStringLiteral("DATUM"), datum},
                                       {QStringLiteral("SKLAD"), 1},
                                       {QStringLiteral("MAT_SK"), 1},
                                       {QStringLiteral("NOMENKLATURA"), QStringLiteral("A1")},
                                       {QStringLiteral("NAZEV"), QStringLiteral("Kladivo")},
                                       {QStringLiteral("MNOZSTVI"), mnozstvi},
                                       {QStringLiteral("CELKEM_KC"), kc}});
    };
    // As the expected numbers show, type 10 adds and type 60 subtracts: up to 15 April that is 2 +
    // 5 − 3 = 4 pieces and 20 + 50 − 30 = 40,00, and the December receipt lies after that day.
    pohyb(10, QDate(2026, 3, 1), 5, 50);
    pohyb(60, QDate(2026, 4, 1), 3, 30);
    pohyb(10, QDate(2026, 12, 1), 1, 10);
    ParametryTiskuCeniku p = vychozi_tisk_ceniku();
    // The third range is limited to A1 alone, so only the moved card is printed.
    p.rozsahy[2] = {QStringLiteral("A1"), QStringLiteral("A1")};
    p.rekonstrukce = true;
    p.ke_dni = QStringLiteral("15.4.2026");
    Sestava s = tisk(p);
    EXPECT_EQ(radky(s, "Karty", {"NOMENKLATURA", "MNOZSTVI", "KCS_CELKEM"}), QStringList{"A1|4,0000|40,00"});
    EXPECT_EQ(s.promenna(QStringLiteral("rekonstrukce")), QStringLiteral("Stav ke dni 15.4.2026"));
    p.ke_dni.clear(); // the end of the accounting year
    // The December receipt now counts too: 4 + 1 = 5 pieces and 40 + 10 = 50,00.
    EXPECT_EQ(radky(tisk(p), "Karty", {"MNOZSTVI", "KCS_CELKEM"}), QStringList{"5,0000|50,00"});
}
