#pragma once
// Where a report goes from the program's windows: the preview (pages, zoom, printing), the
// printer at once, or, in developer mode, the template file opened for editing instead.
// The only part of the report layer that opens windows.
#include "core/vysledek.h"

#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;
class Sestava;

struct VolbyVystupu {
    bool vyvojar = false;    // open the template for editing instead of running it
    bool primy_tisk = false; // print on the default printer without the preview
};

Stav spust_sestavu(const Sestava& sestava, const VolbyVystupu& volby, QWidget* rodic = nullptr);

// "Náhled" of a report the function builds: the preview (or the default printer at once, when
// asked), or in developer mode the template opened for editing instead (the report is then
// not built at all).
Stav nahled_sestavy(const QString& sablona, const std::function<Vysledek<Sestava>()>& sestav, QWidget* rodic,
                    bool primy_tisk = false);

// "Náhled" of an agenda: its list query (all rows, or only the row with the ID) on the company
// connection through the template, with the company header, the year and the filter text;
// the preview, or in developer mode the template for editing.
Stav nahled_seznamu(const QString& sablona, const QString& sql, const QVariantList& hodnoty, const QString& filtr,
                    QWidget* rodic, std::optional<int> jen_id = std::nullopt);

// Opens the template in the editor named by the setting [Vystupy] Editor, or else in the
// program the desktop opens such files with.
void otevri_sablonu(const QString& cesta);

// Developer mode of the running program (Ctrl+D in the main window), for output pages
// that are not told by their caller.
void nastav_rezim_vyvojare(bool zapnuto);
bool rezim_vyvojare();
