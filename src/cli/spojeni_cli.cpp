#include "cli/spojeni_cli.h"

#include "db/firma_db.h"
#include "db/vychozi_pristup.h"

#include <QFileInfo>

namespace {
const QString jmeno_spojeni = QStringLiteral("tarvel_cli");
}

UmisteniDatabaze umisteni_souboru(const QString& soubor)
{
    UmisteniDatabaze kde;
    kde.soubor = QFileInfo(soubor).absoluteFilePath();
    kde.uzivatel = qEnvironmentVariable("ISC_USER", vychozi_pristup::uzivatel);
    kde.heslo = qEnvironmentVariable("ISC_PASSWORD", vychozi_pristup::heslo);
    return kde;
}

Vysledek<DatovyPaket> nacti_sablonu(const Prostredi& prostredi, const QString& jmeno)
{
    return DatovyPaket::nacti(prostredi.slozka_sablon() + QLatin1Char('/') + jmeno);
}

Vysledek<DatovyPaket> nacti_definice(const Prostredi& prostredi)
{
    auto definice = nacti_sablonu(prostredi, QStringLiteral("definice_hodnot.xml"));
    if (definice)
        definice->serad({{QStringLiteral("Nazev")}, {QStringLiteral("Plati_od"), true}});
    return definice;
}

SpojeniCli::SpojeniCli(const QString& soubor)
{
    auto db = pripoj_databazi(jmeno_spojeni, umisteni_souboru(soubor));
    const Stav platna = db ? over_databazi_firmy(*db) : Stav(Chyba{db.chyba()});
    if (platna)
        db_ = *db;
    else
        chyba_ = QStringLiteral("Databázi se nepovedlo otevřít: ") + platna.chyba();
}

SpojeniCli::~SpojeniCli()
{
    db_ = QSqlDatabase();
    odpoj_databazi(jmeno_spojeni);
}
