// The worker register without windows, over a real company database: the card's texts to
// stored values and back, the checks of a card and of a child, the lists' queries, deleting.
#include "db/hodnoty.h"
#include "otevrena_firma.h"
#include "payroll/pracovnici.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class Pracovnici : public OtevrenaFirma {
protected:
    // Returns the first row of the query as a column-name-to-value map, with SQL NULL as an
    // invalid QVariant. A failure is only an EXPECT, so the test goes on with an empty map.
    QVariantMap radek(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        const QSqlRecord sloupce = q.record();
        QVariantMap vysledek;
        for (int i = 0; i < sloupce.count(); ++i)
            vysledek.insert(sloupce.fieldName(i), q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    // Prepares the statement text, binds its values positionally in list order, and collects the
    // named field from every row returned.
    QStringList sloupec(const SqlPrikaz& sql, const char* pole)
    {
        QSqlQuery q(dm.dbData());
        q.prepare(sql.text);
        for (const QVariant& h : sql.hodnoty)
            q.addBindValue(h);
        EXPECT_TRUE(q.exec()) << sql.text.toStdString();
        QStringList vysledek;
        while (q.next())
            vysledek << q.value(QString::fromLatin1(pole)).toString();
        return vysledek;
    }

    // For a one-column COUNT(*) query, the first map value is the count.
    int pocet(const QString& sql) { return radek(sql).first().toInt(); }

    // The field list is built from default card values, for tests that do not depend on company
    // settings.
    const QList<PoleDetailu> pole = pole_pracovnika(HodnotyKarty{});
};

} // namespace

TEST(SeznamyOsetreni, TextsFromTheSystemValues)
{
    HodnotyKarty h;
    h.proc_soc_prac = 7.1;
    h.proc_zdrav_prac = 4.5;
    h.proc_zdrav_org = 9;
    h.limit_vydelku_a = 4500;
    h.limit_vydelku_b = 12000;
    // Worked minimums: 22400 × 13,5 % = 3024 exactly; 17300 × 13,5 % = 2335,5, rounded up to 2336;
    // a zero minimum wage gives 0.
    const struct {
        int minimalni_mzda;
        const char* minimum; // of insurance: 13,5 % of the minimum wage, a half crown up
    } pripady[] = {{22400, "platí 4,5 %, min. 3024 Kč"}, {17300, "platí 4,5 %, min. 2336 Kč"}, {0, "platí 4,5 %, min. 0 Kč"}};
    for (const auto& p : pripady) {
        h.minimalni_mzda = p.minimalni_mzda;
        const SeznamyOsetreni s = seznamy_osetreni(h);
        // The percentages appear with a decimal comma (7,1 and 4,5), and the limits A and B are
        // 4500 and 12000.
        EXPECT_EQ(s.zdravotni, (QStringList{"platí 4,5 % dle zadání", p.minimum, "neplatí při výdělku < 4500",
                                            "neplatí při výdělku < 12000 Kč (dohody)", "neplatí nikdy"}))
            << p.minimalni_mzda;
        EXPECT_EQ(s.socialni, (QStringList{"platí 7,1 % dle zadání", "neplatí při výdělku < 4500",
                                           "neplatí při výdělku < 12000 Kč (dohody)", "neplatí nikdy",
                                           "2. pilíř penzijní reformy"}));
        // Only the size of the tax list is checked, not its texts.
        EXPECT_EQ(s.dan.size(), 5);
    }
}

TEST_F(Pracovnici, TheCardReadsItsListsAndCaptionsFromTheCompany)
{
    // Written under the newest date, so that loading the card values picks it up in place of the
    // default limit.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("mz_limit_vydelkuA"), nejnovejsi_datum(), QStringLiteral("3999")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx3_volit_text2"), nejnovejsi_datum(), QStringLiteral("Traktorista")).ok());
    const HodnotyKarty h = nacti_hodnoty_karty();
    // Item 1 of the social list takes limit A, which now shows as 3999.
    EXPECT_EQ(seznamy_osetreni(h).socialni.value(1), QStringLiteral("neplatí při výdělku < 3999"));
    const QList<PoleDetailu> karta = pole_pracovnika(h);
    const auto popisek = [&](const char* sloupec) {
        for (const PoleDetailu& p : karta)
            if (p.sloupec == QLatin1String(sloupec))
                return p.popisek;
        return QString();
    };
    EXPECT_EQ(popisek("VOLIT_2"), QStringLiteral("Traktorista"));
    EXPECT_EQ(popisek("VOLIT_3"), QStringLiteral("Volitelné hledisko 3")); // no caption set: a caption still
}

// Typed texts saved, read back from the table and shown again: what each kind of field
// stores and how the rules between fields change it.
TEST_F(Pracovnici, EveryKindOfFieldSurvivesSavingAndLoading)
{
    // One field of a case: the column, the typed text, the expected stored value, and the text
    // expected back after loading.
    struct Pole {
        const char* sloupec;
        const char* napsano;
        QVariant ulozeno;
        const char* zobrazeno; // shown after loading; nullptr: as typed
    };
    // A null QVariant of type QDate; the comparison below goes through toDate(), so an empty
    // stored date matches it.
    const QVariant zadne_datum(QMetaType::fromType<QDate>());
    // Rules between fields, traced here: with CSSZ111 "1" the CSSZ112 date is dropped, while with
    // "3" it is kept. With PODEPSAL_PROHLASENI 0 the months are stored empty, while with 1 "3-12"
    // stays. A two-digit year "25" is read as 2025.
    const struct {
        const char* nazev;
        QList<Pole> pole;
    } pracovnici[] = {
        {"starobní důchodce bez prohlášení",
         {{"CISLO", "123456789", 123456789, nullptr},
          {"STREDISKO", "12", 12, nullptr},
          {"TPD", "37,5", 37.5, "37,50"},
          {"SAZBA_OT", "1250.5", 1250.5, "1250,50"},
          {"PRUM_NEMOC_12", "-3,25", -3.25, nullptr},
          {"ZAM_OD", "1.6.2023", QDate(2023, 6, 1), nullptr},
          {"ZAM_DO", "", zadne_datum, nullptr},
          {"DATUM_NAROZENI", "15.3.1975", QDate(1975, 3, 15), nullptr},
          {"CLENSTVI_OS", "1", 1, nullptr},
          {"ZAMESTNANEC", "0", 0, nullptr},
          {"JAKE_ZDRAVOTNI", "2", 2, nullptr},
          {"INVALIDITA", "3", 3, nullptr},
          {"CSSZ102", "", QStringLiteral("M"), "M"}, // no sex chosen stores the first
          {"CSSZ103", "4", QStringLiteral("4"), nullptr},
          {"CSSZ_DRUH_CINNOSTI", "T", QStringLiteral("T"), nullptr},
          {"CSSZ111", "1", QStringLiteral("1"), nullptr},
          {"CSSZ112", "1.1.2020", zadne_datum, ""}, // an old-age pension keeps no date
          {"CSSZ114", "", zadne_datum, nullptr},
          {"PODEPSAL_PROHLASENI", "0", 0, nullptr},
          {"PROHLASENI_MESICE", "3-12", QStringLiteral(""), ""},
          {"POZNAMKA", "řádek 1\nřádek 2", QStringLiteral("řádek 1\nřádek 2"), nullptr}}},
        {"invalidní důchodce s prohlášením",
         {{"CISLO", "7", 7, nullptr},
          {"ZAM_DO", "31.12.25", QDate(2025, 12, 31), "31.12.2025"},
          {"CSSZ111", "3", QStringLiteral("3"), nullptr},
          {"CSSZ112", "1.1.2020", QDate(2020, 1, 1), nullptr},
          {"CSSZ114", "2.5.2022", QDate(2022, 5, 2), nullptr},
          {"PODEPSAL_PROHLASENI", "1", 1, nullptr},
          {"PROHLASENI_MESICE", "3-12", QStringLiteral("3-12"), nullptr},
          {"CNP_SPECIFIKACE", "S", QStringLiteral("S"), nullptr},
          {"JAKA_DAN", "5", 5, nullptr}}},
    };
    for (const auto& p : pracovnici) {
        // Defaults come first, so every column not listed in a case keeps its default text.
        QHash<QString, QString> texty = vychozi_texty_pracovnika(pole, QDate(2026, 1, 1));
        for (const Pole& f : p.pole)
            texty.insert(QString::fromLatin1(f.sloupec), QString::fromUtf8(f.napsano));
        const auto hodnoty = hodnoty_pracovnika(pole, texty);
        ASSERT_TRUE(hodnoty.ok()) << p.nazev << ": " << hodnoty.chyba().toStdString();
        // Called with id 0 here; it returns the id used below to load the row and to save it
        // again.
        const auto id = uloz_pracovnika(dm.dbData(), 0, *hodnoty);
        ASSERT_TRUE(id.ok()) << id.chyba().toStdString();
        const auto ulozeny = nacti_pracovnika(dm.dbData(), *id);
        ASSERT_TRUE(ulozeny.ok());
        const QHash<QString, QString> nactene = texty_pracovnika(pole, *ulozeny);
        for (const Pole& f : p.pole) {
            const QString sloupec = QString::fromLatin1(f.sloupec);
            const QVariant v_tabulce = ulozeny->value(sloupec);
            // Dates are compared as dates and everything else as text; for example, 37.5 and
            // "37.5" compare equal.
            if (f.ulozeno.typeId() == QMetaType::QDate)
                EXPECT_EQ(v_tabulce.toDate(), f.ulozeno.toDate()) << p.nazev << " " << f.sloupec;
            else
                EXPECT_EQ(v_tabulce.toString(), f.ulozeno.toString()) << p.nazev << " " << f.sloupec;
            // The shown text is normalised; for example, TPD "37,5" comes back as "37,50" and
            // "1250.5" as "1250,50".
            EXPECT_EQ(nactene.value(sloupec), QString::fromUtf8(f.zobrazeno ? f.zobrazeno : f.napsano))
                << p.nazev << " " << f.sloupec;
        }
        // Saved again unchanged, the row stays as it is.
        const auto znovu = hodnoty_pracovnika(pole, nactene);
        ASSERT_TRUE(znovu.ok());
        ASSERT_TRUE(uloz_pracovnika(dm.dbData(), *id, *znovu).ok());
        // The whole text map must match, not only the fields listed in the case.
        EXPECT_EQ(texty_pracovnika(pole, *nacti_pracovnika(dm.dbData(), *id)), nactene) << p.nazev;
    }
}

TEST_F(Pracovnici, AMissingOrZeroDateOpensEmptyAndANewWorkerStartsAsTheDefaultsSay)
{
    // ZAM_DO is stored as 30.12.1899 and CSSZ102 as "?". The assertions below show that such a
    // date opens empty.
    const int id = vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 5}, {QStringLiteral("ZAM_DO"), QDate(1899, 12, 30)},
                                                     {QStringLiteral("CSSZ102"), QStringLiteral("?")}});
    const QHash<QString, QString> texty = texty_pracovnika(pole, *nacti_pracovnika(dm.dbData(), id));
    EXPECT_EQ(texty.value(QStringLiteral("ZAM_OD")), QString());
    EXPECT_EQ(texty.value(QStringLiteral("ZAM_DO")), QString());
    // STALY_PLAT was never set, yet it shows "0" and not an empty text.
    EXPECT_EQ(texty.value(QStringLiteral("STALY_PLAT")), QStringLiteral("0"));
    EXPECT_EQ(texty.value(QStringLiteral("CSSZ102")), QStringLiteral("?")); // the dialog chooses no item for it
    // Converting "?" back stores "M", the same value as when nothing is chosen.
    EXPECT_EQ(hodnoty_pracovnika(pole, texty)->value(QStringLiteral("CSSZ102")), QStringLiteral("M"));

    // The date passed in becomes the default DATUM_NAROZENI, shown as 9.3.2026.
    const QHash<QString, QString> novy = vychozi_texty_pracovnika(pole, QDate(2026, 3, 9));
    const struct {
        const char* sloupec;
        const char* text;
    } vychozi[] = {{"CISLO", "0"},           {"SAZBA_OT", "0,00"},      {"BENEFIT12", "0,00"},  {"DATUM_NAROZENI", "9.3.2026"},
                   {"JAKE_SOCIALNI", "1"},  {"INVALIDITA", "0"},       {"ZAMESTNANEC", "1"},   {"SLEDOVAT_ISP", "0"},
                   {"KOD_STATU", "CZ"},     {"CSSZ107", "CZ"},         {"CSSZ102", "M"},       {"CSSZ_DRUH_CINNOSTI", "1"},
                   {"CNP_SPECIFIKACE", "X"}, {"CSSZ114", ""},          {"PROHLASENI_MESICE", "1-12"}, {"TITUL", ""}};
    for (const auto& v : vychozi)
        EXPECT_EQ(novy.value(QString::fromLatin1(v.sloupec)), QString::fromUtf8(v.text)) << v.sloupec;
}

TEST_F(Pracovnici, AFieldThatDoesNotConvertBlocksSavingByItsName)
{
    // Blocking messages stop saving, while warnings do not. A birth number without the slash
    // blocks, but a wrong check digit only warns; "750315/1238" raises nothing.
    const struct {
        const char* sloupec;
        const char* text;
        QStringList blokujici, varovani;
    } pripady[] = {
        {"CISLO", "12a", {"Číslo pracovníka: „12a“ není celé číslo."}, {}},
        {"STREDISKO", "40000", {"Kmenové středisko: číslo 40000 je příliš velké."}, {}},
        {"TPD", "1234,5", {"Týdenní pracovní doba: číslo 1234,5 má víc číslic, než se uloží (nejvýš 3 před čárkou a 2 za ní)."}, {}},
        {"SAZBA_OT", "1,2,3", {"Sazba za osobní třídu: „1,2,3“ není číslo."}, {}},
        {"ZAM_OD", "31.2.2023", {"Pracovní poměr trvá od: datum „31.2.2023“ neexistuje."}, {}},
        {"ZAM_DO", "1.1.1800", {"do: rok 1800 je mimo rozsah 1900–2099."}, {}},
        {"CSSZ114", "1.13.2020", {"Skutečný vstup do zaměstnání: datum „1.13.2020“ neexistuje."}, {}},
        {"RODNE_CISLO", "7503151238", {"Rodné číslo nemá správnou strukturu."}, {}},
        {"RODNE_CISLO", "750315/1234", {}, {"Rodné číslo nemá správnou kontrolní číslici."}},
        {"RODNE_CISLO", "750316/1238", {}, {"Rodné číslo nemá správnou kontrolní číslici.",
                                            "Rodné číslo neodpovídá datu narození 15.3.1975."}},
        {"RODNE_CISLO", "750315/1238", {}, {}},
    };
    for (const auto& p : pripady) {
        // The birth date defaults to 15.3.1975, which is why "750316/1238" also warns that it does
        // not match that date.
        QHash<QString, QString> texty = vychozi_texty_pracovnika(pole, QDate(1975, 3, 15));
        texty.insert(QString::fromLatin1(p.sloupec), QString::fromUtf8(p.text));
        QStringList blokujici, varovani;
        kontrola_pracovnika(pole, texty, blokujici, varovani);
        EXPECT_EQ(blokujici, p.blokujici) << p.sloupec << " " << p.text;
        EXPECT_EQ(varovani, p.varovani) << p.sloupec << " " << p.text;
        // Saving succeeds exactly when there are no blocking messages, whatever the warnings.
        EXPECT_EQ(hodnoty_pracovnika(pole, texty).ok(), p.blokujici.isEmpty()) << p.text;
    }
}

TEST(KontrolaDitete, MessagesInTheirOrder)
{
    // Every child gets the birth date 7.4.2012; the other texts are supplied per case.
    const auto dite = [](const char* prijmeni, const char* jmeno, const char* bydliste, const char* rc, const char* dan,
                         const char* poradi) {
        return QHash<QString, QString>{{"PRIJMENI", QString::fromUtf8(prijmeni)}, {"JMENO", QString::fromUtf8(jmeno)},
                                       {"BYDLISTE", QString::fromUtf8(bydliste)}, {"RODNE_CISLO", QString::fromUtf8(rc)},
                                       {"ODPOCITATELNA_DAN", QString::fromUtf8(dan)}, {"PORADI", QString::fromUtf8(poradi)},
                                       {"DATUM_NAROZENI", QStringLiteral("7.4.2012")}};
    };
    // Messages follow the field order. An empty birth number yields both "must be filled" and
    // "structure". A surname of blanks counts as empty. A tax advantage of 0 or "x" is asked for,
    // while "-1" for PORADI raises no message.
    const struct {
        const char* nazev;
        QHash<QString, QString> texty;
        QStringList blokujici, varovani;
    } pripady[] = {
        {"new child", dite("", "", "", "", "0", "0"),
         {"Příjmení musí být vyplněno.", "Jméno musí být vyplněno.", "Bydliště musí být vyplněno.",
          "Rodné číslo musí být vyplněno.", "Rodné číslo nemá správnou strukturu.", "Zadejte Daňové zvýhodnění.",
          "Zadejte Pořadí."},
         {}},
        {"blanks only", dite("  ", "Eliška", "Lhota", "125407/3216", "1267", "1"), {"Příjmení musí být vyplněno."}, {}},
        {"month 13", dite("Nová", "Eliška", "Lhota", "121307/3216", "1267", "1"), {"Rodné číslo nemá správnou strukturu."}, {}},
        {"no slash", dite("Nová", "Eliška", "Lhota", "1254073216", "1267", "1"), {"Rodné číslo nemá správnou strukturu."}, {}},
        {"digits only count", dite("Nová", "Eliška", "Lhota", "125407/3216", "x", "-1"), {"Zadejte Daňové zvýhodnění."}, {}},
        {"check digit", dite("Nová", "Eliška", "Lhota", "125407/3211", "1267", "1"), {},
         {"Rodné číslo nemá správnou kontrolní číslici."}},
        {"other day", dite("Nová", "Eliška", "Lhota", "125408/3215", "1267", "2"), {},
         {"Rodné číslo neodpovídá datu narození 7.4.2012."}},
        {"all well", dite("Nová", "Eliška", "Lhota", "125407/3216", "1267", "1"), {}, {}},
    };
    for (const auto& p : pripady) {
        QStringList blokujici, varovani;
        // Both lists start empty and are filled only by the check.
        kontrola_ditete(p.texty, blokujici, varovani);
        EXPECT_EQ(blokujici, p.blokujici) << p.nazev;
        EXPECT_EQ(varovani, p.varovani) << p.nazev;
    }
}

TEST(MesicDochazky, TheMonthBeforeTodayInTheCurrentYearOnly)
{
    // For the current year the result is the previous month. January gives 1, not 0, and any other
    // year gives 1.
    EXPECT_EQ(vychozi_mesic_dochazky(2026, QDate(2026, 3, 15)), 2);
    EXPECT_EQ(vychozi_mesic_dochazky(2026, QDate(2026, 12, 31)), 11);
    EXPECT_EQ(vychozi_mesic_dochazky(2026, QDate(2026, 1, 10)), 1);
    EXPECT_EQ(vychozi_mesic_dochazky(2025, QDate(2026, 3, 15)), 1);
}

TEST_F(Pracovnici, TheFifthColumnFollowsThePageAndTheAttendanceMonth)
{
    // Attendance: worker 1 has two days in month 3, and worker 2 has one day in month 4.
    for (const auto& [cislo, rc] : {std::pair{1, "750315/1238"}, std::pair{2, "825612/4569"}, std::pair{3, "900101/2460"}})
        vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo}, {QStringLiteral("RODNE_CISLO"), QString::fromLatin1(rc)}});
    vloz(QStringLiteral("DOCHAZKA"), {{QStringLiteral("CISLO_PRACOVNIKA"), 1}, {QStringLiteral("MESIC"), 3}, {QStringLiteral("DEN"), 2}});
    vloz(QStringLiteral("DOCHAZKA"), {{QStringLiteral("CISLO_PRACOVNIKA"), 1}, {QStringLiteral("MESIC"), 3}, {QStringLiteral("DEN"), 3}});
    vloz(QStringLiteral("DOCHAZKA"), {{QStringLiteral("CISLO_PRACOVNIKA"), 2}, {QStringLiteral("MESIC"), 4}, {QStringLiteral("DEN"), 1}});
    const auto seznam = [&](StrankaPracovniku stranka, int mesic) {
        SqlPrikaz sql = select_pracovniku(stranka, mesic);
        // ORDER BY is appended so that the rows come in worker-number order.
        sql.text += QStringLiteral(" ORDER BY CISLO");
        return sloupec(sql, "ODVOZENY");
    };
    // Worker 1's two days still give a single "Vytvořena" row.
    EXPECT_EQ(seznam(StrankaPracovniku::Dochazka, 3), (QStringList{"Vytvořena", "---", "---"}));
    EXPECT_EQ(seznam(StrankaPracovniku::Dochazka, 4), (QStringList{"---", "Vytvořena", "---"}));
    // The Informace page fills the column with birth numbers, and Deti gives empty texts for
    // workers without children.
    EXPECT_EQ(seznam(StrankaPracovniku::Informace, 3), (QStringList{"750315/1238", "825612/4569", "900101/2460"}));
    EXPECT_EQ(seznam(StrankaPracovniku::Deti, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(titulek_odvozeneho(StrankaPracovniku::Fixni), QStringLiteral("Specifické"));
}

TEST_F(Pracovnici, DeletingRefusesRecordsAndTakesChildrenAndFixedItemsOnlyWhenAsked)
{
    const auto pracovnik = [&](int cislo) { return vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo}}); };
    // DETI, FIXNI and EPODANI rows get no MESIC column.
    const auto radek_k = [&](const char* tabulka, int cislo, int mesic = 1) {
        QVariantMap r{{QStringLiteral("CISLO_PRACOVNIKA"), cislo}};
        if (QLatin1String(tabulka) != QLatin1String("DETI") && QLatin1String(tabulka) != QLatin1String("FIXNI")
            && QLatin1String(tabulka) != QLatin1String("EPODANI"))
            r.insert(QStringLiteral("MESIC"), mesic);
        vloz(QString::fromLatin1(tabulka), r);
    };
    const int s_detmi = pracovnik(1);
    radek_k("DETI", 1);
    radek_k("DETI", 1);
    radek_k("FIXNI", 1);
    const int s_dochazkou = pracovnik(2);
    radek_k("DOCHAZKA", 2, 1);
    radek_k("DOCHAZKA", 2, 1);
    radek_k("DOCHAZKA", 2, 2);
    radek_k("DETI", 2);
    const int se_mzdami = pracovnik(3);
    radek_k("HRUBE", 3);
    radek_k("LISTIN", 3);
    radek_k("EPODANI", 3);
    const int sdileny = pracovnik(4);
    pracovnik(4);
    radek_k("DETI", 4);
    radek_k("DOCHAZKA", 4);

    // The cases run in order on the same data, so the counts carry over. There are 5 cards, 4
    // children and 1 fixed item at the start. A refused delete changes nothing. Deleting worker 1
    // with its dependents removes 1 card, 2 children and 1 item. The shared number 4 loses only
    // one card, and its child stays.
    const struct {
        const char* nazev;
        int id;
        bool i_zavisle;
        QString chyba;
        int zbyva_karet, zbyva_deti, zbyva_fixnich;
    } pripady[] = {
        {"children not to go", s_detmi, false, "Pracovník má děti nebo fixní položky; bez nich ho smazat nelze.", 5, 4, 1},
        {"attendance keeps him", s_dochazkou, true, "Pracovníka nelze smazat, má 2 měsíce docházky.", 5, 4, 1},
        {"wages and a filing", se_mzdami, true, "Pracovníka nelze smazat, má 2 řádky mezd, 1 podání.", 5, 4, 1},
        {"with children and the item", s_detmi, true, "", 4, 2, 0},
        {"a number shared: the card alone", sdileny, false, "", 3, 2, 0},
    };
    for (const auto& p : pripady) {
        const Stav smazano = smaz_pracovnika(dm.dbData(), p.id, p.i_zavisle);
        EXPECT_EQ(smazano.chyba(), p.chyba) << p.nazev;
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM OS_KARTY")), p.zbyva_karet) << p.nazev;
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM DETI")), p.zbyva_deti) << p.nazev;
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM FIXNI")), p.zbyva_fixnich) << p.nazev;
    }
    // After the deletions, worker 2 still has its attendance and 1 child, and the question counts
    // only the child.
    const auto z = zavislosti_pracovnika(dm.dbData(), s_dochazkou);
    ASSERT_TRUE(z.ok());
    EXPECT_EQ(otazka_zavislych(*z), QStringLiteral("Pracovník má 1 dítě. Smazat je spolu s ním?"));
}

TEST_F(Pracovnici, ThePickerFindsNumbersAndBirthNumbersFromTheStartAndNamesAnywhere)
{
    const auto pracovnik = [&](int cislo, const char* jmeno, const char* prijmeni, const char* rc, const char* obec) {
        vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo}, {QStringLiteral("JMENO"), QString::fromUtf8(jmeno)},
                                          {QStringLiteral("PRIJMENI"), QString::fromUtf8(prijmeni)},
                                          {QStringLiteral("RODNE_CISLO"), QString::fromLatin1(rc)},
                                          {QStringLiteral("OBEC"), QString::fromUtf8(obec)}});
    };
    pracovnik(12, "Jan", "Novák", "750315/1238", "Praha");
    pracovnik(3, "Petr", "Kovář", "121212/1234", "Nová Ves");
    pracovnik(21, "Eva", "O'Brien", "825612/4569", "Brno");
    pracovnik(40, "Jiří", "Černý_x", "900101/2460", "Plzeň");
    // Numbers and birth numbers match from their start, so "1" finds 12 and birth number 121212
    // but not 21. Names and the town match anywhere and ignore case, so "NOV" also finds "Nová
    // Ves". "%", "_" and "'" are matched as plain characters.
    const struct {
        const char* hledany;
        QStringList cisla;
    } pripady[] = {
        {"", {"3", "12", "21", "40"}}, {"1", {"3", "12"}}, // number 12 and birth number 12...
        {"NOV", {"3", "12"}},          {"nov", {"3", "12"}},
        {"O'B", {"21"}},               {"'", {"21"}},
        {"%", {}},                     {"_", {"40"}},
        {"plzeň", {"40"}},             {"82", {"21"}}, // a birth number from its start only
    };
    for (const auto& p : pripady) {
        SqlPrikaz sql = select_vyberu_pracovnika(QString::fromUtf8(p.hledany));
        sql.text += QStringLiteral(" ORDER BY CISLO");
        EXPECT_EQ(sloupec(sql, "CISLO"), p.cisla) << p.hledany;
    }
}
