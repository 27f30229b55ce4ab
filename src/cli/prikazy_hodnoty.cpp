#include "cli/prikazy_hodnoty.h"

#include "cli/spojeni_cli.h"
#include "db/firebird_koren.h"
#include "db/hodnoty.h"
#include "db/rady.h"

#include <QDate>
#include <QTextStream>

namespace {

// Takes "--name value" out of the arguments; empty when absent, nullopt when the value is missing.
std::optional<QString> vezmi_volbu(QStringList& argumenty, const QString& nazev)
{
    const qsizetype i = argumenty.indexOf(nazev);
    if (i < 0)
        return QString();
    if (i + 1 >= argumenty.size())
        return std::nullopt;
    const QString hodnota = argumenty.at(i + 1);
    argumenty.remove(i, 2);
    return hodnota;
}

std::optional<QDate> datum_z_volby(QStringList& argumenty, const QDate& vychozi)
{
    const auto text = vezmi_volbu(argumenty, QStringLiteral("--datum"));
    if (!text)
        return std::nullopt;
    if (text->isEmpty())
        return vychozi;
    const QDate datum = QDate::fromString(*text, QStringLiteral("d.M.yyyy"));
    return datum.isValid() ? std::optional<QDate>(datum) : std::nullopt;
}

bool priprav(QTextStream& chyby)
{
    const Stav koren = priprav_firebird(Prostredi::vychozi().koren_firebirdu());
    if (!koren)
        chyby << koren.chyba() << "\n";
    return koren.ok();
}

int hodnota(QStringList argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const auto datum = datum_z_volby(argumenty, nejnovejsi_datum());
    const QString akce = argumenty.value(0);
    const bool cteni = akce == QLatin1String("get") && argumenty.size() == 3;
    const bool zapis = akce == QLatin1String("set") && argumenty.size() == 4;
    if (!datum || (!cteni && !zapis))
        return 2;
    if (!priprav(chyby))
        return 1;
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice) {
        chyby << definice.chyba() << "\n";
        return 1;
    }
    const QString nazev = argumenty.at(1);
    SpojeniCli spojeni(argumenty.last());
    if (!spojeni.ok()) {
        chyby << spojeni.chyba() << "\n";
        return 1;
    }
    if (!je_definovana(*definice, nazev))
        chyby << (cteni ? "Při čtení" : "Při zápisu") << " nenalezena proměnná \"" << nazev << "\"\n";
    if (cteni) {
        const auto precteno = precti_hodnotu(spojeni.db(), *definice, nazev, *datum);
        if (!precteno) {
            chyby << precteno.chyba() << "\n";
            return 1;
        }
        vystup << precteno->text << "\n";
        return 0;
    }
    const auto zapsano = zapis_hodnotu(spojeni.db(), *definice, nazev, *datum, argumenty.at(2));
    if (!zapsano) {
        chyby << zapsano.chyba() << "\n";
        return 1;
    }
    return 0;
}

int rada(QStringList argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const auto datum = datum_z_volby(argumenty, QDate::currentDate());
    const auto pocet_text = vezmi_volbu(argumenty, QStringLiteral("--pocet"));
    bool pocet_ok = true;
    const int pocet = pocet_text && !pocet_text->isEmpty() ? pocet_text->toInt(&pocet_ok) : 1;
    const QString akce = argumenty.value(0);
    const bool dalsi = akce == QLatin1String("dalsi") && argumenty.size() == 3;
    bool cislo_ok = false;
    const int vracene = argumenty.value(2).toInt(&cislo_ok);
    const bool vrat = akce == QLatin1String("vrat") && argumenty.size() == 4 && cislo_ok;
    if (!datum || !pocet_text || !pocet_ok || pocet < 1 || (!dalsi && !vrat))
        return 2;
    if (!priprav(chyby))
        return 1;
    const QString klic = argumenty.at(1);
    SpojeniCli spojeni(argumenty.last());
    if (!spojeni.ok()) {
        chyby << spojeni.chyba() << "\n";
        return 1;
    }
    if (vrat) {
        const auto vraceno = vrat_cislo(spojeni.db(), klic, vracene);
        if (!vraceno)
            chyby << vraceno.chyba() << "\n";
        else if (!*vraceno)
            chyby << "Nenašel jsem číselnou řadu " << klic << "\n";
        return vraceno && *vraceno ? 0 : 1;
    }
    const auto definice = nacti_definice(Prostredi::vychozi());
    const auto rok = definice ? precti_hodnotu(spojeni.db(), *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum())
                              : Vysledek<PrectenaHodnota>(Chyba{definice.chyba()});
    if (!rok) {
        chyby << rok.chyba() << "\n";
        return 1;
    }
    for (int i = 0; i < pocet; ++i) {
        const auto cislo = dalsi_cislo(spojeni.db(), klic, rok->text.toInt(), *datum);
        if (!cislo) {
            chyby << cislo.chyba() << "\n";
            return 1;
        }
        if (!cislo->nalezena) {
            chyby << "Nenašel jsem číselnou řadu " << klic << "\n";
            return 1;
        }
        vystup << cislo->text << "\n";
    }
    return 0;
}

} // namespace

int prikaz_hodnota(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const int kod = hodnota(argumenty, vystup, chyby);
    if (kod == 2)
        chyby << "Použití: tarvel-cli hodnota get NÁZEV [--datum d.m.rrrr] SOUBOR | "
                 "hodnota set NÁZEV HODNOTA [--datum d.m.rrrr] SOUBOR\n";
    return kod;
}

int prikaz_rada(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const int kod = rada(argumenty, vystup, chyby);
    if (kod == 2)
        chyby << "Použití: tarvel-cli rada dalsi KLÍČ SOUBOR [--pocet N] [--datum d.m.rrrr] | "
                 "rada vrat KLÍČ ČÍSLO SOUBOR\n";
    return kod;
}
