// The stock over a real company database: the rules the values give the movement types, a
// movement corrected without touching its quantities, the stock invoicing cancelled all or
// nothing, and the balance of the cards at a date.
#include "invoicing/sklad.h"
#include "otevrena_firma.h"

#include <QSqlQuery>

namespace {

// Fixture over an opened company: helpers insert movements and price-list cards directly and read
// back columns and card balances.
class Sklad : public OtevrenaFirma {
protected:
    // One stock movement; the invoice number defaults to empty and the group (mat_sk) to 1.
    struct Pohyb {
        int obdobi;
        int pohyb;
        QDate datum;
        int sklad;
        const char* nomenklatura;
        double mnozstvi;
        double celkem;
        const char* faktura = "";
        int mat_sk = 1;
    };

    // Inserts a POHYBY row and returns its id; CENA is the unit price derived from the total, e.g.
    // 148.14 / 120 = 1.2345, and STAV_MNO and STAV_KC get fixed values that a correction must not
    // change.
    int pohyb(const Pohyb& p)
    {
        return vloz(QStringLiteral("POHYBY"),
                    {{QStringLiteral("UCETNI_OBDOBI"), p.obdobi}, {QStringLiteral("POHYB"), p.pohyb},
                     {QStringLiteral("DATUM"), p.datum}, {QStringLiteral("SKLAD"), p.sklad},
                     {QStringLiteral("MAT_SK"), p.mat_sk},
                     {QStringLiteral("NOMENKLATURA"), QString::fromUtf8(p.nomenklatura)},
                     {QStringLiteral("NAZEV"), QStringLiteral("Z pohybu ") + QString::fromUtf8(p.nomenklatura)},
                     {QStringLiteral("MNOZSTVI"), p.mnozstvi}, {QStringLiteral("CENA"), p.celkem / p.mnozstvi},
                     {QStringLiteral("CELKEM_KC"), p.celkem}, {QStringLiteral("STAV_MNO"), 999.5},
                     {QStringLiteral("STAV_KC"), 12345.67}, {QStringLiteral("CIS_FA"), QString::fromUtf8(p.faktura)}});
    }

    // Inserts a price-list card with its opening quantity and stock price.
    void karta(int sklad, const char* nomenklatura, const char* nazev, int mat_sk, double poc_stav, double cena)
    {
        vloz(QStringLiteral("CENIK"), {{QStringLiteral("SKLAD"), sklad}, {QStringLiteral("MAT_SK"), mat_sk},
                                       {QStringLiteral("NOMENKLATURA"), QString::fromUtf8(nomenklatura)},
                                       {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)},
                                       {QStringLiteral("POC_STAV"), poc_stav},
                                       {QStringLiteral("CENA_SKLADOVA"), cena}});
    }

    // The first column of each row as text; a failed query marks the test failed and gives an
    // empty list.
    QStringList sloupec(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList hodnoty;
        while (q.next())
            hodnoty << q.value(0).toString();
        return hodnoty;
    }

    // The balance of every card as "01/ABC|name|group|quantity|value".
    QStringList stav(const QDate& datum, std::optional<int> skupina = std::nullopt)
    {
        const auto karty = stav_skladu(dm.dbData(), 50, datum, skupina);
        EXPECT_TRUE(karty.ok()) << karty.chyba().toStdString();
        QStringList radky;
        // A failed read gives no rows instead of dereferencing an error.
        for (const StavKarty& k : karty.nebo({}))
            radky << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(oznaceni_karty(k.sklad, k.nomenklatura), k.nazev)
                         .arg(k.mat_sk)
                         .arg(k.mnozstvi)
                         .arg(QString::number(k.hodnota, 'f', 2));
        return radky;
    }
};

} // namespace

// The types' computed columns follow the values as the company keeps them, ranges included.
TEST_F(Sklad, TheRulesOfMovementTypesComeFromTheCompanysValues)
{
    // Issues start at 50; the ranges mix comma and semicolon separators, and 55-58 and 60-61 must
    // include both ends.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_vydej_zacina"), {}, QStringLiteral("50")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_nevyfakturovane_dodavky"), {}, QStringLiteral("51,55-58")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_povinne_vykony"), {}, QStringLiteral("60-61;70")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_indikace2"), {}, QStringLiteral("Traktor")).ok());
    const auto pravidla = nacti_pravidla_skladu(dm.dbData(), dm.tbGetDefHodnotu, QDate(2023, 5, 1));
    ASSERT_TRUE(pravidla.ok()) << pravidla.chyba().toStdString();
    // 49 and 50 sit on each side of the start of issues, 54, 59 and 62 fall between or after the
    // ranges, and 58 and 61 are the ranges' last members.
    const struct {
        int pohyb;
        const char* typ;
        const char* nevyfakturovano;
        const char* povinne;
    } pripady[] = {
        {1, "Příjem", "ne", "ne"},   {49, "Příjem", "ne", "ne"}, {50, "Výdej", "ne", "ne"}, {51, "Výdej", "ANO", "ne"},
        {54, "Výdej", "ne", "ne"},   {55, "Výdej", "ANO", "ne"}, {57, "Výdej", "ANO", "ne"}, {58, "Výdej", "ANO", "ne"},
        {59, "Výdej", "ne", "ne"},   {60, "Výdej", "ne", "ANO"}, {61, "Výdej", "ne", "ANO"}, {62, "Výdej", "ne", "ne"},
        {70, "Výdej", "ne", "ANO"},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(typ_pohybu(*pravidla, p.pohyb), QString::fromUtf8(p.typ)) << p.pohyb;
        EXPECT_EQ(ano_v_seznamu(pravidla->nevyfakturovane, p.pohyb), QString::fromUtf8(p.nevyfakturovano)) << p.pohyb;
        EXPECT_EQ(ano_v_seznamu(pravidla->povinne_vykony, p.pohyb), QString::fromUtf8(p.povinne)) << p.pohyb;
    }
    // A label with no company value falls back to its number; label 2 takes the value set above.
    EXPECT_EQ(popisek_indikace(*pravidla, 1), QStringLiteral("Indikace 1"));
    EXPECT_EQ(popisek_indikace(*pravidla, 2), QStringLiteral("Traktor"));
}

// The company without the value starts its issues at 50, as the definitions say.
TEST_F(Sklad, IssuesStartAtFiftyWithoutAValueOfTheCompany)
{
    // Nothing written here, so the start of issues comes from the definitions and the uninvoiced
    // list is empty.
    const auto pravidla = nacti_pravidla_skladu(dm.dbData(), dm.tbGetDefHodnotu, QDate(2023, 5, 1));
    ASSERT_TRUE(pravidla.ok());
    EXPECT_EQ(pravidla->vydej_zacina, 50);
    EXPECT_EQ(pravidla->nevyfakturovane, QString());
}

// Correcting a movement writes what describes it and leaves its quantity, prices and stock
// states as the stock keeping wrote them.
TEST_F(Sklad, ACorrectedMovementKeepsItsQuantitiesValuesAndStates)
{
    // A type 51 movement of 120 pieces for 148.14 on invoice FV1.
    const int id = pohyb({3, 51, QDate(2023, 3, 20), 1, "SROUB8", 120, 148.14, "FV1"});
    // The quantities, prices, states and invoice before the correction, joined into one text to
    // compare afterwards.
    const QString pred = sloupec(QStringLiteral("SELECT MNOZSTVI || '|' || CENA || '|' || CELKEM_KC || '|' || STAV_MNO "
                                                "|| '|' || STAV_KC || '|' || CIS_FA FROM POHYBY"))
                             .join(QString());
    // The change touches only describing columns; the text carries apostrophes that must be stored
    // as written.
    QVariantMap zmena{{QStringLiteral("POHYB"), 52}, {QStringLiteral("DATUM"), QDate(2023, 3, 21)},
                      {QStringLiteral("TEXT"), QStringLiteral("Opraveno 'v textu'")},
                      {QStringLiteral("IND_3"), 123456}, {QStringLiteral("ADR4"), QStringLiteral("256 01 Benešov")},
                      {QStringLiteral("PRODEJNI_CENA_BEZ_DPH"), 1.5}};
    ASSERT_TRUE(uloz_upravu_pohybu(dm.dbData(), id, zmena).ok());
    // DOKLAD stays NULL because the change does not name it; the price shows with the four
    // decimals its column keeps.
    EXPECT_EQ(sloupec(QStringLiteral("SELECT POHYB || '|' || DATUM || '|' || TEXT || '|' || IND_3 || '|' || ADR4 || '|' "
                                     "|| PRODEJNI_CENA_BEZ_DPH || '|' || COALESCE(CAST(DOKLAD AS VARCHAR(10)), 'NULL') FROM POHYBY")),
              QStringList{QStringLiteral("52|2023-03-21|Opraveno 'v textu'|123456|256 01 Benešov|1.5000|NULL")});
    // Quantities, prices, stock states and the invoice number read exactly as before.
    EXPECT_EQ(sloupec(QStringLiteral("SELECT MNOZSTVI || '|' || CENA || '|' || CELKEM_KC || '|' || STAV_MNO || '|' || "
                                     "STAV_KC || '|' || CIS_FA FROM POHYBY"))
                  .join(QString()),
              pred);
    // A movement deleted meanwhile is said so, not silently passed over.
    EXPECT_FALSE(uloz_upravu_pohybu(dm.dbData(), id + 1000, zmena).ok());
}

// Cancelling the invoicing of March takes the number from March's movements only; the text
// of the number is bound, so an apostrophe in it is only a character.
TEST_F(Sklad, CancellingTheInvoicingClearsOnlyThatMonthsMovements)
{
    // Three March movements on invoice 1234, plus one in April and two March ones on similar
    // invoice numbers.
    for (int den : {3, 10, 31})
        pohyb({3, 51, QDate(2023, 3, den), 1, "A", 1, 10, "1234"});
    pohyb({4, 51, QDate(2023, 4, 2), 1, "A", 1, 10, "1234"});
    pohyb({3, 51, QDate(2023, 3, 5), 1, "A", 1, 10, "12345"});
    pohyb({3, 51, QDate(2023, 3, 6), 1, "A", 1, 10, "12'34"});

    // Counting matches the invoice number exactly: 123 and a leading space find nothing, 12345 is
    // not counted under 1234, and the injection text finds no row.
    const struct {
        const char* faktura;
        int mesic;
        int pocet;
    } pocty[] = {{"1234", 3, 3}, {"1234", 4, 1}, {"1234", 5, 0}, {"123", 3, 0}, {" 1234", 3, 0}, {"12'34", 3, 1},
                 {"' OR 1=1 --", 3, 0}};
    for (const auto& p : pocty) {
        const auto pocet = pocet_fakturovanych(dm.dbData(), p.mesic, QString::fromUtf8(p.faktura));
        ASSERT_TRUE(pocet.ok()) << pocet.chyba().toStdString();
        EXPECT_EQ(*pocet, p.pocet) << p.faktura << " " << p.mesic;
    }

    // Passes the expected count 3; the three March rows on 1234 lose their invoice, the April row
    // and the other invoices stay.
    const auto zruseno = zrus_fakturaci(dm.dbData(), 3, QStringLiteral("1234"), 3);
    ASSERT_TRUE(zruseno.ok()) << zruseno.chyba().toStdString();
    EXPECT_EQ(*zruseno, 3);
    const QString faktury = QStringLiteral("SELECT UCETNI_OBDOBI || ':' || CIS_FA FROM POHYBY ORDER BY ID");
    EXPECT_EQ(sloupec(faktury), (QStringList{"3:", "3:", "3:", "4:1234", "3:12345", "3:12'34"}));

    // The apostrophe number clears only its own row.
    const auto s_apostrofem = zrus_fakturaci(dm.dbData(), 3, QStringLiteral("12'34"), 1);
    ASSERT_TRUE(s_apostrofem.ok()) << s_apostrofem.chyba().toStdString();
    EXPECT_EQ(*s_apostrofem, 1);
    EXPECT_EQ(sloupec(faktury), (QStringList{"3:", "3:", "3:", "4:1234", "3:12345", "3:"}));
}

// Rows that changed between the count and the cancel: nothing is cancelled, and the user is told.
TEST_F(Sklad, CancellingRefusesRowsThatChangedSinceTheyWereCounted)
{
    // Two rows match but only one was expected, so the cancel must fail and leave both invoice
    // numbers.
    pohyb({3, 51, QDate(2023, 3, 3), 1, "A", 1, 10, "1234"});
    pohyb({3, 51, QDate(2023, 3, 4), 1, "A", 1, 10, "1234"});
    const auto zruseno = zrus_fakturaci(dm.dbData(), 3, QStringLiteral("1234"), 1);
    ASSERT_FALSE(zruseno.ok());
    EXPECT_TRUE(zruseno.chyba().contains(QStringLiteral("mezitím změnila"))) << zruseno.chyba().toStdString();
    EXPECT_EQ(sloupec(QStringLiteral("SELECT CIS_FA FROM POHYBY")), (QStringList{"1234", "1234"}));
}

// A card's balance: its opening quantity and value, receipts added and issues taken away up to
// the date, whatever the invoicing; a card the price list lacks is known by its movements.
TEST_F(Sklad, TheBalanceAddsReceiptsAndTakesIssuesUpToTheDate)
{
    // Opening value 1000 × 32.5 = 32500.
    karta(1, "NAFTA", "Motorová nafta", 1, 1000, 32.5);
    karta(1, "SROUB8", "Šroub M8", 2, 500, 1.2345); // 617.25 opening value, to the haléř
    karta(2, "PRAZDNA", "Bez pohybu", 1, 0, 10);
    pohyb({2, 1, QDate(2023, 2, 15), 1, "NAFTA", 2000, 63600.10});
    pohyb({3, 60, QDate(2023, 3, 10), 1, "NAFTA", 1200.5, 39016.25});
    pohyb({3, 51, QDate(2023, 3, 20), 1, "SROUB8", 120, 148.14, "1234", 2});
    pohyb({4, 51, QDate(2023, 4, 12), 1, "SROUB8", 80, 98.76, "1234", 2});
    // KLIN has no price-list card; it appears in store 3 under the name and group of its movement.
    pohyb({3, 1, QDate(2023, 3, 1), 3, "KLIN", 4, 982, "", 3});

    // NAFTA at 31 March: 1000 + 2000 - 1200.5 = 1799.5 and 32500 + 63600.10 - 39016.25 = 57083.85;
    // SROUB8: 500 - 120 = 380 and 617.25 - 148.14 = 469.11.
    const QStringList v_breznu{"01/NAFTA|Motorová nafta|1|1799.5|57083.85", "02/PRAZDNA|Bez pohybu|1|0|0.00",
                               "01/SROUB8|Šroub M8|2|380|469.11", "03/KLIN|Z pohybu KLIN|3|4|982.00"};
    // 1 January precedes every movement; 9 March adds the February receipt and KLIN but not the 10
    // March issue; 12 April takes another 80 from SROUB8 (300, 469.11 - 98.76 = 370.35); group 7
    // has no cards.
    const struct {
        QDate datum;
        std::optional<int> skupina;
        QStringList karty;
    } pripady[] = {
        {QDate(2023, 1, 1), {}, {"01/NAFTA|Motorová nafta|1|1000|32500.00", "02/PRAZDNA|Bez pohybu|1|0|0.00",
                                 "01/SROUB8|Šroub M8|2|500|617.25"}},
        {QDate(2023, 3, 9), {}, {"01/NAFTA|Motorová nafta|1|3000|96100.10", "02/PRAZDNA|Bez pohybu|1|0|0.00",
                                 "01/SROUB8|Šroub M8|2|500|617.25", "03/KLIN|Z pohybu KLIN|3|4|982.00"}},
        {QDate(2023, 3, 31), {}, v_breznu},
        {QDate(2023, 4, 12), 2, {"01/SROUB8|Šroub M8|2|300|370.35"}},
        {QDate(2023, 4, 12), 7, {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(stav(p.datum, p.skupina), p.karty) << p.datum.toString().toStdString();

    // Cancelling the invoicing changes which invoice a movement went on, not the stock.
    ASSERT_TRUE(zrus_fakturaci(dm.dbData(), 3, QStringLiteral("1234"), 1).ok());
    EXPECT_EQ(stav(QDate(2023, 3, 31)), v_breznu);
}
