#include "app/tform65.h"

#include "db/tdm.h"
#include "ui/pole_data.h"
#include "ui/ucetni_datum.h"
#include "ui/vzhled.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TForm65::TForm65(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form65"));
    setWindowTitle(QStringLiteral("Změna účetního data"));

    auto* lbDatum = new QLabel(QStringLiteral("Vyberte fiktivní účetní datum"), this);
    lbDatum->setObjectName(QStringLiteral("lbDatum"));
    scUcetniDatum = new PoleData(this);
    scUcetniDatum->setDate(dm().ucetni_datum);
    scUcetniDatum->setObjectName(QStringLiteral("scUcetniDatum"));
    scUcetniDatum->setToolTip(QStringLiteral("Kliknutím vyberete nové dočasné účetní datum a potvrďte."));
    lbDatum->setBuddy(scUcetniDatum);
    // A date picked in the calendar is the user's confirmation; there is no other button.
    connect(scUcetniDatum->kalendar(), &QCalendarWidget::clicked, this, &TForm65::uloz);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbDatum);
    rozlozeni->addWidget(scUcetniDatum);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);
    scUcetniDatum->setMinimumWidth(280);
}

void TForm65::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    // After the common look's filter, which makes Enter move on: the last one installed runs
    // first, and here Enter confirms the date.
    scUcetniDatum->installEventFilter(this);
    scUcetniDatum->setFocus();
}

bool TForm65::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == scUcetniDatum && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            // A date that does not exist keeps the dialog open to be corrected.
            if (scUcetniDatum->date().isValid())
                uloz(scUcetniDatum->date());
            else
                scUcetniDatum->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TForm65::uloz(const QDate& datum)
{
    UcetniDatum::nastav(datum);
    accept();
}
