#include "cli/spojeni_cli.h"

#include "core/verze.h"
#include "db/firma_db.h"
#include "db/vychozi_pristup.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString jmeno_spojeni = QStringLiteral("tarvel_cli");
}

UmisteniDatabaze umisteni_firmy(const QString& text)
{
    UmisteniDatabaze kde;
    static const QRegularExpression na_serveru(QStringLiteral("^([^/\\\\:]{2,})(?:/(\\d+))?:(.+)$"));
    if (const QRegularExpressionMatch shoda = na_serveru.match(text); shoda.hasMatch()) {
        kde.server = shoda.captured(1);
        if (!shoda.captured(2).isEmpty())
            kde.port = shoda.captured(2);
        // The path is the server's, not this machine's: it is passed on as written.
        kde.soubor = shoda.captured(3);
    } else {
        kde.soubor = QFileInfo(text).absoluteFilePath();
    }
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

SpojeniCli::SpojeniCli(const QString& firma, Firma pristup)
{
    const UmisteniDatabaze kde = umisteni_firmy(firma);
    // The engine would create nothing here, but its message for a missing local file names
    // neither the file nor the cause in words a user knows.
    if (kde.server.isEmpty() && !QFileInfo::exists(kde.soubor)) {
        chyba_ = QStringLiteral("Databáze firmy %1 neexistuje.").arg(kde.soubor);
        return;
    }
    auto db = pripoj_databazi(jmeno_spojeni, kde);
    if (const Stav platna = db ? over_databazi_firmy(*db) : Stav(Chyba{db.chyba()}); !platna) {
        chyba_ = QStringLiteral("Databázi se nepovedlo otevřít: ") + platna.chyba();
        return;
    }
    db_ = *db;
    chyba_ = over_model(pristup);
}

QString SpojeniCli::over_model(Firma pristup) const
{
    const int model = precti_verzi(db_);
    if (model <= 0)
        return QStringLiteral("Databáze nemá datový model programu, není to databáze firmy.");
    if (model > verze_datoveho_modelu())
        return QStringLiteral("Datový model odpovídá novější verzi programu.\nPřejděte na novější verzi programu.");
    if (model < verze_datoveho_modelu() && pristup != Firma::KUpgradu)
        return QStringLiteral("Databáze má datový model %1, program pracuje s modelem %2.\n"
                              "Převeďte ji příkazem tarvel-cli db upgrade.")
            .arg(model)
            .arg(verze_datoveho_modelu());
    return {};
}

SpojeniCli::~SpojeniCli()
{
    db_ = QSqlDatabase();
    odpoj_databazi(jmeno_spojeni);
}
