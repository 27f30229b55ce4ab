#pragma once
// The foot of a settings dialog: the memo of the messages that block saving (hidden while
// there is none) beside the buttons of "Uložit" and "Zpět".
#include <QStringList>

class QAction;
class QPlainTextEdit;
class QWidget;

// The panel pnUlozit with the memo scChyby and a button for each action, in order.
QWidget* paticka_dialogu(QWidget* dialog, QPlainTextEdit** scChyby, QAction* ulozit, QAction* zpet);
// Shows the messages and enables "Uložit" only without them.
void ukaz_chyby(QPlainTextEdit* scChyby, QAction* ulozit, const QStringList& chyby);
