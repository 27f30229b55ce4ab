#include "cli/prikazy_tisk.h"

#include "cli/spojeni_cli.h"
#include "db/firebird_koren.h"
#include "report/dotaz.h"
#include "report/export.h"
#include "report/sestava.h"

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
    if (const Stav select = je_jediny_select(v.sql); !select) {
        chyby << select.chyba() << "\n";
        return 1;
    }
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
    // The statement only reads; should it not, nothing it did is kept.
    spojeni.db().transaction();
    auto sestava = sestava_seznamu(spojeni.db(), prostredi.slozka_sablon(), v.sablona, v.sql, {}, v.filtr);
    spojeni.db().rollback();
    if (!sestava) {
        chyby << sestava.chyba() << "\n";
        return 1;
    }
    for (const auto& [nazev, hodnota] : v.promenne)
        sestava->nastav_promennou(nazev, hodnota);
    const QString nazev_sady = sestava->sablona().meta(QStringLiteral("sada"));
    const DatovaSada& sada = *sestava->sada(nazev_sady.isEmpty() ? QStringLiteral("Data") : nazev_sady);

    if (!v.pdf.isEmpty()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            chyby << "Sestavu do PDF lze vytisknout jen v programu s grafickou částí.\n";
            return 1;
        }
        const auto vysazeni = sestava->vysazej();
        const Stav pdf = vysazeni ? uloz_pdf(*vysazeni, v.pdf) : Stav(Chyba{vysazeni.chyba()});
        if (!pdf) {
            chyby << pdf.chyba() << "\n";
            return 1;
        }
        vystup << "Uloženo: " << v.pdf << "\n";
    }
    const QList<SloupecExportu> sloupce = sestava->sablona().sloupce_exportu();
    if (!v.xlsx.isEmpty()) {
        if (const Stav xlsx = uloz_xlsx(sada, sloupce, v.xlsx); !xlsx) {
            chyby << xlsx.chyba() << "\n";
            return 1;
        }
        vystup << "Uloženo: " << v.xlsx << "\n";
    }
    if (!v.csv.isEmpty()) {
        if (const Stav csv = uloz_csv(sada, sloupce, v.csv); !csv) {
            chyby << csv.chyba() << "\n";
            return 1;
        }
        vystup << "Uloženo: " << v.csv << "\n";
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
