// The received-invoice outputs over a real company: the book overviews print the rows of the
// list with the book named, the export writes the template's columns as CSV bytes in the
// Windows code page and as a sheet, and the posting print keeps to the received invoice's
// own journal records.
#include "invoicing/tisky_faktur.h"

#include "faktury_prijate_fixture.h"
#include "paradox_fixture.h"
#include "report/datova_sada.h"
#include "report/pdf_text.h"
#include "report/sestava.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TiskyFakturPrijatych : public FirmaSFakturamiPrijatymi {
protected:
    void SetUp() override
    {
        FirmaSFakturamiPrijatymi::SetUp();
        vloz_fakturu_prijatou({1, QStringLiteral("FP1-001"), QStringLiteral("2024/77"), QStringLiteral("Agro; servis s.r.o."),
                               1000, QStringLiteral("Nafta \"zelená\""), QStringLiteral("25678906")});
        vloz_fakturu_prijatou({2, QStringLiteral("FP2-001"), QStringLiteral("A-15"), QStringLiteral("Mlékárna Pohoří"), 200,
                               QStringLiteral("Mléko pro kantýnu")});
        vloz_fakturu_prijatou({1, QStringLiteral("FP1-002"), QStringLiteral("99"), QStringLiteral("Řezivo Čáslav"), 50});
    }

    NastaveniTiskuFaktur nastaveni()
    {
        NastaveniTiskuFaktur n;
        n.slozka_sablon = dm.slozka_sablon;
        return n;
    }

    static QStringList hodnoty(const DatovaSada* sada, const char* pole)
    {
        QStringList vysledek;
        for (qsizetype r = 0; sada && r < sada->pocet(); ++r)
            vysledek << sada->hodnota(r, QString::fromLatin1(pole)).toString();
        return vysledek;
    }

    static QByteArray obsah_souboru(const QString& cesta)
    {
        QFile soubor(cesta);
        return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
    }
};

} // namespace

// Both overviews print exactly the rows of the list, in its order, with the book the filter
// shows: a number, or every book for "0" and for an empty filter.
TEST_F(TiskyFakturPrijatych, BookOverviewsPrintTheListWithItsBook)
{
    const struct {
        const char* nazev;
        VystupFakturPrijatych vystup;
        int kniha;
        const char* filtr_knihy;
        QStringList doklady;
        const char* kniha_text;
        QStringList v_tisku;
    } pripady[] = {
        {"basic, book 1", VystupFakturPrijatych::KnihaZakladni, 1, "1", {"FP1-002", "FP1-001"}, "Kniha 1",
         {"Přehled faktur přijatých", "FP1-002", "2024/77", "Agro; servis s.r.o.", "1 210,00", "Faktur: 2", "1 270,50"}},
        {"basic, all books", VystupFakturPrijatych::KnihaZakladni, 0, "0", {"FP2-001", "FP1-002", "FP1-001"},
         "Všechny knihy", {"Mlékárna Pohoří", "Faktur: 3", "1 512,50"}},
        {"full, no book typed", VystupFakturPrijatych::KnihaUplna, 0, "", {"FP2-001", "FP1-002", "FP1-001"},
         "Všechny knihy", {"25678906", "Nafta \"zelená\"", "Mléko pro kantýnu", "1 250,00", "262,50"}},
        {"full, book 2", VystupFakturPrijatych::KnihaUplna, 2, " 2", {"FP2-001"}, "Kniha 2", {"A-15", "Faktur: 1"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const auto sestava = sestava_faktur_prijatych(dm.dbData(), nastaveni(), p.vystup, seznam(p.kniha),
                                                      QString::fromLatin1(p.filtr_knihy), QStringLiteral("Kniha „1“"));
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        EXPECT_EQ(sestava->sablona().jmeno(), sablona_faktur_prijatych(p.vystup));
        EXPECT_EQ(hodnoty(sestava->sada(QStringLiteral("FakturyPrijate")), "DOKLAD"), p.doklady);
        EXPECT_EQ(sestava->promenna(QStringLiteral("kniha")), QString::number(p.kniha));
        EXPECT_EQ(sestava->promenna(QStringLiteral("kniha_text")), QString::fromUtf8(p.kniha_text));
        const auto vysazeni = sestava->vysazej();
        ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        QTemporaryDir slozka;
        const QString pdf = slozka.filePath(QStringLiteral("kniha.pdf"));
        ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
        // A long subject wraps within its column; its words stay in order.
        const QString text = text_pdf(pdf).simplified();
        for (const QString& t : p.v_tisku + QStringList{QString::fromUtf8(p.kniha_text), QStringLiteral("Filtr: Kniha „1“")})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

// The CSV is the template's columns, ";" between them, in the Windows code page with CR LF;
// only a text holding the separator or a quote is quoted; without the header only the rows.
TEST_F(TiskyFakturPrijatych, CsvExportIsTheWindowsCodePageQuotedOnlyWhereNeeded)
{
    QTemporaryDir slozka;
    const QString cesta = soubor_exportu_faktur_prijatych(slozka.path(), FormatSouboru::Csv);
    EXPECT_EQ(QFileInfo(cesta).fileName(), QStringLiteral("Faktury přijaté.csv"));
    const QByteArray hlavicka = "Kniha;Na\x9A\x65 \xE8\xEDslo;\xC8\xEDslo faktury;VS;P\xF8ijato;Pln\xECn\xED;Splatno;Firma;"
                                "Dodavatel;I\xC8O;DI\xC8;Z\xE1klad 0;Z\xE1klad 1;DPH 1;Z\xE1klad 2;DPH 2;Z\xE1klad 3;DPH 3;"
                                "Celkem;Zb\xFDv\xE1 uhradit;\xDA\xE8. doklad;P\xF8" "edm\xECt faktury\r\n";
    const QByteArray data = "1;FP1-002;99;99;1.3.2024;1.3.2024;11.3.2024;;\xD8\x65zivo \xC8\xE1slav;;;0,00;50,00;10,50;"
                            "0,00;0,00;0,00;0,00;60,50;60,50;0;\r\n"
                            "1;FP1-001;2024/77;202477;1.3.2024;1.3.2024;11.3.2024;;\"Agro; servis s.r.o.\";25678906;;"
                            "0,00;1000,00;210,00;0,00;0,00;0,00;0,00;1210,00;1210,00;0;\"Nafta \"\"zelen\xE1\"\"\"\r\n";
    for (const bool titulky : {true, false}) {
        SCOPED_TRACE(titulky ? "with the header" : "data only");
        const Stav zapsano = exportuj_faktury_prijate(dm.dbData(), nastaveni(), seznam(1), FormatSouboru::Csv, cesta, titulky);
        ASSERT_TRUE(zapsano.ok()) << zapsano.chyba().toStdString();
        EXPECT_EQ(obsah_souboru(cesta), titulky ? hlavicka + data : data) << obsah_souboru(cesta).toStdString();
    }
}

// The sheet holds the same columns with numbers as numbers; without the header its first row
// is the first invoice.
TEST_F(TiskyFakturPrijatych, XlsxExportIsAReadableSheet)
{
    QTemporaryDir slozka;
    const QString cesta = soubor_exportu_faktur_prijatych(slozka.path(), FormatSouboru::Xlsx);
    EXPECT_EQ(QFileInfo(cesta).fileName(), QStringLiteral("Faktury přijaté.xlsx"));
    for (const bool titulky : {true, false}) {
        SCOPED_TRACE(titulky ? "with the header" : "data only");
        const Stav zapsano = exportuj_faktury_prijate(dm.dbData(), nastaveni(), seznam(), FormatSouboru::Xlsx, cesta, titulky);
        ASSERT_TRUE(zapsano.ok()) << zapsano.chyba().toStdString();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), cesta, QStringLiteral("xl/worksheets/sheet1.xml")});
        ASSERT_TRUE(unzip.waitForFinished(60000));
        ASSERT_EQ(unzip.exitCode(), 0);
        const QString list = QString::fromUtf8(unzip.readAllStandardOutput());
        for (const char* text : {"FP2-001", "Mlékárna Pohoří", "Agro; servis s.r.o.", "Nafta \"zelená\""})
            EXPECT_TRUE(list.contains(QString::fromUtf8(text)) || list.contains(QString::fromUtf8(text).toHtmlEscaped()))
                << text;
        EXPECT_EQ(list.contains(QStringLiteral("Dodavatel")), titulky);
        // CELKEM, the 19th column (S), of the first invoice in the list's order (FP2-001).
        const int radek = titulky ? 2 : 1;
        const auto celkem = QRegularExpression(QStringLiteral("<c r=\"S%1\"[^>]*><v>([^<]*)</v>").arg(radek)).match(list);
        ASSERT_TRUE(celkem.hasMatch()) << list.toStdString();
        EXPECT_EQ(celkem.captured(1), QStringLiteral("242"));
    }
}

// The posting print of a received invoice reads the records of the received-invoice origin
// only; an invoice not posted prints nothing and leaves the journal closed.
TEST_F(TiskyFakturPrijatych, AccountingDocumentPrintsTheReceivedInvoicesPosting)
{
    const int zauctovana = vloz_fakturu_prijatou({1, QStringLiteral("FP1-003"), QStringLiteral("X-1"),
                                                  QStringLiteral("Kovárna"), 100, {}, {}, 15, 7});
    const int neuctovat = vloz_fakturu_prijatou({1, QStringLiteral("FP1-004"), QStringLiteral("X-2"),
                                                 QStringLiteral("Kovárna"), 100, {}, {}, -1});
    QTemporaryDir data;
    const DenikT7 denik(data.path());
    {
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        for (const ZaznamDeniku& z : {radek_deniku(QStringLiteral("T8FP"), 7, 15, 501, 100, 0, QStringLiteral("nákup Kovárna")),
                                      radek_deniku(QStringLiteral("T8FP"), 7, 15, 321, 0, 121, QStringLiteral("závazek Kovárna")),
                                      radek_deniku(QStringLiteral("T8FV"), 7, 15, 311, 999, 0, QStringLiteral("vydaná 15")),
                                      radek_deniku(QStringLiteral("T8FP"), 2, 15, 321, 0, 5, QStringLiteral("stará dávka"))})
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }
    int otevreno = 0;
    const auto otevri = [&]() -> Vysledek<DenikT7> {
        ++otevreno;
        return denik;
    };
    const auto sestava = sestava_zauctovani_faktury(dm.dbData(), nastaveni(), otevri, DruhDokladu::FakturaPrijata, zauctovana);
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    EXPECT_EQ(hodnoty(sestava->sada(QStringLiteral("FaUctovano")), "TEXT"), (QStringList{"nákup Kovárna", "závazek Kovárna"}));
    EXPECT_EQ(sestava->promenna(QStringLiteral("doklad")), QStringLiteral("15"));
    ASSERT_TRUE(sestava->vysazej().ok());

    otevreno = 0;
    EXPECT_EQ(sestava_zauctovani_faktury(dm.dbData(), nastaveni(), otevri, DruhDokladu::FakturaPrijata, neuctovat).chyba(),
              QStringLiteral("Žádný doklad."));
    EXPECT_EQ(otevreno, 0);
}
