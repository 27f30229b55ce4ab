/*
 * Runs the ares command through spust against a local HttpServer that nabidni_subjekty stocks with
 * the register's answers, and checks the exit code, the printed card and the error stream of each
 * run. The first test asks for each known and the unknown IČO once over REST and once with --xml,
 * and also puts the options before the IČO. The second sets the server to fail and expects exit
 * code 1, empty fields and one message per failed service. The third feeds malformed argument
 * lists and expects exit code 2 with no request reaching the server.
 */
#include "ares_server.h"
#include "cli/beh_cli.h"
#include "gtest_qt.h"

#include <gtest/gtest.h>

using namespace ares_test;

namespace {

// Builds the exact standard output of a run: five KEY=value lines in the fixed order FIRMA, ULICE,
// OBEC, PSC, DIC, each ending in a newline. An empty argument still yields its line, so a subject
// that is not a VAT payer ends with "DIC=\n".
QString karta(const char* firma, const char* ulice, const char* obec, const char* psc, const char* dic)
{
    return QStringLiteral("FIRMA=%1\nULICE=%2\nOBEC=%3\nPSC=%4\nDIC=%5\n")
        .arg(QString::fromUtf8(firma), QString::fromUtf8(ulice), QString::fromUtf8(obec), QString::fromUtf8(psc),
             QString::fromUtf8(dic));
}

} // namespace

TEST(TarvelCliAres, PrintsTheCardFieldsFromEitherSource)
{
    HttpServer server;
    nabidni_subjekty(server);
    const struct {
        QString ico;
        QString vystup;
        // Set only for the IČO the register does not know; that run still ends with 0 and prints
        // all five keys empty, but its error stream must carry the not-found text.
        bool nenalezen = false;
    } pripady[] = {
        {dlouha, karta("Stavby Dlouhá s.r.o.", "Dlouhá 1450/3a", "Praha, Staré Město", "11000", "CZ25596641")},
        {vesnice, karta("Zemědělské družstvo Lhota", "Lhota 12", "Lhota", "58401", "CZ47114983")},
        {pekarna, karta("Pekárna \"U Mlýna\" s.r.o.", "Nádražní 315", "Kolín, Kolín II", "28002", "")},
        {neznamy, karta("", "", "", "", ""), true},
    };
    for (const auto& p : pripady) {
        // Each case runs twice, REST first and then with --xml, so both sources must print a
        // byte-identical card; kde labels any failure with the IČO and the source.
        for (const bool xml : {false, true}) {
            QStringList argumenty{QStringLiteral("ares"), p.ico, QStringLiteral("--host"), server.adresa()};
            if (xml)
                argumenty << QStringLiteral("--xml");
            const Beh beh = spust(argumenty);
            const std::string kde = p.ico.toStdString() + (xml ? " XML" : " REST");
            EXPECT_EQ(beh.kod, 0) << kde << ": " << beh.chyby.toStdString();
            EXPECT_EQ(beh.vystup, p.vystup) << kde;
            // Comparing contains() with nenalezen checks both directions: the not-found text
            // appears for the unknown IČO and never for the three known ones.
            EXPECT_EQ(beh.chyby.contains(QStringLiteral("v AREsu není")), p.nenalezen) << kde << ": " << beh.chyby.toStdString();
        }
    }
    // The options may come before the IČO.
    const Beh beh = spust({QStringLiteral("ares"), QStringLiteral("--xml"), QStringLiteral("--host"), server.adresa(), vesnice});
    EXPECT_EQ(beh.kod, 0);
    EXPECT_EQ(beh.vystup, karta("Zemědělské družstvo Lhota", "Lhota 12", "Lhota", "58401", "CZ47114983"));
}

TEST(TarvelCliAres, AnUnreachableRegisterEndsWithOneAndEmptyFields)
{
    HttpServer server;
    // In Chyba500 mode the server answers every request with an error, so no service gives a
    // usable answer.
    server.nastav_rezim(HttpServer::Rezim::Chyba500);
    const Beh rest = spust({QStringLiteral("ares"), dlouha, QStringLiteral("--host"), server.adresa()});
    // A failed lookup is exit code 1, not 2, and still prints all five keys with empty values.
    EXPECT_EQ(rest.kod, 1);
    EXPECT_EQ(rest.vystup, karta("", "", "", "", ""));
    EXPECT_EQ(rest.chyby, QStringLiteral("Nedostupný ARES - Adresa.\n"));

    // The XML source asks two services, so it reports two lines: the address message first, then
    // the DIČ message.
    const Beh xml = spust({QStringLiteral("ares"), dlouha, QStringLiteral("--host"), server.adresa(), QStringLiteral("--xml")});
    EXPECT_EQ(xml.kod, 1);
    EXPECT_EQ(xml.chyby, QStringLiteral("Nedostupný ARES - Adresa.\nNedostupný ARES - DIČ.\n"));
}

TEST(TarvelCliAres, WrongUsageEndsWithTwoAndAsksNothing)
{
    HttpServer server;
    nabidni_subjekty(server);
    const QString host = server.adresa();
    const struct {
        const char* nazev;
        QStringList argumenty;
        // Only a fragment of the expected error text, so a case passes whatever else the message
        // says.
        const char* zprava;
    } pripady[] = {
        {"no IČO", {"ares"}, "Použití"},
        {"only options", {"ares", "--xml", "--host", host}, "Použití"},
        {"two IČOs", {"ares", dlouha, vesnice, "--host", host}, "Použití"},
        {"unknown option", {"ares", dlouha, "--json", "--host", host}, "Použití"},
        {"--host without a value", {"ares", dlouha, "--host"}, "--host"},
        {"--host not a web address", {"ares", dlouha, "--host", "ftp://127.0.0.1/"}, "--host"},
        {"seven digits", {"ares", "2559664", "--host", host}, "8 číslic"},
        {"a letter", {"ares", "2559664a", "--host", host}, "8 číslic"},
    };
    for (const auto& p : pripady) {
        const Beh beh = spust(p.argumenty);
        EXPECT_EQ(beh.kod, 2) << p.nazev;
        EXPECT_TRUE(beh.vystup.isEmpty()) << p.nazev;
        EXPECT_TRUE(beh.chyby.contains(QString::fromUtf8(p.zprava))) << p.nazev << ": " << beh.chyby.toStdString();
    }
    // No request after all eight cases shows the arguments are checked before anything is sent,
    // even in the cases that pass a valid --host.
    EXPECT_EQ(server.pocet_pozadavku(), 0);
}
