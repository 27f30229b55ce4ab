#pragma once
// A report kept as a file rather than printed: the pages as PDF, or its rows as a sheet or a
// text file for the users' other programs. One place for the preview's buttons and
// tarvel-cli alike, so both write the same file.
#include "core/vysledek.h"

#include <QString>
#include <optional>

class Sestava;
class DatovaSada;

// The dataset a report lists (Sablona::nazev_sady); null when the report has no such dataset.
const DatovaSada* hlavni_sada(const Sestava& sestava);

enum class FormatSouboru { Pdf, Xlsx, Csv };
// The format a file's suffix names (any case); none for another suffix.
std::optional<FormatSouboru> format_souboru(const QString& cesta);

// PDF: the laid-out pages. XLSX and CSV: the rows of the main dataset in the columns the
// template marks for export (every field without marks), their titles first unless titulky
// is off.
Stav uloz_sestavu(const Sestava& sestava, FormatSouboru format, const QString& cesta, bool titulky = true);
