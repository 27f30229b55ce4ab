/*
 * Edits the stock posting prescription as a grid: each row is a material group, column 0 is the
 * property account and every further column is one movement type. The constructor builds the grid,
 * the error pane and three actions, then calls nacti, which loads the matrix and fills the cells
 * with signals blocked. Each cell change, committed key by key by EditorBunky, runs validuj.
 * validuj rebuilds the matrix from the grid with matice, asks chyby_predpisu for errors, and
 * enables saving only when there are none. uloz checks once more before writing through
 * uloz_predpis.
 */
#include "accounting/tform120.h"

#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every key typed into a cell reaches the matrix at once, so the errors follow the typing.
class EditorBunky : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the default editor. When that editor is a line edit, it is capped at twelve characters
    // and commits its text to the model on every edit, which fires the table's itemChanged and so
    // the check. Editors of other kinds are returned unchanged.
    QWidget* createEditor(QWidget* rodic, const QStyleOptionViewItem& volby, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(rodic, volby, index);
        if (auto* pole = qobject_cast<QLineEdit*>(editor)) {
            pole->setMaxLength(12);
            // textEdited fires only on user edits, not on programmatic text changes. commitData is
            // a signal, so it needs the const_cast out of this const method.
            connect(pole, &QLineEdit::textEdited, this,
                    [this, pole] { Q_EMIT const_cast<EditorBunky*>(this)->commitData(pole); });
        }
        return editor;
    }
};

} // namespace

TForm120::TForm120(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form120"));
    setWindowTitle(QStringLiteral("Účetní předpis"));
    grPredpis = new QTableWidget(this);
    grPredpis->setObjectName(QStringLiteral("grPredpis"));
    // The delegate is parented to the grid, so it is deleted with it.
    grPredpis->setItemDelegate(new EditorBunky(grPredpis));
    // Any trigger, a typed key included, opens the editor, so the delegate takes over from the
    // first key.
    grPredpis->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grPredpis->horizontalHeader()->setDefaultSectionSize(80);
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(90);
    scChyby->setStyleSheet(QStringLiteral("color: red"));
    auto* legenda = new QLabel(QStringLiteral("Povolené kombinace: SSS, SSS,N, SSS/A, SSS/AA, SSS/AAA, SSS/A,N, SSS/AA,N, "
                                              "SSS/AAA,N\nSSS : syntetický účet   A , AA , AAA : analytický účet   "
                                              "N : naturální jednotka (1 nebo 2)"),
                               this);
    legenda->setObjectName(QStringLiteral("lbLegenda"));

    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {}, {QKeySequence(Qt::Key_F2)});
    acUlozitTisk = vytvor_akci(this, QStringLiteral("acUlozitTisk"), QStringLiteral("Uložit a tisk"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    // The dialog closes only after a successful save; a refused save leaves the edits in place.
    connect(acUlozit, &QAction::triggered, this, [this] {
        if (uloz())
            accept();
    });
    connect(acUlozitTisk, &QAction::triggered, this, [this] {
        if (!uloz())
            return;
        // The print runs only after the data are saved. A failed preview is reported, but the
        // dialog still closes because nothing is left unsaved.
        if (const Stav s = nahled_seznamu(QStringLiteral("za_pred_zas"), dotaz_tisku_predpisu(), {}, {}, this); !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
        accept();
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    // Each committed change re-runs the check. nacti blocks these signals while it fills the grid,
    // so loading does not validate cell by cell.
    connect(grPredpis, &QTableWidget::itemChanged, this, &TForm120::validuj);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    for (QAction* a : {acUlozit, acUlozitTisk, acZpet})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(120, 32)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(grPredpis, 1);
    rozlozeni->addWidget(legenda);
    rozlozeni->addWidget(scChyby);
    rozlozeni->addLayout(tlacitka);
    resize(820, 520);
    nacti();
}

void TForm120::nacti()
{
    const auto matice = nacti_predpis(dm().dbData());
    // On a failed load the message goes to the error pane and both save actions are disabled,
    // leaving the grid empty.
    if (!matice) {
        scChyby->setPlainText(matice.chyba());
        acUlozit->setEnabled(false);
        acUlozitTisk->setEnabled(false);
        return;
    }
    // The two key lists are kept so that matice can map grid positions back to group and movement
    // keys.
    skupiny_ = matice->skupiny;
    pohyby_ = matice->pohyby;
    const QSignalBlocker ticho(grPredpis);
    grPredpis->setRowCount(int(skupiny_.size()));
    // One extra column is added for the property account; for example, three movement types give
    // four columns.
    grPredpis->setColumnCount(int(pohyby_.size()) + 1);
    QStringList sloupce{titulek_pohybu(0)};
    for (const int pohyb : pohyby_)
        sloupce << titulek_pohybu(pohyb);
    grPredpis->setHorizontalHeaderLabels(sloupce);
    QStringList radky;
    for (int r = 0; r < skupiny_.size(); ++r) {
        radky << titulek_skupiny(skupiny_[r]);
        // Column s reads movement pohyby_[s - 1] and column 0 reads key 0. With pohyby_ = {5, 7},
        // columns 0, 1 and 2 read keys 0, 5 and 7.
        for (int s = 0; s <= pohyby_.size(); ++s)
            grPredpis->setItem(r, s, new QTableWidgetItem(matice->text(skupiny_[r], s == 0 ? 0 : pohyby_[s - 1])));
    }
    grPredpis->setVerticalHeaderLabels(radky);
    // Runs once after filling, because the blocked signals did not trigger it.
    validuj();
}

// Stores only non-blank trimmed cell texts, keyed by group and movement (0 for the first column).
// A cell holding only spaces counts as empty.
MaticePredpisu TForm120::matice() const
{
    MaticePredpisu m;
    m.skupiny = skupiny_;
    m.pohyby = pohyby_;
    for (int r = 0; r < skupiny_.size(); ++r)
        for (int s = 0; s <= pohyby_.size(); ++s)
            if (const QTableWidgetItem* bunka = grPredpis->item(r, s); bunka && !bunka->text().trimmed().isEmpty())
                m.texty.insert({skupiny_[r], s == 0 ? 0 : pohyby_[s - 1]}, bunka->text().trimmed());
    return m;
}

void TForm120::validuj()
{
    const QSqlDatabase db = dm().dbData();
    const QStringList chyby = chyby_predpisu(matice(), &db);
    scChyby->setPlainText(chyby.join(QLatin1Char('\n')));
    // Both save actions follow the error list: a single error disables both.
    acUlozit->setEnabled(chyby.isEmpty());
    acUlozitTisk->setEnabled(chyby.isEmpty());
}

bool TForm120::uloz()
{
    // Re-checks first and takes the enabled state of acUlozit as the verdict, so any message from
    // chyby_predpisu refuses the save.
    validuj();
    if (!acUlozit->isEnabled())
        return false;
    // A write failure is shown and returned as false, so the callers keep the dialog open.
    if (const Stav s = uloz_predpis(dm().dbData(), matice()); !s) {
        QMessageBox::critical(this, QStringLiteral("Tarvel"), s.chyba());
        return false;
    }
    return true;
}
