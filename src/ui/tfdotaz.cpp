#include "ui/tfdotaz.h"

#include "core/barvy.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFDotaz::TFDotaz(const QString& otazka, QWidget* rodic)
    : QDialog(rodic ? rodic : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("FDotaz"));
    setWindowTitle(QStringLiteral("Tarvel"));
    setMinimumWidth(380);
    auto* lbOtazka = new QLabel(otazka, this);
    lbOtazka->setObjectName(QStringLiteral("lbOtazka"));
    lbOtazka->setAlignment(Qt::AlignCenter);
    lbOtazka->setWordWrap(true);

    acAno = new QAction(QStringLiteral("&Ano"), this);
    acAno->setObjectName(QStringLiteral("acAno"));
    acAno->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S),
                         QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    acNe = new QAction(QStringLiteral("&Ne"), this);
    acNe->setObjectName(QStringLiteral("acNe"));
    acNe->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(acAno);
    addAction(acNe);
    connect(acAno, &QAction::triggered, this, &QDialog::accept);
    connect(acNe, &QAction::triggered, this, &QDialog::reject);

    btAno = new QPushButton(acAno->text(), this);
    btAno->setObjectName(QStringLiteral("btAno"));
    btNe = new QPushButton(acNe->text(), this);
    btNe->setObjectName(QStringLiteral("btNe"));
    connect(btAno, &QPushButton::clicked, acAno, &QAction::trigger);
    connect(btNe, &QPushButton::clicked, acNe, &QAction::trigger);
    btNe->setDefault(true);

    auto* pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    pnTlacitka->setAutoFillBackground(true);
    QPalette paleta = pnTlacitka->palette();
    paleta.setColor(QPalette::Window, barvy::ulozit);
    pnTlacitka->setPalette(paleta);
    auto* tlacitka = new QHBoxLayout(pnTlacitka);
    tlacitka->addStretch();
    tlacitka->addWidget(btAno);
    tlacitka->addWidget(btNe);
    tlacitka->addStretch();

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbOtazka, 1);
    rozlozeni->addWidget(pnTlacitka);
    btNe->setFocus();
}

bool dotaz(const QString& otazka, QWidget* rodic)
{
    TFDotaz dialog(otazka, rodic);
    return dialog.exec() == QDialog::Accepted;
}
