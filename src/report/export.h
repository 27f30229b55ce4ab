#pragma once
// Data exports without a report page: a dataset to XLSX or CSV, and any grid (an item
// model) to a text file with separators. Text files are in the Windows code page with CR LF
// line ends, as the users' other programs read them. An existing file is replaced only by a
// complete new one: a failure while writing (a full disk) leaves it as it was.
#include "core/vysledek.h"
#include "report/datova_sada.h"
#include "report/sablona.h"

#include <QByteArray>
#include <QList>

class QAbstractItemModel;

struct VolbyCsv {
    QChar oddelovac = QLatin1Char(';');
    QChar uvozovky = QLatin1Char('"');
    // Quotes around every text; otherwise only around a value holding the separator or a quote.
    bool vzdy_uvozovky = false;
    // The first line holds the titles; without them the file is the data rows alone.
    bool titulky = true;
};

// The columns, or every field under its own name when none are given. Numbers are numbers in
// the sheet (money with two decimals), dates are dates; the first row holds the titles unless
// titulky is off.
Stav uloz_xlsx(const DatovaSada& sada, const QList<SloupecExportu>& sloupce, const QString& cesta, bool titulky = true);
// Titles, then one line per row; numbers with a decimal comma and no thousands separators;
// line breaks and other control characters of a text become spaces.
Stav uloz_csv(const DatovaSada& sada, const QList<SloupecExportu>& sloupce, const QString& cesta,
              const VolbyCsv& volby = {});

// The grid export: the titles of the columns, then for every row the display text of each
// column, a text field (a string in the model's edit role; without one, a string shown
// left-aligned) in the quote character; a separator between every two columns, also around
// an empty value.
QByteArray text_mrizky(const QAbstractItemModel& model, const QList<int>& sloupce, QChar oddelovac, QChar uvozovky);
Stav uloz_mrizku(const QAbstractItemModel& model, const QList<int>& sloupce, const QString& cesta, QChar oddelovac,
                 QChar uvozovky);
