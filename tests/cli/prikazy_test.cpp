#include "cli/argumenty.h"
#include "cli/beh_cli.h"
#include "cli/prikaz.h"
#include "gtest_qt.h"

#include <QFileInfo>
#include <gtest/gtest.h>


TEST(TarvelCli, VersionHelpAndWrongUsage)
{
    const Beh verze = spust({QStringLiteral("--version")});
    EXPECT_EQ(verze.kod, 0);
    EXPECT_EQ(verze.vystup, QStringLiteral("tarvel-cli " TARVEL_VERZE "\n"));

    for (const char* napoveda : {"help", "--help"}) {
        const Beh beh = spust({QString::fromLatin1(napoveda)});
        EXPECT_EQ(beh.kod, 0) << napoveda;
        EXPECT_TRUE(beh.vystup.contains(QStringLiteral("--version"))) << napoveda;
    }

    for (const QStringList& spatne : {QStringList{}, QStringList{QStringLiteral("neznamy")}}) {
        const Beh beh = spust(spatne);
        EXPECT_EQ(beh.kod, 2);
        EXPECT_TRUE(beh.vystup.isEmpty());
        EXPECT_TRUE(beh.chyby.contains(QStringLiteral("Použití"))) << beh.chyby.toStdString();
    }
}

// Every row of the table answers --help with its usage and refuses what does not fit its
// syntax before it touches anything (no company is named here, so none could be opened).
TEST(TarvelCli, EveryCommandAnswersHelpAndRefusesWrongUsage)
{
    for (const Prikaz& p : tabulka_prikazu()) {
        const QStringList slova = p.nazev.split(QLatin1Char(' '));
        const std::string kde = p.nazev.toStdString();
        const QString pouziti = QStringLiteral("Použití: tarvel-cli ") + p.pouziti() + QLatin1Char('\n');

        const Beh napoveda = spust(slova + QStringList{QStringLiteral("--help")});
        EXPECT_EQ(napoveda.kod, 0) << kde;
        EXPECT_EQ(napoveda.vystup, pouziti + p.popis + QLatin1Char('\n')) << kde;
        EXPECT_TRUE(napoveda.chyby.isEmpty()) << kde;

        const Beh neznama = spust(slova + QStringList{QStringLiteral("--neznama-volba")});
        EXPECT_EQ(neznama.kod, 2) << kde;
        EXPECT_TRUE(neznama.vystup.isEmpty()) << kde;
        EXPECT_EQ(neznama.chyby, QStringLiteral("Neznámá volba --neznama-volba.\n") + pouziti) << kde;

        const Syntaxe syntaxe = p.uplna_syntaxe();
        if (syntaxe.pozicni.isEmpty())
            continue;
        const Beh bez_argumentu = spust(slova);
        EXPECT_EQ(bez_argumentu.kod, 2) << kde;
        EXPECT_TRUE(bez_argumentu.chyby.startsWith(QStringLiteral("Chybí argument"))) << kde;
        EXPECT_TRUE(bez_argumentu.chyby.endsWith(QStringLiteral(".\n") + pouziti)) << kde;
    }
}

TEST(TarvelCli, AGroupWithoutOneOfItsCommandsListsThem)
{
    const Beh napoveda = spust({QStringLiteral("db"), QStringLiteral("--help")});
    EXPECT_EQ(napoveda.kod, 0);
    EXPECT_EQ(napoveda.vystup, QStringLiteral("Použití: tarvel-cli db create [--sample] [--ico N] [--rok R] [--platce-dph] [--nazev TEXT] [--osnova] SOUBOR\n"
                                              "       tarvel-cli db info SOUBOR\n"
                                              "       tarvel-cli db upgrade SOUBOR\n"));
    const Beh chybi = spust({QStringLiteral("rada")});
    EXPECT_EQ(chybi.kod, 2);
    EXPECT_TRUE(chybi.chyby.startsWith(QStringLiteral("Chybí příkaz skupiny rada.\nPoužití: tarvel-cli rada dalsi ")))
        << chybi.chyby.toStdString();
    const Beh neznamy = spust({QStringLiteral("rada"), QStringLiteral("smaz"), QStringLiteral("FV1")});
    EXPECT_EQ(neznamy.kod, 2);
    EXPECT_TRUE(neznamy.chyby.startsWith(QStringLiteral("Neznámý příkaz: rada smaz\n"))) << neznamy.chyby.toStdString();
}

TEST(ArgumentyCli, ReadsOptionsAnywhereAndRefusesWhatDoesNotFit)
{
    const Syntaxe syntaxe{{{QStringLiteral("KLÍČ")}, {QStringLiteral("ČÍSLO"), DruhHodnoty::CeleCislo}},
                          {{QStringLiteral("--pocet"), QStringLiteral("N"), DruhHodnoty::CeleCislo},
                           {QStringLiteral("--datum"), QStringLiteral("D"), DruhHodnoty::Datum},
                           {QStringLiteral("--puvod"), QStringLiteral("PŮVOD"), DruhHodnoty::NeprazdnyText},
                           {QStringLiteral("--sql"), QStringLiteral("SELECT"), DruhHodnoty::Text, true},
                           {QStringLiteral("--promenna"), QStringLiteral("P"), DruhHodnoty::Text, false, true},
                           {QStringLiteral("--xml")}}};
    EXPECT_EQ(syntaxe.text(), QStringLiteral("[--pocet N] [--datum D] [--puvod PŮVOD] --sql SELECT [--promenna P]... "
                                             "[--xml] KLÍČ ČÍSLO"));

    const auto a = rozloz_argumenty(syntaxe, {"--xml", "FV1", "--sql", "--x", "-5", "--promenna", "a=1", "--datum",
                                              "29.2.2024", "--promenna", "b=2"});
    ASSERT_TRUE(a.ok()) << a.chyba().toStdString();
    EXPECT_EQ(a->text(QStringLiteral("KLÍČ")), QStringLiteral("FV1"));
    EXPECT_EQ(a->cislo(QStringLiteral("ČÍSLO")), -5) << "a single dash is a value";
    EXPECT_EQ(a->text(QStringLiteral("--sql")), QStringLiteral("--x")) << "an option's value may look like an option";
    EXPECT_TRUE(a->ma(QStringLiteral("--xml")));
    EXPECT_FALSE(a->ma(QStringLiteral("--pocet")));
    EXPECT_EQ(a->cislo(QStringLiteral("--pocet"), 1), 1);
    EXPECT_EQ(a->datum(QStringLiteral("--datum"), {}), QDate(2024, 2, 29));
    EXPECT_EQ(a->vsechny(QStringLiteral("--promenna")), (QStringList{"a=1", "b=2"}));

    const struct {
        const char* nazev;
        QStringList argumenty;
        const char* chyba;
    } spatne[] = {
        {"unknown option", {"FV1", "1", "--sql", "S", "--json"}, "Neznámá volba --json."},
        {"option without its value", {"FV1", "1", "--sql"}, "Volba --sql potřebuje hodnotu SELECT."},
        {"required option missing", {"FV1", "1"}, "Chybí volba --sql."},
        {"positional missing", {"FV1", "--sql", "S"}, "Chybí argument: příkaz má argumenty KLÍČ ČÍSLO, počet zadaných: 1."},
        {"no positional", {"--sql", "S"}, "Chybí argumenty KLÍČ ČÍSLO."},
        {"one positional too many", {"FV1", "1", "2", "--sql", "S"}, "Nadbytečný argument „2“."},
        {"option twice", {"FV1", "1", "--sql", "S", "--pocet", "1", "--pocet", "2"}, "Volba --pocet je zadána víckrát."},
        {"number that is not", {"FV1", "1", "--sql", "S", "--pocet", "x"}, "Volba --pocet potřebuje celé číslo, ne „x“."},
        {"positional number that is not", {"FV1", "jedna", "--sql", "S"}, "Argument ČÍSLO potřebuje celé číslo, ne „jedna“."},
        {"no such day", {"FV1", "1", "--sql", "S", "--datum", "31.2.2023"},
         "Volba --datum potřebuje datum d.m.rrrr, ne „31.2.2023“."},
        {"ISO date", {"FV1", "1", "--sql", "S", "--datum", "2023-01-01"},
         "Volba --datum potřebuje datum d.m.rrrr, ne „2023-01-01“."},
        {"empty origin", {"FV1", "1", "--sql", "S", "--puvod", " "}, "Volba --puvod potřebuje neprázdnou hodnotu."},
    };
    for (const auto& p : spatne) {
        const auto vysledek = rozloz_argumenty(syntaxe, p.argumenty);
        EXPECT_FALSE(vysledek.ok()) << p.nazev;
        EXPECT_EQ(vysledek.chyba(), QString::fromUtf8(p.chyba)) << p.nazev;
    }
}

// A repeated positional argument takes what the others leave, wherever options stand.
TEST(ArgumentyCli, ARepeatedPositionalTakesWhatTheOthersLeave)
{
    const Syntaxe syntaxe{{{QStringLiteral("DRUH")}, {QStringLiteral("ČÍSLO"), DruhHodnoty::CeleCislo, true}, {QStringLiteral("SOUBOR")}},
                          {{QStringLiteral("--xml")}}};
    EXPECT_EQ(syntaxe.text(), QStringLiteral("[--xml] DRUH ČÍSLO... SOUBOR"));
    const struct {
        const char* nazev;
        QStringList argumenty;
        QStringList cisla;
        const char* chyba;
    } pripady[] = {
        {"one value", {"FV", "1", "f.fdb"}, {"1"}, nullptr},
        {"several values around an option", {"FV", "1", "--xml", "2", "3", "f.fdb"}, {"1", "2", "3"}, nullptr},
        {"none", {"FV", "f.fdb"}, {}, "Chybí argument: příkaz má argumenty DRUH ČÍSLO SOUBOR, počet zadaných: 2."},
        {"each value checked", {"FV", "1", "x", "f.fdb"}, {}, "Argument ČÍSLO potřebuje celé číslo, ne „x“."},
    };
    for (const auto& p : pripady) {
        const auto a = rozloz_argumenty(syntaxe, p.argumenty);
        if (p.chyba) {
            EXPECT_EQ(a.chyba(), QString::fromUtf8(p.chyba)) << p.nazev;
            continue;
        }
        ASSERT_TRUE(a.ok()) << p.nazev << ": " << a.chyba().toStdString();
        EXPECT_EQ(a->text(QStringLiteral("DRUH")), QStringLiteral("FV")) << p.nazev;
        EXPECT_EQ(a->vsechny(QStringLiteral("ČÍSLO")), p.cisla) << p.nazev;
        EXPECT_EQ(a->text(QStringLiteral("SOUBOR")), QStringLiteral("f.fdb")) << p.nazev;
    }
}

TEST(ArgumentyCli, TheCompanyIsALocalFileOrAFileOnAServer)
{
    qputenv("ISC_USER", "UCETNI");
    qputenv("ISC_PASSWORD", "tajne");
    const struct {
        const char* text;
        const char* server;
        const char* port;
        const char* soubor;
    } pripady[] = {
        {"/data/firma.fdb", "", "3050", "/data/firma.fdb"},
        {"server/3051:/data/firma.fdb", "server", "3051", "/data/firma.fdb"},
        {"server:/data/firma.fdb", "server", "3050", "/data/firma.fdb"},
        {"192.168.1.5/3050:C:\\Data\\FIRMA.FDB", "192.168.1.5", "3050", "C:\\Data\\FIRMA.FDB"},
        {"C:\\Data\\FIRMA.FDB", "", "3050", nullptr}, // a drive letter, not a host
        {"firma.fdb", "", "3050", nullptr},
    };
    for (const auto& p : pripady) {
        const UmisteniDatabaze kde = umisteni_firmy(QString::fromUtf8(p.text));
        EXPECT_EQ(kde.server, QString::fromUtf8(p.server)) << p.text;
        EXPECT_EQ(kde.port, QString::fromUtf8(p.port)) << p.text;
        if (p.soubor)
            EXPECT_EQ(kde.soubor, QString::fromUtf8(p.soubor)) << p.text;
        else
            EXPECT_TRUE(QFileInfo(kde.soubor).isAbsolute() && kde.soubor.endsWith(QString::fromUtf8(p.text))) << p.text;
        EXPECT_EQ(kde.uzivatel, QStringLiteral("UCETNI")) << p.text;
        EXPECT_EQ(kde.heslo, QStringLiteral("tajne")) << p.text;
    }
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
}
