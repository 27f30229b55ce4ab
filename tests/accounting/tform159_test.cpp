// "Souhrnné hlášení" as an accountant files it: the quarter's rows and the invoices behind
// them, listed again with an invoice issued meanwhile, a row's kind changed in the grid joining the customer's other row, and the follow-up
// statement written into the export folder with the portal offered.
#include "accounting/tform159.h"
#include "souhrnne_hlaseni_fixture.h"
#include "ui/odkaz.h"
#include "uzivatel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class SouhrnneHlaseniOkno : public FirmaSeSouhrnnymHlasenim {
protected:
    void SetUp() override
    {
        FirmaSeSouhrnnymHlasenim::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("dir_export"), QDate(), export_.filePath(QStringLiteral("SH"))).ok());
        nastav_otvirac_adres([this](const QUrl& url) {
            otevrene << url.toString();
            return true;
        });
    }
    void TearDown() override { nastav_otvirac_adres({}); }

    static QString radek(const QStandardItemModel* model, int r)
    {
        QStringList bunky;
        for (int s = 0; s < model->columnCount(); ++s)
            bunky << model->item(r, s)->text();
        return bunky.join(u'|').replace(QChar(0xA0), u' ');
    }

    QTemporaryDir export_;
    QStringList otevrene;
};

} // namespace

TEST_F(SouhrnneHlaseniOkno, TheQuartersRowsAreShownARowsKindIsChangedAndTheFileWritten)
{
    TForm159 okno;
    okno.scObdobi->setCurrentIndex(12); // "1. čtvrtletí" lists itself
    ASSERT_EQ(okno.qrOddilB->rowCount(), 3);
    EXPECT_EQ(okno.edRadky->text(), QStringLiteral("3"));
    EXPECT_EQ(radek(okno.qrOddilB, 0), QStringLiteral("1|1|3 001|ATU12345678|3 - poskytnutí služby"));
    EXPECT_EQ(radek(okno.qrOddilB, 1), QStringLiteral("2|2|1 100|DE123456789|0 - dodání zboží"));
    EXPECT_EQ(radek(okno.qrOddilB, 2), QStringLiteral("3|1|201|DE123456789|3 - poskytnutí služby"));
    ASSERT_EQ(okno.qrDoklady->rowCount(), 4);
    EXPECT_EQ(radek(okno.qrDoklady, 1),
              QStringLiteral("2|||2|%1|1 000,40|DE123456789||10.2.%1|FV1").arg(dm.ucetni_rok));
    // An invoice to Greece issued meanwhile comes with the list action.
    polozka(faktura("FV6", 3, 30, QStringLiteral("EL123456789")), QStringLiteral("SENO"), 10);
    okno.acZobrazit->trigger();
    ASSERT_EQ(okno.qrOddilB->rowCount(), 4);
    EXPECT_EQ(radek(okno.qrOddilB, 3), QStringLiteral("4|1|10|EL123456789|0 - dodání zboží"));
    const QString nazev = QStringLiteral("Souhrnné hlášení - 1. čtvrtletí %1.xml").arg(dm.ucetni_rok);
    EXPECT_EQ(okno.edSoubor->text(), QDir::toNativeSeparators(export_.filePath(QStringLiteral("SH/") + nazev)));

    // The transport was goods after all: chosen in the row's list, it joins the goods row.
    const QModelIndex kod = okno.qrOddilB->index(2, TForm159::sloupec_kod);
    okno.grOddilB->setCurrentIndex(kod);
    okno.grOddilB->edit(kod);
    auto* volba = okno.grOddilB->findChild<QComboBox*>();
    ASSERT_NE(volba, nullptr);
    volba->setCurrentIndex(0);
    QTest::keyClick(volba, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the editor's choice from its queue
    ASSERT_EQ(okno.qrOddilB->rowCount(), 3);
    EXPECT_EQ(radek(okno.qrOddilB, 1), QStringLiteral("2|2|1 301|DE123456789|0 - dodání zboží"));
    EXPECT_EQ(okno.edRadky->text(), QStringLiteral("3"));
    EXPECT_EQ(okno.qrDoklady->item(3, 0)->text(), QStringLiteral("2")) << "FV2 now stands in the second row";

    okno.scForma->setCurrentIndex(1); // "Následné"
    odpovez_pokud_se_pta(true);
    okno.acVytvoritXml->trigger();
    QFile soubor(export_.filePath(QStringLiteral("SH/") + nazev));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QByteArray obsah = soubor.readAll();
    EXPECT_TRUE(obsah.contains("shvies_forma=\"N\"")) << obsah.toStdString();
    EXPECT_TRUE(obsah.contains("k_stat=\"DE\" c_vat=\"123456789\" k_pln_eu=\"0\" pln_pocet=\"2\" pln_hodnota=\"1301\""))
        << obsah.toStdString();
    EXPECT_EQ(obsah.count("<VetaR "), 3);
    EXPECT_EQ(otevrene, QStringList{QStringLiteral("https://adisspr.mfcr.cz/adistc/adis/idpr_epo/epo2/form/"
                                                   "form_uvod.faces?pisemnost=DPHSHV")});
}
