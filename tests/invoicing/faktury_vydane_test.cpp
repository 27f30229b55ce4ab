/*
 * Tests issued invoices against an open company's database: storing and reading back, editing an
 * invoice that has payments, rolling back a failed item write, refusing changes to posted or paid
 * invoices, copying under the current rates, list filters, and checking payment dates. The fixture
 * builds each invoice from the company's invoice settings with nova_faktura and saves it with
 * uloz_fakturu. Results are checked by reading FAV and FAVPOL columns back with plain SQL. The
 * assertions expect FAV to hold only the invoices each test writes itself.
 */
#include "invoicing/faktury_vydane.h"
#include "invoicing/uhrady_faktur.h"
#include "hledani_v_seznamu.h"
#include "otevrena_firma.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Builds an item with the unit "kusů" and computes its sums with spocitej_polozku before returning
// it. A test that later changes a field, as the first test does with sleva, must compute the item
// again.
PolozkaDokladu polozka(const char* nazev, double mnozstvi, double cena, double sazba, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.mnozstvi = mnozstvi;
    p.mj = QStringLiteral("kusů");
    p.jedn_cena = cena;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

class FakturyVydane : public OtevrenaFirma {
protected:
    QSqlDatabase db() { return dm.dbData(); }

    // If the settings fail to load, the test fails but keeps running with default settings instead
    // of stopping here.
    NastaveniFaktur nastaveni()
    {
        auto n = nacti_nastaveni_faktur(db(), dm.tbGetDefHodnotu);
        EXPECT_TRUE(n.ok()) << n.chyba().toStdString();
        return n.ok() ? *n : NastaveniFaktur{};
    }

    // Every invoice is issued on 1 March 2024, so its due date and VAT rates follow from that day.
    // For example, the first test expects a due date of 15 March.
    FakturaVydana faktura(const QString& cislo, const char* odberatel, QList<PolozkaDokladu> polozky)
    {
        FakturaVydana f = nova_faktura(nastaveni(), QDate(2024, 3, 1), cislo);
        f.adr_nazev = QString::fromUtf8(odberatel);
        f.polozky = std::move(polozky);
        return f;
    }

    // Returns 0 when the save fails, after recording the error text. Callers that need a real id
    // check it with ASSERT_GT.
    int ulozena(FakturaVydana f)
    {
        const auto id = uloz_fakturu(db(), f);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.ok() ? *id : 0;
    }

    // Flattens all rows into one list, one column after another. Two rows of two columns give four
    // values in row order. A NULL becomes an empty QVariant, so it never equals 0.
    QVariantList radky(const QString& sql)
    {
        QVariantList vysledek;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    // proved returns an empty string on success, so any text it returns is shown as the failure.
    void prikaz(const QString& sql) { EXPECT_EQ(proved(db(), sql), QString()) << sql.toStdString(); }
};

} // namespace

TEST_F(FakturyVydane, ANewInvoiceIsStoredWithItsItemsAndReadsBackTheSame)
{
    FakturaVydana f = faktura(QStringLiteral("FV2024/0012"), "Novák s.r.o.",
                              {polozka("Oprava", 3, 100, 21), polozka("Kniha", 1, 250, 12), polozka("Záloha", 1, 1000, 21, polozka_zaloha)});
    // A 10 % discount on 3 × 100 leaves a base of 270 and 21 % VAT of 56.70.
    f.polozky[0].sleva = 10;
    spocitej_polozku(f.polozky[0]); // 270 + 56.70
    // With rounding on, the expected sums show 326.7 + 280 = 606.7 rounded to 607 with 0.3 stored
    // in ZAOKROUHLENI. The 1000 of the advance item appears in none of the rate columns.
    f.soucty.zaokrouhlit = 1;
    const int id = ulozena(f);
    ASSERT_GT(id, 0);

    const auto nactena = nacti_fakturu(db(), id);
    ASSERT_TRUE(nactena.ok()) << nactena.chyba().toStdString();
    EXPECT_EQ(nactena->cfa, QStringLiteral("FV2024/0012"));
    // The variable symbol is expected from the digits of the number FV2024/0012.
    EXPECT_EQ(nactena->vs, 20240012);
    EXPECT_EQ(nactena->ks, QStringLiteral("0308"));
    EXPECT_EQ(nactena->d_sp, QDate(2024, 3, 15)); // the company's 14 days
    EXPECT_EQ(nactena->polozky.size(), 3);
    EXPECT_EQ(nactena->polozky[0].zaklad, 270.0);
    EXPECT_EQ(nactena->polozky[0].dph, 56.7);
    EXPECT_EQ(nactena->polozky[0].sleva, 10.0);
    // The 2024 rates: 21 and twice 12; the book goes into the first reduced column.
    EXPECT_EQ(radky(QStringLiteral("SELECT S1, S2, S3, Z1, D1, V1, Z2, D2, V2, Z3, CELKEM, ZAOKROUHLENI, ZAOKROUHLIT, "
                                   "ZBYVA_UHRADIT, UCT_DOKLAD, CM FROM FAV")),
              (QVariantList{21.0, 12.0, 12.0, 270.0, 56.7, 326.7, 250.0, 30.0, 280.0, 0.0, 607.0, 0.3, 1, 607.0, 0, 0}));
    EXPECT_EQ(nactena->soucty.celkem, 607.0);
    // The recapitulation keeps the unrounded 606.7, while celkem holds the rounded 607.
    EXPECT_EQ(nactena->soucty.rekapitulace.vcetne[4], 606.7);
    EXPECT_EQ(nactena->zbyva_uhradit, 607.0);
}

TEST_F(FakturyVydane, EditingReplacesTheItemsAndLeavesWhatThePaymentsSettled)
{
    const int id = ulozena(faktura(QStringLiteral("FV1"), "Mlékárna", {polozka("Mléko", 1, 5000, 0)}));
    // A payment of 2000 against 5000 leaves 3000 to pay.
    ASSERT_TRUE(pridej_uhradu(db(), popis_faktury_vydane, id, QDate(2024, 3, 10), 2000).ok());
    EXPECT_EQ(radky(QStringLiteral("SELECT ZBYVA_UHRADIT FROM FAV")), QVariantList{3000.0});

    auto f = nacti_fakturu(db(), id);
    ASSERT_TRUE(f.ok());
    // The new items come to 2 × 3000 + 500 = 6500. The kept payment of 2000 leaves 4500, so the
    // remainder is recomputed from the payments rather than reset.
    f->polozky = {polozka("Mléko", 2, 3000, 0), polozka("Doprava", 1, 500, 0)};
    ASSERT_TRUE(uloz_fakturu(db(), *f).ok());
    EXPECT_EQ(radky(QStringLiteral("SELECT NAZEV, ZAKLAD FROM FAVPOL ORDER BY ID")),
              (QVariantList{QStringLiteral("Mléko"), 6000.0, QStringLiteral("Doprava"), 500.0}));
    EXPECT_EQ(radky(QStringLiteral("SELECT CELKEM, ZBYVA_UHRADIT FROM FAV")), (QVariantList{6500.0, 4500.0}));
    EXPECT_EQ(f->uhrady.size(), 1);
}

// A failure while the items are written leaves nothing of a new invoice and the whole stored
// one of an edited invoice: a name longer than its column fails the second item's insert.
TEST_F(FakturyVydane, AFailedItemWriteLeavesNoHalfWrittenInvoice)
{
    // 101 characters is longer than the item name column.
    const QString dlouhy(101, QLatin1Char('x'));
    FakturaVydana nova = faktura(QStringLiteral("FV1"), "Novák", {polozka("Oprava", 1, 100, 21), polozka("x", 1, 1, 21)});
    nova.polozky[1].nazev = dlouhy;
    EXPECT_FALSE(uloz_fakturu(db(), nova).ok());
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM FAV")), QVariantList{0});
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM FAVPOL")), QVariantList{0});

    const int id = ulozena(faktura(QStringLiteral("FV2"), "Novák", {polozka("Oprava", 1, 100, 21)}));
    auto f = nacti_fakturu(db(), id);
    ASSERT_TRUE(f.ok());
    f->adr_nazev = QStringLiteral("Jiný odběratel");
    f->polozky << polozka("x", 1, 1, 21);
    f->polozky.last().nazev = dlouhy;
    EXPECT_FALSE(uloz_fakturu(db(), *f).ok());
    // The stored invoice of 100 at 21 % (121) keeps its old customer name, so the header change
    // was undone along with the failed items.
    EXPECT_EQ(radky(QStringLiteral("SELECT ADR_NAZEV, CELKEM FROM FAV")), (QVariantList{QStringLiteral("Novák"), 121.0}));
    EXPECT_EQ(radky(QStringLiteral("SELECT NAZEV FROM FAVPOL")), QVariantList{QStringLiteral("Oprava")});
}

TEST_F(FakturyVydane, SavingAndDeletingAreRefusedWhereTheyWouldLoseSomething)
{
    const int zauctovana = ulozena(faktura(QStringLiteral("FV1"), "A", {polozka("a", 1, 100, 21)}));
    const int uhrazena = ulozena(faktura(QStringLiteral("FV2"), "B", {polozka("b", 1, 100, 21)}));
    const int volna = ulozena(faktura(QStringLiteral("FV3"), "C", {polozka("c", 1, 100, 21)}));
    // A nonzero UCT_DOKLAD set straight in the table marks the invoice as posted.
    prikaz(QStringLiteral("UPDATE FAV SET UCT_DOKLAD = 17 WHERE ID = %1").arg(zauctovana));
    ASSERT_TRUE(pridej_uhradu(db(), popis_faktury_vydane, uhrazena, QDate(2024, 3, 2), 50).ok());

    auto f = nacti_fakturu(db(), zauctovana);
    ASSERT_TRUE(f.ok());
    // Saving and deleting a posted invoice give different messages.
    EXPECT_EQ(uloz_fakturu(db(), *f).chyba(), QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN."));
    EXPECT_EQ(smaz_fakturu(db(), zauctovana).chyba(), QStringLiteral("Doklad je již zaúčtován - nelze editovat."));
    // Only the start of the message is checked, because it goes on after the payment count.
    EXPECT_TRUE(smaz_fakturu(db(), uhrazena).chyba().startsWith(QStringLiteral("Doklad má zapsané úhrady (1)")));
    ASSERT_TRUE(smaz_fakturu(db(), volna).ok());

    EXPECT_EQ(radky(QStringLiteral("SELECT CFA FROM FAV ORDER BY CFA")), (QVariantList{QStringLiteral("FV1"), QStringLiteral("FV2")}));
    // One item each of FV1 and FV2 remains, so deleting FV3 removed its items too.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM FAVPOL")), QVariantList{2});

    // Blocking against posting survives a save; a posted state cannot be written by one.
    auto blokovana = nacti_fakturu(db(), uhrazena);
    ASSERT_TRUE(blokovana.ok());
    // -1 marks the invoice as blocked against posting. Unlike a posted number, this value is
    // written by the save.
    blokovana->uct_doklad = -1;
    ASSERT_TRUE(uloz_fakturu(db(), *blokovana).ok());
    // 121 less the payment of 50 leaves 71.
    EXPECT_EQ(radky(QStringLiteral("SELECT UCT_DOKLAD, ZBYVA_UHRADIT FROM FAV WHERE CFA = 'FV2'")), (QVariantList{-1, 71.0}));
}

// A copy is a new invoice of today's rules: an item of a rate no longer in force blocks it
// with a message naming the item instead of vanishing from the total.
TEST_F(FakturyVydane, ACopyTakesTheRatesInForceAndIsDueInTenDays)
{
    FakturaVydana zdroj = faktura(QStringLiteral("FV2023/0001"), "Osiva", {polozka("Osivo", 2, 100, 21), polozka("Hnojivo", 1, 100, 15)});
    // The source carries 15 % and 10 %, rates that the copy's date does not take.
    zdroj.sazby = {21, 15, 10};
    zdroj.ss = QStringLiteral("77");
    zdroj.uct_doklad = 5;
    zdroj.soucty.zaokrouhlit = 2;
    // The copy gets a new id, number and issue date, a due date 10 days later (11 February) and no
    // posting. It keeps ss and takes the rates in force on its own date.
    const FakturaVydana kopie = kopie_faktury(zdroj, nastaveni(), QDate(2024, 2, 1), QStringLiteral("FV2024/0007"));
    EXPECT_EQ(kopie.id, 0);
    EXPECT_EQ(kopie.cfa, QStringLiteral("FV2024/0007"));
    EXPECT_EQ(kopie.vs, 20240007);
    EXPECT_EQ(kopie.ss, QStringLiteral("77"));
    EXPECT_EQ(kopie.d_vy, QDate(2024, 2, 1));
    EXPECT_EQ(kopie.d_sp, QDate(2024, 2, 11));
    EXPECT_EQ(kopie.uct_doklad, 0);
    EXPECT_EQ((QList<double>{kopie.sazby.s1, kopie.sazby.s2, kopie.sazby.s3}), (QList<double>{21, 12, 12}));
    FakturaVydana ulozit = kopie;
    const auto ulozeno = uloz_fakturu(db(), ulozit);
    // Item 2 at 15 % matches none of 21/12/12, so the save is refused with a message naming the
    // item.
    EXPECT_EQ(ulozeno.chyba(), QStringLiteral("Položka 2 „Hnojivo“ má sazbu DPH 15 %, která není mezi sazbami dokladu."));
}

TEST_F(FakturyVydane, ListFiltersFindTheInvoicesAUserMeans)
{
    // Customer numbers 12, 120 and 312 test prefix matching: "12" should find 12 and 120 but not
    // 312.
    prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (9001, 12, 'Dvanáct')"));
    prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (9002, 120, 'Sto dvacet')"));
    prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (9003, 312, 'Jiný')"));
    const auto uloz = [&](const char* cislo, const char* odberatel, const char* ico, int id_adr, const QDate& vystaveno) {
        FakturaVydana f = faktura(QString::fromLatin1(cislo), odberatel, {polozka("a", 1, 100, 0)});
        f.adr_ico = QString::fromLatin1(ico);
        f.id_adr = id_adr;
        f.d_vy = f.d_pl = vystaveno;
        return ulozena(f);
    };
    uloz("FV1", "NOVÁK s.r.o.", "11111111", 9001, QDate(2024, 1, 5));
    // This IČO contains "nov", so the name filter "nov" finds FV2 through its IČO and FV1 through
    // its name in another case.
    uloz("FV2", "Zemědělec", "22nov222", 9002, QDate(2024, 2, 5));
    // A name with an apostrophe and a semicolon checks that filter text is matched only as text.
    const int uhrazena = uloz("FV3", "O'Brien; DROP TABLE FAV", "33333333", 9003, QDate(2024, 3, 5));
    ASSERT_TRUE(pridej_uhradu(db(), popis_faktury_vydane, uhrazena, QDate(2024, 3, 6), 100).ok());

    // The filter period spans all of 2024.
    const QList<FiltrAgendy> filtry = filtry_faktur(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const auto najdi = [&](const std::function<void(StavFiltru&)>& nastav) {
        // Every unfiltered case expects FV3 FV2 FV1, which is the order razeni_faktur(0) is
        // expected to give.
        return hledej_v_seznamu(db(), select_faktur(), filtry, razeni_faktur(0), QStringLiteral("CFA"), nastav);
    };
    // An unknown filter name fails the test and falls back to position 0.
    const auto index = [&](const char* nazev) { return index_filtru(filtry, nazev); };
    const struct {
        const char* nazev;
        std::function<void(StavFiltru&)> nastav;
        const char* ocekavano;
    } pripady[] = {
        {"nothing set", [](StavFiltru&) {}, "FV3 FV2 FV1"},
        {"name in any case or IČO literally", [&](StavFiltru& s) { s.hodnoty[index("scFiltrAdrNazev")].text = "nov"; }, "FV2 FV1"},
        {"an apostrophe is only text", [&](StavFiltru& s) { s.hodnoty[index("scFiltrAdrNazev")].text = "o'brien; drop"; }, "FV3"},
        {"customer number prefix", [&](StavFiltru& s) { s.hodnoty[index("scfAdresyCislo")].text = "12"; }, "FV2 FV1"},
        {"number or VS", [&](StavFiltru& s) { s.hodnoty[index("scfCfa")].text = "2"; }, "FV2"},
        {"unpaid", [&](StavFiltru& s) { s.hodnoty[index("scfUhrazene")].volba = 2; }, "FV2 FV1"},
        {"paid", [&](StavFiltru& s) { s.hodnoty[index("scfUhrazene")].volba = 1; }, "FV3"},
        {"not posted", [&](StavFiltru& s) { s.hodnoty[index("scfZauctovane")].volba = 2; }, "FV3 FV2 FV1"},
        {"dates ignored while unticked", [&](StavFiltru& s) { s.hodnoty[index("scDVyOd")].text = "1.2.2024"; }, "FV3 FV2 FV1"},
        {"issued in February",
         [&](StavFiltru& s) {
             // The issue date range applies only while scDVy is ticked. The case before this one
             // shows a From date alone being ignored.
             s.hodnoty[index("scDVy")].zaskrtnuto = true;
             s.hodnoty[index("scDVyOd")].text = "1.2.2024";
             s.hodnoty[index("scDVyDo")].text = "29.2.2024";
         },
         "FV2"},
    };
    // Each case's name is printed when its expectation fails.
    for (const auto& p : pripady)
        EXPECT_EQ(najdi(p.nastav), QString::fromLatin1(p.ocekavano)) << p.nazev;
}

TEST(UhradaFaktury, DatesBeforeIssueBlockAndFutureDatesWarn)
{
    FakturaVydana f;
    f.d_vy = QDate(2024, 3, 1);
    // Today is passed in, so the future-date warning does not depend on the clock.
    const QDate dnes(2024, 3, 20);
    const struct {
        QDate datum;
        QStringList blokujici, varovani;
    } pripady[] = {
        {QDate(2024, 3, 1), {}, {}},
        {QDate(2024, 2, 29), {QStringLiteral("Datum < datum vystavení faktury.")}, {}},
        {QDate(2024, 3, 21), {}, {QStringLiteral("Datum v budoucnu.")}},
        {QDate(), {QStringLiteral("Datum úhrady musí být vyplněno.")}, {}},
    };
    // The issue date itself is accepted, and the day before it blocks. The day after today only
    // warns. An empty date blocks with its own message only.
    for (const auto& p : pripady) {
        QStringList blokujici, varovani;
        validuj_uhradu(f, p.datum, dnes, blokujici, varovani);
        EXPECT_EQ(blokujici, p.blokujici) << p.datum.toString().toStdString();
        EXPECT_EQ(varovani, p.varovani) << p.datum.toString().toStdString();
    }
}
