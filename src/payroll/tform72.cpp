/*
 * Shows, for each of the twelve months, the date on which its payroll was closed, in read-only
 * fields. The constructor builds a grid of month labels and fields and an Escape-bound back action
 * that rejects the dialog, then reads the dates once through uzaverky_mezd. A month without a
 * valid date stays empty, and on a read error every field stays empty.
 */
#include "payroll/tform72.h"

#include "core/kalendar.h"
#include "db/tdm.h"
#include "payroll/vysledky_mezd.h"
#include "ui/akce.h"
#include "ui/okna.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TForm72::TForm72(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form72"));
    setWindowTitle(QStringLiteral("Uzávěrky mezd"));
    auto* mrizka = new QGridLayout;
    mrizka->addWidget(new QLabel(QStringLiteral("Mzdy za měsíc"), this), 0, 0);
    mrizka->addWidget(new QLabel(QStringLiteral("uzavřeny dne"), this), 0, 1);
    for (int i = 0; i < 12; ++i) {
        QString mesic = nazev_mesice(i + 1);
        // Capitalises only the first letter of the month name for the label.
        mesic[0] = mesic[0].toUpper();
        scMesic[i] = new QLineEdit(this);
        scMesic[i]->setObjectName(QStringLiteral("scMesic%1").arg(i + 1));
        scMesic[i]->setReadOnly(true);
        scMesic[i]->setMaximumWidth(120);
        auto* popisek = new QLabel(mesic, this);
        popisek->setBuddy(scMesic[i]);
        mrizka->addWidget(popisek, i + 1, 0);
        mrizka->addWidget(scMesic[i], i + 1, 1);
    }
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(mrizka);
    rozlozeni->addWidget(tlacitko_akce(acZpet, this, QSize(140, 32)), 0, Qt::AlignRight);
    // The dialog takes the fixed size of its contents.
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);

    const auto dny = uzaverky_mezd(dm().dbData(), dm().tbGetDefHodnotu);
    // ukaz_chybu returns false after showing an error, and the fields then stay blank.
    if (!ukaz_chybu(this, dny.chyba()))
        return;
    for (int i = 0; i < 12; ++i)
        if (dny->at(i).isValid())
            scMesic[i]->setText(dny->at(i).toString(QStringLiteral("d.M.yyyy")));
}
