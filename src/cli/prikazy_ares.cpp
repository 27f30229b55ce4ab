#include "cli/prikazy_ares.h"

#include "office/ares.h"

#include <QTextStream>
#include <QUrl>

namespace {

const char* const pouziti = "Použití: tarvel-cli ares IČO [--host URL] [--xml]\n";

bool je_adresa_serveru(const QString& text)
{
    const QUrl adresa(text, QUrl::StrictMode);
    const QString schema = adresa.scheme().toLower();
    return adresa.isValid() && !adresa.host().isEmpty()
        && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

} // namespace

int prikaz_ares(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    // The settings of the program are not read: the source and the host are given here, so a
    // script gets the same answer wherever it runs.
    AresNastaveni nastaveni;
    QStringList zbytek;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& argument = argumenty.at(i);
        if (argument == QLatin1String("--xml")) {
            nastaveni.zdroj = AresZdroj::Xml;
        } else if (argument == QLatin1String("--host")) {
            if (i + 1 >= argumenty.size() || !je_adresa_serveru(argumenty.at(i + 1))) {
                chyby << "Volba --host potřebuje adresu serveru (http:// nebo https://).\n" << pouziti;
                return 2;
            }
            nastaveni.host = argumenty.at(++i);
        } else {
            zbytek << argument;
        }
    }
    if (zbytek.size() != 1 || zbytek.first().startsWith(QLatin1String("--"))) {
        chyby << pouziti;
        return 2;
    }
    const QString ico = zbytek.first();
    if (!je_platne_ico(ico)) {
        chyby << text_chybneho_ica() << "\n";
        return 2;
    }

    const auto vysledek = zjisti_v_aresu(ico, nastaveni);
    if (!vysledek) {
        chyby << vysledek.chyba() << "\n";
        return 1;
    }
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
