/*
 * A dialog that looks up the given IČO through zjisti_v_aresu each time it is shown. Each value
 * found becomes the caption of one of eight check boxes, and vychozi_zatrzeni decides which boxes
 * start ticked. "Přenést" hands the ticked values on through prenos_do_karty. The flags bezi_ and
 * zjisteno_ link showEvent, zjisti and closeEvent: showEvent resets them and schedules zjisti,
 * zjisti runs only once per showing, and closing is refused while a look-up is running. acUlozit
 * stays disabled until a look-up ends, so the dialog cannot be accepted before its values are
 * shown.
 */
#include "office/tfares.h"

#include "ui/akce.h"
#include "ui/okna.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption each box shows until the look-up fills in its value.
const QString zjistuji = QStringLiteral("zjišťuji...");

// A value is shown as the box's caption, where "&" would mark a shortcut letter.
QString titulek(const QString& hodnota)
{
    // The string is copied because replace changes it in place and hodnota is const. For example
    // "A & B" becomes "A && B", which shows as "A & B" instead of underlining the space.
    return QString(hodnota).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

TFAres::TFAres(const QString& ico, QWidget* rodic) : QDialog(rodic), ico_(ico)
{
    setObjectName(QStringLiteral("FAres"));
    setWindowTitle(QStringLiteral("ARES"));

    auto* lbNadpis = new QLabel(QStringLiteral("Hodnoty zjištěné z AREsu:"), this);
    lbNadpis->setObjectName(QStringLiteral("lbNadpis"));
    QFont tucne = lbNadpis->font();
    tucne.setBold(true);
    lbNadpis->setFont(tucne);

    auto* mrizka = new QGridLayout;
    mrizka->setHorizontalSpacing(12);
    int radek = 0;
    // radek is captured by reference, so each call adds the next grid row: the right-aligned label
    // in column 0 and the box in column 1. The order of calls therefore sets the row order.
    auto pole = [&](const char* nazev, const char* popisek, const QString& text) {
        auto* box = new QCheckBox(zjistuji, this);
        box->setObjectName(QString::fromLatin1(nazev));
        box->setToolTip(QStringLiteral("Zaškrtněte údaje, které chcete, aby se přenesly do karty obchodního partnera."));
        box->setMinimumWidth(320);
        auto* lb = new QLabel(text, this);
        lb->setObjectName(QStringLiteral("lb") + QString::fromLatin1(popisek));
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lb->setBuddy(box);
        mrizka->addWidget(lb, radek, 0);
        mrizka->addWidget(box, radek, 1);
        ++radek;
        return box;
    };
    cbNazev = pole("cbNazev", "Nazev", QStringLiteral("Název"));
    cbUlice = pole("cbUlice", "Ulice", QStringLiteral("Ulice"));
    cbCp = pole("cbCp", "Cp", QStringLiteral("Číslo popisné"));
    cbCo = pole("cbCo", "Co", QStringLiteral("Číslo orientační"));
    cbObec = pole("cbObec", "Obec", QStringLiteral("Obec"));
    cbCastObce = pole("cbCastObce", "CastObce", QStringLiteral("Část obce"));
    cbPsc = pole("cbPsc", "Psc", QStringLiteral("PSČ"));
    cbDic = pole("cbDic", "Dic", QStringLiteral("DIČ"));

    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Přenést"),
                           QStringLiteral("Přenese zaškrtnuté údaje do karty obchodního partnera."), {Qt::Key_F2});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"),
                         QStringLiteral("Návrat zpět. Neprovede se žádná operace."), {Qt::Key_Escape});
    // Accepts only while the action is enabled, which is only after zjisti has shown the values.
    connect(acUlozit, &QAction::triggered, this, [this] {
        if (acUlozit->isEnabled())
            accept();
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    // Stays disabled until the first look-up of this showing has finished.
    acUlozit->setEnabled(false);

    auto* pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addStretch();
    btUlozit = tlacitko_akce(acUlozit, pnUlozit, QSize(110, 36));
    tlacitka->addWidget(btUlozit);
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 36)));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbNadpis);
    rozlozeni->addLayout(mrizka);
    rozlozeni->addWidget(pnUlozit);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
    adjustSize();
    umisteni_okna(this, false);
}

TFAres::~TFAres() = default;

std::optional<QMap<QString, QString>> TFAres::prenos(const QString& ico, QWidget* rodic)
{
    // An invalid IČO shows a warning and returns nothing, without building the dialog.
    if (!je_platne_ico(ico)) {
        QMessageBox::warning(rodic, QStringLiteral("Tarvel"), text_chybneho_ica());
        return std::nullopt;
    }
    TFAres dialog(ico, rodic);
    // Both Zpět (Escape) and closing the window give nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is still alive on the stack, so the boxes can be read after exec returns.
    return dialog.zaskrtnute_hodnoty();
}

QMap<QString, QString> TFAres::zaskrtnute_hodnoty() const
{
    // The ticks go together with the found values to prenos_do_karty, which turns them into card
    // fields.
    AresZatrzeni z;
    z.nazev = cbNazev->isChecked();
    z.ulice = cbUlice->isChecked();
    z.cp = cbCp->isChecked();
    z.co = cbCo->isChecked();
    z.obec = cbObec->isChecked();
    z.castobce = cbCastObce->isChecked();
    z.psc = cbPsc->isChecked();
    z.dic = cbDic->isChecked();
    return prenos_do_karty(udaje_, z);
}

void TFAres::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    // Each opening asks once, after the window is up, so that "zjišťuji..." is seen first.
    bezi_ = false;
    // Both flags are reset so that a dialog shown again looks up again. A bezi_ left at true would
    // make zjisti return at once.
    zjisteno_ = false;
    QTimer::singleShot(0, this, &TFAres::zjisti);
}

void TFAres::closeEvent(QCloseEvent* udalost)
{
    // The answer is on its way into this window; closing now would leave the look-up orphaned.
    if (bezi_ && !zjisteno_) {
        udalost->ignore();
        return;
    }
    // Before zjisti starts, or once it has finished, closing proceeds normally.
    QDialog::closeEvent(udalost);
}

void TFAres::done(int vysledek)
{
    // accept and reject both end here, so umisteni_okna runs on every way out.
    umisteni_okna(this, true);
    QDialog::done(vysledek);
}

void TFAres::zjisti()
{
    // Stops a second run within the same showing, and a run when the window was hidden again
    // before the timer fired.
    if (bezi_ || !isVisible())
        return;
    bezi_ = true;
    // This box order matches the hodnoty and zaskrtnout lists below, which are paired with it by
    // index.
    const QList<QCheckBox*> boxy = {cbNazev, cbUlice, cbCp, cbCo, cbObec, cbCastObce, cbPsc, cbDic};
    acUlozit->setEnabled(false);
    for (QCheckBox* box : boxy) {
        box->setChecked(false);
        box->setText(zjistuji);
    }
    // repaint draws at once. The look-up below is called synchronously, and a deferred update
    // would not be drawn until after it returned.
    repaint();

    // Cleared first, so a failed look-up leaves empty values behind and no data from an earlier
    // run.
    udaje_ = {};
    const auto vysledek = zjisti_v_aresu(ico_, ares_nastaveni());
    if (!vysledek) {
        // A failure is only reported. The boxes are still refilled, with empty captions, and
        // transfer is still enabled.
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vysledek.chyba());
    } else {
        udaje_ = vysledek->udaje;
        // Each message appears in its own modal box, one after another, before the values are
        // shown.
        for (const QString& zprava : vysledek->zpravy)
            QMessageBox::information(this, QStringLiteral("Tarvel"), zprava);
    }

    const QList<QString> hodnoty = {udaje_.nazev, udaje_.ulice, udaje_.cp,       udaje_.co,
                                    udaje_.obec,  udaje_.castobce, udaje_.psc, udaje_.dic};
    const AresZatrzeni z = vychozi_zatrzeni(udaje_);
    const QList<bool> zaskrtnout = {z.nazev, z.ulice, z.cp, z.co, z.obec, z.castobce, z.psc, z.dic};
    for (qsizetype i = 0; i < boxy.size(); ++i) {
        boxy[i]->setText(titulek(hodnoty[i]));
        boxy[i]->setChecked(zaskrtnout[i]);
    }
    // Enabled even after a failure. zjisteno_ is set before hotovo is emitted, so a slot reacting
    // to the signal already sees the look-up as finished and closing as allowed.
    acUlozit->setEnabled(true);
    btUlozit->setFocus();
    zjisteno_ = true;
    Q_EMIT hotovo();
}
