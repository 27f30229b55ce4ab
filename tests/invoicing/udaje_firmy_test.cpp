// The seller's identity read from the sample company's values, at the date of a document.
#include "databaze_fixture.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "invoicing/udaje_firmy.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The sample company the build makes, opened as the program opens a company.
class VzorovaFirma : public testing::Test {
protected:
    // Loads reference data, copies the sample company's database from the build's templates to
    // where company "vzor" is kept, and opens it. Messages sent while opening are collected to
    // explain a failure.
    void SetUp() override
    {
        ASSERT_TRUE(dm.nacti_referencni_data().ok());
        const QString soubor = dm.umisteni_firmy(QStringLiteral("vzor")).soubor;
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
        // Owner read and write, so the copy can be written even if the template file is read-only.
        QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
        dm.aktualni_firma = QStringLiteral("vzor");
        QStringList zpravy;
        QObject::connect(&dm, &Tdm::zprava, [&zpravy](const QString& t) { zpravy << t; });
        ASSERT_TRUE(dm.otevri_databazi()) << zpravy.join(QLatin1Char('\n')).toStdString();
    }

    // The company's values as they stand on the given date.
    Vysledek<UdajeFirmy> udaje(const QDate& datum) { return nacti_udaje_firmy(dm.dbData(), dm.tbGetDefHodnotu, datum); }

    // domov is declared before dm because members are built in declaration order, and dm takes its
    // environment from domov.
    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
};

} // namespace

TEST_F(VzorovaFirma, SellerIsTheCompanyOfItsValues)
{
    const auto firma = udaje(QDate(2024, 3, 15));
    ASSERT_TRUE(firma.ok()) << firma.chyba().toStdString();
    EXPECT_EQ(firma->nazev1, QStringLiteral("Vzorová firma"));
    // nazev() gives the full name, which is longer than nazev1 alone.
    EXPECT_EQ(firma->nazev(), QStringLiteral("Vzorová firma zemědělské družstvo"));
    EXPECT_EQ(firma->ulice, QStringLiteral("Náměstí 12"));
    EXPECT_EQ(firma->obec, QStringLiteral("Lhota u Příbramě"));
    EXPECT_EQ(firma->psc, QStringLiteral("26101"));
    EXPECT_EQ(firma->ic, QStringLiteral("12345679"));
    EXPECT_EQ(firma->dic, QStringLiteral("CZ12345679"));
    EXPECT_EQ(firma->zapis_v_evidenci,
              QStringLiteral("Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl Dr, vložka 1234"));
    // Never written in the sample: the definitions' default makes it a VAT payer.
    EXPECT_TRUE(firma->platce_dph);
}

TEST_F(VzorovaFirma, ValuesAreThoseOfTheDocumentsDate)
{
    // Both changes take effect on 2024-07-01, on top of the sample's values.
    ASSERT_TRUE(dm.zapis_hodnotu_bool(QStringLiteral("platce_dph"), QDate(2024, 7, 1), false).ok());
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fir_ulice"), QDate(2024, 7, 1), QStringLiteral("Nádražní 3")).ok());
    const struct {
        QDate datum;
        bool platce;
        QString ulice;
    } pripady[] = {
        {QDate(2024, 6, 30), true, QStringLiteral("Náměstí 12")},
        {QDate(2024, 7, 1), false, QStringLiteral("Nádražní 3")},
    };
    // 2024-06-30 still sees the old street and VAT payer status, while 2024-07-01 sees the new
    // ones. A value applies from its own date, that date included.
    for (const auto& p : pripady) {
        const auto firma = udaje(p.datum);
        ASSERT_TRUE(firma.ok()) << firma.chyba().toStdString();
        EXPECT_EQ(firma->platce_dph, p.platce) << p.datum.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(firma->ulice, p.ulice) << p.datum.toString(Qt::ISODate).toStdString();
    }
}
