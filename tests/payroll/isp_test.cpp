// The earnings statistics over a real company: sources evaluated from the cards and payslips,
// the half-year built, hand values that survive recalculation, the report byte for byte against
// a file written by hand, and the outside checking program.
#include "otevrena_firma.h"
#include "payroll/isp.h"
#include "payroll/kontrola_isp.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTest>
#include <QTemporaryDir>

namespace {

// Reads a whole file, giving a marker text when it cannot be opened so a failed comparison shows
// why.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nelze číst)");
}

// Two reported workers with their payslips (column 10 pay, 12 bonuses, 15 deductions, 1 hours)
// spread over months and modules, one worker not to be reported, one with a birth number
// issued with a month raised by 20.
class Isp : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // Workers 1 and 2 are reported (last argument 1); 3 and 4 are not. Worker 3 has neither
        // birth number nor date of birth, and worker 4's birth number carries month 22.
        pracovnik(1, "Novák", "Jan", "800512/1234", QDate(1980, 5, 12), 1);
        pracovnik(2, "Dvořáková", "Eva", "856203/1111", QDate(1985, 12, 3), 1);
        pracovnik(3, "Tichý", "Petr", "", QDate(), 0);
        pracovnik(4, "Malý", "Adam", "042203/0001", QDate(2004, 2, 3), 0);
        // Worker 1: column 10 gives 600 + 400 = 1000, 12 gives 200 and 15 gives 50, so 10+12-15 is
        // 1150; column 1 gives 160.5. Worker 2: 3000 - 100 = 2900. Months and modules are mixed so
        // sums over all of them show.
        const QList<std::tuple<int, int, int, int, double>> listiny = {
            // worker, month, module, column, value
            {1, 1, 1, 10, 600}, {1, 2, 2, 10, 400}, {1, 3, 1, 12, 200}, {1, 3, 1, 15, 50}, {1, 1, 1, 1, 100.25},
            {1, 2, 1, 1, 60.25}, {2, 1, 1, 10, 3000}, {2, 4, 1, 15, 100}, {2, 4, 1, 1, 80},
        };
        for (const auto& [cislo, mesic, modul, sloupec, hodnota] : listiny)
            listina(cislo, mesic, modul, sloupec, hodnota);
    }

    void pracovnik(int cislo, const char* prijmeni, const char* jmeno, const char* rc, const QDate& narozeni, int sledovat)
    {
        // Only worker 1 has OS_OH1 (3). STALY_PLAT is 20000 + 5000 × number, so 25000 for worker
        // 1. Worker 2 alone has TPD 37.5 and state SK.
        vloz(QStringLiteral("OS_KARTY"),
             {{QStringLiteral("CISLO"), cislo},
              {QStringLiteral("PRIJMENI"), QString::fromUtf8(prijmeni)},
              {QStringLiteral("JMENO"), QString::fromUtf8(jmeno)},
              {QStringLiteral("RODNE_CISLO"), QString::fromUtf8(rc)},
              {QStringLiteral("DATUM_NAROZENI"), narozeni},
              {QStringLiteral("OS_OH1"), cislo == 1 ? QVariant(3) : QVariant()},
              {QStringLiteral("STALY_PLAT"), 20000 + cislo * 5000},
              {QStringLiteral("TPD"), cislo == 2 ? 37.5 : 40.0},
              {QStringLiteral("KOD_STATU"), cislo == 2 ? QStringLiteral("SK") : QStringLiteral("CZ")},
              {QStringLiteral("SLEDOVAT_ISP"), sledovat}});
    }

    void listina(int cislo, int mesic, int modul, int sloupec, double hodnota)
    {
        vloz(QStringLiteral("LISTIN"), {{QStringLiteral("CISLO_PRACOVNIKA"), cislo},
                                        {QStringLiteral("MESIC"), mesic},
                                        {QStringLiteral("MODUL"), modul},
                                        {QStringLiteral("SLOUPEC"), sloupec},
                                        {QStringLiteral("HODNOTA"), hodnota}});
    }

    // The rows a query gives, columns joined by "|", rows by a line break.
    QString radky(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList radky;
        while (q.next()) {
            QStringList sloupce;
            for (int i = 0; i < q.record().count(); ++i)
                sloupce << q.value(i).toString();
            radky << sloupce.join(u'|');
        }
        return radky.join(u'\n');
    }
    // Runs a statement whose success proved reports as an empty text; any other text stops the
    // test.
    void zmen(const QString& sql) { ASSERT_EQ(proved(dm.dbData(), sql), QString()); }

    // The elements of the hand-written report: two of the document, two of the employer (one a
    // constant with characters XML must escape), three of each worker.
    static QList<PrvekIsp> prvky()
    {
        // Each entry gives code, level (0 document, 1 employer, 2 worker), source, label and two
        // empty fields. The employer constant with & and < exercises escaping.
        return {{QStringLiteral("verze"), 0, QStringLiteral("1"), QStringLiteral("Verze"), {}, {}},
                {QStringLiteral("obdobi"), 0, QStringLiteral("OBDOBI"), QStringLiteral("Období"), {}, {}},
                {QStringLiteral("nazev"), 1, QStringLiteral("Družstvo Lhota & syn <a.s.>"), QStringLiteral("Název"), {}, {}},
                {QStringLiteral("ico"), 1, QStringLiteral("12345678"), QStringLiteral("IČO"), {}, {}},
                {QStringLiteral("rok_nar"), 2, QStringLiteral("ROK_NAROZENI"), QStringLiteral("Rok narození"), {}, {}},
                {QStringLiteral("pohlavi"), 2, QStringLiteral("POHLAVI"), QStringLiteral("Pohlaví"), {}, {}},
                {QStringLiteral("mzda"), 2, QStringLiteral("VL10+12-15"), QStringLiteral("Hrubý výdělek"), {}, {}}};
    }

    // The ID of a value of the half-year's element for a worker (-1: document or employer).
    int id_hodnoty(int pololeti, const QString& prvek, int cislo)
    {
        // Looks up one stored value by half-year, element code and worker number; gives 0 when no
        // such row exists.
        QSqlQuery q(dm.dbData());
        q.prepare(QStringLiteral("SELECT ID FROM ISP_HODNOTY WHERE POLOLETI = ? AND PRVEK = ? AND CISLO = ?"));
        q.addBindValue(pololeti);
        q.addBindValue(prvek);
        q.addBindValue(cislo);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    }
};

} // namespace

TEST_F(Isp, EverySourceEvaluatesFromTheCardOrThePayslips)
{
    const auto podklady = nacti_podklady_isp(dm.dbData());
    ASSERT_TRUE(podklady.ok()) << podklady.chyba().toStdString();
    // Source codes are compared in upper case, and field names read the card. VL sums the listed
    // columns over all months and modules, with + and - between them and spaces ignored: "vl 10 +
    // 1 2" is 10+12 = 1200. Worker -1 sums the rows of all workers here: 1150 + 2900 = 4050.
    // Numbers take a decimal comma, a missing date of birth gives an error text, and an unknown
    // source comes back unchanged.
    const struct {
        const char* zdroj;
        int cislo, pololeti;
        const char* ocekavano;
    } pripady[] = {
        {"OSOH1", 1, 1, "3"},
        {"osoh1", 2, 1, ""},                  // compared in upper case; an empty field
        {"OSOH1", 99, 1, ""},                 // no such worker
        {"POHLAVI", 1, 1, "1"},
        {"POHLAVI", 2, 1, "2"},
        {"POHLAVI", 4, 1, "1"},               // a man's month raised by 20 is still a man
        {"POHLAVI", 3, 1, "0"},               // no birth number
        {"STALY_PLAT", 1, 1, "25000"},
        {"TPD", 2, 1, "37,5"},
        {"ROK_NAROZENI", 1, 1, "1980"},
        {"ROK_NAROZENI", 3, 1, "!!! CHYBA !!!"}, // no date of birth
        {"KOD_STATU", 2, 1, "SK"},
        {"VL10+12-15", 1, 1, "1150"},         // all months and modules
        {"VL10+12-15", -1, 1, "4050"},        // the employer: every worker's columns
        {"VL10+12-15", 2, 1, "2900"},
        {"VL1", 1, 1, "160,5"},
        {"vl 10 + 1 2", 1, 1, "1200"},       // other characters are ignored, not separators
        {"VL", 1, 1, "0"},                    // no columns
        {"VL99999999999", 1, 1, "0"},         // a column that cannot exist sums nothing
        {"OBDOBI", 1, 1, "1-6"},
        {"OBDOBI", 1, 2, "1-12"},
        {"Konstanta Á", 1, 1, "Konstanta Á"}, // anything else as typed
    };
    for (const auto& p : pripady)
        EXPECT_EQ(vyhodnot_zdroj(*podklady, QString::fromUtf8(p.zdroj), p.cislo, p.pololeti), QString::fromUtf8(p.ocekavano))
            << p.zdroj << " " << p.cislo;
}

TEST_F(Isp, BuildingAHalfYearTakesTheReportedWorkersOnce)
{
    // vytvor_isp returns how many workers it took: 2, the reported ones.
    const auto pracovniku = vytvor_isp(dm.dbData(), 1, prvky());
    ASSERT_TRUE(pracovniku.ok()) << pracovniku.chyba().toStdString();
    EXPECT_EQ(*pracovniku, 2);
    // Levels 0 and 1 go to worker -1 as four values, and each reported worker gets the three
    // level-2 values; -1 holds no level-2 value.
    EXPECT_EQ(radky(QStringLiteral("SELECT CISLO, COUNT(*) FROM ISP_HODNOTY WHERE POLOLETI = 1 GROUP BY CISLO")),
              QStringLiteral("-1|4\n1|3\n2|3"));
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM ISP_HODNOTY WHERE CISLO = -1 AND UROVEN = 2")),
              QStringLiteral("0"));
    // nebo(true) makes a failed query count as a wrong answer rather than a pass.
    EXPECT_EQ(isp_vytvoreno(dm.dbData(), 2).nebo(true), false) << "the other half-year is untouched";

    // A second build of the same half-year is refused, and ISP_STRU keeps its 7 rows, as many as
    // the elements.
    EXPECT_EQ(vytvor_isp(dm.dbData(), 1, prvky()).chyba(), QStringLiteral("ISP za 1. pololetí už je vytvořené."));
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM ISP_STRU")), QStringLiteral("7"));

    // An element code no XML can carry leaves nothing of the half-year behind.
    QList<PrvekIsp> spatne = prvky();
    // A code with a leading digit and a space cannot be an XML element name, and the refusal
    // leaves no structure rows for half-year 2.
    spatne.append({QStringLiteral("1 mzda"), 2, QStringLiteral("VL10"), {}, {}, {}});
    EXPECT_EQ(vytvor_isp(dm.dbData(), 2, spatne).chyba(),
              QStringLiteral("Kód prvku ISP „1 mzda“ nelze použít jako název prvku XML."));
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM ISP_STRU WHERE POLOLETI = 2")), QStringLiteral("0"));

    // Deleting half-year 1 empties all three tables, since half-year 2 never got rows.
    ASSERT_TRUE(smaz_isp(dm.dbData(), 1).ok());
    for (const char* tabulka : {"ISP_STRU", "ISP_PRAC", "ISP_HODNOTY"})
        EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabulka))), QStringLiteral("0"));
}

TEST_F(Isp, AHandValueSurvivesRecalculationAndWinsInTheReport)
{
    ASSERT_TRUE(vytvor_isp(dm.dbData(), 1, prvky()).ok());
    // Recalculation returns the number of values it evaluated: 4 + 3 + 3 = 10.
    ASSERT_EQ(prepocitej_isp(dm.dbData(), 1).nebo(0), 10);
    const int mzda = id_hodnoty(1, QStringLiteral("mzda"), 1);
    ASSERT_TRUE(uloz_hodnotu_isp(dm.dbData(), mzda, QStringLiteral("5")).ok());

    // A May row of 500 in column 10 raises worker 1's evaluated pay to 1150 + 500 = 1650.
    // Recalculating only mzda touches its two worker values.
    listina(1, 5, 1, 10, 500); // a later payslip changes what is evaluated
    ASSERT_EQ(prepocitej_isp(dm.dbData(), 1, QStringLiteral("mzda")).nebo(0), 2);
    const auto hodnoty = hodnoty_prvku_isp(dm.dbData(), 1, QStringLiteral("mzda"));
    ASSERT_TRUE(hodnoty.ok() && hodnoty->size() == 2);
    // h1 is the worker number and h2 the surname then the name. zjisteno keeps the evaluated 1650
    // beside the hand value 5, and the report prints the hand value.
    EXPECT_EQ(hodnoty->at(0).h1, QStringLiteral("1"));
    EXPECT_EQ(hodnoty->at(0).h2, QStringLiteral("Novák Jan"));
    EXPECT_EQ(hodnoty->at(0).zjisteno, QStringLiteral("1650"));
    EXPECT_EQ(hodnoty->at(0).hodnota, QStringLiteral("5"));
    const auto xml = isp_xml(dm.dbData(), 1);
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    // Worker elements are written at an indent of eight spaces with CR LF endings, mzda here ahead
    // of pohlavi.
    EXPECT_TRUE(xml->obsah.contains("        <mzda>5</mzda>\r\n        <pohlavi>1</pohlavi>")) << xml->obsah.toStdString();

    // Saving an empty text removes the hand value, and the evaluated one is printed again.
    ASSERT_TRUE(uloz_hodnotu_isp(dm.dbData(), mzda, QString()).ok());
    EXPECT_TRUE(isp_xml(dm.dbData(), 1)->obsah.contains("<mzda>1650</mzda>"));

    // For an employer element, h1 holds the element code and h2 a fixed label.
    const auto zamestnavatel = hodnoty_prvku_isp(dm.dbData(), 1, QStringLiteral("ico"));
    ASSERT_TRUE(zamestnavatel.ok() && zamestnavatel->size() == 1);
    EXPECT_EQ(zamestnavatel->at(0).h1, QStringLiteral("ico"));
    EXPECT_EQ(zamestnavatel->at(0).h2, QStringLiteral("Zaměstnavatel"));

    // A value may have at most 127 characters. One with a character the windows-1250 report cannot
    // hold is refused too.
    EXPECT_EQ(uloz_hodnotu_isp(dm.dbData(), mzda, QString(128, u'9')).chyba(), QStringLiteral("Hodnota může mít nejvýše 127 znaků."));
    EXPECT_FALSE(uloz_hodnotu_isp(dm.dbData(), mzda, QStringLiteral("Ørjan")).ok());
}

// No schema of this file exists; the expected file is written by hand from the layout of the
// report: declaration, document elements, the employer, each worker, CR LF, windows-1250.
TEST_F(Isp, TheReportIsTheHandWrittenFileByteForByte)
{
    ASSERT_TRUE(vytvor_isp(dm.dbData(), 1, prvky()).ok());
    ASSERT_TRUE(prepocitej_isp(dm.dbData(), 1).ok());
    QTemporaryDir slozka;
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("isp.xml"));
    // zapis_isp writes the file and reports the number of workers in it.
    const auto soubor = zapis_isp(dm.dbData(), 1, cesta);
    ASSERT_TRUE(soubor.ok()) << soubor.chyba().toStdString();
    EXPECT_EQ(soubor->pracovniku, 2);
    EXPECT_EQ(obsah(cesta), obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/isp/isp_1_pololeti.xml")));
}

TEST_F(Isp, AHalfYearWithoutWorkersHasNoEmployeeElement)
{
    zmen(QStringLiteral("UPDATE OS_KARTY SET SLEDOVAT_ISP = 0"));
    // Nobody is reported. Dropping the two employer elements leaves verze, obdobi and the three
    // worker elements. nebo(-1) keeps a failure apart from the expected 0.
    ASSERT_EQ(vytvor_isp(dm.dbData(), 2, prvky().mid(0, 2) + prvky().mid(4)).nebo(-1), 0);
    ASSERT_TRUE(prepocitej_isp(dm.dbData(), 2).ok());
    const auto xml = isp_xml(dm.dbData(), 2);
    ASSERT_TRUE(xml.ok());
    EXPECT_EQ(xml->pracovniku, 0);
    // The employer element is still written, empty, and no worker element appears; half-year 2
    // gives the period 1-12.
    EXPECT_EQ(xml->obsah, QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<ISP>\r\n  <verze>1</verze>\r\n"
                                     "  <obdobi>1-12</obdobi>\r\n    <zamestnavatel>\r\n    </zamestnavatel>\r\n</ISP>\r\n"));
}

TEST_F(Isp, AnElementNoXmlCanCarryKeepsTheOldFile)
{
    ASSERT_TRUE(vytvor_isp(dm.dbData(), 1, prvky()).ok());
    QTemporaryDir slozka;
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("isp.xml"));
    ASSERT_TRUE(zapis_isp(dm.dbData(), 1, cesta).ok());
    const QByteArray stary = obsah(cesta);
    // Renaming stored codes to a text that is no XML name makes the write fail, and the file from
    // the earlier write keeps its bytes.
    zmen(QStringLiteral("UPDATE ISP_HODNOTY SET PRVEK = 'a><b' WHERE PRVEK = 'ico'"));
    EXPECT_EQ(zapis_isp(dm.dbData(), 1, cesta).chyba(), QStringLiteral("Kód prvku ISP „a><b“ nelze použít jako název prvku XML."));
    EXPECT_EQ(obsah(cesta), stary);
}

TEST(PrvkyIsp, TheDefinitionsFileIsReadAndCheckedByElement)
{
    // The definitions file under templates must load with at least one element; its second one has
    // OBDOBI as its source.
    const auto sablona = nacti_prvky_isp(QStringLiteral(TARVEL_ZDROJE "/templates/isp_prvky.xml"));
    ASSERT_TRUE(sablona.ok()) << sablona.chyba().toStdString();
    ASSERT_FALSE(sablona->isEmpty());
    EXPECT_EQ(sablona->at(1).zdroj, QStringLiteral("OBDOBI"));
    const auto pohlavi = std::find_if(sablona->begin(), sablona->end(), [](const PrvekIsp& p) { return p.prvek == QLatin1String("pohlavi"); });
    ASSERT_NE(pohlavi, sablona->end());
    EXPECT_EQ(pohlavi->uroven, uroven_pracovnik);
    // ciselnik holds the code list, one entry per line.
    EXPECT_EQ(pohlavi->ciselnik, QStringLiteral("1 - muž\n2 - žena"));

    QTemporaryDir slozka;
    // Writes a minimal DATAPACKET with its field definitions and the given row to the same path
    // each time, overwriting the previous case.
    const auto soubor = [&](const char* radek) {
        const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("isp_prvky.xml"));
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"Prvek\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"UROVEN\" fieldtype=\"i2\"/>"
                           "</FIELDS><PARAMS/></METADATA><ROWDATA>") + radek + "</ROWDATA></DATAPACKET>");
        return cesta;
    };
    // Codes with a space or longer than 20 characters are refused, as are level 3 and a missing
    // level. Each error is prefixed with the file's path.
    const struct {
        const char* radek;
        const char* chyba;
    } chybne[] = {
        {"<ROW Prvek=\"a b\" UROVEN=\"2\"/>", "kód prvku „a b“ nelze použít jako název prvku XML (nejvýše 20 znaků)."},
        {"<ROW Prvek=\"abcdefghijklmnopqrstu\" UROVEN=\"2\"/>",
         "kód prvku „abcdefghijklmnopqrstu“ nelze použít jako název prvku XML (nejvýše 20 znaků)."},
        {"<ROW Prvek=\"mzda\" UROVEN=\"3\"/>", "prvek mzda nemá úroveň 0, 1 nebo 2."},
        {"<ROW Prvek=\"mzda\"/>", "prvek mzda nemá úroveň 0, 1 nebo 2."},
    };
    for (const auto& p : chybne) {
        const QString cesta = soubor(p.radek);
        EXPECT_EQ(nacti_prvky_isp(cesta).chyba(), QStringLiteral("Soubor %1: %2").arg(cesta, QString::fromUtf8(p.chyba)));
    }
    // A file that does not exist is refused too.
    EXPECT_FALSE(nacti_prvky_isp(QDir(slozka.path()).filePath(QStringLiteral("neni.xml"))).ok());
}

namespace {

// The checking program is a script the test writes: it gets the report and the result file as
// two arguments, whatever characters the folder's name holds.
class KontrolaProgramem : public testing::Test {
protected:
    // Writes the script behind a /bin/sh line, lets only its owner read, write and run it, and
    // returns its path.
    QString skript(const QByteArray& telo)
    {
        const QString cesta = slozka.filePath(QStringLiteral("lkp.sh"));
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + telo);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return cesta;
    }

    QTemporaryDir koren;
    // The folder name holds a space, a semicolon, a command substitution and quotes, and the
    // folder is made inside koren. koren is declared first, so it exists when this initializer
    // runs.
    QDir slozka{[this] {
        QDir(koren.path()).mkdir(QStringLiteral("a b; $(x) 'c'"));
        return QDir(koren.path()).filePath(QStringLiteral("a b; $(x) 'c'"));
    }()};
    QString isp = slozka.filePath(QStringLiteral("isp.htm"));
    QString vysledek = slozka.filePath(QStringLiteral("isp_chyby.htm"));
};

} // namespace

TEST_F(KontrolaProgramem, TheProgramEndsWithItsResultOrAMessage)
{
    // uspech writes its two arguments and its working folder into the result file. chyba exits
    // with 3, and dlouho outlasts its limit. bez vysledku exits without writing a result and ends
    // with the timeout's message. zruseno is stopped by zrus.
    const struct {
        const char* nazev;
        QByteArray telo;
        int limit_ms;
        bool zrusit;
        const char* zprava; // empty: the result file comes back
    } pripady[] = {
        {"uspech", "printf '%s|%s|%s' \"$1\" \"$2\" \"$(pwd)\" > \"$2\"\n", 10'000, false, ""},
        {"chyba", "exit 3\n", 10'000, false, "Kontrolní program skončil s kódem 3 a nevytvořil výsledek kontroly."},
        {"dlouho", "sleep 30\n", 300, false, "Kontrola ISP neskončila do 1 s a byla ukončena."},
        {"bez vysledku", "exit 0\n", 300, false, "Kontrola ISP neskončila do 1 s a byla ukončena."},
        {"zruseno", "sleep 30\n", 10'000, true, "Kontrola ISP byla přerušena."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        QFile::remove(vysledek);
        {
            QFile stary(vysledek); // a result of an earlier check never passes for this one's
            ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        }
        KontrolaIsp kontrola;
        kontrola.limit_ms = p.limit_ms;
        // Spies on both outcome signals, of which exactly one must fire.
        QSignalSpy hotovo(&kontrola, &KontrolaIsp::dokoncena), selhala(&kontrola, &KontrolaIsp::selhala);
        const Stav spusteno = kontrola.spust(skript(p.telo), isp, vysledek, slozka.path());
        ASSERT_TRUE(spusteno.ok()) << spusteno.chyba().toStdString();
        EXPECT_TRUE(kontrola.bezi());
        // Cancelling needs no wait: after zrus the process has stopped and selhala has already
        // been emitted once.
        if (p.zrusit)
            kontrola.zrus();
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return !hotovo.isEmpty() || !selhala.isEmpty(); }, 5000));
        EXPECT_FALSE(kontrola.bezi());
        if (*p.zprava) {
            ASSERT_EQ(selhala.size(), 1);
            EXPECT_EQ(selhala.at(0).at(0).toString(), QString::fromUtf8(p.zprava));
            EXPECT_TRUE(hotovo.isEmpty());
        } else {
            ASSERT_EQ(hotovo.size(), 1);
            EXPECT_EQ(hotovo.at(0).at(0).toString(), vysledek);
            // The output shows that both paths arrive as single arguments despite the folder's
            // characters, and that the script runs in the given folder.
            EXPECT_EQ(QString::fromUtf8(obsah(vysledek)), isp + QLatin1Char('|') + vysledek + QLatin1Char('|') + slozka.path());
        }
    }
}

TEST_F(KontrolaProgramem, WithoutTheProgramNothingRuns)
{
    KontrolaIsp kontrola;
    // A program path with nothing there is refused before anything starts.
    EXPECT_EQ(kontrola.spust(slozka.filePath(QStringLiteral("lkp.bat")), isp, vysledek, slozka.path()).chyba(),
              QStringLiteral("Není dostupný program pro kontrolu."));
    EXPECT_FALSE(kontrola.bezi());
    // An empty setting falls back to lkp.bat in the given templates folder; a set path is used
    // with surrounding spaces trimmed.
    EXPECT_EQ(program_kontroly_isp(QString(), QStringLiteral("/sablony")), QStringLiteral("/sablony/lkp.bat"));
    EXPECT_EQ(program_kontroly_isp(QStringLiteral(" /opt/lkp "), QStringLiteral("/sablony")), QStringLiteral("/opt/lkp"));
}
