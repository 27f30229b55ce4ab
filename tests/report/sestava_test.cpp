/*
 * Exercises the report pipeline end to end. A template text becomes a Sablona, and a Sestava built
 * on it gets data sets, details, variables and hidden objects. vysazej lays it out into sections,
 * images and a page layout, uloz_pdf writes that to a PDF, and helpers from pdf_text read its
 * text, page count and word positions back for the checks. Further tests cover QR images, the
 * Czech number, date and code formats, page setup from meta tags, template name checks and
 * rozloz_html's split of a page into sections and list tables.
 */
#include "pdf_text.h"
#include "report/qr.h"
#include "report/sestava.h"

#include <QDate>
#include <QPageLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A report of the template text, with the shared parts of the templates folder.
Sestava sestava(const QString& text)
{
    // z_textu takes the text, the name quoted in error messages (the expected messages show
    // „zkouska“) and the folder of shared parts.
    auto sablona = Sablona::z_textu(text, QStringLiteral("zkouska"), QStringLiteral(TARVEL_ZDROJE "/templates"));
    EXPECT_TRUE(sablona.ok()) << sablona.chyba().toStdString();
    // EXPECT rather than ASSERT lets the helper return a value. On failure the test is already
    // marked failed, and an empty Sablona keeps the caller going.
    return Sestava(sablona ? *sablona : Sablona());
}

// The report written to a PDF and read back as text.
QString vytiskni(const Sestava& s, const QTemporaryDir& slozka, int* stran = nullptr)
{
    // The result holds either the laid-out report or an error message. On failure an empty text
    // comes back, so the caller's content checks fail as well.
    const auto vysazeni = s.vysazej();
    EXPECT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    if (!vysazeni)
        return {};
    const QString pdf = slozka.filePath(QStringLiteral("sestava.pdf"));
    const Stav ulozeno = uloz_pdf(*vysazeni, pdf);
    EXPECT_TRUE(ulozeno.ok()) << ulozeno.chyba().toStdString();
    // The page count is read only when the caller passes a pointer for it.
    if (stran)
        *stran = pocet_stran_pdf(pdf);
    // The text of all pages in one string; the page test splits it on form feeds to get the pages.
    return text_pdf(pdf);
}

// Three invoices with an integer id, a text number and customer, a date and an amount with two
// decimal places. The third has the 1.1.1900 date and a null amount, which must print as nothing.
DatovaSada faktury()
{
    DatovaSada sada(QStringLiteral("Faktury"), {{QStringLiteral("ID"), DruhPole::CeleCislo},
                                                {QStringLiteral("CISLO"), DruhPole::Text},
                                                {QStringLiteral("ODBERATEL"), DruhPole::Text},
                                                {QStringLiteral("D_VYSTAVENI"), DruhPole::Datum},
                                                {QStringLiteral("CELKEM"), DruhPole::Desetinne, 2}});
    sada.pridej_radek({1, QStringLiteral("FV00012023"), QStringLiteral("Žluťoučký kůň, s.r.o."), QDate(2023, 2, 1), 1234.5});
    sada.pridej_radek({2, QStringLiteral("FV00022023"), QStringLiteral("Mlékárna Pohoří a.s."), QDate(2023, 12, 31), 6.25});
    sada.pridej_radek({3, QStringLiteral("FV00032023"), QStringLiteral("Čáslav"), QDate(1900, 1, 1), QVariant()});
    return sada;
}

// Items tied to invoices by ID_FAV, stored interleaved as 2, 1, 1, 2, so grouping must follow the
// key and not the row order. Invoice 3 has no items.
DatovaSada polozky()
{
    DatovaSada sada(QStringLiteral("Polozky"), {{QStringLiteral("ID_FAV"), DruhPole::CeleCislo},
                                                {QStringLiteral("NAZEV"), DruhPole::Text},
                                                {QStringLiteral("CENA"), DruhPole::Desetinne, 2}});
    sada.pridej_radek({2, QStringLiteral("Mléko plnotučné"), 5.0});
    sada.pridej_radek({1, QStringLiteral("Oves"), 1000.0});
    sada.pridej_radek({1, QStringLiteral("Ječmen"), 234.5});
    sada.pridej_radek({2, QStringLiteral("Smetana"), 1.25});
    return sada;
}

// Index of the first occurrence. A missing text fails the test with that text named, and -1 comes
// back.
qsizetype pozice(const QString& text, const QString& hledany)
{
    const qsizetype i = text.indexOf(hledany);
    EXPECT_GE(i, 0) << "missing: " << hledany.toStdString();
    return i;
}

} // namespace

TEST(Sestava, ListShowsEveryRowInCzechFormWithTheTotals)
{
    // The {{#Faktury}}…{{/Faktury}} section repeats its body for each row of the set named
    // Faktury. Faktury_pocet and Faktury_soucet_CELKEM are the row count and the sum of CELKEM,
    // named after the set.
    Sestava s = sestava(QStringLiteral(
        "<html><body><h1>Přehled faktur</h1>"
        "<table class=\"seznam\"><thead><tr><th>Číslo</th><th>Odběratel</th><th>Vystaveno</th>"
        "<th align=\"right\">Celkem</th></tr></thead>\n"
        "{{#Faktury}}\n<tr><td>{{CISLO}}</td><td>{{ODBERATEL}}</td><td>{{D_VYSTAVENI}}</td>"
        "<td align=\"right\">{{CELKEM}}</td></tr>\n{{/Faktury}}\n"
        "<tr class=\"soucet\"><td colspan=\"3\">Faktur: {{Faktury_pocet}}</td>"
        "<td align=\"right\">{{Faktury_soucet_CELKEM}}</td></tr></table></body></html>"));
    s.pridej_sadu(faktury());
    QTemporaryDir slozka;
    const QString text = vytiskni(s, slozka);

    EXPECT_TRUE(text.contains(QStringLiteral("Přehled faktur")));
    // Czech form: the date as day.month.year without leading zeros, a space between thousands and
    // a decimal comma with the field's two places, so 1234.5 prints as 1 234,50.
    const QRegularExpression prvni(QStringLiteral("FV00012023\\s+Žluťoučký kůň, s\\.r\\.o\\.\\s+1\\.2\\.2023\\s+1 234,50"));
    EXPECT_TRUE(prvni.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("FV00022023\\s+Mlékárna Pohoří a\\.s\\.\\s+31\\.12\\.2023\\s+6,25"))
                    .match(text)
                    .hasMatch());
    // The empty date and a NULL amount print as nothing, not as 1.1.1900 or 0,00.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("FV00032023\\s+Čáslav\\s*\\n")).match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1900")));
    // The total skips the null amount: 1234.5 + 6.25 = 1240.75, printed as 1 240,75. The count is
    // still 3.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Faktur: 3\\s+1 240,75")).match(text).hasMatch()) << text.toStdString();
    // Rows print in the set's order.
    EXPECT_LT(pozice(text, QStringLiteral("FV00012023")), pozice(text, QStringLiteral("FV00022023")));
}

TEST(Sestava, DetailRowsBelongToTheirMasterRowOnly)
{
    // Inside a master row, {{#Polozky}} shows only that invoice's items, and {{^Polozky}} prints
    // when it has none. poradi counts from 1 within each group. Polozky_pocet and the sum are per
    // invoice inside the loop but cover all items outside it.
    Sestava s = sestava(QStringLiteral(
        "<html><body>{{#Faktury}}<h2>Faktura {{CISLO}}</h2>\n"
        "{{#Polozky}}<p>{{poradi}}. {{NAZEV}} za {{CENA}} ({{CISLO}})</p>{{/Polozky}}\n"
        "{{^Polozky}}<p>Bez položek.</p>{{/Polozky}}\n"
        "<p>Položek {{Polozky_pocet}} za {{Polozky_soucet_CENA}}</p>{{/Faktury}}\n"
        "<p>Všech položek {{Polozky_pocet}}</p></body></html>"));
    s.pridej_sadu(faktury());
    // Links the item set to the master set Faktury through its field ID_FAV; this must succeed
    // before layout.
    ASSERT_TRUE(s.pridej_detail(polozky(), QStringLiteral("Faktury"), QStringLiteral("ID_FAV")).ok());
    QTemporaryDir slozka;
    const QString text = vytiskni(s, slozka);

    const qsizetype f1 = pozice(text, QStringLiteral("Faktura FV00012023"));
    const qsizetype f2 = pozice(text, QStringLiteral("Faktura FV00022023"));
    const qsizetype f3 = pozice(text, QStringLiteral("Faktura FV00032023"));
    // Inside a detail row the master's fields stay visible.
    const qsizetype oves = pozice(text, QStringLiteral("1. Oves za 1 000,00 (FV00012023)"));
    const qsizetype jecmen = pozice(text, QStringLiteral("2. Ječmen za 234,50 (FV00012023)"));
    const qsizetype mleko = pozice(text, QStringLiteral("1. Mléko plnotučné za 5,00 (FV00022023)"));
    const qsizetype smetana = pozice(text, QStringLiteral("2. Smetana za 1,25 (FV00022023)"));
    // Oves and Ječmen fall between invoices 1 and 2, keeping their order, and the other two fall
    // between invoices 2 and 3.
    EXPECT_TRUE(f1 < oves && oves < jecmen && jecmen < f2);
    EXPECT_TRUE(f2 < mleko && mleko < smetana && smetana < f3);
    // Per-invoice sums: 1000 + 234.5 = 1 234,50 and 5 + 1.25 = 6,25.
    EXPECT_LT(f1, pozice(text, QStringLiteral("Položek 2 za 1 234,50")));
    EXPECT_LT(f2, pozice(text, QStringLiteral("Položek 2 za 6,25")));
    EXPECT_LT(f3, pozice(text, QStringLiteral("Bez položek.")));
    // Only invoice 3 has no items, so the empty-case text appears exactly once.
    EXPECT_EQ(text.count(QStringLiteral("Bez položek.")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Všech položek 4")));

    // An unknown master set, or a detail field the set doesn't have, is refused.
    EXPECT_FALSE(s.pridej_detail(polozky(), QStringLiteral("Neni"), QStringLiteral("ID_FAV")).ok());
    EXPECT_FALSE(s.pridej_detail(polozky(), QStringLiteral("Faktury"), QStringLiteral("ID_NIC")).ok());
}

TEST(Sestava, VariablesAndHiddenObjectsDecideWhatIsPrinted)
{
    // roro and slogan come from the shared variables. {{#filtr}} prints only for a non-empty
    // filter, and {{^skryto.X}} prints unless X was hidden with skryj.
    const QString sablona = QStringLiteral(
        "<html><body><p>Rok {{roro}}, {{slogan}}</p>{{#filtr}}<p>Filtr: {{filtr}}</p>{{/filtr}}"
        "{{^skryto.MemoKontakt}}<p>Kontakt: Jan Dvořák</p>{{/skryto.MemoKontakt}}"
        "{{^skryto.MemoUkoly}}<p>Úkoly: zavolat</p>{{/skryto.MemoUkoly}}<p>{{nadpis}}</p></body></html>");
    const struct {
        const char* nazev;
        QString filtr;
        bool skryt_kontakt;
        QStringList ma_byt, nema_byt;
    } pripady[] = {
        {"no filter, all objects", QString(), false,
         {QStringLiteral("Rok 2023, Tarvel tvoří uživatelé"), QStringLiteral("Kontakt: Jan"), QStringLiteral("Úkoly"),
          QStringLiteral("<b>&nadpis</b>")},
         {QStringLiteral("Filtr:")}},
        {"a filter, one object hidden", QStringLiteral("Obec obsahuje „Lhota“"), true,
         {QStringLiteral("Filtr: Obec obsahuje „Lhota“"), QStringLiteral("Úkoly: zavolat")},
         {QStringLiteral("Kontakt:")}},
    };
    for (const auto& p : pripady) {
        Sestava s = sestava(sablona);
        // Sets the shared variables from the year and the filter text; an empty filter leaves the
        // filter paragraph out.
        nastav_spolecne_promenne(s, 2023, p.filtr);
        // A value is text, never markup.
        s.nastav_promennou(QStringLiteral("nadpis"), QStringLiteral("<b>&nadpis</b>"));
        // Only MemoKontakt is ever hidden here, so MemoUkoly must print in both cases.
        s.skryj(QStringLiteral("MemoKontakt"), p.skryt_kontakt);
        QTemporaryDir slozka;
        const QString text = vytiskni(s, slozka);
        for (const QString& t : p.ma_byt)
            EXPECT_TRUE(text.contains(t)) << p.nazev << ": " << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : p.nema_byt)
            EXPECT_FALSE(text.contains(t)) << p.nazev << ": " << t.toStdString();
    }
}

// Every row once, in order, over the pages; the header, the list's column titles and the
// footer with "page of pages" on each page.
TEST(Sestava, LongListRunsOverPagesWithHeaderTitlesAndPageNumbers)
{
    // The header and footer elements print on each page. stranka and stran are the current page
    // and the page count, and the list's thead must come again above the rows on each page.
    Sestava s = sestava(QStringLiteral(
        "<html><body><header><p>Záhlaví sestavy</p></header>"
        "<footer><p>Strana {{stranka}} z {{stran}}</p></footer><h1>Dlouhý seznam</h1>"
        "<table class=\"seznam\"><thead><tr><th width=\"20%\">Pořadí</th><th>Název řádku</th></tr></thead>\n"
        "{{#Radky}}\n<tr><td>{{poradi}}</td><td>{{NAZEV}}</td></tr>\n{{/Radky}}\n</table>"
        "<p>Konec seznamu</p></body></html>"));
    DatovaSada radky(QStringLiteral("Radky"), {{QStringLiteral("NAZEV"), DruhPole::Text}});
    // 250 rows; the test needs them to fill at least three pages.
    const int pocet = 250;
    for (int i = 1; i <= pocet; ++i)
        radky.pridej_radek({QStringLiteral("řádek-%1-konec").arg(i, 4, 10, QLatin1Char('0'))});
    s.pridej_sadu(radky);
    QTemporaryDir slozka;
    int stran = 0;
    const QString text = vytiskni(s, slozka, &stran);
    ASSERT_GE(stran, 3);

    // Pages come back separated by form feeds; SkipEmptyParts drops empty pieces so the count can
    // match the page count.
    const QStringList stranky = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(stranky.size(), stran);
    int posledni = 0;
    for (int i = 0; i < stran; ++i) {
        const QString& t = stranky[i];
        EXPECT_TRUE(t.contains(QStringLiteral("Záhlaví sestavy"))) << "page " << i + 1;
        EXPECT_TRUE(t.contains(QStringLiteral("Strana %1 z %2").arg(i + 1).arg(stran))) << "page " << i + 1;
        EXPECT_TRUE(t.contains(QStringLiteral("Název řádku"))) << "page " << i + 1;
        // Numbers must rise by exactly one across all pages, so a row lost, repeated or reordered
        // at a page break fails here.
        for (auto it = QRegularExpression(QStringLiteral("řádek-(\\d{4})-konec")).globalMatch(t); it.hasNext();) {
            const int cislo = it.next().captured(1).toInt();
            EXPECT_EQ(cislo, posledni + 1) << "page " << i + 1;
            posledni = cislo;
        }
    }
    // The last number seen must be 250, so no row is missing at the end either.
    EXPECT_EQ(posledni, pocet);
    EXPECT_TRUE(stranky.first().contains(QStringLiteral("Dlouhý seznam")));
    EXPECT_TRUE(stranky.last().contains(QStringLiteral("Konec seznamu")));
}

// A text longer than a page goes on over the next pages line by line, none lost or cut.
TEST(Sestava, FlowingTextLongerThanAPageGoesOnOverPages)
{
    // pre-wrap keeps the newlines of POZNAMKA. The 200 lines therefore form one paragraph that has
    // to run over several pages.
    Sestava s = sestava(QStringLiteral(
        "<html><head><style>p.poznamka { white-space: pre-wrap; }</style></head><body>"
        "<footer>Strana {{stranka}} z {{stran}}</footer>"
        "{{#Informace}}<h1>{{POPIS}}</h1><p class=\"poznamka\">{{POZNAMKA}}</p>{{/Informace}}</body></html>"));
    DatovaSada informace(QStringLiteral("Informace"), {{QStringLiteral("POPIS"), DruhPole::Text},
                                                       {QStringLiteral("POZNAMKA"), DruhPole::Text}});
    QStringList radky;
    for (int i = 1; i <= 200; ++i)
        radky << QStringLiteral("Odstavec %1 poznámky o údržbě traktoru.").arg(i, 3, 10, QLatin1Char('0'));
    informace.pridej_radek({QStringLiteral("Údržba strojů"), radky.join(QLatin1Char('\n'))});
    s.pridej_sadu(informace);
    QTemporaryDir slozka;
    int stran = 0;
    const QString text = vytiskni(s, slozka, &stran);
    EXPECT_GE(stran, 3);
    // Each line must occur exactly once: not lost at a page end and not printed again on the next
    // page.
    for (int i = 1; i <= 200; ++i)
        EXPECT_EQ(text.count(QStringLiteral("Odstavec %1 poznámky o údržbě traktoru.").arg(i, 3, 10, QLatin1Char('0'))), 1)
            << i;
    // The last page's footer shows the count twice, e.g. Strana 3 z 3 when there are three pages.
    EXPECT_TRUE(text.contains(QStringLiteral("Strana %1 z %1").arg(stran)));
}

// A list row taller than a page goes on over the next pages line by line, the column titles
// above it again, the rows around it in their places.
TEST(Sestava, ListRowTallerThanAPageIsSplitByLines)
{
    Sestava s = sestava(QStringLiteral(
        "<html><body><table class=\"seznam\"><thead><tr><th width=\"15%\">Kód</th><th>Poznámka k řádku</th></tr></thead>"
        "{{#Radky}}<tr><td>{{KOD}}</td><td>{{TEXT}}</td></tr>{{/Radky}}</table></body></html>"));
    DatovaSada radky(QStringLiteral("Radky"), {{QStringLiteral("KOD"), DruhPole::Text}, {QStringLiteral("TEXT"), DruhPole::Text}});
    QStringList slova;
    // 1500 zero-padded words in one cell make a row taller than a page.
    for (int i = 1; i <= 1500; ++i)
        slova << QStringLiteral("slovo%1").arg(i, 4, 10, QLatin1Char('0'));
    radky.pridej_radek({QStringLiteral("PŘED"), QStringLiteral("krátký")});
    radky.pridej_radek({QStringLiteral("DLOUHÝ"), slova.join(QLatin1Char(' '))});
    radky.pridej_radek({QStringLiteral("PO"), QStringLiteral("krátký")});
    s.pridej_sadu(radky);
    QTemporaryDir slozka;
    int stran = 0;
    const QString text = vytiskni(s, slozka, &stran);
    ASSERT_GE(stran, 2);
    int posledni = 0;
    // ASSERT stops at the first gap, so a broken split is reported once and not for every later
    // word.
    for (auto it = QRegularExpression(QStringLiteral("slovo(\\d{4})")).globalMatch(text); it.hasNext();) {
        const int cislo = it.next().captured(1).toInt();
        ASSERT_EQ(cislo, posledni + 1);
        posledni = cislo;
    }
    EXPECT_EQ(posledni, 1500);
    // The column titles appear once per page, so the long row's continuation pages repeat them
    // too.
    EXPECT_EQ(text.count(QStringLiteral("Poznámka k řádku")), stran);
    EXPECT_LT(text.indexOf(QStringLiteral("PŘED")), text.indexOf(QStringLiteral("slovo0001")));
    // The row after the long one must come after its last word.
    EXPECT_GT(text.indexOf(QStringLiteral("PO ")), text.indexOf(QStringLiteral("slovo1500")));
}

TEST(Sestava, QrCodeOfTheRenderedTextBecomesAnImage)
{
    // The {{#qr}} section is first rendered with the row's fields, and the resulting text becomes
    // a QR code image.
    Sestava s = sestava(QStringLiteral(
        "<html><body>{{#Faktury}}<p>{{CISLO}}</p><p>{{#qr}}SPD*1.0*ACC:CZ7508000000000123456789*X-VS:{{ID}}"
        "*MSG:{{ODBERATEL}}{{/qr}}</p>{{/Faktury}}</body></html>"));
    // jen_radek(0) keeps only the first invoice, so exactly one image is expected.
    s.pridej_sadu(faktury().jen_radek(0));
    const auto vysazeni = s.vysazej();
    ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    ASSERT_EQ(vysazeni->obrazky.size(), 1);
    // obrazky maps the key used as the img source to the image. The image must equal a direct
    // qr_obrazek of the filled-in text, with ID 1 and the first customer.
    const QImage qr = vysazeni->obrazky.begin().value();
    EXPECT_EQ(qr, qr_obrazek(QStringLiteral("SPD*1.0*ACC:CZ7508000000000123456789*X-VS:1*MSG:Žluťoučký kůň, s.r.o.")));
    ASSERT_EQ(vysazeni->useky.size(), 1);
    // The only section's HTML refers to the image by that key.
    EXPECT_TRUE(vysazeni->useky.first().html.contains(QStringLiteral("<img src=\"%1\"").arg(vysazeni->obrazky.begin().key())));

    QTemporaryDir slozka;
    const QString pdf = slozka.filePath(QStringLiteral("qr.pdf"));
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    // Lists the PDF's images with the external pdfimages tool, waiting at most 60 s. One line
    // containing " image " means the QR was embedded once.
    QProcess obrazky;
    obrazky.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(obrazky.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(obrazky.readAllStandardOutput()).count(QStringLiteral(" image ")), 1);
}

TEST(Sestava, QrCodeHasTheQuietZoneAndFinderPatterns)
{
    const int modul = 4;
    // Each module is 4 pixels wide.
    const QImage qr = qr_obrazek(QStringLiteral("ABC"), modul);
    ASSERT_FALSE(qr.isNull());
    // Version 1: 21 modules, with 4 of quiet zone on each side.
    ASSERT_EQ(qr.width(), (21 + 8) * modul);
    // Samples one pixel 1 px inside the corner of module (x, y) and reads a gray level below 128
    // as dark.
    auto cerny = [&](int x, int y) { return qGray(qr.pixel(x * modul + 1, y * modul + 1)) < 128; };
    // Modules 0 and 28 on each side are the outer edge of the quiet zone and must be light all
    // along.
    for (int i = 0; i < 29; ++i)
        EXPECT_FALSE(cerny(i, 0) || cerny(0, i) || cerny(i, 28) || cerny(28, i)) << i;
    // The finder squares in three corners: a dark ring, a light ring, a dark centre.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{18, 4}, std::pair{4, 18}}) {
        EXPECT_TRUE(cerny(x, y) && cerny(x + 6, y + 6)) << x << "," << y;
        EXPECT_FALSE(cerny(x + 1, y + 1)) << x << "," << y;
        EXPECT_TRUE(cerny(x + 3, y + 3)) << x << "," << y;
    }
    // ...and none in the fourth.
    EXPECT_FALSE(cerny(18, 18) && !cerny(19, 19) && cerny(21, 21) && cerny(24, 24));
    // 8000 characters don't fit in any QR code, so the result is a null image.
    EXPECT_TRUE(qr_obrazek(QString(8000, QLatin1Char('x'))).isNull());
}

// The post's form of a Czech postal code; anything else stays as it was typed.
TEST(Sestava, PostalCodeOfFiveDigitsIsWrittenAsThePostReadsIt)
{
    const struct {
        QString psc, vytisteno;
    } pripady[] = {
        {QStringLiteral("25601"), QStringLiteral("[256 01]")},
        {QStringLiteral(" 256 01 "), QStringLiteral("[256 01]")},
        {QStringLiteral("2560"), QStringLiteral("[2560]")},
        {QStringLiteral("SK-81101"), QStringLiteral("[SK-81101]")},
        {QString(), QStringLiteral("[]")},
    };
    for (const auto& p : pripady) {
        // The {{#psc}} section formats the variable inside it. The brackets expose the exact
        // printed text, including an empty one.
        Sestava s = sestava(QStringLiteral("<html><body><p>[{{#psc}}{{PSC}}{{/psc}}]</p></body></html>"));
        s.nastav_promennou(QStringLiteral("PSC"), p.psc);
        QTemporaryDir slozka;
        EXPECT_EQ(vytiskni(s, slozka).trimmed(), p.vytisteno) << p.psc.toStdString();
    }
}

// Accounting codes print with their leading zeros as the grids show them.
TEST(Sestava, AccountsAndCostCentresKeepTheirLeadingZeros)
{
    const struct {
        QString su, stred, vytisteno;
    } pripady[] = {
        {QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("[012|01]")},
        {QStringLiteral("311"), QStringLiteral("25"), QStringLiteral("[311|25]")},
        {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("[000|00]")},
        {QString(), QString(), QStringLiteral("[|]")},
    };
    for (const auto& p : pripady) {
        Sestava s = sestava(
            QStringLiteral("<html><body><p>[{{#ucet}}{{SU}}{{/ucet}}|{{#stredisko}}{{STRED}}{{/stredisko}}]</p></body></html>"));
        s.nastav_promennou(QStringLiteral("SU"), p.su);
        s.nastav_promennou(QStringLiteral("STRED"), p.stred);
        QTemporaryDir slozka;
        EXPECT_EQ(vytiskni(s, slozka).trimmed(), p.vytisteno) << p.su.toStdString();
    }
}

// Envelopes and odd forms: the page's size, turn and margins are the template's to say, and
// a setting the layer cannot read is an error that names it, not an A4 page.
TEST(Sestava, PageSizeOrientationAndMarginsComeFromTheTemplate)
{
    // Orientation accepts "na šířku" with or without accents, and also "landscape"; format names
    // ignore case. A size may be given in mm with a decimal comma. One margin value applies to all
    // sides, and four go top, right, bottom, left. Two values, an unknown format, or margins that
    // leave no room are refused with a message naming the template.
    const struct {
        const char* pripad;
        QString meta;
        QSizeF velikost; // mm; empty when the template is refused
        // Expected when the template gives no okraje: 12 mm left and right, 10 mm top and bottom,
        // in QMarginsF's order left, top, right, bottom.
        QMarginsF okraje = {12, 10, 12, 10};
        // The expected start of the message when the template is refused.
        QString chyba = {};
    } pripady[] = {
        {"no settings: A4 upright", QString(), {210, 297}},
        {"landscape A4", QStringLiteral("<meta name=\"orientace\" content=\"na šířku\">"), {297, 210}},
        {"C6 envelope lying", QStringLiteral("<meta name=\"format\" content=\"c6\"><meta name=\"orientace\" content=\"na šířku\">"
                                             "<meta name=\"okraje\" content=\"5\">"),
         {162, 114}, {5, 5, 5, 5}},
        {"DL envelope lying", QStringLiteral("<meta name=\"format\" content=\"DL\"><meta name=\"orientace\" content=\"na sirku\">"),
         {220, 110}},
        {"C5 envelope lying", QStringLiteral("<meta name=\"format\" content=\"C5\"><meta name=\"orientace\" content=\"landscape\">"),
         {229, 162}},
        {"size in millimetres, margins top right bottom left",
         QStringLiteral("<meta name=\"format\" content=\"148,5 × 105 mm\"><meta name=\"okraje\" content=\"10 12,5 8 6\">"),
         {148.5, 105}, {6, 10, 12.5, 8}},
        {"unknown size", QStringLiteral("<meta name=\"format\" content=\"B7\">"), {}, {},
         QStringLiteral("Tisková šablona „zkouska“ má neznámý formát stránky „B7“")},
        {"two margins", QStringLiteral("<meta name=\"okraje\" content=\"5 5\">"), {}, {},
         QStringLiteral("Tisková šablona „zkouska“ má chybné okraje stránky „5 5“")},
        {"margins filling the page", QStringLiteral("<meta name=\"format\" content=\"C6\"><meta name=\"okraje\" content=\"50\">"),
         {}, {}, QStringLiteral("Tisková šablona „zkouska“ má okraje, které na stránce nenechávají místo pro obsah.")},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        const Sestava s = sestava(QStringLiteral("<html><head>%1</head><body><p>Obsah</p></body></html>").arg(p.meta));
        const auto vysazeni = s.vysazej();
        // An empty expected size marks a refused case, and only the start of the message is
        // compared.
        if (p.velikost.isEmpty()) {
            EXPECT_TRUE(vysazeni.chyba().startsWith(p.chyba)) << vysazeni.chyba().toStdString();
            continue;
        }
        ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        // fullRect is the whole sheet including margins; each side is compared within 0.3 mm.
        const QSizeF velikost = vysazeni->stranka.fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(velikost.width(), p.velikost.width(), 0.3);
        EXPECT_NEAR(velikost.height(), p.velikost.height(), 0.3);
        EXPECT_EQ(vysazeni->stranka.margins(QPageLayout::Millimeter), p.okraje);
    }
}

// An envelope: whatever the margins and the page header, a placed box lies where the
// template puts it on the sheet, and each row begins a page of its own.
TEST(Sestava, PlacedBoxesSitOnTheSheetAndEachBreakBeginsAPage)
{
    // A C6 envelope lying flat is 162 × 114 mm, with margins top 9, right 4, bottom 7 and left 13.
    // zlom starts a page for each row. Each umisteni box is placed at data-x and data-y mm on the
    // sheet with data-sirka as its width, regardless of margins and header.
    Sestava s = sestava(QStringLiteral(
        "<html><head><meta name=\"format\" content=\"C6\"><meta name=\"orientace\" content=\"na šířku\">"
        "<meta name=\"okraje\" content=\"9 4 7 13\"></head><body><header><p>Hlavička</p></header>"
        "{{#Faktury}}<div class=\"zlom\"></div>"
        "<div class=\"umisteni\" data-x=\"8\" data-y=\"8\" data-sirka=\"60\"><p>Odesílatel {{CISLO}}</p></div>"
        "<div class=\"umisteni\" data-x=\"80\" data-y=\"52,5\" data-sirka=\"74\"><p>{{ODBERATEL}}</p><p>Druhý řádek</p></div>"
        "<p>Tok {{CISLO}}</p>{{/Faktury}}</body></html>"));
    s.pridej_sadu(faktury());
    const auto vysazeni = s.vysazej();
    ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    QTemporaryDir slozka;
    const QString pdf = slozka.filePath(QStringLiteral("obalky.pdf"));
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    const QList<StrankaPdf> stranky = stranky_pdf(pdf);
    // Three invoices give three pages, so the break before the first row adds no blank page.
    ASSERT_EQ(stranky.size(), 3);
    const QString prvni[] = {QStringLiteral("Žluťoučký"), QStringLiteral("Mlékárna"), QStringLiteral("Čáslav")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const StrankaPdf& st = stranky[i];
        EXPECT_NEAR(st.sirka, 162, 0.5);
        EXPECT_NEAR(st.vyska, 114, 0.5);
        const SlovoPdf* adresat = slovo_pdf(st, prvni[i]);
        const SlovoPdf* druhy = slovo_pdf(st, QStringLiteral("Druhý"));
        const SlovoPdf* odesilatel = slovo_pdf(st, QStringLiteral("Odesílatel"));
        const SlovoPdf* tok = slovo_pdf(st, QStringLiteral("Tok"));
        ASSERT_TRUE(adresat && druhy && odesilatel && tok);
        // Both boxes sit at their data-x and data-y on every page, whatever margins and header the
        // page has.
        EXPECT_NEAR(adresat->x, 80, 1);
        EXPECT_NEAR(adresat->y, 52.5, 1.5);
        EXPECT_NEAR(druhy->x, 80, 1);
        // The box's second paragraph lies more than 3 mm below the first.
        EXPECT_GT(druhy->y, adresat->y + 3);
        EXPECT_NEAR(odesilatel->x, 8, 1);
        EXPECT_NEAR(odesilatel->y, 8, 1.5);
        // The flow keeps to the margins and goes under the header.
        EXPECT_NEAR(tok->x, 13, 1);
        // The flow starts below the 9 mm top margin and the header line.
        EXPECT_GT(tok->y, 9 + 3);
        // Page i + 1 holds invoice i + 1's flow text, e.g. Tok FV00012023 on page 1.
        EXPECT_TRUE(text_pdf(pdf, i + 1).contains(QStringLiteral("Tok FV000") + QString::number(i + 1) + QStringLiteral("2023")));
    }
}

TEST(Sablona, NamesStayInTheTemplatesFolder)
{
    // A leading backslash and a .fr3 or .html ending are dropped. A path part, a space or an empty
    // name gives an empty result.
    const struct {
        QString jmeno, ocekavane;
    } pripady[] = {
        {QStringLiteral("ob_rady"), QStringLiteral("ob_rady")},
        {QStringLiteral("\\ob_rady.fr3"), QStringLiteral("ob_rady")},
        {QStringLiteral("uc_souvztaznosti.html"), QStringLiteral("uc_souvztaznosti")},
        {QStringLiteral("../ob_rady"), QString()},
        {QStringLiteral("podslozka/ob_rady"), QString()},
        {QStringLiteral("..\\..\\etc\\passwd"), QString()},
        {QStringLiteral("ob rady"), QString()},
        {QString(), QString()},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(jmeno_sablony(p.jmeno), p.ocekavane) << p.jmeno.toStdString();
    // soubor_sablony joins the folder with the cleaned name and .html; an invalid name gives an
    // empty path.
    EXPECT_EQ(soubor_sablony(QStringLiteral("/sablony"), QStringLiteral("\\ob_rady.fr3")), QStringLiteral("/sablony/ob_rady.html"));
    EXPECT_TRUE(soubor_sablony(QStringLiteral("/sablony"), QStringLiteral("../x")).isEmpty());
}

TEST(Sablona, AMissingOrBrokenTemplateGivesAClearMessage)
{
    QTemporaryDir slozka;
    auto zapis = [&](const QString& jmeno, const QByteArray& obsah) {
        QFile soubor(slozka.filePath(jmeno));
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write(obsah);
    };
    // An unclosed {{#Rady}} section: the file loads, but layout fails.
    zapis(QStringLiteral("chybna.html"), "<html><body>{{#Rady}}<p>{{POPIS}}</p></body></html>");
    // Includes a part that doesn't exist, which nacti already refuses.
    zapis(QStringLiteral("bez_casti.html"), "<html><body>{{> neni_tu}}</body></html>");

    // A missing file. The message quotes the cleaned name and ends with the full path that was
    // looked for.
    const auto chybi = Sestava::nacti(slozka.path(), QStringLiteral("\\neexistuje.fr3"));
    ASSERT_FALSE(chybi.ok());
    EXPECT_TRUE(chybi.chyba().startsWith(QStringLiteral("Tisková šablona „neexistuje“ nebyla nalezena: ")))
        << chybi.chyba().toStdString();
    EXPECT_TRUE(chybi.chyba().endsWith(QStringLiteral("/neexistuje.html")));

    // Refused by its name alone, even though chybna.html exists; the message quotes the name as
    // given.
    const auto mimo = Sestava::nacti(slozka.path(), QStringLiteral("../chybna"));
    ASSERT_FALSE(mimo.ok());
    EXPECT_EQ(mimo.chyba(), QStringLiteral("Neplatný název tiskové šablony: „../chybna“."));

    const auto cast = Sestava::nacti(slozka.path(), QStringLiteral("bez_casti"));
    ASSERT_FALSE(cast.ok());
    EXPECT_EQ(cast.chyba(), QStringLiteral("Tisková šablona „bez_casti“ vkládá část „neni_tu“, která nebyla nalezena."));

    // The syntax error shows only at vysazej, so nacti must succeed first.
    const auto chybna = Sestava::nacti(slozka.path(), QStringLiteral("chybna"));
    ASSERT_TRUE(chybna.ok()) << chybna.chyba().toStdString();
    const auto vysazeni = chybna->vysazej();
    ASSERT_FALSE(vysazeni.ok());
    EXPECT_TRUE(vysazeni.chyba().startsWith(QStringLiteral("Tisková šablona „chybna“ je chybná: "))) << vysazeni.chyba().toStdString();
}

TEST(Sablona, ExportColumnsAndMetaComeFromTheTemplate)
{
    const auto sablona = Sablona::z_textu(QStringLiteral(
        "<html><head><meta name=\"sada\" content=\"Adresy\"><title>Adresy &amp; kontakty</title></head><body>"
        "<table class=\"seznam\"><thead><tr><th data-pole=\"CISLO\" width=\"5%\">Číslo</th><th>Bez pole</th>"
        "<th data-pole='FIRMA'>Firma<br>(název)</th><th data-pole=\"CISLO\">Znovu</th></tr></thead></table></body></html>"));
    ASSERT_TRUE(sablona.ok());
    EXPECT_EQ(sablona->meta(QStringLiteral("sada")), QStringLiteral("Adresy"));
    EXPECT_EQ(sablona->meta(QStringLiteral("nic")), QString());
    // nazev is the title element's text with the entity decoded.
    EXPECT_EQ(sablona->nazev(), QStringLiteral("Adresy & kontakty"));
    const QList<SloupecExportu> sloupce = sablona->sloupce_exportu();
    ASSERT_EQ(sloupce.size(), 2);
    EXPECT_EQ(sloupce[0].pole, QStringLiteral("CISLO"));
    EXPECT_EQ(sloupce[0].titulek, QStringLiteral("Číslo"));
    EXPECT_EQ(sloupce[1].pole, QStringLiteral("FIRMA"));
    EXPECT_EQ(sloupce[1].titulek, QStringLiteral("Firma (název)"));
}

TEST(Vysazeni, ListTableIsReadWithItsColumnsTitlesAndTotals)
{
    // rozloz_html takes out the style, header and footer and splits the body into sections. These
    // are the HTML before the list, the table whose classes include seznam as list 0, and the
    // rest. A table without that class stays plain HTML.
    const Vysazeni v = rozloz_html(QStringLiteral(
        "<html><head><style>h1 { color: red; }</style></head><body><header>Hlava {{x}}</header><h1>Nadpis</h1>"
        "<table class=\"velky seznam\" data-pismo=\"8\"><colgroup><col width=\"30\"><col width=\"10\"></colgroup>"
        "<thead><tr><th colspan=\"2\">Skupina</th></tr><tr><th>A</th><th align=\"right\">B</th></tr></thead>"
        "<tr><td>a &amp; <b>b</b></td><td align=\"right\">1 234,50</td></tr>"
        "<tr><td>řádek<br>druhý</td><td></td></tr>"
        "<tr class=\"soucet\"><td>Celkem</td><td align=\"right\">9</td></tr></table><footer>Pata</footer>"
        "<table><tr><td>rozvržení</td></tr></table></body></html>"));
    EXPECT_EQ(v.styl.trimmed(), QStringLiteral("h1 { color: red; }"));
    // The header is kept raw, placeholders included.
    EXPECT_EQ(v.zahlavi, QStringLiteral("Hlava {{x}}"));
    EXPECT_EQ(v.zapati, QStringLiteral("Pata"));
    ASSERT_EQ(v.useky.size(), 3);
    EXPECT_EQ(v.useky[0].html, QStringLiteral("<h1>Nadpis</h1>"));
    // A list section holds an index into v.seznamy.
    EXPECT_EQ(v.useky[1].seznam, 0);
    EXPECT_TRUE(v.useky[2].html.contains(QStringLiteral("rozvržení")));
    ASSERT_EQ(v.seznamy.size(), 1);
    const Seznam& s = v.seznamy.first();
    // data-pismo is read into pismo as 8.
    EXPECT_EQ(s.pismo, 8);
    ASSERT_EQ(s.sirky.size(), 2);
    // Column widths are shares of the colgroup total: 30 / (30 + 10) = 0.75.
    EXPECT_DOUBLE_EQ(s.sirky[0], 0.75);
    ASSERT_EQ(s.zahlavi.size(), 2);
    // colspan becomes rozpeti.
    EXPECT_EQ(s.zahlavi[0].bunky.first().rozpeti, 2);
    // Header cells come out with tucne set.
    EXPECT_TRUE(s.zahlavi[1].bunky[1].tucne);
    ASSERT_EQ(s.radky.size(), 3);
    // Cell text loses its tags and has entities decoded. A b element inside marks the cell tucne,
    // and a br becomes a newline.
    EXPECT_EQ(s.radky[0].bunky[0].text, QStringLiteral("a & b"));
    EXPECT_TRUE(s.radky[0].bunky[0].tucne);
    EXPECT_EQ(s.radky[0].bunky[1].zarovnani, Qt::AlignRight);
    EXPECT_EQ(s.radky[1].bunky[0].text, QStringLiteral("řádek\ndruhý"));
    EXPECT_FALSE(s.radky[1].bunky[0].tucne) << "a line break is not bold";
    EXPECT_FALSE(s.radky[1].soucet);
    // The row with class soucet is flagged soucet; the others are not.
    EXPECT_TRUE(s.radky[2].soucet);
}
