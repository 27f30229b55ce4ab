// The import of the previous version's codebooks (accounting, addresses, bank accounts, stock,
// property, livestock) from real Paradox files into a real company: what each kind of step
// converts, the skipped partners counted with their reason, a second run giving the same
// tables, and a step whose source is damaged, out of range or missing leaving its table as it
// was while the steps around it are kept.
#include "import_fixture.h"

#include <QDir>
#include <QFile>

namespace {

// One expected outcome per step: its number, the table it fills, and the row count that both that
// table and the step's written count must show after the small folder is imported.
struct Cil {
    int krok;
    const char* tabulka;
    int radku;
};
// Every codebook step with its target. The first test requires the declared codebook steps to be
// exactly these numbers, and importuj_ciselniky runs them in this order. ADRESY expects 2 rows
// although its step reads 3, because one partner is skipped.
const Cil cile[] = {{1, "DOD_ODB", 2},    {2, "STAJE", 1},     {3, "BANKA", 1},     {5, "ADRESY", 2},    {6, "OSNOVA", 2},
                    {7, "VYKONY", 1},     {8, "STREDISKA", 2}, {9, "TEXTY", 1},     {10, "SOUVZTAZ", 1}, {11, "MISTNOST", 1},
                    {12, "OSOBY", 1},     {13, "SKUPINY", 1},  {14, "MA_SKUPINY", 1}, {15, "DHIM", 1},   {16, "DHIM_VYR", 1},
                    {22, "DRUH_POH", 2},  {26, "KALK_JED", 1}, {27, "ODB_MIST", 1}, {29, "CENIK", 1},    {30, "POHYBY", 2},
                    {31, "PRED_ZAS", 2},  {34, "FNESPOL", 1},  {35, "HIM", 2},      {36, "PRED_HIM", 2}};

// Adds to the shared fixture a way to run every codebook step at once and to read back a single
// value with one query.
class ImportCiselniku : public ImportSlozky {
protected:
    // Goes through the int overload of importuj_kroky. For any number krok_importu does not find,
    // that overload records a non-fatal failure and leaves the step out. A row of cile with an
    // undeclared step therefore shortens the result and trips the size assertion in the first
    // test.
    QList<SouhrnKroku> importuj_ciselniky()
    {
        QList<int> cisla;
        for (const Cil& c : cile)
            cisla << c.krok;
        return importuj_kroky(cisla);
    }
    // Returns the first column of the first row as text. If the query fails or finds no row, a
    // non-fatal failure names the SQL and the driver's error. The value read afterwards is then an
    // invalid QVariant, so the comparison that follows fails as well rather than the test
    // stopping.
    QString hodnota(const char* sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql)) && q.next()) << sql << ": " << q.lastError().text().toStdString();
        return q.value(0).toString();
    }
};

TEST_F(ImportCiselniku, MalaSlozkaPreneseCelaAKontroly)
{
    QList<int> deklarovane;
    for (const KrokImportu& k : kroky_ciselniku())
        deklarovane << k.cislo;
    // The size check catches a declared step that cile lacks, and the loop below catches one that
    // cile names but the declaration does not carry.
    EXPECT_EQ(deklarovane.size(), qsizetype(std::size(cile)));
    for (const Cil& c : cile)
        EXPECT_TRUE(deklarovane.contains(c.krok)) << c.krok;

    const auto souhrny = importuj_ciselniky();
    // An assertion, not an expectation: without it, the lookups below would fall back to souhrn's
    // empty static summary and report each absent step again.
    ASSERT_EQ(souhrny.size(), qsizetype(std::size(cile)));
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString() << ": " << s.chyba.toStdString();
    for (const Cil& c : cile) {
        // The table's row count, the summary's target name and its written count are checked
        // together. A step that writes into the wrong table, or reports a count other than what it
        // wrote, fails here.
        EXPECT_EQ(pocet(QString::fromLatin1(c.tabulka)), c.radku) << c.tabulka;
        EXPECT_EQ(souhrn(souhrny, c.krok).cil, QString::fromLatin1(c.tabulka));
        EXPECT_EQ(souhrn(souhrny, c.krok).zapsano, c.radku) << c.tabulka;
    }
    const SouhrnKroku& adresy = souhrn(souhrny, 5);
    // Worked case: 3 partners are read, 1 is refused for its number, and 2 are written. text()
    // joins the three counts and then each skip reason with the number of rows it hit.
    EXPECT_EQ(adresy.precteno, 3);
    EXPECT_EQ(adresy.preskoceno, 1);
    EXPECT_EQ(adresy.text(), QStringLiteral("přečteno 3, zapsáno 2, přeskočeno 1; Číslo není větší než 0: 1"));

    // Each case joins many columns with '|' into one string, so one comparison covers a whole row.
    // In SQL a NULL operand turns the whole concatenation into NULL, which is why POZNAMKA goes
    // through COALESCE to show up as the text NULL. RDB$DATABASE is Firebird's one-row table and
    // LIST its string aggregate, which lets five codebooks be read in one row.
    const struct {
        const char* co;
        const char* sql;
        const char* hodnota;
    } pripady[] = {
        {"partner s češtinou, PSČ bez mezer, zkrácený název z prvního řádku",
         "SELECT FIRMA || '|' || KONTAKT || '|' || ULICE || '|' || OBEC || '|' || PSC || '|' || ZKRACENY_NAZEV || '|' || IC "
         "|| '|' || DIC || '|' || BANKA_UCET || '/' || BANKA_KOD || '|' || SU_OD || '|' || ST_OD || '|' || AU_DO FROM ADRESY WHERE CISLO = 1",
         "Zemědělské družstvo Žďár|Ing. Řehoř Čížek|Náměstí 5|Žďár nad Sázavou|59101|Zemědělské družstvo Žďár|12345678|CZ12345678|"
         "123456789/0800|311|1|1"},
        {"zahraniční partner: PSČ a DIČ celé, vlastní zkrácený název",
         "SELECT PSC || '|' || DIC || '|' || ZKRACENY_NAZEV || '|' || COALESCE(POZNAMKA, 'NULL') FROM ADRESY WHERE CISLO = 2",
         "A-1010|NL123456789B01|Handel|NULL"},
        {"účet osnovy se seznamem středisek a rozsahem", "SELECT NAZEV || '|' || AKTIVNI || '|' || PRIZNANI || '|' || STREDISKA FROM OSNOVA WHERE SU = 311",
         "Odběratelé|Ano|1|1,3,10-19"},
        {"účet se střediskem 0, zápornými a prázdnými poli", "SELECT PRIZNANI || '|' || STREDISKA FROM OSNOVA WHERE SU = 518", "0|0"},
        {"výkon", "SELECT TEXT || '|' || STREDISKA FROM VYKONY", "Rostlinná výroba|2,5-7"},
        {"středisko bez názvu", "SELECT TEXT FROM STREDISKA WHERE STRED = 2", "Základní středisko"},
        {"předsazený text po pozicích",
         "SELECT MD_SU || '/' || MD_AU || '/' || MD_ST || '/' || MD_VYKON || '|' || DAL_SU || '/' || DAL_AU || '/' || DAL_ST || '/' "
         "|| DAL_VYKON || '|' || TEXT FROM TEXTY",
         "311/0/1/0|321/1/2/99|Prodej výrobků"},
        {"souvztažnost",
         "SELECT PODVOJNOST || '|' || SU_MD || '/' || AU_MD || '/' || ST_MD || '/' || VYKON_MD || '|' || SU_D || '/' || ST_D || '|' "
         "|| KCS || '|' || POZNAMKA FROM SOUVZTAZ",
         "1|501/100/1/5|112/1|1250.50|měsíčně"},
        {"banka s kódem na čtyři číslice", "SELECT BANKA || '|' || UCET || '|' || KOD_BANKY || '|' || KOD_STATU FROM BANKA",
         "Komerční banka|123456789|0100|CZ"},
        {"stáj", "SELECT NAZEV || '|' || CISLO_UE || '|' || CISLO_UE_PRASATA FROM STAJE", "Kravín|123456|P12"},
        {"číselník čísla a názvu",
         "SELECT (SELECT NAZEV FROM MISTNOST) || '|' || (SELECT JMENO FROM OSOBY) || '|' || (SELECT CISLO || NAZEV FROM MA_SKUPINY) "
         "|| '|' || (SELECT TEXT FROM KALK_JED) || '|' || (SELECT LIST(NAZEV, ',') FROM DRUH_POH) FROM RDB$DATABASE",
         "Kancelář|Novák Petr|3Nábytek|Hektar|Příjem,Výdej"},
        {"karta DHIM",
         "SELECT STRED || '|' || MISTNOST || '|' || OSOBA || '|' || SKUPINA || '|' || CISLO || '|' || NAZEV || '|' || KUSY || '|' "
         "|| CENA || '|' || CELKEM || '|' || MES_ZAR || '/' || ROK_ZAR || '|' || KLICE FROM DHIM",
         "1|1|1|3|D-15|Židle kancelářská|4|1500.00|6000.00|3/2019|nábytek"},
        {"vyřazený DHIM", "SELECT CISLO || '|' || NAZEV || '|' || DOKLAD || '|' || TEXT || '|' || MES_VYR FROM DHIM_VYR",
         "D-9|Stůl|17|Rozbitý|5"},
        {"karta HIM s poznámkou, bez odpisů a s rokem vkladu",
         "SELECT NAZEV || '|' || POZNAMKA || '|' || NEPOCITAT_ODPISY || '|' || VKLAD_ROK || '|' || VSTUPNI_CENA_UCETNI_11 || '|' "
         "|| ODPIS3 || '|' || MAJ_UCET_SU || '|' || ROK_ZARAZENI FROM HIM WHERE INV_CISLO = 'H-1'",
         "Traktor Zetor !!!|VKLAD 2015\r\nod člena družstva\r\npřevod z roku 2014|TRUE|2015|850000.00|1234.50|22|2015"},
        {"karta HIM bez vkladu", "SELECT POZNAMKA || '|' || NEPOCITAT_ODPISY || '|' || VKLAD_ROK FROM HIM WHERE INV_CISLO = 'H-2'",
         "Koupeno 2010|FALSE|0"},
        {"předpis HIM: pořizovací cena se neúčtuje",
         "SELECT LIST(KOD || ':' || MD_SU || '/' || MD_ST || '-' || DAL_SU || '/' || DAL_ST || '=' || UCTOVAT_HODNOTU, ' ') "
         "FROM (SELECT * FROM PRED_HIM ORDER BY KOD)",
         "1:22/1-21/0=0 2:551/1-82/1=1"},
        {"pohyb s dodacím listem a fakturou",
         "SELECT UCETNI_OBDOBI || '|' || POHYB || '|' || DATUM || '|' || NAZEV || '|' || DOKLAD || '|' || MNOZSTVI || '|' || "
         "CELKEM_KC || '|' || TEXT || '|' || ADR1 || '|' || DOD_LIST || '|' || CIS_FA || '|' || POLOZKA_UCETNICTVI FROM POHYBY "
         "WHERE POHYB = 51",
         "1|51|2024-01-15|Hnojivo NPK|7|-50.0000|-617.2800|Výdej na pole|Zemědělské družstvo Žďár|4711|240012|3"},
        {"pohyb bez dodacího listu a nevyfakturovaný", "SELECT '[' || DOD_LIST || '|' || CIS_FA || ']' FROM POHYBY WHERE POHYB = 1",
         "[|]"},
        {"předpis zásob z textu SU/AU,NJ",
         "SELECT LIST(DRUH_POH || ':' || SU || '/' || AU || ',' || NJ, ' ') FROM (SELECT * FROM PRED_ZAS ORDER BY DRUH_POH)",
         "1:112/0,0 51:501/100,2"},
        {"ceník", "SELECT NAZEV || '|' || POC_STAV || '|' || CENA_SKLADOVA || '|' || PROC_SKL_PRIR_A || '|' || "
                  "PRODEJNI_CENA_BEZ_DPH_A || '|' || POSL_PRIJEM_DATUM || '|' || POSL_PRIJEM_DOKLAD || '|' || SAZBA_DPH FROM CENIK",
         "Hnojivo NPK|0.000|12.3456|5.000|12.9600|2024-02-03|12|12.0"},
        {"materiálová skupina", "SELECT NAZEV || '|' || PROC_SKL_C || '|' || SAZBA_DPH FROM SKUPINY", "Hnojiva|30.500|21.0"},
        {"neskladová položka", "SELECT TEXT || '|' || MNOZSTVI || '|' || CENA_BEZ || '|' || CELKEM_BEZ || '|' || PROC_DPH FROM FNESPOL",
         "Doprava|12.0000|25.00|300.00|21.0000"},
        {"odběrné místo", "SELECT ODBERATEL || '/' || ODB_MISTO || '|' || SLOVY FROM ODB_MIST", "1/2|Sklad Žďár"},
        {"dodavatelé zvířat", "SELECT LIST(DOD_ODB || '=' || NAZEV, ' ') FROM (SELECT * FROM DOD_ODB ORDER BY DOD_ODB)",
         "D001=Jatky Kostelec O002=Mlékárna Polná"},
    };
    // The case description goes with each failure, because the expected strings alone do not say
    // which conversion broke.
    for (const auto& p : pripady)
        EXPECT_EQ(hodnota(p.sql), QString::fromUtf8(p.hodnota)) << p.co;
}

// obsah_tabulky drops the ID column and sorts the rows, so only content is compared. IDs drawn
// anew on the second run do not matter, but rows appended instead of replaced would show up as
// duplicates.
TEST_F(ImportCiselniku, DruhyBehDaStejneTabulky)
{
    (void)importuj_ciselniky(); // the first run's summary is checked elsewhere
    QList<QStringList> prvni;
    for (const Cil& c : cile)
        prvni << obsah_tabulky(QString::fromLatin1(c.tabulka));
    for (const SouhrnKroku& s : importuj_ciselniky())
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString();
    for (size_t i = 0; i < std::size(cile); ++i)
        EXPECT_EQ(obsah_tabulky(QString::fromLatin1(cile[i].tabulka)), prvni[qsizetype(i)]) << cile[i].tabulka;
}

// Deleting an account would delete its statements with it.
TEST_F(ImportCiselniku, UcetSVypisyZustaneAJenSeOpravi)
{
    // Same account number and bank code as the imported account, and it has a statement. The step
    // must keep its ID and only overwrite its name with the imported one.
    const int stary = vloz(QStringLiteral("BANKA"), {{QStringLiteral("BANKA"), QStringLiteral("Stará banka")},
                                                     {QStringLiteral("UCET"), QStringLiteral("123456789")},
                                                     {QStringLiteral("KOD_BANKY"), QStringLiteral("0100")}});
    // Not in the source but with a statement: the expected listing shows it untouched.
    const int jiny = vloz(QStringLiteral("BANKA"), {{QStringLiteral("BANKA"), QStringLiteral("Jiná banka")},
                                                    {QStringLiteral("UCET"), QStringLiteral("999")},
                                                    {QStringLiteral("KOD_BANKY"), QStringLiteral("2010")}});
    // No statements: it is absent from the expected listing, so the step removes it.
    vloz(QStringLiteral("BANKA"), {{QStringLiteral("BANKA"), QStringLiteral("Bez výpisů")}, {QStringLiteral("UCET"), QStringLiteral("555")}});
    vloz(QStringLiteral("VYPISY"), {{QStringLiteral("ID_BANKA"), stary}, {QStringLiteral("DOKLAD"), QStringLiteral("V1")}});
    vloz(QStringLiteral("VYPISY"), {{QStringLiteral("ID_BANKA"), jiny}, {QStringLiteral("DOKLAD"), QStringLiteral("V2")}});

    // Run twice: the second run meets the already corrected account and must give the same IDs and
    // rows.
    for (int beh = 0; beh < 2; ++beh) {
        const auto souhrny = importuj_kroky(QList<int>{3});
        ASSERT_EQ(souhrny.size(), 1);
        EXPECT_EQ(souhrny[0].stav, StavKroku::Hotovo) << souhrny[0].chyba.toStdString();
        EXPECT_EQ(hodnota("SELECT LIST(ID || ':' || BANKA || ':' || UCET || '/' || KOD_BANKY, ' ') FROM (SELECT * FROM BANKA ORDER BY ID)"),
                  QStringLiteral("%1:Komerční banka:123456789/0100 %2:Jiná banka:999/2010").arg(stary).arg(jiny));
        // Both statements still point at the original IDs of their accounts.
        EXPECT_EQ(hodnota("SELECT LIST(ID_BANKA || DOKLAD, ' ') FROM (SELECT * FROM VYPISY ORDER BY ID)"),
                  QStringLiteral("%1V1 %2V2").arg(stary).arg(jiny));
    }
}

// A step that cannot finish leaves its table as it was; the steps around it are kept.
TEST_F(ImportCiselniku, PoskozenyNeboChybejiciZdrojNechaTabulkuJakByla)
{
    // Each case gives the step, its table, a column used to seed one row, the spoiling function,
    // the expected state and a fragment of the message. over_zkazeny_zdroj rebuilds the folder
    // after each case, so every case spoils an intact folder.
    const ZkazenyZdroj pripady[] = {
        {"poškozená tabulka adres", 5, "ADRESY", "CISLO",
         [](const QString& s) {
             QFile f(s + QStringLiteral("/Ucet/Adresy.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Overwrites 64 bytes from offset 4. The step must then fail with a message naming
             // the file.
             f.seek(4);
             f.write(QByteArray(64, '\xFF'));
         },
         StavKroku::Selhal, "Adresy.DB"},
        {"sazba DPH větší, než sloupec pojme", 13, "SKUPINY", "SKUPINA",
         [](const QString& s) {
             // Goes through the Paradox writer, so the file stays readable and only the first
             // record's Proc_dph is too large. The failure message must name the target column
             // SAZBA_DPH.
             auto t = TabulkaParadoxu::otevri(s + QStringLiteral("/Zasoby/Skupiny.DB"), TabulkaParadoxu::Rezim::Zapis);
             ASSERT_TRUE(t.ok());
             auto z = (*t)->precti(0);
             ASSERT_TRUE(z.ok());
             (*z)[(*t)->index_pole(QStringLiteral("Proc_dph"))] = 5000.0;
             ASSERT_TRUE((*t)->oprav(0, *z).ok());
             ASSERT_TRUE((*t)->uloz().ok());
         },
         StavKroku::Selhal, "SAZBA_DPH"},
        {"chybějící pohyby zásob", 30, "POHYBY", "POHYB",
         [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Zasoby/Pohyby.DB"))); }, StavKroku::Vynechan,
         "Pohyby.DB"},
    };
    // Steps 3 and 36 (BANKA and PRED_HIM in cile) surround each damaged step. Both must still be
    // written, which shows a failure stays inside its own step, and a deleted source gives
    // Vynechan rather than Selhal.
    for (const auto& p : pripady)
        over_zkazeny_zdroj(p, 3, 36);
}

} // namespace
