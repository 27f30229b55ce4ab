/*
 * Tests the program settings. The validator chyby_nastaveni_programu is run on the folders, the
 * port and the server login. otestuj_pripojeni is run against a scratch database in a temporary
 * home. Each check case copies one valid NastaveniProgramu and applies a lambda to it, so it
 * differs from the valid state only where the lambda changes it.
 */
#include "db/nastaveni_programu.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString docasne = QStringLiteral("Složka Dočasné soubory musí existovat.");
const QString logy = QStringLiteral("Složka Logovací soubory musí existovat.");
const QString archiv = QStringLiteral("Složka Archiv FV musí existovat.");
const QString data = QStringLiteral("Složka Data nesmí být prázdná.");
const QString port_prazdny = QStringLiteral("Port serveru nesmí být prázdný.");
const QString port_spatny = QStringLiteral("Port serveru musí být číslo od 1 do 65535.");
const QString uzivatel = QStringLiteral("Uživatel serveru nesmí být prázdný.");
const QString heslo = QStringLiteral("Heslo serveru nesmí být prázdné.");

} // namespace

TEST(NastaveniProgramu, ChecksGiveTheirMessagesInOrder)
{
    // Every local folder points at this one temporary directory, which exists for as long as the
    // test runs.
    QTemporaryDir koren;
    const QString slozka = koren.path();
    NastaveniProgramu platne;
    platne.data = QStringLiteral("\\\\server\\data"); // need not exist here: it may be the server's
    platne.docasne = platne.logy = platne.vystupy = platne.zalohy = platne.archiv_fv = slozka;
    platne.port = QStringLiteral("3050");
    platne.uzivatel = QStringLiteral("SYSDBA");
    platne.heslo = QStringLiteral("x");
    // Folders must exist once blanks are trimmed, and a trailing slash is allowed. A file does not
    // count as a folder. The port must be digits from 1 to 65535. The user is trimmed but the
    // password is not. In the last case the messages come in field order, not in the order of the
    // edits.
    const struct {
        const char* pripad;
        std::function<void(NastaveniProgramu&)> zmena;
        QStringList chyby;
    } pripady[] = {
        {"all good", [](NastaveniProgramu&) {}, {}},
        {"a folder with a trailing slash", [&](NastaveniProgramu& n) { n.logy = slozka + QLatin1Char('/'); }, {}},
        {"missing temporary folder", [&](NastaveniProgramu& n) { n.docasne = slozka + QStringLiteral("/chybi"); }, {docasne}},
        {"a file is no folder", [&](NastaveniProgramu& n) { n.archiv_fv = QStringLiteral("/etc/hostname"); }, {archiv}},
        {"empty log folder", [](NastaveniProgramu& n) { n.logy = QStringLiteral("  "); }, {logy}},
        {"blank data folder", [](NastaveniProgramu& n) { n.data = QStringLiteral(" "); }, {data}},
        {"no port", [](NastaveniProgramu& n) { n.port.clear(); }, {port_prazdny}},
        {"port of five digits", [](NastaveniProgramu& n) { n.port = QStringLiteral("30500"); }, {}},
        {"port out of range", [](NastaveniProgramu& n) { n.port = QStringLiteral("70000"); }, {port_spatny}},
        {"port not a number", [](NastaveniProgramu& n) { n.port = QStringLiteral("30a"); }, {port_spatny}},
        {"a password of blanks is a password", [](NastaveniProgramu& n) { n.heslo = QStringLiteral("  "); }, {}},
        {"everything missing, in order",
         [&](NastaveniProgramu& n) {
             n.heslo.clear();
             n.uzivatel = QStringLiteral(" ");
             n.port.clear();
             n.data.clear();
             n.logy.clear();
             n.docasne.clear();
         },
         {docasne, logy, data, port_prazdny, uzivatel, heslo}},
    };
    for (const auto& p : pripady) {
        NastaveniProgramu n = platne;
        p.zmena(n);
        EXPECT_EQ(chyby_nastaveni_programu(n), p.chyby) << p.pripad;
    }
}

TEST(NastaveniProgramu, TestCreatesAndDropsTheScratchDatabaseLocally)
{
    // DocasnyDomov provides a scratch environment for Tdm. chyba_prostredi stays empty when that
    // environment could be set up.
    DocasnyDomov domov;
    Tdm dm(domov.prostredi());
    ASSERT_TRUE(dm.chyba_prostredi.isEmpty()) << dm.chyba_prostredi.toStdString();
    NastaveniProgramu n = nastaveni_programu(dm);
    // A trailing slash on the data folder must not give a doubled separator in the path of the
    // scratch file.
    n.data += QLatin1Char('/');
    const QString soubor = zkusebni_databaze(n).soubor;
    EXPECT_EQ(soubor, dm.dir_data + QStringLiteral("/Smaz_me_0425548545245154.fdb"));
    // The connection test runs under the temporary connection name. Afterwards neither the scratch
    // file nor that connection may remain.
    const Stav test = otestuj_pripojeni(n, Tdm::jmeno_spojeni_temp);
    EXPECT_TRUE(test.ok()) << test.chyba().toStdString();
    EXPECT_FALSE(QFileInfo::exists(soubor));
    EXPECT_FALSE(QSqlDatabase::contains(Tdm::jmeno_spojeni_temp));

    // A data folder that does not exist makes the connection test fail.
    n.data = dm.dir_data + QStringLiteral("/chybi");
    EXPECT_FALSE(otestuj_pripojeni(n, Tdm::jmeno_spojeni_temp).ok());
}
