#include "db/firma_db.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "firebird_server.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

// Several workstations share a company through a database server: here a real server on
// 127.0.0.1 with a password the test sets, reached through the settings as a user sets them.
TEST(Server, CompanyIsCreatedAndOpenedThroughADatabaseServer)
{
    const QString heslo = QStringLiteral("Tajne-%1").arg(QDateTime::currentMSecsSinceEpoch());
    FirebirdServer server(heslo);
    ASSERT_TRUE(server.bezi()) << server.chyba().toStdString();

    DocasnyDomov domov;
    domov.pridej_sablony();
    std::unique_ptr<Tdm> dm = std::make_unique<Tdm>(domov.prostredi());
    dm->zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Nazev"), "127.0.0.1");
    dm->zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Port"), server.port());
    dm->zapis_nastaveni(QStringLiteral("Server"), QStringLiteral("Heslo"), dm->codec().zasifruj(heslo));
    dm->zapis_nastaveni(QStringLiteral("Dir"), QStringLiteral("Data"), server.slozka_dat());
    dm = std::make_unique<Tdm>(domov.prostredi());
    ASSERT_TRUE(dm->nacti_referencni_data().ok());
    EXPECT_EQ(dm->heslo, heslo);
    QStringList zpravy;
    QObject::connect(dm.get(), &Tdm::zprava, [&](const QString& t) { zpravy << t; });

    const UmisteniDatabaze kde = dm->umisteni_firmy(QStringLiteral("sdilena"));
    EXPECT_EQ(kde.retezec(), QStringLiteral("127.0.0.1/%1:%2/sdilena.fdb").arg(server.port()).arg(server.slozka_dat()));
    const Stav vytvoreno = vytvor_databazi_firmy(kde);
    ASSERT_TRUE(vytvoreno.ok()) << vytvoreno.chyba().toStdString();
    {
        auto osnova = DatovyPaket::nacti(domov.cesta(QStringLiteral("bin/Templates/vzorova_osnova.xml")));
        auto db = pripoj_databazi(QStringLiteral("naplneni"), kde);
        ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
        ASSERT_TRUE(napln_vzorovou_firmu(*db, *osnova).ok());
        odpoj_databazi(QStringLiteral("naplneni"));
    }

    dm->aktualni_firma = QStringLiteral("sdilena");
    ASSERT_TRUE(dm->otevri_databazi()) << zpravy.join('\n').toStdString();
    EXPECT_EQ(dm->titulek_firmy, QStringLiteral("2023    Vzorová firma"));
    // A second workstation opens the same company at the same time.
    {
        auto druha = pripoj_databazi(QStringLiteral("druha_stanice"), kde);
        EXPECT_TRUE(druha.ok()) << druha.chyba().toStdString();
        odpoj_databazi(QStringLiteral("druha_stanice"));
    }
    dm->zavri_databazi();

    // A wrong password is refused by the server and reported as a failed open.
    dm->heslo = QStringLiteral("spatne");
    EXPECT_FALSE(dm->otevri_databazi());
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Databázi se nepovedlo otevřít.")});
    // The password never reaches the settings file in the clear.
    QFile nastaveni(dm->soubor_nastaveni());
    ASSERT_TRUE(nastaveni.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(nastaveni.readAll()).contains(heslo));
}
