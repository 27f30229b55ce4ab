/*
 * Builds the foot of a settings dialog and shows its messages. paticka_dialogu creates a
 * read-only, unfocusable memo of fixed height in the blocking colour, returns it through the out
 * parameter and puts it before the two action buttons. The caller later passes that memo, with the
 * save action, to ukaz_chyby.
 */
#include "ui/chyby_dialogu.h"

#include "core/barvy.h"
#include "ui/akce.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>

QWidget* paticka_dialogu(QWidget* dialog, QPlainTextEdit** scChyby, QAction* ulozit, QAction* zpet)
{
    auto* pamet = new QPlainTextEdit(dialog);
    pamet->setObjectName(QStringLiteral("scChyby"));
    pamet->setReadOnly(true);
    pamet->setFocusPolicy(Qt::NoFocus);
    pamet->setFixedHeight(80);
    QPalette paleta = pamet->palette();
    paleta.setColor(QPalette::Text, barvy::blokujici);
    pamet->setPalette(paleta);
    *scChyby = pamet;

    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(panel);
    tlacitka->addWidget(pamet, 1);
    // Buttons are added in argument order, save before back, each bound to its action.
    tlacitka->addWidget(tlacitko_akce(ulozit, panel, QSize(110, 32)));
    tlacitka->addWidget(tlacitko_akce(zpet, panel, QSize(110, 32)));
    return panel;
}

void ukaz_chyby(QPlainTextEdit* scChyby, QAction* ulozit, const QStringList& chyby)
{
    // One message per line. An empty list hides the memo and enables saving, and any message
    // disables saving.
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    scChyby->setVisible(!chyby.isEmpty());
    ulozit->setEnabled(chyby.isEmpty());
}
