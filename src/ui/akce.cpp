/*
 * Makes a form's actions and the buttons bound to them. Each action is parented to the form and
 * added to it, so the form deletes it and its shortcuts work in that form's window. tlacitko_akce
 * derives the button's name from the action's and keeps the button hidden exactly while the action
 * is. akce_ulozit_zpet builds a dialog's pair: saving runs the given check first and then accepts
 * only if the check left the save action enabled, so that check is what must enable or disable it.
 */
#include "ui/akce.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QWidget>

QAction* vytvor_akci(QWidget* formular, const QString& nazev, const QString& titulek, const QString& napoveda,
                     const QList<QKeySequence>& klavesy)
{
    auto* akce = new QAction(titulek, formular);
    akce->setObjectName(nazev);
    // With no hint, as for acKopirovat or acZpet, the tooltip repeats the caption.
    akce->setToolTip(napoveda.isEmpty() ? titulek : napoveda);
    akce->setShortcuts(klavesy);
    formular->addAction(akce);
    return akce;
}

QToolButton* tlacitko_akce(QAction* akce, QWidget* rodic, QSize minimum)
{
    auto* tlacitko = new QToolButton(rodic);
    // mid(2) drops the first two characters whatever they are: "acPridat" gives "btPridat".
    tlacitko->setObjectName(QStringLiteral("bt") + akce->objectName().mid(2));
    // With the action as its default action, the button takes the action's text, tooltip and
    // enabled state and triggers it when clicked.
    tlacitko->setDefaultAction(akce);
    tlacitko->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlacitko->setMinimumSize(minimum);
    // A hidden action hides its button too, as the forms expect of "Vybrat" or "Vše".
    const auto sleduj = [akce, tlacitko] { tlacitko->setHidden(!akce->isVisible()); };
    // Applied once at creation, then again on every change of the action.
    sleduj();
    QObject::connect(akce, &QAction::changed, tlacitko, sleduj);
    return tlacitko;
}

std::pair<QAction*, QAction*> akce_ulozit_zpet(QDialog* dialog, const std::function<void()>& validuj)
{
    // The empty hint leaves "Uložit" as the tooltip; the three keys all trigger the same action.
    QAction* ulozit = vytvor_akci(dialog, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {},
                                  {Qt::Key_F2, QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    QAction* zpet = vytvor_akci(dialog, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    // The check runs before the enabled test, so the decision rests on the input as it is when
    // saving, not on the last validation.
    QObject::connect(ulozit, &QAction::triggered, dialog, [dialog, ulozit, validuj] {
        validuj();
        if (ulozit->isEnabled())
            dialog->accept();
    });
    // reject is virtual, so a dialog that overrides it, as DetailDialog does to ask before
    // discarding changes, gets its own version here.
    QObject::connect(zpet, &QAction::triggered, dialog, &QDialog::reject);
    return {ulozit, zpet};
}
