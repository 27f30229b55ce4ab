/*
 * Shows one partner's work records in a read-only table over ModelAgendy, with the current
 * record's description beside it and a column of buttons for five actions. nastav_partnera stores
 * the partner and calls obnov, which reruns the query from prikaz_prace, reads every row and puts
 * the cursor back on a given record or the first row. zmena_radku then enables the actions and
 * fills the description. Adding, copying and editing go through otevri_dialog with TForm134,
 * deleting through smaz; each ends in obnov, and adding or deleting also emits zmeneno.
 */
#include "office/panel_prace.h"

#include "db/chyba_db.h"
#include "db/tdm.h"
#include "office/prace.h"
#include "office/tform133.h"
#include "office/tform134.h"
#include "ui/akce.h"
#include "ui/deklarace.h"
#include "ui/model_agendy.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

PanelPrace::PanelPrace(QWidget* rodic) : QWidget(rodic), model_(new ModelAgendy(this))
{
    setObjectName(QStringLiteral("pnPrace"));
    acPridatPrace = vytvor_akci(this, QStringLiteral("acPridatPrace"), QStringLiteral("Přidat"),
                                QStringLiteral("Přidá nový záznam do výkazu práce"));
    acKopirovatPrace = vytvor_akci(this, QStringLiteral("acKopirovatPrace"), QStringLiteral("Kopírovat"),
                                   QStringLiteral("Kopíruje existující údaje do nového záznamu ve výkazu práce"));
    acOpravitPrace = vytvor_akci(this, QStringLiteral("acOpravitPrace"), QStringLiteral("Opravit"),
                                 QStringLiteral("Opraví záznam ve výkazu práce"));
    acSmazatPrace = vytvor_akci(this, QStringLiteral("acSmazatPrace"), QStringLiteral("Smazat"),
                                QStringLiteral("Smaže záznam z výkazu práce"));
    acTiskPrace = vytvor_akci(this, QStringLiteral("acTiskPrace"), QStringLiteral("Tisk"),
                              QStringLiteral("Tisk výkazu práce obchodního partnera"));
    // Each dialog action passes its DetailDialog mode, which otevri_dialog uses to choose between
    // defaults, a copy and an edit.
    connect(acPridatPrace, &QAction::triggered, this, [this] { otevri_dialog(DetailDialog::Pridat); });
    connect(acKopirovatPrace, &QAction::triggered, this, [this] { otevri_dialog(DetailDialog::Kopirovat); });
    connect(acOpravitPrace, &QAction::triggered, this, [this] { otevri_dialog(DetailDialog::Opravit); });
    connect(acSmazatPrace, &QAction::triggered, this, &PanelPrace::smaz);
    // Printing opens TForm133 modally for the current partner; the action is enabled only while a
    // partner is set.
    connect(acTiskPrace, &QAction::triggered, this, [this] {
        TForm133 tisk(id_adresy_, this);
        tisk.exec();
    });

    // Each column gives the query's column name, a caption, a width and a format; the widths are
    // applied by position in the loop below.
    const QList<SloupecAgendy> sloupce{sloupec_agendy("DATUM", "Datum", 80, FormatSloupce::Datum),
                                       sloupec_agendy("NAZEV", "Název", 260),
                                       sloupec_agendy("HOD", "Hod", 60, FormatSloupce::Castka),
                                       sloupec_agendy("KM", "Km", 60, FormatSloupce::Cislo),
                                       sloupec_agendy("DRUH", "Druh", 120)};
    model_->nastav_sloupce(sloupce);
    // Work not yet charged stands out.
    model_->nastav_barvu([](const ModelAgendy& m, int radek, const QString&) {
        const QVariant vyrizeno = m.hodnota(radek, QStringLiteral("VYRIZENO"));
        // A NULL VYRIZENO keeps the default colour, so only records explicitly marked as not
        // charged turn red.
        return !vyrizeno.isNull() && !vyrizeno.toBool() ? QColor(255, 0, 0) : QColor();
    });
    grPrace = new QTableView(this);
    grPrace->setObjectName(QStringLiteral("grPrace"));
    grPrace->setToolTip(
        QStringLiteral("Panel vykázané nákladů práce a ujetých kilometrů provedených obchodnímu partnerovi"));
    grPrace->setModel(model_);
    grPrace->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single-row selection lets currentIndex().row() stand for exactly one record throughout the
    // panel.
    grPrace->setSelectionMode(QAbstractItemView::SingleSelection);
    grPrace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPrace->verticalHeader()->hide();
    grPrace->verticalHeader()->setDefaultSectionSize(22);
    grPrace->horizontalHeader()->setStretchLastSection(true);
    // Widths are set by index, so the order of sloupce must match the column order given to the
    // model.
    for (int i = 0; i < sloupce.size(); ++i)
        grPrace->setColumnWidth(i, sloupce[i].sirka);
    // Double-click goes through the edit action, so it does nothing while no record is current.
    connect(grPrace, &QTableView::doubleClicked, this, [this] {
        if (acOpravitPrace->isEnabled())
            acOpravitPrace->trigger();
    });
    // Connected after setModel, because the view's selection model belongs to the model it was
    // given.
    connect(grPrace->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PanelPrace::zmena_radku);

    scPracePoznamka = new QPlainTextEdit(this);
    scPracePoznamka->setObjectName(QStringLiteral("scPracePoznamka"));
    scPracePoznamka->setToolTip(QStringLiteral("Podrobný popis provedené práce"));
    scPracePoznamka->setReadOnly(true);

    auto* tlacitka = new QVBoxLayout;
    for (QAction* a : {acPridatPrace, acKopirovatPrace, acOpravitPrace, acSmazatPrace, acTiskPrace})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(110, 26)));
    tlacitka->addStretch();
    auto* rozlozeni = new QHBoxLayout(this);
    rozlozeni->setContentsMargins(2, 2, 2, 2);
    // The table and the description share the width 3:2, the buttons keep their fixed size.
    rozlozeni->addWidget(grPrace, 3);
    rozlozeni->addWidget(scPracePoznamka, 2);
    rozlozeni->addLayout(tlacitka);
    // With no partner yet, this disables every action and empties the description.
    zmena_radku();
}

int PanelPrace::aktualni_id() const
{
    // Callers treat any id of 0 or less as no current record.
    return model_->hodnota(grPrace->currentIndex().row(), QStringLiteral("ID")).toInt();
}

bool PanelPrace::je_prazdny() const
{
    return model_->rowCount() == 0;
}

// Passing 0 to obnov makes the first row current.
void PanelPrace::nastav_partnera(int id_adresy)
{
    id_adresy_ = id_adresy;
    obnov(0);
}

// id is the record to make current again; 0 or a missing id falls back to the first row.
void PanelPrace::obnov(int id)
{
    // Without a partner or a data module the list is emptied instead of queried.
    if (id_adresy_ <= 0 || !Tdm::instance()) {
        model_->clear();
    } else {
        const SqlPrikaz sql = prikaz_prace(id_adresy_);
        QSqlQuery seznam(dm().dbData());
        seznam.prepare(sql.text);
        // Values are bound by position, in the order prikaz_prace lists them.
        for (const QVariant& h : sql.hodnoty)
            seznam.addBindValue(h);
        if (!seznam.exec())
            QMessageBox::warning(this, QStringLiteral("Tarvel"), text_chyby_db(seznam.lastError()));
        // The model takes the executed query over by move.
        model_->setQuery(std::move(seznam));
        // A partner's records are few; read whole, they outlive the transaction they were read in.
        while (model_->canFetchMore())
            model_->fetchMore();
    }
    // Example: obnov(42) with record 42 on row 3 selects row 3; if 42 is no longer listed, row 0
    // is selected; an empty list selects nothing.
    int radek = id > 0 ? model_->najdi_id(id) : -1;
    if (radek < 0 && model_->rowCount() > 0)
        radek = 0;
    if (radek >= 0)
        grPrace->setCurrentIndex(model_->index(radek, 0));
    // Called even when nothing is selected, so the actions and the description follow the reloaded
    // list.
    zmena_radku();
}

void PanelPrace::zmena_radku()
{
    // Copy, edit and delete need a record; add and print need only a partner.
    const bool je_zaznam = aktualni_id() > 0;
    acPridatPrace->setEnabled(id_adresy_ > 0);
    acTiskPrace->setEnabled(id_adresy_ > 0);
    for (QAction* a : {acKopirovatPrace, acOpravitPrace, acSmazatPrace})
        a->setEnabled(je_zaznam);
    scPracePoznamka->setPlainText(
        je_zaznam ? model_->hodnota(grPrace->currentIndex().row(), QStringLiteral("POZNAMKA")).toString() : QString());
}

void PanelPrace::otevri_dialog(int tag)
{
    // Repeats the actions' enabled state for calls that reach here directly.
    if (id_adresy_ <= 0 || (tag != DetailDialog::Pridat && aktualni_id() <= 0))
        return;
    TForm134 dialog(this);
    dialog.Tag = tag;
    // Read before the dialog runs; an edit saves to this id.
    const int id = aktualni_id();
    if (tag == DetailDialog::Pridat) {
        dialog.nastav_vychozi();
    } else {
        QVariantMap zaznam;
        // Copies the current row into a map keyed by column name, the form dialog.nastav reads.
        for (const char* sloupec : {"ID", "DRUH", "HOD", "HOD_UCT", "KM", "KM_UCT", "NAZEV", "POZNAMKA", "DATUM", "VYRIZENO"})
            zaznam.insert(QString::fromLatin1(sloupec),
                          model_->hodnota(grPrace->currentIndex().row(), QString::fromLatin1(sloupec)));
        // A copy is new work: done on the working date and not yet charged.
        if (tag == DetailDialog::Kopirovat) {
            zaznam.insert(QStringLiteral("DATUM"), pracovni_datum());
            zaznam.insert(QStringLiteral("VYRIZENO"), 0);
        } else {
            // Normalises VYRIZENO to 1 or 0, so a NULL reaches the dialog as 0.
            zaznam.insert(QStringLiteral("VYRIZENO"), zaznam.value(QStringLiteral("VYRIZENO")).toBool() ? 1 : 0);
        }
        dialog.nastav(zaznam);
    }
    if (dialog.exec() == QDialog::Accepted) {
        // An edit reloads on the same id whether or not saving succeeded, and emits nothing
        // because the number of records is unchanged.
        if (tag == DetailDialog::Opravit) {
            if (const Stav opraveno = oprav_praci(dm().dbData(), id, dialog.hodnoty()); !opraveno)
                QMessageBox::warning(this, QStringLiteral("Tarvel"), opraveno.chyba());
            obnov(id);
        } else if (const auto nove = pridej_praci(dm().dbData(), id_adresy_, dialog.hodnoty()); nove) {
            obnov(*nove);
            Q_EMIT zmeneno();
        } else {
            QMessageBox::warning(this, QStringLiteral("Tarvel"), nove.chyba());
        }
    }
    // Focus returns to the table however the dialog ended.
    grPrace->setFocus();
}

void PanelPrace::smaz()
{
    const int id = aktualni_id();
    if (id <= 0 || !dotaz(QStringLiteral("Mám smazat záznam?"), this))
        return;
    const int radek = grPrace->currentIndex().row();
    // Example: deleting the record on row 4 reselects the one on row 3; deleting row 0 gives 0, so
    // obnov selects the new first row.
    const int predchozi = radek > 0 ? model_->hodnota(radek - 1, QStringLiteral("ID")).toInt() : 0;
    // The list is reloaded and zmeneno emitted even when the delete failed.
    if (const Stav smazano = smaz_praci(dm().dbData(), id); !smazano)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), smazano.chyba());
    obnov(predchozi);
    Q_EMIT zmeneno();
    grPrace->setFocus();
}
