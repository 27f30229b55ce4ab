#include "cli/prikazy_ares.h"

#include "cli/prikaz.h"
#include "office/ares.h"

#include <QTextStream>
#include <QUrl>

namespace {

bool je_adresa_serveru(const QString& text)
{
    const QUrl adresa(text, QUrl::StrictMode);
    const QString schema = adresa.scheme().toLower();
    return adresa.isValid() && !adresa.host().isEmpty()
        && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

} // namespace

int prikaz_ares(Volani& volani)
{
    QTextStream& vystup = volani.vystup;
    QTextStream& chyby = volani.chyby;
    // The settings of the program are not read: the source and the host are given here, so a
    // script gets the same answer wherever it runs.
    AresNastaveni nastaveni;
    if (volani.argumenty.ma(QStringLiteral("--xml")))
        nastaveni.zdroj = AresZdroj::Xml;
    if (volani.argumenty.ma(QStringLiteral("--host"))) {
        nastaveni.host = volani.argumenty.text(QStringLiteral("--host"));
        if (!je_adresa_serveru(nastaveni.host))
            return volani.pouziti(QStringLiteral("Volba --host potřebuje adresu serveru (http:// nebo https://)."));
    }
    const QString ico = volani.argumenty.text(QStringLiteral("IČO"));
    if (!je_platne_ico(ico))
        return volani.pouziti(text_chybneho_ica());

    const auto vysledek = zjisti_v_aresu(ico, nastaveni);
    if (!vysledek)
        return volani.selhani(vysledek.chyba());
    for (const QString& zprava : vysledek->zpravy)
        chyby << zprava << "\n";
    if (!vysledek->nedostupny() && vysledek->udaje == AresUdaje{})
        chyby << "Subjekt s IČO " << ico << " v AREsu není.\n";
    // The card as the dialog's default ticks would fill it; a field they leave alone prints empty.
    const auto karta = prenos_do_karty(vysledek->udaje, vychozi_zatrzeni(vysledek->udaje));
    for (const char* pole : {"FIRMA", "ULICE", "OBEC", "PSC", "DIC"})
        vystup << pole << "=" << karta.value(QString::fromLatin1(pole)) << "\n";
    return vysledek->nedostupny() ? 1 : 0;
}
