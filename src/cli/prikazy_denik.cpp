#include "cli/prikazy_denik.h"

#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"

#include <QTextStream>
#include <optional>

namespace {

// "--name value" taken out of the arguments: nullopt when absent, an empty text when the value is missing.
std::optional<QString> vezmi(QStringList& argumenty, const QString& nazev)
{
    const qsizetype i = argumenty.indexOf(nazev);
    if (i < 0)
        return std::nullopt;
    const QString hodnota = i + 1 < argumenty.size() ? argumenty.at(i + 1) : QString();
    argumenty.remove(i, i + 1 < argumenty.size() ? 2 : 1);
    return hodnota;
}

int denik(QStringList argumenty, QTextStream& vystup, QTextStream& chyby)
{
    VyberDeniku vyber;
    if (const auto puvod = vezmi(argumenty, QStringLiteral("--puvod"))) {
        if (puvod->isEmpty())
            return 2;
        vyber.puvod = *puvod;
    }
    for (const auto& [nazev, cil] : {std::pair{QStringLiteral("--davka"), &vyber.davka},
                                     std::pair{QStringLiteral("--doklad"), &vyber.doklad}}) {
        if (const auto text = vezmi(argumenty, nazev)) {
            bool ok = false;
            const int cislo = text->toInt(&ok);
            if (!ok)
                return 2;
            *cil = cislo;
        }
    }
    if (argumenty.size() != 1 || argumenty.first().startsWith(QLatin1String("--")))
        return 2;
    const auto slozka = slozka_dat(argumenty.first(), vychozi_jednotky());
    if (!slozka) {
        chyby << slozka.chyba() << "\n";
        return 1;
    }
    const auto zaznamy = DenikT7(*slozka).vyber(vyber);
    if (!zaznamy) {
        chyby << zaznamy.chyba() << "\n";
        return 1;
    }
    for (const ZaznamDeniku& zaznam : *zaznamy)
        vystup << DenikT7::popis().radek_textem(zaznam) << "\n";
    return 0;
}

} // namespace

int prikaz_denik(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const int kod = denik(argumenty, vystup, chyby);
    if (kod == 2)
        chyby << "Použití: tarvel-cli denik SLOŽKA [--puvod PŮVOD] [--davka N] [--doklad M]\n";
    return kod;
}
