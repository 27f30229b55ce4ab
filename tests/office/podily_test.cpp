/*
 * Tests the calculation and upkeep of persons' entitlements ("podíly") and their drawings, stored
 * in MP_PODILY. The fixture helpers write persons and drawings straight through uloz_osobu and
 * uloz_cerpani. The tests then read the results back through naroky_osob, celkem, the grid query
 * from prikaz_osob and the description texts of the filters. Other tests check the deletion rules
 * and the takeover of drawings from a T7 journal written into a temporary folder. That takeover
 * has to add each journal line only once and report the lines it skips.
 */
#include "core/cisla.h"
#include "legacy/denik_t7.h"
#include "office/podily.h"
#include "otevrena_firma.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class Podily : public OtevrenaFirma {
protected:
    // Id 0 makes a new person. Only the ZAK_VLA and TRA_VLA entitlements are set, and the PRE
    // columns are zero. A failure is a non-fatal expectation, so the helper returns 0 and the test
    // goes on.
    int osoba(int cislo, const QString& jmeno, double zak, double tra)
    {
        const auto id = uloz_osobu(dm.dbData(), 0,
                                   {{QStringLiteral("CISLO"), cislo}, {QStringLiteral("ADRESA1"), jmeno},
                                    {QStringLiteral("KOD"), 0}, {QStringLiteral("ZAK_VLA"), zak},
                                    {QStringLiteral("ZAK_PRE"), 0}, {QStringLiteral("TRA_VLA"), tra},
                                    {QStringLiteral("TRA_PRE"), 0}});
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.nebo(0);
    }

    // The drawing is dated the first of its accounting month. typ picks which drawn sum it counts
    // in: 0 in zak_cer and 1 in tra_cer, as the case table below shows.
    void cerpani(int id_osoby, int typ, int mesic, int rok, double kc)
    {
        const auto id = uloz_cerpani(dm.dbData(), 0, id_osoby,
                                     {{QStringLiteral("DATUM"), QDate(rok, mesic, 1)}, {QStringLiteral("DOKLAD"), 1},
                                      {QStringLiteral("TYP"), typ}, {QStringLiteral("MES_ZUCT"), mesic},
                                      {QStringLiteral("ROK_ZUCT"), rok}, {QStringLiteral("KC"), kc},
                                      {QStringLiteral("POPIS"), QStringLiteral("Výplata")}});
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
    }

    // Counts every drawing row, whoever it belongs to, so the tests can see that a refused or
    // repeated operation wrote or deleted nothing.
    int pocet_cerpani()
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM MP_PODILY")) && q.next());
        return q.value(0).toInt();
    }
};

} // namespace

// The drawn sums follow the drawing filters; a person without any drawing has 0, not nothing,
// so the remainder and the totals are numbers too.
TEST_F(Podily, RemaindersFollowTheDrawingFiltersAndPersonsWithoutDrawingsHaveZero)
{
    // Novák's entitlement is 10000 + 5000.5 = 15000.5. With the 2000 of the second person, the
    // total is 17000.5.
    const int novak = osoba(1, QStringLiteral("Novák Jiří"), 10000, 5000.5);
    osoba(2, QStringLiteral("Čermáková Růžena"), 2000, 0);
    cerpani(novak, 0, 3, 2024, 1000);
    cerpani(novak, 1, 11, 2024, 500.25);
    cerpani(novak, 0, 3, 2025, 300);

    struct Pripad {
        const char* nazev;
        FiltrCerpani filtr;
        double zak_cer, tra_cer;
        bool zbyva;
    };
    // The FiltrCerpani fields are, in order, up to the end of a year, a single year and a month,
    // as popis_cerpani shows further down. For example, the end of 2024 leaves out the 300 drawn
    // in 2025. Month 3 alone adds March of both years: 1000 + 300.
    const Pripad pripady[] = {
        {"bez filtru", {}, 1300, 500.25, true},
        {"ke konci roku 2024", {2024, {}, {}}, 1000, 500.25, true},
        {"ke konci roku 2023", {2023, {}, {}}, 0, 0, true},
        {"rok 2025", {{}, 2025, {}}, 300, 0, false},
        {"měsíc 3", {{}, {}, 3}, 1300, 0, false},
        {"měsíc 3 roku 2024", {{}, 2024, 3}, 1000, 0, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const auto naroky = naroky_osob(dm.dbData(), {}, p.filtr);
        ASSERT_TRUE(naroky.ok()) << naroky.chyba().toStdString();
        ASSERT_EQ(naroky->size(), 2);
        const NarokOsoby& n = naroky->at(0);
        EXPECT_EQ(n.cislo, 1);
        EXPECT_DOUBLE_EQ(n.zak_cer, p.zak_cer);
        EXPECT_DOUBLE_EQ(n.tra_cer, p.tra_cer);
        // For the end of 2024 the remainder is 15000.5 − 1000 − 500.25 = 13500.25.
        EXPECT_DOUBLE_EQ(n.zby(), 15000.5 - p.zak_cer - p.tra_cer);
        // The person without drawings still gets a number: 0 drawn and the whole 2000 left.
        EXPECT_DOUBLE_EQ(naroky->at(1).cer(), 0);
        EXPECT_DOUBLE_EQ(naroky->at(1).zby(), 2000);
        const NarokOsoby c = celkem(*naroky);
        EXPECT_DOUBLE_EQ(c.nar(), 17000.5);
        EXPECT_DOUBLE_EQ(c.zby(), 17000.5 - p.zak_cer - p.tra_cer);
        // The remainder is shown only with no filter or with an end-of-year filter. A single year
        // or month hides it, because it would not be a true balance.
        EXPECT_EQ(zbyva_viditelne(p.filtr), p.zbyva);
    }

    // The grid reads the computed columns straight from the query: the person without
    // drawings has zeros there, not NULLs.
    const SqlPrikaz sql = prikaz_osob({}, {});
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.prepare(sql.text));
    // The values are bound in the order of sql.hodnoty, matching the positional placeholders in
    // sql.text.
    for (const QVariant& h : sql.hodnoty)
        q.addBindValue(h);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // Rows come by person number, so the second row is the person without drawings.
    ASSERT_TRUE(q.next() && q.next());
    for (const char* pole : {"C_ZAK_CER", "C_TRA_CER", "C_CER", "C_ZBY", "C_TRA_ZBY"}) {
        EXPECT_FALSE(q.value(QString::fromLatin1(pole)).isNull()) << pole;
        // C_ZBY equals that person's 2000 entitlement. Every drawn column, and C_TRA_ZBY with its
        // zero transformation share, must be 0, not NULL.
        EXPECT_DOUBLE_EQ(q.value(QString::fromLatin1(pole)).toDouble(), QByteArray(pole) == "C_ZBY" ? 2000 : 0) << pole;
    }
}

TEST_F(Podily, PersonFiltersAndTheirReportTexts)
{
    osoba(1, QStringLiteral("Novák Jiří"), 1, 0);
    osoba(5, QStringLiteral("Nováková Eva"), 1, 0);
    const int znacena = osoba(9, QStringLiteral("Dvořák Petr"), 1, 0);
    // Saving with an existing id updates that person. Only number 9 gets code 3 and a mark.
    ASSERT_TRUE(uloz_osobu(dm.dbData(), znacena,
                           {{QStringLiteral("CISLO"), 9}, {QStringLiteral("ADRESA1"), QStringLiteral("Dvořák Petr")},
                            {QStringLiteral("KOD"), 3}, {QStringLiteral("ZNACKY"), QStringLiteral("dědic")}})
                    .ok());
    struct Pripad {
        const char* nazev;
        FiltrOsob filtr;
        QList<int> cisla;
        QString popis;
    };
    FiltrOsob podle_jmena;
    podle_jmena.trideni = TrideniOsob::Osoba;
    FiltrOsob jmeno;
    jmeno.osoba = QStringLiteral("NOVÁK%");
    FiltrOsob rozsah;
    rozsah.cislo_od = 2;
    rozsah.cislo_do = 9;
    FiltrOsob kod;
    kod.kod = 3;
    kod.ma_znacku = true;
    // The default order is by number. Name order puts Dvořák first. The number range includes both
    // ends, so 9 is in and 1 is out. An empty filter describes as an empty string, and each
    // condition adds two spaces and its text.
    const Pripad pripady[] = {
        {"vše podle čísla", {}, {1, 5, 9}, QString()},
        {"podle jména", podle_jmena, {9, 1, 5}, QString()},
        {"jméno se znakem %, který nic nezastupuje", jmeno, {}, QStringLiteral("  Osoba=NOVÁK%")},
        {"rozsah čísel", rozsah, {5, 9}, QStringLiteral("  Číslo od=2  Číslo do=9")},
        {"kód a značka", kod, {9}, QStringLiteral("  Kód=3  Má značku")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const auto naroky = naroky_osob(dm.dbData(), p.filtr, {});
        ASSERT_TRUE(naroky.ok()) << naroky.chyba().toStdString();
        QList<int> cisla;
        for (const NarokOsoby& n : *naroky)
            cisla << n.cislo;
        EXPECT_EQ(cisla, p.cisla);
        EXPECT_EQ(popis_osob(p.filtr), p.popis);
    }
    EXPECT_EQ(popis_cerpani({2025, {}, 3}), QStringLiteral("  Ke konci roku=2025  Měs. zúčt.=3"));
    // The next free number is one above the highest existing one, 9, even though only three
    // persons exist.
    EXPECT_EQ(*dalsi_cislo_osoby(dm.dbData()), 10);
}

TEST_F(Podily, APersonWithDrawingsIsKeptAndADrawingNeedsItsDescription)
{
    const int id = osoba(1, QStringLiteral("Novák Jiří"), 100, 0);
    cerpani(id, 0, 1, 2025, 10);
    // A person with a drawing cannot be deleted, and the refusal leaves the drawing in place.
    EXPECT_TRUE(*ma_cerpani(dm.dbData(), id));
    EXPECT_FALSE(smaz_osobu(dm.dbData(), id).ok());
    EXPECT_EQ(pocet_cerpani(), 1) << "refusing must not delete the drawings";

    // A description of spaces only counts as empty, so nothing is saved.
    const auto bez_popisu = uloz_cerpani(dm.dbData(), 0, id, {{QStringLiteral("KC"), 5}, {QStringLiteral("POPIS"), QStringLiteral("  ")}});
    EXPECT_EQ(bez_popisu.chyba(), QStringLiteral("Popis musí být vyplněn."));
    EXPECT_EQ(pocet_cerpani(), 1);

    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM MP_PODILY")) && q.next());
    ASSERT_TRUE(smaz_cerpani(dm.dbData(), q.value(0).toInt()).ok());
    // Ends the open SELECT on the same connection before the next calls use it.
    q.finish();
    EXPECT_FALSE(*ma_cerpani(dm.dbData(), id));
    // Once the last drawing is gone, the person can be deleted.
    EXPECT_TRUE(smaz_osobu(dm.dbData(), id).ok());
}

namespace {

// cfa carries the person number, as the message for number 99 below shows. The amount goes into
// both kcs_md and kcs, and the date is the 15th of the accounting month.
ZaznamDeniku radek(int su, int au, int mesic, int rok, double cfa, double md, int doklad, const char* text)
{
    ZaznamDeniku z;
    z.su = su;
    z.au = au;
    z.mesic_zuctovani = mesic;
    z.rok_zuctovani = rok;
    z.datum_zuctovani = QDate(rok, mesic, 15);
    z.cfa = cfa;
    z.kcs_md = md;
    z.kcs = md;
    z.doklad = doklad;
    z.text = QString::fromUtf8(text);
    z.puvod = QStringLiteral("T7");
    return z;
}

} // namespace

// Which lines are drawings, whose they are and of which kind; a second run takes nothing and
// says why each line was left.
TEST_F(Podily, DrawingsAreTakenOverFromTheJournalOnceWithTheSkippedLinesReported)
{
    // Novák has a transformation share of 1000. Dvořák has none, so all of his drawings are basic.
    const int novak = osoba(1, QStringLiteral("Novák Jiří"), 5000, 1000);
    const int dvorak = osoba(2, QStringLiteral("Dvořák Petr"), 5000, 0);

    QTemporaryDir slozka;
    const DenikT7 denik(slozka.path());
    {
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        // Lines on another account, on analytic 1000, in another year than p.rok or with a zero
        // debit amount are left out without a report. Only the unknown person is reported.
        for (const ZaznamDeniku& z : {
                 radek(479, 1, 3, 2026, 1, 600, 10, "Výplata podílu"),    // transformation share: 1000 left
                 radek(479, 1, 4, 2026, 1.7, 500, 11, "Výplata podílu"),  // 400 left: the whole 500 still goes there
                 radek(479, 1, 5, 2026, 1, 200, 12, "Doplatek"),          // nothing left: basic share
                 radek(479, 5, 5, 2026, 99, 70, 13, "Neznámý"),           // no such person
                 radek(479, 5, 6, 2026, 2, 300, 14, "Dědic"),             // no transformation share at all
                 radek(311, 1, 6, 2026, 1, 80, 15, "Jiný účet"),
                 radek(479, 1000, 6, 2026, 1, 90, 16, "Mimo analytiku"),
                 radek(479, 1, 6, 2025, 1, 40, 17, "Jiný rok"),
                 radek(479, 1, 6, 2026, 1, 0, 18, "Strana Dal"),
             })
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }
    ParametryPrevzeti p;
    p.rok = 2026;

    const auto prvni = prevezmi_cerpani(dm.dbData(), denik, p);
    ASSERT_TRUE(prvni.ok()) << prvni.chyba().toStdString();
    // The four lines added are 600 + 500 + 200 + 300 = 1600.
    EXPECT_EQ(prvni->pridano, 4);
    EXPECT_DOUBLE_EQ(prvni->castka, 1600);
    ASSERT_EQ(prvni->preskoceno.size(), 1);
    EXPECT_TRUE(prvni->preskoceno.first().contains(QStringLiteral("není oprávněná osoba číslo 99"))) << prvni->preskoceno.first().toStdString();
    EXPECT_TRUE(prvni->zprava().startsWith(QStringLiteral("Bylo přidáno 4 záznamů v celkové částce %1 Kč.").arg(format_castka(1600))))
        << prvni->zprava().toStdString();

    QSqlQuery q(dm.dbData());
    // Sorting by DOKLAD keeps the journal order. DATUM comes from the journal's 15th of each
    // month.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_OSOBY, DOKLAD, TYP, MES_ZUCT, ROK_ZUCT, KC, POPIS, DATUM FROM MP_PODILY ORDER BY DOKLAD")));
    QStringList radky;
    while (q.next())
        radky << QStringLiteral("%1 %2 %3 %4/%5 %6 %7 %8")
                     .arg(q.value(0).toInt() == novak ? QStringLiteral("Novák") : q.value(0).toInt() == dvorak ? QStringLiteral("Dvořák") : QStringLiteral("?"))
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toInt())
                     .arg(q.value(5).toDouble())
                     .arg(q.value(6).toString(), q.value(7).toDate().toString(QStringLiteral("d.M.yyyy")));
    q.finish();
    // Novák's 600 and 500 are type 1 because 400 of the 1000 was still left before the second
    // line. The 200 is type 0 because nothing was left. cfa 1.7 lands on person 1.
    EXPECT_EQ(radky, QStringList({QStringLiteral("Novák 10 1 3/2026 600 Výplata podílu 15.3.2026"),
                                  QStringLiteral("Novák 11 1 4/2026 500 Výplata podílu 15.4.2026"),
                                  QStringLiteral("Novák 12 0 5/2026 200 Doplatek 15.5.2026"),
                                  QStringLiteral("Dvořák 14 0 6/2026 300 Dědic 15.6.2026")}));

    const auto druhy = prevezmi_cerpani(dm.dbData(), denik, p);
    ASSERT_TRUE(druhy.ok()) << druhy.chyba().toStdString();
    EXPECT_EQ(druhy->pridano, 0);
    // The second run adds nothing and reports each of the four lines taken the first time as
    // already taken.
    EXPECT_EQ(druhy->preskoceno.filter(QStringLiteral("už je převzaté")).size(), 4);
    EXPECT_TRUE(druhy->zprava().startsWith(QStringLiteral("Nenalezen žádný záznam k přidání.")));
    EXPECT_EQ(pocet_cerpani(), 4);

    // A narrower range of months takes only its lines.
    ParametryPrevzeti jen_brezen = p;
    // March alone still adds nothing, because its only line was taken by the first run.
    jen_brezen.mesic_od = jen_brezen.mesic_do = 3;
    ASSERT_TRUE(prevezmi_cerpani(dm.dbData(), denik, jen_brezen).ok());
    EXPECT_EQ(pocet_cerpani(), 4);
}

TEST_F(Podily, AMissingJournalStopsTheTakeOverBeforeAnythingIsWritten)
{
    QTemporaryDir slozka;
    // An empty temporary folder holds no journal, so the takeover fails with a message about the
    // missing file.
    const auto vysledek = prevezmi_cerpani(dm.dbData(), DenikT7(slozka.path()), ParametryPrevzeti{});
    ASSERT_FALSE(vysledek.ok());
    EXPECT_TRUE(vysledek.chyba().startsWith(QStringLiteral("Nenalezl jsem soubor "))) << vysledek.chyba().toStdString();
    EXPECT_TRUE(vysledek.chyba().endsWith(QStringLiteral("Nelze pokračovat.")));
    // The reversed months are reported even though the journal is also missing, so the month range
    // is checked before the file.
    ParametryPrevzeti obracene;
    obracene.mesic_od = 5;
    obracene.mesic_do = 3;
    EXPECT_EQ(prevezmi_cerpani(dm.dbData(), DenikT7(slozka.path()), obracene).chyba(),
              QStringLiteral("Měsíce musí být v rozmezí 1-12, od nejvýše do."));
}
