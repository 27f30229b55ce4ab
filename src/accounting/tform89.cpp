/*
 * Builds the dialog that prints the company journal for one period of the accounting year. The
 * constructor lays out thirteen period radio buttons, four bound fields and a preview and a back
 * action. On preview, sestava() calls vyber(), which turns the current widgets into a
 * VyberTiskuDeniku, and passes it to sestava_deniku with the database and template folder of dm().
 * A failed report is shown in a message box instead of a preview.
 */
#include "accounting/tform89.h"

#include "core/kalendar.h"
#include "accounting/tform15.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TForm89::TForm89(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form89"));
    setWindowTitle(QStringLiteral("Tisk účetního deníku"));
    auto* obdobi = new QGroupBox(QStringLiteral("Účetní období"), this);
    auto* mrizka = new QGridLayout(obdobi);
    rgObdobi = new QButtonGroup(this);
    // Button ids equal the period numbers 0..12, which vyber() reads back through checkedId(). The
    // grid fills row m % 7 of column m / 7, so 0..6 go in the first column and 7..12 in the
    // second; m = 9 lands in row 2, column 1.
    for (int m = 0; m <= 12; ++m) {
        auto* volba = new QRadioButton(m == 0 ? QStringLiteral("stav k 1.1.") : nazev_mesice(m), obdobi);
        rgObdobi->addButton(volba, m);
        mrizka->addWidget(volba, m % 7, m / 7);
    }
    // button() returns null for an id not in the group, so this relies on vychozi_mesic returning
    // a value in 0..12.
    rgObdobi->button(TForm15::vychozi_mesic(QDate::currentDate(), dm().ucetni_rok))->setChecked(true);
    edDavkaOd = pole_meze(this, QStringLiteral("edDavkaOd"), 999999);
    edDavkaDo = pole_meze(this, QStringLiteral("edDavkaDo"), 999999);
    edSuOd = pole_meze(this, QStringLiteral("edSuOd"), 999);
    edSuDo = pole_meze(this, QStringLiteral("edSuDo"), 999);

    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {}, {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acNahled, &QAction::triggered, this, [this] {
        // The report is built through the lambda when the preview runs, so it uses the field
        // values at that moment; a false Stav carries the error text that is shown.
        if (const Stav s = nahled_sestavy(QStringLiteral("uc_denik.html"), [this] { return sestava(); }, this); !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* meze = new QFormLayout;
    // Each tuple pairs a label with its from and to fields, so both bound rows are built by the
    // same code.
    for (const auto& [popis, od, po] : {std::tuple{"Dávka", edDavkaOd, edDavkaDo}, std::tuple{"SU", edSuOd, edSuDo}}) {
        auto* radek = new QHBoxLayout;
        radek->addWidget(od);
        radek->addWidget(po);
        meze->addRow(QString::fromUtf8(popis) + QStringLiteral(" od – do"), radek);
    }
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acNahled, this, QSize(120, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(obdobi);
    rozlozeni->addLayout(meze);
    rozlozeni->addLayout(tlacitka);
}

VyberTiskuDeniku TForm89::vyber() const
{
    // The same id is used for the first and the last month, so the dialog always prints exactly
    // one period; id 0 is the opening state, whose query also takes every earlier year.
    const int mesic = rgObdobi->checkedId();
    return {dm().ucetni_rok, mesic, mesic, mez_pole(edDavkaOd), mez_pole(edDavkaDo), mez_pole(edSuOd), mez_pole(edSuDo)};
}

Vysledek<Sestava> TForm89::sestava() const
{
    return sestava_deniku(dm().dbData(), dm().slozka_sablon, vyber());
}
