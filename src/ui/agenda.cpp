#include "ui/agenda.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/barvy.h"
#include "ui/detail.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void chyba_databaze(QWidget* rodic, const QString& text)
{
    QMessageBox::warning(rodic, QStringLiteral("Tarvel"), text);
}

} // namespace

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
    // Outputs arrive with the report layer.
    for (QAction* a : {acNahled, acVystupy}) {
        a->setEnabled(false);
        a->setToolTip(QStringLiteral("Tisky zatím nejsou k dispozici."));
    }

    connect(acPridat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Pridat); });
    connect(acOpravit, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Opravit); });
    connect(acKopirovat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Kopirovat); });
    connect(acSmazat, &QAction::triggered, this, [this] { smaz_zaznam(QStringLiteral("Mám smazat záznam?")); });
    connect(acObnovit, &QAction::triggered, this, [this] { obnov_mrizku(); });
    connect(acVybrat, &QAction::triggered, this, &AgendaForm::vybrano);
    connect(acZpet, &QAction::triggered, this, &AgendaForm::zavreno);
    connect(acVse, &QAction::triggered, this, &AgendaForm::vse);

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
    auto* filtry = new QHBoxLayout(pnFiltr);
    for (const FiltrAgendy& f : popis_.filtry) {
        auto* popisek = new QLabel(f.popisek, pnFiltr);
        auto* pole = new QLineEdit(f.vychozi, pnFiltr);
        pole->setObjectName(f.nazev);
        pole->setMaximumWidth(f.cislo ? 80 : 220);
        if (f.cislo)
            pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), pole));
        // The list follows every change the user types, as the filter narrows.
        connect(pole, &QLineEdit::textEdited, this, [this] { obnov_mrizku(); });
        popisek->setBuddy(pole);
        filtry->addWidget(popisek);
        filtry->addWidget(pole);
        filtry_ << pole;
    }
    filtry->addWidget(tlacitko_akce(acVse, pnFiltr, QSize(80, 28)));
    filtry->addStretch();
    pnFiltr->setVisible(!popis_.filtry.isEmpty());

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

    auto* pnTlacitka = new QWidget(this);
    pnTlacitka->setObjectName(QStringLiteral("pnTlacitka"));
    auto* tlacitka = new QVBoxLayout(pnTlacitka);
    for (QAction* a : {acVybrat, acPridat, acOpravit, acKopirovat, acSmazat, acObnovit, acNahled, acVystupy, acZpet})
        tlacitka->addWidget(tlacitko_akce(a, pnTlacitka, QSize(160, 32)));
    tlacitka->addStretch();

    auto* stred = new QHBoxLayout;
    stred->addWidget(grSeznam, 1);
    stred->addWidget(pnTlacitka);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(4, 4, 4, 4);
    rozlozeni->addWidget(pnHlavicka);
    rozlozeni->addWidget(pnFiltr);
    rozlozeni->addLayout(stred, 1);

    if (popis_.doplnit)
        popis_.doplnit(*this);
    zmena_radku();
}

std::optional<QVariantMap> AgendaForm::vyber(const PopisAgendy& popis, QWidget* rodic)
{
    QDialog okno(rodic);
    okno.setWindowTitle(popis.titulek);
    okno.resize(900, 600);
    auto* agenda = new AgendaForm(popis, &okno);
    auto* rozlozeni = new QVBoxLayout(&okno);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(agenda);
    connect(agenda, &AgendaForm::vybrano, &okno, &QDialog::accept);
    connect(agenda, &AgendaForm::zavreno, &okno, &QDialog::reject);
    if (okno.exec() != QDialog::Accepted || agenda->aktualni_id() <= 0)
        return std::nullopt;
    return agenda->aktualni_zaznam();
}

QLineEdit* AgendaForm::filtr(const QString& nazev) const
{
    for (QLineEdit* f : filtry_)
        if (f->objectName() == nazev)
            return f;
    return nullptr;
}

bool AgendaForm::ma_filtr() const
{
    for (int i = 0; i < filtry_.size(); ++i)
        if (filtry_[i]->text().trimmed() != popis_.filtry[i].vychozi && !filtry_[i]->text().trimmed().isEmpty())
            return true;
    return false;
}

SqlDotaz AgendaForm::dotaz() const
{
    QList<Podminka> podminky;
    for (int i = 0; i < filtry_.size(); ++i) {
        const FiltrAgendy& f = popis_.filtry[i];
        const QString text = filtry_[i]->text().trimmed();
        if (text.isEmpty() || text == f.vychozi)
            continue;
        switch (f.druh) {
        case FiltrAgendy::Druh::Obsahuje:
            podminky << obsahuje(f.sloupec, text);
            break;
        case FiltrAgendy::Druh::Zacina:
            podminky << zacina(f.sloupec, text);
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
        }
    }
    return sestav_dotaz(popis_.select, podminky, razeni_);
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

    int novy = hledane > 0 ? model_->najdi_id(hledane) : -1;
    if (novy < 0)
        novy = model_->rowCount() > 0 ? 0 : -1;
    if (novy >= 0) {
        grSeznam->setCurrentIndex(model_->index(novy, 0));
        grSeznam->verticalScrollBar()->setValue(qMax(0, novy - qMax(0, na_obrazovce)));
    }
    zmena_radku();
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
    const bool je_radek = aktualni_id() > 0;
    acVybrat->setEnabled(je_radek);
    for (QAction* a : {acOpravit, acSmazat, acKopirovat}) {
        a->setEnabled(je_radek);
    }
    acOpravit->setVisible(je_radek);
    acSmazat->setVisible(je_radek);
}

std::optional<int> AgendaForm::zapis(const QString& sql, const QVariantList& hodnoty, bool vraci_id)
{
    QSqlDatabase db = dm().dbData();
    if (!db.transaction()) {
        chyba_databaze(this, db.lastError().text());
        return std::nullopt;
    }
    int id = 0;
    {
        QSqlQuery prikaz(db);
        prikaz.prepare(sql);
        for (const QVariant& h : hodnoty)
            prikaz.addBindValue(h);
        if (!prikaz.exec() || (vraci_id && !prikaz.next())) {
            const QString chyba = prikaz.lastError().text();
            prikaz.finish();
            db.rollback();
            chyba_databaze(this, chyba);
            return std::nullopt;
        }
        if (vraci_id)
            id = prikaz.value(0).toInt();
    }
    if (!db.commit()) {
        chyba_databaze(this, db.lastError().text());
        return std::nullopt;
    }
    return id;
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
    for (int i = 0; i < filtry_.size(); ++i)
        filtry_[i]->setText(popis_.filtry[i].vychozi);
    obnov_mrizku();
    grSeznam->setFocus();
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

void AgendaForm::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    obnov_mrizku();
    for (int i = 0; i < popis_.sloupce.size(); ++i)
        grSeznam->setColumnWidth(i, popis_.sloupce[i].sirka);
    grSeznam->setFocus();
}
