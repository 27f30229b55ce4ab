/*
 * Shows a window titled with the ISPV agenda's name, repeated as a label above empty space.
 */
#include "payroll/tform131.h"

#include <QLabel>
#include <QVBoxLayout>

TForm131::TForm131(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form131"));
    setWindowTitle(QStringLiteral("ISPV - Informační systém o průměrném výdělku"));
    auto* titulek = new QLabel(windowTitle(), this);
    titulek->setObjectName(QStringLiteral("lbTitulek"));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(titulek);
    rozlozeni->addStretch();
}
