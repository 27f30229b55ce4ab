/*
 * Builds the register's request addresses and carries out the two sources' look-ups. The REST
 * source makes one request and reads a JSON subject, accepting it only when its ico equals the one
 * asked. The XML source makes two requests, one for the name and seat and one for the VAT number,
 * and takes values out of the text by searching for tags. Each request that fails adds its fixed
 * message, and the values that did arrive stay. The body of the first request is kept as the raw
 * answer.
 */
#include "office/ares_zdroje.h"

#include "office/ares_http.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QString nedostupna_adresa = QStringLiteral("Nedostupný ARES - Adresa.");
const QString nedostupne_dic = QStringLiteral("Nedostupný ARES - DIČ.");

QUrl na_hostu(const QString& host, const QString& cesta, const QString& dotaz = {})
{
    QUrl adresa(host.trimmed(), QUrl::StrictMode);
    QString zaklad = adresa.path(QUrl::FullyEncoded);
    while (zaklad.endsWith(QLatin1Char('/')))
        zaklad.chop(1);
    adresa.setPath(zaklad + cesta, QUrl::StrictMode);
    // Any query or fragment written into the host setting is replaced; an empty query leaves none
    // at all.
    adresa.setQuery(dotaz.isEmpty() ? QString() : dotaz, QUrl::StrictMode);
    adresa.setFragment(QString());
    return adresa;
}

QString zakoduj(const QString& ico)
{
    // Percent-encoding keeps the path and query well formed whatever text is passed.
    return QString::fromLatin1(QUrl::toPercentEncoding(ico));
}

// Numbers come as JSON numbers, but a text is taken as it is.
QString text_hodnoty(const QJsonValue& hodnota)
{
    if (hodnota.isString())
        return hodnota.toString();
    // A JSON number 123 gives "123" rather than "123.0".
    if (hodnota.isDouble())
        return QString::number(hodnota.toInteger());
    return {};
}

QString psc_z_json(const QJsonValue& hodnota)
{
    if (hodnota.isDouble())
        return QStringLiteral("%1").arg(hodnota.toInteger(), 5, 10, QLatin1Char('0'));
    return text_hodnoty(hodnota);
}

// The text between the first opening tag and the next closing one; empty when either is missing.
QString mezi(const QString& text, const QString& otevreni, const QString& zavreni)
{
    // Only the first occurrence counts, so a repeated element yields the first one's text.
    const qsizetype zacatek = text.indexOf(otevreni);
    if (zacatek < 0)
        return {};
    const qsizetype od = zacatek + otevreni.size();
    const qsizetype konec = text.indexOf(zavreni, od);
    return konec < 0 ? QString() : text.mid(od, konec - od);
}

QString element(const QString& text, const QString& nazev)
{
    // The tags must match exactly, so an element written with attributes is not found and gives
    // empty text.
    return mezi(text, QLatin1Char('<') + nazev + QLatin1Char('>'), QStringLiteral("</") + nazev + QLatin1Char('>'));
}

// Both XML services answer inside this root, also when they know no such subject; a page
// of a proxy or of a maintenance break does not.
std::optional<QString> odpoved_xml(const std::optional<HttpOdpoved>& odpoved)
{
    // A missing answer, or any status but 200, counts as the service being unavailable.
    if (!odpoved || odpoved->status != 200)
        return std::nullopt;
    const QString text = QString::fromUtf8(odpoved->telo);
    // "Ares_odpovedi>" matches a closing tag or a bare opening tag; "Ares_odpovedi " matches an
    // opening tag with attributes.
    if (!text.contains(QLatin1String("Ares_odpovedi>")) && !text.contains(QLatin1String("Ares_odpovedi ")))
        return std::nullopt;
    return text;
}

} // namespace

QUrl adresa_rest(const QString& host, const QString& ico)
{
    return na_hostu(host, QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/") + zakoduj(ico));
}

QUrl adresa_xml_standard(const QString& host, const QString& ico)
{
    return na_hostu(host, QStringLiteral("/cgi-bin/ares/darv_std.cgi"), QStringLiteral("ico=") + zakoduj(ico));
}

QUrl adresa_xml_zakladni(const QString& host, const QString& ico)
{
    return na_hostu(host, QStringLiteral("/cgi-bin/ares/darv_bas.cgi"), QStringLiteral("ico=") + zakoduj(ico));
}

AresVysledek AresRest::hledej(const QString& ico)
{
    AresVysledek vysledek;
    const auto odpoved = http_get(adresa_rest(host(), ico), nastaveni().casovy_limit_ms);
    // REST has no separate VAT request, so only the address message is added.
    if (!odpoved) {
        vysledek.zpravy << nedostupna_adresa;
        return vysledek;
    }
    // Kept before parsing, so even an answer that is refused below can be examined.
    vysledek.odpoved = QString::fromUtf8(odpoved->telo);
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(odpoved->telo, &chyba);
    // A failed parse gives an empty object; je_objekt, not the object, decides whether the answer
    // counts.
    const QJsonObject subjekt = dokument.object();
    const bool je_objekt = chyba.error == QJsonParseError::NoError && dokument.isObject();
    // The register tells an unknown subject by 404 with its own error document; a 404 without
    // it means the service itself is not at that address.
    if (odpoved->status == 404 && je_objekt && subjekt.value(QLatin1String("kod")).toString() == QLatin1String("NENALEZENO"))
        return vysledek;
    // An answer about another subject must never fill this partner's card.
    if (odpoved->status != 200 || !je_objekt || text_hodnoty(subjekt.value(QLatin1String("ico"))) != ico) {
        vysledek.zpravy << nedostupna_adresa;
        return vysledek;
    }

    const QJsonObject sidlo = subjekt.value(QLatin1String("sidlo")).toObject();
    AresUdaje& u = vysledek.udaje;
    u.nazev = text_hodnoty(subjekt.value(QLatin1String("obchodniJmeno")));
    u.dic = text_hodnoty(subjekt.value(QLatin1String("dic")));
    u.ulice = text_hodnoty(sidlo.value(QLatin1String("nazevUlice")));
    u.cp = text_hodnoty(sidlo.value(QLatin1String("cisloDomovni")));
    u.co = text_hodnoty(sidlo.value(QLatin1String("cisloOrientacni")));
    // The letter is appended only to an orientation number: "12" and "a" give "12a", and a lone
    // letter is dropped.
    if (!u.co.isEmpty())
        u.co += text_hodnoty(sidlo.value(QLatin1String("cisloOrientacniPismeno")));
    u.obec = text_hodnoty(sidlo.value(QLatin1String("nazevObce")));
    u.castobce = text_hodnoty(sidlo.value(QLatin1String("nazevCastiObce")));
    u.psc = psc_z_json(sidlo.value(QLatin1String("psc")));
    return vysledek;
}

AresVysledek AresXml::hledej(const QString& ico)
{
    AresVysledek vysledek;
    AresUdaje& u = vysledek.udaje;
    const auto standardni = http_get(adresa_xml_standard(host(), ico), nastaveni().casovy_limit_ms);
    // The body is kept whenever any answer came, even one that the root test below refuses.
    if (standardni)
        vysledek.odpoved = QString::fromUtf8(standardni->telo);
    if (const auto text = odpoved_xml(standardni)) {
        // Only &quot; is turned back into a quote; other entities stay in the name as they came.
        u.nazev = element(*text, QStringLiteral("are:Obchodni_firma")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        u.ulice = element(*text, QStringLiteral("dtt:Nazev_ulice"));
        u.cp = element(*text, QStringLiteral("dtt:Cislo_domovni"));
        u.co = element(*text, QStringLiteral("dtt:Cislo_orientacni"));
        u.obec = element(*text, QStringLiteral("dtt:Nazev_obce"));
        u.castobce = element(*text, QStringLiteral("dtt:Nazev_casti_obce"));
        u.psc = element(*text, QStringLiteral("dtt:PSC"));
    } else {
        vysledek.zpravy << nedostupna_adresa;
    }

    // The VAT request is made even when the first one failed, so each message stands for its own
    // service. Only the DIČ element with the DPH source attribute is read.
    if (const auto text = odpoved_xml(http_get(adresa_xml_zakladni(host(), ico), nastaveni().casovy_limit_ms)))
        u.dic = mezi(*text, QStringLiteral("<D:DIC zdroj=\"DPH\">"), QStringLiteral("</D:DIC>"));
    else
        vysledek.zpravy << nedostupne_dic;
    // Both messages can be present, the address one first.
    return vysledek;
}
