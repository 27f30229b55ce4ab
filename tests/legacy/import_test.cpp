// The import of the previous version's payroll into a real company database from real Paradox
// files: what each step writes, that a failing, cancelled or sourceless step leaves its table
// exactly as it was while the others go on, and that the folder is only read.
#include "import_fixture.h"
#include "payroll/isp.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Picks the declared steps in kroky_importu's order, not the order of cisla, and an empty list
// picks every step. Numbers no step carries are dropped without any failure, unlike ImportSlozky's
// int overload, so a wrong number shows only as a shorter summary list.
QList<const KrokImportu*> kroky(const QList<int>& cisla = {})
{
    QList<const KrokImportu*> vybrane;
    for (const KrokImportu& k : kroky_importu())
        if (cisla.isEmpty() || cisla.contains(k.cislo))
            vybrane << &k;
    return vybrane;
}

// Hashes the path and obsah() of every entry under the folder. The list is sorted first because
// QDirIterator gives no fixed order. A file written, added, removed or renamed by the import
// changes the result.
QByteArray otisk_slozky(const QString& slozka)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator i(slozka, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList soubory;
    while (i.hasNext())
        soubory << i.next();
    soubory.sort();
    for (const QString& s : std::as_const(soubory)) {
        h.addData(s.toUtf8());
        h.addData(obsah(s));
    }
    return h.result();
}

// The invoice items with their invoice's number instead of its ID, which each run draws anew.
const QString polozky_faktur = QStringLiteral("(SELECT F.CFA, P.KOD, P.NAZEV, P.MNOZSTVI, P.MJ, P.SAZBADPH, P.ZAKLAD, P.DPH, "
                                              "P.VCETNE FROM FAVPOL P JOIN FAV F ON F.ID = P.ID_FAV)");

// Hides the base int overload with one that selects through kroky(). The default empty list
// therefore runs every declared step, and unknown numbers are ignored silently.
class Import : public ImportSlozky {
protected:
    QList<SouhrnKroku> importuj_kroky(const QList<int>& cisla = {}, const PrubehImportu& prubeh = {})
    {
        return ImportSlozky::importuj_kroky(kroky(cisla), prubeh);
    }
};

TEST_F(Import, MalaSlozkaPreneseCelaAKontroly)
{
    // Fingerprint taken before the run and compared after it: the import may read the folder but
    // must leave every file and name as it was.
    const QByteArray pred = otisk_slozky(slozka.path());
    // The summary count must equal the number of declared steps, since kroky() with no numbers
    // selects them all.
    const auto souhrny = importuj_kroky();
    ASSERT_EQ(souhrny.size(), kroky_importu().size());
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString() << ": " << s.chyba.toStdString();
    EXPECT_EQ(otisk_slozky(slozka.path()), pred) << "import nesmí do složky nic zapsat";

    // Table, step and row count. Each of these steps must read and write the same number, so none
    // of them skips a row of the small folder.
    const struct {
        const char* tabulka;
        int cislo;
        int radku;
    } pocty[] = {{"OS_KARTY", 23, 3}, {"DETI", 18, 3}, {"ZDR_POJ", 17, 2}, {"VSTUP_EX", 4, 2}, {"FIXNI", 25, 1},
                 {"STROJE", 28, 1},   {"RPD", 24, 1},  {"BLOK", 19, 2},    {"HRUBE", 20, 3},   {"LISTIN", 21, 2},
                 {"EPODANI", 37, 2}};
    for (const auto& p : pocty) {
        EXPECT_EQ(pocet(QString::fromLatin1(p.tabulka)), p.radku) << p.tabulka;
        // The summary's counts are checked beside the table, so a step cannot write rows it does
        // not report.
        EXPECT_EQ(souhrn(souhrny, p.cislo).zapsano, p.radku) << p.tabulka;
        EXPECT_EQ(souhrn(souhrny, p.cislo).precteno, p.radku) << p.tabulka;
    }

    // The worker with children, his card converted field by field.
    auto karta = radek(QStringLiteral("SELECT * FROM OS_KARTY WHERE CISLO = 1"));
    // Both sides go through QVariant::toString. An expected int 1 matches a stored 1 or '1', and
    // dates compare as their ISO text.
    const QVariantMap ocekavana = {{QStringLiteral("PRIJMENI"), QStringLiteral("Kovář")},
                                   {QStringLiteral("RODNE_CISLO"), QStringLiteral("850312/1234")},
                                   {QStringLiteral("ULICE"), QStringLiteral("Na Vyhlídce")},
                                   {QStringLiteral("CISLO_POPISNE"), QStringLiteral("12/3")},
                                   {QStringLiteral("PSC"), QStringLiteral("53002")},
                                   {QStringLiteral("OBEC"), QStringLiteral("Pardubice")},
                                   {QStringLiteral("DATUM_NAROZENI"), QDate(1985, 3, 12)},
                                   {QStringLiteral("ZAM_OD"), QDate(2010, 2, 1)},
                                   {QStringLiteral("CSSZ102"), QStringLiteral("0")},
                                   {QStringLiteral("CSSZ103"), QStringLiteral("X")},
                                   {QStringLiteral("CSSZ106"), QStringLiteral("A")},
                                   {QStringLiteral("CSSZ112"), QDate(1985, 2, 1)},
                                   {QStringLiteral("CNP_SPECIFIKACE"), QStringLiteral("X")},
                                   {QStringLiteral("POZNAMKA"), QStringLiteral("Přesčasy\r\nŽádá o zálohu")},
                                   {QStringLiteral("STUDENT"), 1},
                                   {QStringLiteral("ODP_POPLATNIK"), 1},
                                   {QStringLiteral("STREDISKO"), 2},
                                   {QStringLiteral("RPD_CISLO"), 1},
                                   {QStringLiteral("SLEDOVAT_ISP"), 0}};
    for (auto i = ocekavana.cbegin(); i != ocekavana.cend(); ++i)
        EXPECT_EQ(karta[i.key()].toString(), i.value().toString()) << i.key().toStdString();
    // Compared as a double rather than as text, so the decimal column's formatting cannot matter.
    EXPECT_DOUBLE_EQ(karta[QStringLiteral("SAZBA_OT")].toDouble(), 152.5);
    // No end of employment: the column must be NULL, not a filler date.
    EXPECT_TRUE(karta[QStringLiteral("ZAM_DO")].isNull());

    // A worker after one with a birth number keeps his own empty one; a street named by a date.
    karta = radek(QStringLiteral("SELECT * FROM OS_KARTY WHERE CISLO = 2"));
    // Worker 2 has no birth number of his own. NULL here shows that worker 1's value was not
    // carried over to the next record.
    EXPECT_TRUE(karta[QStringLiteral("RODNE_CISLO")].isNull());
    EXPECT_EQ(karta[QStringLiteral("ULICE")].toString(), QStringLiteral("5. května"));
    EXPECT_EQ(karta[QStringLiteral("CISLO_POPISNE")].toString(), QStringLiteral("10"));
    EXPECT_EQ(karta[QStringLiteral("CSSZ102")].toString(), QStringLiteral("Ž"));
    EXPECT_EQ(karta[QStringLiteral("CSSZ103")].toString(), QStringLiteral("4"));
    EXPECT_EQ(karta[QStringLiteral("CNP_SPECIFIKACE")].toString(), QStringLiteral("A"));
    // toString gives an empty string for NULL too, so this check accepts worker 3's house number
    // as either NULL or empty.
    EXPECT_EQ(radek(QStringLiteral("SELECT CISLO_POPISNE FROM OS_KARTY WHERE CISLO = 3"))[QStringLiteral("CISLO_POPISNE")].toString(),
              QString());

    // The code of two letters is written cut, and said so.
    const QString poznamky = souhrn(souhrny, 23).text();
    // The step's notes count the codes cut to one character per column and quote the original
    // value.
    EXPECT_TRUE(poznamky.contains(QStringLiteral("CSSZ106: 1× kód delší než jeden znak"))) << poznamky.toStdString();
    EXPECT_TRUE(poznamky.contains(QStringLiteral("„AB“"))) << poznamky.toStdString();

    // One query gives the number of worker 1's children, the smallest birth number and the latest
    // birth date. It checks both rows without depending on their order.
    const auto deti = radek(QStringLiteral("SELECT COUNT(*) AS N, MIN(RODNE_CISLO) AS RC, MAX(DATUM_NAROZENI) AS D "
                                           "FROM DETI WHERE CISLO_PRACOVNIKA = 1"));
    EXPECT_EQ(deti[QStringLiteral("N")].toInt(), 2);
    EXPECT_EQ(deti[QStringLiteral("RC")].toString(), QStringLiteral("150612/1234"));
    EXPECT_EQ(deti[QStringLiteral("D")].toDate(), QDate(2018, 1, 1));

    // Payroll of January: the compensation joined to its gross wage only.
    auto hruba = radek(QStringLiteral("SELECT * FROM HRUBE WHERE MESIC = 1 AND CISLO_PRACOVNIKA = 2"));
    EXPECT_EQ(hruba[QStringLiteral("PRIJMENI")].toString(), QStringLiteral("Dvořáková"));
    EXPECT_EQ(hruba[QStringLiteral("DATUM")].toDate(), QDate(2024, 1, 12));
    EXPECT_EQ(hruba[QStringLiteral("TYP_NAHRADY")].toInt(), 1);
    EXPECT_EQ(hruba[QStringLiteral("CISLO_DOKLADU")].toString(), QStringLiteral("NES-1"));
    EXPECT_EQ(hruba[QStringLiteral("TRVANI_OD")].toDate(), QDate(2024, 1, 3));
    EXPECT_DOUBLE_EQ(hruba[QStringLiteral("CELKOVA_NAHRADA")].toDouble(), 3210.5);
    hruba = radek(QStringLiteral("SELECT * FROM HRUBE WHERE MESIC = 1 AND CISLO_PRACOVNIKA = 1"));
    // Worker 1's January total wage and an optional column come through as numbers.
    EXPECT_DOUBLE_EQ(hruba[QStringLiteral("KC_CEL")].toDouble(), 25000.5);
    EXPECT_EQ(hruba[QStringLiteral("VOLIT_3")].toInt(), 7);
    for (const char* sloupec : {"TYP_NAHRADY", "CISLO_DOKLADU", "TRVANI_OD", "CELKOVA_NAHRADA", "VYLOUCENE_DNY"})
        EXPECT_TRUE(hruba[QString::fromLatin1(sloupec)].isNull()) << sloupec;
    const auto listina = radek(QStringLiteral("SELECT * FROM LISTIN WHERE CISLO_PRACOVNIKA = 1"));
    EXPECT_EQ(listina[QStringLiteral("CO_JE_TO")].toString(), QStringLiteral("Čistá mzda"));
    EXPECT_DOUBLE_EQ(listina[QStringLiteral("HODNOTA")].toDouble(), 19876.25);
    EXPECT_EQ(radek(QStringLiteral("SELECT DAN_ABS FROM BLOK WHERE MESIC = 2"))[QStringLiteral("DAN_ABS")].toInt(), 2000);
    // The step still ends Hotovo, as checked for all steps above, while its notes name the absent
    // Blok03.DB.
    EXPECT_TRUE(souhrn(souhrny, 19).text().contains(QStringLiteral("chybí Blok03.DB"))) << souhrn(souhrny, 19).text().toStdString();

    // Codes with zeros, whole rates, the empty date of an unsent filing.
    const struct {
        const char* sql;
        QVariant hodnota;
    } hodnoty[] = {
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM ZDR_POJ WHERE CISLO = 111", QStringLiteral("0100/558")},
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM ZDR_POJ WHERE CISLO = 0", QStringLiteral("0000/0")},
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM FIXNI", QStringLiteral("0800/")},
        {"SELECT LIST(SAZBA) FROM (SELECT SAZBA FROM VSTUP_EX ORDER BY CISLO_PRACE)", QStringLiteral("12,-3")},
        {"SELECT SAZBA FROM STROJE", 250.25},
        {"SELECT ODESLANO FROM EPODANI WHERE CISLO_PRACOVNIKA = 2", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"SELECT ODESLANO FROM EPODANI WHERE CISLO_PRACOVNIKA = 1", QDateTime(QDate(2024, 2, 1), QTime(10, 30))},
        {"SELECT PLATNOST_KE_DNI FROM EPODANI WHERE CISLO_PRACOVNIKA = 2", QDate(1900, 1, 1)},
        {"SELECT NAZEV || FOND1 FROM RPD WHERE CISLO = 1 AND ROK = 2024", QStringLiteral("Jednosměnný8;8;8;0;0")},
    };
    // ASSERT: a query that fails or finds no row ends the test, since value(0) would then mean
    // nothing.
    for (const auto& h : hodnoty) {
        QSqlQuery q(dm.dbData());
        ASSERT_TRUE(q.exec(QString::fromLatin1(h.sql)) && q.next()) << h.sql;
        EXPECT_EQ(q.value(0).toString(), h.hodnota.toString()) << h.sql;
    }
}

TEST_F(Import, DruhyBehDaStejneTabulky)
{
    // obsah_tabulky prepends SELECT * FROM, so the derived table polozky_faktur can stand in the
    // list as a table name.
    const QStringList tabulky = {QStringLiteral("OS_KARTY"), QStringLiteral("DETI"),  QStringLiteral("HRUBE"),
                                 QStringLiteral("LISTIN"),   QStringLiteral("BLOK"),  QStringLiteral("ZDR_POJ"),
                                 QStringLiteral("FIXNI"),    QStringLiteral("EPODANI"), QStringLiteral("UCTOVANO"), QStringLiteral("HODNOTY"),
                                 QStringLiteral("FAV"),      polozky_faktur};
    (void)importuj_kroky(); // the first run's summary is checked elsewhere
    QList<QStringList> prvni;
    for (const QString& t : tabulky)
        prvni << obsah_tabulky(t);
    // Every step must succeed again over tables it filled before. A content difference below means
    // a step appended to, or altered, what it should have replaced.
    const auto souhrny = importuj_kroky();
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString();
    for (qsizetype i = 0; i < tabulky.size(); ++i)
        EXPECT_EQ(obsah_tabulky(tabulky[i]), prvni[i]) << tabulky[i].toStdString();
}

// A step that cannot finish leaves its table as it was; the steps around it are kept.
TEST_F(Import, SelhanyKrokVraciTabulkuOstatniZustanou)
{
    const ZkazenyZdroj pripady[] = {
        {"poškozená tabulka", 18, "DETI", "CISLO_PRACOVNIKA",
         [](const QString& s) {
             QFile f(s + QStringLiteral("/Mzdy/DETI.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(4);
             f.write(QByteArray(64, '\xFF'));
         },
         StavKroku::Selhal, "DETI"},
        {"nepřevoditelné datum ve třetím záznamu", 23, "OS_KARTY", "CISLO",
         [](const QString& s) {
             auto t = TabulkaParadoxu::otevri(s + QStringLiteral("/Mzdy/Os_karty.DB"), TabulkaParadoxu::Rezim::Zapis);
             ASSERT_TRUE(t.ok());
             auto z = (*t)->precti(2);
             ASSERT_TRUE(z.ok());
             (*z)[(*t)->index_pole(QStringLiteral("DAT_NAR_TEXT"))] = QStringLiteral("31.2.1990");
             ASSERT_TRUE((*t)->oprav(2, *z).ok());
             ASSERT_TRUE((*t)->uloz().ok());
         },
         StavKroku::Selhal, "„31.2.1990“ není datum"},
        {"chybějící zdroj", 28, "STROJE", "STROJ",
         [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Mzdy/Stroje.DB"))); }, StavKroku::Vynechan,
         "Stroje.DB"},
        {"chybějící připojená tabulka náhrad", 20, "HRUBE", "CISLO_PRACOVNIKA",
         [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Mzdy/Nahrady.DB"))); }, StavKroku::Vynechan,
         "Nahrady.DB"},
    };
    for (const auto& p : pripady)
        over_zkazeny_zdroj(p, 17, 37);
}

TEST_F(Import, ZrusenyKrokVraciTabulkuABehKonci)
{
    // A large generated folder replaces the small one.
    ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
    ASSERT_TRUE(vytvor_velkou_slozku_t7(slozka.path(), 150, 0).ok());
    // LISTIN and EPODANI each get one seeded row, so their contents after a cancelled run can be
    // told apart from anything the steps write.
    vloz(QStringLiteral("LISTIN"), {{QStringLiteral("CISLO_PRACOVNIKA"), 99}});
    vloz(QStringLiteral("EPODANI"), {{QStringLiteral("CISLO_PRACOVNIKA"), 98}});
    const QStringList pred = obsah_tabulky(QStringLiteral("LISTIN"));

    // dotazu counts calls to zrusit, and posledni_hotovo keeps the last progress count reported.
    int dotazu = 0;
    int posledni_hotovo = -1;
    PrubehImportu prubeh;
    prubeh.pokrok = [&](int, int, const QString&, int hotovo, int celkem) {
        posledni_hotovo = hotovo;
        // The total must be 12 * 2 * 150 = 3600 on every report, where 150 is the number passed to
        // vytvor_velkou_slozku_t7.
        EXPECT_EQ(celkem, 12 * 2 * 150);
    };
    // Cancellation is requested on the third poll, by which time the last report had 300 of 3600
    // done.
    prubeh.zrusit = [&] { return ++dotazu == 3; };
    const auto souhrny = importuj_kroky({21, 37}, prubeh);
    // Only one summary: once step 21 is cancelled, step 37 is not started. That is why EPODANI
    // keeps just its seeded row instead of the 2 a full run writes.
    ASSERT_EQ(souhrny.size(), 1) << "po zrušení už další krok neběží";
    EXPECT_EQ(souhrny[0].stav, StavKroku::Zrusen);
    EXPECT_EQ(posledni_hotovo, 300);
    // The cancelled step's table holds exactly what it held before the run.
    EXPECT_EQ(obsah_tabulky(QStringLiteral("LISTIN")), pred);
    EXPECT_EQ(pocet(QStringLiteral("EPODANI")), 1);
}

// The settings files become undated values of the company; a field the file leaves empty keeps
// the value the company had.
TEST_F(Import, NastaveniSePrevezmouJakoHodnoty)
{
    // Undated values written beforehand. The settings files leave these fields empty, and the
    // expected list below shows them unchanged.
    const char* ponechane[][2] = {{"idx2_volitelna_pro_vycetku", "7"},
                                  {"idx3_os2", "3-4"},
                                  {"idx4_nevyfakturovane_dodavky", "9-9"},
                                  {"idx6_vykony_pristiho_roku", "300-399"},
                                  {"idx6_ucty1_do_su", "599"}};
    for (const auto& p : ponechane)
        ASSERT_TRUE(dm.zapis_hodnotu(QString::fromLatin1(p[0]), QDate(), QString::fromLatin1(p[1])).ok());

    // Steps 39 to 48 read the settings files, and each must end Hotovo on the small folder.
    const auto souhrny = importuj_kroky({39, 40, 41, 42, 43, 44, 45, 46, 47, 48});
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString() << ": " << s.chyba.toStdString();
    // Step 48 skips one record, and its note must say that only the first record was used.
    EXPECT_EQ(souhrn(souhrny, 48).preskoceno, 1);
    EXPECT_TRUE(souhrn(souhrny, 48).poznamka().contains(QStringLiteral("jen z prvního záznamu")));

    // Name and value pairs, all stored as text: numbers keep a decimal comma, ranges and dates
    // their written form, and an empty field an empty string.
    const char* ocekavane[][2] = {
        {"idx1_nazev_organizace", "Zemědělské družstvo Úsobí"}, {"idx1_sidlo_ossz", "Havlíčkův Brod"},
        {"idx1_cesta", ""},
        {"idx2_stredisko_z_karty", "1"}, {"idx2_volba_pro_dan", "-2"}, {"idx2_pet_tisic_od_castky", "5000"},
        {"idx2_dva_tisice", "1"}, {"idx2_volitelna_na_vyplatni_pasce1", "4"}, {"idx2_volitelna_pro_vycetku", "7"},
        {"idx3_modul1", "1"}, {"idx3_modul2", "40"}, {"idx3_staly_plat_sl", "3"}, {"idx3_os_oh_sl1", "5"},
        {"idx3_os_oh_text1", "Prémie"}, {"idx3_duchodce_neplati", "10000"}, {"idx3_sledovany_sloupec_dov", "12"},
        {"idx3_proc_soc_prac", "6,5"}, {"idx3_proc_zdrav_prac", "4,5"}, {"idx3_os1", "1-50"}, {"idx3_os2", "3-4"},
        {"idx3_sazba_os1", "0,01"}, {"idx3_proplacime_soc_davky", "1"}, {"idx3_soc_prac_md_su", "524"},
        {"idx3_soc_prac_md_au", "-1"}, {"idx3_pf_podnik_davky", "5"}, {"idx3_volit_text2", "Řidič"},
        {"idx3_datum_zuctovani1", "1.1.1900"}, {"idx3_datum_zuctovani2", "31.1.2015"}, {"idx3_kde_je_ucetnictvi", "D"},
        {"idx4_vydej_zacina", "51"}, {"idx4_nevyfakturovane_dodavky", "9-9"}, {"idx4_povinne_vykony", "2-5"},
        {"idx4_fakturace_pohyby", "3-4"}, {"idx4_fakturace_mat_sk", "2-5,7-9"}, {"idx4_indikace1", "Odrůda"},
        {"idx4_indikace1_povinna", "1"}, {"idx4_indikace2_povinna", "0"}, {"idx4_majetkove_ucty", "1"},
        {"idx4_nakladove_ucty", "0"}, {"idx4_zaporny_stav", "1"}, {"idx4_indikace_ke_zuctovani", "3"},
        {"idx5_kde_je_ucetnictvi", "D"}, {"idx5_danove_hodnoty", "1"}, {"idx5_uctovat_stroj", "0"},
        {"idx6_vykony_bezneho_roku", "100-199"}, {"idx6_vykony_pristiho_roku", "300-399"},
        {"idx6_ucet_bezny_rok_md_su", "501"}, {"idx6_strediska", "1"}, {"idx6_ucty1_od_su", "501"},
        {"idx6_ucty1_do_su", "599"}, {"idx6_ukoncena_sklizen", "A1,B2"},
        {"idx7_nazev", "Penzijní fond Čech"},
        {"idx8_ucet1", "123456789"}, {"idx8_kod1", "0100"}, {"idx8_ucet_vlastni", "19-2000145399"},
        {"idx8_sazba2", "1,5"}, {"idx8_volba_banky", "3"},
        {"uc_doklad_prikazce", "Josef Šťastný"}, {"uc_doklad_tisk_osob", "1"}, {"uc_doklad_spravce", ""},
        {"mfcr_c_ufo", "0460"}, {"mfcr_c_pracufo", "2101"}, {"mfcr_typ_ds", "1"}, {"mfcr_sest_prijmeni", "Nováková"},
        {"fir_nazev1", "Zemědělské družstvo Úsobí"}, {"fir_nazev2", ""}, {"fir_ulice", "Hlavní 5"},
        {"fir_obec", "Úsobí"}, {"fir_psc", "58254"}, {"fir_ic", "12345678"}, {"fir_dic", "CZ12345678"},
        {"fir_ucetni_rok", "2015"}};
    // Each name must exist exactly once as an undated value (PLATI_OD NULL). LOWER makes the
    // lookup ignore how the step cases the stored name.
    for (const auto& o : ocekavane) {
        const QVariantMap r = radek(QStringLiteral("SELECT COUNT(*) AS N, MAX(HODNOTA) AS H FROM HODNOTY "
                                                   "WHERE LOWER(NAZEV) = '%1' AND PLATI_OD IS NULL")
                                        .arg(QString::fromLatin1(o[0])));
        EXPECT_EQ(r[QStringLiteral("N")].toInt(), 1) << o[0];
        EXPECT_EQ(r[QStringLiteral("H")].toString(), QString::fromUtf8(o[1])) << o[0];
    }
}

// A damaged settings file fails its step whole: no value of that file changes, the other
// files are taken; a missing one is skipped.
TEST_F(Import, PoskozenyNastavovaciSouborNezmeniNic)
{
    // prepis, zkrat and cesta_firmy each return a change applied to the folder's description
    // before its files are written, so a case spoils exactly one file. prepis overwrites
    // bytes.size() bytes from offset od.
    const auto prepis = [](const QString& soubor, qint64 od, const QByteArray& bajty) {
        return [soubor, od, bajty](SlozkaT7& s) {
            for (SouborT7& f : s.soubory)
                if (f.soubor == soubor)
                    f.obsah.replace(od, bajty.size(), bajty);
        };
    };
    // Cuts the named file to delka bytes, as in the case that expects 600 bytes instead of 676.
    const auto zkrat = [](const QString& soubor, int delka) {
        return [soubor, delka](SlozkaT7& s) {
            for (SouborT7& f : s.soubory)
                if (f.soubor == soubor)
                    f.obsah.truncate(delka);
        };
    };
    // Sets field 5 of Setup.DB's first record, the path whose last two characters give the
    // accounting year in the cases below.
    const auto cesta_firmy = [](const char* cesta) {
        return [cesta](SlozkaT7& s) {
            PopisTabulky* t = s.tabulka(QStringLiteral("Firma/Setup.DB"));
            t->zaznamy[0][5] = QString::fromLatin1(cesta);
        };
    };
    // hodnota is the first value the step writes. If it is absent after a failed step, the step
    // wrote nothing from its file. An empty zprava matches any message, since contains of an empty
    // string is true.
    const struct {
        const char* nazev;
        std::function<void(SlozkaT7&)> zmen;
        int krok;
        StavKroku stav;
        const char* hodnota; // the first value the step writes
        const char* ocekavana; // nullptr: the value is not there
        const char* zprava;
    } pripady[] = {
        {"krátký soubor", zkrat(QStringLiteral("Mzdy/rid_mzdy.idx"), 600), 41, StavKroku::Selhal, "idx3_modul1",
         nullptr, "má 600 bajtů místo 676"},
        {"písmena v čísle", prepis(QStringLiteral("Mzdy/rid_pom.idx"), 8, QByteArray("\x04" "5x00", 5)), 40, StavKroku::Selhal,
         "idx2_stredisko_z_karty", nullptr, "„5x00“ není celé číslo"},
        {"nedatum uzávěrky", prepis(QStringLiteral("Mzdy/rid_mzdy.idx"), 553, QByteArray("\x09" "32.1.2015", 10)), 41,
         StavKroku::Selhal, "idx3_modul1", nullptr, "„32.1.2015“ není datum"},
        {"chybějící ini", [](SlozkaT7& s) {
             // Drops Nastaveni.ini from the description, so step 47 finds no source and is
             // skipped.
             s.soubory.removeIf([](const SouborT7& f) { return f.soubor.endsWith(QLatin1String("Nastaveni.ini")); });
         }, 47, StavKroku::Vynechan, "uc_doklad_prikazce", nullptr,
         "Nastaveni.ini"},
        {"rok 69", cesta_firmy("C:\\T7\\DATA69"), 48, StavKroku::Hotovo, "fir_ucetni_rok", "2069", ""},
        {"rok 70", cesta_firmy("C:\\T7\\DATA70"), 48, StavKroku::Hotovo, "fir_ucetni_rok", "1970", ""},
        {"cesta bez roku", cesta_firmy("C:\\T7\\DATA"), 48, StavKroku::Selhal, "fir_nazev1", nullptr, "nekončí dvěma číslicemi"},
    };
    // Each case starts from a fresh folder built from mala_slozka_t7 with its one change, so no
    // case inherits another's damage. The year cases pin the two-digit boundary: a path ending in
    // 69 gives 2069, one ending in 70 gives 1970.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // The value is deleted first, so its count afterwards is 1 only if this run wrote it.
        ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("DELETE FROM HODNOTY WHERE LOWER(NAZEV) = '%1'").arg(QString::fromLatin1(p.hodnota)))
                        .isEmpty());
        SlozkaT7 obsah = mala_slozka_t7();
        p.zmen(obsah);
        ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
        ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), obsah).ok());

        // Step 45 runs with every case as a step on another settings file, and it must stay
        // Hotovo.
        const auto souhrny = importuj_kroky({45, p.krok});
        const SouhrnKroku& s = souhrn(souhrny, p.krok);
        EXPECT_EQ(s.stav, p.stav) << s.chyba.toStdString();
        EXPECT_TRUE(s.chyba.contains(QString::fromUtf8(p.zprava))) << s.chyba.toStdString();
        EXPECT_EQ(souhrn(souhrny, 45).stav, StavKroku::Hotovo);
        const QVariantMap r = radek(QStringLiteral("SELECT COUNT(*) AS N, MAX(HODNOTA) AS H FROM HODNOTY WHERE LOWER(NAZEV) = '%1'")
                                        .arg(QString::fromLatin1(p.hodnota)));
        // Failed and skipped cases expect 0 rows: nothing from that file reached HODNOTY.
        EXPECT_EQ(r[QStringLiteral("N")].toInt(), p.ocekavana ? 1 : 0);
        if (p.ocekavana) {
            EXPECT_EQ(r[QStringLiteral("H")].toString(), QString::fromLatin1(p.ocekavana));
        }
    }
}

// The statistics' structure is kept outside any half-year, once however often it is taken
// over; a half-year built later takes its sources for the elements it names.
TEST_F(Import, StrukturaIspDodaZdrojeNovemuPololeti)
{
    // Step 49 runs twice. The count below must equal one run's rows, so a repeated import replaces
    // the structure rather than adding to it.
    for (int beh = 0; beh < 2; ++beh) {
        const auto souhrny = importuj_kroky({49});
        ASSERT_EQ(souhrn(souhrny, 49).stav, StavKroku::Hotovo) << souhrn(souhrny, 49).chyba.toStdString();
    }
    EXPECT_EQ(pocet(QStringLiteral("ISP_STRU WHERE POLOLETI IS NULL")), 13 + 5 + 45);
    // Level, element, and the source stored for it outside any half-year.
    const char* zdroje[][3] = {{"1", "AA0113", "Kód z ISP_1"},   {"0", "AA0226", "1-2024"},
                               {"1", "AA0017", "12345678"},      {"0", "ICOpredkladatele", "87654321"},
                               {"2", "AA0211", "#PŘÍJMENÍ"},     {"2", "AA0690", "#POSLEDNÍ"},
                               {"0", "mail", "isp2 13"},         {"2", "AA0126", "#OSOBNI_CISLO"}};
    for (const auto& z : zdroje)
        EXPECT_EQ(radek(QStringLiteral("SELECT ZDROJ FROM ISP_STRU WHERE POLOLETI IS NULL AND UROVEN = %1 AND PRVEK = '%2'")
                            .arg(QString::fromLatin1(z[0]), QString::fromLatin1(z[1])))[QStringLiteral("ZDROJ")]
                      .toString(),
                  QString::fromUtf8(z[2]))
            << z[1];

    // The third PrvekIsp field is what the new half-year keeps when the stored structure has no
    // source for that element.
    const QList<PrvekIsp> prvky = {{QStringLiteral("AA0017"), 1, QStringLiteral("ICO"), QStringLiteral("IČO"), {}, {}},
                                   {QStringLiteral("AA0211"), 2, QStringLiteral("PRIJMENI"), QStringLiteral("Příjmení"), {}, {}},
                                   {QStringLiteral("pohlavi"), 2, QStringLiteral("POHLAVI"), QStringLiteral("Pohlaví"), {}, {}}};
    // Half-year 1 is built from three elements after the structure was taken over.
    ASSERT_TRUE(vytvor_isp(dm.dbData(), 1, prvky).ok());
    // AA0017 and AA0211 take their stored sources, while pohlavi, absent from the structure, keeps
    // POHLAVI. The aliased derived table works because obsah_tabulky only prepends SELECT * FROM.
    EXPECT_EQ(obsah_tabulky(QStringLiteral("(SELECT UROVEN, PRVEK, ZDROJ FROM ISP_STRU WHERE POLOLETI = 1) s")),
              (QStringList{QStringLiteral("1|AA0017|12345678"), QStringLiteral("2|AA0211|#PŘÍJMENÍ"),
                           QStringLiteral("2|pohlavi|POHLAVI")}));
}

// The journal line by line: the VAT slots of an invoice and of its credit note (negative amounts
// kept, the rate from their sizes), address and bank account split, the legacy empty date NULL.
TEST_F(Import, DenikSeSlotyDphADobropisem)
{
    const auto souhrny = importuj_kroky({32});
    ASSERT_EQ(souhrny.size(), 1);
    EXPECT_EQ(souhrny[0].stav, StavKroku::Hotovo) << souhrny[0].chyba.toStdString();
    // The summary count and the table count agree, so no journal line was dropped without being
    // reported.
    EXPECT_EQ(souhrny[0].zapsano, 3);
    EXPECT_EQ(pocet(QStringLiteral("UCTOVANO")), 3);

    // Document 15 is an invoice and 16 its credit note: slot 1 has the same rate with base and VAT
    // negated. Unused slots and document 17 are zeros with K set to 0, not NULL, because a NULL
    // would blank the concatenated result.
    const struct {
        const char* sql;
        QVariant hodnota;
    } hodnoty[] = {
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 15", QStringLiteral("21.0/1000.00/210.00/1")},
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("21.0/-1000.00/-210.00/1")},
        {"SELECT S2 || '/' || Z2 || '/' || D2 || '/' || K2 FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("0.0/0.00/0.00/0")},
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 17", QStringLiteral("0.0/0.00/0.00/0")},
        {"SELECT NAZEV1 || '|' || NAZEV2 || '|' || ULICE FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("Zemědělské družstvo Ždánice|Ing. Řehoř Šťastný|Hlavní 12")},
        {"SELECT OBEC || '|' || PSC || '|' || ICO || '|' || DIC FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("Ždánice|69632||CZ1234567890")},
        {"SELECT BANKA_UCET || '|' || BANKA_KOD FROM UCTOVANO WHERE DOKLAD = 15", QStringLiteral("123456789|0800")},
        {"SELECT BANKA_UCET || '|' || BANKA_KOD FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("19-2000145399|")},
        {"SELECT CFA || '|' || DOKLAD_DPH || '|' || PUVOD || '|' || PUVOD_DOKLAD || '|' || PUVOD_MODUL FROM UCTOVANO "
         "WHERE DOKLAD = 15",
         QStringLiteral("20260015|FV2026/15|T7FV|0|")},
        {"SELECT MESIC || '/' || ROK || '/' || DAVKA || '/' || DOD_ODB || '/' || SU || '/' || KALK_JED || '/' || NJ1 "
         "FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("3/2026/1/42/311/3/5.000")},
        {"SELECT KC_MD || '/' || KC_DAL || '/' || KC || '|' || TEXT FROM UCTOVANO WHERE DOKLAD = 17",
         QStringLiteral("0.00/350.00/350.00|Nafta")},
        {"SELECT KH_SEKCE || '/' || KH_PREDMET || '/' || KH_REZIM || '/' || KH_POMER || '/' || KH_44ZDPH FROM UCTOVANO "
         "WHERE DOKLAD = 15",
         QStringLiteral("A.4./1/0/TRUE/FALSE")},
        {"SELECT ZUCTOVANO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 15)},
        {"SELECT ZAPSANO FROM UCTOVANO WHERE DOKLAD = 15", QDateTime(QDate(2026, 3, 16), QTime(0, 0))},
        {"SELECT VYSTAVENO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 14)},
        {"SELECT SPLATNO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 28)},
        {"SELECT PLNENI FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 15)},
        // Never set in the legacy record, and 30.12.1899, are both its empty date.
        {"SELECT COUNT(*) FROM UCTOVANO WHERE PRIJATO IS NULL", 3},
        {"SELECT COUNT(*) FROM UCTOVANO WHERE SPLATNO IS NULL", 2},
    };
    // Compared through toString: dates as ISO text, and ZAPSANO as date and time. ASSERT stops the
    // test on a query that fails or finds no document.
    for (const auto& h : hodnoty) {
        QSqlQuery q(dm.dbData());
        ASSERT_TRUE(q.exec(QString::fromLatin1(h.sql)) && q.next()) << h.sql;
        EXPECT_EQ(q.value(0).toString(), h.hodnota.toString()) << h.sql;
    }
}

// Each FA*.txt of the archive is an invoice with its advance deductions; a file of another
// case of the prefix is not one.
TEST_F(Import, FakturyZTextovehoArchivu)
{
    const auto souhrny = importuj_kroky({38});
    ASSERT_EQ(souhrny.size(), 1);
    const SouhrnKroku& s = souhrny[0];
    EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.chyba.toStdString();
    // Two files read and two invoices written. The items go to FAVPOL and appear only in the note.
    EXPECT_EQ(s.precteno, 2);
    EXPECT_EQ(s.zapsano, 2);
    EXPECT_TRUE(s.poznamka().contains(QStringLiteral("FAVPOL: zapsáno 2"))) << s.poznamka().toStdString();
    EXPECT_EQ(pocet(QStringLiteral("FAV")), 2);

    // The invoice is found by its number CFA, since its ID is drawn by the run.
    const auto f = radek(QStringLiteral("SELECT * FROM FAV WHERE CFA = '20260015'"));
    // Expected header, compared as text. The partner and delivery address are copied into the ADR_
    // and DADR_ fields with ID_ADR 0, and further values are gathered in TEXT2 as name=value pairs
    // separated by commas.
    const QVariantMap ocekavana = {{QStringLiteral("TYP_DOKLADU"), 0},
                                   {QStringLiteral("KNIHA"), 1},
                                   {QStringLiteral("VS"), 20260015},
                                   {QStringLiteral("ID_ADR"), 0},
                                   {QStringLiteral("ADR_NAZEV"), QStringLiteral("Zemědělské družstvo Ždánice")},
                                   {QStringLiteral("ADR_KONTAKT"), QStringLiteral("Ing. Řehoř Šťastný")},
                                   {QStringLiteral("ADR_ULICE"), QStringLiteral("Hlavní 12")},
                                   {QStringLiteral("ADR_MESTO"), QStringLiteral("Ždánice")},
                                   {QStringLiteral("ADR_PSC"), QStringLiteral("69632")},
                                   {QStringLiteral("ADR_ICO"), QStringLiteral("12345678")},
                                   {QStringLiteral("ADR_DIC"), QStringLiteral("CZ12345678")},
                                   {QStringLiteral("D_PL"), QDate(2026, 3, 15)},
                                   {QStringLiteral("D_VY"), QDate(2026, 3, 14)},
                                   {QStringLiteral("D_SP"), QDate(2026, 3, 28)},
                                   {QStringLiteral("BAN_KOD"), QStringLiteral("0800")},
                                   {QStringLiteral("BAN_UCET"), QStringLiteral("123456789")},
                                   {QStringLiteral("KS"), QStringLiteral("0308")},
                                   {QStringLiteral("ZPUSOB_UHRADY"), QStringLiteral("převodem")},
                                   {QStringLiteral("DADR_NAZEV"), QStringLiteral("Statek Lhota")},
                                   {QStringLiteral("DADR_KONTAKT"), QStringLiteral("p. Dvořák")},
                                   {QStringLiteral("DADR_ULICE"), QStringLiteral("Lhota 5")},
                                   {QStringLiteral("DADR_PSC"), QStringLiteral("69632")},
                                   {QStringLiteral("DADR_MESTO"), QStringLiteral("Ždánice")},
                                   {QStringLiteral("TEXT1"), QStringLiteral("Fakturujeme Vám\r\ndodávku osiva\r\n\r\n\r\n")},
                                   {QStringLiteral("TEXT2"), QStringLiteral("Kód státu=CZ, Banka slovy=Česká spořitelna, Měna=CZK, "
                                                                            "Splatnost dní=14")},
                                   {QStringLiteral("CM"), 0}};
    for (auto i = ocekavana.cbegin(); i != ocekavana.cend(); ++i)
        EXPECT_EQ(f[i.key()].toString(), i.value().toString()) << i.key().toStdString();
    // Totals, VAT slots, currency code and amount due stay NULL on this invoice.
    for (const char* sloupec : {"CELKEM", "Z1", "S1", "D1", "CM_KOD", "ZBYVA_UHRADIT"})
        EXPECT_TRUE(f[QString::fromLatin1(sloupec)].isNull()) << sloupec;

    // The blank second deduction takes one line: the third is read from the line after it.
    QSqlQuery q(dm.dbData());
    // Items are ordered by KOD, so the two deductions compare in a fixed order.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT KOD, NAZEV, MNOZSTVI, MJ, TYP_CENY, SAZBADPH, TYP_SLEVY, ZAKLAD, DPH, VCETNE, "
                                      "JEDN_CENA, SLEVA, POZNAMKA FROM FAVPOL WHERE ID_FAV = %1 ORDER BY KOD")
                           .arg(f[QStringLiteral("ID")].toInt())));
    QStringList polozky;
    while (q.next()) {
        QStringList h;
        for (int i = 0; i < 13; ++i)
            h << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        polozky << h.join(QLatin1Char('|'));
    }
    // Each deduction's amounts are negative and add up: -1000 - 210 = -1210 at rate 21, and -500 -
    // 60 = -560 at rate 12.
    EXPECT_EQ(polozky, QStringList({QStringLiteral("Z1|Odpočet zálohy|-1|jednotka|0|21|0|-1000|-210|-1210|NULL|NULL|NULL"),
                                    QStringLiteral("Z3|Odpočet zálohy|-1|jednotka|0|12|0|-500|-60|-560|NULL|NULL|NULL")}));

    // The long text: its first 255 characters, the rest among the notes.
    const auto dlouha = radek(QStringLiteral("SELECT TEXT1, TEXT2 FROM FAV WHERE CFA = '20260016'"));
    QStringList radky;
    // Five lines 'Řádek 27 ' to 'Řádek 31 ' are padded with dots to 80 characters and joined by
    // CRLF: 5 × 80 + 4 × 2 = 408 characters. TEXT1 holds the first 255 and TEXT2 ends with the
    // remaining 153.
    for (int i = 27; i <= 31; ++i)
        radky << QStringLiteral("Řádek %1 ").arg(i).leftJustified(80, QLatin1Char('.'));
    const QString cely = radky.join(QStringLiteral("\r\n"));
    EXPECT_EQ(dlouha[QStringLiteral("TEXT1")].toString(), cely.left(255));
    EXPECT_TRUE(dlouha[QStringLiteral("TEXT2")].toString().endsWith(QStringLiteral(", Další text=") + cely.mid(255)))
        << dlouha[QStringLiteral("TEXT2")].toString().toStdString();
    // The invoice with the long text has no item lines.
    EXPECT_EQ(radek(QStringLiteral("SELECT COUNT(*) AS N FROM FAVPOL P JOIN FAV F ON F.ID = P.ID_FAV WHERE F.CFA = '20260016'"))
                  [QStringLiteral("N")].toInt(),
              0);
}

// The journal and the invoices are replaced whole or kept whole: a damaged table, a line the
// database refuses after others were written, a missing table, a bad date in the third file.
TEST_F(Import, DenikAFakturySeVraciCele)
{
    // Changes one field of the journal's third record (index 2) through the Paradox writer. The
    // file stays valid, and the bad value reaches the database only on the third insert.
    const auto zapis_radek = [](const QString& s, const char* pole, const QVariant& hodnota) {
        auto t = TabulkaParadoxu::otevri(s + QStringLiteral("/Ucet/Uctovano.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(t.ok());
        auto z = (*t)->precti(2);
        ASSERT_TRUE(z.ok());
        (*z)[(*t)->index_pole(QString::fromLatin1(pole))] = hodnota;
        ASSERT_TRUE((*t)->oprav(2, *z).ok());
        ASSERT_TRUE((*t)->uloz().ok());
    };
    const struct {
        const char* nazev;
        int krok;
        std::function<void(const QString& slozka)> poskod;
        StavKroku stav;
        const char* zprava;
    } pripady[] = {
        {"poškozená tabulka", 32,
         [](const QString& s) {
             QFile f(s + QStringLiteral("/Ucet/Uctovano.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Overwrites 64 bytes from offset 4. The step must fail with a message naming
             // Uctovano.
             f.seek(4);
             f.write(QByteArray(64, '\xFF'));
         },
         StavKroku::Selhal, "Uctovano"},
        {"účet, který databáze odmítne, až ve třetím záznamu", 32,
         [&](const QString& s) { zapis_radek(s, "AU", 5000); }, StavKroku::Selhal, "Záznam 3: "},
        {"chybějící deník", 32, [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Ucet/Uctovano.DB"))); },
         StavKroku::Vynechan, "Uctovano.DB"},
        {"chybné datum v souboru archivu", 38,
         [](const QString& s) {
             QStringList radky = radky_faktury_t7();
             radky[2] = QStringLiteral("20260017");
             radky[12] = QStringLiteral("31.2.2026");
             QFile f(s + QStringLiteral("/Faktury/Archiv_d/FA0003.txt"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(soubor_faktury_t7(radky));
         },
         StavKroku::Selhal, "Soubor FA0003.txt, řádek 13: „31.2.2026“ není datum."},
        {"chybějící archiv", 38,
         [](const QString& s) { ASSERT_TRUE(QDir(s + QStringLiteral("/Faktury/Archiv_d")).removeRecursively()); },
         StavKroku::Vynechan, "Archiv_d"},
    };
    // The journal, the invoices, and their items by invoice number, snapshotted before each
    // spoiled run.
    const QStringList tabulky = {QStringLiteral("UCTOVANO"), QStringLiteral("FAV"), polozky_faktur};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // The tables hold what a first run wrote, of every file.
        for (const SouhrnKroku& s : importuj_kroky({32, 38}))
            ASSERT_EQ(s.stav, StavKroku::Hotovo) << s.chyba.toStdString();
        QList<QStringList> pred;
        for (const QString& t : tabulky)
            pred << obsah_tabulky(t);

        // The source is spoiled only after the snapshot. Step 17 runs alongside it to show that a
        // failure does not stop other steps.
        p.poskod(slozka.path());
        const auto souhrny = importuj_kroky({17, p.krok});
        ASSERT_EQ(souhrny.size(), 2);
        const SouhrnKroku& s = souhrn(souhrny, p.krok);
        EXPECT_EQ(s.stav, p.stav);
        // Nothing may be counted as written, even where records 1 and 2 were inserted before
        // record 3 was refused. The table comparison below shows those rows were taken back.
        EXPECT_EQ(s.zapsano, 0);
        EXPECT_TRUE(s.chyba.contains(QString::fromUtf8(p.zprava))) << s.chyba.toStdString();
        // Each message must also say that the tables stayed unchanged.
        EXPECT_TRUE(s.chyba.contains(QStringLiteral("beze změny"))) << s.chyba.toStdString();
        EXPECT_EQ(souhrn(souhrny, 17).stav, StavKroku::Hotovo);
        for (qsizetype i = 0; i < tabulky.size(); ++i)
            EXPECT_EQ(obsah_tabulky(tabulky[i]), pred[i]) << tabulky[i].toStdString();

        // The folder is rebuilt after each case, so the next case starts from intact sources and
        // re-runs steps 32 and 38 over them.
        ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
        ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), obsah_slozky).ok());
    }
}

} // namespace
