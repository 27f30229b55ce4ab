// The recapitulative statement from the issued invoices: which invoices and items take part,
// how they group by VAT ID and kind and round per row, a row moved to the other kind, the
// written file as the schema accepts it, and a period without such supplies refused; the
// command line writes the same file.
#include "accounting/souhrnne_hlaseni.h"
#include "cli/beh_cli.h"
#include "core/schema_xml.h"
#include "souhrnne_hlaseni_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each row becomes "state VAT-ID kind: value Kč z base, count x". The base has two decimals, so
// rounding of the value can be compared with the sum.
QStringList radky(const SouhrnneHlaseni& h)
{
    QStringList vysledek;
    for (const RadekSouhrnnehoHlaseni& r : h.radky)
        vysledek << QStringLiteral("%1 %2 %3: %4 Kč z %5, %6x")
                        .arg(r.k_stat, r.c_vat)
                        .arg(r.kod_plneni)
                        .arg(r.hodnota)
                        .arg(r.zaklad, 0, 'f', 2)
                        .arg(r.pocet);
    return vysledek;
}

// Each invoice item taking part becomes "row invoice base", showing which row it was counted in.
QStringList doklady(const SouhrnneHlaseni& h)
{
    QStringList vysledek;
    for (const DokladSouhrnnehoHlaseni& d : h.doklady)
        vysledek << QStringLiteral("%1 %2 %3").arg(d.radek).arg(d.cislo).arg(d.zaklad, 0, 'f', 2);
    return vysledek;
}

// A filer the portal takes: a Czech VAT ID and a tax office.
Podatel podatel()
{
    // Only the VAT ID and tax office are set; there is no name.
    Podatel p;
    p.dic = QStringLiteral("CZ12345679");
    p.c_ufo = QStringLiteral("451");
    return p;
}

} // namespace

TEST_F(FirmaSeSouhrnnymHlasenim, AMonthsInvoicesAbroadGroupByVatIdAndKind)
{
    // In obdobi_z_volby, 0 and 1 are January and February, and 12 and 13 are the first and second
    // quarter.
    const auto unor = nacti_souhrnne_hlaseni(dm.dbData(), obdobi_z_volby(dm.ucetni_rok, 1));
    ASSERT_TRUE(unor.ok()) << unor.chyba().toStdString();
    // The home customer takes no part, nor the advance; the VAT ID written two ways is one.
    EXPECT_EQ(radky(*unor), (QStringList{"DE 123456789 0: 1100 Kč z 1099.90, 2x",
                                         "DE 123456789 3: 201 Kč z 200.30, 1x"}));
    // FV1 contributes to two rows, goods and service; the goods row has 1000.40 + 99.50 = 1099.90,
    // which rounds up to 1100, counted over 2 invoices.
    EXPECT_EQ(doklady(*unor), (QStringList{"1 FV1 1000.40", "1 FV2 99.50", "2 FV1 200.30"}));

    const auto ctvrtleti = nacti_souhrnne_hlaseni(dm.dbData(), obdobi_z_volby(dm.ucetni_rok, 12));
    ASSERT_TRUE(ctvrtleti.ok()) << ctvrtleti.chyba().toStdString();
    // "ATU12345678" splits into state AT and number U12345678; rows are ordered by state, then by
    // VAT ID and kind.
    EXPECT_EQ(radky(*ctvrtleti), (QStringList{"AT U12345678 3: 3001 Kč z 3000.01, 1x",
                                              "DE 123456789 0: 1100 Kč z 1099.90, 2x",
                                              "DE 123456789 3: 201 Kč z 200.30, 1x"}));

    const auto druhe = nacti_souhrnne_hlaseni(dm.dbData(), obdobi_z_volby(dm.ucetni_rok, 13));
    ASSERT_TRUE(druhe.ok()) << druhe.chyba().toStdString();
    // Only FV5, dated in April, falls in the second quarter.
    EXPECT_EQ(radky(*druhe), QStringList{"SK 1234567890 0: 700 Kč z 700.00, 1x"});
}

// A row changed to the kind another row of the same customer has joins it: the invoice in
// both counts once, the value is rounded once from the joint haléře.
TEST_F(FirmaSeSouhrnnymHlasenim, ARowOfTheOtherKindJoinsTheCustomersRowOfThatKind)
{
    auto hlaseni = nacti_souhrnne_hlaseni(dm.dbData(), obdobi_z_volby(dm.ucetni_rok, 12));
    ASSERT_TRUE(hlaseni.ok()) << hlaseni.chyba().toStdString();
    // Row 3 here is DE kind 3. Changed to goods, it merges with the DE goods row: 1099.90 + 200.30
    // = 1300.20, giving 1301. The count stays 2, since FV1 and FV2 are the only invoices, and the
    // AT row becomes row 1.
    zmen_kod_plneni(*hlaseni, 3, plneni_zbozi);
    EXPECT_EQ(radky(*hlaseni), (QStringList{"AT U12345678 3: 3001 Kč z 3000.01, 1x",
                                            "DE 123456789 0: 1301 Kč z 1300.20, 2x"}));
    EXPECT_EQ(doklady(*hlaseni), (QStringList{"1 FV3 3000.01", "2 FV1 1000.40", "2 FV1 200.30", "2 FV2 99.50"}));
    // The AT row has no other goods row to join, so only its kind changes and the row count stays
    // 2.
    zmen_kod_plneni(*hlaseni, 1, plneni_zbozi);
    EXPECT_EQ(hlaseni->radky.first().kod_plneni, plneni_zbozi);
    EXPECT_EQ(hlaseni->radky.size(), 2);
}

// Each row is rounded once, away from zero, so a credit note mirrors the invoice it cancels.
TEST(SouhrnneHlaseni, ARowsValueIsRoundedUpToWholeCrownsOnce)
{
    // The bases of one row are summed first and rounded once. 0.30 + 0.30 + 0.40 gives 1, not
    // three crowns; -100.20 gives -101; and 0.1 + 0.2 - 0.3 must give exactly 0.
    const struct {
        QList<double> zaklady;
        qint64 hodnota;
    } pripady[] = {
        {{100.00}, 100}, {{100.01}, 101}, {{0.30, 0.30, 0.40}, 1}, {{-100.20}, -101}, {{0.1, 0.2, -0.3}, 0},
    };
    for (const auto& p : pripady) {
        QList<DokladSouhrnnehoHlaseni> doklady;
        for (const double z : p.zaklady) {
            DokladSouhrnnehoHlaseni d;
            // Distinct IDs make each base count as a separate invoice in pocet.
            d.id = static_cast<int>(doklady.size()) + 1;
            d.k_stat = QStringLiteral("DE");
            d.c_vat = QStringLiteral("1");
            d.zaklad = z;
            doklady << d;
        }
        const SouhrnneHlaseni h = seskup_souhrnne_hlaseni(doklady);
        ASSERT_EQ(h.radky.size(), 1);
        EXPECT_EQ(h.radky.first().hodnota, p.hodnota) << p.zaklady.first();
        EXPECT_EQ(h.radky.first().pocet, p.zaklady.size());
    }
    // The home state CZ is excluded; Greece appears as EL.
    EXPECT_EQ(staty_eu().size(), 26);
    EXPECT_TRUE(staty_eu().contains(QStringLiteral("EL")));
    EXPECT_FALSE(staty_eu().contains(QStringLiteral("CZ")));
}

// The file as the portal takes it: the month, the regular form, the filer without the e-mail
// the schema has no place for, a row per VAT ID and kind numbered by page and place.
TEST_F(FirmaSeSouhrnnymHlasenim, TheWrittenFileIsTheStatementTheSchemaAccepts)
{
    const ObdobiDph unor = obdobi_z_volby(dm.ucetni_rok, 1);
    const auto hlaseni = nacti_souhrnne_hlaseni(dm.dbData(), unor);
    ASSERT_TRUE(hlaseni.ok()) << hlaseni.chyba().toStdString();
    QTemporaryDir export_;
    const QString slozka = export_.filePath(QStringLiteral("export/DPH"));
    // The target folder "export/DPH" does not exist yet, and the returned path names the file
    // after the month.
    const auto cesta = vytvor_souhrnne_hlaseni(dm.dbData(), dm.tbGetDefHodnotu, unor, false, hlaseni->radky, slozka,
                                               QDate(dm.ucetni_rok, 3, 20));
    ASSERT_TRUE(cesta.ok()) << cesta.chyba().toStdString();
    EXPECT_EQ(*cesta, slozka + QStringLiteral("/Souhrnné hlášení - Únor %1.xml").arg(dm.ucetni_rok));
    QFile soubor(*cesta);
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QByteArray obsah = soubor.readAll();
    const SchemaXml schema(QStringLiteral(":/schemas/epo/dphshv_epo2.xsd"), QStringLiteral("DPHSHV"));
    // The file is checked against the EPO schema loaded from resources.
    const Stav platne = schema.over(obsah);
    EXPECT_TRUE(platne.ok()) << platne.chyba().toStdString();
    const QByteArray rok = QByteArray::number(dm.ucetni_rok);
    for (const QByteArray& cast :
         {"<VetaD k_uladis=\"DPH\" dokument=\"SHV\" rok=\"" + rok + "\" mesic=\"2\" shvies_forma=\"R\" d_poddp=\"20.3."
              + rok + "\"/>",
          QByteArray("<VetaR por_c_stran=\"1\" c_rad=\"1\" k_stat=\"DE\" c_vat=\"123456789\" k_pln_eu=\"0\" "
                     "pln_pocet=\"2\" pln_hodnota=\"1100\"/>"),
          QByteArray("<VetaR por_c_stran=\"1\" c_rad=\"2\" k_stat=\"DE\" c_vat=\"123456789\" k_pln_eu=\"3\" "
                     "pln_pocet=\"1\" pln_hodnota=\"201\"/>"),
          QByteArray(" c_ufo=\"451\""), QByteArray(" dic=\"12345679\"")})
        EXPECT_TRUE(obsah.contains(cast)) << cast.toStdString() << "\n" << obsah.toStdString();
    EXPECT_FALSE(obsah.contains("email")) << "the schema has no e-mail of the filer";

    const auto nasledne = souhrnne_hlaseni_xml(podatel(),
                                               obdobi_z_volby(dm.ucetni_rok, 12), true, hlaseni->radky,
                                               QDate(dm.ucetni_rok, 4, 20));
    ASSERT_TRUE(nasledne.ok()) << nasledne.chyba().toStdString();
    // true selects the follow-up form N; with period 12 the file carries ctvrt="1".
    EXPECT_TRUE(nasledne->contains("ctvrt=\"1\" shvies_forma=\"N\""));
    EXPECT_FALSE(nasledne->contains("mesic=")) << "a quarter has no month";
}

TEST_F(FirmaSeSouhrnnymHlasenim, APeriodWithoutSuppliesAbroadOrAFilerThePortalRefusesWritesNothing)
{
    const ObdobiDph leden = obdobi_z_volby(dm.ucetni_rok, 0);
    const auto hlaseni = nacti_souhrnne_hlaseni(dm.dbData(), leden);
    ASSERT_TRUE(hlaseni.ok()) << hlaseni.chyba().toStdString();
    EXPECT_TRUE(hlaseni->radky.isEmpty());
    QTemporaryDir export_;
    const QString slozka = export_.filePath(QStringLiteral("DPH"));
    // With no rows, nothing is written: the error names the month and the folder is not even
    // created.
    const auto prazdne = vytvor_souhrnne_hlaseni(dm.dbData(), dm.tbGetDefHodnotu, leden, false, hlaseni->radky, slozka,
                                                 QDate(dm.ucetni_rok, 2, 20));
    EXPECT_EQ(prazdne.chyba().toStdString(),
              QStringLiteral("Souhrnné hlášení nelze vytvořit:\nZa leden %1 nejsou vystavené faktury odběratelům "
                             "s DIČ jiného členského státu EU.")
                  .arg(dm.ucetni_rok)
                  .toStdString());
    EXPECT_FALSE(QDir(slozka).exists());

    const auto unor = nacti_souhrnne_hlaseni(dm.dbData(), obdobi_z_volby(dm.ucetni_rok, 1));
    ASSERT_TRUE(unor.ok());
    Podatel dlouhe_jmeno = podatel();
    dlouhe_jmeno.opr_jmeno = QStringLiteral("Bartoloměj Maxmilián Kryštof");
    // The file is checked against DPHSHV before it is returned; the schema refuses this filer's
    // opr_jmeno, so nothing is produced.
    const auto odmitnute =
        souhrnne_hlaseni_xml(dlouhe_jmeno, obdobi_z_volby(dm.ucetni_rok, 1), false, unor->radky, QDate(2023, 3, 1));
    EXPECT_TRUE(odmitnute.chyba().startsWith(
        QStringLiteral("Souhrnné hlášení by finanční správa nepřijala, nezapisuje se. Soubor neodpovídá schématu DPHSHV")))
        << odmitnute.chyba().toStdString();
}

TEST_F(FirmaSeSouhrnnymHlasenim, TheCommandWritesTheStatementAndCountsItsRows)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("shv.xml"));
    const QString rok = QString::number(dm.ucetni_rok);
    // On the command line, --mesic counts months from 1, so 2 is February. --nasledne selects form
    // N, and the last argument is the company's location.
    const Beh beh = spust({QStringLiteral("shv"), QStringLiteral("--rok"), rok, QStringLiteral("--mesic"),
                           QStringLiteral("2"), QStringLiteral("--nasledne"), QStringLiteral("--datum"),
                           QStringLiteral("20.3.") + rok, QStringLiteral("--out"), soubor,
                           dm.umisteni_firmy(QStringLiteral("firma")).retezec()});
    EXPECT_EQ(beh.kod, 0) << beh.chyby.toStdString();
    EXPECT_EQ(beh.vystup, QStringLiteral("Následné souhrnné hlášení za Únor %1 (2 řádky): %2\n").arg(rok, soubor));
    QFile zapsany(soubor);
    ASSERT_TRUE(zapsany.open(QIODevice::ReadOnly));
    const QByteArray obsah = zapsany.readAll();
    EXPECT_TRUE(obsah.contains("mesic=\"2\" shvies_forma=\"N\" d_poddp=\"20.3.")) << obsah.toStdString();
    // Two VetaR records, matching the "2 řádky" reported: the DE goods and service rows of
    // February.
    EXPECT_EQ(obsah.count("<VetaR "), 2);
}
