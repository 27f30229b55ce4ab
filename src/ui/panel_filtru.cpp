#include "ui/panel_filtru.h"

#include "core/pole_detailu.h"
#include "ui/pole_data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

PanelFiltru::PanelFiltru(const QList<FiltrAgendy>& filtry, bool negativni, bool souctovy, QWidget* rodic)
    : QWidget(rodic), filtry_(filtry)
{
    setObjectName(QStringLiteral("pnFiltr"));
    auto* radky = new QVBoxLayout(this);
    radek_poli_ = new QHBoxLayout;
    radek_voleb_ = new QHBoxLayout; // check boxes, lists and switches, on a row of their own
    radky->addLayout(radek_poli_);
    radky->addLayout(radek_voleb_);
    const auto zmena = [this] {
        ukaz_prepinace();
        Q_EMIT zmenen();
    };
    for (const FiltrAgendy& f : filtry_) {
        QWidget* ovladac = nullptr;
        if (f.druh == FiltrAgendy::Druh::Zaskrtnuti) {
            auto* box = new QCheckBox(f.popisek, this);
            connect(box, &QCheckBox::toggled, this, zmena);
            radek_voleb_->addWidget(box);
            ovladac = box;
        } else if (f.datum) {
            // A date range follows its check box: on its row, enabled while it is ticked.
            auto* pole = new PoleData(this);
            pole->setDate(datum_pole(f.vychozi));
            pole->setMaximumWidth(110);
            connect(pole, &QLineEdit::textChanged, this, [this, pole, zmena] {
                if (pole->date().isValid())
                    zmena();
            });
            radek_voleb_->addWidget(pole);
            ovladac = pole;
        } else if (f.druh == FiltrAgendy::Druh::Volba) {
            if (!f.popisek.isEmpty())
                radek_voleb_->addWidget(new QLabel(f.popisek, this));
            auto* seznam = new QComboBox(this);
            seznam->addItems(f.polozky);
            seznam->setCurrentIndex(qMax(0, int(f.polozky.indexOf(f.vychozi))));
            connect(seznam, &QComboBox::currentIndexChanged, this, zmena);
            radek_voleb_->addWidget(seznam);
            ovladac = seznam;
        } else {
            auto* pole = new QLineEdit(f.vychozi, this);
            pole->setMaximumWidth(f.cislo ? 80 : 220);
            if (f.cislo)
                pole->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), pole));
            else if (!f.znaky.isEmpty())
                pole->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(?:%1)*").arg(f.znaky)), pole));
            // The list follows every change the user types, as the filter narrows.
            connect(pole, &QLineEdit::textEdited, this, zmena);
            if (f.hledani) {
                // Shortcuts, so that the common Enter-to-next-field does not take the keys first.
                for (const QKeySequence& klavesa : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
                    connect(new QShortcut(klavesa, pole, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                            this, &PanelFiltru::potvrzeno);
                connect(new QShortcut(QKeySequence(Qt::Key_Down), pole, nullptr, nullptr, Qt::WidgetShortcut),
                        &QShortcut::activated, this, &PanelFiltru::dolu);
            }
            // The upper bound of a range has no caption: the lower bound's covers both.
            if (!f.popisek.isEmpty()) {
                auto* popisek = new QLabel(f.popisek, this);
                popisek->setBuddy(pole);
                radek_poli_->addWidget(popisek);
            }
            radek_poli_->addWidget(pole);
            ovladac = pole;
        }
        ovladac->setObjectName(f.nazev);
        if (!f.napoveda.isEmpty())
            ovladac->setToolTip(f.napoveda);
        ovladace_ << ovladac;
    }
    if (negativni) {
        scFiltrNegativni = new QCheckBox(QStringLiteral("Negativní filtr"), this);
        scFiltrNegativni->setObjectName(QStringLiteral("scFiltrNegativni"));
        scFiltrNegativni->setToolTip(
            QStringLiteral("Obrátí filtr tak, že se zobrazí záznamy nevyhovující zadaným podmínkám."));
        radek_voleb_->addWidget(scFiltrNegativni);
    }
    if (souctovy) {
        scFiltrSouctovy = new QCheckBox(QStringLiteral("Součtový filtr"), this);
        scFiltrSouctovy->setObjectName(QStringLiteral("scFiltrSouctovy"));
        scFiltrSouctovy->setToolTip(QStringLiteral(
            "Při více filtračních podmínkách se aplikuje podmínky „a současně“. Zaškrtnete-li Součtový filtr, pak se "
            "použije podmínka „nebo“."));
        radek_voleb_->addWidget(scFiltrSouctovy);
    }
    for (QCheckBox* prepinac : {scFiltrNegativni, scFiltrSouctovy})
        if (prepinac)
            connect(prepinac, &QCheckBox::toggled, this, &PanelFiltru::zmenen);
    ukaz_prepinace();
}

StavFiltru PanelFiltru::stav() const
{
    StavFiltru stav;
    for (QWidget* ovladac : ovladace_) {
        HodnotaFiltru h;
        if (auto* box = qobject_cast<QCheckBox*>(ovladac))
            h.zaskrtnuto = box->isChecked();
        else if (auto* seznam = qobject_cast<QComboBox*>(ovladac))
            h.volba = seznam->currentIndex();
        else if (auto* pole = qobject_cast<QLineEdit*>(ovladac))
            h.text = pole->text();
        stav.hodnoty << h;
    }
    stav.negativni = scFiltrNegativni && scFiltrNegativni->isChecked();
    stav.souctovy = scFiltrSouctovy && scFiltrSouctovy->isChecked();
    return stav;
}

void PanelFiltru::vycisti()
{
    // One change at the end, not one for each control cleared.
    QList<QWidget*> ovladace = ovladace_;
    ovladace << scFiltrNegativni << scFiltrSouctovy;
    for (QWidget* o : ovladace)
        if (o)
            o->blockSignals(true);
    for (int i = 0; i < ovladace_.size(); ++i) {
        if (filtry_[i].pevny)
            continue;
        if (auto* pole = qobject_cast<QLineEdit*>(ovladace_[i]))
            pole->setText(filtry_[i].vychozi);
        else if (auto* box = qobject_cast<QCheckBox*>(ovladace_[i]))
            box->setChecked(false);
        else if (auto* seznam = qobject_cast<QComboBox*>(ovladace_[i]))
            seznam->setCurrentIndex(qMax(0, int(filtry_[i].polozky.indexOf(filtry_[i].vychozi))));
    }
    for (QCheckBox* prepinac : {scFiltrNegativni, scFiltrSouctovy})
        if (prepinac)
            prepinac->setChecked(false);
    for (QWidget* o : ovladace)
        if (o)
            o->blockSignals(false);
    ukaz_prepinace();
    Q_EMIT zmenen();
}

QLineEdit* PanelFiltru::pole(const QString& nazev) const
{
    for (QWidget* o : ovladace_)
        if (o->objectName() == nazev)
            return qobject_cast<QLineEdit*>(o);
    return nullptr;
}

// The negation needs a condition to turn round, the summing filter two to join.
void PanelFiltru::ukaz_prepinace()
{
    const StavFiltru s = stav();
    const qsizetype pocet = podminky_filtru(filtry_, s).size();
    if (scFiltrNegativni)
        scFiltrNegativni->setVisible(pocet >= 1);
    if (scFiltrSouctovy)
        scFiltrSouctovy->setVisible(pocet >= 2);
    for (int i = 0; i < ovladace_.size(); ++i) {
        if (filtry_[i].zavisi_na.isEmpty())
            continue;
        if (filtry_[i].datum)
            ovladace_[i]->setEnabled(filtr_plati(filtry_, s, i));
        else
            ovladace_[i]->setVisible(filtr_plati(filtry_, s, i));
    }
}
