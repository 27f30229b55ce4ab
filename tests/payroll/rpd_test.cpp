/*
 * Tests the working-time calendar helpers and their storage. den_rpd classifies each day of a
 * month, and prepsat_den decides whether Enter may fill the next day. rozloz_fond and spoj_fond
 * turn the stored semicolon-separated text into exactly dni_fondu day values and back. The minute
 * totals and chyby_rpd then check a whole calendar. The fixture tests read holidays and load, save
 * and find calendars through dm.dbData(), checking that a malformed day never reaches the table.
 */
#include "core/kalendar.h"
#include "otevrena_firma.h"
#include "payroll/rpd.h"

using Druh = DenRpd::Druh;

TEST(Rpd, TheDayRowsOfAMonthKnowWeekendsHolidaysAndDaysThatDoNotExist)
{
    // One holiday falls on a Saturday, 6 May 2023, to show a holiday is reported as Svatek rather
    // than Vikend.
    const QSet<QDate> svatky{QDate(2023, 5, 1), QDate(2023, 5, 6)};
    // 29 to 31 February 2023 and 31 April do not exist and get the "======" label, 29 February
    // 2024 exists as a leap day, and a date in 1899 is also reported as not existing.
    const struct {
        int rok, mesic, den;
        Druh druh;
        const char* popisek;
    } pripady[] = {
        {2023, 2, 28, Druh::Pracovni, "úterý"},      {2023, 2, 29, Druh::Neexistuje, "======"},
        {2023, 2, 30, Druh::Neexistuje, "======"},   {2023, 2, 31, Druh::Neexistuje, "======"},
        {2024, 2, 29, Druh::Pracovni, "čtvrtek"},    {2023, 4, 31, Druh::Neexistuje, "======"},
        {2023, 5, 1, Druh::Svatek, "pondělí"},       {2023, 5, 6, Druh::Svatek, "sobota"},
        {2023, 5, 7, Druh::Vikend, "neděle"},        {1899, 1, 2, Druh::Neexistuje, "======"},
    };
    // The date is streamed on failure because all cases share one test.
    for (const auto& p : pripady) {
        const DenRpd den = den_rpd(p.rok, p.mesic, p.den, svatky);
        EXPECT_EQ(den.druh, p.druh) << p.den << "." << p.mesic << "." << p.rok;
        EXPECT_EQ(den.popisek, QString::fromUtf8(p.popisek)) << p.den << "." << p.mesic << "." << p.rok;
    }
}

TEST(Rpd, EnterFillsTheNextDayOnlyWhereTheOptionsAllowIt)
{
    // The days are built directly so prepsat_den is tested without a calendar.
    const DenRpd pracovni{Druh::Pracovni, QStringLiteral("pondělí")};
    const DenRpd sobota{Druh::Vikend, QStringLiteral("sobota")};
    const DenRpd svatek{Druh::Svatek, QStringLiteral("středa")};
    const DenRpd chybi{Druh::Neexistuje, QStringLiteral("======")};
    // Per the cases, i_volne lets Enter fill weekends and holidays, i_vyplnene lets it overwrite a
    // day already holding a non-zero time, a filled Saturday needs both, and a day the month lacks
    // is never filled.
    const struct {
        const char* nazev;
        DenRpd den;
        const char* hodnota;
        bool i_volne, i_vyplnene, prepsat;
    } pripady[] = {
        {"Friday 1 to Saturday 2, options off", sobota, "0:00", false, false, false},
        {"Saturday with weekends overwritten", sobota, "0:00", true, false, true},
        {"a holiday counts as a weekend", svatek, "0:00", false, false, false},
        {"a holiday with weekends overwritten", svatek, "0:00", true, false, true},
        {"an empty working day", pracovni, "0:00", false, false, true},
        {"a filled working day is kept", pracovni, "7:30", false, false, false},
        {"a filled working day overwritten", pracovni, "7:30", false, true, true},
        {"a filled Saturday needs both options", sobota, "4:00", true, false, false},
        {"a filled Saturday with both options", sobota, "4:00", true, true, true},
        {"a day the month does not have", chybi, "0:00", true, true, false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(prepsat_den(p.den, QString::fromLatin1(p.hodnota), p.i_volne, p.i_vyplnene), p.prepsat) << p.nazev;
}

TEST(Rpd, AStoredFundTextAlwaysOpensAsThirtyOneDays)
{
    // Worked cases: an empty text gives zeros from day 1, "8:00" from day 2, three values from day
    // 4.
    const struct {
        const char* text;
        int prvni_nula; // the first day read as 0:00 because the text did not reach it
    } pripady[] = {{"", 1}, {"8:00", 2}, {"8:00;8:00;8:00", 4}};
    for (const auto& p : pripady) {
        const QStringList dny = rozloz_fond(QString::fromLatin1(p.text));
        // The list always has dni_fondu entries, padded with nulovy_fond.
        ASSERT_EQ(dny.size(), dni_fondu) << p.text;
        for (int d = p.prvni_nula; d <= dni_fondu; ++d)
            EXPECT_EQ(dny.at(d - 1), nulovy_fond) << p.text << " day " << d;
    }
    // Forty values are cut down to dni_fondu rather than kept.
    const QStringList dlouhy = rozloz_fond(QStringList(40, QStringLiteral("1:00")).join(QLatin1Char(';')));
    EXPECT_EQ(dlouhy.size(), dni_fondu);
    // Joining a parsed list writes every day, so a one-value source still comes back with
    // dni_fondu - 1 separators.
    EXPECT_EQ(spoj_fond(rozloz_fond(QStringLiteral("8:00"))).count(QLatin1Char(';')), dni_fondu - 1);
}

TEST(Rpd, TotalsOfTheMonthAndTheYearAndTheDayThatSpoilsThem)
{
    // March 2027: 1st is a Monday; 22 working days of 8 hours.
    Rpd rpd = prazdny_rpd(2027, 1);
    rpd.nazev = QStringLiteral("Jednosměnný");
    int pracovnich = 0;
    // den_rpd gets no holidays here, so March 2027 counts 23 weekdays: four full weeks of five
    // plus 29 to 31 March.
    for (int d = 1; d <= 31; ++d)
        if (den_rpd(2027, 3, d, {}).druh == Druh::Pracovni) {
            rpd.fondy[2][d - 1] = QStringLiteral("8:00");
            ++pracovnich;
        }
    ASSERT_EQ(pracovnich, 23);
    rpd.fondy[2][30] = nulovy_fond; // 31 March off: 22 days remain
    // 22 days of 8:00 are 22 × 480 = 10560 minutes, shown as 176:00.
    EXPECT_EQ(text_z_minut(*minuty_mesice(rpd, 3)), QStringLiteral("176:00"));
    rpd.fondy[0][4] = QStringLiteral("7:30");
    // Adding 7:30 on 5 January gives 176:00 + 7:30 = 183:30 for the year.
    EXPECT_EQ(text_z_minut(*minuty_roku(rpd)), QStringLiteral("183:30"));
    EXPECT_TRUE(chyby_rpd(rpd, QStringLiteral("1")).isEmpty());

    // A dot instead of a colon on 10 February spoils the year total with an error naming the day
    // and month, while March alone still adds up.
    rpd.fondy[1][9] = QStringLiteral("8.00");
    const auto rok = minuty_roku(rpd);
    ASSERT_FALSE(rok.ok());
    EXPECT_EQ(rok.chyba(), QStringLiteral("Den 10. (únor): „8.00“ není doba ve tvaru hodiny:minuty (např. 8:00)."));
    EXPECT_TRUE(minuty_mesice(rpd, 3).ok()) << "the other months still add up";
    // With number "0", chyby_rpd lists the number error first, then the year total's error.
    EXPECT_EQ(chyby_rpd(rpd, QStringLiteral("0")), (QStringList{QStringLiteral("Číslo musí být > 0."), rok.chyba()}));
    rpd.nazev.clear();
    // An empty name is the first error reported.
    EXPECT_EQ(chyby_rpd(rpd, QStringLiteral("1")).first(), QStringLiteral("Údaj <Název> musí být vyplněn."));
}

TEST(Rpd, TheListFilterIsBound)
{
    // The filter text must not appear in the statement; it travels among the two bound values.
    const SqlPrikaz p = prikaz_rpd(QStringLiteral("O'Brien"), 2027);
    EXPECT_FALSE(p.text.contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(p.text.endsWith(QStringLiteral("ORDER BY ROK DESC, CISLO")));
    EXPECT_EQ(p.hodnoty.size(), 2);
}

namespace {

class RpdVDatabazi : public OtevrenaFirma {};

} // namespace

TEST_F(RpdVDatabazi, HolidaysAreTheCodebooksDatesAndTheFixedList)
{
    // One codebook date in 2014 and one in 2015.
    vloz(QStringLiteral("SVATKY"), {{QStringLiteral("DATUM"), QDate(2014, 7, 1)}, {QStringLiteral("NAZEV"), QStringLiteral("Firemní den")}});
    vloz(QStringLiteral("SVATKY"), {{QStringLiteral("DATUM"), QDate(2015, 7, 6)}, {QStringLiteral("NAZEV"), QStringLiteral("Jan Hus")}});
    // svatky_roku joins the year's codebook dates with the fixed list, 28 October among them, and
    // leaves out other years and ordinary days.
    const auto svatky = svatky_roku(dm.dbData(), 2014);
    ASSERT_TRUE(svatky.ok()) << svatky.chyba().toStdString();
    EXPECT_TRUE(svatky->contains(QDate(2014, 7, 1))) << "from the codebook";
    EXPECT_TRUE(svatky->contains(QDate(2014, 10, 28))) << "from the fixed list";
    EXPECT_FALSE(svatky->contains(QDate(2015, 7, 6))) << "another year";
    EXPECT_FALSE(svatky->contains(QDate(2014, 7, 2)));
}

TEST_F(RpdVDatabazi, AShortFundTextLoadsAndAMalformedDayIsNeverStored)
{
    // Only FOND1 is given, with two days; the other months stay NULL.
    const int id = vloz(QStringLiteral("RPD"), {{QStringLiteral("ROK"), 2027},
                                                {QStringLiteral("CISLO"), 3},
                                                {QStringLiteral("NAZEV"), QStringLiteral("Krátký")},
                                                {QStringLiteral("FOND1"), QStringLiteral("8:00;8:00")}});
    auto rpd = nacti_rpd(dm.dbData(), id);
    ASSERT_TRUE(rpd.ok()) << rpd.chyba().toStdString();
    // Days a short text does not reach read as 0:00, and a NULL month as 31 zeros.
    EXPECT_EQ(rpd->fondy[0].mid(0, 3), (QStringList{"8:00", "8:00", "0:00"}));
    EXPECT_EQ(rpd->fondy[11], QStringList(31, QStringLiteral("0:00"))) << "a NULL month";
    // With only number 3 stored, the next free number is 4.
    EXPECT_EQ(*dalsi_cislo_rpd(dm.dbData()), 4);

    // "8:0" is refused: the save fails and the stored day remains 0:00.
    rpd->fondy[0][2] = QStringLiteral("8:0");
    EXPECT_FALSE(uloz_rpd(dm.dbData(), *rpd).ok());
    EXPECT_EQ(najdi_rpd(dm.dbData(), 3, 2027)->fondy[0][2], QStringLiteral("0:00"));

    rpd->fondy[0][2] = QStringLiteral("12:45");
    ASSERT_TRUE(uloz_rpd(dm.dbData(), *rpd).ok());
    const auto ulozeny = najdi_rpd(dm.dbData(), 3, 2027);
    ASSERT_TRUE(ulozeny.ok());
    // The save updates the existing row, so the id is unchanged.
    EXPECT_EQ(ulozeny->id, id);
    EXPECT_EQ(ulozeny->fondy[0][2], QStringLiteral("12:45"));
    // dny_rpd gives one "d.M.yyyy=time" entry for each day of the year, 365 for 2027; index 2 is 3
    // January.
    const QStringList dny = dny_rpd(*ulozeny);
    EXPECT_EQ(dny.size(), 365);
    EXPECT_EQ(dny.at(2), QStringLiteral("3.1.2027=12:45"));
    // A number with no calendar in that year gives an error naming both.
    EXPECT_EQ(najdi_rpd(dm.dbData(), 3, 2026).chyba(), QStringLiteral("Pracovní kalendář číslo 3 na rok 2026 neexistuje."));
}
