#include "ui/akce.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

QAction* vytvor_akci(QWidget* formular, const QString& nazev, const QString& titulek, const QString& napoveda,
                     const QList<QKeySequence>& klavesy)
{
    auto* akce = new QAction(titulek, formular);
    akce->setObjectName(nazev);
    akce->setToolTip(napoveda.isEmpty() ? titulek : napoveda);
    akce->setShortcuts(klavesy);
    formular->addAction(akce);
    return akce;
}

QToolButton* tlacitko_akce(QAction* akce, QWidget* rodic, QSize minimum)
{
    auto* tlacitko = new QToolButton(rodic);
    tlacitko->setObjectName(QStringLiteral("bt") + akce->objectName().mid(2));
    tlacitko->setDefaultAction(akce);
    tlacitko->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlacitko->setMinimumSize(minimum);
    return tlacitko;
}
