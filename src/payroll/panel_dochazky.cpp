/*
 * Shows one worker's attendance month in a read-only table and drives five actions on it. nastav
 * stores the worker, year and month and calls obnov, which reruns the prikaz_dochazky query, reads
 * every row, selects a row by ID and calls zmena_radku. Only zmena_radku enables or disables
 * actions, and every handler first checks its own action's enabled state, so double-clicks follow
 * the same rules as buttons. Each change goes through a dochazka function, shows any Chyba through
 * hotovo, reloads with obnov and emits zmeneno.
 */
#include "payroll/panel_dochazky.h"

#include "db/chyba_db.h"
#include "db/tdm.h"
#include "payroll/dialogy_dochazky.h"
#include "payroll/dochazka.h"
#include "ui/akce.h"
#include "ui/deklarace.h"
#include "ui/model_agendy.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QToolButton>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Bold for the lines added by hand: the model's own colours stay, only the font changes.
class ModelDochazky : public ModelAgendy {
public:
    using ModelAgendy::ModelAgendy;
    // Only FontRole is overridden: a row whose TYP is above 0 is drawn bold, and every other role
    // or row falls through to ModelAgendy.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole && hodnota(index.row(), QStringLiteral("TYP")).toInt() > 0) {
            QFont tucne;
            tucne.setBold(true);
            return tucne;
        }
        return ModelAgendy::data(index, role);
    }
};

} // namespace

PanelDochazky::PanelDochazky(QWidget* rodic) : QWidget(rodic), model_(new ModelDochazky(this))
{
    setObjectName(QStringLiteral("pnDochazka"));
    acDochVytvorit = vytvor_akci(this, QStringLiteral("acDochVytvorit"), QStringLiteral("Vytvořit"),
                                 QStringLiteral("Vytvoří docházku pracovníka na celý měsíc"));
    acDochVynulovat = vytvor_akci(this, QStringLiteral("acDochVynulovat"), QStringLiteral("Vynulovat"),
                                  QStringLiteral("Smaže docházku pracovníka za celý měsíc"));
    acDochPridat = vytvor_akci(this, QStringLiteral("acDochPridat"), QStringLiteral("Přidat"),
                               QStringLiteral("Přidá další řádek docházky ke dni"));
    acDochOpravit = vytvor_akci(this, QStringLiteral("acDochOpravit"), QStringLiteral("Opravit"),
                                QStringLiteral("Opraví řádek docházky"));
    acDochSmazat = vytvor_akci(this, QStringLiteral("acDochSmazat"), QStringLiteral("Smazat"),
                               QStringLiteral("Smaže přidaný řádek docházky"));
    // Pridat and Opravit share otevri_radek, and the flag chooses between a new line and the
    // current one.
    connect(acDochVytvorit, &QAction::triggered, this, &PanelDochazky::vytvor);
    connect(acDochVynulovat, &QAction::triggered, this, &PanelDochazky::vynuluj);
    connect(acDochPridat, &QAction::triggered, this, [this] { otevri_radek(true); });
    connect(acDochOpravit, &QAction::triggered, this, [this] { otevri_radek(false); });
    connect(acDochSmazat, &QAction::triggered, this, &PanelDochazky::smaz);

    const QList<SloupecAgendy> sloupce{sloupec_agendy("DEN", "Den", 40, FormatSloupce::Cislo),
                                       sloupec_agendy("DENN", "Den#", 70),
                                       sloupec_agendy("CINNOST", "Činnost", 70),
                                       sloupec_agendy("NAZEV", "Název činnosti", 200),
                                       sloupec_agendy("HODIN", "Hodin", 60, FormatSloupce::Castka),
                                       sloupec_agendy("POZNAMKA", "Poznámka", 200)};
    model_->nastav_sloupce(sloupce);
    // A row with negative HODIN is coloured red; every other row gets a default-constructed
    // QColor.
    model_->nastav_barvu([](const ModelAgendy& m, int radek, const QString&) {
        return m.hodnota(radek, QStringLiteral("HODIN")).toDouble() < 0 ? QColor(Qt::red) : QColor();
    });
    grDochazka = new QTableView(this);
    grDochazka->setObjectName(QStringLiteral("grDochazka"));
    grDochazka->setModel(model_);
    grDochazka->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDochazka->setSelectionMode(QAbstractItemView::SingleSelection);
    grDochazka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDochazka->verticalHeader()->hide();
    grDochazka->verticalHeader()->setDefaultSectionSize(22);
    grDochazka->horizontalHeader()->setStretchLastSection(true);
    // Index i matches the model's columns because the model's columns were set from the same list.
    for (int i = 0; i < sloupce.size(); ++i)
        grDochazka->setColumnWidth(i, sloupce[i].sirka);
    // A double-click edits only when Opravit is enabled, that is when the current row has an ID
    // above 0.
    connect(grDochazka, &QTableView::doubleClicked, this, [this] {
        if (acDochOpravit->isEnabled())
            acDochOpravit->trigger();
    });
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(grDochazka->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PanelDochazky::zmena_radku);

    auto* tlacitka = new QVBoxLayout;
    for (QAction* a : {acDochVytvorit, acDochVynulovat, acDochPridat, acDochOpravit, acDochSmazat})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(110, 26)));
    tlacitka->addStretch();
    auto* rozlozeni = new QHBoxLayout(this);
    rozlozeni->setContentsMargins(2, 2, 2, 2);
    rozlozeni->addWidget(grDochazka, 1);
    rozlozeni->addLayout(tlacitka);
    // Sets the first enabled states; with no worker yet, every action starts disabled.
    zmena_radku();
}

void PanelDochazky::nastav(int cislo_pracovnika, const QString& jmeno, int rok, int mesic)
{
    cislo_ = cislo_pracovnika;
    jmeno_ = jmeno;
    rok_ = rok;
    mesic_ = mesic;
    // Reloads with no row to keep, so the first row of the month becomes current.
    obnov(0);
}

void PanelDochazky::obnov(int id)
{
    // With no worker, a month outside 1 to 12 or no data module, the table is emptied instead of
    // queried.
    if (cislo_ <= 0 || mesic_ < 1 || mesic_ > 12 || !Tdm::instance()) {
        model_->clear();
    } else {
        const SqlPrikaz sql = prikaz_dochazky(cislo_, mesic_);
        QSqlQuery seznam(dm().dbData());
        seznam.prepare(sql.text);
        for (const QVariant& h : sql.hodnoty)
            seznam.addBindValue(h);
        // A failed query is reported but is still handed to the model.
        if (!seznam.exec())
            QMessageBox::warning(this, QStringLiteral("Tarvel"), text_chyby_db(seznam.lastError()));
        model_->setQuery(std::move(seznam));
        // A month is a few dozen lines; read whole, they outlive the transaction they were read in.
        while (model_->canFetchMore())
            model_->fetchMore();
    }
    // For example obnov(57) selects the row with ID 57; when that row is gone or id is 0 the first
    // row is chosen, and an empty month leaves no row current.
    int radek = id > 0 ? model_->najdi_id(id) : -1;
    if (radek < 0 && model_->rowCount() > 0)
        radek = 0;
    if (radek >= 0)
        grDochazka->setCurrentIndex(model_->index(radek, 0));
    zmena_radku();
}

int PanelDochazky::aktualni_id() const
{
    // Without a current row the value is an invalid QVariant, which converts to 0.
    return aktualni("ID").toInt();
}

QVariant PanelDochazky::aktualni(const char* pole) const
{
    // Row is -1 when nothing is current, and every field then reads as an invalid QVariant.
    const int radek = grDochazka->currentIndex().row();
    return radek >= 0 ? model_->hodnota(radek, QString::fromLatin1(pole)) : QVariant();
}

void PanelDochazky::zmena_radku()
{
    // Create works only on an empty month, clear and add need rows, edit needs a current row with
    // an ID above 0, and delete only a line added by hand (TYP above 0), so generated lines can be
    // edited but not deleted.
    const bool pracovnik = cislo_ > 0 && mesic_ >= 1 && mesic_ <= 12;
    const bool ma_radky = pracovnik && model_->rowCount() > 0;
    acDochVytvorit->setEnabled(pracovnik && !ma_radky);
    acDochVynulovat->setEnabled(ma_radky);
    acDochPridat->setEnabled(ma_radky);
    acDochOpravit->setEnabled(ma_radky && aktualni_id() > 0);
    acDochSmazat->setEnabled(ma_radky && aktualni("TYP").toInt() > 0);
}

bool PanelDochazky::hotovo(const QString& chyba)
{
    if (chyba.isEmpty())
        return true;
    QMessageBox::warning(this, QStringLiteral("Tarvel"), chyba);
    return false;
}

void PanelDochazky::vytvor()
{
    // Guards a call from a trigger or shortcut made while the action is disabled.
    if (!acDochVytvorit->isEnabled())
        return;
    const QSqlDatabase db = dm().dbData();
    const auto odpracovane = kody_cinnosti(db, true);
    const auto neodpracovane = kody_cinnosti(db, false);
    // Both code lists must load before the dialog opens; either failure stops with its own
    // message.
    if (!hotovo(odpracovane.chyba()) || !hotovo(neodpracovane.chyba()))
        return;
    TForm142 dialog(jmeno_, mesic_, *odpracovane, *neodpracovane, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure is shown, but obnov and zmeneno still follow, so the table is reread from the
    // database either way.
    hotovo(vytvor_mesic(db, cislo_, rok_, mesic_, dialog.volba()).chyba());
    obnov(0);
    Q_EMIT zmeneno();
}

void PanelDochazky::vynuluj()
{
    // Short-circuit evaluation means the question is asked only when the action is enabled.
    if (!acDochVynulovat->isEnabled()
        || !dotaz(QStringLiteral("Opravdu chcete vynulovat údaje o docházce\n\nza celý měsíc pro zvoleného pracovníka?"), this))
        return;
    hotovo(vynuluj_mesic(dm().dbData(), cislo_, mesic_).chyba());
    obnov(0);
    Q_EMIT zmeneno();
}

void PanelDochazky::otevri_radek(bool novy)
{
    // The enabled state that is checked depends on the mode: Pridat for a new line, Opravit for an
    // edit.
    if (!(novy ? acDochPridat : acDochOpravit)->isEnabled())
        return;
    const QSqlDatabase db = dm().dbData();
    const auto odpracovane = kody_cinnosti(db, true);
    const auto neodpracovane = kody_cinnosti(db, false);
    if (!hotovo(odpracovane.chyba()) || !hotovo(neodpracovane.chyba()))
        return;
    // ID and day are read before the dialog from the row that is current now; the day falls back
    // to 1 when there is no row or the day is 0.
    const int id = aktualni_id();
    const int den = qMax(1, aktualni("DEN").toInt());
    // The third argument is true only when editing a generated line, one with TYP 0.
    TForm145 dialog(rok_, mesic_, !novy && aktualni("TYP").toInt() == 0, *odpracovane, *neodpracovane, this);
    if (novy)
        dialog.nastav({den, {}, {}, 0});
    else
        dialog.nastav({den, aktualni("CINNOST").toString(), aktualni("POZNAMKA").toString(), aktualni("HODIN").toDouble()});
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (novy) {
        // On success the new line's ID is selected; on failure the table is not reloaded, though
        // zmeneno is still emitted.
        const auto pridany = pridej_radek(db, cislo_, rok_, mesic_, dialog.radek());
        if (hotovo(pridany.chyba()))
            obnov(*pridany);
    } else {
        hotovo(oprav_radek(db, id, rok_, mesic_, dialog.radek()).chyba());
        obnov(id);
    }
    Q_EMIT zmeneno();
    grDochazka->setFocus();
}

void PanelDochazky::smaz()
{
    // The ID is taken before the question, from the row the user chose to delete.
    const int id = aktualni_id();
    if (!acDochSmazat->isEnabled() || !dotaz(QStringLiteral("Mám smazat záznam?"), this))
        return;
    const int radek = grDochazka->currentIndex().row();
    // The row above the deleted one becomes current afterwards; deleting the first row passes 0,
    // so obnov falls back to the first row.
    const int predchozi = radek > 0 ? model_->hodnota(radek - 1, QStringLiteral("ID")).toInt() : 0;
    hotovo(smaz_radek(dm().dbData(), id).chyba());
    obnov(predchozi);
    Q_EMIT zmeneno();
    grDochazka->setFocus();
}
