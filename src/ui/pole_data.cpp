#include "ui/pole_data.h"

#include "core/pole_detailu.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

PoleData::PoleData(QWidget* rodic) : QLineEdit(rodic)
{
    PoleDetailu druh;
    druh.druh = PoleDetailu::Druh::Datum;
    setValidator(new QRegularExpressionValidator(QRegularExpression(vzor_pole(druh)), this));

    auto* okno = new QWidget(this, Qt::Popup);
    okno->setObjectName(QStringLiteral("pnKalendar"));
    auto* rozlozeni = new QVBoxLayout(okno);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    kalendar_ = new QCalendarWidget(okno);
    kalendar_->setObjectName(QStringLiteral("kalendar"));
    kalendar_->setGridVisible(true);
    rozlozeni->addWidget(kalendar_);
    connect(kalendar_, &QCalendarWidget::clicked, this, [this, okno](QDate den) {
        setDate(den);
        okno->hide();
        setFocus();
    });
    connect(kalendar_, &QCalendarWidget::activated, kalendar_, &QCalendarWidget::clicked);

    QAction* acKalendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    acKalendar->setObjectName(QStringLiteral("acKalendar"));
    acKalendar->setToolTip(QStringLiteral("Vybrat z kalendáře (Alt+↓)"));
    connect(acKalendar, &QAction::triggered, this, &PoleData::ukaz_kalendar);
    // A date typed in another form is shown again as every date is.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (date().isValid())
            setDate(date());
    });
}

void PoleData::keyPressEvent(QKeyEvent* udalost)
{
    if (udalost->key() == Qt::Key_Down && udalost->modifiers() == Qt::AltModifier) {
        ukaz_kalendar();
        return;
    }
    QLineEdit::keyPressEvent(udalost);
}

QDate PoleData::date() const
{
    return datum_pole(text());
}

void PoleData::setDate(const QDate& datum)
{
    setText(datum.isValid() ? datum.toString(QLatin1String(format_data_pole)) : QString());
}

void PoleData::ukaz_kalendar()
{
    QWidget* okno = kalendar_->parentWidget();
    if (date().isValid())
        kalendar_->setSelectedDate(date());
    okno->adjustSize();
    okno->move(mapToGlobal(QPoint(0, height())));
    okno->show();
    kalendar_->setFocus();
}
