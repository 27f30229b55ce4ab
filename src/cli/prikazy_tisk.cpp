#include "cli/prikazy_tisk.h"

#include "cli/spojeni_cli.h"
#include "db/firebird_koren.h"
#include "report/dotaz.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

struct Volby {
    QString sablona, soubor, sql, pdf, xlsx, csv, filtr;
    QList<std::pair<QString, QString>> promenne;
};

// The arguments as options and the two positional ones; nullopt for wrong usage.
std::optional<Volby> rozloz(const QStringList& argumenty)
{
    Volby v;
    QStringList pozicni;
    for (int i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        if (!a.startsWith(QLatin1String("--"))) {
            pozicni.append(a);
            continue;
        }
        if (i + 1 >= argumenty.size())
            return std::nullopt;
        const QString hodnota = argumenty[++i];
        if (a == QLatin1String("--sql"))
            v.sql = hodnota;
        else if (a == QLatin1String("--pdf"))
            v.pdf = hodnota;
        else if (a == QLatin1String("--xlsx"))
            v.xlsx = hodnota;
        else if (a == QLatin1String("--csv"))
            v.csv = hodnota;
        else if (a == QLatin1String("--filtr"))
            v.filtr = hodnota;
        else if (a == QLatin1String("--promenna") && hodnota.indexOf(QLatin1Char('=')) > 0)
            v.promenne.append({hodnota.section(QLatin1Char('='), 0, 0), hodnota.section(QLatin1Char('='), 1)});
        else
            return std::nullopt;
    }
    if (pozicni.size() != 2 || v.sql.trimmed().isEmpty() || (v.pdf.isEmpty() && v.xlsx.isEmpty() && v.csv.isEmpty()))
        return std::nullopt;
    v.sablona = pozicni[0];
    v.soubor = pozicni[1];
    return v;
}

int tisk(const Volby& v, QTextStream& vystup, QTextStream& chyby)
{
    const Prostredi prostredi = Prostredi::vychozi();
    if (const Stav koren = priprav_firebird(prostredi.koren_firebirdu()); !koren) {
        chyby << koren.chyba() << "\n";
        return 1;
    }
    SpojeniCli spojeni(v.soubor);
    if (!spojeni.ok()) {
        chyby << spojeni.chyba() << "\n";
        return 1;
    }
    auto sestava = sestava_seznamu_jen_pro_cteni(spojeni.db(), prostredi.slozka_sablon(), v.sablona, v.sql, v.filtr);
    if (!sestava) {
        chyby << sestava.chyba() << "\n";
        return 1;
    }
    for (const auto& [nazev, hodnota] : v.promenne)
        sestava->nastav_promennou(nazev, hodnota);
    if (!v.pdf.isEmpty() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        chyby << "Sestavu do PDF lze vytisknout jen v programu s grafickou částí.\n";
        return 1;
    }
    const std::pair<FormatSouboru, QString> vystupy[] = {
        {FormatSouboru::Pdf, v.pdf}, {FormatSouboru::Xlsx, v.xlsx}, {FormatSouboru::Csv, v.csv}};
    for (const auto& [format, cesta] : vystupy) {
        if (cesta.isEmpty())
            continue;
        if (const Stav ulozeno = uloz_sestavu(*sestava, format, cesta); !ulozeno) {
            chyby << ulozeno.chyba() << "\n";
            return 1;
        }
        vystup << "Uloženo: " << cesta << "\n";
    }
    return 0;
}

} // namespace

int prikaz_tisk(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const auto volby = rozloz(argumenty);
    if (!volby) {
        chyby << "Použití: tarvel-cli tisk ŠABLONA --sql \"SELECT ...\" [--pdf SOUBOR.pdf] [--xlsx SOUBOR.xlsx] "
                 "[--csv SOUBOR.csv] [--filtr TEXT] [--promenna NÁZEV=HODNOTA] SOUBOR_FIRMY\n";
        return 2;
    }
    return tisk(*volby, vystup, chyby);
}
