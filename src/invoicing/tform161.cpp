/*
 * Removes a typed invoice number from the stock movements of one month. The month is preset to the
 * current one. The cancel action is enabled only while the number field holds non-blank text. zrus
 * counts the matching movements, reports when there are none, and asks for confirmation while
 * showing the count. It then has them cleared and reports how many were. Any database error is
 * shown and stops the run at that step.
 */
#include "invoicing/tform161.h"

#include "core/kalendar.h"
#include "db/tdm.h"
#include "invoicing/sklad.h"
#include "ui/akce.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What became of the request; named, so that a test finds it.
void oznam(QWidget* rodic, const QString& text)
{
    // The box is modal; the request waits until the user has read the result.
    QMessageBox okno(QMessageBox::Information, QStringLiteral("Tarvel"), text, QMessageBox::Ok, rodic);
    okno.setObjectName(QStringLiteral("FOznameni"));
    okno.exec();
}

} // namespace

TForm161::TForm161(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form161"));
    setWindowTitle(QStringLiteral("Zrušení skladové fakturace"));
    scMesic = new QComboBox(this);
    scMesic->setObjectName(QStringLiteral("scMesic"));
    for (int mesic = 1; mesic <= 12; ++mesic) {
        const QString nazev = nazev_mesice(mesic);
        // Only the first letter of the month name is upper-cased; the rest is kept as nazev_mesice
        // gives it.
        scMesic->addItem(nazev.left(1).toUpper() + nazev.mid(1));
    }
    // The index is month minus one; for example, in March index 2 is selected.
    scMesic->setCurrentIndex(QDate::currentDate().month() - 1);
    scFaktura = new QLineEdit(this);
    scFaktura->setObjectName(QStringLiteral("scFaktura"));
    scFaktura->setMaxLength(15);
    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("v měsíci"), scMesic);
    pole->addRow(QStringLiteral("Zrušit fakturu"), scFaktura);

    acZrusit = vytvor_akci(this, QStringLiteral("acZrusit"), QStringLiteral("Zrušit skladové karty"),
                           QStringLiteral("Zruší číslo faktury u pohybů měsíce, které je nesou"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    // The action starts disabled and the lambda below keeps it in step with the field. A number
    // made only of spaces leaves it disabled.
    acZrusit->setEnabled(false);
    connect(scFaktura, &QLineEdit::textChanged, this,
            [this](const QString& text) { acZrusit->setEnabled(!text.trimmed().isEmpty()); });
    connect(acZrusit, &QAction::triggered, this, &TForm161::zrus);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acZrusit, this, QSize(180, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(120, 32)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(pole);
    rozlozeni->addLayout(tlacitka);
}

void TForm161::zrus()
{
    // This repeats the enabled-state test, so a blank number never reaches the database.
    if (scFaktura->text().trimmed().isEmpty())
        return;
    // The combo index 0..11 becomes month 1..12.
    const int mesic = scMesic->currentIndex() + 1;
    // The number exactly as typed: the movements carry it so.
    const QString faktura = scFaktura->text();
    const auto pocet = pocet_fakturovanych(dm().dbData(), mesic, faktura);
    // ukaz_chybu returns false once it has shown an error, and then nothing more is done.
    if (!ukaz_chybu(this, pocet.chyba()))
        return;
    if (*pocet == 0) {
        oznam(this, QStringLiteral("Nic nenalezeno."));
        return;
    }
    if (!dotaz(QStringLiteral("Nalezeno ") + QString::number(*pocet) + QStringLiteral(" záznamů. Chcete je zrušit?"), this))
        return;
    // The count the user confirmed is passed along with the month and the number.
    const auto zruseno = zrus_fakturaci(dm().dbData(), mesic, faktura, *pocet);
    if (!ukaz_chybu(this, zruseno.chyba()))
        return;
    oznam(this, QStringLiteral("Zrušeno záznamů: %1.").arg(*zruseno));
}
