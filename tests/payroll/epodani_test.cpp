// ČSSZ filings: the payslip sums they read, the ONZ and RELDP files against their sample files
// and the schema, and the marks that say which filings went where.
#include "otevrena_firma.h"
#include "core/schema_xml.h"
#include "payroll/epodani.h"
#include "payroll/listiny.h"
#include "payroll/onz.h"
#include "payroll/reldp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Reads a whole file; a file that cannot be opened gives a fixed marker text rather than an empty
// array, so a failed comparison shows something readable.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nelze číst)");
}

// An expected sample file, looked up under tests/data/epodani below the path TARVEL_ZDROJE gives.
QByteArray vzor(const char* nazev)
{
    return obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/epodani/") + QString::fromLatin1(nazev));
}

// Every generation uses this moment unless a test passes another. File names are built from it, so
// 3 April 2023 14:15:03 gives ONZ_20230403_141503 and ELDP_20230403_141503.
const QDateTime ted(QDate(2023, 4, 3), QTime(14, 15, 3));

// A company of 2023 with its ČSSZ numbers, an insurer and three workers: Jan Novák who starts
// on 15 March, Marie Dvořáková whose employment ended on 30 June and Petr Šimek employed all
// year. Only Petr has payslip values of module 61 (and others that must not count).
class Epodani : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // Each employer value is written through zapis_hodnotu with an empty second argument and
        // must succeed, or SetUp stops there. The refusal test deletes mz_cssz_okres again.
        for (const auto& [nazev, hodnota] : {std::pair{"fir_nazev1", "Zemědělské družstvo Lhota & syn"},
                                            std::pair{"fir_ic", "12345678"}, std::pair{"fir_ucetni_rok", "2023"},
                                            std::pair{"mz_cssz_okres", "111"}, std::pair{"mz_cssz_vs", "1234567890"}})
            ASSERT_TRUE(dm.zapis_hodnotu(QString::fromLatin1(nazev), {}, QString::fromUtf8(hodnota)).ok());
        vloz(QStringLiteral("ZDR_POJ"), {{"CISLO", 1}, {"NAZEV", "VZP"}, {"KOD_ZP", "111"}});
        // Worker 1 starts on 15 March 2023, with CSSZ114 on the same day. ONZ_nastup.xml is
        // compared with what this card gives.
        vloz(QStringLiteral("OS_KARTY"),
             {{"CISLO", 1}, {"TITUL", "Ing."}, {"JMENO", "Jan"}, {"PRIJMENI", "Novák"}, {"RODNE_CISLO", "851201/1234"},
              {"DATUM_NAROZENI", QDate(1985, 12, 1)}, {"MISTO_NAROZENI", "Žďár nad Sázavou"},
              {"ULICE", "Polní"}, {"CISLO_POPISNE", "12"}, {"PSC", "59101"}, {"OBEC", "Žďár nad Sázavou"},
              {"POSTA", "59101 Žďár nad Sázavou 1"}, {"KOD_STATU", "CZ"}, {"CSSZ101", "CZ"},
              {"ZAM_OD", QDate(2023, 3, 15)}, {"CSSZ114", QDate(2023, 3, 15)}, {"CSSZ_DRUH_CINNOSTI", "1"},
              {"CSSZ107", "01"}, {"ZAM_MALEHO_ROZSAHU", 0}, {"CSSZ111", "0"}, {"CISLO_ZDRAV_POJ", 1},
              {"CSSZ_INSO", "Kooperativa"}});
        // Worker 2's ZAM_DO of 30 June 2023 ends the ELDP period there: 181 days, the dates
        // DaysOfEmploymentWithinTheYear checks.
        vloz(QStringLiteral("OS_KARTY"),
             {{"CISLO", 2}, {"JMENO", "Marie"}, {"PRIJMENI", "Dvořáková"}, {"PRIJMENI_PUVODNI", "Malá"},
              {"RODNE_CISLO", "855101/1238"}, {"DATUM_NAROZENI", QDate(1985, 1, 1)}, {"MISTO_NAROZENI", "Brno"},
              {"ULICE", "Dlouhá"}, {"CISLO_POPISNE", "5"}, {"PSC", "60200"}, {"OBEC", "Brno"}, {"POSTA", "60200 Brno 2"},
              {"CSSZ101", "CZ"}, {"ZAM_OD", QDate(2010, 1, 1)}, {"ZAM_DO", QDate(2023, 6, 30)},
              {"ZAM_MALEHO_ROZSAHU", 1}});
        // Worker 3's ZAM_DO of 29 February 2024 lies past the accounting year, so the period runs
        // to 31 December 2023.
        vloz(QStringLiteral("OS_KARTY"),
             {{"CISLO", 3}, {"JMENO", "Petr"}, {"PRIJMENI", "Šimek"}, {"RODNE_CISLO", "800101/1230"},
              {"DATUM_NAROZENI", QDate(1980, 1, 1)}, {"OBEC", "Lhota"}, {"PSC", "39601"}, {"POSTA", "Lhota"},
              {"CSSZ101", "CZ"}, {"ZAM_OD", QDate(2015, 5, 1)}, {"ZAM_DO", QDate(2024, 2, 29)},
              {"CSSZ114", QDate(2015, 5, 1)}});
        // Twelve monthly module 61 rows for worker 3: 12 × 30000.55 = 360006.60, the sum the last
        // case of the sums test expects.
        for (int mesic = 1; mesic <= 12; ++mesic)
            vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 3}, {"MESIC", mesic}, {"MODUL", 61}, {"HODNOTA", 30000.55}});
        // A module 60 row in May that a module 61 sum must leave out.
        vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 3}, {"MESIC", 5}, {"MODUL", 60}, {"HODNOTA", 999}});
        vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 2}, {"MESIC", 0}, {"MODUL", 61}, {"HODNOTA", 777}});
    }

    // Adds a filing (worker, kind as its integer, type, validity date) through pridej_podani. A
    // failure is recorded without stopping the test and 0 comes back, so later checks on that id
    // fail instead.
    int podani(int cislo, DruhPodani druh, int typ, QDate platnost = {})
    {
        const auto id = pridej_podani(dm.dbData(), {cislo, static_cast<int>(druh), typ, platnost});
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.nebo(0);
    }

    // Runs generuj_podani into CSSZ_XML under the temporary folder. Without an id, the unsent
    // filings of the kind are taken; with one, only that record. kdy defaults to ted so names are
    // predictable.
    Vysledek<VygenerovanySoubor> generuj(DruhPodani druh, std::optional<int> id = std::nullopt, QDateTime kdy = ted)
    {
        return generuj_podani(dm.dbData(), dm.tbDefiniceHodnot, druh, id, slozka.path() + QStringLiteral("/CSSZ_XML"),
                              kdy);
    }

    // Returns the file name and sent mark stored on filing id. ODESLANO stays a raw value so an
    // unsent filing shows as null, not as an empty string.
    QVariantList znacka(int id)
    {
        QSqlQuery q(dm.dbData());
        q.prepare(QStringLiteral("SELECT SOUBOR, ODESLANO FROM EPODANI WHERE ID = ?"));
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next());
        return {q.value(0).toString(), q.value(1)};
    }

    // Names of the files written so far, used to show that a refused or empty generation created
    // nothing.
    QStringList soubory() { return QDir(slozka.path() + QStringLiteral("/CSSZ_XML")).entryList(QDir::Files); }

    QTemporaryDir slozka;
};

} // namespace

TEST_F(Epodani, PayslipSumsCountTheModuleOfTheWorkerInTheMonthsFromTo)
{
    // Worker 9 has module 61 rows in months 2, 3 and 5 and a module 62 row in month 3. Worker 8's
    // month 3 row must not leak into worker 9's sums.
    vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 9}, {"MESIC", 2}, {"MODUL", 61}, {"HODNOTA", 100.10}});
    vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 9}, {"MESIC", 3}, {"MODUL", 61}, {"HODNOTA", 200.20}});
    vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 9}, {"MESIC", 5}, {"MODUL", 61}, {"HODNOTA", 400.40}});
    vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 9}, {"MESIC", 3}, {"MODUL", 62}, {"HODNOTA", 50}});
    vloz(QStringLiteral("LISTIN"), {{"CISLO_PRACOVNIKA", 8}, {"MESIC", 3}, {"MODUL", 61}, {"HODNOTA", 5000}});
    // Months are inclusive: 2 to 5 adds 100.10 + 200.20 + 400.40 = 700.70 and 3 to 4 finds only
    // 200.20. A month without rows gives 0, and the inverted range 6 to 1 sums nothing rather than
    // failing.
    const struct {
        int pracovnik, modul, od, do_;
        double soucet;
    } pripady[] = {
        {9, 61, 1, 12, 700.70}, {9, 61, 2, 5, 700.70}, // both ends count
        {9, 61, 3, 4, 200.20},  {9, 61, 3, 3, 200.20}, {9, 61, 4, 4, 0}, {9, 61, 6, 1, 0},
        {9, 62, 1, 12, 50},     {7, 61, 1, 12, 0},     // a worker without rows
        {3, 61, 1, 12, 360006.60},
    };
    for (const auto& p : pripady) {
        // Each query must succeed before its sum is compared. EXPECT_DOUBLE_EQ tolerates the
        // last-place rounding that adding decimal values can leave.
        const auto soucet = soucet_hodnot_listin(dm.dbData(), p.pracovnik, p.modul, p.od, p.do_);
        ASSERT_TRUE(soucet.ok()) << soucet.chyba().toStdString();
        EXPECT_DOUBLE_EQ(*soucet, p.soucet) << p.pracovnik << " " << p.modul << " " << p.od << "-" << p.do_;
    }
}

TEST_F(Epodani, OnzOfAStartIsTheSampleFileAndGoesOnlyOnce)
{
    // A start of employment takes its day from the card, not from a validity date stored.
    const int id = podani(1, DruhPodani::Onz, 1, QDate(2023, 3, 1));
    // An unsent ELDP filing beside the ONZ one shows that generating one kind leaves the other
    // alone.
    const int eldp = podani(3, DruhPodani::Eldp, 1);

    // Without an id, the only unsent ONZ filing is written, named from ted; pocet counts the
    // records in the file.
    const auto prvni = generuj(DruhPodani::Onz);
    ASSERT_TRUE(prvni.ok()) << prvni.chyba().toStdString();
    EXPECT_EQ(prvni->nazev, QStringLiteral("ONZ_20230403_141503"));
    EXPECT_EQ(prvni->pocet, 1);
    EXPECT_EQ(obsah(prvni->cesta), vzor("ONZ_nastup.xml"));
    // Generation stores the file name and the generation moment on the record, and that mark keeps
    // it out of the next run.
    EXPECT_EQ(znacka(id), (QVariantList{QStringLiteral("ONZ_20230403_141503"), ted}));
    EXPECT_TRUE(znacka(eldp).at(1).isNull()) << "the other kind is left unsent";

    // A minute later nothing is waiting: pocet is 0, no path is given, and the folder still holds
    // only the first file.
    const auto druhe = generuj(DruhPodani::Onz, std::nullopt, ted.addSecs(60));
    ASSERT_TRUE(druhe.ok()) << druhe.chyba().toStdString();
    EXPECT_EQ(druhe->pocet, 0);
    EXPECT_TRUE(druhe->cesta.isEmpty());
    EXPECT_EQ(soubory(), QStringList{QStringLiteral("ONZ_20230403_141503.xml")});

    // The current record goes again on demand; a name of the same second is not overwritten.
    const auto znovu = generuj(DruhPodani::Eldp, id);
    ASSERT_TRUE(znovu.ok()) << znovu.chyba().toStdString();
    // The call names the ELDP kind, yet the ONZ record's own kind gives the ONZ_ name. The time is
    // ted again, and since that name exists, the next second is used while the first file keeps
    // its content.
    EXPECT_EQ(znovu->nazev, QStringLiteral("ONZ_20230403_141504"));
    EXPECT_EQ(obsah(prvni->cesta), vzor("ONZ_nastup.xml"));
    EXPECT_EQ(znacka(id).at(0), QStringLiteral("ONZ_20230403_141504"));
}

TEST_F(Epodani, ReldpOfAFullYearAndOfOneEndedMidwayIsTheSampleFileValidAgainstTheSchema)
{
    // Worker 3 for the whole year as type 1 and worker 2 as type 2 ending 30 June go into one
    // file, so pocet is 2.
    const int cely = podani(3, DruhPodani::Eldp, 1, QDate(2023, 12, 31));
    const int ukonceny = podani(2, DruhPodani::Eldp, 2, QDate(2023, 6, 30));
    const auto soubor = generuj(DruhPodani::Eldp);
    ASSERT_TRUE(soubor.ok()) << soubor.chyba().toStdString();
    EXPECT_EQ(soubor->pocet, 2);
    const QByteArray xml = obsah(soubor->cesta);
    EXPECT_EQ(xml, vzor("ELDP_rok.xml"));
    // No UTF-8 byte order mark opens the file.
    EXPECT_FALSE(xml.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(xml.contains("sur=\"\x8Aimek\"")) << "Š is one windows-1250 byte";
    // The schema comes from the program's Qt resources; over checks the generated bytes against it
    // and carries the error text on failure.
    const SchemaXml schema(QStringLiteral(":/schemas/cssz/ELDP09.xsd"), QStringLiteral("ELDP09"));
    const Stav platne = schema.over(xml);
    EXPECT_TRUE(platne.ok()) << platne.chyba().toStdString();
    for (const int id : {cely, ukonceny})
        EXPECT_EQ(znacka(id).at(0), QStringLiteral("ELDP_20230403_141503"));
    EXPECT_EQ(generuj(DruhPodani::Eldp).nebo({}).pocet, 0);
}

TEST_F(Epodani, WhatCannotBeWrittenIsRefusedByNameAndNothingIsMarked)
{
    const int onz = podani(1, DruhPodani::Onz, 1);
    const int eldp = podani(3, DruhPodani::Eldp, 1);
    QSqlQuery q(dm.dbData());
    // ASCII_CHAR(1) appends a control character to worker 1's birthplace, a character an XML 1.0
    // file cannot hold.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE OS_KARTY SET MISTO_NAROZENI = 'Brno' || ASCII_CHAR(1) WHERE CISLO = 1")));
    // The ONZ refusal names the worker's number and name, the field and the character's code
    // point.
    const auto refused = generuj(DruhPodani::Onz);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.chyba().contains(QStringLiteral("Pracovník 1 Jan Novák, pole MISTO_NAROZENI: znak U+0001")))
        << refused.chyba().toStdString();

    // An employer without the ČSSZ numbers the schema requires is told so before anything.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM HODNOTY WHERE NAZEV = 'mz_cssz_okres'")));
    // With mz_cssz_okres deleted, the ELDP run fails and its message names that value.
    const auto bez_okresu = generuj(DruhPodani::Eldp);
    ASSERT_FALSE(bez_okresu.ok());
    EXPECT_TRUE(bez_okresu.chyba().contains(QStringLiteral("mz_cssz_okres"))) << bez_okresu.chyba().toStdString();

    // Neither refusal left a mark on either filing or a file in the folder.
    for (const int id : {onz, eldp}) {
        EXPECT_EQ(znacka(id).at(0), QString());
        EXPECT_TRUE(znacka(id).at(1).isNull());
    }
    EXPECT_TRUE(soubory().isEmpty());

    // A filing of a worker no longer in the register is refused by number.
    const int nikdo = podani(99, DruhPodani::Onz, 2);
    // An explicit id of a filing whose worker has no card is refused with the worker's number, and
    // again no file appears.
    EXPECT_EQ(generuj(DruhPodani::Onz, nikdo).chyba(),
              QStringLiteral("Pracovník 99 není v evidenci pracovníků, jeho podání nelze vytvořit."));
    EXPECT_TRUE(soubory().isEmpty());

    // A filing deleted meanwhile is said to be so.
    EXPECT_EQ(generuj(DruhPodani::Onz, 987654).chyba(), QStringLiteral("Záznam byl pravděpodobně již smazán."));
}

TEST(PodaniCsszZapis, ACharacterWindows1250LacksIsRefusedNamingWorkerAndField)
{
    // A filing built in memory, so reldp_xml and onz_xml are tried without the database.
    PodaniCssz p;
    p.cislo_pracovnika = 5;
    p.typ = 1;
    p.pracovnik = {{"JMENO", "Ørjan"}, {"PRIJMENI", "Berg"}, {"RODNE_CISLO", "800101/1230"},
                   {"ZAM_OD", QDate(2020, 1, 1)}};
    const ZamestnavatelCssz firma{QStringLiteral("Firma"), QStringLiteral("12345678"), QStringLiteral("111"),
                                  QStringLiteral("1"), 2023};
    // ELDP output refuses Ø, which windows-1250 has no byte for, naming worker, field and
    // character.
    const auto eldp = reldp_xml({p}, firma, QDate(2023, 4, 3));
    ASSERT_FALSE(eldp.ok());
    EXPECT_TRUE(eldp.chyba().contains(
        QStringLiteral("Pracovník 5 Ørjan Berg, pole JMENO: znak „Ø“ nelze zapsat do souboru v kódování windows-1250.")))
        << eldp.chyba().toStdString();
    // UTF-8 holds it, and XML's own characters are escaped.
    p.pracovnik[QStringLiteral("PRIJMENI")] = QStringLiteral("Berg & <Co>");
    // The same filing as ONZ, which is UTF-8, keeps Ø. The checked text shows the attribute order
    // sur, ona (empty here), fir.
    const auto onz = onz_xml({p}, firma, QDate(2023, 4, 3));
    ASSERT_TRUE(onz.ok()) << onz.chyba().toStdString();
    EXPECT_TRUE(onz->contains(QStringLiteral("sur=\"Berg &amp; &lt;Co&gt;\" ona=\"\" fir=\"Ørjan\"").toUtf8()));
}

TEST(PodaniCsszZapis, DaysOfEmploymentWithinTheYear)
{
    // Invalid QDate values stand for open ends. From 15 March: 17 days of March plus 275 from
    // April to December gives 292. To 30 June: 31+28+31+30+31+30 = 181. Dates of 1 January 1900
    // count like empty ones.
    const struct {
        const char* pripad;
        int rok;
        QDate od, do_;
        QDate obdobi_od, obdobi_do;
        int dni;
    } pripady[] = {
        {"a full year", 2023, QDate(2015, 5, 1), QDate(), QDate(2023, 1, 1), QDate(2023, 12, 31), 365},
        {"a leap year", 2024, QDate(), QDate(), QDate(2024, 1, 1), QDate(2024, 12, 31), 366},
        {"from 15 March", 2023, QDate(2023, 3, 15), QDate(), QDate(2023, 3, 15), QDate(2023, 12, 31), 292},
        {"ended on 30 June", 2023, QDate(2010, 1, 1), QDate(2023, 6, 30), QDate(2023, 1, 1), QDate(2023, 6, 30), 181},
        {"ending next year", 2023, QDate(), QDate(2024, 2, 29), QDate(2023, 1, 1), QDate(2023, 12, 31), 365},
        {"one day", 2023, QDate(2023, 7, 1), QDate(2023, 7, 1), QDate(2023, 7, 1), QDate(2023, 7, 1), 1},
        {"the empty dates", 2023, QDate(1900, 1, 1), QDate(1900, 1, 1), QDate(2023, 1, 1), QDate(2023, 12, 31), 365},
    };
    for (const auto& p : pripady) {
        // obdobi_eldp clips the employment to the year and counts its days inclusively, so a
        // single day gives 1.
        const auto o = obdobi_eldp(p.rok, p.od, p.do_);
        ASSERT_TRUE(o.has_value()) << p.pripad;
        EXPECT_EQ(o->od, p.obdobi_od) << p.pripad;
        EXPECT_EQ(o->do_, p.obdobi_do) << p.pripad;
        EXPECT_EQ(o->dni, p.dni) << p.pripad;
    }
    // An employment wholly outside the year gives no period at all.
    EXPECT_FALSE(obdobi_eldp(2023, QDate(2010, 1, 1), QDate(2022, 12, 31))) << "ended the year before";
    EXPECT_FALSE(obdobi_eldp(2023, QDate(2024, 1, 1), QDate())) << "starts the year after";
}

TEST(PodaniCsszZapis, SexCodeOfTheRegistration)
{
    // Without CSSZ102, the month digits of the birth number decide. Above 50 (55, 75) gives 2; as
    // written or raised by 20 (12, 21) gives 1, with or without the slash. Too short or empty
    // gives 0. An explicit M or Ž wins, and 0 stays 0.
    const struct {
        const char* cssz102;
        const char* rodne_cislo;
        const char* kod;
    } pripady[] = {
        {"", "855101/1234", "2"}, {"", "851201/1234", "1"}, {"", "047521/1231", "2"}, {"", "042101/1234", "1"},
        {"", "8512011234", "1"},  // the card without the slash
        {"", "", "0"},            {"", "85", "0"},            {"M", "855101/1234", "1"},
        {"Ž", "851201/1234", "2"}, {"0", "851201/1234", "0"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(kod_pohlavi_onz(QString::fromUtf8(p.cssz102), QString::fromLatin1(p.rodne_cislo)),
                  QString::fromLatin1(p.kod))
            << p.cssz102 << " " << p.rodne_cislo;
}

TEST(PodaniCsszZapis, ANewFilingNeedsWorkerKindAndType)
{
    // Messages come in the order worker, kind, type, and the type is judged only once a kind is
    // chosen, so 0,0,0 yields two. 51 is no type for kind 1, while 93 is accepted for kind 2.
    const struct {
        NovePodani podani;
        QStringList zpravy;
    } pripady[] = {
        {{1, 1, 1, {}}, {}},
        {{1, 2, 93, QDate(2023, 1, 1)}, {}},
        {{0, 1, 1, {}}, {"Musíte vybrat pracovníka."}},
        {{1, 0, 0, {}}, {"Musíte vybrat druh podání."}},
        {{1, 1, 0, {}}, {"Musíte vybrat typ podání."}},
        {{1, 1, 51, {}}, {"Musíte vybrat typ podání."}}, // an ELDP type is no ONZ type
        {{0, 0, 0, {}}, {"Musíte vybrat pracovníka.", "Musíte vybrat druh podání."}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(kontrola_podani(p.podani), p.zpravy) << p.podani.cislo_pracovnika << p.podani.druh << p.podani.typ;
}
