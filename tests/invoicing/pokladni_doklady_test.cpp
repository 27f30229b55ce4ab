// Cash documents stored, checked, listed, proposed for posting, posted into a journal of the
// previous version and taken out of it again.
#include "accounting/zauctovani.h"
#include "hledani_v_seznamu.h"
#include "invoicing/pokladni_doklady.h"
#include "invoicing/zauctovani_faktury.h"
#include "legacy/denik_t7.h"
#include "otevrena_firma.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Builds an item priced without VAT by default and runs spocitej_polozku on it, so the item
// carries its computed values before any document sums or stores it.
PolozkaDokladu polozka(const char* nazev, double mnozstvi, double cena, double sazba, int typ_ceny = cena_bez_dph)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.mnozstvi = mnozstvi;
    p.mj = QStringLiteral("kusů");
    p.jedn_cena = cena;
    p.typ_ceny = typ_ceny;
    p.sazbadph = sazba;
    spocitej_polozku(p);
    return p;
}

// Test fixture over an opened company: the helpers below build, store and read cash documents
// through the company's data database.
class Pokladna : public OtevrenaFirma {
protected:
    QSqlDatabase db() { return dm.dbData(); }

    // Reads the cash-desk settings with the company's default values; on failure the test is
    // marked failed and default-constructed settings are returned so the test can still run to its
    // end.
    NastaveniFaktur nastaveni()
    {
        auto n = nacti_nastaveni_pokladny(db(), dm.tbGetDefHodnotu);
        EXPECT_TRUE(n.ok()) << n.chyba().toStdString();
        return n.ok() ? *n : NastaveniFaktur{};
    }

    // Every document is dated 1 March 2024, which gives month 3 to the posting proposals below;
    // zaokrouhlit is the rounding mode, where 0 leaves the total as it is and 1, 2 and 3 round
    // mathematically, up and down.
    PokladniDoklad doklad(const char* cislo, const char* typ, const char* partner, QList<PolozkaDokladu> polozky,
                          int zaokrouhlit = 0)
    {
        PokladniDoklad d = novy_pokladni_doklad(nastaveni(), QDate(2024, 3, 1), QString::fromLatin1(cislo));
        d.typ = QString::fromLatin1(typ);
        d.adr_nazev = QString::fromUtf8(partner);
        d.polozky = std::move(polozky);
        d.soucty.zaokrouhlit = zaokrouhlit;
        return d;
    }

    // Returns the new id, or 0 after marking the test failed, so a later lookup by that id finds
    // nothing instead of crashing.
    int ulozeny(PokladniDoklad d)
    {
        const auto id = uloz_pokladni_doklad(db(), d);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.ok() ? *id : 0;
    }

    // Flattens every column of every row into one list, row after row; a NULL stays an invalid
    // QVariant so an expected list can tell it from 0 or an empty text.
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

    // proved reports failure as an error text, so an empty QString means the statement ran.
    void prikaz(const QString& sql) { EXPECT_EQ(proved(db(), sql), QString()) << sql.toStdString(); }
};

// A line as "SU/AU MD DAL text [SAZBA ZAKLAD DAN KOD SEKCE]".
QStringList popis(const QList<PolozkaUctovani>& radky)
{
    QStringList texty;
    for (const PolozkaUctovani& p : radky) {
        QString text = QStringLiteral("%1/%2 %3 %4 %5").arg(p.su).arg(p.au).arg(p.md).arg(p.dal).arg(p.text);
        // Only VAT lines carry a nonzero kod, so only they get the bracket with rate, base, tax,
        // code and section.
        if (p.kod != 0)
            text += QStringLiteral(" [%1 %2 %3 %4 %5]").arg(p.sazba).arg(p.zaklad).arg(p.dan).arg(p.kod).arg(p.sekce);
        texty << text;
    }
    return texty;
}

} // namespace

// A receipt and an expense at two rates, each rounded: stored with their sums, proposed (the
// expense with every side swapped), posted into the journal under their evidence numbers,
// refused for saving and deleting while posted, and un-posted without a trace.
TEST_F(Pokladna, AReceiptAndAnExpenseGoThroughTheJournalAndBack)
{
    // The journal lives in a folder under the test's home directory, and mkpath creates it first.
    const QString slozka = domov.cesta(QStringLiteral("T7/DATA"));
    ASSERT_TRUE(QDir().mkpath(slozka));
    const DenikT7 denik(slozka);
    // A lambda so each document gets its own fresh copy of the same two items.
    const auto polozky = [] { return QList{polozka("Vejce", 1, 117.4, 12), polozka("Oprava", 1, 255.9, 21)}; };
    // 117.40 + 14.09 and 255.90 + 53.74: 441.13 in all
    const int prijem = ulozeny(doklad("POK00012024", "P", "Josef Novák", polozky(), 1));
    // The same items as the receipt but rounded up: 441.13 becomes 442 with 0.87 of rounding,
    // while the receipt's mathematical rounding gives 441 and -0.13.
    const int vydej = ulozeny(doklad("POK00022024", "V", "Železářství", polozky(), 2));
    // Rows come in number order, receipt first; the 21 % rate comes first (S1) and its base and
    // tax fill Z1 and D1, and V1 = 255.9 + 53.74 = 309.64.
    EXPECT_EQ(radky(QStringLiteral("SELECT TRIM(TYP), S1, S2, Z1, D1, V1, Z2, D2, V2, CELKEM, ZAOKROUHLENI, ZAOKROUHLIT "
                                   "FROM POK "
                                   "ORDER BY CISLO")),
              (QVariantList{QStringLiteral("P"), 21.0, 12.0, 255.9, 53.74, 309.64, 117.4, 14.09, 131.49, 441.0, -0.13, 1,
                            QStringLiteral("V"), 21.0, 12.0, 255.9, 53.74, 309.64, 117.4, 14.09, 131.49, 442.0, 0.87, 2}));

    // Builds the posting proposal from the stored document, not from the in-memory one.
    const auto navrh = [&](int id) {
        const auto n = navrh_ulozene_faktury(db(), dm.tbGetDefHodnotu, DruhDokladu::PokladniDoklad, id);
        EXPECT_TRUE(n.ok()) << n.chyba().toStdString();
        return n.ok() ? *n : NavrhUctovaniDokladu{};
    };
    const NavrhUctovaniDokladu navrh_prijmu = navrh(prijem), navrh_vydeje = navrh(vydej);
    // Receipt: cash 441 on the debit side against credits 53.74 + 14.09 + 373.3 (255.9 + 117.4) -
    // 0.13, which also sum to 441.
    EXPECT_EQ(popis(navrh_prijmu.polozky),
              (QStringList{"311/0 441 0 Josef Novák", "343/21 0 53.74 DPH 21 % [21 255.9 53.74 1 A.5.]",
                           "343/12 0 14.09 DPH 12 % [12 117.4 14.09 2 A.5.]", "602/0 0 373.3 Položky faktury POK00012024",
                           "648/0 0 -0.13 zaokrouhlení"}));
    // The expense swaps every side: 442 on the credit of 311, and 53.74 + 14.09 + 373.3 + 0.87 =
    // 442 on the debit.
    EXPECT_EQ(popis(navrh_vydeje.polozky),
              (QStringList{"311/0 0 442 Železářství", "343/21 53.74 0 DPH 21 % [21 255.9 53.74 1 A.5.]",
                           "343/12 14.09 0 DPH 12 % [12 117.4 14.09 2 A.5.]", "602/0 373.3 0 Položky faktury POK00022024",
                           "648/0 0.87 0 zaokrouhlení"}));
    // Both proposals must balance to zero and take month 3 from the 1 March date.
    for (const NavrhUctovaniDokladu* n : {&navrh_prijmu, &navrh_vydeje}) {
        EXPECT_EQ(rozdil_podvojnosti(n->polozky), 0);
        EXPECT_EQ(n->mesic, 3);
    }
    // The evidence number is the digits of POK00012024 read as a number, 00012024 giving 12024.
    EXPECT_EQ(navrh_prijmu.doklad, 12024);

    const auto zauctuj_doklad = [&](int id, const NavrhUctovaniDokladu& n) {
        const auto d = nacti_doklad(db(), DruhDokladu::PokladniDoklad, id);
        EXPECT_TRUE(d.ok()) << d.chyba().toStdString();
        // Posts the stored document with the proposal's lines, its month and number, year 2024,
        // the rates 21, 12, 12 and the date 5 March 2024.
        const auto z = zauctuj(db(), denik, *d, n.polozky, {n.mesic, n.doklad, 2024, {21, 12, 12}, QDate(2024, 3, 5)});
        EXPECT_TRUE(z.ok()) << z.chyba().toStdString();
    };
    zauctuj_doklad(prijem, navrh_prijmu);
    zauctuj_doklad(vydej, navrh_vydeje);
    // Five lines per document give ten records: indexes 0 to 4 belong to the receipt and 5 to 9 to
    // the expense, whose 21 % VAT line is at index 6.
    const auto zaznamy = denik.vyber({QStringLiteral("T8POK"), std::nullopt, std::nullopt});
    ASSERT_TRUE(zaznamy.ok()) << zaznamy.chyba().toStdString();
    ASSERT_EQ(zaznamy->size(), 10);
    EXPECT_EQ(zaznamy->at(0).dph_doklad, QStringLiteral("POK00012024"));
    EXPECT_EQ(zaznamy->at(0).cfa, 12024.0);
    EXPECT_EQ(zaznamy->at(0).doklad, 12024);
    EXPECT_EQ(zaznamy->at(5).dph_doklad, QStringLiteral("POK00022024"));
    EXPECT_EQ(zaznamy->at(5).kcs_dal, 442.0);
    EXPECT_EQ(zaznamy->at(6).dph22_kcs, 53.74);
    // Posting writes each document's evidence number back into POK.
    EXPECT_EQ(radky(QStringLiteral("SELECT UCT_DOKLAD FROM POK ORDER BY CISLO")), (QVariantList{12024, 22024}));

    auto zauctovany = nacti_pokladni_doklad(db(), prijem);
    ASSERT_TRUE(zauctovany.ok());
    // While posted, saving and deleting are both refused, each with its own message.
    EXPECT_EQ(uloz_pokladni_doklad(db(), *zauctovany).chyba(), QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN."));
    EXPECT_EQ(smaz_pokladni_doklad(db(), prijem).chyba(), QStringLiteral("Doklad je již zaúčtování - nelze editovat."));

    // Un-posting both must empty the journal and reset UCT_DOKLAD to 0, which is what lets the
    // receipt be deleted afterwards.
    for (const int id : {prijem, vydej}) {
        const auto d = nacti_doklad(db(), DruhDokladu::PokladniDoklad, id);
        ASSERT_TRUE(d.ok());
        EXPECT_TRUE(odauctuj(db(), denik, *d).ok());
    }
    EXPECT_TRUE(denik.vyber()->isEmpty());
    EXPECT_EQ(radky(QStringLiteral("SELECT UCT_DOKLAD FROM POK")), (QVariantList{0, 0}));
    EXPECT_TRUE(smaz_pokladni_doklad(db(), prijem).ok());
    EXPECT_EQ(radky(QStringLiteral("SELECT CISLO FROM POK")), QVariantList{QStringLiteral("POK00022024")});
    // Only the expense's two items remain, so deleting the receipt also removed its items from
    // POKPOL.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM POKPOL")), QVariantList{2});
}

// 1 234.50 in cash as each mode rounds it; a whole total stores no mode.
TEST_F(Pokladna, TheTotalIsStoredRoundedAsTheModeSays)
{
    // Each case stores one item priced with VAT, so the total before rounding is castka itself.
    const struct {
        const char* nazev;
        double castka;
        int rezim;
        QVariantList ulozeno; // CELKEM, ZAOKROUHLENI, ZAOKROUHLIT
    } pripady[] = {
        {"no rounding", 1234.5, 0, {1234.5, 0.0, 0}},
        {"mathematically", 1234.5, 1, {1235.0, 0.5, 1}},
        {"up", 1234.5, 2, {1235.0, 0.5, 2}},
        {"down", 1234.5, 3, {1234.0, -0.5, 3}},
        {"whole crowns", 1234.0, 2, {1234.0, 0.0, 0}},
    };
    for (const auto& p : pripady) {
        // Clears POK so the query below sees only this case's document.
        prikaz(QStringLiteral("DELETE FROM POK"));
        ulozeny(doklad("POK1", "P", "Odběratel", {polozka("Prodej", 1, p.castka, 21, cena_vcetne_dph)}, p.rezim));
        EXPECT_EQ(radky(QStringLiteral("SELECT CELKEM, ZAOKROUHLENI, ZAOKROUHLIT FROM POK")), p.ulozeno) << p.nazev;
    }
}

TEST_F(Pokladna, ChecksNameWhatIsMissingAndNothingIsStored)
{
    // A blank number and partner and no items: all three messages come back joined by newlines,
    // items first.
    PokladniDoklad prazdny = doklad(" ", "P", " ", {});
    EXPECT_EQ(uloz_pokladni_doklad(db(), prazdny).chyba(),
              QStringLiteral("Pokladní doklad musí mít položky.\nČíslo dokladu musí být vyplněno.\nNázev firmy musí být "
                             "vyplněn."));
    // 15 % is not among the rates the document takes from the settings, so the item is refused by
    // its position and name.
    PokladniDoklad stara_sazba = doklad("POK1", "V", "Firma", {polozka("Nákup", 1, 100, 15)});
    EXPECT_EQ(uloz_pokladni_doklad(db(), stara_sazba).chyba(),
              QStringLiteral("Položka 1 „Nákup“ má sazbu DPH 15 %, která není mezi sazbami dokladu."));
    // Neither refused save wrote a row.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM POK")), QVariantList{0});
}

// A new document: the next number of POK1, the company's rounding and text; a copy: a new
// number, not posted, the rates in force and the source's rounding and items.
TEST_F(Pokladna, NewAndCopiedDocumentsStartFromTheSeriesAndTheCompanysValues)
{
    // Company values are written before the settings are read, so the new document must pick them
    // up.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("pok_text"), {}, QStringLiteral("Děkujeme za nákup")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("pok_zaokrouhlit_celkem"), {}, QStringLiteral("3")).ok());
    // The next number of the cash series; nalezena must be set for the text to be usable.
    const auto cislo = dm.dalsi_cislo(popis_pokladny.rada);
    ASSERT_TRUE(cislo.ok() && cislo->nalezena) << cislo.chyba().toStdString();
    EXPECT_TRUE(cislo->text.startsWith(QStringLiteral("POK0001"))) << cislo->text.toStdString();
    const PokladniDoklad novy = novy_pokladni_doklad(nastaveni(), QDate(2024, 5, 2), cislo->text);
    EXPECT_EQ(novy.typ, QStringLiteral("P"));
    EXPECT_EQ(novy.text, QStringLiteral("Děkujeme za nákup"));
    EXPECT_EQ(novy.soucty.zaokrouhlit, 3);
    EXPECT_EQ(novy.d_pl, QDate(2024, 5, 2));
    EXPECT_EQ(novy.id_adr, 0);

    // A source carrying an old rate set and posting data, all of which the copy must drop.
    PokladniDoklad zdroj = doklad("POK00052023", "V", "Firma", {polozka("Nákup", 2, 50, 21)}, 2);
    zdroj.id = 7;
    zdroj.sazby = {21, 15, 10};
    zdroj.uct_doklad = 52023;
    zdroj.uct_davka = 4;
    const PokladniDoklad kopie = kopie_pokladniho_dokladu(zdroj, nastaveni(), QDate(2024, 5, 3), QStringLiteral("POK00022024"));
    EXPECT_EQ(kopie.id, 0);
    EXPECT_EQ(kopie.cfa, QStringLiteral("POK00022024"));
    EXPECT_EQ(kopie.typ, QStringLiteral("V"));
    EXPECT_EQ((QList<int>{kopie.uct_doklad, kopie.uct_davka}), (QList<int>{0, 0}));
    // The copy takes the rates in force from the settings, not the source's 21, 15, 10.
    EXPECT_EQ((QList<double>{kopie.sazby.s1, kopie.sazby.s2, kopie.sazby.s3}), (QList<double>{21, 12, 12}));
    // 2 × 50 = 100 plus 21 % gives 121, already whole, so rounding up leaves it.
    EXPECT_EQ(kopie.soucty.celkem, 121.0);
    EXPECT_EQ(kopie.d_vy, QDate(2024, 5, 3));
}

TEST_F(Pokladna, ListFiltersCountAndOrdersFindWhatAUserMeans)
{
    // Address 9001 has number 12 and its own note; 9002 has number 312, which contains 12 but does
    // not start with 1.
    prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA, POZNAMKA) VALUES (9001, 12, 'Dvanáct', 'poznámka adresy')"));
    prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (9002, 312, 'Jiný')"));
    // Items at rate 0, so each document's total equals the price and orders the totals 300, 200,
    // 100.
    const auto uloz = [&](const char* cislo, const char* partner, int id_adr, double cena, const char* poznamka,
                          const QDate& vystaveno) {
        PokladniDoklad d = doklad(cislo, "P", partner, {polozka("a", 1, cena, 0)});
        d.id_adr = id_adr;
        d.adr_ico = QStringLiteral("12345678");
        d.interni_poznamka = QString::fromUtf8(poznamka);
        d.d_vy = d.d_pl = vystaveno;
        return ulozeny(d);
    };
    uloz("POK00012024", "NOVÁK s.r.o.", 9001, 300, "hotově předáno", QDate(2024, 1, 5));
    // A partner name holding an apostrophe and SQL text, to show filter values reach the query as
    // data.
    uloz("POK00022024", "O'Brien; DROP TABLE POK", 9002, 100, "", QDate(2024, 2, 5));
    const int zauctovany = uloz("POK00032024", "Zemědělec", 0, 200, "", QDate(2024, 3, 5));
    // A nonzero UCT_DOKLAD is what marks the third document as posted.
    prikaz(QStringLiteral("UPDATE POK SET UCT_DOKLAD = 9 WHERE ID = %1").arg(zauctovany));

    const QList<FiltrAgendy> filtry = filtry_pokladny(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Runs the list query with one sorting and one filter state, giving the numbers found as one
    // space-separated text.
    const auto najdi = [&](int trideni, const std::function<void(StavFiltru&)>& nastav) {
        return hledej_v_seznamu(db(), select_pokladny(), filtry, razeni_pokladny(trideni), QStringLiteral("CISLO"), nastav);
    };
    // Finds a filter's position by its name so a case can set that filter's value.
    const auto index = [&](const char* nazev) { return index_filtru(filtry, nazev); };
    const struct {
        const char* nazev;
        int trideni;
        std::function<void(StavFiltru&)> nastav;
        const char* ocekavano;
    } pripady[] = {
        {"newest number first", 0, [](StavFiltru&) {}, "POK00032024 POK00022024 POK00012024"},
        {"highest total first", 1, [](StavFiltru&) {}, "POK00012024 POK00032024 POK00022024"},
        {"name in any case", 0, [&](StavFiltru& s) { s.hodnoty[index("scFiltrAdrNazev")].text = "nov"; }, "POK00012024"},
        {"an apostrophe is only text", 0, [&](StavFiltru& s) { s.hodnoty[index("scFiltrAdrNazev")].text = "o'brien; drop"; },
         "POK00022024"},
        {"partner number prefix", 0, [&](StavFiltru& s) { s.hodnoty[index("scfAdresyCislo")].text = "1"; }, "POK00012024"},
        {"the document's note, not the partner's", 0,
         [&](StavFiltru& s) { s.hodnoty[index("scfPoznamka")].text = "poznámka"; }, ""},
        {"the note in any case", 0, [&](StavFiltru& s) { s.hodnoty[index("scfPoznamka")].text = "HOTOVĚ"; }, "POK00012024"},
        {"evidence number", 0, [&](StavFiltru& s) { s.hodnoty[index("scfEvidCislo")].text = "pok00022"; }, "POK00022024"},
        {"a wildcard typed is a character", 0, [&](StavFiltru& s) { s.hodnoty[index("scfEvidCislo")].text = "%"; }, ""},
        {"posted", 0, [&](StavFiltru& s) { s.hodnoty[index("scfZauctovane")].volba = 1; }, "POK00032024"},
        {"not posted", 0, [&](StavFiltru& s) { s.hodnoty[index("scfZauctovane")].volba = 2; }, "POK00022024 POK00012024"},
        {"issued in February", 0,
         [&](StavFiltru& s) {
             // The date range applies only while its checkbox is ticked.
             s.hodnoty[index("scDVy")].zaskrtnuto = true;
             s.hodnoty[index("scDVyOd")].text = "1.2.2024";
             s.hodnoty[index("scDVyDo")].text = "29.2.2024";
         },
         "POK00022024"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(najdi(p.trideni, p.nastav), QString::fromLatin1(p.ocekavano)) << p.nazev;

    // A state built by hand: each filter at its default, unticked, with choice filters at 0 and
    // the rest at -1.
    StavFiltru stav;
    for (const FiltrAgendy& f : filtry)
        stav.hodnoty << HodnotaFiltru{f.vychozi, false, f.druh == FiltrAgendy::Druh::Volba ? 0 : -1};
    stav.hodnoty[index("scfZauctovane")].volba = 2;
    // Counts with only the not-posted choice set; the first two documents match, giving 2.
    const SqlPrikaz pocet = prikaz_filtru(QStringLiteral("SELECT COUNT(*) POCET FROM ") + pocet_pokladny_z(), filtry, stav, {});
    QSqlQuery q(db());
    ASSERT_TRUE(q.prepare(pocet.text)) << pocet.text.toStdString();
    // Values are bound by position, in the order prikaz_filtru listed them.
    for (const QVariant& h : pocet.hodnoty)
        q.addBindValue(h);
    ASSERT_TRUE(q.exec() && q.next()) << pocet.text.toStdString();
    EXPECT_EQ(q.value(0).toInt(), 2);
}
