/*
 * Checks the exports of a grid model and of a data set to CSV, XLSX and PDF. CSV output is
 * compared byte for byte in the Windows code page, while XLSX is checked by reading its workbook
 * and sheet parts with the system's unzip. The two-row set from adresy carries separators, quotes,
 * line breaks, NULLs and the date 1.1.1900 into each format, and sloupce picks and reorders its
 * fields under captions. The last two tests make each writer fail, on a missing folder and on a
 * full disk, and check what it reports and what it leaves behind.
 */
#include "plny_disk.h"
#include "report/export.h"
#include "report/vysazeni.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An empty array when the file cannot be opened, so a missing file differs from any non-empty
// expectation.
QByteArray obsah(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// A member of the XLSX archive, read by the system's unzip.
QString cast_xlsx(const QString& xlsx, const QString& cast)
{
    QProcess unzip;
    // -p writes the member to standard output. A timeout after 60 s, or a non-zero exit such as
    // for a member the archive lacks, gives an empty string.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, cast});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Row one has the separator inside the firm's name, and CR LF and a tab in the note; row two has a
// NULL number and amount, the date 1.1.1900 and an empty note.
DatovaSada adresy()
{
    DatovaSada sada(QStringLiteral("Adresy"), {{QStringLiteral("CISLO"), DruhPole::CeleCislo},
                                               {QStringLiteral("FIRMA"), DruhPole::Text},
                                               {QStringLiteral("KCS"), DruhPole::Desetinne, 2},
                                               {QStringLiteral("PRIPOMENOUT"), DruhPole::Datum},
                                               {QStringLiteral("POZNAMKA"), DruhPole::Text}});
    sada.pridej_radek({1, QStringLiteral("Agro; servis"), 1234.5, QDate(2023, 2, 1), QStringLiteral("řádek\r\ndruhý\tkonec")});
    sada.pridej_radek({QVariant(), QStringLiteral("Mlékárna \"Pohoří\""), QVariant(), QDate(1900, 1, 1), QString()});
    return sada;
}

// The order differs from the set's: CISLO moves last, and the captions replace the field names in
// the header. Exported columns A to E are therefore FIRMA, KCS, PRIPOMENOUT, POZNAMKA and CISLO.
const QList<SloupecExportu> sloupce{{QStringLiteral("FIRMA"), QStringLiteral("Firma")},
                                    {QStringLiteral("KCS"), QStringLiteral("Částka")},
                                    {QStringLiteral("PRIPOMENOUT"), QStringLiteral("Datum")},
                                    {QStringLiteral("POZNAMKA"), QStringLiteral("Poznámka")},
                                    {QStringLiteral("CISLO"), QStringLiteral("Číslo")}};

} // namespace

// A row whose first column is empty keeps every separator; texts are quoted, numbers not;
// the file is in the Windows code page with CR LF.
TEST(ExportMrizky, EveryLineHasEverySeparatorInCp1250)
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Firma"), QStringLiteral("Číslo"), QStringLiteral("Obec")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Agro")));
    model.setData(model.index(0, 1), 15);
    model.setItem(0, 2, new QStandardItem(QStringLiteral("Čáslav")));
    // An item holding an empty string is written as a quoted empty text, while cells with no item,
    // as in row three, leave nothing between the separators.
    model.setItem(1, 0, new QStandardItem(QString()));
    model.setData(model.index(1, 1), 7);
    model.setItem(1, 2, new QStandardItem(QStringLiteral("Pohoří")));
    // The quote character inside this text is doubled in the output.
    model.setItem(2, 2, new QStandardItem(QStringLiteral("Obec \"U Lípy\"")));

    const QByteArray ocekavane = "Firma;\xC8\xEDslo;Obec\r\n"
                                 "\"Agro\";15;\"\xC8\xE1slav\"\r\n"
                                 "\"\";7;\"Poho\xF8\xED\"\r\n"
                                 ";;\"Obec \"\"U L\xEDpy\"\"\"\r\n";
    EXPECT_EQ(text_mrizky(model, {0, 1, 2}, QLatin1Char(';'), QLatin1Char('"')), ocekavane);
    // Only the columns asked for, in the order asked.
    EXPECT_EQ(text_mrizky(model, {2, 1}, QLatin1Char(','), QLatin1Char('\'')),
              QByteArray("Obec,\xC8\xEDslo\r\n'\xC8\xE1slav',15\r\n'Poho\xF8\xED',7\r\n'Obec \"U L\xEDpy\"',\r\n"));

    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("mrizka.csv"));
    QFile stary(soubor);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    // The old file is longer than the export, so the exact comparison below also shows that none
    // of its content is left at the end.
    stary.write(QByteArray(1000, 'x'));
    stary.close();
    ASSERT_TRUE(uloz_mrizku(model, {0, 1, 2}, soubor, QLatin1Char(';'), QLatin1Char('"')).ok());
    EXPECT_EQ(obsah(soubor), ocekavane);
}

TEST(ExportSady, CsvHasTheTemplateColumnsInTheWindowsCodePage)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("Adresy.csv"));
    // Here only texts holding the separator or a quote are quoted; the note is not. Its CR LF and
    // tab become spaces (two and one), and 1234,5 with scale 2 is written 1234,50 with the date
    // without leading zeros. In row two the NULLs and 1.1.1900 all leave empty fields.
    ASSERT_TRUE(uloz_csv(adresy(), sloupce, soubor).ok());
    const QByteArray ocekavane = "Firma;\xC8\xE1stka;Datum;Pozn\xE1mka;\xC8\xEDslo\r\n"
                                 "\"Agro; servis\";1234,50;1.2.2023;\xF8\xE1"
                                 "dek  druh\xFD konec;1\r\n"
                                 "\"Ml\xE9k\xE1rna \"\"Poho\xF8\xED\"\"\";;;;\r\n";
    EXPECT_EQ(obsah(soubor), ocekavane);

    VolbyCsv vzdy;
    vzdy.vzdy_uvozovky = true;
    // With vzdy_uvozovky every text is quoted, header included, while the number 1 stays bare;
    // empty captions make the header show the field names.
    ASSERT_TRUE(uloz_csv(adresy().jen_radek(0), {{QStringLiteral("CISLO"), {}}, {QStringLiteral("FIRMA"), {}}}, soubor, vzdy).ok());
    EXPECT_EQ(obsah(soubor), QByteArray("\"CISLO\";\"FIRMA\"\r\n1;\"Agro; servis\"\r\n"));
}

TEST(ExportSady, XlsxKeepsNumbersAndDatesAsSuch)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("Adresy.xlsx"));
    ASSERT_TRUE(uloz_xlsx(adresy(), sloupce, soubor).ok());
    // The sheet is named after the data set.
    EXPECT_TRUE(cast_xlsx(soubor, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Adresy\"")));
    const QString list = cast_xlsx(soubor, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(list.isEmpty());
    // A text may be stored with or without xml:space="preserve", so either form counts.
    for (const char* text : {"Firma", "Částka", "Datum", "Poznámka", "Číslo", "Agro; servis", "Mlékárna \"Pohoří\""})
        EXPECT_TRUE(list.contains(QStringLiteral("<t>%1</t>").arg(QString::fromUtf8(text)))
                    || list.contains(QStringLiteral("<t xml:space=\"preserve\">%1</t>").arg(QString::fromUtf8(text))))
            << text << "\n" << list.toStdString();
    // Takes the inner content of the cell with that address; the non-greedy match stops at the
    // cell's own end tag, and a missing cell gives "(none)".
    auto bunka = [&](const char* adresa) {
        const auto shoda = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>(.*?)</c>").arg(QLatin1String(adresa))).match(list);
        return shoda.hasMatch() ? shoda.captured(1) : QStringLiteral("(none)");
    };
    // Row 2 is the first data row under the header. Column B is KCS, written as a plain number
    // with a decimal point and no scale padding.
    EXPECT_EQ(bunka("B2"), QStringLiteral("<v>1234.5</v>"));
    EXPECT_EQ(bunka("C2"), QStringLiteral("<v>44958</v>")); // 1.2.2023 as a spreadsheet date
    EXPECT_EQ(bunka("E2"), QStringLiteral("<v>1</v>"));
    // NULLs and the empty date leave the cells empty.
    for (const char* prazdna : {"B3", "C3", "D3", "E3"})
        EXPECT_EQ(bunka(prazdna), QStringLiteral("(none)")) << prazdna;
}

TEST(ExportSady, FailuresAreReportedWithTheFile)
{
    QTemporaryDir slozka;
    // The target lies inside a folder that does not exist, so each writer's open fails.
    const QString nikam = slozka.filePath(QStringLiteral("neni/soubor"));
    QStandardItemModel model(1, 1);
    const struct {
        const char* nazev;
        Stav stav;
    } pripady[] = {
        {"csv", uloz_csv(adresy(), sloupce, nikam + QStringLiteral(".csv"))},
        {"xlsx", uloz_xlsx(adresy(), sloupce, nikam + QStringLiteral(".xlsx"))},
        {"grid", uloz_mrizku(model, {0}, nikam + QStringLiteral(".CSV"), QLatin1Char(';'), QLatin1Char('"'))},
    };
    for (const auto& p : pripady) {
        ASSERT_FALSE(p.stav.ok()) << p.nazev;
        EXPECT_TRUE(p.stav.chyba().contains(nikam)) << p.nazev << ": " << p.stav.chyba().toStdString();
    }
    // A column naming a field the set lacks fails with a message that names both the set and the
    // field.
    const Stav pole = uloz_csv(adresy(), {{QStringLiteral("NENI"), QStringLiteral("Není")}}, slozka.filePath(QStringLiteral("x.csv")));
    EXPECT_EQ(pole.chyba(), QStringLiteral("Datová sada „Adresy“ nemá pole NENI."));
}

// Saving over an existing file on a full disk: every output format fails with a message and
// leaves the old file as it was, and no temporary file behind.
TEST(ExportSady, AFullDiskKeepsTheOldFile)
{
    DatovaSada velka = adresy();
    // Three thousand rows, the same count for the grid, and three hundred paragraphs laid out by
    // rozloz_html for the PDF writer.
    for (int i = 0; i < 3000; ++i)
        velka.pridej_radek({i, QStringLiteral("Firma %1").arg(i), i * 1.5, QDate(2023, 1, 1).addDays(i % 365),
                            QStringLiteral("Poznámka k řádku %1").arg(i)});
    QStandardItemModel model(3000, 2);
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            model.setData(model.index(r, c), QStringLiteral("bunka %1/%2").arg(r).arg(c));
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < 300; ++i)
        html += QStringLiteral("<p>Odstavec %1 se slovy, která zaberou místo.</p>").arg(i);
    const Vysazeni stranky = rozloz_html(html + QStringLiteral("</body></html>"));

    const struct {
        const char* nazev;
        std::function<Stav(const QString&)> zapis;
    } pripady[] = {
        {"csv", [&](const QString& cesta) { return uloz_csv(velka, sloupce, cesta); }},
        {"xlsx", [&](const QString& cesta) { return uloz_xlsx(velka, sloupce, cesta); }},
        {"grid", [&](const QString& cesta) { return uloz_mrizku(model, {0, 1}, cesta, QLatin1Char(';'), QLatin1Char('"')); }},
        {"pdf", [&](const QString& cesta) { return uloz_pdf(stranky, cesta); }},
    };
    // Written first at the target, so the check can tell whether a failed save touched it.
    const QByteArray stary = "stary obsah";
    for (const auto& p : pripady) {
        // A fresh folder per format keeps the listing check to that format's files.
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("Vystup.") + QLatin1String(p.nazev));
        {
            QFile f(cesta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(stary);
        }
        // Each writer first succeeds on a path with no limit, so the later failure comes from the
        // full disk and not from the data. That file is then removed, so only the old file should
        // remain.
        ASSERT_TRUE(p.zapis(slozka.filePath(QStringLiteral("bez_limitu"))).ok()) << p.nazev;
        QFile::remove(slozka.filePath(QStringLiteral("bez_limitu")));
        // The save over the old file must fail with a message matching the pattern that begins
        // with the output's name.
        ocekavej_selhani_na_plnem_disku([&] { return p.zapis(cesta); }, "Vystup.* se nepoda");
        EXPECT_EQ(obsah(cesta), stary) << p.nazev;
        // Hidden files are listed too, so a dot-named temporary file left behind would also show.
        EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(cesta).fileName()})
            << p.nazev;
    }
}
