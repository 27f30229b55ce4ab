// The VAT control statement: periods, the schema's forms of amounts, dates and the seat, and
// the file of a small month compared with its recorded form, which the official schema accepts.
// A statement the portal would refuse is not built, and says why.
#include "accounting/kontrolni_hlaseni.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// TARVEL_ZDROJE is joined to the literal at compile time, so it must expand to a string literal.
const QString vzor_leden = QStringLiteral(TARVEL_ZDROJE "/tests/data/dph/kontrolni_hlaseni_leden.xml");

Podatel podatel()
{
    Podatel p;
    // The name holds &, <, > and " so the written XML has to escape each of them.
    p.nazev = QStringLiteral("Družstvo & syn <Úžice> \"Horní\"");
    p.ulice = QStringLiteral("Nádražní 12/3");
    p.obec = QStringLiteral("Úžice");
    p.psc = QStringLiteral("277 45");
    p.dic = QStringLiteral("CZ12345679");
    p.c_ufo = QStringLiteral("451");
    p.c_pracufo = QStringLiteral("2001");
    p.email = QStringLiteral("ucetni@druzstvo.cz");
    p.sest_jmeno = QStringLiteral("Eva");
    p.sest_prijmeni = QStringLiteral("Nováková");
    p.sest_telef = QStringLiteral("603123456");
    p.opr_jmeno = QStringLiteral("Jan");
    p.opr_prijmeni = QStringLiteral("Dvořák");
    p.opr_postaveni = QStringLiteral("předseda");
    return p;
}

RadekKontrolnihoHlaseni radek(int id, const char* sekce, const char* dic, QDate plneni, double z1, double d1,
                              double z2 = 0, double d2 = 0)
{
    RadekKontrolnihoHlaseni r;
    r.id = id;
    r.sekce = QString::fromLatin1(sekce);
    r.dic = QString::fromLatin1(dic);
    r.plneni = plneni;
    r.doklad_dph = QStringLiteral("D%1").arg(id);
    r.zaklad[0] = z1;
    r.dan[0] = d1;
    r.zaklad[1] = z2;
    r.dan[1] = d2;
    return r;
}

// One of every section the statement lists, and lines of A.5 and B.3 it only sums.
QList<RadekKontrolnihoHlaseni> leden()
{
    // All dates lie in January 2023, the month the recorded file covers.
    const QDate den(2023, 1, 5);
    // This A.4. line is the only one using both rate columns. It is taxable 10 days after den, on
    // 15 January.
    auto a4 = radek(3, "A.4.", "CZ46123458", den.addDays(10), 47500, 9975, 1250.5, 150.06);
    a4.rezim = 0;
    auto a1 = radek(1, "A.1.", "CZ61234567", den, 1000, 0);
    a1.predmet = 4;
    auto b1 = radek(6, "B.1.", "CZ25678906", den, 2000, 420);
    b1.predmet = 1;
    auto b2 = radek(7, "B.2.", "CZ25678906", den.addDays(1), 24400, 5124);
    b2.pomer = true;
    b2.zdph_44 = true;
    // Lines are listed in section order with ids 1 to 8, so radky[2] is the A.4. line with id 3.
    // The A.5. and B.3. lines have no partner VAT ID.
    return {a1,
            radek(2, "A.2.", "DE123456789", den, 300, 63),
            a4,
            radek(4, "A.5.", "", den, 800, 168),
            radek(5, "A.5.", "", den.addDays(2), 100, 21, 50, 6),
            b1,
            b2,
            radek(8, "B.3.", "", den, 500, 105)};
}

} // namespace

TEST(KontrolniHlaseni, PeriodsAmountsAndDatesTakeTheSchemasForms)
{
    const struct {
        int volba;
        int mesic_od, mesic_do;
        const char* popis;
    } obdobi[] = {{0, 1, 1, "Leden"}, {11, 12, 12, "Prosinec"}, {13, 4, 6, "2. čtvrtletí"}, {15, 10, 12, "4. čtvrtletí"}};
    for (const auto& o : obdobi) {
        const ObdobiDph obd = obdobi_z_volby(2023, o.volba);
        EXPECT_EQ(obd.mesic_od(), o.mesic_od) << o.popis;
        EXPECT_EQ(obd.mesic_do(), o.mesic_do) << o.popis;
        EXPECT_EQ(obd.popis(), QString::fromUtf8(o.popis));
    }
    EXPECT_EQ(volby_obdobi().size(), 16);
    // On 20 January the default stays on January. On 1 March it is choice 1, February.
    EXPECT_EQ(vychozi_volba_obdobi(QDate(2023, 1, 20)), 0) << "January opens on January";
    EXPECT_EQ(vychozi_volba_obdobi(QDate(2023, 3, 1)), 1) << "the previous month";

    const struct {
        double castka;
        const char* text;
    } castky[] = {{1250.50, "1250.5"}, {1000.00, "1000"}, {-12.30, "-12.3"}, {0, "0"}, {-0.001, "0"}, {0.1 + 0.2, "0.3"}};
    for (const auto& c : castky)
        EXPECT_EQ(castka_epo(c.castka), QString::fromLatin1(c.text)) << c.castka;
    // The day and month have no leading zeros.
    EXPECT_EQ(datum_epo(QDate(2023, 1, 5)), QStringLiteral("5.1.2023"));
    EXPECT_EQ(nazev_souboru_kontrolniho_hlaseni(obdobi_z_volby(2023, 13)),
              QStringLiteral("Kontrolní hlášení - 2. čtvrtletí 2023.xml"));
}

// The month's file as recorded: VetaA5 and VetaB3 sum their own sections only, VetaC the
// sections it names, the company's name escaped, "Nádražní 12/3" as street, house and
// orientation number, a German VAT ID split into its country and number.
TEST(KontrolniHlaseni, TheMonthsFileIsTheRecordedOneAndTheSchemaAcceptsIt)
{
    const auto xml = kontrolni_hlaseni_xml(podatel(), obdobi_z_volby(2023, 0), u'B', leden(), QDate(2023, 2, 14));
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    EXPECT_TRUE(xml->startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    QFile vzor(vzor_leden);
    // With TARVEL_PREPIS_VZORY=1 the recorded file is overwritten with the current output first,
    // so the comparison below then checks only that the file can be read back.
    if (qEnvironmentVariableIntValue("TARVEL_PREPIS_VZORY") == 1) {
        ASSERT_TRUE(vzor.open(QIODevice::WriteOnly));
        vzor.write(*xml);
        vzor.close();
    }
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly)) << vzor_leden.toStdString();
    // Comparing as std::string makes a mismatch print both texts.
    EXPECT_EQ(xml->toStdString(), vzor.readAll().toStdString());
}

TEST(KontrolniHlaseni, AQuarterWithoutSmallSuppliesStillSumsThem)
{
    // The quarter has no lines at all, yet VetaA5 is written with every base and tax at 0, and
    // VetaB3 is still present.
    const auto xml = kontrolni_hlaseni_xml(podatel(), obdobi_z_volby(2023, 13), u'O', {}, QDate(2023, 7, 10));
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    for (const char* cast : {"<VetaD d_poddp=\"10.7.2023\" khdph_forma=\"O\" k_uladis=\"DPH\" rok=\"2023\" "
                             "dokument=\"KH1\" ctvrt=\"2\"/>",
                             "<VetaA5 zakl_dane1=\"0\" dan1=\"0\" zakl_dane2=\"0\" dan2=\"0\" zakl_dane3=\"0\" dan3=\"0\"/>",
                             "<VetaB3 "})
        EXPECT_TRUE(xml->contains(cast)) << cast;
    EXPECT_FALSE(xml->contains("mesic=")) << "a quarter has no month";
}

// What the portal would refuse is said before anything is written, each fault on its line.
TEST(KontrolniHlaseni, AStatementThePortalWouldRefuseIsNotBuilt)
{
    // The three faults are reported together under one heading: the company's VAT ID, then the
    // office code, then each journal line that breaks a rule.
    Podatel bez_uradu = podatel();
    bez_uradu.c_ufo.clear();
    bez_uradu.dic = QStringLiteral("12345679");
    auto radky = leden();
    radky[2].dic = QStringLiteral("CZ");
    const auto xml = kontrolni_hlaseni_xml(bez_uradu, obdobi_z_volby(2023, 0), u'B', radky, QDate(2023, 2, 14));
    EXPECT_EQ(xml.chyba().toStdString(),
              QStringLiteral("Kontrolní hlášení nelze vytvořit:\n"
                             "DIČ firmy „12345679“ není české DIČ (CZ a 8 až 10 číslic); opravte ho v údajích firmy.\n"
                             "Kód finančního úřadu (hodnota mfcr_c_ufo) musí být vyplněn číslem, například 451.\n"
                             "Zápis deníku 3 (doklad DPH D3, sekce A.4.) nemá české DIČ partnera: „CZ“.")
                  .toStdString());

    // This fault shows only when the built file is checked against the DPHKH1 schema. "Bartoloměj
    // Maxmilián Kryštof" is 10 + 1 + 9 + 1 + 7 = 28 characters, counted as letters, not UTF-8
    // bytes, over the limit of 20.
    Podatel dlouhe_jmeno = podatel();
    dlouhe_jmeno.opr_jmeno = QStringLiteral("Bartoloměj Maxmilián Kryštof");
    const auto odmitnute = kontrolni_hlaseni_xml(dlouhe_jmeno, obdobi_z_volby(2023, 0), u'B', {}, QDate(2023, 2, 14));
    EXPECT_EQ(odmitnute.chyba().toStdString(),
              QStringLiteral("Kontrolní hlášení by finanční správa nepřijala, nezapisuje se. Soubor neodpovídá schématu "
                             "DPHKH1: řádek 5: Prvek „VetaP“, atribut „opr_jmeno“: hodnota „Bartoloměj Maxmilián Kryštof“ "
                             "má 28 znaků, dovoleno je nejvýše 20.")
                  .toStdString());
}
