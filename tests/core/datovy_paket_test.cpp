#include "core/datovy_paket.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

DatovyPaket firmy()
{
    DatovyPaket p({{"SOUBOR", "string", 255}, {"ROK", "i4", 0}, {"NAZEV", "string", 100}});
    const struct {
        const char* soubor;
        int rok;
        const char* nazev;
    } radky[] = {{"b22", 2022, "beta"}, {"a23", 2023, "Alfa & <syn>"}, {"b23", 2023, "Beta"}, {"a22", 2022, "alfa & <syn>"}};
    for (const auto& r : radky) {
        const auto i = p.pridej_radek();
        p.nastav(i, "SOUBOR", QString::fromUtf8(r.soubor));
        p.nastav(i, "ROK", r.rok);
        p.nastav(i, "NAZEV", QString::fromUtf8(r.nazev));
    }
    return p;
}

} // namespace

TEST(DatovyPaket, RoundTripKeepsTypesNullsAndCzechText)
{
    DatovyPaket p({{"Nazev", "string", 50}, {"Plati_od", "date", 0}, {"Priznani", "boolean", 0},
                   {"SU", "i2", 0}, {"Kurz", "r8", 0}});
    const auto i = p.pridej_radek();
    p.nastav(i, "Nazev", QStringLiteral("Účet \"pohledávek\" <ř>"));
    p.nastav(i, "Plati_od", QDate(2024, 1, 1));
    p.nastav(i, "Priznani", true);
    p.nastav(i, "SU", 311);
    p.pridej_radek(); // all NULL

    auto zpet = DatovyPaket::z_xml(p.xml());
    ASSERT_TRUE(zpet.ok()) << zpet.chyba().toStdString();
    ASSERT_EQ(zpet->pocet(), 2);
    EXPECT_EQ(zpet->hodnota(0, "nazev").toString(), QStringLiteral("Účet \"pohledávek\" <ř>"));
    EXPECT_EQ(zpet->hodnota(0, "Plati_od").toDate(), QDate(2024, 1, 1));
    EXPECT_TRUE(zpet->hodnota(0, "Priznani").toBool());
    EXPECT_EQ(zpet->hodnota(0, "SU").toInt(), 311);
    EXPECT_TRUE(zpet->hodnota(0, "Kurz").isNull());
    EXPECT_TRUE(zpet->hodnota(1, "Nazev").isNull());
    EXPECT_EQ(zpet->pole().at(0).sirka, 50);
    EXPECT_TRUE(p.xml().contains("fieldtype=\"date\""));
    EXPECT_TRUE(p.xml().contains("Plati_od=\"20240101\""));
}

TEST(DatovyPaket, SortsLikeACaseInsensitiveIndexWithDescendingKeys)
{
    DatovyPaket p = firmy();
    p.serad({{"NAZEV"}, {"ROK", true}});
    QStringList poradi;
    for (qsizetype i = 0; i < p.pocet(); ++i)
        poradi << p.hodnota(i, "SOUBOR").toString();
    EXPECT_EQ(poradi, (QStringList{"a23", "a22", "b23", "b22"}));
}

TEST(DatovyPaket, ReportsBrokenFilesAndReadsAChangeLog)
{
    EXPECT_FALSE(DatovyPaket::z_xml("<DATAPACKET><ROWDATA><ROW").ok());
    EXPECT_FALSE(DatovyPaket::z_xml("<?xml version=\"1.0\"?><jine/>").ok());
    QTemporaryDir slozka;
    EXPECT_FALSE(DatovyPaket::nacti(slozka.filePath("chybi.xml")).ok());

    const QByteArray zmeny = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"5\"/>"
                             "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW RowState=\"1\" A=\"1\" B=\"x\"/>"
                             "<ROW RowState=\"8\" B=\"y\"/><ROW RowState=\"2\" A=\"2\" B=\"z\"/><ROW RowState=\"4\" A=\"3\"/>"
                             "</ROWDATA></DATAPACKET>";
    auto p = DatovyPaket::z_xml(zmeny);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p->pocet(), 2);
    EXPECT_EQ(p->hodnota(0, "A").toInt(), 1);
    EXPECT_EQ(p->hodnota(0, "B").toString(), QStringLiteral("y"));
    EXPECT_EQ(p->hodnota(1, "A").toInt(), 3);
}

// Damaged company lists that once crashed the program at every start or whose next save
// could not be read: each is either read with every row as wide as its fields or refused
// with a message, and what is read sorts and writes back as a packet that reads again.
TEST(DatovyPaket, DamagedListsAreReadSafelyOrRefused)
{
    const struct {
        const char* soubor;
        QStringList soubory; // SOUBOR of each row after sorting; empty when refused
    } pripady[] = {
        {"radky_pred_poli.xml", {}},
        {"pole_po_radcich.xml", {}},
        {"zmena_pred_poli.xml", {}},
        {"useknuty.xml", {}},
        // Found by fuzzing: read well, but written back as a file no one can read.
        {"pole_dvakrat.xml", {}},
        {"pole_bez_jmena.xml", {}},
        {"vice_atributu.xml", {"alfa", "beta"}},
        {"zmena_rowstate8.xml", {"beta", ""}},
    };
    for (const auto& p : pripady) {
        const auto paket = DatovyPaket::nacti(QStringLiteral(TARVEL_ZDROJE "/tests/data/firmy/") + p.soubor);
        if (p.soubory.isEmpty()) {
            EXPECT_FALSE(paket.ok()) << p.soubor;
            continue;
        }
        ASSERT_TRUE(paket.ok()) << p.soubor << ": " << paket.chyba().toStdString();
        DatovyPaket serazeny = *paket;
        serazeny.serad({{"NAZEV"}, {"ROK", true}});
        QStringList soubory;
        for (qsizetype r = 0; r < serazeny.pocet(); ++r)
            soubory << serazeny.hodnota(r, "SOUBOR").toString();
        EXPECT_EQ(soubory, p.soubory) << p.soubor;
        const auto znovu = DatovyPaket::z_xml(serazeny.xml());
        ASSERT_TRUE(znovu.ok()) << p.soubor;
        EXPECT_EQ(znovu->pocet(), serazeny.pocet()) << p.soubor;
    }
    const auto zmeny = DatovyPaket::nacti(QStringLiteral(TARVEL_ZDROJE "/tests/data/firmy/zmena_rowstate8.xml"));
    ASSERT_TRUE(zmeny.ok());
    EXPECT_EQ(zmeny->hodnota(0, "NAZEV").toString(), QStringLiteral("Gama"));
    EXPECT_EQ(zmeny->hodnota(0, "ROK").toInt(), 2024);
}
