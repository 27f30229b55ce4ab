/*
 * Writes a report to a file. format_souboru picks the format from the path's suffix. uloz_sestavu
 * then either lays out and writes the pages as PDF, or writes the main dataset's rows in the
 * template's export columns as XLSX or CSV.
 */
#include "report/ulozeni.h"

#include "report/export.h"
#include "report/sestava.h"

#include <QFileInfo>

const DatovaSada* hlavni_sada(const Sestava& sestava)
{
    return sestava.sada(sestava.sablona().nazev_sady());
}

std::optional<FormatSouboru> format_souboru(const QString& cesta)
{
    const QString pripona = QFileInfo(cesta).suffix().toLower();
    if (pripona == QLatin1String("pdf"))
        return FormatSouboru::Pdf;
    if (pripona == QLatin1String("xlsx"))
        return FormatSouboru::Xlsx;
    if (pripona == QLatin1String("csv"))
        return FormatSouboru::Csv;
    return std::nullopt;
}

Stav uloz_sestavu(const Sestava& sestava, FormatSouboru format, const QString& cesta, bool titulky)
{
    // PDF needs no dataset; a layout error is passed on as it is, and nothing is written.
    if (format == FormatSouboru::Pdf) {
        const auto vysazeni = sestava.vysazej();
        return vysazeni ? uloz_pdf(*vysazeni, cesta) : Stav(Chyba{vysazeni.chyba()});
    }
    const DatovaSada* sada = hlavni_sada(sestava);
    if (!sada)
        return Chyba{QStringLiteral("Sestava nemá data, která by šlo exportovat.")};
    const QList<SloupecExportu> sloupce = sestava.sablona().sloupce_exportu();
    if (format == FormatSouboru::Xlsx)
        return uloz_xlsx(*sada, sloupce, cesta, titulky);
    // Any format other than PDF and XLSX ends here as CSV.
    VolbyCsv volby;
    volby.titulky = titulky;
    return uloz_csv(*sada, sloupce, cesta, volby);
}
