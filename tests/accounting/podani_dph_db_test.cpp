// The VAT filings read from the company journal: the control statement's lines of sections A
// and B of the period only, written into the export folder under its name; the return's bases
// and taxes summed by code over all three rate columns of the period.
#include "accounting/kontrolni_hlaseni.h"
#include "accounting/priznani_dph.h"
#include "otevrena_firma.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class PodaniDphDb : public OtevrenaFirma {
protected:
    void zapis(int mesic, int rok, const char* sekce, double z1)
    {
        vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), mesic},
                                         {QStringLiteral("ROK"), rok},
                                         {QStringLiteral("DAVKA"), 1},
                                         {QStringLiteral("ZUCTOVANO"), QDate(rok, qMax(mesic, 1), 1)},
                                         {QStringLiteral("ZAPSANO"), QDateTime(QDate(rok, 1, 1), QTime(8, 0))},
                                         {QStringLiteral("PLNENI"), QDate(rok, qMax(mesic, 1), 2)},
                                         {QStringLiteral("DOKLAD"), 1},
                                         {QStringLiteral("DOKLAD_DPH"), QStringLiteral("FV%1").arg(z1)},
                                         {QStringLiteral("DIC"), QStringLiteral("CZ46123458")},
                                         {QStringLiteral("KH_SEKCE"), QString::fromLatin1(sekce)},
                                         {QStringLiteral("Z1"), z1},
                                         {QStringLiteral("SU"), 343},
                                         {QStringLiteral("AU"), 21}});
    }
};

} // namespace

TEST_F(PodaniDphDb, TheQuartersLinesOfItsSectionsAreWrittenIntoTheExportFolder)
{
    zapis(4, 2023, "A.4.", 100);
    zapis(6, 2023, "B.2.", 200);
    zapis(5, 2023, "A.5.", 300);
    zapis(3, 2023, "A.4.", 1);      // the quarter before
    zapis(7, 2023, "A.4.", 2);      // the quarter after
    zapis(5, 2022, "A.4.", 3);      // another year
    zapis(5, 2023, "", 4);          // no section
    zapis(5, 2023, "C.1.", 5);      // not a section of the statement
    // Choice 13 is the second quarter, April to June 2023.
    const ObdobiDph druhe = obdobi_z_volby(2023, 13);
    // Lines from March, July, 2022, with no section or with C.1. are left out. Only the April, May
    // and June lines of sections A and B are read.
    const auto radky = radky_kontrolniho_hlaseni(dm.dbData(), druhe);
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    QStringList nalezene;
    for (const auto& r : *radky)
        nalezene << r.sekce + QString::number(r.zaklad[0]);
    // The lines come back in section order, A.4., A.5., B.2., not in the order they were written:
    // April, June, May.
    EXPECT_EQ(nalezene, (QStringList{"A.4.100", "A.5.300", "B.2.200"}));

    // The office code and the company VAT ID are stored first, because a statement without them is
    // refused, as the other test's messages show.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("mfcr_c_ufo"), QDate(), QStringLiteral("451")).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fir_dic"), QDate(), QStringLiteral("CZ12345679")).ok());
    QTemporaryDir export_;
    // The export/DPH folder does not exist inside the fresh temporary folder. The file opening
    // afterwards shows that vytvor_kontrolni_hlaseni creates it.
    const QString slozka = export_.filePath(QStringLiteral("export/DPH"));
    const auto cesta = vytvor_kontrolni_hlaseni(dm.dbData(), dm.tbGetDefHodnotu, druhe, u'B', slozka, QDate(2023, 7, 10));
    ASSERT_TRUE(cesta.ok()) << cesta.chyba().toStdString();
    EXPECT_EQ(*cesta, slozka + QStringLiteral("/Kontrolní hlášení - 2. čtvrtletí 2023.xml"));
    QFile soubor(*cesta);
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QByteArray obsah = soubor.readAll();
    EXPECT_TRUE(obsah.contains("<VetaA4 c_evid_dd=\"FV100\""));
    EXPECT_TRUE(obsah.contains("<VetaA5 zakl_dane1=\"300\""));
    // 400 is the A.4. base of 100 plus the A.5. base of 300. The B.2. base of 200 is not part of
    // it.
    EXPECT_TRUE(obsah.contains("obrat23=\"400\"")) << obsah.toStdString();
}

TEST_F(PodaniDphDb, TheReturnSumsEachCodeOverTheRateColumnsOfThePeriod)
{
    // sazby is taken by value so the columns shared by every row can be merged into it before the
    // insert.
    const auto radek = [&](int mesic, int rok, QVariantMap sazby) {
        sazby.insert({{QStringLiteral("MESIC"), mesic},
                      {QStringLiteral("ROK"), rok},
                      {QStringLiteral("DAVKA"), 1},
                      {QStringLiteral("ZUCTOVANO"), QDate(rok, mesic, 1)},
                      {QStringLiteral("ZAPSANO"), QDateTime(QDate(rok, 1, 1), QTime(8, 0))},
                      {QStringLiteral("DOKLAD"), 1},
                      {QStringLiteral("SU"), 343},
                      {QStringLiteral("AU"), 21}});
        vloz(QStringLiteral("UCTOVANO"), sazby);
    };
    // This row puts code 1 in the first rate column and code 2 in the second, so one row adds to
    // two codes.
    radek(1, 2023, {{"K1", 1}, {"Z1", 1000.10}, {"D1", 210.02}, {"K2", 2}, {"Z2", 100}, {"D2", 12}});
    radek(1, 2023, {{"K1", 1}, {"Z1", 500}, {"D1", 105}, {"K3", 2}, {"Z3", 50}, {"D3", 5}});
    radek(1, 2023, {{"K1", 40}, {"Z1", 300}, {"D1", 63}});
    radek(2, 2023, {{"K1", 1}, {"Z1", 7}, {"D1", 1}});     // the next month
    radek(1, 2022, {{"K1", 1}, {"Z1", 9}, {"D1", 2}});     // another year
    radek(1, 2023, {{"K1", 0}, {"Z1", 11}, {"D1", 3}});    // no code
    // Choice 0 is January 2023. The rows of February, of 2022 and with code 0 are not summed.
    const auto kody = soucty_kodu_dph(dm.dbData(), obdobi_z_volby(2023, 0));
    ASSERT_TRUE(kody.ok()) << kody.chyba().toStdString();
    QStringList nalezene;
    for (auto it = kody->cbegin(); it != kody->cend(); ++it)
        nalezene << QStringLiteral("%1: %2/%3").arg(it.key()).arg(it->zaklad, 0, 'f', 2).arg(it->dan, 0, 'f', 2);
    // Code 1 is 1000.10 + 500 = 1500.10 base and 210.02 + 105 = 315.02 tax. Code 2 sums the second
    // and third columns: 100 + 50 = 150 base and 12 + 5 = 17 tax. The codes come out in ascending
    // order.
    EXPECT_EQ(nalezene, (QStringList{"1: 1500.10/315.02", "2: 150.00/17.00", "40: 300.00/63.00"}));
}
