#pragma once
// Actions and their buttons as every form makes them: the action named as the menu and the
// tests find it, added to the form so that its keys work, and a text button bound to it.
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QString>

class QAction;
class QToolButton;
class QWidget;

QAction* vytvor_akci(QWidget* formular, const QString& nazev, const QString& titulek, const QString& napoveda = {},
                     const QList<QKeySequence>& klavesy = {});
// Named "bt" + the action's name without its "ac".
QToolButton* tlacitko_akce(QAction* akce, QWidget* rodic, QSize minimum = QSize(200, 36));
