/*
 * Lists the accounts that have movements and previews either the monthly turnovers or the
 * movements of the selected one. obnov reruns dotaz_uctu_s_pohyby and fills a read-only grid with
 * the two account numbers and the name; ucet reads the number pair back from the current row. Both
 * report builders go through nahled, which takes a template name and a member-function pointer.
 * Adding a report therefore needs only another builder and another action.
 */
#include "accounting/tform16.h"

#include "accounting/pohyby_uctu.h"
#include "db/chyba_db.h"
#include "db/tdm.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm16::TForm16(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Pohyby na účtu"));
    resize(600, 560);
    qrUcty = new QStandardItemModel(this);
    grUcty = new QTableView(this);
    grUcty->setObjectName(QStringLiteral("grUcty"));
    grUcty->setModel(qrUcty);
    grUcty->setSelectionBehavior(QAbstractItemView::SelectRows);
    grUcty->setSelectionMode(QAbstractItemView::SingleSelection);
    grUcty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grUcty->verticalHeader()->hide();
    grUcty->horizontalHeader()->setStretchLastSection(true);

    acMesicniObraty = vytvor_akci(this, QStringLiteral("acMesicniObraty"), QStringLiteral("Měsíční obraty"));
    acPohyby = vytvor_akci(this, QStringLiteral("acPohyby"), QStringLiteral("Pohyby"));
    acObnovit = vytvor_akci(this, QStringLiteral("acObnovit"), QStringLiteral("Obnovit zobrazení"), {},
                            {QKeySequence(Qt::Key_F5)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acMesicniObraty, &QAction::triggered, this,
            [this] { nahled(QStringLiteral("uc_mesicni_obraty.html"), &TForm16::mesicni_obraty); });
    connect(acPohyby, &QAction::triggered, this, [this] { nahled(QStringLiteral("uc_pohyby.html"), &TForm16::pohyby); });
    // Double-clicking a row runs the movements preview.
    connect(grUcty, &QAbstractItemView::doubleClicked, acPohyby, &QAction::trigger);
    connect(acObnovit, &QAction::triggered, this, &TForm16::obnov);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acMesicniObraty, acPohyby, acObnovit})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(140, 36)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(grUcty, 1);
    rozlozeni->addWidget(new QLabel(QStringLiteral("Zobrazeny jsou pouze účty, na kterých je nějaký pohyb."), this));
    rozlozeni->addLayout(tlacitka);
    obnov();
}

void TForm16::obnov()
{
    // clear also drops the headers, so they are set again on each refresh.
    qrUcty->clear();
    qrUcty->setHorizontalHeaderLabels({QStringLiteral("SÚ"), QStringLiteral("AÚ"), QStringLiteral("Název")});
    QSqlQuery dotaz(dm().dbData());
    // On a failed query the grid stays empty and the database error text is shown.
    if (!dotaz.exec(dotaz_uctu_s_pohyby())) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), chyba_db(dotaz.lastError()).text);
        return;
    }
    while (dotaz.next()) {
        // Query columns 1 to 3 are shown; column 0 is not used here.
        auto* su = new QStandardItem(dotaz.value(1).toString());
        auto* au = new QStandardItem(dotaz.value(2).toString());
        su->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        au->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The name is trimmed of surrounding spaces.
        qrUcty->appendRow({su, au, new QStandardItem(dotaz.value(3).toString().trimmed())});
    }
    // Selecting the first row also sets the current index, so a preview works before any click.
    if (qrUcty->rowCount() > 0)
        grUcty->selectRow(0);
}

std::optional<std::pair<int, int>> TForm16::ucet() const
{
    // The account comes from the current index, not from the selection. With no current row the
    // builders answer with Vyberte účet.
    const QModelIndex aktualni = grUcty->currentIndex();
    if (!aktualni.isValid())
        return std::nullopt;
    // Both numbers are parsed from the cell text, so text that is not a number becomes 0.
    return std::pair{qrUcty->item(aktualni.row(), 0)->text().toInt(), qrUcty->item(aktualni.row(), 1)->text().toInt()};
}

Vysledek<Sestava> TForm16::mesicni_obraty() const
{
    const auto u = ucet();
    if (!u)
        return Chyba{QStringLiteral("Vyberte účet.")};
    // The report covers the accounting year set in dm().
    return sestava_mesicnich_obratu(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, u->first, u->second);
}

Vysledek<Sestava> TForm16::pohyby() const
{
    const auto u = ucet();
    if (!u)
        return Chyba{QStringLiteral("Vyberte účet.")};
    return sestava_pohybu_uctu(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, u->first, u->second);
}

void TForm16::nahled(const QString& sablona, Vysledek<Sestava> (TForm16::*sestav)() const)
{
    // The chosen builder is called on this dialog through the member pointer. A failure to build
    // or preview is shown as information.
    if (const Stav s = nahled_sestavy(sablona, [&] { return (this->*sestav)(); }, this); !s)
        QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
}
