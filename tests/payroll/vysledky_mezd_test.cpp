// The payroll results' lists over a real company: each filter and order as the statement the
// engine runs and the rows it returns, the sums under the lists, the command line's lines and
// the months' closing dates.
#include "otevrena_firma.h"
#include "payroll/vysledky_mezd.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Five gross-wage entries whose every order lists them differently; r3's surname holds an
// apostrophe.
struct Hruba {
    int mesic, pracovnik, modul, sloupec, stredisko, vykon, stroj;
    const char *prijmeni, *jmeno;
    double dny, hodiny, kc;
};
// Worked layout: the workers of r1 to r5 are 3, 1, 2, 1, 4 and their months 1, 3, 12, 6, 3, so
// worker 1 has r2 and r4, and March to June is r2, r4 and r5.
constexpr Hruba hrube[] = {
    {1, 3, 1, 2, 1, 9, 1, "Bílá", "Eva", 1, 8, 100.10},
    {3, 1, 1, 5, 2, 1, 3, "Adam", "Petr", 2, 16, 200.20},
    {12, 2, 2, 1, 3, 5, 2, "O'Brien", "Ann", 0.5, 4, 0.05},
    {6, 1, 61, 3, 1, 1, 3, "Adam", "Karel", 10, 80, 1000},
    {3, 4, 1, 1, 4, 7, 4, "Adam", "Karel", 0.25, 2, 0.01},
};

class VysledkyMezdTest : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the company database exists; ids are appended in fixture
        // order, so id_hrube[i] belongs to r(i + 1).
        OtevrenaFirma::SetUp();
        for (const Hruba& h : hrube)
            id_hrube << vloz(QStringLiteral("HRUBE"),
                             {{QStringLiteral("MESIC"), h.mesic},
                              {QStringLiteral("CISLO_PRACOVNIKA"), h.pracovnik},
                              {QStringLiteral("MODUL"), h.modul},
                              {QStringLiteral("SLOUPEC"), h.sloupec},
                              {QStringLiteral("STREDISKO"), h.stredisko},
                              {QStringLiteral("VYKON"), h.vykon},
                              {QStringLiteral("STROJ"), h.stroj},
                              {QStringLiteral("PRIJMENI"), QString::fromUtf8(h.prijmeni)},
                              {QStringLiteral("JMENO"), QString::fromUtf8(h.jmeno)},
                              {QStringLiteral("DNY_OD"), h.dny},
                              {QStringLiteral("HOD_OD"), h.hodiny},
                              {QStringLiteral("KC_CEL"), h.kc}});
    }

    // The rows a statement returns, as their numbers r1 .. r5 in the fixture.
    QList<int> radky(const SqlPrikaz& prikaz)
    {
        QSqlQuery q(dm.dbData());
        // Values are bound positionally in the order prikaz_vysledku lists them.
        q.prepare(prikaz.text);
        for (const QVariant& h : prikaz.hodnoty)
            q.addBindValue(h);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << prikaz.text.toStdString();
        QList<int> cisla;
        const int id = q.record().indexOf(QStringLiteral("ID")); // the driver reads the catalogue for each record()
        while (q.next())
            cisla << int(id_hrube.indexOf(q.value(id).toInt())) + 1;
        return cisla;
    }

    // Inserts a LISTIN payslip row, always in column 1.
    void vloz_listinu(int mesic, int pracovnik, int modul, double hodnota)
    {
        vloz(QStringLiteral("LISTIN"), {{QStringLiteral("MESIC"), mesic},
                                        {QStringLiteral("CISLO_PRACOVNIKA"), pracovnik},
                                        {QStringLiteral("MODUL"), modul},
                                        {QStringLiteral("SLOUPEC"), 1},
                                        {QStringLiteral("HODNOTA"), hodnota}});
    }

    QList<int> id_hrube;
};

// The panel's texts as typed: worker, month from, month to, module, column.
StavFiltru stav(const char* pracovnik, const char* od, const char* do_, const char* modul = "", const char* sloupec = "")
{
    // The five texts go in the panel's filter order; an empty text leaves that filter unset.
    StavFiltru s;
    for (const char* text : {pracovnik, od, do_, modul, sloupec})
        s.hodnoty << HodnotaFiltru{QString::fromLatin1(text)};
    return s;
}

// Bound values are compared as text, so a bound "3" and a bound 3 compare alike.
QStringList texty(const QVariantList& hodnoty)
{
    QStringList t;
    for (const QVariant& h : hodnoty)
        t << h.toString();
    return t;
}

} // namespace

TEST_F(VysledkyMezdTest, EachFilterAddsItsBoundConditionAndReturnsExactlyItsRows)
{
    // A month bound of 1 or 12 adds no condition, so "3" to "12" gives only MESIC >= ?, and
    // emptied months act as the whole year. The injected text is bound as "0", which matches no
    // worker.
    const struct {
        const char* nazev;
        StavFiltru stav;
        const char* podminky;
        QStringList hodnoty;
        QList<int> radky;
    } pripady[] = {
        {"the whole year: no month condition at all", stav("", "1", "12"), "", {}, {1, 2, 3, 4, 5}},
        {"months emptied count as the whole year", stav("", "", ""), "", {}, {1, 2, 3, 4, 5}},
        {"from March: only the lower bound", stav("", "3", "12"), " WHERE (MESIC >= ?)", {"3"}, {2, 3, 4, 5}},
        {"up to March: only the upper bound", stav("", "1", "3"), " WHERE (MESIC <= ?)", {"3"}, {1, 2, 5}},
        {"March to June", stav("", "3", "6"), " WHERE (MESIC >= ?) AND (MESIC <= ?)", {"3", "6"}, {2, 4, 5}},
        {"one worker", stav("1", "1", "12"), " WHERE (CISLO_PRACOVNIKA = ?)", {"1"}, {2, 4}},
        {"one module", stav("", "1", "12", "2"), " WHERE (MODUL = ?)", {"2"}, {3}},
        {"one column", stav("", "1", "12", "", "1"), " WHERE (SLOUPEC = ?)", {"1"}, {3, 5}},
        {"everything at once, in the panel's order", stav("1", "3", "6", "1", "5"),
         " WHERE (CISLO_PRACOVNIKA = ?) AND (MESIC >= ?) AND (MESIC <= ?) AND (MODUL = ?) AND (SLOUPEC = ?)",
         {"1", "3", "6", "1", "5"}, {2}},
        {"a worker nobody is", stav("99", "1", "12"), " WHERE (CISLO_PRACOVNIKA = ?)", {"99"}, {}},
        {"an apostrophe is bound, never pasted, and matches nothing", stav("1' OR '1'='1", "1", "12"),
         " WHERE (CISLO_PRACOVNIKA = ?)", {"0"}, {}},
    };
    for (const auto& p : pripady) {
        // Each case checks the statement, the bound values and the rows the database returns, all
        // against the same case.
        const SqlPrikaz prikaz = prikaz_vysledku(VysledkyMezd::Hrube, p.stav);
        EXPECT_EQ(prikaz.text, QStringLiteral("SELECT * FROM HRUBE%1 ORDER BY ID").arg(QString::fromLatin1(p.podminky)))
            << p.nazev;
        EXPECT_EQ(texty(prikaz.hodnoty), p.hodnoty) << p.nazev;
        EXPECT_EQ(radky(prikaz), p.radky) << p.nazev;
    }
    // The payslips are filtered by the same declaration over their own table.
    EXPECT_EQ(prikaz_vysledku(VysledkyMezd::Listiny, stav("1", "3", "12")).text,
              QStringLiteral("SELECT * FROM LISTIN WHERE (CISLO_PRACOVNIKA = ?) AND (MESIC >= ?) ORDER BY ID"));
}

TEST_F(VysledkyMezdTest, EachOrderListsTheRowsByItsColumnsWithTheIdLast)
{
    // Traced example for "Číslo pracovníka": r2 and r4 are both worker 1 and come first in id
    // order, then r3 (2), r1 (3) and r5 (4).
    const struct {
        const char* titulek;
        QList<int> radky;
    } hrube_razeni[] = {
        {"Netříděno", {1, 2, 3, 4, 5}},
        {"Číslo pracovníka", {2, 4, 3, 1, 5}},
        {"Číslo pracovníka, Sloupec", {4, 2, 3, 1, 5}},
        {"Sloupec, Číslo pracovníka", {3, 5, 1, 4, 2}},
        {"Středisko, Číslo pracovníka", {4, 1, 2, 3, 5}},
        {"Výkon, Číslo pracovníka", {4, 2, 3, 5, 1}},
        {"Stroj, Číslo pracovníka", {1, 3, 4, 2, 5}},
        {"Příjmení, Jméno", {4, 5, 2, 1, 3}},
        {"Příjmení, Jméno, Sloupec", {5, 4, 2, 1, 3}},
    };
    const PopisVysledku& popis = popis_vysledku(VysledkyMezd::Hrube);
    // The counts must match, so every order the list offers is checked.
    ASSERT_EQ(popis.razeni.size(), std::size(hrube_razeni));
    for (int i = 0; i < popis.razeni.size(); ++i) {
        EXPECT_EQ(popis.razeni[i].titulek, QString::fromUtf8(hrube_razeni[i].titulek));
        // Every order runs with the whole-year filter, so only the ORDER BY part differs.
        EXPECT_EQ(radky(prikaz_vysledku(VysledkyMezd::Hrube, stav("", "1", "12"), i)), hrube_razeni[i].radky)
            << hrube_razeni[i].titulek;
    }
    // A filter and an order together: the conditions first.
    EXPECT_EQ(prikaz_vysledku(VysledkyMezd::Hrube, stav("1", "1", "12"), 1).text,
              QStringLiteral("SELECT * FROM HRUBE WHERE (CISLO_PRACOVNIKA = ?) ORDER BY CISLO_PRACOVNIKA, ID"));
    // An order the list does not have falls back to the default.
    EXPECT_TRUE(prikaz_vysledku(VysledkyMezd::Hrube, {}, 42).text.endsWith(QStringLiteral("ORDER BY ID")));

    // The payslips have no cost centre, performance or machine: their orders are the others.
    QStringList listiny;
    // Each payslip order is compared as its title joined to its clause.
    for (const RazeniVysledku& r : popis_vysledku(VysledkyMezd::Listiny).razeni)
        listiny << r.titulek + QStringLiteral(" = ") + r.razeni;
    EXPECT_EQ(listiny, (QStringList{QStringLiteral("Netříděno = ORDER BY ID"),
                                    QStringLiteral("Číslo pracovníka = ORDER BY CISLO_PRACOVNIKA, ID"),
                                    QStringLiteral("Číslo pracovníka, Sloupec = ORDER BY CISLO_PRACOVNIKA, SLOUPEC, ID"),
                                    QStringLiteral("Sloupec, Číslo pracovníka = ORDER BY SLOUPEC, CISLO_PRACOVNIKA, ID"),
                                    QStringLiteral("Příjmení, Jméno = ORDER BY PRIJMENI, JMENO, ID"),
                                    QStringLiteral("Příjmení, Jméno, Sloupec = ORDER BY PRIJMENI, JMENO, SLOUPEC, ID")}));
}

TEST_F(VysledkyMezdTest, TheSumsAddUpExactlyTheRowsTheFiltersList)
{
    // Worked sums: the whole year's days are 1 + 2 + 0.5 + 10 + 0.25 = 13.75, its hours 110, its
    // crowns 100.10 + 200.20 + 0.05 + 1000 + 0.01 = 1300.36. Worker 1 is r2 + r4 = 12, 96,
    // 1200.20, and March to June adds r5 for 12.25, 98, 1200.21.
    const struct {
        const char* nazev;
        StavFiltru stav;
        QList<double> soucty; // days, hours, crowns
    } pripady[] = {
        {"the whole year, to the haléř", stav("", "1", "12"), {13.75, 110, 1300.36}},
        {"one worker", stav("1", "1", "12"), {12, 96, 1200.20}},
        {"March to June", stav("", "3", "6"), {12.25, 98, 1200.21}},
        {"nothing listed sums to nothing", stav("99", "1", "12"), {0, 0, 0}},
    };
    for (const auto& p : pripady) {
        const auto soucty = soucty_vysledku(dm.dbData(), VysledkyMezd::Hrube, p.stav);
        ASSERT_TRUE(soucty.ok()) << soucty.chyba().toStdString();
        // The lists of doubles are compared exactly, with no tolerance.
        EXPECT_EQ(*soucty, p.soucty) << p.nazev;
    }
}

TEST_F(VysledkyMezdTest, ModuleSixtyOneOfThePayslipsIsWhatThePensionRecordSums)
{
    // The module 61 rows are worker 1 in months 1 and 2 and worker 2 in month 1; the module 1 and
    // 9 rows must stay out of the sums.
    vloz_listinu(1, 1, 61, 1000.50);
    vloz_listinu(2, 1, 61, 2000.25);
    vloz_listinu(2, 1, 1, 5000);
    vloz_listinu(1, 2, 61, 300);
    vloz_listinu(1, 2, 9, 99.99);
    // Returns the first sum, or -1 when the call failed, so a failure also fails the comparison.
    const auto listiny = [this](const StavFiltru& s) {
        const auto soucty = soucty_vysledku(dm.dbData(), VysledkyMezd::Listiny, s);
        EXPECT_TRUE(soucty.ok()) << soucty.chyba().toStdString();
        return soucty.ok() ? soucty->value(0) : -1;
    };
    // 1000.50 + 2000.25 + 300 = 3300.75; worker 1 alone is 3000.75, in February 2000.25, and
    // worker 3 has none, so 0.
    EXPECT_DOUBLE_EQ(listiny(stav("", "1", "12", "61")), 3300.75);
    EXPECT_DOUBLE_EQ(listiny(stav("1", "1", "12", "61")), 3000.75);
    EXPECT_DOUBLE_EQ(listiny(stav("1", "2", "2", "61")), 2000.25);
    EXPECT_DOUBLE_EQ(listiny(stav("3", "1", "12", "61")), 0);
    // The very rows the pension record adds up for the worker.
    QSqlQuery q(dm.dbData());
    // A direct SUM over LISTIN is the cross-check for worker 1's filtered sum.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT SUM(HODNOTA) FROM LISTIN WHERE CISLO_PRACOVNIKA = 1 AND MODUL = 61")) && q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), listiny(stav("1", "1", "12", "61")));
}

TEST_F(VysledkyMezdTest, TheCommandLinesCarryTheGridsColumnsInTheDefaultOrder)
{
    // Per these calls, stav_vysledku takes worker, month from and month to, with nullopt for an
    // unset filter; worker 1 gives r2 and r4, r2 first by ID.
    const auto radky = radky_vysledku(dm.dbData(), VysledkyMezd::Hrube, stav_vysledku(1, std::nullopt, std::nullopt));
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    ASSERT_EQ(radky->size(), 2);
    // Each line lists NAME=value pairs joined by "; " in the grid's column order, numbers with two
    // decimals and NULL columns as empty.
    EXPECT_TRUE(radky->at(0).startsWith(QStringLiteral(
        "MESIC=3; CISLO_PRACOVNIKA=1; PRIJMENI=Adam; JMENO=Petr; MODUL=1; SLOUPEC=5; SLOUPEC_SLOVY=; DNY_OD=2.00; "
        "DNY_NEOD=; HOD_OD=16.00; HOD_NEOD=; HOD_VEDL=; DATUM=; STREDISKO=2; VYKON=1; STROJ=3; KC1=; KC2=; KC3=; KC4=; "
        "KC_CEL=200.20; TEXT=; VOLIT_1=;")))
        << radky->at(0).toStdString();
    EXPECT_TRUE(radky->at(0).endsWith(QStringLiteral("CELKOVA_NAHRADA=; VYLOUCENE_DNY=")));
    // Months 6 to 6 give only r4, whose 1000 prints as 1000.00.
    const auto mesic = radky_vysledku(dm.dbData(), VysledkyMezd::Hrube, stav_vysledku(std::nullopt, 6, 6));
    ASSERT_TRUE(mesic.ok());
    ASSERT_EQ(mesic->size(), 1);
    EXPECT_TRUE(mesic->at(0).contains(QStringLiteral("; KC_CEL=1000.00;")));
}

TEST_F(VysledkyMezdTest, AMonthNotClosedShowsNoDate)
{
    // Stores one month's closing date text under the name ending in the month number; PLATI_OD
    // defaults to a NULL date.
    const auto hodnota = [this](int mesic, const QVariant& text, const QVariant& plati_od = QVariant(QMetaType(QMetaType::QDate))) {
        vloz(QStringLiteral("HODNOTY"), {{QStringLiteral("NAZEV"), QStringLiteral("idx3_datum_zuctovani%1").arg(mesic)},
                                         {QStringLiteral("HODNOTA"), text},
                                         {QStringLiteral("PLATI_OD"), plati_od}});
    };
    hodnota(1, QStringLiteral("15.2.2023"));
    hodnota(2, QStringLiteral("1.1.1900"));     // the empty date the import writes
    hodnota(3, QStringLiteral(""));
    hodnota(5, QStringLiteral("31.12.1899"));
    hodnota(6, QStringLiteral("2.1.1900"));     // the first day after the empty date
    hodnota(7, QStringLiteral("zavřeno"));
    hodnota(8, QStringLiteral("10.9.2023"), QDate(2023, 9, 1)); // a dated value is the newest there is
    hodnota(9, QVariant(QMetaType(QMetaType::QString)));        // NULL
    // Expected result: 15.2.2023, 2.1.1900 and the dated 10.9.2023 give dates. 1.1.1900, the empty
    // text, 31.12.1899, "zavřeno", NULL and months with no row give none. The result always has 12
    // entries.
    const auto dny = uzaverky_mezd(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(dny.ok()) << dny.chyba().toStdString();
    ASSERT_EQ(dny->size(), 12);
    const QList<QDate> ocekavane{QDate(2023, 2, 15), {}, {}, {}, {}, QDate(1900, 1, 2), {}, QDate(2023, 9, 10), {}, {}, {}, {}};
    EXPECT_EQ(*dny, ocekavane);
}
