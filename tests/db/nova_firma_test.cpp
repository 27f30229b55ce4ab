// A company of one's own made on a real database: what it holds, and that a refused or
// failing creation leaves no file and no changed one.
#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/nova_firma.h"
#include "db/rady.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

DatovyPaket sablona(const QString& jmeno)
{
    // Loads a template from the source tree. On failure the test is marked failed and an empty
    // packet is returned, so the fixture can still be built.
    auto paket = DatovyPaket::nacti(QStringLiteral(TARVEL_ZDROJE "/templates/") + jmeno);
    EXPECT_TRUE(paket.ok()) << paket.chyba().toStdString();
    return paket ? *paket : DatovyPaket();
}

class NovaVlastniFirma : public testing::Test {
protected:
    NovaVlastniFirma()
    {
        definice = sablona(QStringLiteral("definice_hodnot.xml"));
        definice.serad({{QStringLiteral("Nazev")}, {QStringLiteral("Plati_od"), true}});
        osnova = sablona(QStringLiteral("vzorova_osnova.xml"));
        // The target file lies in the temporary home.
        firma.kde = dm.umisteni_firmy(QStringLiteral("nova"));
        // A seven-digit IČO, which the new company must store padded to eight digits as 02771656.
        firma.ico = QStringLiteral("2771656");
        firma.nazev = QStringLiteral("Žluťoučký kůň s.r.o.");
        firma.ulice = QStringLiteral("Dlouhá 5");
        firma.obec = QStringLiteral("Třeboň");
        firma.psc = QStringLiteral("379 01");
        firma.dic = QStringLiteral("CZ02771656");
        firma.platce_dph = true;
        firma.rok = 2027;
    }
    // Closes the test_nova connection the tests open, so the next test can use the name again.
    ~NovaVlastniFirma() override { odpoj_databazi(QStringLiteral("test_nova")); }

    QString hodnota(QSqlDatabase& db, const QString& nazev)
    {
        // Reads the value valid on the newest date. On failure the error text stands in its place,
        // so a failed read shows up in the comparison.
        const auto h = precti_hodnotu(db, definice, nazev, nejnovejsi_datum());
        return h ? h->text : h.chyba();
    }
    int pocet_uctu(QSqlDatabase& db)
    {
        QSqlQuery q(db);
        // -1 marks a failed query, as distinct from an empty chart.
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM OSNOVA")) && q.next() ? q.value(0).toInt() : -1;
    }

    DocasnyDomov domov;
    Tdm dm{domov.prostredi()};
    DatovyPaket definice;
    DatovyPaket osnova;
    NovaFirma firma;
};

} // namespace

TEST(NazevSouboruFirmy, StaysAPlainNameInItsFolder)
{
    // Letters are turned into ASCII, and each run of other characters becomes one underscore,
    // trimmed at both ends. Path parts therefore cannot leave the folder, hyphens stay, and a name
    // left empty becomes "firma".
    const struct {
        const char* text;
        const char* ocekavany;
    } pripady[] = {
        {"Žluťoučký kůň s.r.o.", "Zlutoucky_kun_s_r_o"},
        {"../../etc/passwd", "etc_passwd"},
        {"C:\\Windows\\x", "C_Windows_x"},
        {"", "firma"},
        {"///", "firma"},
        {"..", "firma"},
        {"Novák-Dvořák", "Novak-Dvorak"},
        {"a\nb\tc", "a_b_c"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(bezpecny_nazev_souboru(QString::fromUtf8(p.text)), QString::fromUtf8(p.ocekavany)) << p.text;
    // Long names are cut to 40 characters.
    EXPECT_EQ(bezpecny_nazev_souboru(QString(100, u'x')).size(), 40);
    // The year follows the name after an underscore, and " / " collapses into one underscore.
    EXPECT_EQ(nazev_souboru_firmy(QStringLiteral("Pekárna / Zelená"), 2027), QStringLiteral("Pekarna_Zelena_2027"));
    EXPECT_EQ(nazev_souboru_firmy(QString(), 2027), QStringLiteral("firma_2027"));
}

TEST_F(NovaVlastniFirma, HoldsItsIdentityYearVatStatusChartAndSeriesOfTheYear)
{
    firma.osnova = true;
    // With osnova set, the sample chart is copied in full, which the account count checks.
    const Stav stav = vytvor_novou_firmu(firma, definice, osnova);
    ASSERT_TRUE(stav.ok()) << stav.chyba().toStdString();
    auto db = pripoj_databazi(QStringLiteral("test_nova"), firma.kde);
    ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
    EXPECT_TRUE(over_databazi_firmy(*db).ok());
    const QList<std::pair<const char*, QString>> ocekavane = {
        {"fir_nazev1", firma.nazev},   {"fir_ulice", firma.ulice},        {"fir_obec", firma.obec},
        {"fir_psc", firma.psc},        {"fir_ic", QStringLiteral("02771656")}, {"fir_dic", firma.dic},
        {"fir_ucetni_rok", QStringLiteral("2027")}, {"platce_dph", QStringLiteral("1")},
    };
    for (const auto& [nazev, text] : ocekavane)
        EXPECT_EQ(hodnota(*db, QString::fromLatin1(nazev)), text) << nazev;
    EXPECT_EQ(pocet_uctu(*db), osnova.pocet());
    EXPECT_GT(osnova.pocet(), 0);
    // The FV1 series for the company's year must give a number that contains the year.
    const auto cislo = dalsi_cislo(*db, QStringLiteral("FV1"), hodnota(*db, QStringLiteral("fir_ucetni_rok")).toInt(),
                                   QDate(2027, 1, 1));
    ASSERT_TRUE(cislo.ok()) << cislo.chyba().toStdString();
    EXPECT_TRUE(cislo->text.contains(QStringLiteral("2027"))) << cislo->text.toStdString();
}

TEST_F(NovaVlastniFirma, WithoutTheChartAndNotAVatPayer)
{
    firma.platce_dph = false;
    ASSERT_TRUE(vytvor_novou_firmu(firma, definice, DatovyPaket()).ok());
    auto db = pripoj_databazi(QStringLiteral("test_nova"), firma.kde);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(hodnota(*db, QStringLiteral("platce_dph")), QStringLiteral("0"));
    EXPECT_EQ(pocet_uctu(*db), 0);
}

TEST_F(NovaVlastniFirma, RefusedOrFailedCreationLeavesNothingAndKeepsAnExistingFile)
{
    NovaFirma spatna = firma;
    // Both faults are reported in one refusal, and no file is created.
    spatna.ico = QStringLiteral("12a4");
    spatna.rok = 1200;
    const Stav odmitnuta = vytvor_novou_firmu(spatna, definice, osnova);
    ASSERT_FALSE(odmitnuta.ok());
    EXPECT_TRUE(odmitnuta.chyba().contains(QStringLiteral("IČO")));
    EXPECT_TRUE(odmitnuta.chyba().contains(QStringLiteral("Účetní rok")));
    EXPECT_FALSE(QFileInfo::exists(firma.kde.soubor));

    // The engine would take the part before a colon for a server.
    NovaFirma dvojtecka = firma;
    dvojtecka.kde.soubor = QFileInfo(firma.kde.soubor).absolutePath() + QStringLiteral("/a:b.fdb");
    // The colon is refused before any file is made, and the message carries the path.
    EXPECT_EQ(vytvor_novou_firmu(dvojtecka, definice, osnova).chyba(),
              QStringLiteral("Cesta k databázi nesmí obsahovat dvojtečku: ") + dvojtecka.kde.soubor);
    EXPECT_FALSE(QFileInfo::exists(dvojtecka.kde.soubor));

    // A name the database's code page cannot hold fails while the values are written.
    NovaFirma cizi = firma;
    cizi.nazev = QStringLiteral("Firma 漢字");
    // The message names only the characters that cannot be stored.
    EXPECT_EQ(vytvor_novou_firmu(cizi, definice, osnova).chyba(),
              QStringLiteral("Název obsahuje znaky, které nelze uložit: 漢字"));
    EXPECT_FALSE(QFileInfo::exists(firma.kde.soubor));
    // No leftover file matching *.rozpracovana may remain in the folder either.
    EXPECT_TRUE(QFileInfo(firma.kde.soubor).dir().entryList({QStringLiteral("*.rozpracovana")}).isEmpty());

    // A file already at the target path must make creation fail and must stay byte for byte as it
    // was.
    QFile stary(firma.kde.soubor);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("puvodni");
    stary.close();
    EXPECT_FALSE(vytvor_novou_firmu(firma, definice, osnova).ok());
    ASSERT_TRUE(stary.open(QIODevice::ReadOnly));
    EXPECT_EQ(stary.readAll(), QByteArray("puvodni"));
}
