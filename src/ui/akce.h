#pragma once
// Actions and their buttons as every form makes them: the action named as the menu and the
// tests find it, added to the form so that its keys work, and a text button bound to it.
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <utility>

class QAction;
class QDialog;
class QToolButton;
class QWidget;

QAction* vytvor_akci(QWidget* formular, const QString& nazev, const QString& titulek, const QString& napoveda = {},
                     const QList<QKeySequence>& klavesy = {});
// A dialog's "Uložit" (F2, Ctrl+S, Ctrl+Enter), which runs the checks and closes the dialog
// accepted while they leave it enabled, and "Zpět" (Esc), which rejects it.
std::pair<QAction*, QAction*> akce_ulozit_zpet(QDialog* dialog, const std::function<void()>& validuj);
// Named "bt" + the action's name without its "ac".
QToolButton* tlacitko_akce(QAction* akce, QWidget* rodic, QSize minimum = QSize(200, 36));
