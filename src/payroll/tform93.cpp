/*
 * Shows the worker register as an AgendaForm over OS_KARTY, described by pracovnici(), with four
 * pages under the grid: an information text, the children, the fixed items and attendance. A
 * change of current row runs zmena_pracovnika, which reloads both PodrizenySeznam lists for the
 * worker's number inside one shared read, rebuilds the information text and refreshes the
 * attendance panel. A change of page or attendance month runs obnov_dochazku, which swaps the
 * list's select for that page and month, retitles its last column and reselects the same worker.
 * Adding or editing a worker goes through one reused TForm92 card and uloz_pracovnika. Deleting
 * first checks what depends on the worker.
 */
#include "payroll/tform93.h"

#include "db/tdm.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "payroll/ciselniky_mezd.h"
#include "payroll/panel_dochazky.h"
#include "payroll/tform139.h"
#include "payroll/tform92.h"
#include "ui/akce.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLocale>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using S = FormatSloupce;

// A list of rows that hang on the current worker's number (children, fixed items): its grid,
// and the actions that add, edit and delete them through the table's own dialog.
class PodrizenySeznam : public QWidget {
public:
    // mrizka and pridat, opravit and smazat are object names; dotaz builds the SQL for one worker
    // number; detail creates the table's dialog; predvypln is optional and runs only for new rows.
    struct Popis {
        const char* mrizka;
        QString tabulka;
        QList<SloupecAgendy> sloupce;
        std::function<SqlPrikaz(int cislo)> dotaz;
        std::function<DetailDialog*(QWidget*)> detail;
        // A new row's dialog after its defaults, given the worker's number.
        std::function<void(DetailDialog&, int cislo)> predvypln;
        const char *pridat, *opravit, *smazat;
        QString co; // what a row is, in the tooltips
    };

    // The actions are created on the form rather than on this widget, so they are named alongside
    // the form's own actions.
    PodrizenySeznam(Popis popis, QWidget* formular) : QWidget(formular), popis_(std::move(popis)), model_(new ModelAgendy(this))
    {
        grid_ = new QTableView(this);
        grid_->setObjectName(QString::fromLatin1(popis_.mrizka));
        grid_->setModel(model_);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->verticalHeader()->hide();
        grid_->horizontalHeader()->setStretchLastSection(true);
        model_->nastav_sloupce(popis_.sloupce);
        acPridat = vytvor_akci(formular, QString::fromLatin1(popis_.pridat), QStringLiteral("Přidat"),
                               QStringLiteral("Přidat ") + popis_.co);
        acOpravit = vytvor_akci(formular, QString::fromLatin1(popis_.opravit), QStringLiteral("Opravit"),
                                QStringLiteral("Opravit ") + popis_.co);
        acSmazat = vytvor_akci(formular, QString::fromLatin1(popis_.smazat), QStringLiteral("Smazat"),
                               QStringLiteral("Smazat ") + popis_.co);
        connect(acPridat, &QAction::triggered, this, [this] { otevri(DetailDialog::Pridat); });
        connect(acOpravit, &QAction::triggered, this, [this] { otevri(DetailDialog::Opravit); });
        // A double-click on a row does the same as the edit action, including its enabled check.
        connect(grid_, &QTableView::doubleClicked, acOpravit, &QAction::trigger);
        connect(acSmazat, &QAction::triggered, this, &PodrizenySeznam::smaz);
        auto* tlacitka = new QHBoxLayout;
        for (QAction* a : {acPridat, acOpravit, acSmazat})
            tlacitka->addWidget(tlacitko_akce(a, this, QSize(100, 28)));
        tlacitka->addStretch();
        auto* vrstva = new QVBoxLayout(this);
        vrstva->setContentsMargins(0, 0, 0, 0);
        vrstva->addWidget(grid_, 1);
        vrstva->addLayout(tlacitka);
        // Starts with no worker, which empties the grid and disables all three actions.
        nastav_pracovnika(std::nullopt);
    }

    // The rows of the worker with the number; none while no worker is current.
    void nastav_pracovnika(std::optional<int> cislo, std::optional<int> id = std::nullopt)
    {
        cislo_ = cislo;
        if (!cislo || !Tdm::instance() || !dm().databaze_otevrena()) {
            // With no worker number or no open database the grid is emptied.
            model_->clear();
        } else {
            const SqlPrikaz sql = popis_.dotaz(*cislo);
            QSqlQuery q(dm().dbData());
            q.prepare(sql.text);
            // The values are bound in order to the statement's positional placeholders.
            for (const QVariant& h : sql.hodnoty)
                q.addBindValue(h);
            if (q.exec())
                model_->setQuery(std::move(q));
            else
                ukaz_chybu(this, q.lastError().text());
        }
        // After a write, the row with the written ID is selected; otherwise the first row is. qMax
        // turns a negative result into row 0.
        const int radek = id ? model_->najdi_id(*id) : 0;
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(qMax(0, radek), 0));
        // Adding needs a current worker; editing and deleting need a current row with a positive
        // ID.
        acPridat->setEnabled(cislo.has_value());
        acOpravit->setEnabled(aktualni_id() > 0);
        acSmazat->setEnabled(aktualni_id() > 0);
    }

    // Reads the ID column of the current row; toInt gives 0 for a null value, which the callers
    // treat as no row.
    int aktualni_id() const { return model_->hodnota(grid_->currentIndex().row(), QStringLiteral("ID")).toInt(); }
    ModelAgendy* model() const { return model_; }

    QAction *acPridat, *acOpravit, *acSmazat;

private:
    void otevri(int tag)
    {
        // A new row has ID 0. Editing without a current row, or anything without a worker, does
        // nothing.
        const int id = tag == DetailDialog::Pridat ? 0 : aktualni_id();
        if (!cislo_ || (tag != DetailDialog::Pridat && id <= 0))
            return;
        // The dialog is deleted when this method returns, whether or not it was accepted.
        std::unique_ptr<DetailDialog> dialog(popis_.detail(this));
        dialog->Tag = tag;
        if (tag == DetailDialog::Pridat) {
            dialog->nastav_vychozi();
            if (popis_.predvypln)
                popis_.predvypln(*dialog, *cislo_);
        } else {
            QVariantMap radek;
            const QSqlRecord zaznam = model_->record(grid_->currentIndex().row());
            for (int i = 0; i < zaznam.count(); ++i)
                radek.insert(zaznam.fieldName(i), zaznam.isNull(i) ? QVariant() : zaznam.value(i));
            dialog->nastav(radek);
        }
        if (dialog->exec() == QDialog::Accepted) {
            QVariantMap hodnoty = dialog->hodnoty();
            // A row whose dialog does not supply the worker's number gets the current one, so it
            // stays tied to this worker.
            if (!hodnoty.contains(QStringLiteral("CISLO_PRACOVNIKA")))
                hodnoty.insert(QStringLiteral("CISLO_PRACOVNIKA"), *cislo_);
            int zapsany = id;
            QString chyba;
            if (id > 0) {
                chyba = oprav_zaznam(dm().dbData(), popis_.tabulka, id, hodnoty).chyba();
            } else {
                const auto novy = vloz_zaznam(dm().dbData(), popis_.tabulka, hodnoty);
                chyba = novy.chyba();
                // An insert's new ID, or 0 when it failed, is used to reselect the row.
                zapsany = novy.nebo(0);
            }
            // The list is reloaded only when the write succeeded.
            if (ukaz_chybu(this, chyba))
                nastav_pracovnika(cislo_, zapsany);
        }
        grid_->setFocus();
    }

    void smaz()
    {
        const int id = aktualni_id();
        if (id <= 0 || !dotaz(QStringLiteral("Mám smazat záznam?"), this))
            return;
        // After a successful delete the list reloads and selects its first row.
        if (ukaz_chybu(this, smaz_zaznam(dm().dbData(), popis_.tabulka, id).chyba()))
            nastav_pracovnika(cislo_);
        grid_->setFocus();
    }

    Popis popis_;
    ModelAgendy* model_;
    QTableView* grid_;
    std::optional<int> cislo_;
};

PopisAgendy pracovnici()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm93");
    p.titulek = QStringLiteral("Pracovníci");
    p.tabulka = QStringLiteral("OS_KARTY");
    // The list starts with the information page's select, built for month 1; obnov_dochazku
    // replaces it when the page or the month changes.
    p.select = select_pracovniku(StrankaPracovniku::Informace, 1).text;
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 70, S::Cislo), sloupec_agendy("JMENO", "Jméno", 140),
                 sloupec_agendy("PRIJMENI", "Příjmení", 180), sloupec_agendy("DATUM_NAROZENI", "Narození", 90, S::Datum),
                 sloupec_agendy("ODVOZENY", "Rodné číslo", 110)};
    p.filtry = {ciselny_filtr("scCislo", "Číslo", FiltrAgendy::Druh::Rovno, "CISLO"),
                filtr_agendy("scPrijmeni", "Příjmení", FiltrAgendy::Druh::Obsahuje, "PRIJMENI")};
    p.doklad = [](AgendaForm& agenda, int tag) { return static_cast<TForm93&>(agenda).otevri_pracovnika(tag); };
    p.smazat = [](int id) -> Stav {
        const auto z = zavislosti_pracovnika(dm().dbData(), id);
        // A failure to read the dependencies is returned as the error.
        if (!z)
            return Chyba{z.chyba()};
        // A non-empty reason from duvod_ponechani blocks the delete.
        if (const QString duvod = duvod_ponechani(*z); !duvod.isEmpty())
            return Chyba{duvod};
        // Children and fixed items mean nothing without their worker: they go with him, if the user agrees.
        if (const QString otazka = otazka_zavislych(*z); !otazka.isEmpty() && !dotaz(otazka, QApplication::activeWindow()))
            return Hotovo{};
        // Reached when nothing depends on the worker or the user agreed to delete the dependents;
        // if the user declined, Hotovo was returned above and nothing is deleted.
        return smaz_pracovnika(dm().dbData(), id, true);
    };
    return p;
}

TForm93::TForm93(QWidget* rodic) : AgendaForm(pracovnici(), rodic)
{
    mrizka()->setObjectName(QStringLiteral("grPracovnici"));
    acKopirovat->setVisible(false);

    acPrehledPracovniku1 = vytvor_akci(this, QStringLiteral("acPrehledPracovniku1"), QStringLiteral("Přehled pracovníků"),
                                       QStringLiteral("Přehled pracovníků v seznamu, s možností tisku"));
    connect(acPrehledPracovniku1, &QAction::triggered, this, [this] {
        const SqlPrikaz seznam = prikaz();
        // Previews the list exactly as filtered now: the form's current statement, its bound
        // values and a description of its filters.
        ukaz_chybu(this, nahled_seznamu(QStringLiteral("prehled_pracovniku"), seznam.text, seznam.hodnoty, popis_filtru(), this)
                             .chyba());
    });
    // The outputs of the register are a menu of its own, not the output chooser's group.
    acVystupy->disconnect(this);
    acVystupy->setVisible(true);
    auto* vystupy = new QMenu(this);
    vystupy->addAction(acPrehledPracovniku1);
    connect(acVystupy, &QAction::triggered, this, [vystupy] { vystupy->popup(QCursor::pos()); });

    // The order of meal vouchers is for the workers the list shows now.
    acStravenky = vytvor_akci(this, QStringLiteral("acStravenky"), QStringLiteral("Stravenky"),
                              QStringLiteral("Objednat stravenky pracovníkům, které seznam právě ukazuje."));
    connect(acStravenky, &QAction::triggered, this, [this] {
        // Fetches every pending row, so the order covers all workers the list shows and not only
        // those loaded so far.
        while (model()->canFetchMore())
            model()->fetchMore();
        QList<int> cisla;
        for (int r = 0; r < model()->rowCount(); ++r)
            cisla << model()->hodnota(r, QStringLiteral("CISLO")).toInt();
        // The meal-voucher dialog gets the worker numbers in the list's order.
        TForm139 stravenky(cisla, this);
        stravenky.exec();
    });
    pridej_tlacitko(acStravenky);

    pcZalozky = new QTabWidget(this);
    pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
    scInformace = new QPlainTextEdit(pcZalozky);
    scInformace->setObjectName(QStringLiteral("scInformace"));
    scInformace->setReadOnly(true);
    pcZalozky->addTab(scInformace, QStringLiteral("Informace"));

    // The children list has no prefill step: the worker's number is added to the values when a row
    // is saved.
    deti_ = new PodrizenySeznam(
        {"grDeti", QStringLiteral("DETI"),
         {sloupec_agendy("PRIJMENI", "Příjmení", 140), sloupec_agendy("JMENO", "Jméno", 110),
          sloupec_agendy("RODNE_CISLO", "Rodné číslo", 100), sloupec_agendy("DATUM_NAROZENI", "Narozen", 90, S::Datum),
          sloupec_agendy("ODPOCITATELNA_DAN", "Sleva na dítě", 90, S::Cislo), sloupec_agendy("PORADI", "Pořadí", 60, S::Cislo),
          sloupec_agendy("BYDLISTE", "Bydliště", 160)},
         prikaz_deti, dialog_ditete, {}, "acPridatDite", "acOpravitDite", "acSmazatDite", QStringLiteral("dítě")},
        this);
    acPridatDite = deti_->acPridat;
    acOpravitDite = deti_->acOpravit;
    acSmazatDite = deti_->acSmazat;
    pcZalozky->addTab(deti_, QStringLiteral("Děti"));

    // The codebook's own dialog: fixed items are one table whichever list shows them.
    fixni_ = new PodrizenySeznam(
        {"grFixni", QStringLiteral("FIXNI"),
         {sloupec_agendy("SLOUPEC", "Sloupec", 70, S::Cislo), sloupec_agendy("KCS", "Kč", 80, S::Cislo),
          sloupec_agendy("UCET", "Účet", 140), sloupec_agendy("KOD_BANKY", "Banka", 60), sloupec_agendy("VARIABILNI", "VS", 90),
          sloupec_agendy("KONSTANTNI", "KS", 60), sloupec_agendy("SPECIFICKY", "SS", 90)},
         prikaz_fixnich, fixni_polozky().detail,
         [](DetailDialog& dialog, int cislo) {
             // A new fixed item's dialog gets the current worker's number in its worker field.
             if (auto* pole = qobject_cast<QLineEdit*>(dialog.pole(QStringLiteral("scCisloPracovnika"))))
                 pole->setText(QString::number(cislo));
         },
         "acPridatFixni", "acOpravitFixni", "acSmazatFixni", QStringLiteral("fixní položku")},
        this);
    acPridatFixni = fixni_->acPridat;
    acOpravitFixni = fixni_->acOpravit;
    acSmazatFixni = fixni_->acSmazat;
    pcZalozky->addTab(fixni_, QStringLiteral("Fixní položky"));

    auto* dochazka = new QWidget(pcZalozky);
    auto* vrstva = new QVBoxLayout(dochazka);
    auto* radek = new QHBoxLayout;
    scMesicDochazky = new QComboBox(dochazka);
    scMesicDochazky->setObjectName(QStringLiteral("scMesicDochazky"));
    for (int m = 1; m <= 12; ++m)
        scMesicDochazky->addItem(QLocale(QLocale::Czech).standaloneMonthName(m), m);
    // Without a data module the year is 0; vychozi_mesic_dochazky then picks the starting month
    // from that year and today's date.
    const int rok = Tdm::instance() ? dm().ucetni_rok : 0;
    scMesicDochazky->setCurrentIndex(vychozi_mesic_dochazky(rok, QDate::currentDate()) - 1);
    auto* popisek = new QLabel(QStringLiteral("Měsíc"), dochazka);
    popisek->setBuddy(scMesicDochazky);
    radek->addWidget(popisek);
    radek->addWidget(scMesicDochazky);
    radek->addStretch();
    vrstva->addLayout(radek);
    pnDochazka = new QWidget(dochazka);
    pnDochazka->setObjectName(QStringLiteral("pnDochazka"));
    auto* panel = new QVBoxLayout(pnDochazka);
    panel->setContentsMargins(0, 0, 0, 0);
    panelDochazky = new PanelDochazky(pnDochazka);
    panel->addWidget(panelDochazky);
    // A month created or cleared changes what the fifth column says.
    connect(panelDochazky, &PanelDochazky::zmeneno, this, &TForm93::obnov_dochazku);
    vrstva->addWidget(pnDochazka, 1);
    pcZalozky->addTab(dochazka, QStringLiteral("Docházka"));
    pridej_pod_mrizku(pcZalozky);

    // Any page change re-runs the select, not only a change to the attendance page, because the
    // fifth column depends on the page.
    connect(pcZalozky, &QTabWidget::currentChanged, this, &TForm93::obnov_dochazku);
    connect(scMesicDochazky, &QComboBox::currentIndexChanged, this, &TForm93::obnov_dochazku);
    connect(this, &AgendaForm::radek_zmenen, this, &TForm93::zmena_pracovnika);
    // Fills the pages for whatever row is current once the form is built.
    zmena_pracovnika(aktualni_id());
}

int TForm93::mesic_dochazky() const
{
    return scMesicDochazky->currentIndex() + 1;
}

StrankaPracovniku TForm93::stranka() const
{
    static const StrankaPracovniku stranky[] = {StrankaPracovniku::Informace, StrankaPracovniku::Deti,
                                                StrankaPracovniku::Fixni, StrankaPracovniku::Dochazka};
    // The page follows the tab index; qBound maps -1 (no tab) to Informace and anything past 3 to
    // Dochazka.
    return stranky[qBound(0, pcZalozky->currentIndex(), 3)];
}

void TForm93::obnov_dochazku()
{
    // The current ID is taken before the select changes, so obnov_mrizku can select the same
    // worker again.
    const int id = aktualni_id();
    const SqlPrikaz select = select_pracovniku(stranka(), mesic_dochazky());
    nastav_select(select.text, select.hodnoty);
    QList<SloupecAgendy> sloupce = popis().sloupce;
    // Only the last column is retitled for the page; the other columns keep the register's titles.
    sloupce.last().titulek = titulek_odvozeneho(stranka());
    model()->nastav_sloupce(sloupce);
    obnov_mrizku(id);
    ukaz_dochazku();
}

void TForm93::ukaz_dochazku()
{
    // The month is read only while its page is open; opening the page shows it.
    if (pcZalozky->currentIndex() != 3)
        return;
    // With no current worker the panel gets number 0 and an empty name.
    const QVariantMap radek = aktualni_id() > 0 ? aktualni_zaznam() : QVariantMap();
    // Each part is trimmed, and the whole is trimmed once more, so a missing first or last name
    // leaves no stray space.
    const QString jmeno = QStringLiteral("%1 %2").arg(radek.value(QStringLiteral("JMENO")).toString().trimmed(),
                                                      radek.value(QStringLiteral("PRIJMENI")).toString().trimmed());
    panelDochazky->nastav(radek.value(QStringLiteral("CISLO")).toInt(), jmeno.trimmed(), dm().ucetni_rok, mesic_dochazky());
}

void TForm93::zmena_pracovnika(int id)
{
    const QVariantMap radek = id > 0 ? aktualni_zaznam() : QVariantMap();
    // The worker's number is known only when a row is current and its CISLO is not NULL; otherwise
    // both lists empty.
    const std::optional<int> cislo =
        id > 0 && !radek.value(QStringLiteral("CISLO")).isNull() ? std::optional<int>(radek.value(QStringLiteral("CISLO")).toInt())
                                                               : std::nullopt;
    {
        // One unit for both lists: each unit of its own waits for the disk, at every keystroke.
        std::optional<SpolecneCteni> cteni;
        // The shared read is opened only when there is a number to query, and it ends at the
        // closing brace, before the information text is built.
        if (cislo)
            cteni.emplace(dm().dbData());
        deti_->nastav_pracovnika(cislo);
        fixni_->nastav_pracovnika(cislo);
    }
    QStringList info;
    if (id > 0) {
        const auto t = [&](const char* sloupec) { return radek.value(QString::fromLatin1(sloupec)).toString().trimmed(); };
        const auto d = [&](const char* sloupec) {
            const QDate den = radek.value(QString::fromLatin1(sloupec)).toDate();
            // Invalid dates, and dates on or before 30 December 1899, are shown as blank.
            return den.isValid() && den > QDate(1899, 12, 30) ? den.toString(QStringLiteral("d.M.yyyy")) : QString();
        };
        info << QStringLiteral("%1 %2 %3").arg(t("TITUL"), t("JMENO"), t("PRIJMENI")).trimmed()
             << QStringLiteral("Adresa: %1 %2, %3 %4").arg(t("ULICE"), t("CISLO_POPISNE"), t("PSC"), t("OBEC"))
             << QStringLiteral("Rodné číslo: %1").arg(t("RODNE_CISLO"))
             << QStringLiteral("Pracovní poměr: %1 – %2").arg(d("ZAM_OD"), d("ZAM_DO"))
             << QStringLiteral("Zdravotní pojišťovna: %1").arg(t("CISLO_ZDRAV_POJ"));
    }
    // With no current worker the information page is empty.
    scInformace->setPlainText(info.join(QLatin1Char('\n')).trimmed());
    ukaz_dochazku();
}

std::optional<int> TForm93::otevri_pracovnika(int tag)
{
    // Editing needs a current row; adding starts from ID 0.
    const int id = tag == DetailDialog::Opravit ? aktualni_id() : 0;
    if (tag == DetailDialog::Opravit && id <= 0)
        return std::nullopt;
    // The card is created once, as a child of the form, and reused for every later add or edit.
    if (!karta_)
        karta_ = new TForm92(this);
    if (id > 0) {
        const auto radek = nacti_pracovnika(dm().dbData(), id);
        // If the stored row cannot be read, the error is shown and no card opens.
        if (!ukaz_chybu(this, radek.chyba()))
            return std::nullopt;
        karta_->nastav_radek(*radek);
    } else {
        karta_->nastav_noveho();
    }
    if (karta_->exec() != QDialog::Accepted)
        return std::nullopt;
    // Values are read only after the card was accepted. A conversion error is shown and nothing is
    // saved.
    const auto hodnoty = karta_->hodnoty_karty();
    if (!ukaz_chybu(this, hodnoty.chyba()))
        return std::nullopt;
    const auto ulozeno = uloz_pracovnika(dm().dbData(), id, *hodnoty);
    if (!ukaz_chybu(this, ulozeno.chyba()))
        return std::nullopt;
    // Every failure or cancel returns nullopt after any error is shown; only a successful save
    // returns uloz_pracovnika's result.
    return *ulozeno;
}
