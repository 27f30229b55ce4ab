// The VAT filings as an accountant writes them: "Kontrolní hlášení" shows the period's journal
// lines, writes the file into the export folder and offers the portal, and explains a
// statement the portal would refuse, writing nothing; "Přiznání k DPH" shows the return's lines
// and result and writes its file.
#include "accounting/tform149.h"
#include "accounting/tfpriznani_dph.h"
#include "otevrena_firma.h"
#include "uzivatel.h"
#include "ui/odkaz.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The fixture gives the open company three journal lines with control-statement sections, an
// export folder, the company's DIC and an address opener that records URLs instead of opening
// them.
class KontrolniHlaseniOkno : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // A fatal failure in the base setup stops here, so no rows are written into a company that
        // did not open.
        if (HasFatalFailure())
            return;
        // Two lines fall in February (A.4. with the customer's DIC and base 12000, B.3. without a
        // DIC and base 800) and one in March, so February lists two lines and the first quarter
        // three; each is booked on the 3rd with its supply on the 2nd.
        for (const auto& [mesic, sekce, dic, z1] :
             {std::tuple{2, "A.4.", "CZ46123458", 12000.0}, std::tuple{2, "B.3.", "", 800.0},
              std::tuple{3, "A.4.", "CZ46123458", 5.0}})
            vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), mesic},
                                             {QStringLiteral("ROK"), dm.ucetni_rok},
                                             {QStringLiteral("DAVKA"), 1},
                                             {QStringLiteral("ZUCTOVANO"), QDate(dm.ucetni_rok, mesic, 3)},
                                             {QStringLiteral("ZAPSANO"), QDateTime(QDate(dm.ucetni_rok, 1, 1), QTime())},
                                             {QStringLiteral("PLNENI"), QDate(dm.ucetni_rok, mesic, 2)},
                                             {QStringLiteral("DOKLAD"), 7},
                                             {QStringLiteral("DOKLAD_DPH"), QStringLiteral("FV7")},
                                             {QStringLiteral("DIC"), QString::fromLatin1(dic)},
                                             {QStringLiteral("KH_SEKCE"), QString::fromLatin1(sekce)},
                                             {QStringLiteral("TEXT"), QStringLiteral("Prodej sena")},
                                             {QStringLiteral("Z1"), z1},
                                             {QStringLiteral("SU"), 343},
                                             {QStringLiteral("AU"), 21}});
        // The export folder is a KH subfolder of the temporary dir that does not exist yet, so its
        // existence shows whether anything was written.
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("dir_export"), QDate(), export_.filePath(QStringLiteral("KH"))).ok());
        // With the company's DIC set, mfcr_c_ufo is left as the setting the first export complains
        // about.
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fir_dic"), QDate(), QStringLiteral("CZ12345679")).ok());
        // Returning true reports the URL as opened, and the recorded list lets each test check
        // which portal page was offered.
        nastav_otvirac_adres([this](const QUrl& url) {
            otevrene << url.toString();
            return true;
        });
    }
    // The empty function replaces the recording lambda, which captures this and must not outlive
    // the fixture.
    void TearDown() override { nastav_otvirac_adres({}); }

    // The message box the action ends with, closed.
    static QString zprava_po(QAction* akce)
    {
        QString zprava;
        // The handler is registered before the trigger because the action shows its box while it
        // runs.
        pri_modalnim_okne([&](QWidget* okno) {
            if (auto* box = qobject_cast<QMessageBox*>(okno))
                zprava = box->text();
            okno->close();
        });
        akce->trigger();
        return zprava;
    }

    // The temporary dir and everything written into it are removed with the fixture.
    QTemporaryDir export_;
    QStringList otevrene;
};

} // namespace

TEST_F(KontrolniHlaseniOkno, ThePeriodsLinesAreShownAndTheFileIsWrittenAndOffered)
{
    TForm149 okno;
    // The label shows the export setting in native separators even before the folder exists.
    EXPECT_EQ(okno.lbSlozka->text(), QDir::toNativeSeparators(export_.filePath(QStringLiteral("KH"))));
    okno.scObdobi->setCurrentIndex(1); // "Únor" shows itself
    // Column 10 holds the base with two decimals and a dot.
    ASSERT_EQ(okno.qrKH->rowCount(), 2);
    EXPECT_EQ(okno.qrKH->item(0, 0)->text(), QStringLiteral("A.4."));
    EXPECT_EQ(okno.qrKH->item(0, 10)->text(), QStringLiteral("12000.00"));
    EXPECT_EQ(okno.qrKH->item(1, 0)->text(), QStringLiteral("B.3."));
    okno.scObdobi->setCurrentIndex(12); // the first quarter
    EXPECT_EQ(okno.qrKH->rowCount(), 3);

    // Without the tax office the portal would refuse it: said, nothing written.
    EXPECT_TRUE(zprava_po(okno.acVytvoritXml).contains(QStringLiteral("mfcr_c_ufo")));
    EXPECT_FALSE(QDir(export_.filePath(QStringLiteral("KH"))).exists());

    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("mfcr_c_ufo"), QDate(), QStringLiteral("451")).ok());
    QString otazka;
    // After the file is written, the question's first label is captured and acAno is triggered,
    // which leads to the portal being offered.
    pri_modalnim_okne([&](QWidget* okno) {
        otazka = okno->findChild<QLabel*>() ? okno->findChild<QLabel*>()->text() : QString();
        if (auto* ano = okno->findChild<QAction*>(QStringLiteral("acAno")))
            ano->trigger();
    });
    okno.acVytvoritXml->trigger();
    // The name is built from the period's text and dm.ucetni_rok.
    const QString nazev = QStringLiteral("Kontrolní hlášení - 1. čtvrtletí %1.xml").arg(dm.ucetni_rok);
    EXPECT_TRUE(QFile::exists(export_.filePath(QStringLiteral("KH/") + nazev)));
    // The two spaces before the quoted name are part of the expected text.
    EXPECT_TRUE(otazka.startsWith(QStringLiteral("Byl vytvořen soubor  \"%1\".").arg(nazev))) << otazka.toStdString();
    // Exactly one address was opened: the portal form for DPHKH1.
    EXPECT_EQ(otevrene, QStringList{QStringLiteral("https://adisspr.mfcr.cz/adistc/adis/idpr_epo/epo2/form/"
                                                   "form_uvod.faces?pisemnost=DPHKH1")});
}

TEST_F(KontrolniHlaseniOkno, TheReturnShowsItsLinesAndResultAndWritesItsFile)
{
    // Two February lines of batch 2: code 1 with base 12000.40 and tax 2520.50, code 40 with base
    // 3000 and tax 630.
    for (const auto& [kod, zaklad, dan] : {std::tuple{1, 12000.40, 2520.50}, std::tuple{40, 3000.0, 630.0}})
        vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), 2},
                                         {QStringLiteral("ROK"), dm.ucetni_rok},
                                         {QStringLiteral("DAVKA"), 2},
                                         {QStringLiteral("ZUCTOVANO"), QDate(dm.ucetni_rok, 2, 3)},
                                         {QStringLiteral("ZAPSANO"), QDateTime(QDate(dm.ucetni_rok, 1, 1), QTime())},
                                         {QStringLiteral("DOKLAD"), 8},
                                         {QStringLiteral("K1"), kod},
                                         {QStringLiteral("Z1"), zaklad},
                                         {QStringLiteral("D1"), dan},
                                         {QStringLiteral("SU"), 343},
                                         {QStringLiteral("AU"), 21}});
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("mfcr_c_ufo"), QDate(), QStringLiteral("451")).ok());
    TFPriznaniDph okno;
    okno.scObdobi->setCurrentIndex(1);
    ASSERT_EQ(okno.qrRadky->rowCount(), 2);
    const auto radek = [&](int r) {
        return QStringList{okno.qrRadky->item(r, 0)->text(), okno.qrRadky->item(r, 1)->text(),
                           okno.qrRadky->item(r, 2)->text()}
            .join(u'|')
            .replace(QChar(0xA0), u' ');
    };
    // The grid rounds to whole crowns: 12000.40 shows as 12 000 and 2520.50 as 2 521.
    EXPECT_EQ(radek(0), QStringLiteral("1|12 000|2 521"));
    EXPECT_EQ(radek(1), QStringLiteral("40|3 000|630"));
    // 1 891 is the shown 2 521 less 630.
    EXPECT_TRUE(okno.lbVysledek->text().replace(QChar(0xA0), u' ').endsWith(
        QStringLiteral("vlastní daňová povinnost (ř. 64): 1 891 Kč")))
        << okno.lbVysledek->text().toStdString();

    // Answering no still leaves the file written, but no address is opened.
    odpovez_pokud_se_pta(false);
    okno.acVytvoritXml->trigger();
    // The return goes into the same KH export folder, named after the month.
    EXPECT_TRUE(QFile::exists(
        export_.filePath(QStringLiteral("KH/Přiznání k DPH - Únor %1.xml").arg(dm.ucetni_rok))));
    EXPECT_TRUE(otevrene.isEmpty()) << "the portal only on yes";
}
