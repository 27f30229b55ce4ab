// The list of an own account's statement lines as its filters narrow it, and the sums under
// it over exactly the lines listed; whatever is typed is only ever a value.
#include "accounting/filtry_vypisu.h"
#include "otevrena_firma.h"

namespace {

// Fixture with two bank accounts. B1 on the second account repeats A3's date, statement, variable
// symbol, counter-account and bank code, so no filter value can tell them apart and only the
// account id passed in keeps B1 out.
class FiltryVypisu : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // The id that vloz returns is what the statement lines store in ID_BANKA and what doklady
        // and soucty_vypisu receive.
        ucet = vloz(QStringLiteral("BANKA"), {{QStringLiteral("UCET"), QStringLiteral("123456789")},
                                              {QStringLiteral("KOD_BANKY"), QStringLiteral("0800")}});
        jiny = vloz(QStringLiteral("BANKA"), {{QStringLiteral("UCET"), QStringLiteral("987654321")},
                                              {QStringLiteral("KOD_BANKY"), QStringLiteral("0300")}});
        // A1 is an income with nothing left to pair (zbyva 0), so the "paired" item finds only it.
        // Its transaction date is a day before its statement date.
        radek(ucet, "A1", QDate(2026, 1, 31), 1, 1, QDate(2026, 1, 30), 1000, 0, 20260001, "19-123456", "0100", "Nájem leden");
        // A2 is the only expense, and the only line whose transaction date is 31.1.2026, the day
        // the filters are built for. That is why the ticked transaction date alone finds A2.
        radek(ucet, "A2", QDate(2026, 1, 31), 1, 2, QDate(2026, 1, 31), -250.5, -250.5, 777, "2600113745", "2010",
              "Elektřina ČEZ");
        // A3 carries an apostrophe in its note, so a typed quote must be matched as an ordinary
        // letter.
        radek(ucet, "A3", QDate(2026, 2, 28), 2, 1, QDate(2026, 2, 27), 3000, 3000, 20260002, "123456", "0800",
              "Faktura O'Brien");
        radek(jiny, "B1", QDate(2026, 2, 28), 2, 1, QDate(2026, 2, 27), 5000, 5000, 20260002, "123456", "0800", "Jiný účet");
    }

    // Inserts one VYPISY row. The "paired" and "not paired" cases show that zbyva 0 counts as
    // paired and any other value as not paired.
    void radek(int id_banka, const char* doklad, QDate d_vypisu, int vypis, int cislo, QDate d_transakce, double celkem,
               double zbyva, qint64 vs, const char* ban_ucet, const char* ban_kod, const char* poznamka)
    {
        vloz(QStringLiteral("VYPISY"), {{QStringLiteral("ID_BANKA"), id_banka},
                                        {QStringLiteral("DOKLAD"), QString::fromUtf8(doklad)},
                                        {QStringLiteral("D_VYPISU"), d_vypisu},
                                        {QStringLiteral("VYPIS"), vypis},
                                        {QStringLiteral("RADEK"), cislo},
                                        {QStringLiteral("D_TRANSAKCE"), d_transakce},
                                        {QStringLiteral("CELKEM"), celkem},
                                        {QStringLiteral("ZBYVA_SPAROVAT"), zbyva},
                                        {QStringLiteral("VS"), vs},
                                        {QStringLiteral("BAN_UCET"), QString::fromUtf8(ban_ucet)},
                                        {QStringLiteral("BAN_KOD"), QString::fromUtf8(ban_kod)},
                                        {QStringLiteral("POZNAMKA"), QString::fromUtf8(poznamka)}});
    }

    // The panel as it opens, with the given filters set by name: a text, a ticked box, an item.
    StavFiltru stav(const QList<std::pair<const char*, HodnotaFiltru>>& zadane) const
    {
        // Every filter starts at its default and unticked. A Volba filter starts on item 0, every
        // other filter on -1.
        StavFiltru s;
        for (const FiltrAgendy& f : filtry)
            s.hodnoty << HodnotaFiltru{f.vychozi, false, f.druh == FiltrAgendy::Druh::Volba ? 0 : -1};
        for (const auto& [nazev, hodnota] : zadane) {
            qsizetype i = 0;
            // Finds the filter by name with a linear search. An unknown name fails through
            // EXPECT_LT and is then left out, so the rest of the case still runs.
            while (i < filtry.size() && filtry[i].nazev != QString::fromLatin1(nazev))
                ++i;
            EXPECT_LT(i, filtry.size()) << nazev;
            if (i < filtry.size())
                s.hodnoty[i] = hodnota;
        }
        return s;
    }

    QStringList doklady(int id_banka, const StavFiltru& s)
    {
        // Typed values reach the database only through addBindValue, in the order that sql.hodnoty
        // lists them.
        const SqlPrikaz sql = prikaz_vypisu(id_banka, filtry, s);
        QSqlQuery q(dm.dbData());
        q.prepare(sql.text);
        for (const QVariant& h : sql.hodnoty)
            q.addBindValue(h);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList vysledek;
        while (q.next())
            vysledek << q.value(QStringLiteral("DOKLAD")).toString();
        return vysledek;
    }

    // 31.1.2026 is the day a ticked date filter uses when no other day is typed. A1 and A2 have
    // that statement date, which gives the result of the "statement date while ticked" case.
    const QList<FiltrAgendy> filtry = filtry_vypisu(QDate(2026, 1, 31));
    int ucet = 0, jiny = 0;
};

// Sets only the text, leaving the box unticked and the item at its default.
HodnotaFiltru text(const char* t) { return {QString::fromUtf8(t)}; }
HodnotaFiltru zaskrtnuto() { return {{}, true}; }
HodnotaFiltru volba(int v) { return {{}, false, v}; }

} // namespace

TEST_F(FiltryVypisu, EachFilterNarrowsTheAccountsLinesAndTheSumsFollow)
{
    // Worked sums with nothing set: incomes 1000 + 3000 = 4000, expenses -250.5, difference
    // 3749.5. B1's 5000 is never counted.
    const struct {
        const char* nazev;
        QList<std::pair<const char*, HodnotaFiltru>> zadane;
        QStringList doklady; // newest statement first, its last line first
        // Amounts compare by absolute value. A range of 250 to 1000 keeps A2 (250.5) and A1 (1000)
        // but drops A3 (3000). "From 251" drops A2. Bank code "01" keeps A1 (0100) but not A2
        // (2010), which contains 01 without starting with it.
        double prijmy, vydaje, rozdil;
    } pripady[] = {
        {"nothing set: the account's lines only", {}, {"A3", "A2", "A1"}, 4000, -250.5, 3749.5},
        {"counter-account contains", {{"scfUcet", text("123456")}}, {"A3", "A1"}, 4000, 0, 4000},
        {"bank code starts with", {{"scfBanka", text("01")}}, {"A1"}, 1000, 0, 1000},
        {"note in any case, Czech letters too", {{"scfPoznamka", text("čez")}}, {"A2"}, 0, -250.5, -250.5},
        {"amount range regardless of sign", {{"scfCelkemOd", text("250")}, {"scfCelkemDo", text("1000")}}, {"A2", "A1"},
         1000, -250.5, 749.5},
        {"amount from only", {{"scfCelkemOd", text("251")}}, {"A3", "A1"}, 4000, 0, 4000},
        {"variable symbol by any of its digits", {{"scfVS", text("2026000")}}, {"A3", "A1"}, 4000, 0, 4000},
        {"statement number", {{"scfVypis", text("2")}}, {"A3"}, 3000, 0, 3000},
        {"statement date while ticked", {{"scfDatumVypisu", zaskrtnuto()}}, {"A2", "A1"}, 1000, -250.5, 749.5},
        {"statement date of another day", {{"scfDatumVypisu", zaskrtnuto()}, {"scfDatumVypisuDen", text("28.2.2026")}},
         {"A3"}, 3000, 0, 3000},
        {"a date not ticked does nothing", {{"scfDatumVypisuDen", text("28.2.2026")}}, {"A3", "A2", "A1"}, 4000, -250.5,
         3749.5},
        {"transaction date", {{"scfDatumTransakce", zaskrtnuto()}}, {"A2"}, 0, -250.5, -250.5},
        {"paired", {{"scSparovani", volba(1)}}, {"A1"}, 1000, 0, 1000},
        {"not paired", {{"scSparovani", volba(2)}}, {"A3", "A2"}, 3000, -250.5, 2749.5},
        {"income", {{"scPrijmyVydaje", volba(1)}}, {"A3", "A1"}, 4000, 0, 4000},
        {"expense", {{"scPrijmyVydaje", volba(2)}}, {"A2"}, 0, -250.5, -250.5},
        {"filters joined", {{"scPrijmyVydaje", volba(1)}, {"scSparovani", volba(2)}}, {"A3"}, 3000, 0, 3000},
        {"nothing matches: sums 0", {{"scfPoznamka", text("nic takového")}}, {}, 0, 0, 0},
        {"a quote is a letter like any other", {{"scfPoznamka", text("o'brien")}}, {"A3"}, 3000, 0, 3000},
        {"typed SQL stays text", {{"scfPoznamka", text("x' OR '1'='1")}, {"scfUcet", text("%' OR 1=1 --")}}, {}, 0, 0, 0},
        {"wildcards are literal", {{"scfUcet", text("_")}}, {}, 0, 0, 0},
    };
    // SCOPED_TRACE names the case in every failure inside it. The ASSERT on the sums stops the
    // remaining cases too.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const StavFiltru s = stav(p.zadane);
        EXPECT_EQ(doklady(ucet, s), p.doklady);
        // The sums come from a separate query built from the same filters and state, so comparing
        // them here with the listed lines checks that the two agree.
        const auto soucty = soucty_vypisu(dm.dbData(), ucet, filtry, s);
        ASSERT_TRUE(soucty.ok()) << soucty.chyba().toStdString();
        EXPECT_EQ(soucty->prijmy, p.prijmy);
        EXPECT_EQ(soucty->vydaje, p.vydaje);
        EXPECT_EQ(soucty->rozdil, p.rozdil);
    }
}

// The account comes from the caller, whatever the panel's own field holds.
TEST_F(FiltryVypisu, TheListNeverLeavesTheChosenAccount)
{
    // Sets the panel's own account field to empty. The next call sets it to the first account's
    // id, and the list still follows the id passed to doklady.
    const StavFiltru jinak = stav({{filtr_uctu_vypisu, text("")}});
    EXPECT_EQ(doklady(jiny, jinak), QStringList{"B1"});
    EXPECT_EQ(doklady(jiny, stav({{filtr_uctu_vypisu, HodnotaFiltru{QString::number(ucet)}}})), QStringList{"B1"});
    // Id 0 names no BANKA row, so nothing is listed.
    EXPECT_EQ(doklady(0, jinak), QStringList());
    const auto soucty = soucty_vypisu(dm.dbData(), jiny, filtry, jinak);
    ASSERT_TRUE(soucty.ok());
    // Only B1's 5000 counts toward the second account's income.
    EXPECT_EQ(soucty->prijmy, 5000);
}
