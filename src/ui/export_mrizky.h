#pragma once
// The export of any grid to a text file with separators, as every agenda offers it: the
// columns the user sees, in the order shown, then each row's display texts.
#include "core/vysledek.h"

#include <QString>
#include <functional>

class QTableView;
class QWidget;

// Picks the file to write, from a starting path and a file-type filter; empty = cancelled.
using VolbaSouboru = std::function<QString(const QString& zacatek, const QString& filtr)>;
// The save dialog behind every export (it leaves the question of overwriting to the caller).
QString dialog_ulozeni(QWidget* rodic, const QString& zacatek, const QString& filtr);
// Where an export goes: a bare name starts in the outputs folder; an existing file is replaced
// only when prepsat (by default the question to the user) agrees. Empty = nothing to write.
QString soubor_k_ulozeni(QWidget* rodic, const QString& vychozi_soubor, const QString& filtr,
                         const VolbaSouboru& zvol = {}, const std::function<bool(const QString&)>& prepsat = {});

// Asks for the file (unless ptat_se is off: then the given name is used unchanged), writes
// it, returns the grid to its first row and shows the message, if one is given. A failure is
// shown to the user and returned. The columns hidden in the grid are written too when asked.
Stav export_mrizky(QTableView* mrizka, const QString& vychozi_soubor, QChar oddelovac, const QString& zprava,
                   bool ptat_se, QChar uvozovky, bool vcetne_skrytych = false);
