/*
 * Tests of the attendance rules, first as pure functions and then against the open company's
 * tables. The pure functions covered are line validation, activity validation, stored sign and
 * colour names. The database tests cover creating a worker's month, failed creation, batches,
 * additional lines and which workers are employed in a month. `DochazkaVDatabazi` seeds three
 * activities whose hours month creation copies: P with 8, D with -8 and K with 4.5. `mesic` reads
 * a month through the statement from `prikaz_dochazky`, so rows come back in the list's own order.
 */
#include "otevrena_firma.h"
#include "db/sql_pomocnici.h"
#include "payroll/dochazka.h"

#include <QSqlRecord>

TEST(Dochazka, TheLineDetailRefusesWhatItCannotStoreAndNamesTheField)
{
    // One case per row: the four typed texts, the expected messages in order, and the hours the
    // checked line carries afterwards.
    const struct {
        const char* nazev;
        const char *den, *odpracovano, *neodpracovano, *hodin;
        QStringList chyby;
        double hodiny;
    } pripady[] = {
        {"seven and a half in the Czech form", "3", "P", "", "7,5", {}, 7.5},
        {"a decimal point is taken too", "3", "P", "", "7.25", {}, 7.25},
        {"not worked is stored negative", "3", "", "D", "8", {}, -8},
        {"whatever sign was typed", "3", "", "D", "-4,5", {}, -4.5},
        {"day 0", "0", "P", "", "8", {"Den v rozmezí 1..30"}, 8},
        {"31 April", "31", "P", "", "8", {"Den v rozmezí 1..30"}, 8},
        {"no activity", "3", "", "", "8", {"Vyber odpracováno nebo neodpracováno"}, 8},
        {"both activities", "3", "P", "N", "8", {"Pouze odpracováno nebo neodpracováno"}, 8},
        {"no hours", "3", "P", "", "0", {"Hodiny 0,01..24"}, 0},
        {"more than a day", "3", "P", "", "24,5", {"Hodiny 0,01..24"}, 24.5},
        {"hours that are no number", "3", "P", "", "osm",
         {"Údaj „Hodin“ musí být číslo (např. 7,5), ne „osm“."}, 0},
        {"everything wrong, in order", "x", "", "", "",
         {"Den v rozmezí 1..30", "Vyber odpracováno nebo neodpracováno", "Údaj „Hodin“ musí být číslo (např. 7,5), ne „“."}, 0},
    };
    for (const auto& p : pripady) {
        // Year 2026 and month 4 give a 30-day month, which is why 31 is refused and the message
        // names 1..30. Hours accept a comma or a point, and a not-worked line is stored negative
        // whatever sign was typed.
        const KontrolaRadku k = zkontroluj_radek(2026, 4, QString::fromLatin1(p.den), QString::fromLatin1(p.odpracovano),
                                                 QString::fromLatin1(p.neodpracovano), QString::fromLatin1(p.hodin), {});
        EXPECT_EQ(k.chyby, p.chyby) << p.nazev;
        // EXPECT_DOUBLE_EQ compares within a few units of rounding, so 7.25 parsed from text still
        // matches.
        EXPECT_DOUBLE_EQ(k.radek.hodin, p.hodiny) << p.nazev;
    }
}

TEST(Dochazka, AnActivitysKindGivesTheSignAndItsColourAName)
{
    const struct {
        const char *kod, *nazev, *hodin;
        QStringList chyby;
    } pripady[] = {
        {"P", "Práce", "8", {}},
        {"", "", "8", {"Zadejte Činnost.", "Zadejte Nazev."}},
        {"P", "Práce", "0", {"Zadejte údaj \"Hodin plánováno\""}},
        {"P", "Práce", "25", {"\"Hodin\" v rozmezí -24..+24"}},
        {"P", "Práce", "8 h", {"Údaj „Hodin“ musí být číslo, ne „8 h“."}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(chyby_cinnosti(QString::fromLatin1(p.kod), QString::fromUtf8(p.nazev), QString::fromLatin1(p.hodin)), p.chyby)
            << p.hodin;
    // False negates the hours, 8 to -8. True keeps them, 7.5 stays 7.5.
    EXPECT_DOUBLE_EQ(ulozene_hodiny(8, false), -8);
    EXPECT_DOUBLE_EQ(ulozene_hodiny(7.5, true), 7.5);
    // Index 0 and index 9 both name white, but with different capitalisation, and the test pins
    // both texts.
    EXPECT_EQ(nazev_barvy(0), QStringLiteral("Bílá"));
    EXPECT_EQ(nazev_barvy(8), QStringLiteral("šedá"));
    EXPECT_EQ(nazev_barvy(9), QStringLiteral("bílá"));
    EXPECT_EQ(barva_cinnosti(7), QColor(0x80, 0x40, 0x40));
    // An index outside the colour table, here -1, gives white.
    EXPECT_EQ(barva_cinnosti(-1), QColor(Qt::white));
    EXPECT_EQ(polozky_barev().at(1), QStringLiteral("Žlutá"));
}

namespace {

class DochazkaVDatabazi : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        // The base SetUp opens the database first, which `vloz` needs.
        OtevrenaFirma::SetUp();
        // Each activity's hours are what creation copies onto the days it fills, e.g. K puts 4.5
        // on a Saturday.
        for (const auto& [kod, hodin] : {std::pair{"P", 8.0}, {"D", -8.0}, {"K", 4.5}})
            vloz(QStringLiteral("DOCHAZKA_CINNOSTI"),
                 {{QStringLiteral("CINNOST"), QString::fromLatin1(kod)}, {QStringLiteral("HODIN"), hodin}});
    }

    // "DEN|DENN|TYP|CINNOST|HODIN" of a worker's month in the list's order.
    QStringList mesic(int pracovnik, int mesic)
    {
        // Uses the list's own statement and binds its values positionally in order, so the order
        // of rows matches what the user sees.
        const SqlPrikaz p = prikaz_dochazky(pracovnik, mesic);
        QSqlQuery q(dm.dbData());
        q.prepare(p.text);
        for (const QVariant& h : p.hodnoty)
            q.addBindValue(h);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList radky;
        // HODIN goes through QString::arg on a double, so 8.0 prints as "8" and an empty day's
        // hours as "0".
        while (q.next())
            radky << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(q.value("DEN").toInt())
                         .arg(q.value("DENN").toString())
                         .arg(q.value("TYP").toInt())
                         .arg(q.value("CINNOST").toString())
                         .arg(q.value("HODIN").toDouble());
        return radky;
    }
};

} // namespace

// All three cases rebuild the same worker's same month, so a size of 30 after each one shows the
// month is replaced. Day 1 is a Wednesday and day 4 a Saturday. A day the choice does not cover
// gets an empty activity and 0 hours.
TEST_F(DochazkaVDatabazi, CreatingAMonthWritesEveryDayAndReplacesWhatWasThere)
{
    const struct {
        const char* nazev;
        VolbaVytvoreni volba;
        const char *pondeli, *sobota;
    } pripady[] = {
        {"working days", {QStringLiteral("P"), true, false}, "1|Středa|0|P|8", "4|Sobota|0||0"},
        {"weekends only", {QStringLiteral("K"), false, true}, "1|Středa|0||0", "4|Sobota|0|K|4.5"},
        {"every day, not worked", {QStringLiteral("D"), true, true}, "1|Středa|0|D|-8", "4|Sobota|0|D|-8"},
    };
    for (const auto& p : pripady) {
        // The result is the number of rows written, one per day of the month.
        const auto radku = vytvor_mesic(dm.dbData(), 7, 2026, 4, p.volba);
        ASSERT_TRUE(radku.ok()) << radku.chyba().toStdString();
        EXPECT_EQ(*radku, 30) << p.nazev;
        const QStringList duben = mesic(7, 4);
        ASSERT_EQ(duben.size(), 30) << p.nazev << ": the month is replaced, not added to";
        // Index 0 is day 1 and index 3 is day 4, because a freshly created month has exactly one
        // main line per day.
        EXPECT_EQ(duben.at(0), QString::fromUtf8(p.pondeli)) << p.nazev;
        EXPECT_EQ(duben.at(3), QString::fromUtf8(p.sobota)) << p.nazev;
    }
    // Easter Monday is a weekday like any other: the schedule, not the creation, knows holidays.
    vloz(QStringLiteral("SVATKY"), {{QStringLiteral("DATUM"), QDate(2026, 4, 6)}, {QStringLiteral("NAZEV"), QStringLiteral("Velikonoční pondělí")}});
    // Rebuilt after the holiday row exists. Day 6, at index 5, still gets P with 8 hours.
    ASSERT_TRUE(vytvor_mesic(dm.dbData(), 7, 2026, 4, {QStringLiteral("P"), true, false}).ok());
    EXPECT_EQ(mesic(7, 4).at(5), QStringLiteral("6|Pondělí|0|P|8"));
    // Only April was created, so February of this worker has no rows.
    EXPECT_EQ(mesic(7, 2).size(), 0);
    // February 2024 has 29 days, so 29 rows are written.
    EXPECT_EQ(*vytvor_mesic(dm.dbData(), 7, 2024, 2, {QStringLiteral("P"), true, false}), 29) << "a leap February";
}

TEST_F(DochazkaVDatabazi, AFailedCreationLeavesTheMonthAsItWas)
{
    ASSERT_TRUE(vytvor_mesic(dm.dbData(), 7, 2026, 4, {QStringLiteral("P"), true, false}).ok());
    // Snapshot of a good month that each failing call below must leave untouched.
    const QStringList pred = mesic(7, 4);
    const struct {
        const char* nazev;
        int mesic;
        VolbaVytvoreni volba;
        const char* chyba;
    } pripady[] = {
        {"an activity not in the codebook", 4, {QStringLiteral("X' OR '1'='1"), true, false},
         "Činnost „X' OR '1'='1“ není v číselníku docházkových činností."},
        {"no kind of day", 4, {QStringLiteral("P"), false, false}, "Zvolte pracovní dny, soboty a neděle nebo obojí."},
        {"month 13", 13, {QStringLiteral("P"), true, false}, "Měsíc musí být 1 až 12, ne 13."},
    };
    for (const auto& p : pripady) {
        const auto radku = vytvor_mesic(dm.dbData(), 7, 2026, p.mesic, p.volba);
        EXPECT_EQ(radku.chyba(), QString::fromUtf8(p.chyba)) << p.nazev;
        // Compared against the snapshot even for month 13, so a failure in any check changes
        // nothing in April.
        EXPECT_EQ(mesic(7, 4), pred) << p.nazev;
    }
}

TEST_F(DochazkaVDatabazi, ABatchCreatesTheMonthOfEveryWorkerGivenAndNoOtherMonth)
{
    // Worker 2's April already holds D lines. Being in the batch, it must end up with P, showing
    // the batch replaces what was there.
    ASSERT_TRUE(vytvor_mesic(dm.dbData(), 2, 2026, 4, {QStringLiteral("D"), true, true}).ok());
    ASSERT_TRUE(vytvor_mesic(dm.dbData(), 1, 2026, 5, {QStringLiteral("D"), true, true}).ok());
    // Worker 4 lies between the numbers of the batch, 9 after them.
    for (const int mimo : {4, 9})
        ASSERT_TRUE(vytvor_mesic(dm.dbData(), mimo, 2026, 4, {QStringLiteral("D"), true, true}).ok());
    // The list is unsorted and repeats 2. Four distinct workers times 30 days gives 120 rows.
    const auto radku = vytvor_mesice(dm.dbData(), {5, 1, 2, 3, 2}, 2026, 4, {QStringLiteral("P"), true, false});
    ASSERT_TRUE(radku.ok()) << radku.chyba().toStdString();
    EXPECT_EQ(*radku, 120) << "a number given twice is created once";
    for (const int pracovnik : {1, 2, 3, 5}) {
        EXPECT_EQ(mesic(pracovnik, 4).size(), 30) << pracovnik;
        EXPECT_EQ(mesic(pracovnik, 4).at(0), QStringLiteral("1|Středa|0|P|8")) << pracovnik;
    }
    // Worker 1's May was created earlier and keeps its 31 lines, because the batch touches only
    // April.
    EXPECT_EQ(mesic(1, 5).size(), 31) << "another month stays";
    for (const int mimo : {4, 9})
        EXPECT_EQ(mesic(mimo, 4).at(0), QStringLiteral("1|Středa|0|D|-8")) << mimo << " is outside the batch";
}

TEST_F(DochazkaVDatabazi, AdditionalLinesComeAndGoWhileMainLinesStay)
{
    ASSERT_TRUE(vytvor_mesic(dm.dbData(), 7, 2026, 4, {QStringLiteral("P"), true, false}).ok());
    // Adds a second line to day 3 and returns its ID, which the later edit and delete use.
    const auto pridany = pridej_radek(dm.dbData(), 7, 2026, 4, {3, QStringLiteral("D"), QStringLiteral("lékař"), -2.5});
    ASSERT_TRUE(pridany.ok()) << pridany.chyba().toStdString();
    QStringList duben = mesic(7, 4);
    ASSERT_EQ(duben.size(), 31);
    // Day 3's main line is at index 2, and the added line, TYP 1, follows it at index 3.
    EXPECT_EQ(duben.at(3), QStringLiteral("3|pátek|1|D|-2.5")) << "after the main line of its day";

    // Only worker 7 has attendance here, so day and type alone select the single main line of day
    // 3.
    const int hlavni = sql_value(dm.dbData(), QStringLiteral("DOCHAZKA"), QStringLiteral("ID"),
                                  {QStringLiteral("DEN=3 AND TYP=0"), {}})->toInt();
    EXPECT_EQ(smaz_radek(dm.dbData(), hlavni).chyba(), QStringLiteral("Smazat lze jen přidaný řádek docházky, ne řádek dne."));
    // Editing a main line changes what it says, never its day.
    ASSERT_TRUE(oprav_radek(dm.dbData(), hlavni, 2026, 4, {20, QStringLiteral("K"), QStringLiteral("půl dne"), 4}).ok());
    // An added line does move. On day 5 it follows that day's main line, so days 1 to 4 fill
    // indices 0-3, the main line of day 5 is at 4, and the added line is at 5.
    ASSERT_TRUE(oprav_radek(dm.dbData(), *pridany, 2026, 4, {5, QStringLiteral("D"), {}, -1}).ok());
    duben = mesic(7, 4);
    EXPECT_EQ(duben.at(2), QStringLiteral("3|pátek|0|K|4"));
    EXPECT_EQ(duben.at(5), QStringLiteral("5|neděle|1|D|-1"));
    // April has no day 31, so moving the added line there is refused.
    EXPECT_FALSE(oprav_radek(dm.dbData(), *pridany, 2026, 4, {31, QStringLiteral("D"), {}, -1}).ok());

    ASSERT_TRUE(smaz_radek(dm.dbData(), *pridany).ok());
    EXPECT_EQ(mesic(7, 4).size(), 30);
    // Clearing returns the count of removed lines, the 30 main lines left once the added one is
    // gone.
    EXPECT_EQ(*vynuluj_mesic(dm.dbData(), 7, 4), 30);
    EXPECT_FALSE(*ma_dochazku(dm.dbData(), 7, 4));
}

TEST_F(DochazkaVDatabazi, TheWorkersOfAMonthAreThoseEmployedInIt)
{
    // Used as the empty date in both columns, and expected to behave like NULL.
    const QDate nic(1899, 12, 30);
    const struct {
        int cislo;
        QVariant od, do_;
    } pracovnici[] = {
        {1, QVariant(), QVariant()},
        {2, QDate(2020, 1, 1), QDate(2026, 3, 31)},  // gone before April
        {3, QDate(2026, 4, 30), QVariant()},         // came on the last day
        {4, QDate(2026, 5, 1), QVariant()},          // comes in May
        {5, QDate(2020, 1, 1), QDate(2026, 4, 1)},   // gone on the first day
        {6, nic, nic},                               // both dates empty
    };
    for (const auto& p : pracovnici)
        vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), p.cislo}, {QStringLiteral("ZAM_OD"), p.od}, {QStringLiteral("ZAM_DO"), p.do_}});
    const auto duben = pracovnici_v_mesici(dm.dbData(), 2026, 4);
    ASSERT_TRUE(duben.ok()) << duben.chyba().toStdString();
    // Workers 2 and 4 are excluded, and the rest come in ascending number.
    EXPECT_EQ(*duben, (QList<int>{1, 3, 5, 6}));
}
