#include "ui/agenda.h"

#include "core/cisla.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/barvy.h"
#include "report/nahled.h"
#include "ui/detail.h"
#include "ui/tfskupiny.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void chyba_databaze(QWidget* rodic, const QString& text)
{
    QMessageBox::warning(rodic, QStringLiteral("Tarvel"), text);
}

// A text condition over several columns: any of them may match.
Podminka v_kterymkoli(Podminka (*podminka)(const QString&, const QString&), const FiltrAgendy& f, const QString& text)
{
    Podminka vysledek = podminka(f.sloupec, text);
    for (const QString& sloupec : f.dalsi_sloupce) {
        const Podminka dalsi = podminka(sloupec, text);
        vysledek.text += QStringLiteral(" OR ") + dalsi.text;
        vysledek.hodnoty << dalsi.hodnoty;
    }
    return vysledek;
}

} // namespace

FiltrAgendy filtr_agendy(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec,
                         const char* napoveda)
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    f.napoveda = QString::fromUtf8(napoveda);
    return f;
}

AgendaForm::AgendaForm(PopisAgendy popis, QWidget* rodic)
    : QWidget(rodic), popis_(std::move(popis)), model_(new ModelAgendy(this)), razeni_(popis_.razeni)
{
    setObjectName(popis_.trida.mid(1));
    setWindowTitle(popis_.titulek);

    acPridat = vytvor_akci(this, QStringLiteral("acPridat"), QStringLiteral("Přidat"), {}, {Qt::Key_Insert});
    acOpravit = vytvor_akci(this, QStringLiteral("acOpravit"), QStringLiteral("Opravit"));
    acKopirovat = vytvor_akci(this, QStringLiteral("acKopirovat"), QStringLiteral("Kopírovat"), {},
                              {QKeySequence(Qt::CTRL | Qt::Key_K)});
    acSmazat = vytvor_akci(this, QStringLiteral("acSmazat"), QStringLiteral("Smazat"));
    acObnovit = vytvor_akci(this, QStringLiteral("acObnovit"), QStringLiteral("Obnovit zobrazení"), {}, {Qt::Key_F5});
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"));
    acVystupy = vytvor_akci(this, QStringLiteral("acVystupy"), QStringLiteral("Výstupy"));
    acVybrat = vytvor_akci(this, QStringLiteral("acVybrat"), QStringLiteral("Vybrat"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    acVse = vytvor_akci(this, QStringLiteral("acVse"), QStringLiteral("Vše"));
    acKopirovat->setVisible(popis_.kopirovat);
    acNahled->setVisible(!popis_.sablona.isEmpty());
    acNahled->setToolTip(popis_.nahled_radku
                             ? QStringLiteral("Náhled na aktuální záznam s možností tisku, exportu nebo sdílení.")
                             : QStringLiteral("Náhled na zobrazený seznam s možností tisku, exportu nebo sdílení."));
    acVystupy->setVisible(!popis_.skupina_vystupu.isEmpty());
    acVystupy->setToolTip(QStringLiteral("Tiskové výstupy a exporty dat"));

    connect(acPridat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Pridat); });
    connect(acOpravit, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Opravit); });
    connect(acKopirovat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Kopirovat); });
    connect(acSmazat, &QAction::triggered, this, [this] { smaz_zaznam(QStringLiteral("Mám smazat záznam?")); });
    connect(acObnovit, &QAction::triggered, this, [this] { obnov_mrizku(); });
    connect(acVybrat, &QAction::triggered, this, &AgendaForm::vybrano);
    connect(acZpet, &QAction::triggered, this, &AgendaForm::zavreno);
    connect(acVse, &QAction::triggered, this, &AgendaForm::vse);
    connect(acNahled, &QAction::triggered, this, &AgendaForm::nahled);
    connect(acVystupy, &QAction::triggered, this, [this] {
        ZdrojVystupu zdroj;
        zdroj.vyber = grSeznam->selectionModel();
        zdroj.hodnota = [this](int radek, const QString& pole) { return model_->hodnota(radek, pole); };
        zdroj.dotaz = [this] { return dotaz(); };
        zdroj.aktualni_id = [this] { return aktualni_id(); };
        zdroj.filtr = [this] { return popis_filtru(); };
        TFSkupiny::jedina(window())->zobraz(popis_.skupina_vystupu, QStringLiteral("Tiskové výstupy"), popis_.pole_vystupu,
                                            zdroj);
    });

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

    pnFiltr = new QWidget(this);
    pnFiltr->setObjectName(QStringLiteral("pnFiltr"));
    auto* radky_filtru = new QVBoxLayout(pnFiltr);
    auto* filtry = new QHBoxLayout;
    auto* volby = new QHBoxLayout; // check boxes, lists and switches, on a row of their own
    radky_filtru->addLayout(filtry);
    for (const FiltrAgendy& f : popis_.filtry) {
        QWidget* ovladac = nullptr;
        if (f.druh == FiltrAgendy::Druh::Zaskrtnuti) {
            auto* box = new QCheckBox(f.popisek, pnFiltr);
            connect(box, &QCheckBox::toggled, this, [this] {
                ukaz_prepinace();
                obnov_mrizku();
            });
            volby->addWidget(box);
            ovladac = box;
        } else if (f.druh == FiltrAgendy::Druh::Volba) {
            auto* seznam = new QComboBox(pnFiltr);
            seznam->addItems(f.polozky);
            seznam->setCurrentIndex(qMax(0, int(f.polozky.indexOf(f.vychozi))));
            connect(seznam, &QComboBox::currentIndexChanged, this, [this] { obnov_mrizku(); });
            volby->addWidget(seznam);
            ovladac = seznam;
        } else {
            auto* popisek = new QLabel(f.popisek, pnFiltr);
            auto* pole = new QLineEdit(f.vychozi, pnFiltr);
            pole->setMaximumWidth(f.cislo ? 80 : 220);
            if (f.cislo)
                pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), pole));
            else if (!f.znaky.isEmpty())
                pole->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(?:%1)*").arg(f.znaky)), pole));
            // The list follows every change the user types, as the filter narrows.
            connect(pole, &QLineEdit::textEdited, this, [this] { obnov_mrizku(); });
            popisek->setBuddy(pole);
            if (f.hledani) {
                // Shortcuts, so that the common Enter-to-next-field does not take the keys first.
                for (const QKeySequence& klavesa : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
                    connect(new QShortcut(klavesa, pole, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                            this, [this] {
                                if (acOpravit->isEnabled())
                                    acOpravit->trigger();
                            });
                connect(new QShortcut(QKeySequence(Qt::Key_Down), pole, nullptr, nullptr, Qt::WidgetShortcut),
                        &QShortcut::activated, this, [this] {
                            const int radek = grSeznam->currentIndex().row() + 1;
                            if (radek < model_->rowCount())
                                grSeznam->setCurrentIndex(model_->index(radek, 0));
                            grSeznam->setFocus();
                        });
            }
            filtry->addWidget(popisek);
            filtry->addWidget(pole);
            ovladac = pole;
        }
        ovladac->setObjectName(f.nazev);
        if (!f.napoveda.isEmpty())
            ovladac->setToolTip(f.napoveda);
        filtry_ << ovladac;
    }
    if (popis_.negativni_filtr) {
        scFiltrNegativni = new QCheckBox(QStringLiteral("Negativní filtr"), pnFiltr);
        scFiltrNegativni->setObjectName(QStringLiteral("scFiltrNegativni"));
        scFiltrNegativni->setToolTip(
            QStringLiteral("Obrátí filtr tak, že se zobrazí záznamy nevyhovující zadaným podmínkám."));
        volby->addWidget(scFiltrNegativni);
    }
    if (popis_.souctovy_filtr) {
        scFiltrSouctovy = new QCheckBox(QStringLiteral("Součtový filtr"), pnFiltr);
        scFiltrSouctovy->setObjectName(QStringLiteral("scFiltrSouctovy"));
        scFiltrSouctovy->setToolTip(QStringLiteral(
            "Při více filtračních podmínkách se aplikuje podmínky „a současně“. Zaškrtnete-li Součtový filtr, pak se "
            "použije podmínka „nebo“."));
        volby->addWidget(scFiltrSouctovy);
    }
    for (QCheckBox* prepinac : {scFiltrNegativni, scFiltrSouctovy})
        if (prepinac)
            connect(prepinac, &QCheckBox::toggled, this, [this] { obnov_mrizku(); });
    if (!popis_.razeni_volby.isEmpty()) {
        scTrideni = new QComboBox(pnFiltr);
        scTrideni->setObjectName(QStringLiteral("scTrideni"));
        for (const RazeniAgendy& r : popis_.razeni_volby)
            scTrideni->addItem(r.titulek);
        int volba = 0;
        if (!popis_.hodnota_razeni.isEmpty() && Tdm::instance() && dm().databaze_otevrena())
            if (const auto ulozena = dm().hodnota_int(popis_.hodnota_razeni); ulozena && *ulozena >= 0
                && *ulozena < popis_.razeni_volby.size())
                volba = *ulozena;
        scTrideni->setCurrentIndex(volba);
        razeni_ = popis_.razeni_volby[volba].razeni;
        connect(scTrideni, &QComboBox::currentIndexChanged, this, &AgendaForm::zvol_razeni);
        auto* popisek = new QLabel(QStringLiteral("Třídění"), pnFiltr);
        popisek->setBuddy(scTrideni);
        volby->addSpacing(12);
        volby->addWidget(popisek);
        volby->addWidget(scTrideni);
    }
    if (volby->isEmpty()) {
        delete volby;
    } else {
        volby->addStretch();
        radky_filtru->addLayout(volby);
    }
    filtry->addWidget(tlacitko_akce(acVse, pnFiltr, QSize(80, 28)));
    filtry->addStretch();
    if (!popis_.pocet_z.isEmpty()) {
        lbPocetZaznamu = new QLabel(pnFiltr);
        lbPocetZaznamu->setObjectName(QStringLiteral("lbPocetZaznamu"));
        filtry->addWidget(lbPocetZaznamu);
        casovacPoctu_ = new QTimer(this);
        casovacPoctu_->setSingleShot(true);
        casovacPoctu_->setInterval(0);
        connect(casovacPoctu_, &QTimer::timeout, this, &AgendaForm::spocitej_zaznamy);
    }
    pnFiltr->setVisible(!popis_.filtry.isEmpty() || scTrideni);
    ukaz_prepinace();

    grSeznam = new QTableView(this);
    grSeznam->setObjectName(QStringLiteral("grSeznam"));
    grSeznam->setModel(model_);
    grSeznam->setSelectionBehavior(QAbstractItemView::SelectRows);
    grSeznam->setSelectionMode(QAbstractItemView::SingleSelection);
    grSeznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grSeznam->verticalHeader()->setDefaultSectionSize(22);
    grSeznam->verticalHeader()->hide();
    grSeznam->horizontalHeader()->setSectionsClickable(true);
    grSeznam->horizontalHeader()->setHighlightSections(false);
    grSeznam->horizontalHeader()->setStretchLastSection(true);
    grSeznam->installEventFilter(this);
    QPalette paleta = grSeznam->palette();
    paleta.setColor(QPalette::Highlight, barvy::aktualni_radek);
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    grSeznam->setPalette(paleta);
    connect(grSeznam, &QTableView::doubleClicked, this, &AgendaForm::vyber_nebo_oprav);
    connect(grSeznam->horizontalHeader(), &QHeaderView::sectionClicked, this, &AgendaForm::razeni_podle);
    model_->nastav_sloupce(popis_.sloupce);
    connect(grSeznam->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AgendaForm::zmena_radku);

    pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    auto* tlacitka = new QVBoxLayout(pnTlacitka);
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
            model_->clear();
            zmena_radku();
        });

    if (popis_.doplnit)
        popis_.doplnit(*this);
    zmena_radku();
}

std::optional<QVariantMap> AgendaForm::vyber(const PopisAgendy& popis, QWidget* rodic)
{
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
    const bool vybrano = okno.exec() == QDialog::Accepted && agenda->aktualni_id() > 0;
    const QVariantMap zaznam = vybrano ? agenda->aktualni_zaznam() : QVariantMap();
    // The form closes as a docked one does, so that it keeps what it keeps on closing.
    agenda->close();
    if (!vybrano)
        return std::nullopt;
    return zaznam;
}

QLineEdit* AgendaForm::filtr(const QString& nazev) const
{
    for (QWidget* f : filtry_)
        if (f->objectName() == nazev)
            return qobject_cast<QLineEdit*>(f);
    return nullptr;
}

bool AgendaForm::je_zapnuty(const QString& nazev) const
{
    for (QWidget* f : filtry_)
        if (f->objectName() == nazev)
            if (auto* box = qobject_cast<QCheckBox*>(f))
                return box->isChecked();
    return false;
}

bool AgendaForm::ma_filtr() const
{
    for (int i = 0; i < filtry_.size(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(filtry_[i]); box && box->isChecked())
            return true;
        if (auto* pole = qobject_cast<QLineEdit*>(filtry_[i]))
            if (pole->text().trimmed() != popis_.filtry[i].vychozi && !pole->text().trimmed().isEmpty())
                return true;
    }
    return false;
}

QList<Podminka> AgendaForm::podminky() const
{
    QList<Podminka> podminky;
    for (int i = 0; i < filtry_.size(); ++i) {
        const FiltrAgendy& f = popis_.filtry[i];
        if (f.druh == FiltrAgendy::Druh::Zaskrtnuti) {
            if (static_cast<QCheckBox*>(filtry_[i])->isChecked() && !f.podminka.isEmpty())
                podminky << Podminka{f.podminka, {}};
            continue;
        }
        if (f.druh == FiltrAgendy::Druh::Volba) {
            const int polozka = static_cast<QComboBox*>(filtry_[i])->currentIndex();
            if ((f.zavisi_na.isEmpty() || je_zapnuty(f.zavisi_na)) && polozka >= 0 && polozka < f.podminky.size())
                podminky << Podminka{f.podminky[polozka], {}};
            continue;
        }
        const QString text = static_cast<QLineEdit*>(filtry_[i])->text().trimmed();
        if (text.isEmpty() || text == f.vychozi)
            continue;
        switch (f.druh) {
        case FiltrAgendy::Druh::Obsahuje:
            podminky << v_kterymkoli(obsahuje, f, text);
            break;
        case FiltrAgendy::Druh::Zacina:
            podminky << v_kterymkoli(zacina, f, text);
            break;
        case FiltrAgendy::Druh::Od:
            podminky << porovnani(f.sloupec, QStringLiteral(">="), text.toLongLong());
            break;
        case FiltrAgendy::Druh::Do:
            podminky << porovnani(f.sloupec, QStringLiteral("<="), text.toLongLong());
            break;
        case FiltrAgendy::Druh::Rovno:
            podminky << porovnani(f.sloupec, QStringLiteral("="), f.cislo ? QVariant(text.toLongLong()) : QVariant(text));
            break;
        case FiltrAgendy::Druh::Zaskrtnuti:
        case FiltrAgendy::Druh::Volba:
            break;
        }
    }
    return podminky;
}

QList<Podminka> AgendaForm::podminky_dotazu() const
{
    const QList<Podminka> casti = podminky();
    if (!scFiltrNegativni || !scFiltrNegativni->isChecked() || casti.isEmpty())
        return casti;
    // The rows the conditions do not let through. NOT would leave out the rows where a
    // condition is unknown (a NULL column), which the conditions do not let through either.
    Podminka spojene;
    QStringList texty;
    for (const Podminka& p : casti) {
        texty << QLatin1Char('(') + p.text + QLatin1Char(')');
        spojene.hodnoty << p.hodnoty;
    }
    const bool nebo = scFiltrSouctovy && scFiltrSouctovy->isChecked();
    spojene.text = QLatin1Char('(') + texty.join(nebo ? QStringLiteral(" OR ") : QStringLiteral(" AND "))
        + QStringLiteral(") IS NOT TRUE");
    return {spojene};
}

SqlDotaz AgendaForm::dotaz() const
{
    return sestav_dotaz(popis_.select, podminky_dotazu(), razeni_, scFiltrSouctovy && scFiltrSouctovy->isChecked());
}

SqlDotaz AgendaForm::dotaz_poctu() const
{
    if (popis_.pocet_z.isEmpty())
        return {};
    return sestav_dotaz(QStringLiteral("SELECT COUNT(*) FROM ") + popis_.pocet_z, podminky_dotazu(), QString(),
                        scFiltrSouctovy && scFiltrSouctovy->isChecked());
}

// The negation needs a condition to turn round, the summing filter two to join; a list that
// depends on a check box shows only with it.
void AgendaForm::ukaz_prepinace()
{
    const qsizetype pocet = podminky().size();
    if (scFiltrNegativni)
        scFiltrNegativni->setVisible(pocet >= 1);
    if (scFiltrSouctovy)
        scFiltrSouctovy->setVisible(pocet >= 2);
    for (int i = 0; i < filtry_.size(); ++i)
        if (!popis_.filtry[i].zavisi_na.isEmpty())
            filtry_[i]->setVisible(je_zapnuty(popis_.filtry[i].zavisi_na));
}

int AgendaForm::aktualni_id() const
{
    return model_->hodnota(grSeznam->currentIndex().row(), QStringLiteral("ID")).toInt();
}

QVariantMap AgendaForm::aktualni_zaznam() const
{
    QVariantMap zaznam;
    const int radek = grSeznam->currentIndex().row();
    const QSqlRecord sloupce = model_->record();
    for (int i = 0; i < sloupce.count(); ++i)
        zaznam.insert(sloupce.fieldName(i), model_->hodnota(radek, sloupce.fieldName(i)));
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
    const int hledane = id.value_or(aktualni_id());
    const int radek = grSeznam->currentIndex().row();
    const int na_obrazovce = radek >= 0 ? radek - grSeznam->rowAt(0) : 0;

    const SqlDotaz sql = dotaz();
    QSqlQuery seznam(dm().dbData());
    seznam.prepare(sql.text);
    for (const QVariant& h : sql.hodnoty)
        seznam.addBindValue(h);
    if (!seznam.exec()) {
        chyba_databaze(this, seznam.lastError().text());
        return;
    }
    model_->setQuery(std::move(seznam));
    acVse->setVisible(ma_filtr());
    ukaz_prepinace();
    // Counting reads every row the filters let through: it follows once the grid is shown,
    // and once only for several keys typed in a row.
    if (casovacPoctu_)
        casovacPoctu_->start();

    int novy = hledane > 0 ? model_->najdi_id(hledane) : -1;
    if (novy < 0)
        novy = model_->rowCount() > 0 ? 0 : -1;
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
    casovacPoctu_->stop();
    const SqlDotaz pocet = dotaz_poctu();
    QSqlQuery pocitani(dm().dbData());
    pocitani.prepare(pocet.text);
    for (const QVariant& h : pocet.hodnoty)
        pocitani.addBindValue(h);
    const qlonglong zaznamu = pocitani.exec() && pocitani.next() ? pocitani.value(0).toLongLong() : 0;
    lbPocetZaznamu->setText(QLocale(QLocale::Czech).toString(zaznamu) + QStringLiteral("  záznamů"));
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
    acSmazat->setVisible(je_radek);
    acNahled->setEnabled(je_radek || !popis_.nahled_radku);
    acVystupy->setEnabled(je_radek);
    Q_EMIT radek_zmenen(je_radek ? aktualni_id() : 0);
}

QString AgendaForm::popis_filtru() const
{
    QStringList casti;
    for (int i = 0; i < filtry_.size(); ++i) {
        const FiltrAgendy& f = popis_.filtry[i];
        if (!f.zavisi_na.isEmpty() && !je_zapnuty(f.zavisi_na))
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(filtry_[i])) {
            if (box->isChecked())
                casti << box->text();
        } else if (auto* seznam = qobject_cast<QComboBox*>(filtry_[i])) {
            if (f.vychozi != seznam->currentText() && !seznam->currentText().isEmpty())
                casti << seznam->currentText();
        } else if (auto* pole = qobject_cast<QLineEdit*>(filtry_[i])) {
            const QString text = pole->text().trimmed();
            if (!text.isEmpty() && text != f.vychozi)
                casti << QStringLiteral("%1 „%2“").arg(QString(f.popisek).remove(QLatin1Char('&')), text);
        }
    }
    if (casti.isEmpty())
        return {};
    const bool nebo = scFiltrSouctovy && scFiltrSouctovy->isChecked() && casti.size() > 1;
    QString text = casti.join(nebo ? QStringLiteral(" nebo ") : QStringLiteral(", "));
    if (scFiltrNegativni && scFiltrNegativni->isChecked())
        text = QStringLiteral("mimo: ") + text;
    return text;
}

void AgendaForm::nahled()
{
    if (popis_.sablona.isEmpty())
        return;
    const int id = aktualni_id();
    if (popis_.nahled_radku && id <= 0)
        return;
    const SqlDotaz seznam = dotaz();
    grSeznam->setUpdatesEnabled(false);
    const Stav hotovo = nahled_seznamu(popis_.sablona, seznam.text, seznam.hodnoty, popis_filtru(), this,
                                       popis_.nahled_radku ? std::optional<int>(id) : std::nullopt);
    grSeznam->setUpdatesEnabled(true);
    if (id > 0 && aktualni_id() != id)
        skoc_na_zaznam(id);
    if (!hotovo)
        chyba_databaze(this, hotovo.chyba());
}

std::optional<int> AgendaForm::zapis(const QString& sql, const QVariantList& hodnoty, bool vraci_id)
{
    const auto zapsano = zapis_v_transakci(dm().dbData(), sql, hodnoty, vraci_id);
    if (!zapsano) {
        chyba_databaze(this, zapsano.chyba());
        return std::nullopt;
    }
    return *zapsano;
}

void AgendaForm::otevri_detail(int tag)
{
    if (!popis_.detail || (tag != DetailDialog::Pridat && aktualni_id() <= 0))
        return;
    std::unique_ptr<DetailDialog> dialog(popis_.detail(this));
    dialog->Tag = tag;
    if (tag == DetailDialog::Pridat)
        dialog->nastav_vychozi();
    else
        dialog->nastav(aktualni_zaznam());
    const int id = aktualni_id();
    if (dialog->exec() == QDialog::Accepted) {
        const QVariantMap hodnoty = dialog->hodnoty();
        const QStringList sloupce = hodnoty.keys();
        QStringList zastupci, prirazeni;
        for (const QString& s : sloupce) {
            zastupci << QStringLiteral("?");
            prirazeni << s + QStringLiteral("=?");
        }
        if (tag == DetailDialog::Opravit) {
            if (zapis(QStringLiteral("UPDATE %1 SET %2 WHERE ID=?").arg(popis_.tabulka, prirazeni.join(QStringLiteral(", "))),
                      hodnoty.values() << id, false))
                obnov_mrizku(id);
        } else if (const auto nove = zapis(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(GEN1,1), %3) RETURNING ID")
                                               .arg(popis_.tabulka, sloupce.join(QStringLiteral(", ")),
                                                    zastupci.join(QStringLiteral(", "))),
                                           hodnoty.values(), true)) {
            obnov_mrizku(*nove);
        }
    }
    grSeznam->setFocus();
}

void AgendaForm::smaz_zaznam(const QString& otazka)
{
    const int id = aktualni_id();
    if (id <= 0 || !::dotaz(otazka, this)) {
        grSeznam->setFocus();
        return;
    }
    const int radek = grSeznam->currentIndex().row();
    const int predchozi = radek > 0 ? model_->hodnota(radek - 1, QStringLiteral("ID")).toInt() : 0;
    if (zapis(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(popis_.tabulka), {id}, false)) {
        obnov_mrizku(predchozi > 0 ? predchozi : -1);
        if (predchozi <= 0 && model_->rowCount() > 0)
            skoc_na_zaznam(model_->hodnota(0, QStringLiteral("ID")).toInt());
    }
    grSeznam->setFocus();
}

void AgendaForm::vyber_nebo_oprav()
{
    if (acVybrat->isVisible() && acVybrat->isEnabled())
        acVybrat->trigger();
    else if (acOpravit->isEnabled())
        acOpravit->trigger();
}

void AgendaForm::vse()
{
    // One re-query at the end, not one for each control cleared.
    QList<QWidget*> ovladace = filtry_;
    ovladace << scFiltrNegativni << scFiltrSouctovy;
    for (QWidget* o : ovladace)
        if (o)
            o->blockSignals(true);
    for (int i = 0; i < filtry_.size(); ++i) {
        if (auto* pole = qobject_cast<QLineEdit*>(filtry_[i]))
            pole->setText(popis_.filtry[i].vychozi);
        else if (auto* box = qobject_cast<QCheckBox*>(filtry_[i]))
            box->setChecked(false);
    }
    for (QCheckBox* prepinac : {scFiltrNegativni, scFiltrSouctovy})
        if (prepinac)
            prepinac->setChecked(false);
    for (QWidget* o : ovladace)
        if (o)
            o->blockSignals(false);
    obnov_mrizku();
    grSeznam->setFocus();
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
    spMrizka->setStretchFactor(spMrizka->count() - 1, 1);
}

void AgendaForm::pridej_vedle_mrizky(QWidget* obsah, double podil)
{
    if (!spVedle) {
        spVedle = new QSplitter(Qt::Horizontal, this);
        spVedle->setObjectName(QStringLiteral("spVedle"));
        spVedle->setChildrenCollapsible(false);
        stred_->replaceWidget(spMrizka, spVedle);
        spVedle->addWidget(spMrizka);
    }
    spVedle->addWidget(obsah);
    podil_vedle_ = podil;
    resizeEvent(nullptr);
}

void AgendaForm::resizeEvent(QResizeEvent* udalost)
{
    if (udalost)
        QWidget::resizeEvent(udalost);
    if (!spVedle || spVedle->count() < 2)
        return;
    const int sirka = spVedle->width();
    const int vedle = int(sirka * podil_vedle_);
    spVedle->setSizes({sirka - vedle, vedle});
}

void AgendaForm::pridej_tlacitko(QAction* akce, QAction* pred)
{
    auto* tlacitka = static_cast<QVBoxLayout*>(pnTlacitka->layout());
    int pozice = -1;
    for (int i = 0; i < tlacitka->count(); ++i) {
        auto* tlacitko = qobject_cast<QToolButton*>(tlacitka->itemAt(i)->widget());
        if (tlacitko && tlacitko->defaultAction() == (pred ? pred : acZpet))
            pozice = i;
    }
    tlacitka->insertWidget(pozice, tlacitko_akce(akce, pnTlacitka, QSize(160, 32)));
}

void AgendaForm::razeni_podle(int sloupec)
{
    if (sloupec < 0 || sloupec >= popis_.sloupce.size())
        return;
    const int v_dotazu = model_->sloupec_pole(popis_.sloupce[sloupec].pole) + 1;
    if (v_dotazu <= 0)
        return;
    const QString vzestupne = QStringLiteral("ORDER BY %1").arg(v_dotazu);
    razeni_ = razeni_ == vzestupne ? vzestupne + QStringLiteral(" DESC") : vzestupne;
    obnov_mrizku();
}

bool AgendaForm::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == grSeznam && udalost->type() == QEvent::KeyPress) {
        const auto* klavesa = static_cast<QKeyEvent*>(udalost);
        if (klavesa->modifiers() == Qt::NoModifier || klavesa->modifiers() == Qt::KeypadModifier) {
            switch (klavesa->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                vyber_nebo_oprav();
                return true;
            case Qt::Key_Delete:
                if (acSmazat->isEnabled())
                    acSmazat->trigger();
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
    obnov_mrizku(zobrazit_id_ > 0 ? std::optional<int>(zobrazit_id_) : std::nullopt);
    zobrazit_id_ = 0;
    for (int i = 0; i < popis_.sloupce.size(); ++i)
        grSeznam->setColumnWidth(i, popis_.sloupce[i].sirka);
    grSeznam->setFocus();
}
