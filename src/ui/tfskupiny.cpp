#include "ui/tfskupiny.h"

#include "core/cisla.h"
#include "core/ini_soubor.h"
#include "db/tdm.h"
#include "report/datova_sada.h"
#include "ui/akce.h"
#include "ui/okna.h"
#include "ui/vzhled.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int posledni = 0;
QPointer<TFSkupiny> jedina_instance;
ZdrojVystupu zdroj_behu;

struct RegistrStranek {
    QHash<QString, TvurceStranky> tvurci;
    QHash<QString, QPointer<QWidget>> stranky;
};

RegistrStranek& registr()
{
    static RegistrStranek r;
    return r;
}

QString text_popisku(const QVariant& hodnota)
{
    switch (hodnota.typeId()) {
    case QMetaType::Double:
        return text_cisla(hodnota.toDouble(), -1, true);
    case QMetaType::QDate:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    default:
        return hodnota.toString();
    }
}

} // namespace

QList<PolozkaSkupiny> polozky_skupiny(const QString& soubor, const QString& skupina)
{
    const IniSoubor ini = IniSoubor::nacti(soubor);
    QList<PolozkaSkupiny> polozky;
    for (const QString& klic : ini.klice(skupina))
        polozky.append({klic, ini.hodnota(skupina, klic, QString())});
    return polozky;
}

void registruj_stranku_vystupu(const QString& nazev, TvurceStranky tvurce)
{
    registr().tvurci.insert(nazev.toLower(), std::move(tvurce));
}

void registruj_stranku_vystupu(QWidget* stranka)
{
    if (stranka && !stranka->objectName().isEmpty())
        registr().stranky.insert(stranka->objectName().toLower(), stranka);
}

QWidget* stranka_vystupu(const QString& nazev)
{
    const QString klic = nazev.toLower();
    if (QWidget* stranka = registr().stranky.value(klic))
        return stranka;
    const TvurceStranky tvurce = registr().tvurci.value(klic);
    QWidget* stranka = tvurce ? tvurce() : nullptr;
    if (!stranka)
        return nullptr;
    if (stranka->objectName().isEmpty())
        stranka->setObjectName(nazev);
    registr().stranky.insert(klic, stranka);
    return stranka;
}

TFSkupiny::TFSkupiny(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FSkupiny"));
    setWindowTitle(QStringLiteral("Skupiny"));
    resize(1000, 640);

    lbSeznam = new QListWidget(this);
    lbSeznam->setObjectName(QStringLiteral("lbSeznam"));
    lbSeznam->setToolTip(QStringLiteral("Seznam dostupných tiskových předloh a exportů pro vybranou agendu."));
    lbPole1 = new QLabel(this);
    lbPole1->setObjectName(QStringLiteral("lbPole1"));
    lbPole2 = new QLabel(this);
    lbPole2->setObjectName(QStringLiteral("lbPole2"));
    for (QLabel* popisek : {lbPole1, lbPole2}) {
        popisek->setWordWrap(true);
        QFont pismo = popisek->font();
        pismo.setBold(true);
        popisek->setFont(pismo);
    }

    pnNavigator = new QWidget(this);
    pnNavigator->setObjectName(QStringLiteral("pnNavigator"));
    pnNavigator->setToolTip(QStringLiteral("Listování záznamy agendy"));
    auto* navigator = new QHBoxLayout(pnNavigator);
    navigator->setContentsMargins(0, 0, 0, 0);
    auto tlacitko = [&](const char* nazev, const QString& text, int kam) {
        auto* t = new QToolButton(pnNavigator);
        t->setObjectName(QString::fromLatin1(nazev));
        t->setText(text);
        t->setToolTip(QStringLiteral("Listování záznamy agendy"));
        t->setMinimumSize(40, 30);
        connect(t, &QToolButton::clicked, this, [this, kam] { posun(kam); });
        navigator->addWidget(t);
        return t;
    };
    btPrvni = tlacitko("btPrvni", QStringLiteral("|◀"), -2);
    btPredchozi = tlacitko("btPredchozi", QStringLiteral("◀"), -1);
    btDalsi = tlacitko("btDalsi", QStringLiteral("▶"), 1);
    btPosledni = tlacitko("btPosledni", QStringLiteral("▶|"), 2);

    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), QStringLiteral("Návrat zpět"),
                         {Qt::Key_Escape});
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* levy = new QVBoxLayout;
    levy->addWidget(lbSeznam, 1);
    levy->addWidget(lbPole1);
    levy->addWidget(lbPole2);
    levy->addWidget(pnNavigator);
    levy->addWidget(tlacitko_akce(acZpet, this, QSize(120, 36)));

    pnStranka = new QWidget(this);
    pnStranka->setObjectName(QStringLiteral("pnStranka"));
    auto* stranka = new QVBoxLayout(pnStranka);
    stranka->setContentsMargins(0, 0, 0, 0);

    auto* hlavni = new QHBoxLayout(this);
    auto* levy_panel = new QWidget(this);
    levy_panel->setLayout(levy);
    levy_panel->setFixedWidth(280);
    hlavni->addWidget(levy_panel);
    hlavni->addWidget(pnStranka, 1);

    connect(lbSeznam, &QListWidget::currentRowChanged, this, &TFSkupiny::zobraz_stranku);
    umisteni_okna(this, false);
}

TFSkupiny::~TFSkupiny()
{
    uvolni_stranku();
    umisteni_okna(this, true);
}

TFSkupiny* TFSkupiny::jedina(QWidget* rodic)
{
    if (!jedina_instance)
        jedina_instance = new TFSkupiny(rodic);
    return jedina_instance;
}

const ZdrojVystupu& TFSkupiny::zdroj()
{
    return zdroj_behu;
}

int TFSkupiny::posledni_index()
{
    return posledni;
}

void TFSkupiny::nastav_posledni_index(int index)
{
    posledni = index;
}

void TFSkupiny::priprav(const QString& skupina, const QString& titulek, const QStringList& pole,
                        const ZdrojVystupu& zdroj)
{
    skupina_ = skupina;
    setWindowTitle(titulek);
    pole_ = pole.mid(0, 2);
    zdroj_ = zdroj;
    zdroj_behu = zdroj;
    disconnect(spojeni_);
    const bool s_daty = zdroj_.vyber && zdroj_.vyber->model();
    pnNavigator->setVisible(s_daty);
    lbPole1->setVisible(s_daty && pole_.size() > 0);
    lbPole2->setVisible(s_daty && pole_.size() > 1);
    if (s_daty)
        spojeni_ = connect(zdroj_.vyber, &QItemSelectionModel::currentChanged, this, &TFSkupiny::obnov_popisky);
    obnov_popisky();
}

int TFSkupiny::zobraz(const QString& skupina, const QString& titulek, const QStringList& pole, const ZdrojVystupu& zdroj)
{
    priprav(skupina, titulek, pole, zdroj);
    return exec();
}

void TFSkupiny::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    const QString soubor = Tdm::instance() ? dm().slozka_sablon + QStringLiteral("/Skupiny.ini") : QString();
    polozky_ = polozky_skupiny(soubor, skupina_);
    const QSignalBlocker ticho(lbSeznam);
    lbSeznam->clear();
    uvolni_stranku();
    for (const PolozkaSkupiny& p : polozky_)
        lbSeznam->addItem(p.titulek);
    if (polozky_.isEmpty())
        return;
    const int index = posledni >= 0 && posledni < polozky_.size() ? posledni : 0;
    lbSeznam->setCurrentRow(index);
    zobraz_stranku(index);
}

void TFSkupiny::zobraz_stranku(int radek)
{
    uvolni_stranku();
    if (radek < 0 || radek >= polozky_.size())
        return;
    QWidget* stranka = stranka_vystupu(polozky_[radek].stranka);
    if (!stranka)
        return;
    puvodni_rodic_ = stranka->parentWidget();
    puvodni_priznaky_ = stranka->windowFlags();
    stranka->setParent(pnStranka, Qt::Widget);
    pnStranka->layout()->addWidget(stranka);
    uprav_vzhled(stranka);
    stranka->installEventFilter(this);
    if (auto* dialog = qobject_cast<QDialog*>(stranka))
        connect(dialog, &QDialog::finished, this, &QDialog::reject);
    stranka->show();
    stranka_ = stranka;
}

void TFSkupiny::uvolni_stranku()
{
    if (!stranka_)
        return;
    QWidget* stranka = stranka_;
    stranka_ = nullptr;
    stranka->removeEventFilter(this);
    if (auto* dialog = qobject_cast<QDialog*>(stranka))
        disconnect(dialog, &QDialog::finished, this, &QDialog::reject);
    stranka->hide();
    pnStranka->layout()->removeWidget(stranka);
    // A page nobody owns stays with the chooser, which lives for the run.
    if (puvodni_rodic_)
        stranka->setParent(puvodni_rodic_, puvodni_priznaky_);
    else
        stranka->setParent(this, Qt::Widget);
    stranka->hide();
}

bool TFSkupiny::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == stranka_ && udalost->type() == QEvent::Close) {
        udalost->ignore();
        reject();
        return true;
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TFSkupiny::done(int vysledek)
{
    posledni = lbSeznam->currentRow();
    uvolni_stranku();
    disconnect(spojeni_);
    zdroj_ = {};
    zdroj_behu = {};
    umisteni_okna(this, true);
    QDialog::done(vysledek);
}

void TFSkupiny::posun(int kam)
{
    if (!zdroj_.vyber || !zdroj_.vyber->model())
        return;
    QAbstractItemModel* model = zdroj_.vyber->model();
    const QModelIndex aktualni = zdroj_.vyber->currentIndex();
    int radek = aktualni.isValid() ? aktualni.row() : -1;
    if (kam == 2)
        while (model->canFetchMore({}))
            model->fetchMore({});
    if (kam == 1 && radek + 1 >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    const int pocet = model->rowCount();
    if (pocet == 0)
        return;
    switch (kam) {
    case -2: radek = 0; break;
    case -1: radek = qMax(0, radek - 1); break;
    case 1: radek = qMin(pocet - 1, radek + 1); break;
    default: radek = pocet - 1; break;
    }
    zdroj_.vyber->setCurrentIndex(model->index(radek, aktualni.isValid() ? aktualni.column() : 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QVariant TFSkupiny::hodnota_pole(int radek, const QString& pole) const
{
    if (zdroj_.hodnota)
        return zdroj_.hodnota(radek, pole);
    const QAbstractItemModel* model = zdroj_.vyber->model();
    for (int c = 0; c < model->columnCount(); ++c)
        for (int role : {int(Qt::UserRole), int(Qt::DisplayRole)})
            if (model->headerData(c, Qt::Horizontal, role).toString().compare(pole, Qt::CaseInsensitive) == 0)
                return model->index(radek, c).data();
    return {};
}

void TFSkupiny::obnov_popisky()
{
    const QModelIndex aktualni = zdroj_.vyber ? zdroj_.vyber->currentIndex() : QModelIndex();
    QLabel* popisky[] = {lbPole1, lbPole2};
    for (int i = 0; i < 2; ++i)
        popisky[i]->setText(aktualni.isValid() && i < pole_.size() ? text_popisku(hodnota_pole(aktualni.row(), pole_[i]))
                                                                   : QString());
}
