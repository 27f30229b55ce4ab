#include "ui/detail.h"

#include "core/seznamy.h"
#include "core/cisla.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/barvy.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QVariant ulozena_hodnota(const PoleDetailu& p, const QString& text)
{
    const QString t = text.trimmed();
    const bool prazdne = t.isEmpty() || (p.prazdne == PoleDetailu::Prazdne::NulaJeNull && t == QLatin1String("0"));
    switch (p.druh) {
    case PoleDetailu::Druh::Cele:
        if (prazdne)
            return p.prazdne == PoleDetailu::Prazdne::Nula ? QVariant(0) : QVariant();
        return t.toInt();
    case PoleDetailu::Druh::Desetinne:
        if (prazdne)
            return p.prazdne == PoleDetailu::Prazdne::Nula ? QVariant(0.0) : QVariant();
        return QString::number(text_na_float(t), 'f', 4).toDouble();
    case PoleDetailu::Druh::Zaskrtavatko:
        return t == QLatin1String("1") ? 1 : 0;
    default:
        if (prazdne && p.prazdne == PoleDetailu::Prazdne::Null)
            return QVariant(QMetaType::fromType<QString>());
        return p.velka_pismena ? t.toUpper() : t;
    }
}

QString text_hodnoty(const PoleDetailu& p, const QVariant& hodnota)
{
    if (hodnota.isNull())
        return QString();
    if (p.druh == PoleDetailu::Druh::Desetinne)
        return QString::number(hodnota.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return hodnota.toString().trimmed();
}

} // namespace

DetailDialog::DetailDialog(const QString& trida, const QString& titulek, QList<PoleDetailu> pole, Validace validace,
                           QWidget* rodic)
    : QDialog(rodic), pole_(std::move(pole)), validace_(std::move(validace))
{
    setObjectName(trida.mid(1));
    setWindowTitle(titulek);
    auto* formular = new QFormLayout;
    for (const PoleDetailu& p : pole_) {
        QWidget* ovladac = nullptr;
        switch (p.druh) {
        case PoleDetailu::Druh::Zaskrtavatko: {
            auto* box = new QCheckBox(p.popisek, this);
            connect(box, &QCheckBox::toggled, this, &DetailDialog::validuj);
            ovladac = box;
            formular->addRow(QString(), box);
            break;
        }
        case PoleDetailu::Druh::Volba: {
            auto* seznam = new QComboBox(this);
            seznam->addItems(p.polozky);
            connect(seznam, &QComboBox::currentIndexChanged, this, &DetailDialog::validuj);
            ovladac = seznam;
            formular->addRow(p.popisek, seznam);
            break;
        }
        default: {
            auto* radek = new QLineEdit(this);
            if (p.delka > 0 && p.druh == PoleDetailu::Druh::Text)
                radek->setMaxLength(p.delka);
            QString vzor;
            if (p.druh == PoleDetailu::Druh::Cele)
                vzor = QStringLiteral("-?\\d{0,%1}").arg(p.delka > 0 ? p.delka : 9);
            else if (p.druh == PoleDetailu::Druh::Desetinne)
                vzor = QStringLiteral("-?[\\d ]{0,13}(,\\d{0,4})?");
            else if (p.druh == PoleDetailu::Druh::Rozsahy)
                vzor = QStringLiteral("[\\d,\\-]{0,50}");
            else if (p.druh == PoleDetailu::Druh::Cisla)
                vzor = QStringLiteral("[\\d,]*");
            if (!vzor.isEmpty())
                radek->setValidator(new QRegularExpressionValidator(QRegularExpression(vzor), radek));
            connect(radek, &QLineEdit::textChanged, this, &DetailDialog::validuj);
            ovladac = radek;
            formular->addRow(p.popisek, radek);
            break;
        }
        }
        ovladac->setObjectName(p.nazev);
        if (!p.napoveda.isEmpty())
            ovladac->setToolTip(p.napoveda);
        ovladace_.insert(p.nazev, ovladac);
    }

    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);
    scChyby->setFocusPolicy(Qt::NoFocus);

    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), {},
                           {Qt::Key_F2, QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acUlozit, &QAction::triggered, this, [this] {
        validuj();
        if (acUlozit->isEnabled())
            accept();
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addWidget(scChyby, 1);
    tlacitka->addWidget(tlacitko_akce(acUlozit, pnUlozit, QSize(110, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 36)));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addWidget(pnUlozit);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
}

QWidget* DetailDialog::pole(const QString& nazev) const
{
    return ovladace_.value(nazev);
}

QString DetailDialog::text(const QString& nazev) const
{
    QWidget* ovladac = pole(nazev);
    if (auto* radek = qobject_cast<QLineEdit*>(ovladac))
        return radek->text();
    if (auto* box = qobject_cast<QCheckBox*>(ovladac))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* seznam = qobject_cast<QComboBox*>(ovladac))
        for (const PoleDetailu& p : pole_)
            if (p.nazev == nazev)
                return p.hodnoty.value(seznam->currentIndex());
    return {};
}

void DetailDialog::nastav(const QVariantMap& zaznam)
{
    puvodni_ = zaznam;
    for (const PoleDetailu& p : pole_) {
        const QString text = text_hodnoty(p, zaznam.value(p.sloupec));
        QWidget* ovladac = pole(p.nazev);
        if (auto* radek = qobject_cast<QLineEdit*>(ovladac))
            radek->setText(text);
        else if (auto* box = qobject_cast<QCheckBox*>(ovladac))
            box->setChecked(text == QLatin1String("1"));
        else if (auto* seznam = qobject_cast<QComboBox*>(ovladac))
            seznam->setCurrentIndex(qMax(0, int(p.hodnoty.indexOf(text))));
    }
    validuj();
}

void DetailDialog::nastav_vychozi()
{
    QVariantMap vychozi;
    for (const PoleDetailu& p : pole_)
        vychozi.insert(p.sloupec, p.vychozi);
    nastav(vychozi);
    puvodni_.clear();
}

QVariantMap DetailDialog::hodnoty() const
{
    QVariantMap vysledek;
    for (const PoleDetailu& p : pole_)
        vysledek.insert(p.sloupec, ulozena_hodnota(p, text(p.nazev)));
    return vysledek;
}

void DetailDialog::validuj()
{
    QStringList blokujici, varovani;
    if (validace_)
        validace_(*this, blokujici, varovani);
    if (Tdm::instance()) {
        dm().chyby_nepropustne = blokujici;
        dm().chyby_propustne = varovani;
    }
    scChyby->setPlainText((blokujici + varovani).join(QLatin1Char('\n')));
    QPalette paleta = scChyby->palette();
    paleta.setColor(QPalette::Text, blokujici.isEmpty() ? barvy::jen_varovani : barvy::blokujici);
    scChyby->setPalette(paleta);
    scChyby->setVisible(!blokujici.isEmpty() || !varovani.isEmpty());
    acUlozit->setEnabled(blokujici.isEmpty());
}

void DetailDialog::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    validuj();
}
