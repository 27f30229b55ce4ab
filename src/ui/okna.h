#pragma once
// The data module's operations that need windows: placement of free windows,
// the splash window, opening documents and addresses, help.
#include <QString>

class QWidget;

// Saves (uloz) or restores the placement of a window that is not docked,
// in the per-window placement file; failures are ignored.
void umisteni_okna(QWidget* okno, bool uloz);

void zobraz_splash(const QString& text);
void skryj_splash();

// Asks the desktop to open a document, program or web address; no feedback on failure.
void spust_program(const QString& cil);

// Help of a topic; there are no help texts yet.
void napoveda(const QString& tema, QWidget* rodic = nullptr);
// Ctrl+F1: the focused control's hint, or a note that it has none.
void kontextova_napoveda(QWidget* aktivni_okno);

// Shows a failure to the user ("FChyba", a warning box); true when there was none to show.
bool ukaz_chybu(QWidget* rodic, const QString& chyba);
