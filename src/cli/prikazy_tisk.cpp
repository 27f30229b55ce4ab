/*
 * Prints a report template over a read-only list query of the company database and saves it in
 * each format asked for. rozloz first reads the options into Volby, so a malformed variable or no
 * output at all is a usage error; tisk then builds the report, sets the variables and saves PDF,
 * XLSX and CSV in that order, stopping at the first failure with exit code 1.
 */
#include "cli/prikazy_tisk.h"

#include "cli/prikaz.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

struct Volby {
    QString sablona, sql, pdf, xlsx, csv, filtr;
    QList<std::pair<QString, QString>> promenne;
};

// The options as the job reads them, or why they do not fit together.
Vysledek<Volby> rozloz(const Argumenty& a)
{
    Volby v;
    v.sablona = a.text(QStringLiteral("ŠABLONA"));
    v.sql = a.text(QStringLiteral("--sql"));
    v.pdf = a.text(QStringLiteral("--pdf"));
    v.xlsx = a.text(QStringLiteral("--xlsx"));
    v.csv = a.text(QStringLiteral("--csv"));
    v.filtr = a.text(QStringLiteral("--filtr"));
    for (const QString& promenna : a.vsechny(QStringLiteral("--promenna"))) {
        // A variable with no '=' or with '=' first is refused; only the first '=' splits, so
        // "A=b=c" gives name "A" and value "b=c".
        if (promenna.indexOf(QLatin1Char('=')) <= 0)
            return Chyba{QStringLiteral("Volba --promenna potřebuje hodnotu NÁZEV=HODNOTA, ne „%1“.").arg(promenna)};
        v.promenne.append({promenna.section(QLatin1Char('='), 0, 0), promenna.section(QLatin1Char('='), 1)});
    }
    // At least one output is needed, and several may be given at once.
    if (v.pdf.isEmpty() && v.xlsx.isEmpty() && v.csv.isEmpty())
        return Chyba{QStringLiteral("Chybí výstup: --pdf, --xlsx nebo --csv.")};
    return v;
}

int tisk(const Volby& v, Volani& volani)
{
    QTextStream& chyby = volani.chyby;
    const Prostredi prostredi = Prostredi::vychozi();
    SpojeniCli& spojeni = volani.spojeni();
    auto sestava = sestava_seznamu_jen_pro_cteni(spojeni.db(), prostredi.slozka_sablon(), v.sablona, v.sql, v.filtr);
    // Failures inside tisk are written straight to the error stream and return 1 rather than going
    // through selhani.
    if (!sestava) {
        chyby << sestava.chyba() << "\n";
        return 1;
    }
    for (const auto& [nazev, hodnota] : v.promenne)
        sestava->nastav_promennou(nazev, hodnota);
    // The PDF check comes after the report is built, so a bad template or query is reported first.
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
        // Each file is announced once saved; a later failure leaves the earlier files in place.
        volani.hotovo(QStringLiteral("Uloženo: ") + cesta);
    }
    return 0;
}

} // namespace

int prikaz_tisk(Volani& volani)
{
    const auto volby = rozloz(volani.argumenty);
    if (!volby)
        return volani.pouziti(volby.chyba());
    return tisk(*volby, volani);
}
