// The invoice outputs over a real company: which invoices and items each prints, the payment
// QR code as a phone reads it from the PDF, the reason printed in its place, the archive
// copy's name, the best customers and the posting records of one invoice.
#include "invoicing/tisky_faktur.h"

#include "accounting/zauctovani.h"
#include "faktury_fixture.h"
#include "paradox_fixture.h"
#include "report/datova_sada.h"
#include "report/pdf_text.h"
#include "report/sestava.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The payment text expected for invoice 2023001 when it gets the fixture's default account
// 123456789/0800. ACC holds the account as an IBAN: the bank code 0800, then the number padded to
// sixteen digits. AM is the total 1210, DT is the due date 2023-03-15 and X-VS is the invoice
// number.
const QString qr_novak = QStringLiteral(
    "SPD*1.0*ACC:CZ7508000000000123456789*AM:1210*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308");

// Fixture over a company with invoices. Its helpers build print settings and pull one column out
// of a printed data set.
class TiskyFaktur : public FirmaSFakturami {
protected:
    // Settings for the print functions under test: the company's template folder, the VAT switch
    // that picks the template, and a fixed issuer that the tests look for in the variable
    // fv_vystavil.
    NastaveniTiskuFaktur nastaveni(bool platce_dph = true)
    {
        NastaveniTiskuFaktur n;
        n.slozka_sablon = dm.slozka_sablon;
        n.platce_dph = platce_dph;
        n.vystavil = QStringLiteral("Jana Malá, tel. 777 123 456");
        return n;
    }

    // Returns the field's value in every row as text, in row order. A null set gives an empty
    // list, so a missing data set fails the comparison instead of crashing the test.
    QStringList hodnoty(const DatovaSada* sada, const char* pole)
    {
        QStringList vysledek;
        for (qsizetype r = 0; sada && r < sada->pocet(); ++r)
            vysledek << sada->hodnota(r, QString::fromLatin1(pole)).toString();
        return vysledek;
    }
};

// What a phone's camera reads from the image: the texts of every QR code in it.
QStringList precti_qr(const QString& obrazek)
{
    // --raw prints only the decoded text of each code, one code per line, and -q drops the
    // summary, so the output splits straight into a list.
    QProcess zbarimg;
    zbarimg.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), obrazek});
    // If the decoder fails or does not finish within a minute, the list is empty and the caller's
    // comparison fails instead of hanging.
    if (!zbarimg.waitForFinished(60000))
        return {};
    return QString::fromUtf8(zbarimg.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The pages of a PDF as images, as a printed sheet would be photographed.
QStringList stranky_jako_obrazky(const QString& pdf, const QTemporaryDir& slozka)
{
    // pdftoppm names each page's image from this prefix plus a page number and .png, which the
    // filter below picks up.
    const QString predpona = slozka.filePath(QStringLiteral("strana"));
    // At 200 dpi the decoder can read the printed code. The exit status is ignored because a
    // failed render leaves no images, and the caller's page count then fails.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), pdf, predpona});
    QStringList obrazky;
    // Sorting by name keeps the images in page order.
    for (const QString& soubor : QDir(slozka.path()).entryList({QStringLiteral("strana*.png")}, QDir::Files, QDir::Name))
        obrazky << slozka.filePath(soubor);
    return obrazky;
}

} // namespace

// The invoice print reads the invoices of the list statement (or only the current one), each
// with its own items and its own QR text; the template follows whether the company pays VAT.
TEST_F(TiskyFaktur, InvoicesOfTheListOrTheCurrentOneComeWithTheirItemsAndQrTexts)
{
    const int novak = vloz_fakturu({QStringLiteral("2023001"), 2023001, QStringLiteral("Novák s.r.o."), 1210});
    // Kolář has its own account with a prefix and its own due date, so its QR text differs from
    // Novák's. ACC becomes 0800, then prefix 19 padded to 000019, then 2000145399. AM is 1234.5
    // and DT is 20230402.
    const int kolar = vloz_fakturu({QStringLiteral("2023002"), 2023002, QStringLiteral("Kolář a syn s.r.o."), 1234.5,
                                    QStringLiteral("19-2000145399"), QStringLiteral("0800"), QDate(2023, 4, 2)});
    // Statek Dolní does not match the list filter, so it appears only when printed on its own at
    // the end.
    const int jiny = vloz_fakturu({QStringLiteral("2023003"), 2023003, QStringLiteral("Statek Dolní"), 99.99});
    // Keeps invoices whose customer contains "s.r.o" and sorts them by number descending, so the
    // list yields 2023002 then 2023001.
    const SqlPrikaz seznam = sestav_prikaz(select_faktur(), {obsahuje(QStringLiteral("ADR_NAZEV"), QStringLiteral("s.r.o"))},
                                           QStringLiteral("ORDER BY CFA DESC"));

    // An empty jen_id prints the whole list; a set id prints only that invoice. cisla and qr are
    // the expected numbers and payment texts in print order.
    const struct {
        const char* nazev;
        std::optional<int> jen_id;
        QStringList cisla;
        QStringList qr;
    } pripady[] = {
        {"the filtered list", std::nullopt, {"2023002", "2023001"},
         {QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1234.5*CC:CZK*DT:20230402*MSG:faktura Tarvel*"
                         "X-VS:2023002*X-KS:0308"),
          qr_novak}},
        {"the current invoice", novak, {"2023001"}, {qr_novak}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Both cases pass the same list statement, so only p.jen_id decides whether the list or
        // the single invoice is read.
        const auto sestava = sestava_faktur(dm.dbData(), nastaveni(), VystupFaktur::Faktura, seznam, p.jen_id);
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        // nastaveni() defaults to a VAT payer, so the VAT template is chosen.
        EXPECT_EQ(sestava->sablona().jmeno(), QStringLiteral("fav_faktura_dph"));
        EXPECT_EQ(sestava->promenna(QStringLiteral("fv_vystavil")), QStringLiteral("Jana Malá, tel. 777 123 456"));
        const DatovaSada* faktury = sestava->sada(QStringLiteral("Faktury"));
        EXPECT_EQ(hodnoty(faktury, "CFA"), p.cisla);
        EXPECT_EQ(hodnoty(faktury, "QR_PLATBA"), p.qr);
        // Every invoice here has a usable account and a positive total, so QR_CHYBA is empty in
        // each row.
        EXPECT_EQ(hodnoty(faktury, "QR_CHYBA"), QStringList(p.cisla.size(), QString()));
        // For a VAT payer every row reads "Daňový doklad".
        EXPECT_EQ(hodnoty(faktury, "TYP_DOKLADU_SLOVY"), QStringList(p.cisla.size(), QStringLiteral("Daňový doklad")));
        // Each printed invoice has exactly one item named after its number, so the expected items
        // follow from the expected numbers.
        QStringList polozky;
        for (const QString& c : p.cisla)
            polozky << QStringLiteral("Služba k faktuře ") + c;
        const DatovaSada* detail = sestava->sada(QStringLiteral("Polozky"));
        // Both lists are sorted because the test asks only which items are printed, not their
        // order in the detail set.
        QStringList vytistene = hodnoty(detail, "NAZEV");
        vytistene.sort();
        polozky.sort();
        EXPECT_EQ(vytistene, polozky);
    }
    // Each invoice's page holds its own items only.
    QTemporaryDir slozka;
    // The whole list is typeset and saved. The page text shows that items sit under their own
    // invoice, which the flat data sets cannot show.
    const auto sestava = sestava_faktur(dm.dbData(), nastaveni(), VystupFaktur::Faktura, seznam);
    ASSERT_TRUE(sestava.ok());
    const auto vysazeni = sestava->vysazej();
    ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    const QString pdf = slozka.filePath(QStringLiteral("faktury.pdf"));
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    // One page per invoice, in list order, so page 1 is 2023002 and page 2 is 2023001.
    ASSERT_EQ(pocet_stran_pdf(pdf), 2);
    const QString prvni = text_pdf(pdf, 1), druha = text_pdf(pdf, 2);
    EXPECT_TRUE(prvni.contains(QStringLiteral("Kolář a syn s.r.o.")) && prvni.contains(QStringLiteral("Služba k faktuře 2023002")));
    EXPECT_FALSE(prvni.contains(QStringLiteral("Služba k faktuře 2023001")));
    EXPECT_TRUE(druha.contains(QStringLiteral("Novák s.r.o.")) && druha.contains(QStringLiteral("Služba k faktuře 2023001")));
    // Neither the other customer nor the other invoice's item may leak onto Novák's page.
    EXPECT_FALSE(druha.contains(QStringLiteral("Kolář")));

    // The overviews list the same invoices; only the item overview reads items.
    for (const auto vystup : {VystupFaktur::Prehled, VystupFaktur::PodrobnyPrehled, VystupFaktur::PolozkovyPrehled}) {
        // Each overview reads the same list, with "s.r.o" passed as an extra text. Typesetting
        // must succeed even though its output is not checked here.
        const auto prehled = sestava_faktur(dm.dbData(), nastaveni(), vystup, seznam, std::nullopt, QStringLiteral("s.r.o"));
        ASSERT_TRUE(prehled.ok()) << prehled.chyba().toStdString();
        EXPECT_EQ(hodnoty(prehled->sada(QStringLiteral("Faktury")), "CFA"), (QStringList{"2023002", "2023001"}));
        // Only the item overview builds a Polozky data set; the other two overviews have none.
        EXPECT_EQ(prehled->sada(QStringLiteral("Polozky")) != nullptr, vystup == VystupFaktur::PolozkovyPrehled);
        const auto text = prehled->vysazej();
        ASSERT_TRUE(text.ok()) << text.chyba().toStdString();
    }
    // With platce_dph false the template switches to the non-VAT one. prikaz_faktury(jiny) selects
    // invoice 2023003 alone, although it is outside the list.
    EXPECT_EQ(sestava_faktur(dm.dbData(), nastaveni(false), VystupFaktur::Faktura, prikaz_faktury(jiny))->sablona().jmeno(),
              QStringLiteral("fav_faktura_nedph"));
    (void)kolar; // in the list, not printed alone
}

// The PDF of one invoice shows its customer and total, and the QR code on the page reads back
// as exactly the payment text; the company's settings choose the template and the issuer.
TEST_F(TiskyFaktur, InvoicePdfShowsCustomerTotalAndAQrCodeThatReadsBack)
{
    const int id = vloz_fakturu({QStringLiteral("2023001"), 2023001, QStringLiteral("Novák s.r.o."), 1210});
    // Both VAT states run on the same invoice. Each iteration writes the company values first, so
    // the settings read next reflect them.
    for (const bool platce : {true, false}) {
        SCOPED_TRACE(platce ? "VAT payer" : "not a VAT payer");
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("platce_dph"), QDate(), platce ? QStringLiteral("1") : QStringLiteral("0")).ok());
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fv_vystavil"), QDate(), QStringLiteral("Jana Malá")).ok());
        // The settings come from the company's stored values rather than from nastaveni(). This
        // checks that platce_dph and fv_vystavil written above reach the print.
        const auto n = nastaveni_tisku_faktur(dm.dbData(), dm.tbGetDefHodnotu, dm.slozka_sablon);
        ASSERT_TRUE(n.ok()) << n.chyba().toStdString();
        EXPECT_EQ(n->platce_dph, platce);
        QTemporaryDir slozka;
        const QString pdf = slozka.filePath(QStringLiteral("faktura.pdf"));
        // Reads, typesets and saves this one invoice in a single call.
        const Stav ulozeno = uloz_pdf_faktury(dm.dbData(), *n, id, pdf);
        ASSERT_TRUE(ulozeno.ok()) << ulozeno.chyba().toStdString();
        const QString text = text_pdf(pdf);
        // "1 210,00" is the total 1210 in Czech format, with a space between thousands and a
        // decimal comma. "123456789/0800" is the account with its bank code.
        for (const char* t : {"2023001", "Novák s.r.o.", "Dlouhá 12", "256 01 Benešov", "1 210,00", "Celkem k úhradě",
                              "123456789/0800", "Vystavil: Jana Malá", "Služba k faktuře 2023001"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        // The VAT recapitulation appears only for a payer, and the notice about not paying VAT
        // appears only otherwise.
        EXPECT_EQ(text.contains(QStringLiteral("Rekapitulace DPH")), platce);
        EXPECT_EQ(text.contains(QStringLiteral("není plátcem DPH")), !platce);
        // The page is rendered and decoded so the check covers the code actually drawn, not just
        // the text handed to the template.
        const QStringList obrazky = stranky_jako_obrazky(pdf, slozka);
        ASSERT_EQ(obrazky.size(), 1);
        // Exactly one code is on the page, and it reads back as the same text QR_PLATBA holds in
        // the first test.
        EXPECT_EQ(precti_qr(obrazky.first()), QStringList{qr_novak});
    }
}

// Without an account a payment can go to, the invoice prints why there is no QR code instead
// of a code that would send the money nowhere.
TEST_F(TiskyFaktur, InvoiceWithoutAUsableAccountPrintsTheReasonAndNoCode)
{
    // Each case spoils one input: an empty account, a non-numeric one, an all-zero number, an
    // empty bank code, or a negative total. duvod is the exact sentence expected both in QR_CHYBA
    // and on the page; the message still shows account/code even when the code is empty, as in
    // "123456789/".
    const struct {
        const char* ucet;
        const char* kod;
        double celkem;
        const char* duvod;
    } pripady[] = {
        {"", "0800", 1210, "Faktura nemá vyplněný bankovní účet, QR platbu nelze vytvořit."},
        {"účet u banky", "0800", 1210, "Bankovní účet „účet u banky/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"0000000000", "0800", 1210, "Bankovní účet „0000000000/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"123456789", "", 1210, "Bankovní účet „123456789/“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"123456789", "0800", -500, "Faktura nemá kladnou částku k úhradě, QR platbu nelze vytvořit."},
    };
    int cislo = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.ucet);
        // ++cislo padded to three digits gives 2023001, 2023002 and so on. Each case gets its own
        // invoice, whose numeric part equals its text.
        const QString cfa = QStringLiteral("2023%1").arg(++cislo, 3, 10, QLatin1Char('0'));
        const int id = vloz_fakturu({cfa, cfa.toLongLong(), QStringLiteral("Novák s.r.o."), p.celkem,
                                     QString::fromUtf8(p.ucet), QString::fromLatin1(p.kod)});
        // prikaz_faktury(id) reads only this case's invoice.
        const auto sestava = sestava_faktur(dm.dbData(), nastaveni(), VystupFaktur::Faktura, prikaz_faktury(id));
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const DatovaSada* faktury = sestava->sada(QStringLiteral("Faktury"));
        // One row with an empty payment text, so no code can be drawn.
        EXPECT_EQ(hodnoty(faktury, "QR_PLATBA"), QStringList{QString()});
        EXPECT_EQ(hodnoty(faktury, "QR_CHYBA"), QStringList{QString::fromUtf8(p.duvod)});
        const auto vysazeni = sestava->vysazej();
        ASSERT_TRUE(vysazeni.ok());
        // No image is placed in the typeset output: the reason replaces the code rather than
        // standing beside it.
        EXPECT_TRUE(vysazeni->obrazky.isEmpty());
        QTemporaryDir slozka;
        const QString pdf = slozka.filePath(QStringLiteral("faktura.pdf"));
        ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
        // simplified() joins the sentence's wrapped lines with single spaces, so the whole reason
        // can be matched in one piece.
        EXPECT_TRUE(text_pdf(pdf).simplified().contains(QString::fromUtf8(p.duvod))) << text_pdf(pdf).toStdString();
    }
}

// The archive keeps every saved version: the second copy of the same invoice gets "(1)".
TEST_F(TiskyFaktur, ArchiveKeepsEachCopyUnderTheFirstFreeName)
{
    // The name is stored with spaces around it to show they do not reach the file name.
    const int id = vloz_fakturu({QStringLiteral("2023001"), 2023001, QStringLiteral("  Novák s.r.o.  "), 1210});
    QTemporaryDir slozka;
    // The archive folder does not exist yet. The first call must create it, as its success and the
    // folder check below require.
    const QString archiv = slozka.filePath(QStringLiteral("Archiv/FV"));
    QStringList cesty;
    for (int i = 0; i < 2; ++i) {
        // Each call typesets the invoice, writes a new PDF into the folder and returns its path.
        const auto cesta = archivuj_fakturu(dm.dbData(), nastaveni(), archiv, id);
        ASSERT_TRUE(cesta.ok()) << cesta.chyba().toStdString();
        cesty << QFileInfo(*cesta).fileName();
        EXPECT_EQ(QFileInfo(*cesta).absolutePath(), QDir(archiv).absolutePath());
        EXPECT_TRUE(text_pdf(*cesta).contains(QStringLiteral("Novák s.r.o."))) << cesta->toStdString();
    }
    // The name is the number, a dash and the customer name without its surrounding spaces and its
    // final period. The second copy gets "(1)" before ".pdf" instead of overwriting the first.
    EXPECT_EQ(cesty, (QStringList{"2023001-Novák s.r.o.pdf", "2023001-Novák s.r.o(1).pdf"}));
    // Two files remain, so the first copy was kept.
    EXPECT_EQ(QDir(archiv).entryList(QDir::Files).size(), 2);

    // Nothing is written for an invoice that does not exist or without a folder to write to.
    EXPECT_EQ(archivuj_fakturu(dm.dbData(), nastaveni(), archiv, id + 1000).chyba(),
              QStringLiteral("Faktura nebyla v databázi nalezena."));
    // A folder of only spaces counts as not set.
    EXPECT_EQ(archivuj_fakturu(dm.dbData(), nastaveni(), QStringLiteral("  "), id).chyba(),
              QStringLiteral("Složka archivu vydaných faktur (ArchivFV) není nastavena."));
    // The count is unchanged, so neither failing call created a file.
    EXPECT_EQ(QDir(archiv).entryList(QDir::Files).size(), 2);
}

// The best customers are taken from every invoice whatever the list shows, by the name as
// written on the invoices, the ten highest sums only.
TEST_F(TiskyFaktur, TopTenCustomersSumAllInvoicesByTheWrittenName)
{
    // Eleven customers, Zákazník 01 to 11, with totals of 100 times their number: 100 up to 1100.
    for (int i = 1; i <= 11; ++i)
        vloz_fakturu({QStringLiteral("2023%1").arg(i, 3, 10, QLatin1Char('0')), 2023000 + i,
                      QStringLiteral("Zákazník %1").arg(i, 2, 10, QLatin1Char('0')), 100.0 * i});
    // A second invoice under the same name lifts Zákazník 01 to 100 + 2000 = 2100, the highest
    // sum.
    vloz_fakturu({QStringLiteral("2023101"), 2023101, QStringLiteral("Zákazník 01"), 2000});
    // The same customer written in capitals is grouped on its own with 50. That is below the tenth
    // sum, 300 for Zákazník 03, so it is cut, as is Zákazník 02 with 200.
    vloz_fakturu({QStringLiteral("2023102"), 2023102, QStringLiteral("ZÁKAZNÍK 01"), 50});
    // sestava_top10 takes no list statement, so it reads every invoice.
    const auto sestava = sestava_top10(dm.dbData(), nastaveni());
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    const DatovaSada* top = sestava->sada(QStringLiteral("FakturyTop10"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(hodnoty(top, "ADR_NAZEV"),
              (QStringList{"Zákazník 01", "Zákazník 11", "Zákazník 10", "Zákazník 09", "Zákazník 08", "Zákazník 07",
                           "Zákazník 06", "Zákazník 05", "Zákazník 04", "Zákazník 03"}));
    // 2100 rather than 2150 shows that the capitalised name was not merged into Zákazník 01.
    EXPECT_EQ(top->hodnota(0, QStringLiteral("OBRAT")).toDouble(), 2100.0);
    ASSERT_TRUE(sestava->vysazej().ok());
}

// The posting print reads the journal records of the invoice's own posting: another agenda's
// document with the same number, or an older batch of it, stays out.
TEST_F(TiskyFaktur, AccountingDocumentPrintsOnlyTheInvoicesOwnPosting)
{
    // The posted invoice carries posting document 15 in batch 7. Only journal rows of its agenda
    // with both of these values should print.
    const int zauctovana = vloz_fakturu({QStringLiteral("2023001"), 2023001, QStringLiteral("Novák s.r.o."), 1210,
                                         QStringLiteral("123456789"), QStringLiteral("0800"), QDate(2023, 3, 15),
                                         {{"UCT_DOKLAD", 15}, {"UCT_DAVKA", 7}}});
    // This invoice has no posting fields at all.
    const int nezauctovana = vloz_fakturu({QStringLiteral("2023002"), 2023002, QStringLiteral("Kolář"), 500});
    // UCT_DOKLAD is -1 here. The end of the test shows that this also counts as not posted.
    const int neuctovat = vloz_fakturu({QStringLiteral("2023003"), 2023003, QStringLiteral("Kolář"), 500,
                                        QStringLiteral("123456789"), QStringLiteral("0800"), QDate(2023, 3, 15),
                                        {{"UCT_DOKLAD", -1}}});
    QTemporaryDir data;
    const DenikT7 denik(data.path());
    {
        // The writer lives in its own block, so it is gone before the report reads the journal.
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        // All five rows carry document 15. Only the two T8FV rows of batch 7 must print. The T8FV
        // row of batch 3 and the rows of agendas T8FP and T8POK must all stay out.
        for (const ZaznamDeniku& z : {radek_deniku(QStringLiteral("T8FV"), 7, 15, 311, 1210, 0, QStringLiteral("faktura Novák")),
                                      radek_deniku(QStringLiteral("T8FP"), 7, 15, 321, 0, 800, QStringLiteral("přijatá 15")),
                                      radek_deniku(QStringLiteral("T8FV"), 7, 15, 602, 0, 1000, QStringLiteral("tržba Novák")),
                                      radek_deniku(QStringLiteral("T8FV"), 3, 15, 311, 999, 0, QStringLiteral("stará dávka")),
                                      radek_deniku(QStringLiteral("T8POK"), 7, 15, 211, 50, 0, QStringLiteral("pokladna 15"))})
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }
    int otevreno = 0;
    // Opens the journal by returning denik, and counts each call so the test can tell whether the
    // report opened the journal at all.
    const auto otevri = [&]() -> Vysledek<DenikT7> {
        ++otevreno;
        return denik;
    };
    const auto sestava = sestava_zauctovani_faktury(dm.dbData(), nastaveni(), otevri, DruhDokladu::FakturaVydana, zauctovana);
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    const DatovaSada* zaznamy = sestava->sada(QStringLiteral("FaUctovano"));
    // Only the two T8FV rows of batch 7, in the order they were written.
    EXPECT_EQ(hodnoty(zaznamy, "TEXT"), (QStringList{"faktura Novák", "tržba Novák"}));
    // The variable doklad holds the posting document number.
    EXPECT_EQ(sestava->promenna(QStringLiteral("doklad")), QStringLiteral("15"));
    QTemporaryDir slozka;
    const QString pdf = slozka.filePath(QStringLiteral("doklad.pdf"));
    const auto vysazeni = sestava->vysazej();
    ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    ASSERT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
    const QString text = text_pdf(pdf);
    // "311" and "602" are the accounts of the two printed rows. "Záznamů: 2" is their count.
    for (const char* t : {"Účetní doklad 15", "faktura Novák", "tržba Novák", "311", "602", "1 210,00", "Záznamů: 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    for (const char* t : {"přijatá", "stará dávka", "pokladna"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t;

    // Not posted: nothing to print and the journal is not even opened.
    otevreno = 0;
    // Both unposted invoices, with no document or with -1, fail with the same message.
    for (const int id : {nezauctovana, neuctovat})
        EXPECT_EQ(sestava_zauctovani_faktury(dm.dbData(), nastaveni(), otevri, DruhDokladu::FakturaVydana, id).chyba(),
                  QStringLiteral("Žádný doklad."));
    // Zero means the report decided from the invoice alone and never called otevri.
    EXPECT_EQ(otevreno, 0);
}
