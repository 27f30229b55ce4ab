#include "core/filtr.h"

#include <gtest/gtest.h>

namespace {

using F = FiltrAgendy::Druh;

FiltrAgendy filtr(const char* nazev, const char* popisek, F druh, const char* sloupec = "")
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    return f;
}

// A panel as a codebook and the address book declare theirs: texts, a range whose upper
// bound has no caption, a number with a default, a check box, and a list hanging on another.
QList<FiltrAgendy> panel()
{
    FiltrAgendy nazev = filtr("scNazev", "Název", F::Obsahuje, "NAZEV");
    nazev.dalsi_sloupce = {QStringLiteral("ZKRATKA")};
    FiltrAgendy cislo = filtr("scCislo", "Číslo", F::Rovno, "CISLO");
    cislo.cislo = true;
    cislo.vychozi = QStringLiteral("0");
    FiltrAgendy ukol = filtr("scUkol", "Má úkol", F::Zaskrtnuti);
    ukol.podminka = QStringLiteral("UKOLY IS NOT NULL");
    FiltrAgendy pripomenout = filtr("scPripomenout", "Má připomenout", F::Zaskrtnuti);
    FiltrAgendy rozsah = filtr("scRozsah", "", F::Volba);
    rozsah.polozky = {QStringLiteral("Vše"), QStringLiteral("Jenom dnes")};
    rozsah.podminky = {QStringLiteral("PRIPOMENOUT IS NOT NULL"), QStringLiteral("PRIPOMENOUT = CURRENT_DATE")};
    rozsah.vychozi = QStringLiteral("Vše");
    rozsah.zavisi_na = QStringLiteral("scPripomenout");
    return {nazev, filtr("scIc", "IČO", F::Zacina, "IC"), filtr("scSuOd", "SU od-do", F::Od, "SU"),
            filtr("scSuDo", "", F::Do, "SU"), cislo, ukol, pripomenout, rozsah};
}

enum { Nazev, Ic, SuOd, SuDo, Cislo, Ukol, Pripomenout, Rozsah, Pocet };

StavFiltru stav(std::initializer_list<std::pair<int, HodnotaFiltru>> hodnoty, bool negativni = false, bool souctovy = false)
{
    StavFiltru s;
    for (int i = 0; i < Pocet; ++i)
        s.hodnoty << HodnotaFiltru{i == Cislo ? QStringLiteral("0") : QString(), false, i == Rozsah ? 0 : -1};
    for (const auto& [index, hodnota] : hodnoty)
        s.hodnoty[index] = hodnota;
    s.negativni = negativni;
    s.souctovy = souctovy;
    return s;
}

HodnotaFiltru text(const char* t) { return {QString::fromUtf8(t)}; }
HodnotaFiltru zaskrtnuto() { return {{}, true}; }
HodnotaFiltru volba(int v) { return {{}, false, v}; }

} // namespace

TEST(Filtr, ConditionsFollowWhatTheUserSetWithEveryValueBound)
{
    const QString select = QStringLiteral("SELECT * FROM T");
    const QString like = QStringLiteral("UPPER(%1) LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\'");
    const struct {
        const char* nazev;
        StavFiltru stav;
        QString where; // after select, before the order
        QVariantList hodnoty;
    } pripady[] = {
        {"nothing set", stav({}), {}, {}},
        {"defaults and blanks add nothing", stav({{Nazev, text("  ")}, {Cislo, text("0")}, {Rozsah, volba(0)}}), {}, {}},
        {"contains in any of its columns, % and _ literal", stav({{Nazev, text("10%_a")}}),
         QStringLiteral(" WHERE (%1 OR %2)").arg(like.arg("NAZEV"), like.arg("ZKRATKA")),
         {"%10\\%\\_A%", "%10\\%\\_A%"}},
        {"prefix", stav({{Ic, text("12_")}}), QStringLiteral(" WHERE (%1)").arg(like.arg("IC")), {"12\\_%"}},
        {"number range", stav({{SuOd, text("311")}, {SuDo, text(" 400 ")}}), " WHERE (SU >= ?) AND (SU <= ?)",
         {311LL, 400LL}},
        {"from only", stav({{SuOd, text("500")}}), " WHERE (SU >= ?)", {500LL}},
        {"a number other than the default", stav({{Cislo, text("7")}}), " WHERE (CISLO = ?)", {7LL}},
        {"check box", stav({{Ukol, zaskrtnuto()}}), " WHERE (UKOLY IS NOT NULL)", {}},
        {"check box without a condition of its own", stav({{Pripomenout, zaskrtnuto()}, {Rozsah, volba(1)}}),
         " WHERE (PRIPOMENOUT = CURRENT_DATE)", {}},
        {"choice while its box is off", stav({{Rozsah, volba(1)}}), {}, {}},
        {"OR of several", stav({{Ukol, zaskrtnuto()}, {SuOd, text("5")}}, false, true),
         " WHERE (SU >= ?) OR (UKOLY IS NOT NULL)", {5LL}},
        {"negation keeps rows whose columns are NULL", stav({{Ukol, zaskrtnuto()}, {SuOd, text("5")}}, true),
         " WHERE ((SU >= ?) AND (UKOLY IS NOT NULL)) IS NOT TRUE", {5LL}},
        {"negated sum", stav({{Ukol, zaskrtnuto()}, {SuOd, text("5")}}, true, true),
         " WHERE ((SU >= ?) OR (UKOLY IS NOT NULL)) IS NOT TRUE", {5LL}},
        {"negation without a condition does nothing", stav({}, true), {}, {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const SqlPrikaz dotaz = prikaz_filtru(select, panel(), p.stav, QStringLiteral("ORDER BY ID"));
        EXPECT_EQ(dotaz.text, select + p.where + QStringLiteral(" ORDER BY ID"));
        EXPECT_EQ(dotaz.hodnoty, p.hodnoty);
    }
}

TEST(Filtr, WordsAndWhetherAnythingIsSet)
{
    const struct {
        const char* nazev;
        StavFiltru stav;
        const char* slovy;
        bool zadan; // something "Vše" clears
    } pripady[] = {
        {"nothing", stav({{Cislo, text("0")}}), "", false},
        {"text and range read as one part", stav({{Nazev, text("výr")}, {SuOd, text("311")}, {SuDo, text("400")}}),
         "Název „výr“, SU od-do „311–400“", true},
        {"upper bound only", stav({{SuDo, text("400")}}), "SU od-do „–400“", true},
        {"check box and its choice", stav({{Pripomenout, zaskrtnuto()}, {Rozsah, volba(1)}}),
         "Má připomenout, Jenom dnes", true},
        {"the default choice says nothing", stav({{Pripomenout, zaskrtnuto()}, {Rozsah, volba(0)}}), "Má připomenout",
         true},
        {"summed and negated", stav({{Ukol, zaskrtnuto()}, {Ic, text("12")}}, true, true), "mimo: IČO „12“ nebo Má úkol",
         true},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        EXPECT_EQ(popis_filtru(panel(), p.stav), QString::fromUtf8(p.slovy));
        EXPECT_EQ(je_filtr_zadan(panel(), p.stav), p.zadan);
    }
}

// A fixed filter (the book of a list) stays an AND condition beside the others, however the
// switches join and negate them, and is nothing "Vše" would clear.
TEST(Filtr, AFixedFilterStandsBesideTheSwitchedConditions)
{
    QList<FiltrAgendy> filtry = panel();
    filtry[Cislo].pevny = true;
    const QString select = QStringLiteral("SELECT * FROM T");
    const struct {
        const char* nazev;
        StavFiltru stav;
        const char* where;
        QVariantList hodnoty;
        bool zadan;
    } pripady[] = {
        {"fixed alone", stav({{Cislo, text("2")}}), " WHERE (CISLO = ?)", {2LL}, false},
        {"at its default it adds nothing", stav({{Cislo, text("0")}, {SuOd, text("5")}}, true), " WHERE ((SU >= ?)) IS NOT TRUE",
         {5LL}, true},
        {"negation leaves it out", stav({{Cislo, text("2")}, {SuOd, text("5")}}, true),
         " WHERE (CISLO = ?) AND (((SU >= ?)) IS NOT TRUE)", {2LL, 5LL}, true},
        {"the sum joins the others only", stav({{Cislo, text("2")}, {SuOd, text("5")}, {Ukol, zaskrtnuto()}}, false, true),
         " WHERE (CISLO = ?) AND ((SU >= ?) OR (UKOLY IS NOT NULL))", {2LL, 5LL}, true},
        {"negated sum", stav({{Cislo, text("2")}, {SuOd, text("5")}, {Ukol, zaskrtnuto()}}, true, true),
         " WHERE (CISLO = ?) AND (((SU >= ?) OR (UKOLY IS NOT NULL)) IS NOT TRUE)", {2LL, 5LL}, true},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const SqlPrikaz dotaz = prikaz_filtru(select, filtry, p.stav, QString());
        EXPECT_EQ(dotaz.text, select + QString::fromLatin1(p.where));
        EXPECT_EQ(dotaz.hodnoty, p.hodnoty);
        EXPECT_EQ(je_filtr_zadan(filtry, p.stav), p.zadan);
    }
}
