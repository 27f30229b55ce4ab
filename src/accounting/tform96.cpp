/*
 * Builds the cash book dialog: a range of months from two spin boxes and an optional analytic
 * account. The preview action calls sestava(), which checks the range and passes it, with the
 * accounting year of dm(), to sestava_pokladni_knihy. If the report fails, its error goes to a
 * message box. The help action is created but disabled.
 */
#include "accounting/tform96.h"

#include "accounting/pohyby_uctu.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TForm96::TForm96(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form96"));
    setWindowTitle(QStringLiteral("Pokladní kniha"));
    scMesicOd = new QSpinBox(this);
    scMesicOd->setObjectName(QStringLiteral("scMesicOd"));
    // Both spin boxes are limited to 1..12, and the defaults of 1 and 12 cover the whole year.
    scMesicOd->setRange(1, 12);
    scMesicOd->setValue(1);
    scMesicDo = new QSpinBox(this);
    scMesicDo->setObjectName(QStringLiteral("scMesicDo"));
    scMesicDo->setRange(1, 12);
    scMesicDo->setValue(12);
    scAU = new QLineEdit(this);
    scAU->setObjectName(QStringLiteral("scAU"));
    // The validator accepts only integers from 0 to 999 but still allows an empty field, which
    // sestava() treats as no analytic account.
    scAU->setValidator(new QIntValidator(0, 999, scAU));

    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {}, {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    acNapoveda = vytvor_akci(this, QStringLiteral("acNapoveda"), QStringLiteral("Nápověda"),
                             QStringLiteral("Nápověda zatím není k dispozici."), {QKeySequence(Qt::Key_F1)});
    acNapoveda->setEnabled(false);
    connect(acNahled, &QAction::triggered, this, [this] {
        if (const Stav s = nahled_sestavy(QStringLiteral("uc_pokladni_kniha.html"), [this] { return sestava(); }, this);
            !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* volby = new QFormLayout;
    volby->addRow(QStringLiteral("Měsíc od"), scMesicOd);
    volby->addRow(QStringLiteral("do"), scMesicDo);
    volby->addRow(QStringLiteral("AÚ pokladní knihy"), scAU);
    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acNahled, acZpet, acNapoveda})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(volby);
    rozlozeni->addLayout(tlacitka);
}

Vysledek<Sestava> TForm96::sestava() const
{
    // The spin boxes do not stop an inverted range, so it is caught here. From 5 to 3 returns this
    // error, which the preview shows instead of an empty report.
    if (scMesicOd->value() > scMesicDo->value())
        return Chyba{QStringLiteral("Měsíc od je po měsíci do.")};
    // Surrounding spaces are dropped, so a blank field becomes std::nullopt and selects all
    // analytic accounts; "12" becomes 12.
    const QString au = scAU->text().trimmed();
    return sestava_pokladni_knihy(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, scMesicOd->value(),
                                  scMesicDo->value(), au.isEmpty() ? std::nullopt : std::optional<int>(au.toInt()));
}
