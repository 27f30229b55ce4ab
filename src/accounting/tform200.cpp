/*
 * Runs the posting dialog: a header with the month (up to two digits) and the document number (an
 * optional minus and up to ten digits), a grid over ModelUctovani holding the lines, the action
 * buttons, and an error pane. Every change to the lines or the header fields ends in validuj.
 * validuj asks chyby_dokladu for the document's errors, shows them, and enables "Zaúčtovat" only
 * when there are none. pridej, oprav and smaz edit lines through a modal TForm201 and then call
 * po_zmene, which also enables "Opravit" and "Smazat" only while the grid has rows.
 */
#include "accounting/tform200.h"

#include "accounting/model_uctovani.h"
#include "accounting/tform201.h"
#include "ui/akce.h"
#include "core/barvy.h"
#include "ui/tfdotaz.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm200::TForm200(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form200"));
    setWindowTitle(QStringLiteral("Zaúčtování dokladu"));
    resize(1000, 520);

    auto* pnDoklad = new QWidget(this);
    pnDoklad->setObjectName(QStringLiteral("pnDoklad"));
    auto* lbMesic = new QLabel(QStringLiteral("Zaúčtování dokladu do měsíce"), pnDoklad);
    scMesic = new QLineEdit(pnDoklad);
    scMesic->setObjectName(QStringLiteral("scMesic"));
    scMesic->setMaxLength(2);
    // The pattern accepts an empty field. mesic() then reads it as 0, and the checks see the raw
    // empty text.
    scMesic->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), scMesic));
    scMesic->setMaximumWidth(50);
    lbMesic->setBuddy(scMesic);
    auto* lbDoklad = new QLabel(QStringLiteral("dokladem"), pnDoklad);
    scDoklad = new QLineEdit(pnDoklad);
    scDoklad->setObjectName(QStringLiteral("scDoklad"));
    scDoklad->setMaxLength(11);
    scDoklad->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,10}")), scDoklad));
    scDoklad->setMaximumWidth(140);
    lbDoklad->setBuddy(scDoklad);
    auto* hlavicka = new QHBoxLayout(pnDoklad);
    hlavicka->addWidget(lbMesic);
    hlavicka->addWidget(scMesic);
    hlavicka->addWidget(lbDoklad);
    hlavicka->addWidget(scDoklad);
    hlavicka->addStretch();

    tbUct = new ModelUctovani(this);
    grUct = new QTableView(this);
    grUct->setObjectName(QStringLiteral("grUct"));
    grUct->setModel(tbUct);
    grUct->setSelectionBehavior(QAbstractItemView::SelectRows);
    grUct->setSelectionMode(QAbstractItemView::SingleSelection);
    grUct->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grUct->verticalHeader()->setDefaultSectionSize(22);
    // Only the text and PS columns get their own width; the rest keep the header default.
    grUct->horizontalHeader()->resizeSection(ModelUctovani::Text, 220);
    grUct->horizontalHeader()->resizeSection(ModelUctovani::PS, 110);

    acZauctovat = vytvor_akci(this, QStringLiteral("acZauctovat"), QStringLiteral("Zaúčtovat"), {},
                              {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    acPridat = vytvor_akci(this, QStringLiteral("acPridat"), QStringLiteral("Přidat"), {}, {QKeySequence(Qt::Key_Insert)});
    acOpravit = vytvor_akci(this, QStringLiteral("acOpravit"), QStringLiteral("Opravit"), {},
                            {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    acSmazat = vytvor_akci(this, QStringLiteral("acSmazat"), QStringLiteral("Smazat"), {}, {QKeySequence(Qt::Key_Delete)});
    // Enter and Delete belong to the grid; in the header fields they keep their usual meaning.
    for (QAction* akce : {acOpravit, acSmazat}) {
        // With WidgetShortcut, Enter and Delete fire only while the grid itself has focus. That is
        // why the actions are also added to the grid.
        akce->setShortcutContext(Qt::WidgetShortcut);
        grUct->addAction(akce);
    }
    connect(acZauctovat, &QAction::triggered, this, [this] {
        // Validation is repeated right before accepting, so the lines as they are now decide, not
        // an enable state left over from earlier.
        validuj();
        if (acZauctovat->isEnabled())
            accept();
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    connect(acPridat, &QAction::triggered, this, &TForm200::pridej);
    connect(acOpravit, &QAction::triggered, this, &TForm200::oprav);
    connect(acSmazat, &QAction::triggered, this, &TForm200::smaz);
    // A double click goes through the action, so it does nothing while the action is disabled (no
    // rows).
    connect(grUct, &QTableView::doubleClicked, this, [this] {
        if (acOpravit->isEnabled())
            acOpravit->trigger();
    });
    // Typing in either header field revalidates at once, so the error pane and "Zaúčtovat" follow
    // each keystroke.
    connect(scDoklad, &QLineEdit::textChanged, this, &TForm200::validuj);
    connect(scMesic, &QLineEdit::textChanged, this, &TForm200::validuj);

    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setFocusPolicy(Qt::NoFocus);
    scChyby->setMaximumHeight(80);

    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    for (QAction* akce : {acZauctovat, acZpet, acPridat, acOpravit, acSmazat})
        tlacitka->addWidget(tlacitko_akce(akce, pnUlozit, QSize(110, 36)));
    tlacitka->addWidget(scChyby, 1);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(pnDoklad);
    rozlozeni->addWidget(grUct, 1);
    rozlozeni->addWidget(pnUlozit);
    // Sets the enable states and the error pane for an empty dialog, before nastav supplies any
    // lines.
    po_zmene();
}

void TForm200::nastav(int mesic, int doklad, const QList<PolozkaUctovani>& polozky)
{
    scMesic->setText(QString::number(mesic));
    scDoklad->setText(QString::number(doklad));
    // The setText calls above have already triggered validuj through textChanged, still with the
    // old lines. The po_zmene at the end validates again with the new ones.
    tbUct->nastav(polozky);
    // Selecting the first row gives oprav and smaz a current row without a click.
    if (!polozky.isEmpty())
        grUct->selectRow(0);
    po_zmene();
}

QList<PolozkaUctovani> TForm200::polozky() const
{
    return tbUct->polozky();
}

int TForm200::mesic() const
{
    // toInt yields 0 for an empty field or a lone "-".
    return scMesic->text().trimmed().toInt();
}

int TForm200::doklad() const
{
    return scDoklad->text().trimmed().toInt();
}

void TForm200::validuj()
{
    // The raw texts are passed rather than mesic() and doklad(), so chyby_dokladu can tell an
    // empty field from a typed zero.
    const QStringList chyby = chyby_dokladu(tbUct->polozky(), scMesic->text(), scDoklad->text());
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    QPalette paleta = scChyby->palette();
    // The text colour is set on every call, so the pane always shows in the blocking colour.
    paleta.setColor(QPalette::Text, barvy::blokujici);
    scChyby->setPalette(paleta);
    // The pane is hidden when there are no errors, leaving its space to the buttons.
    scChyby->setVisible(!chyby.isEmpty());
    acZauctovat->setEnabled(chyby.isEmpty());
}

void TForm200::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    // Revalidates on each show, since the lines or header may have been set after the last change
    // signal.
    po_zmene();
    grUct->setFocus();
}

void TForm200::po_zmene()
{
    const bool radky = tbUct->rowCount() > 0;
    acOpravit->setEnabled(radky);
    acSmazat->setEnabled(radky);
    validuj();
}

void TForm200::pridej()
{
    TForm201 dialog(this);
    // The tag is set before nova, so the line dialog already knows it is adding when its fields
    // are reset.
    dialog.Tag = TForm201::Pridat;
    dialog.nova();
    if (dialog.exec() == QDialog::Accepted) {
        tbUct->pridej(dialog.polozka());
        // The appended line is the last row, and selecting it keeps the cursor on what was just
        // added. A cancelled dialog leaves the lines untouched, but po_zmene still runs.
        grUct->selectRow(tbUct->rowCount() - 1);
    }
    po_zmene();
    grUct->setFocus();
}

void TForm200::oprav()
{
    // No current index gives -1, which the guard below turns into a no-op.
    const int radek = grUct->currentIndex().isValid() ? grUct->currentIndex().row() : -1;
    // Repeats the action's own condition, so a direct call with no rows or no current row does
    // nothing.
    if (!acOpravit->isEnabled() || radek < 0)
        return;
    TForm201 dialog(this);
    dialog.Tag = TForm201::Opravit;
    // The line dialog gets the row's current values; the model changes only if the dialog is
    // accepted.
    dialog.nastav(tbUct->polozky().at(radek));
    if (dialog.exec() == QDialog::Accepted)
        tbUct->oprav(radek, dialog.polozka());
    po_zmene();
    grUct->setFocus();
}

void TForm200::smaz()
{
    const int radek = grUct->currentIndex().isValid() ? grUct->currentIndex().row() : -1;
    if (!acSmazat->isEnabled() || radek < 0)
        return;
    // The line is removed only when dotaz returns true. Either way, po_zmene and the refocus
    // follow.
    if (dotaz(QStringLiteral("Smazat položku?"), this))
        tbUct->smaz(radek);
    po_zmene();
    grUct->setFocus();
}
