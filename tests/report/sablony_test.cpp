// Every installed template over a copy of the sample company: it renders, shows the company
// header, the rows and the totals, and the columns it declares for export exist.
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"
#include "pdf_text.h"
#include "report/sady_databaze.h"
#include "report/export.h"
#include "report/sestava.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Templates installed under TARVEL_BIN; the same folder holds vzorova_firma.fdb, which each test
// copies.
const QString sablony = QStringLiteral(TARVEL_BIN "/Templates");
// Connection name shared by SetUp and TearDown.
const QString spojeni = QStringLiteral("sablony_test");

// Each test gets its own copy of the sample company database in a temporary folder, connected
// under spojeni. A few rows are added that the templates below print.
class SablonyVzoroveFirmy : public testing::Test {
protected:
    void SetUp() override
    {
        // Firebird has to be prepared before any connection; if it cannot be, the test stops here.
        ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
        UmisteniDatabaze kde;
        kde.soubor = slozka.filePath(QStringLiteral("vzorova.fdb"));
        kde.uzivatel = vychozi_pristup::uzivatel;
        kde.heslo = vychozi_pristup::heslo;
        // The copy, not the installed file, is opened, so the inserts below never reach the
        // template folder.
        ASSERT_TRUE(QFile::copy(sablony + QStringLiteral("/vzorova_firma.fdb"), kde.soubor));
        // Owner read and write, so the connection can write into the copy.
        QFile::setPermissions(kde.soubor, QFile::ReadOwner | QFile::WriteOwner);
        auto pripojeno = pripoj_databazi(spojeni, kde);
        ASSERT_TRUE(pripojeno.ok()) << pripojeno.chyba().toStdString();
        db = *pripojeno;
        // Rows for the checks below: two VYKONY rows, three KALK_JED rows, one TEXTY row, two
        // SOUVZTAZ rows of 1234,5 and 20000 (21234,5 together), and an INFORMACE note whose two
        // lines are joined by ASCII_CHAR(10). GEN_ID(GEN1, 1) draws each ID.
        for (const char* sql : {
                 "INSERT INTO VYKONY (ID, VYKON, TEXT, STREDISKA) VALUES (GEN_ID(GEN1, 1), 101, 'Orba a podmítka', '0,1-10')",
                 "INSERT INTO VYKONY (ID, VYKON, TEXT, STREDISKA) VALUES (GEN_ID(GEN1, 1), 205, 'Sklizeň obilovin', '2')",
                 "INSERT INTO KALK_JED (ID, CISLO, TEXT) VALUES (GEN_ID(GEN1, 1), 1, 'Hektar')",
                 "INSERT INTO KALK_JED (ID, CISLO, TEXT) VALUES (GEN_ID(GEN1, 1), 2, 'Tuna')",
                 "INSERT INTO KALK_JED (ID, CISLO, TEXT) VALUES (GEN_ID(GEN1, 1), 3, 'Kus')",
                 "INSERT INTO TEXTY (ID, MD_SU, MD_AU, DAL_SU, DAL_AU, TEXT) VALUES (GEN_ID(GEN1, 1), 501, 100, 112, 0, "
                 "'Spotřeba nafty')",
                 "INSERT INTO SOUVZTAZ (ID, PODVOJNOST, SU_MD, AU_MD, ST_MD, VYKON_MD, SU_D, AU_D, TEXT, KCS, POZNAMKA) "
                 "VALUES (GEN_ID(GEN1, 1), 1, 501, 100, 2, 101, 321, 0, 'Nákup nafty', 1234.5, 'čerpací stanice')",
                 "INSERT INTO SOUVZTAZ (ID, PODVOJNOST, SU_MD, AU_MD, SU_D, AU_D, TEXT, KCS) "
                 "VALUES (GEN_ID(GEN1, 1), 2, 521, 0, 331, 0, 'Mzdy', 20000)",
                 "INSERT INTO INFORMACE (ID, POPIS, KLICE, POZNAMKA) VALUES (GEN_ID(GEN1, 1), 'Servis traktoru', "
                 "'traktor servis', 'Výměna oleje každých 250 motohodin.' || ASCII_CHAR(10) || "
                 "'Filtry objednávat u Agro servisu.')",
             })
            ASSERT_EQ(proved(db, QString::fromUtf8(sql)), QString()) << sql;
    }

    void TearDown() override
    {
        // The fixture's handle is dropped before odpoj_databazi, so this object holds no copy of
        // the connection when it is closed.
        db = QSqlDatabase();
        odpoj_databazi(spojeni);
    }

    // Rows of a table, or -1 when the count cannot be read, so an expectation built from it fails
    // visibly.
    int pocet(const QString& tabulka)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabulka) && q.next() ? q.value(0).toInt() : -1;
    }

    // Declared before db, so db is destroyed first and the folder with the database file last.
    QTemporaryDir slozka;
    QSqlDatabase db;
};

} // namespace

TEST_F(SablonyVzoroveFirmy, EachTemplateRendersItsListWithTheCompanyHeader)
{
    // The two CASE columns turn the flags into the words uc_uctovy_rozvrh prints.
    const QString osnova = QStringLiteral(
        "SELECT ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI,STREDISKA, CASE PRIZNANI WHEN 1 THEN 'ANO' ELSE 'ne' END AS "
        "CASE_PRIZNANI, CASE AKTIVNI WHEN 'AKT' THEN 'Aktivní' WHEN 'PAS' THEN 'Pasivní' ELSE 'Podle zůstatku' END AS "
        "CASE_AKTIVNI FROM OSNOVA ORDER BY SU, AU");
    // Counts of RADY and OSNOVA are read from the copy by pocet while this array is built. The
    // other counts are fixed numbers matching the sample and the rows added in SetUp.
    const struct {
        const char* sablona;
        QString sql;
        QStringList ocekavane;
    } pripady[] = {
        {"ob_rady", QStringLiteral("SELECT * FROM RADY ORDER BY AGENDA"),
         {QStringLiteral("Číselné řady"), QStringLiteral("Faktury přijaté 9"), QStringLiteral("Účetní doklady 1"),
          QStringLiteral("Číselných řad: %1").arg(pocet(QStringLiteral("RADY")))}},
        {"uc_uctovy_rozvrh", osnova,
         {QStringLiteral("Akt./Pas./"), QStringLiteral("Software"), QStringLiteral("Účtů: %1").arg(pocet(QStringLiteral("OSNOVA")))}},
        {"uc_strediska", QStringLiteral("SELECT * FROM STREDISKA ORDER BY STRED"),
         {QStringLiteral("Živočišná výroba"), QStringLiteral("Středisek: 5")}},
        {"uc_povolene_vykony", QStringLiteral("SELECT ID, VYKON, TEXT, STREDISKA FROM VYKONY ORDER BY VYKON"),
         {QStringLiteral("Povolené výkony"), QStringLiteral("Orba a podmítka"), QStringLiteral("0,1-10"),
          QStringLiteral("Výkonů: 2")}},
        {"uc_kalk_jed", QStringLiteral("SELECT * FROM KALK_JED ORDER BY CISLO"),
         {QStringLiteral("Kalkulační jednotky"), QStringLiteral("Hektar"), QStringLiteral("Kalkulačních jednotek: 3")}},
        {"uc_predsazovane_texty", QStringLiteral("SELECT * FROM TEXTY ORDER BY MD_SU, MD_AU"),
         {QStringLiteral("Má dáti"), QStringLiteral("Spotřeba nafty"), QStringLiteral("Předsazovaných textů: 1")}},
        {"uc_souvztaznosti", QStringLiteral("SELECT * FROM SOUVZTAZ ORDER BY PODVOJNOST, ID"),
         {QStringLiteral("Nákup nafty"), QStringLiteral("1 234,50"), QStringLiteral("čerpací stanice"),
          QStringLiteral("20 000,00"), QStringLiteral("Souvztažností: 2"), QStringLiteral("21 234,50")}},
        {"informace_karta", QStringLiteral("SELECT * FROM INFORMACE"),
         {QStringLiteral("Servis traktoru"), QStringLiteral("Klíčová slova: traktor servis")}},
        {"adresy_export", QStringLiteral("SELECT * FROM ADRESY ORDER BY CISLO"),
         {QStringLiteral("AGRO SERVIS"), QStringLiteral("Mlékárna Pohoří"), QStringLiteral("CZ46123458"),
          QStringLiteral("Lhota u Příbramě"), QStringLiteral("Adres: 4")}},
        {"adresy_prehled", QStringLiteral("SELECT * FROM ADRESY ORDER BY CISLO"),
         {QStringLiteral("Přehled adres"), QStringLiteral("Mlékárna Pohoří a.s."), QStringLiteral("Nádražní 1120/3"),
          QStringLiteral("CZ61234567"), QStringLiteral("Adres: 4")}},
        {"za_druh_poh", QStringLiteral("SELECT * FROM DRUH_POH ORDER BY POHYB"),
         {QStringLiteral("Druhy pohybů"), QStringLiteral("Převod +"), QStringLiteral("Spotřeba"),
          QStringLiteral("Druhů pohybu: 4")}},
        {"uc_adresar", QStringLiteral("SELECT * FROM ADRESY ORDER BY CISLO"),
         {QStringLiteral("Adresář obchodních partnerů"), QStringLiteral("Agro servis Benešov"), QStringLiteral("MLÉKÁRNA"),
          QStringLiteral("Tyršova 415"), QStringLiteral("Obchodních partnerů: 4")}},
    };
    // The company's own data set, added to every report so its header can show the name, IČ and
    // DIČ checked below.
    const auto firma = nacti_firmu(db);
    ASSERT_TRUE(firma.ok()) << firma.chyba().toStdString();
    for (const auto& p : pripady) {
        auto sestava = Sestava::nacti(sablony, QString::fromLatin1(p.sablona));
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        // The template's "sada" meta names the data set the query is loaded under; a template
        // without it fails here.
        const QString nazev_sady = sestava->sablona().meta(QStringLiteral("sada"));
        ASSERT_FALSE(nazev_sady.isEmpty()) << p.sablona;
        auto sada = nacti_sadu(db, nazev_sady, p.sql);
        ASSERT_TRUE(sada.ok()) << p.sablona << ": " << sada.chyba().toStdString();
        // Every case needs at least one row, or the printed list would have nothing to check.
        ASSERT_GT(sada->pocet(), 0) << p.sablona;
        // Whatever a template declares for export is there.
        EXPECT_TRUE(uloz_csv(*sada, sestava->sablona().sloupce_exportu(), slozka.filePath(QStringLiteral("x.csv"))).ok())
            << p.sablona;

        // The company set is added before the list's set, which is moved in because it is not used
        // again.
        sestava->pridej_sadu(*firma);
        sestava->pridej_sadu(std::move(*sada));
        // Year 2023 and a filter text, checked in the header and the filter line below.
        nastav_spolecne_promenne(*sestava, 2023, QStringLiteral("Název obsahuje „a“"));
        const auto vysazeni = sestava->vysazej();
        ASSERT_TRUE(vysazeni.ok()) << p.sablona << ": " << vysazeni.chyba().toStdString();
        const QString pdf = slozka.filePath(QString::fromLatin1(p.sablona) + QStringLiteral(".pdf"));
        ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok()) << p.sablona;
        const QString text = text_pdf(pdf);
        // pdftotext ends each page with a form feed, so their count is the page count. "Strana N z
        // N" with N equal to that count is then the footer of the last page.
        const int stran = pocet_stran_pdf(pdf);
        for (const QString& t : p.ocekavane)
            EXPECT_TRUE(text.contains(t)) << p.sablona << ": " << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : {QStringLiteral("Vzorová firma zemědělské družstvo"), QStringLiteral("IČ 12345679, DIČ CZ12345679"),
                                 QStringLiteral("Účetní rok 2023"), QStringLiteral("Tarvel tvoří uživatelé"),
                                 QStringLiteral("Strana %1 z %1").arg(stran)})
            EXPECT_TRUE(text.contains(t)) << p.sablona << ": " << t.toStdString();
        // informace_karta is the one case not expected to print the filter line.
        if (QString::fromLatin1(p.sablona) != QLatin1String("informace_karta")) {
            EXPECT_TRUE(text.contains(QStringLiteral("Filtr: Název obsahuje „a“"))) << p.sablona;
        }
    }
}

// An envelope per address on the envelope's own sheet: the company as the sender in the top
// left corner, the addressee where the post office reads it (the lower right part, clear of
// the bottom 15 mm it prints its code into), or inside the window of a window envelope.
TEST_F(SablonyVzoroveFirmy, EnvelopesComeOnTheirOwnSheetOnePerAddress)
{
    const struct {
        const char* sablona;
        QSizeF arch;       // mm
        QRectF okenko = {}; // mm; empty: the addressee in the lower right part
    } pripady[] = {
        {"adresy_obalka_c6", {162, 114}},
        {"adresy_obalka_dl", {220, 110}},
        {"adresy_obalka_c5", {229, 162}},
        {"adresy_obalka_c5_okenko", {229, 162}, {20, 50, 90, 45}},
    };
    // The first and the last word of each address as the envelope shows it.
    const std::pair<QString, QString> adresy[] = {
        {QStringLiteral("Agro"), QStringLiteral("Benešov")},
        {QStringLiteral("Mlékárna"), QStringLiteral("Pohoří")},
        {QStringLiteral("Osiva"), QStringLiteral("Čáslav")},
        {QStringLiteral("Josef"), QStringLiteral("Příbramě")},
    };
    // Each envelope size prints the sample's four addresses ordered by CISLO, with no parameters
    // and no filter.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.sablona);
        const auto sestava = sestava_seznamu(db, sablony, QString::fromLatin1(p.sablona),
                                             QStringLiteral("SELECT * FROM ADRESY ORDER BY CISLO"), {}, QString());
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const auto vysazeni = sestava->vysazej();
        ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        const QString pdf = slozka.filePath(QString::fromLatin1(p.sablona) + QStringLiteral(".pdf"));
        ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
        const QList<StrankaPdf> stranky = stranky_pdf(pdf);
        // One page per address.
        ASSERT_EQ(stranky.size(), 4);
        // Page 1 alone carries the first address's postal code and town.
        EXPECT_TRUE(text_pdf(pdf, 1).contains(QStringLiteral("256 01 Benešov"))) << text_pdf(pdf, 1).toStdString();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const StrankaPdf& s = stranky[i];
            // The page size, turned from pdftotext's points into millimetres, must match the
            // envelope within half a millimetre.
            EXPECT_NEAR(s.sirka, p.arch.width(), 0.5);
            EXPECT_NEAR(s.vyska, p.arch.height(), 0.5);
            // The sender's name begins within 25 mm of the top left corner on every page.
            const SlovoPdf* odesilatel = slovo_pdf(s, QStringLiteral("Vzorová"));
            ASSERT_NE(odesilatel, nullptr);
            EXPECT_LT(odesilatel->x, 25);
            EXPECT_LT(odesilatel->y, 25);
            // The first word of the address is taken at its first occurrence, and the last word at
            // its last, by the loop below.
            const SlovoPdf* prvni = slovo_pdf(s, adresy[i].first);
            // Josef Novák lives in the sender's own town: his is the last of the two.
            const SlovoPdf* posledni = nullptr;
            for (const SlovoPdf& slovo : s.slova)
                if (slovo.text == adresy[i].second)
                    posledni = &slovo;
            ASSERT_TRUE(prvni && posledni);
            const double spodek = posledni->y + 5; // the last line's bottom
            // Without a window, for C6 at 162 × 114 mm for example, the first word must start
            // right of 72,9 mm and below 45,6 mm, and the last line must end above 99 mm.
            if (p.okenko.isEmpty()) {
                EXPECT_GT(prvni->x, p.arch.width() * 0.45);
                EXPECT_GT(prvni->y, p.arch.height() * 0.4);
                EXPECT_LT(spodek, p.arch.height() - 15);
            } else {
                // The window spans 20 to 110 mm across and 50 to 95 mm down; both the first word's
                // top left corner and the last line's bottom must fall inside it.
                EXPECT_TRUE(p.okenko.contains(prvni->x, prvni->y)) << prvni->x << " " << prvni->y;
                EXPECT_TRUE(p.okenko.contains(posledni->x, spodek)) << posledni->x << " " << spodek;
            }
        }
    }
}

TEST_F(SablonyVzoroveFirmy, NoteCardKeepsTheLinesOfTheNote)
{
    // The note card is built directly from a single INFORMACE row chosen by its POPIS, without the
    // company set or the common variables.
    auto sestava = Sestava::nacti(sablony, QStringLiteral("informace_karta"));
    ASSERT_TRUE(sestava.ok());
    auto informace = nacti_sadu(db, QStringLiteral("Informace"), QStringLiteral("SELECT * FROM INFORMACE WHERE POPIS = ?"),
                                {QStringLiteral("Servis traktoru")});
    ASSERT_TRUE(informace.ok()) << informace.chyba().toStdString();
    sestava->pridej_sadu(*informace);
    const auto vysazeni = sestava->vysazej();
    ASSERT_TRUE(vysazeni.ok());
    const QString pdf = slozka.filePath(QStringLiteral("karta.pdf"));
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    const QString text = text_pdf(pdf);
    // The note's two lines must stay on separate lines of the text, with any spacing allowed
    // around the break.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("motohodin\\.\\s*\\n\\s*Filtry objednávat u Agro servisu\\.")).match(text).hasMatch())
        << text.toStdString();
}

// Money columns come with their scale, so they read as money wherever they are shown.
TEST_F(SablonyVzoroveFirmy, QueryColumnsKeepTheirKindsAndScales)
{
    // One query covers KCS as stored, an integer, text, a cast date, NUMERIC(3,1), a double and a
    // window SUM over all rows.
    const auto sada = nacti_sadu(db, QStringLiteral("S"), QStringLiteral(
        "SELECT KCS, PODVOJNOST, TEXT, CAST('2023-02-01' AS DATE) D, CAST(12.5 AS NUMERIC(3,1)) SAZBA, "
        "CAST(1.25 AS DOUBLE PRECISION) F, SUM(KCS) OVER () CELKEM FROM SOUVZTAZ ORDER BY PODVOJNOST"));
    ASSERT_TRUE(sada.ok()) << sada.chyba().toStdString();
    // Row 0 is the first by PODVOJNOST, the 1234,5 row. Its CELKEM is the sum of both rows,
    // 21234,5, because the window covers the whole result.
    const struct {
        const char* pole;
        DruhPole druh;
        int desetin;
        QString text;
    } pripady[] = {
        {"KCS", DruhPole::Desetinne, 2, QStringLiteral("1 234,50")},
        {"PODVOJNOST", DruhPole::CeleCislo, 0, QStringLiteral("1")},
        {"TEXT", DruhPole::Text, 0, QStringLiteral("Nákup nafty")},
        {"D", DruhPole::Datum, 0, QStringLiteral("1.2.2023")},
        {"SAZBA", DruhPole::Desetinne, 1, QStringLiteral("12,5")},
        {"F", DruhPole::Desetinne, -1, QStringLiteral("1,25")},
        {"CELKEM", DruhPole::Desetinne, 2, QStringLiteral("21 234,50")},
    };
    // A desetin of -1 is expected for the double, which has no fixed scale, and it still prints as
    // 1,25.
    for (const auto& p : pripady) {
        const int i = sada->index_pole(QString::fromLatin1(p.pole));
        ASSERT_GE(i, 0) << p.pole;
        EXPECT_EQ(sada->pole()[i].druh, p.druh) << p.pole;
        EXPECT_EQ(sada->pole()[i].desetin, p.desetin) << p.pole;
        // Any no-break space is turned into a plain space before comparing.
        EXPECT_EQ(sada->text(0, i).replace(QChar(0xA0), QLatin1Char(' ')), p.text) << p.pole;
    }
}

// "Náhled" of the current record: the list query, one row of it, the company's own year.
TEST_F(SablonyVzoroveFirmy, ListReportOfTheCurrentRowOnly)
{
    // Finds the ID of the UC1 row, the record the preview is for.
    QSqlQuery id(db);
    ASSERT_TRUE(id.exec(QStringLiteral("SELECT ID FROM RADY WHERE AGENDA = 'UC1'")) && id.next());
    // The parameter excludes only FV1, but the ID passed last narrows the output to the UC1 row
    // alone; 0 as the year yields 2023 in roro below.
    const auto sestava = sestava_seznamu(db, sablony, QStringLiteral("ob_rady"),
                                         QStringLiteral("SELECT * FROM RADY WHERE AGENDA <> ? ORDER BY AGENDA"),
                                         {QStringLiteral("FV1")}, QString(), 0, id.value(0).toInt());
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    // roro and slogan are set by sestava_seznamu itself, with no call to nastav_spolecne_promenne.
    EXPECT_EQ(sestava->promenna(QStringLiteral("roro")), QStringLiteral("2023"));
    EXPECT_EQ(sestava->promenna(QStringLiteral("slogan")), QStringLiteral("Tarvel tvoří uživatelé"));
    const auto vysazeni = sestava->vysazej();
    ASSERT_TRUE(vysazeni.ok());
    const QString pdf = slozka.filePath(QStringLiteral("rada.pdf"));
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    const QString text = text_pdf(pdf);
    // Only the UC1 row is printed: the count is 1, there is no Faktury přijaté row, and the empty
    // filter gives no filter line.
    EXPECT_TRUE(text.contains(QStringLiteral("Účetní doklady 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Číselných řad: 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Faktury přijaté")));
    EXPECT_FALSE(text.contains(QStringLiteral("Filtr:")));

    // An unknown template name gives an error that names it.
    const auto chybi = sestava_seznamu(db, sablony, QStringLiteral("neni"), QStringLiteral("SELECT * FROM RADY"), {}, QString());
    EXPECT_TRUE(chybi.chyba().startsWith(QStringLiteral("Tisková šablona „neni“ nebyla nalezena"))) << chybi.chyba().toStdString();
}
