/*
 * Builds and runs the agenda form. The constructor lays out the header, filter panel, grid and a
 * column of action buttons. Every change of filter, order or sort column goes through
 * obnov_mrizku, which re-queries the data connection, finds the previous row again by ID at its
 * old place on screen and ends in zmena_radku, which enables the actions for the current row and
 * emits radek_zmenen. The record count runs separately from a zero-interval timer after each
 * re-query. A picker wraps the same form in a modal dialog, and closing the form stores the chosen
 * order as a system value.
 */
#include "ui/agenda.h"

#include "core/texty.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "db/zaznam.h"
#include "ui/akce.h"
#include "core/barvy.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

AgendaForm::AgendaForm(PopisAgendy popis, QWidget* rodic)
    : QWidget(rodic), popis_(std::move(popis)), model_(new ModelAgendy(this)), razeni_(popis_.razeni)
{
    setObjectName(popis_.trida.mid(1));
    setWindowTitle(popis_.titulek);
    vytvor_akce();

    pnHlavicka = new QWidget(this);
    pnHlavicka->setObjectName(QStringLiteral("pnHlavicka"));
    auto* hlavicka = new QHBoxLayout(pnHlavicka);
    auto* lbTitulek = new QLabel(popis_.titulek, pnHlavicka);
    QFont pismo = lbTitulek->font();
    pismo.setPointSize(pismo.pointSize() + 4);
    pismo.setBold(true);
    lbTitulek->setFont(pismo);
    hlavicka->addWidget(lbTitulek);
    hlavicka->addStretch();

    grSeznam = new QTableView(this);
    grSeznam->setObjectName(QStringLiteral("grSeznam"));
    grSeznam->setModel(model_);
    grSeznam->setSelectionBehavior(QAbstractItemView::SelectRows);
    grSeznam->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid itself is read-only: editing goes through the actions, which Enter, Delete and a
    // double click reach.
    grSeznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grSeznam->verticalHeader()->setDefaultSectionSize(22);
    grSeznam->verticalHeader()->hide();
    grSeznam->horizontalHeader()->setSectionsClickable(true);
    grSeznam->horizontalHeader()->setHighlightSections(false);
    grSeznam->horizontalHeader()->setStretchLastSection(true);
    // The form filters the grid's key presses so that Enter and Delete go to the actions instead
    // of the view's own handling (see eventFilter).
    grSeznam->installEventFilter(this);
    QPalette paleta = grSeznam->palette();
    paleta.setColor(QPalette::Highlight, barvy::aktualni_radek);
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    grSeznam->setPalette(paleta);
    connect(grSeznam, &QTableView::doubleClicked, this, &AgendaForm::vyber_nebo_oprav);
    connect(grSeznam->horizontalHeader(), &QHeaderView::sectionClicked, this, &AgendaForm::razeni_podle);
    // Column i of the model is popis_.sloupce[i], the same index razeni_podle and
    // nastav_sirky_sloupcu use.
    model_->nastav_sloupce(popis_.sloupce);
    for (int i = 0; i < popis_.sloupce.size(); ++i)
        grSeznam->setColumnHidden(i, popis_.sloupce[i].skryty);
    // Connected only after setModel, since setting a model gives the view a new selection model.
    connect(grSeznam->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AgendaForm::zmena_radku);

    // Must run before the layout below, which adds the pnFiltr it creates; it also replaces
    // razeni_ with the chosen order.
    vytvor_filtr();

    pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    auto* tlacitka = new QVBoxLayout(pnTlacitka);
    // pridej_tlacitko later inserts before acZpet by default, so that "Zpět" stays last.
    for (QAction* a : {acVybrat, acPridat, acOpravit, acKopirovat, acSmazat, acObnovit, acNahled, acVystupy, acZpet})
        tlacitka->addWidget(tlacitko_akce(a, pnTlacitka, QSize(160, 32)));
    tlacitka->addStretch();

    spMrizka = new QSplitter(Qt::Vertical, this);
    spMrizka->setObjectName(QStringLiteral("spMrizka"));
    spMrizka->setChildrenCollapsible(false);
    spMrizka->addWidget(grSeznam);
    stred_ = new QHBoxLayout;
    stred_->addWidget(spMrizka, 1);
    stred_->addWidget(pnTlacitka);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(4, 4, 4, 4);
    rozlozeni->addWidget(pnHlavicka);
    rozlozeni->addWidget(pnFiltr);
    rozlozeni->addLayout(stred_, 1);

    // The rows must not outlive the connection they are read from (switching companies).
    if (Tdm::instance())
        connect(&dm(), &Tdm::databaze_se_zavira, this, [this] {
            // Clearing drops the query before its connection closes; zmena_radku then finds no row
            // and disables the row actions.
            model_->clear();
            zmena_radku();
        });

    // doplnit runs once the whole frame exists, so it can add beside and below the grid; the
    // zmena_radku after it lets anything it connected to radek_zmenen start with id 0.
    if (popis_.doplnit)
        popis_.doplnit(*this);
    zmena_radku();
}

// The panel with the form's own parts: the order the user chooses, "Vše" and the count.
void AgendaForm::vytvor_filtr()
{
    pnFiltr = new PanelFiltru(popis_.filtry, popis_.negativni_filtr, popis_.souctovy_filtr, this);
    connect(pnFiltr, &PanelFiltru::zmenen, this, [this] { obnov_mrizku(); });
    connect(pnFiltr, &PanelFiltru::potvrzeno, this, [this] {
        // Enter in a filter field opens the current row for editing, only when there is one.
        if (acOpravit->isEnabled())
            acOpravit->trigger();
    });
    connect(pnFiltr, &PanelFiltru::dolu, this, [this] {
        // With no current row the index row is -1, so the step down lands on row 0.
        const int radek = grSeznam->currentIndex().row() + 1;
        if (radek < model_->rowCount())
            grSeznam->setCurrentIndex(model_->index(radek, 0));
        grSeznam->setFocus();
    });
    if (!popis_.razeni_volby.isEmpty()) {
        scTrideni = new QComboBox(pnFiltr);
        scTrideni->setObjectName(QStringLiteral("scTrideni"));
        for (const RazeniAgendy& r : popis_.razeni_volby)
            scTrideni->addItem(r.titulek);
        // A saved choice outside the options falls back to the first: saved 5 with three options
        // gives 0.
        int volba = 0;
        if (!popis_.hodnota_razeni.isEmpty() && Tdm::instance() && dm().databaze_otevrena())
            if (const auto ulozena = dm().hodnota_int(popis_.hodnota_razeni); ulozena && *ulozena >= 0
                && *ulozena < popis_.razeni_volby.size())
                volba = *ulozena;
        scTrideni->setCurrentIndex(volba);
        razeni_ = popis_.razeni_volby[volba].razeni;
        // Connected after setCurrentIndex, so choosing the initial option does not re-query before
        // the form is shown.
        connect(scTrideni, &QComboBox::currentIndexChanged, this, &AgendaForm::zvol_razeni);
        auto* popisek = new QLabel(QStringLiteral("Třídění"), pnFiltr);
        popisek->setBuddy(scTrideni);
        pnFiltr->radek_voleb()->addSpacing(12);
        pnFiltr->radek_voleb()->addWidget(popisek);
        pnFiltr->radek_voleb()->addWidget(scTrideni);
    }
    pnFiltr->radek_voleb()->addStretch();
    pnFiltr->radek_poli()->addWidget(tlacitko_akce(acVse, pnFiltr, QSize(80, 28)));
    pnFiltr->radek_poli()->addStretch();
    if (!popis_.pocet_z.isEmpty()) {
        lbPocetZaznamu = new QLabel(pnFiltr);
        lbPocetZaznamu->setObjectName(QStringLiteral("lbPocetZaznamu"));
        pnFiltr->radek_poli()->addWidget(lbPocetZaznamu);
        // A single-shot timer of zero interval: each re-query restarts it, so several re-queries
        // before the program is idle give one count.
        casovacPoctu_ = new QTimer(this);
        casovacPoctu_->setSingleShot(true);
        casovacPoctu_->setInterval(0);
        connect(casovacPoctu_, &QTimer::timeout, this, &AgendaForm::spocitej_zaznamy);
    }
    // The count alone does not show the panel: it needs filters or a choice of orders.
    pnFiltr->setVisible(!popis_.filtry.isEmpty() || scTrideni);
}

std::optional<QVariantMap> AgendaForm::vyber(const PopisAgendy& popis, QWidget* rodic)
{
    // The new form has no parent; the other overload makes it the dialog's child, so it is deleted
    // with the dialog on return.
    return vyber(new AgendaForm(popis), rodic);
}

std::optional<QVariantMap> AgendaForm::vyber(AgendaForm* agenda, QWidget* rodic)
{
    QDialog okno(rodic);
    okno.setWindowTitle(agenda->windowTitle());
    okno.resize(900, 600);
    agenda->setParent(&okno);
    auto* rozlozeni = new QVBoxLayout(&okno);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(agenda);
    connect(agenda, &AgendaForm::vybrano, &okno, &QDialog::accept);
    connect(agenda, &AgendaForm::zavreno, &okno, &QDialog::reject);
    // An accepted dialog with no row under the cursor (ID 0) counts as nothing picked.
    const bool vybrano = okno.exec() == QDialog::Accepted && agenda->aktualni_id() > 0;
    // Read before close so that the row is still current.
    const QVariantMap zaznam = vybrano ? agenda->aktualni_zaznam() : QVariantMap();
    // The form closes as a docked one does, so that it keeps what it keeps on closing.
    agenda->close();
    if (!vybrano)
        return std::nullopt;
    return zaznam;
}

QLineEdit* AgendaForm::filtr(const QString& nazev) const
{
    return pnFiltr->pole(nazev);
}

QList<Podminka> AgendaForm::podminky() const
{
    return podminky_filtru(popis_.filtry, pnFiltr->stav());
}

void AgendaForm::nastav_select(const QString& select, const QVariantList& hodnoty)
{
    popis_.select = select;
    hodnoty_selectu_ = hodnoty;
}

SqlPrikaz AgendaForm::prikaz() const
{
    SqlPrikaz sql = prikaz_filtru(popis_.select, popis_.filtry, pnFiltr->stav(), razeni_);
    // The select part's values go first because positional placeholders in the select precede
    // those of the WHERE the filters add.
    sql.hodnoty = hodnoty_selectu_ + sql.hodnoty;
    return sql;
}

SqlPrikaz AgendaForm::prikaz_poctu() const
{
    if (popis_.pocet_z.isEmpty())
        return {};
    // The count uses the same filters and no order.
    return prikaz_filtru(QStringLiteral("SELECT COUNT(*) FROM ") + popis_.pocet_z, popis_.filtry, pnFiltr->stav(), QString());
}

QString AgendaForm::popis_filtru() const
{
    return ::popis_filtru(popis_.filtry, pnFiltr->stav());
}

int AgendaForm::aktualni_id() const
{
    return model_->hodnota(grSeznam->currentIndex().row(), QStringLiteral("ID")).toInt();
}

QVariantMap AgendaForm::aktualni_zaznam() const
{
    QVariantMap zaznam;
    const int radek = grSeznam->currentIndex().row();
    // The list query's columns come first; with cely_zaznam the table's row overwrites same-named
    // keys and adds the rest.
    const QSqlRecord sloupce = model_->record();
    for (int i = 0; i < sloupce.count(); ++i)
        zaznam.insert(sloupce.fieldName(i), model_->hodnota(radek, sloupce.fieldName(i)));
    // The table name is put into the query text, not bound, so it must pass je_nazev_sql first.
    if (popis_.cely_zaznam && aktualni_id() > 0 && je_nazev_sql(popis_.tabulka)) {
        QSqlQuery radek_tabulky(dm().dbData());
        radek_tabulky.prepare(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(popis_.tabulka));
        radek_tabulky.addBindValue(aktualni_id());
        if (radek_tabulky.exec() && radek_tabulky.next()) {
            const QSqlRecord cely = radek_tabulky.record();
            for (int i = 0; i < cely.count(); ++i)
                zaznam.insert(cely.fieldName(i), radek_tabulky.isNull(i) ? QVariant() : radek_tabulky.value(i));
        }
    }
    return zaznam;
}

void AgendaForm::obnov_mrizku(std::optional<int> id)
{
    // The ID is taken before setQuery replaces the rows it is read from.
    const int hledane = id.value_or(aktualni_id());
    const int radek = grSeznam->currentIndex().row();
    // Offset of the current row from the top visible row: row 40 with row 30 at the top gives 10;
    // found again at row 55, the scrollbar is set to 45 so it stays 10 rows down.
    const int na_obrazovce = radek >= 0 ? radek - grSeznam->rowAt(0) : 0;

    const SqlPrikaz sql = prikaz();
    QSqlQuery seznam(dm().dbData());
    seznam.prepare(sql.text);
    for (const QVariant& h : sql.hodnoty)
        seznam.addBindValue(h);
    // A failed query leaves the previous rows, actions and count as they were.
    if (!seznam.exec()) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), text_chyby_db(seznam.lastError()));
        return;
    }
    model_->setQuery(std::move(seznam));
    acVse->setVisible(je_filtr_zadan(popis_.filtry, pnFiltr->stav()));
    pnFiltr->ukaz_prepinace();
    // Counting reads every row the filters let through: it follows once the grid is shown,
    // and once only for several keys typed in a row.
    if (casovacPoctu_)
        casovacPoctu_->start();

    // An ID no longer listed (deleted or filtered out) gives the first row; an empty result leaves
    // no current row.
    int novy = hledane > 0 ? model_->najdi_id(hledane) : -1;
    if (novy < 0)
        novy = model_->rowCount() > 0 ? 0 : -1;
    // setCurrentIndex raises zmena_radku only when the row index changes; if the counter did not
    // move, it is called once here so the actions match the new rows.
    const int zmen = zmen_radku_;
    if (novy >= 0) {
        grSeznam->setCurrentIndex(model_->index(novy, 0));
        grSeznam->verticalScrollBar()->setValue(qMax(0, novy - qMax(0, na_obrazovce)));
    }
    if (zmen == zmen_radku_)
        zmena_radku();
}

void AgendaForm::spocitej_zaznamy()
{
    if (!lbPocetZaznamu)
        return;
    // Stopped in case the count is asked for directly while one is pending, so it does not run
    // twice.
    casovacPoctu_->stop();
    const SqlPrikaz pocet = prikaz_poctu();
    QSqlQuery pocitani(dm().dbData());
    pocitani.prepare(pocet.text);
    for (const QVariant& h : pocet.hodnoty)
        pocitani.addBindValue(h);
    // A failed count shows as zero records.
    const qlonglong zaznamu = pocitani.exec() && pocitani.next() ? pocitani.value(0).toLongLong() : 0;
    lbPocetZaznamu->setText(pocet_slovy(zaznamu, QStringLiteral("záznam"), QStringLiteral("záznamy"), QStringLiteral("záznamů")));
}

void AgendaForm::skoc_na_zaznam(int id)
{
    int radek = model_->najdi_id(id);
    if (radek < 0)
        radek = model_->rowCount() > 0 ? 0 : -1;
    if (radek < 0)
        return;
    grSeznam->setCurrentIndex(model_->index(radek, 0));
    grSeznam->scrollTo(model_->index(radek, 0), QAbstractItemView::PositionAtTop);
    // Called even when the row index did not change and no signal fired.
    zmena_radku();
}

void AgendaForm::zmena_radku()
{
    ++zmen_radku_;
    const bool je_radek = aktualni_id() > 0;
    acVybrat->setEnabled(je_radek);
    for (QAction* a : {acOpravit, acSmazat, acKopirovat}) {
        a->setEnabled(je_radek);
    }
    acOpravit->setVisible(je_radek);
    // A Delete key press checks isEnabled, so with jen_oprava it does nothing.
    acSmazat->setVisible(je_radek && !popis_.jen_oprava);
    acSmazat->setEnabled(je_radek && !popis_.jen_oprava);
    // A list preview needs no row; a row preview does.
    acNahled->setEnabled(je_radek || !popis_.nahled_radku);
    acVystupy->setEnabled(je_radek);
    Q_EMIT radek_zmenen(je_radek ? aktualni_id() : 0);
}

void AgendaForm::zvol_razeni(int volba)
{
    if (volba < 0 || volba >= popis_.razeni_volby.size())
        return;
    razeni_ = popis_.razeni_volby[volba].razeni;
    obnov_mrizku();
}

void AgendaForm::pridej_pod_mrizku(QWidget* obsah)
{
    spMrizka->addWidget(obsah);
    spMrizka->setStretchFactor(0, 3);
    // The grid (index 0) takes three parts of the extra height and the newest widget one.
    spMrizka->setStretchFactor(spMrizka->count() - 1, 1);
}

void AgendaForm::pridej_vedle_mrizky(QWidget* obsah, double podil)
{
    if (!spVedle) {
        spVedle = new QSplitter(Qt::Horizontal, this);
        spVedle->setObjectName(QStringLiteral("spVedle"));
        spVedle->setChildrenCollapsible(false);
        // The first call puts a horizontal splitter in the grid's place and moves the grid into
        // it; later calls only append.
        stred_->replaceWidget(spMrizka, spVedle);
        spVedle->addWidget(spMrizka);
    }
    spVedle->addWidget(obsah);
    podil_vedle_ = podil;
    // A null event sizes the panes now without passing anything to QWidget.
    resizeEvent(nullptr);
}

void AgendaForm::resizeEvent(QResizeEvent* udalost)
{
    if (udalost)
        QWidget::resizeEvent(udalost);
    if (!spVedle || spVedle->count() < 2)
        return;
    const int sirka = spVedle->width();
    // Width 1000 with share 0.3 gives the grid 700 and the side widget 300.
    const int vedle = int(sirka * podil_vedle_);
    spVedle->setSizes({sirka - vedle, vedle});
}

void AgendaForm::pridej_tlacitko(QAction* akce, QAction* pred)
{
    auto* tlacitka = static_cast<QVBoxLayout*>(pnTlacitka->layout());
    int pozice = -1;
    for (int i = 0; i < tlacitka->count(); ++i) {
        auto* tlacitko = qobject_cast<QToolButton*>(tlacitka->itemAt(i)->widget());
        // The last button whose action matches wins; with no match pozice stays -1, which the
        // layout takes as the end.
        if (tlacitko && tlacitko->defaultAction() == (pred ? pred : acZpet))
            pozice = i;
    }
    tlacitka->insertWidget(pozice, tlacitko_akce(akce, pnTlacitka, QSize(160, 32)));
}

void AgendaForm::razeni_podle(int sloupec)
{
    if (sloupec < 0 || sloupec >= popis_.sloupce.size())
        return;
    // sloupec_pole gives the field's 0-based place in the query, +1 the 1-based ORDER BY position;
    // 0 or less means the query lacks the field.
    const int v_dotazu = model_->sloupec_pole(popis_.sloupce[sloupec].pole) + 1;
    if (v_dotazu <= 0)
        return;
    const QString vzestupne = QStringLiteral("ORDER BY %1").arg(v_dotazu);
    // Clicking the same column toggles: "ORDER BY 3" becomes "ORDER BY 3 DESC", and a click then
    // finds them unequal and goes back to ascending; another column starts ascending.
    razeni_ = razeni_ == vzestupne ? vzestupne + QStringLiteral(" DESC") : vzestupne;
    obnov_mrizku();
}

bool AgendaForm::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == grSeznam && udalost->type() == QEvent::KeyPress) {
        const auto* klavesa = static_cast<QKeyEvent*>(udalost);
        // KeypadModifier lets the numeric keypad's Enter through.
        if (klavesa->modifiers() == Qt::NoModifier || klavesa->modifiers() == Qt::KeypadModifier) {
            switch (klavesa->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                vyber_nebo_oprav();
                return true;
            case Qt::Key_Delete:
                if (acSmazat->isEnabled())
                    acSmazat->trigger();
                // The key is consumed even when deletion is disabled, so the view never sees it.
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}

void AgendaForm::closeEvent(QCloseEvent* udalost)
{
    if (scTrideni && !popis_.hodnota_razeni.isEmpty() && Tdm::instance() && dm().databaze_otevrena())
        (void)dm().zapis_hodnotu_int(popis_.hodnota_razeni, {}, scTrideni->currentIndex()); // a remembered order only: not worth stopping the close
    QWidget::closeEvent(udalost);
}

void AgendaForm::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    // Each show re-queries; an ID from jdi_pri_zobrazeni is used once and cleared.
    obnov_mrizku(zobrazit_id_ > 0 ? std::optional<int>(zobrazit_id_) : std::nullopt);
    zobrazit_id_ = 0;
    nastav_sirky_sloupcu();
    grSeznam->setFocus();
}

// A column declared without a width gets one from its length in the table.
void AgendaForm::nastav_sirky_sloupcu()
{
    QMap<QString, int> delky;
    for (const SloupecAgendy& s : popis_.sloupce)
        if (s.sirka <= 0 && delky.isEmpty() && Tdm::instance() && dm().databaze_otevrena())
            if (const auto precteno = delky_sloupcu(dm().dbData(), popis_.tabulka))
                delky = *precteno;
    for (int i = 0; i < popis_.sloupce.size(); ++i) {
        const SloupecAgendy& s = popis_.sloupce[i];
        grSeznam->setColumnWidth(i, s.sirka > 0 ? s.sirka : sirka_sloupce(delky.value(s.pole)));
    }
}
