#include "ui/vzhled.h"

#include "db/tdm.h"
#include "core/barvy.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

namespace {

void nastav_pozadi(QWidget* w, const QColor& barva)
{
    w->setAutoFillBackground(true);
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, barva);
    w->setPalette(paleta);
}

void nastav_text(QWidget* w, const QColor& barva, int velikost)
{
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::ButtonText, barva);
    paleta.setColor(QPalette::WindowText, barva);
    w->setPalette(paleta);
    QFont pismo = w->font();
    pismo.setPointSize(velikost);
    w->setFont(pismo);
}

// Enter moves to the next field, as users of the older program type; hints are
// suppressed while the hint switch is off.
class ChovaniPoli : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        if (udalost->type() == QEvent::ToolTip && Tdm::instance() && !dm().napoveda)
            return true;
        if (udalost->type() == QEvent::KeyPress) {
            const auto* klavesa = static_cast<QKeyEvent*>(udalost);
            if ((klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter)
                && klavesa->modifiers() == Qt::NoModifier) {
                auto* pole = static_cast<QWidget*>(objekt);
                if (auto* seznam = qobject_cast<QComboBox*>(pole); seznam && seznam->view()->isVisible())
                    return false;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(pole, &tab);
                return true;
            }
        }
        return false;
    }
};

ChovaniPoli* chovani_poli()
{
    static auto* chovani = new ChovaniPoli;
    return chovani;
}

} // namespace

void uprav_vzhled(QWidget* formular)
{
    if (!formular)
        return;
    if (Tdm::instance())
        dm().zapis_log(formular->objectName(), QString());
    formular->installEventFilter(chovani_poli());
    nastav_pozadi(formular, barvy::pozadi);
    // Hints in black on pale yellow whatever the desktop's theme gives (it may be grey on grey).
    QPalette napoveda = QToolTip::palette();
    napoveda.setColor(QPalette::ToolTipBase, barvy::napoveda_pozadi);
    napoveda.setColor(QPalette::ToolTipText, QColor(Qt::black));
    napoveda.setColor(QPalette::Window, barvy::napoveda_pozadi);
    napoveda.setColor(QPalette::WindowText, QColor(Qt::black));
    QToolTip::setPalette(napoveda);

    for (QAbstractButton* tlacitko : formular->findChildren<QAbstractButton*>()) {
        auto* nastroj = qobject_cast<QToolButton*>(tlacitko);
        const QAction* akce = nastroj ? nastroj->defaultAction() : nullptr;
        const QString nazev = akce ? akce->objectName() : QString();
        if (nazev == QLatin1String("acUlozit"))
            nastav_text(tlacitko, QColor(0, 128, 0), 12);
        else if (nazev == QLatin1String("acVybrat"))
            nastav_text(tlacitko, QColor(255, 0, 0), 12);
        else if (nazev.contains(QLatin1String("acVse")))
            nastav_text(tlacitko, QColor(0, 0, 255), 12);
    }

    for (QLineEdit* pole : formular->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(pole->parentWidget()))
            continue;
        QPalette paleta = pole->palette();
        paleta.setColor(QPalette::Base, pole->isReadOnly() ? barvy::pozadi : QColor(Qt::white));
        pole->setPalette(paleta);
        pole->setFocusPolicy(pole->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
        pole->installEventFilter(chovani_poli());
    }
    for (QComboBox* seznam : formular->findChildren<QComboBox*>())
        seznam->installEventFilter(chovani_poli());

    // Grids: the scheme's background and titles drawn with a gradient into it.
    for (QTableView* mrizka : formular->findChildren<QTableView*>()) {
        QPalette paleta = mrizka->palette();
        paleta.setColor(QPalette::Base, barvy::pozadi);
        mrizka->setPalette(paleta);
        mrizka->horizontalHeader()->setStyleSheet(QStringLiteral(
            "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, "
            "stop:1 rgb(213, 227, 253)); border: 1px solid rgb(192, 192, 192); padding: 2px; }"));
        mrizka->setShowGrid(true);
    }

    for (QSplitter* rozdelovac : formular->findChildren<QSplitter*>())
        rozdelovac->setStyleSheet(QStringLiteral("QSplitter::handle { background: rgb(192, 192, 192); }"));

    for (QWidget* panel : formular->findChildren<QWidget*>()) {
        const QString nazev = panel->objectName();
        if (!nazev.startsWith(QLatin1String("pn")))
            continue;
        if (nazev == QLatin1String("pnUlozit"))
            nastav_pozadi(panel, barvy::ulozit);
        else if (nazev == QLatin1String("pnFiltr"))
            nastav_pozadi(panel, barvy::filtr);
        else if (nazev == QLatin1String("pnNastaveni"))
            nastav_pozadi(panel, barvy::nastaveni);
        else if (nazev == QLatin1String("pnHlavicka")) {
            nastav_pozadi(panel, barvy::hlavicka);
            panel->setToolTip(QStringLiteral("Přepínejte panely Filtru [F3] a Nastavení agendy [F4]."));
        } else
            nastav_pozadi(panel, barvy::pozadi);
    }

    for (QPlainTextEdit* memo : formular->findChildren<QPlainTextEdit*>()) {
        const QString nazev = memo->objectName();
        const bool nepropustne = nazev == QLatin1String("scChybyNepropustne");
        if (!nepropustne && nazev != QLatin1String("scChybyPropustne") && memo->property("Tag").toInt() != 1)
            continue;
        QPalette paleta = memo->palette();
        const QColor rodic = memo->parentWidget() ? memo->parentWidget()->palette().color(QPalette::Window)
                                                  : barvy::pozadi;
        // Messages on white as the fields are: red or green on the grey panel is hard to read.
        paleta.setColor(QPalette::Base, nazev.startsWith(QLatin1String("scChyby")) ? QColor(Qt::white) : rodic);
        // Messages in the scheme's red and green: white or grey would vanish on the grey panel.
        if (nepropustne)
            paleta.setColor(QPalette::Text, barvy::blokujici);
        else if (nazev == QLatin1String("scChybyPropustne"))
            paleta.setColor(QPalette::Text, barvy::jen_varovani);
        memo->setPalette(paleta);
        if (nazev.startsWith(QLatin1String("scChyby"))) {
            memo->setFrameShape(QFrame::NoFrame);
            memo->setContentsMargins(4, 4, 4, 4);
        }
    }
}
