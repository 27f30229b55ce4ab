/*
 * Tests the ARES lookup below the command line. prenos_do_karty and vychozi_zatrzeni turn fetched
 * AresUdaje into card fields, zjisti_v_aresu fetches from the REST or the XML source against a
 * local HttpServer, the address builders place the IČO in a URL, ares_nastaveni reads the ARES
 * settings, and http_get cuts off endless or slow bodies. Successful lookups are compared field by
 * field and as a finished card. Failing servers must give fixed messages and empty values within a
 * time bound, and an invalid IČO must fail before any request.
 */
#include "ares_server.h"
#include "db/tdm.h"
#include "docasny_domov.h"
#include "gtest_qt.h"
#include "office/ares.h"
#include "office/ares_http.h"
#include "office/ares_zdroje.h"

#include <QElapsedTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

using namespace ares_test;

namespace {

// The exact texts zjisti_v_aresu puts in zpravy. Judging by TheXmlServicesFailEachOnItsOwn, the
// address text stands for the service giving name and address (darv_std in XML) and the DIČ text
// for darv_bas.
const QString nedostupna_adresa = QStringLiteral("Nedostupný ARES - Adresa.");
const QString nedostupne_dic = QStringLiteral("Nedostupný ARES - DIČ.");

// Points the lookup at the test server. The default 3000 ms is generous for local answers; the
// failure test passes a short limit so that timeouts stay quick.
AresNastaveni nastaveni(const HttpServer& server, AresZdroj zdroj, int limit_ms = 3000)
{
    AresNastaveni n;
    n.zdroj = zdroj;
    n.host = server.adresa();
    n.casovy_limit_ms = limit_ms;
    return n;
}

const char* nazev(AresZdroj zdroj)
{
    return zdroj == AresZdroj::Rest ? "REST" : "XML";
}

// Flattens a card into "KEY=value;" pairs in QMap key order, so two cards compare as one string
// and a mismatch prints readably; {FIRMA:X, ULICE:7} gives "FIRMA=X;ULICE=7;".
std::string vypis(const QMap<QString, QString>& karta)
{
    std::string text;
    for (auto i = karta.cbegin(); i != karta.cend(); ++i)
        text += (i.key() + QLatin1Char('=') + i.value() + QLatin1Char(';')).toStdString();
    return text;
}

using Karta = QMap<QString, QString>;

} // namespace

// The rules by which the ticked values become the card's fields.
TEST(AresPrenos, TickedValuesBuildTheCardFields)
{
    // The initializers follow the order name, street, house number, orientation number, town, part
    // of town, postcode, DIČ, as the expected cards show: Dlouhá, 1450 and 3a become the street
    // line "Dlouhá 1450/3a".
    const AresUdaje dlouha_3a{QStringLiteral("Stavby Dlouhá s.r.o."), QStringLiteral("Dlouhá"), QStringLiteral("1450"),
                              QStringLiteral("3a"), QStringLiteral("Praha"), QStringLiteral("Staré Město"),
                              QStringLiteral("11000"), QStringLiteral("CZ25596641")};
    // A village without a street whose part of town equals the town.
    const AresUdaje lhota{QStringLiteral("ZD Lhota"), {}, QStringLiteral("12"), {}, QStringLiteral("Lhota"),
                          QStringLiteral("Lhota"), QStringLiteral("58401"), QStringLiteral("CZ47114983")};
    const AresUdaje klouzovy{QStringLiteral("Farma Klouzovy"), {}, QStringLiteral("12"), {}, QStringLiteral("Chotěboř"),
                             QStringLiteral("Klouzovy"), QStringLiteral("58301"), {}};
    const AresUdaje pekarna{QStringLiteral("Pekárna \"U Mlýna\" s.r.o."), QStringLiteral("Nádražní"),
                            QStringLiteral("315"), {}, QStringLiteral("Kolín"), QStringLiteral("Kolín II"),
                            QStringLiteral("28002"), {}};
    // The part of town differs from the town only by spaces and the DIČ is blank, to test that
    // values are trimmed before they are compared or used.
    const AresUdaje prazdne_casti{QStringLiteral("Obec Lhota"), {}, QStringLiteral("1"), {}, QStringLiteral("Lhota"),
                                  QStringLiteral(" Lhota "), QStringLiteral("58401"), QStringLiteral("  ")};
    const AresUdaje jen_co{QStringLiteral("X"), {}, {}, QStringLiteral("7"), {}, {}, {}, {}};

    AresZatrzeni vse;
    vse.nazev = vse.ulice = vse.cp = vse.co = vse.obec = vse.castobce = vse.psc = vse.dic = true;
    AresZatrzeni jen_cp;
    jen_cp.cp = true;
    AresZatrzeni jen_co_zatrzeno;
    jen_co_zatrzeno.co = true;
    // Every box ticked except street, house number and orientation number.
    AresZatrzeni bez_adresy = vse;
    bez_adresy.ulice = bez_adresy.cp = bez_adresy.co = false;

    // Rules traced by the cases: the street line is street, space, house number, then "/" and the
    // orientation number; without a street, a part of town differing from the town, else the town,
    // starts the line (Klouzovy gives "Klouzovy 12"). OBEC is "town, part" unless the two are
    // equal, so Praha with Staré Město gives "Praha, Staré Město". A key whose value is empty or
    // unticked is left out of the card.
    const struct {
        const char* nazev;
        AresUdaje udaje;
        std::optional<AresZatrzeni> zatrzeni; // none: the dialog's default ticks
        Karta karta;
    } pripady[] = {
        {"Dlouhá 1450/3a, the part of town differs from the town", dlouha_3a, std::nullopt,
         {{"FIRMA", "Stavby Dlouhá s.r.o."}, {"ULICE", "Dlouhá 1450/3a"}, {"OBEC", "Praha, Staré Město"},
          {"PSC", "11000"}, {"DIC", "CZ25596641"}}},
        {"village: the town gives the street line, the same part of town is left out", lhota, std::nullopt,
         {{"FIRMA", "ZD Lhota"}, {"ULICE", "Lhota 12"}, {"OBEC", "Lhota"}, {"PSC", "58401"}, {"DIC", "CZ47114983"}}},
        {"village: a part of town of its own comes before the town", klouzovy, std::nullopt,
         {{"FIRMA", "Farma Klouzovy"}, {"ULICE", "Klouzovy 12"}, {"OBEC", "Chotěboř, Klouzovy"}, {"PSC", "58301"}}},
        {"name with quotes, no DPH element: DIČ untouched", pekarna, std::nullopt,
         {{"FIRMA", "Pekárna \"U Mlýna\" s.r.o."}, {"ULICE", "Nádražní 315"}, {"OBEC", "Kolín, Kolín II"},
          {"PSC", "28002"}}},
        {"blanks are no value, and a part of town equal to the town after trimming is left out", prazdne_casti,
         std::nullopt, {{"FIRMA", "Obec Lhota"}, {"ULICE", "Lhota 1"}, {"OBEC", "Lhota"}, {"PSC", "58401"}}},
        {"village with town and part unticked: the house number alone", lhota, jen_cp, {{"ULICE", "12"}}},
        {"the street ARES gave starts the line even when its box is unticked", dlouha_3a, jen_co_zatrzeno,
         {{"ULICE", "Dlouhá/3a"}}},
        {"an orientation number alone", jen_co, std::nullopt, {{"FIRMA", "X"}, {"ULICE", "7"}}},
        {"no address box ticked: the street stays", dlouha_3a, bez_adresy,
         {{"FIRMA", "Stavby Dlouhá s.r.o."}, {"OBEC", "Praha, Staré Město"}, {"PSC", "11000"}, {"DIC", "CZ25596641"}}},
        {"nothing ticked changes nothing", dlouha_3a, AresZatrzeni{}, {}},
        {"an empty answer ticks nothing", AresUdaje{}, std::nullopt, {}},
    };
    for (const auto& p : pripady) {
        // No ticks given means the ticks vychozi_zatrzeni derives from the values themselves, as
        // the dialog would preset them.
        const AresZatrzeni z = p.zatrzeni.value_or(vychozi_zatrzeni(p.udaje));
        EXPECT_EQ(vypis(prenos_do_karty(p.udaje, z)), vypis(p.karta)) << p.nazev;
    }
}

TEST(AresPrenos, DefaultTicksFollowTheValuesFound)
{
    const AresUdaje lhota{QStringLiteral("ZD Lhota"), {}, QStringLiteral("12"), {}, QStringLiteral("Lhota"),
                          QStringLiteral("Lhota"), QStringLiteral("58401"), {}};
    // For lhota only name, house number, town and postcode are expected: street, orientation
    // number and DIČ are empty, and the part of town is not ticked because it equals the town.
    AresZatrzeni ocekavane;
    ocekavane.nazev = ocekavane.cp = ocekavane.obec = ocekavane.psc = true;
    EXPECT_EQ(vychozi_zatrzeni(lhota), ocekavane);

    AresUdaje jina_cast = lhota;
    jina_cast.castobce = QStringLiteral("Lhotka");
    // Once the part of town differs from the town, its box is ticked by default.
    EXPECT_TRUE(vychozi_zatrzeni(jina_cast).castobce);
}

// Every value of a subject, and the card the dialog's default ticks make of it, the same
// from the REST service and from the two XML services.
TEST(AresZdroje, BothSourcesGiveTheSameValuesAndCard)
{
    // One server serves every subject over both sources, so the request count below covers the
    // whole loop.
    HttpServer server;
    nabidni_subjekty(server);
    const struct {
        QString ico;
        AresUdaje udaje;
        Karta karta;
    } subjekty[] = {
        {dlouha,
         {QStringLiteral("Stavby Dlouhá s.r.o."), QStringLiteral("Dlouhá"), QStringLiteral("1450"), QStringLiteral("3a"),
          QStringLiteral("Praha"), QStringLiteral("Staré Město"), QStringLiteral("11000"), QStringLiteral("CZ25596641")},
         {{"FIRMA", "Stavby Dlouhá s.r.o."}, {"ULICE", "Dlouhá 1450/3a"}, {"OBEC", "Praha, Staré Město"},
          {"PSC", "11000"}, {"DIC", "CZ25596641"}}},
        {vesnice,
         {QStringLiteral("Zemědělské družstvo Lhota"), {}, QStringLiteral("12"), {}, QStringLiteral("Lhota"),
          QStringLiteral("Lhota"), QStringLiteral("58401"), QStringLiteral("CZ47114983")},
         {{"FIRMA", "Zemědělské družstvo Lhota"}, {"ULICE", "Lhota 12"}, {"OBEC", "Lhota"}, {"PSC", "58401"},
          {"DIC", "CZ47114983"}}},
        {pekarna,
         {QStringLiteral("Pekárna \"U Mlýna\" s.r.o."), QStringLiteral("Nádražní"), QStringLiteral("315"), {},
          QStringLiteral("Kolín"), QStringLiteral("Kolín II"), QStringLiteral("28002"), {}},
         {{"FIRMA", "Pekárna \"U Mlýna\" s.r.o."}, {"ULICE", "Nádražní 315"}, {"OBEC", "Kolín, Kolín II"},
          {"PSC", "28002"}}},
        {neznamy, {}, {}},
    };
    for (const auto& s : subjekty) {
        for (const AresZdroj zdroj : {AresZdroj::Rest, AresZdroj::Xml}) {
            // The result is ok() even for the unknown IČO; not being found gives empty values, no
            // messages and an empty card rather than an error.
            const auto vysledek = zjisti_v_aresu(s.ico, nastaveni(server, zdroj));
            ASSERT_TRUE(vysledek.ok()) << vysledek.chyba().toStdString();
            const std::string kde = s.ico.toStdString() + " " + nazev(zdroj);
            EXPECT_TRUE(vysledek->zpravy.isEmpty()) << kde << ": " << vysledek->zpravy.join(' ').toStdString();
            // On a mismatch the raw answer from the server is printed to show what was parsed.
            EXPECT_EQ(vysledek->udaje, s.udaje) << kde << ": " << vysledek->odpoved.toStdString();
            EXPECT_EQ(vypis(prenos_do_karty(vysledek->udaje, vychozi_zatrzeni(vysledek->udaje))), vypis(s.karta)) << kde;
        }
    }
    // Four IČOs, each asked once over REST with one request and once over XML with two requests
    // (darv_std and darv_bas): 4 × (1 + 2) = 12.
    EXPECT_EQ(server.pocet_pozadavku(), 4 * 3);
}

// No answer, a wrong one or a late one gives the messages and empty values, within the
// time limit, whatever the server does.
TEST(AresZdroje, AFailingServerGivesTheMessagesAndEmptyValuesInTime)
{
    using Rezim = HttpServer::Rezim;
    // Each case prepares the server with priprav; the IČO defaults to dlouha. Cases marked
    // jen_rest run over REST only, on a server holding just the one answer they set.
    const struct {
        const char* nazev;
        std::function<void(HttpServer&)> priprav;
        QString ico = dlouha;
        bool jen_rest = false;
    } pripady[] = {
        {"HTTP 404 of a server without the service", [](HttpServer&) {}, QStringLiteral("11111111")},
        {"HTTP 500", [](HttpServer& s) { s.nastav_rezim(Rezim::Chyba500); }},
        {"a maintenance page instead of the answer", [](HttpServer& s) { s.nastav_rezim(Rezim::Smeti); }},
        {"no answer within the time limit", [](HttpServer& s) { s.nastav_rezim(Rezim::Mlcet); }},
        {"an answer trickling on past the time limit", [](HttpServer& s) { s.nastav_rezim(Rezim::Kapat); }},
        {"a chunked answer trickling on past the time limit", [](HttpServer& s) { s.nastav_rezim(Rezim::KapatPoKouskach); }},
        {"an endless chunked answer", [](HttpServer& s) { s.nastav_rezim(Rezim::Nekonecne); }},
        {"connection refused", [](HttpServer& s) { s.zavri(); }},
        {"JSON cut short",
         [](HttpServer& s) { s.odpovez(cesta_rest(dlouha), 200, HttpServer::data(QStringLiteral("ares/rest_25596641.json")).left(120)); },
         dlouha, true},
        {"JSON about another subject",
         [](HttpServer& s) { s.odpovez_souborem(cesta_rest(dlouha), QStringLiteral("ares/rest_jiny_subjekt.json")); },
         dlouha, true},
        {"a JSON array",
         [](HttpServer& s) { s.odpovez(cesta_rest(dlouha), 200, "[{\"ico\":\"25596641\"}]"); }, dlouha, true},
    };
    // Kept short so the cases that time out finish quickly; the bound below allows for two
    // requests each cut off at this limit.
    constexpr int limit_ms = 300;
    for (const auto& p : pripady) {
        for (const AresZdroj zdroj : {AresZdroj::Rest, AresZdroj::Xml}) {
            if (p.jen_rest && zdroj == AresZdroj::Xml)
                continue;
            // A fresh server for each run, so a mode or a closed socket cannot carry over into the
            // next case.
            HttpServer server;
            if (!p.jen_rest)
                nabidni_subjekty(server);
            // The address is taken before priprav because the connection-refused case closes the
            // server; setting it again on n keeps the address the server had while it was
            // listening.
            const QString host = server.adresa();
            p.priprav(server);
            AresNastaveni n = nastaveni(server, zdroj, limit_ms);
            n.host = host;
            QElapsedTimer cas;
            cas.start();
            const auto vysledek = zjisti_v_aresu(p.ico, n);
            const qint64 trvani = cas.elapsed();
            const std::string kde = std::string(p.nazev) + " " + nazev(zdroj);
            // Even a failing server is not an error of the lookup: the result is ok() and the
            // failure shows in zpravy.
            ASSERT_TRUE(vysledek.ok()) << kde << ": " << vysledek.chyba().toStdString();
            // REST makes one request and can lose only the address; XML makes two, both fail, and
            // both messages appear in that order.
            const QStringList zpravy = zdroj == AresZdroj::Rest ? QStringList{nedostupna_adresa}
                                                                : QStringList{nedostupna_adresa, nedostupne_dic};
            EXPECT_EQ(vysledek->zpravy, zpravy) << kde;
            EXPECT_EQ(vysledek->udaje, AresUdaje{}) << kde;
            // Two requests at most, each cut off at the limit.
            EXPECT_LT(trvani, 2 * limit_ms + 1500) << kde;
        }
    }
}

TEST(AresZdroje, TheXmlServicesFailEachOnItsOwn)
{
    HttpServer server;
    nabidni_subjekty(server);
    // Only darv_bas fails, so only the DIČ is lost; darv_std still gives the street.
    server.odpovez(cesta_bas(dlouha), 500, "chyba", "text/plain");
    auto vysledek = zjisti_v_aresu(dlouha, nastaveni(server, AresZdroj::Xml));
    ASSERT_TRUE(vysledek.ok());
    EXPECT_EQ(vysledek->zpravy, QStringList{nedostupne_dic});
    EXPECT_EQ(vysledek->udaje.ulice, QStringLiteral("Dlouhá"));
    EXPECT_TRUE(vysledek->udaje.dic.isEmpty());

    // A maintenance page from darv_std costs the name and the address, while darv_bas still gives
    // the DIČ, so the XML source fills its values from each service separately.
    server.odpovez(cesta_std(vesnice), 200, "<html>Údržba</html>", "text/html");
    vysledek = zjisti_v_aresu(vesnice, nastaveni(server, AresZdroj::Xml));
    ASSERT_TRUE(vysledek.ok());
    EXPECT_EQ(vysledek->zpravy, QStringList{nedostupna_adresa});
    EXPECT_TRUE(vysledek->udaje.nazev.isEmpty());
    EXPECT_TRUE(vysledek->udaje.obec.isEmpty());
    EXPECT_EQ(vysledek->udaje.dic, QStringLiteral("CZ47114983"));
}

TEST(AresZdroje, AnIcoThatIsNotEightDigitsNeverReachesTheServer)
{
    HttpServer server;
    nabidni_subjekty(server);
    // Only exactly eight ASCII digits pass: the cases cover seven and nine digits, a letter, an
    // empty string, leading, trailing and inner spaces, symbols and non-ASCII digits.
    const QString spatna[] = {
        QStringLiteral("2559664"),   QStringLiteral("255966411"), QStringLiteral("2559664a"),
        QString(),                   QStringLiteral(" 2559664"),  QStringLiteral("25596641 "),
        QStringLiteral("2559 641"),  QStringLiteral("2559/641"),  QStringLiteral("25596?41"),
        QStringLiteral("٢٥٥٩٦٦٤١"), // eight Arabic-Indic digits
    };
    for (const QString& ico : spatna) {
        for (const AresZdroj zdroj : {AresZdroj::Rest, AresZdroj::Xml}) {
            const auto vysledek = zjisti_v_aresu(ico, nastaveni(server, zdroj));
            EXPECT_FALSE(vysledek.ok()) << ico.toStdString();
            // An invalid IČO is the one case where the result is not ok(), with this fixed message
            // for both sources.
            EXPECT_EQ(vysledek.chyba(), QStringLiteral("IČO musí mít přesně 8 číslic.")) << ico.toStdString();
        }
    }
    // On failure the requests that did arrive are listed.
    EXPECT_EQ(server.pocet_pozadavku(), 0) << server.pozadavky().join(' ').toStdString();
}

TEST(AresZdroje, AddressesKeepTheHostsBasePathAndEncodeTheIco)
{
    // The host's own base path is kept and a trailing slash does not double; the IČO is
    // percent-encoded, so "1&ico=2#x" becomes 1%26ico%3D2%23x and cannot add a second ico
    // parameter or a fragment, and "1/2" cannot add a path segment.
    const struct {
        QUrl adresa;
        const char* ocekavana;
    } pripady[] = {
        {adresa_rest(QStringLiteral("https://ares.gov.cz"), QStringLiteral("25596641")),
         "https://ares.gov.cz/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/25596641"},
        {adresa_rest(QStringLiteral("http://zrcadlo.example:8080/ares/"), QStringLiteral("1/2?3#4 5")),
         "http://zrcadlo.example:8080/ares/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/1%2F2%3F3%234%205"},
        {adresa_xml_standard(QStringLiteral("https://wwwinfo.mfcr.cz"), QStringLiteral("25596641")),
         "https://wwwinfo.mfcr.cz/cgi-bin/ares/darv_std.cgi?ico=25596641"},
        {adresa_xml_zakladni(QStringLiteral("https://wwwinfo.mfcr.cz/"), QStringLiteral("1&ico=2#x")),
         "https://wwwinfo.mfcr.cz/cgi-bin/ares/darv_bas.cgi?ico=1%26ico%3D2%23x"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(p.adresa.toString(QUrl::FullyEncoded), QString::fromUtf8(p.ocekavana));
}

TEST(AresNastaveni, SourceHostAndTimeLimitComeFromTheSettings)
{
    // Defaults are REST, the host that goes with the source, and 10000 ms. Zdroj matches "xml" in
    // any case, and Timeout is in seconds with a comma or a point, so "2,5" gives 2500 and "0.3"
    // gives 300. An unknown source, a blank host, an unreadable limit or zero falls back to the
    // default.
    const struct {
        const char* nazev;
        QList<QPair<QString, QString>> ini;
        AresZdroj zdroj;
        const char* host;
        int limit_ms;
    } pripady[] = {
        {"nothing set", {}, AresZdroj::Rest, "https://ares.gov.cz", 10000},
        {"XML", {{"Zdroj", "XML"}}, AresZdroj::Xml, "https://wwwinfo.mfcr.cz", 10000},
        {"all set, decimal comma",
         {{"Zdroj", "xml"}, {"Host", "http://127.0.0.1:9"}, {"Timeout", "2,5"}},
         AresZdroj::Xml, "http://127.0.0.1:9", 2500},
        {"decimal point", {{"Timeout", "0.3"}}, AresZdroj::Rest, "https://ares.gov.cz", 300},
        {"unknown source, empty host, nonsense limits",
         {{"Zdroj", "SOAP"}, {"Host", " "}, {"Timeout", "deset"}}, AresZdroj::Rest, "https://ares.gov.cz", 10000},
        {"no limit is no limit", {{"Timeout", "0"}}, AresZdroj::Rest, "https://ares.gov.cz", 10000},
    };
    for (const auto& p : pripady) {
        // Each case writes into its own temporary home, so settings from one case cannot reach the
        // next.
        DocasnyDomov domov;
        Tdm dm(domov.prostredi());
        for (const auto& [klic, hodnota] : p.ini)
            dm.zapis_nastaveni(QStringLiteral("ARES"), klic, hodnota);
        const AresNastaveni n = ares_nastaveni();
        EXPECT_EQ(n.zdroj, p.zdroj) << p.nazev;
        EXPECT_EQ(n.host, QString::fromUtf8(p.host)) << p.nazev;
        EXPECT_EQ(n.casovy_limit_ms, p.limit_ms) << p.nazev;
    }
}

// A server streaming a body without end is cut off once the answer passes its size cap, long
// before the time limit; one trickling in chunks is cut off at the limit.
TEST(AresHttp, AnEndlessOrTricklingBodyIsCutOff)
{
    using Rezim = HttpServer::Rezim;
    // nejdele_ms is the most a run may take: the endless body has a 10000 ms limit yet must end
    // within 5000 ms because of the size cap, while the trickle is only stopped by its 300 ms
    // limit.
    const struct {
        const char* nazev;
        Rezim rezim;
        int limit_ms;
        qint64 nejdele_ms;
    } pripady[] = {
        {"endless", Rezim::Nekonecne, 10000, 5000},
        {"trickle in chunks", Rezim::KapatPoKouskach, 300, 1500},
    };
    for (const auto& p : pripady) {
        HttpServer server;
        server.nastav_rezim(p.rezim);
        QElapsedTimer cas;
        cas.start();
        const auto odpoved = http_get(QUrl(server.adresa() + QStringLiteral("/x")), p.limit_ms);
        // Both bodies are rejected as a whole; http_get returns no value rather than a partial
        // answer.
        EXPECT_FALSE(odpoved.has_value()) << p.nazev;
        EXPECT_LT(cas.elapsed(), p.nejdele_ms) << p.nazev;
        // The answer cap is 4 MB; what the server got out beyond it sat in buffers on the way.
        EXPECT_LT(server.odeslano(), 16 * 1024 * 1024) << p.nazev;
    }
}
