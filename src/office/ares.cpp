/*
 * Reads the ARES settings, checks an IČO and creates the REST or XML source whose hledej does the
 * requests. ZdrojAres::zjisti runs the common checks first, so a source is only asked about an
 * eight-digit IČO on a host whose scheme can be used. After a look-up, vychozi_zatrzeni proposes
 * which values to tick. prenos_do_karty then turns the ticked values into address card fields,
 * building the street line from the street or a place name plus the house numbers.
 */
#include "office/ares.h"

#include "db/tdm.h"
#include "office/ares_http.h"
#include "office/ares_zdroje.h"

#include <QUrl>

namespace {

const QString sekce = QStringLiteral("ARES");

bool neprazdne(const QString& text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

QString vychozi_host(AresZdroj zdroj)
{
    return zdroj == AresZdroj::Xml ? QStringLiteral("https://wwwinfo.mfcr.cz") : QStringLiteral("https://ares.gov.cz");
}

AresNastaveni ares_nastaveni()
{
    AresNastaveni nastaveni;
    // Defaults come first, so a missing data module or missing settings still leave a complete
    // REST configuration.
    nastaveni.host = vychozi_host(nastaveni.zdroj);
    if (!Tdm::instance())
        return nastaveni;
    const QString zdroj = dm().cti_nastaveni(sekce, QStringLiteral("Zdroj"), "REST").trimmed();
    // Any value but XML, in any letter case, selects REST, an empty or misspelt one included.
    nastaveni.zdroj = zdroj.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0 ? AresZdroj::Xml : AresZdroj::Rest;
    // The host default follows the chosen source, so setting Zdroj to XML without a Host moves to
    // the XML service's host.
    nastaveni.host = dm().cti_nastaveni(sekce, QStringLiteral("Host"), QString()).trimmed();
    if (nastaveni.host.isEmpty())
        nastaveni.host = vychozi_host(nastaveni.zdroj);
    // Seconds as a person writes them, with a decimal comma or point.
    const QString limit = dm().cti_nastaveni(sekce, QStringLiteral("Timeout"), QString()).trimmed();
    bool ok = false;
    // Example: "2,5" becomes 2.5 and so 2500 ms. "0", "-1", "700" or text keep the 10000 ms
    // default.
    const double sekund = QString(limit).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && sekund > 0 && sekund <= 600)
        nastaveni.casovy_limit_ms = qRound(sekund * 1000);
    return nastaveni;
}

bool je_platne_ico(const QString& ico)
{
    if (ico.size() != 8)
        return false;
    // Only ASCII digits: QChar::isDigit would let other scripts' digits through.
    for (const QChar znak : ico)
        if (znak < QLatin1Char('0') || znak > QLatin1Char('9'))
            return false;
    return true;
}

QString text_chybneho_ica()
{
    return QStringLiteral("IČO musí mít přesně 8 číslic.");
}

ZdrojAres::ZdrojAres(AresNastaveni nastaveni) : nastaveni_(std::move(nastaveni)) {}

QString ZdrojAres::host() const
{
    // An empty host given straight to the constructor, not through ares_nastaveni, still resolves
    // to the source's default.
    return nastaveni_.host.trimmed().isEmpty() ? vychozi_host(nastaveni_.zdroj) : nastaveni_.host.trimmed();
}

Vysledek<AresVysledek> ZdrojAres::zjisti(const QString& ico)
{
    if (!je_platne_ico(ico))
        return Chyba{text_chybneho_ica()};
    // Only the scheme counts here: an https host without a TLS backend fails before any request.
    if (!http_k_dispozici(QUrl(host())))
        return Chyba{QStringLiteral("Není možné inicializovat Wininet")};
    // From here on, network failures become messages in the result, not an error.
    return hledej(ico);
}

std::unique_ptr<ZdrojAres> vytvor_zdroj_ares(const AresNastaveni& nastaveni)
{
    if (nastaveni.zdroj == AresZdroj::Xml)
        return std::make_unique<AresXml>(nastaveni);
    // REST is chosen for every value but Xml.
    return std::make_unique<AresRest>(nastaveni);
}

Vysledek<AresVysledek> zjisti_v_aresu(const QString& ico, const AresNastaveni& nastaveni)
{
    // The source lives for this one look-up only.
    return vytvor_zdroj_ares(nastaveni)->zjisti(ico);
}

AresZatrzeni vychozi_zatrzeni(const AresUdaje& u)
{
    AresZatrzeni z;
    z.nazev = neprazdne(u.nazev);
    z.ulice = neprazdne(u.ulice);
    z.cp = neprazdne(u.cp);
    z.co = neprazdne(u.co);
    z.obec = neprazdne(u.obec);
    // A part of town equal to the town is left unticked, so the card does not read "X, X".
    z.castobce = neprazdne(u.castobce) && u.castobce.trimmed() != u.obec.trimmed();
    z.psc = neprazdne(u.psc);
    z.dic = neprazdne(u.dic);
    return z;
}

QMap<QString, QString> prenos_do_karty(const AresUdaje& u, const AresZatrzeni& z)
{
    QMap<QString, QString> karta;
    if (z.nazev)
        karta.insert(QStringLiteral("FIRMA"), u.nazev);
    // ULICE is written when any of its three parts is ticked, even when the result is empty, which
    // clears the card's field.
    if (z.ulice || z.cp || z.co) {
        // A village has no streets: its houses are numbered within the part of town or the town.
        QString s;
        // The street name is used whenever present, ticked or not; the part of town or the town
        // stands in only when ticked.
        if (neprazdne(u.ulice))
            s = u.ulice;
        else if (z.castobce && neprazdne(u.castobce))
            s = u.castobce;
        else if (z.obec && neprazdne(u.obec))
            s = u.obec;
        if (z.cp && neprazdne(u.cp))
            s = (s + QLatin1Char(' ') + u.cp).trimmed();
        if (z.co && neprazdne(u.co))
            s = s.isEmpty() ? u.co : s + QLatin1Char('/') + u.co;
        karta.insert(QStringLiteral("ULICE"), s);
    }
    if (z.obec)
        karta.insert(QStringLiteral("OBEC"),
                     z.castobce && neprazdne(u.castobce) ? u.obec + QStringLiteral(", ") + u.castobce : u.obec);
    if (z.psc)
        karta.insert(QStringLiteral("PSC"), u.psc);
    if (z.dic)
        karta.insert(QStringLiteral("DIC"), u.dic);
    return karta;
}
