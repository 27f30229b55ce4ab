/*
 * Cash document dialog built on the shared DialogDruhuFaktury. The constructor adds the type, the
 * typed document number, the book and a bold mode label to the header grid, plus a Text tab.
 * nastav fills the form from a PokladniDoklad, and faktura reads it back and recomputes the sums.
 * nastav must run before faktura, because faktura starts from the copy that nastav keeps in
 * faktura_ and overlays only the fields this dialog shows. Items are edited through TForm137.
 */
#include "invoicing/tform136.h"

#include "invoicing/tform102.h"
#include "ui/vzhled.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

TForm136::TForm136(const NastaveniFaktur& nastaveni, QWidget* rodic)
    : DialogDruhuFaktury({QStringLiteral("Form136"), QStringLiteral("Pokladní doklad"), QStringLiteral("Číslo"),
                          QStringLiteral("Vystavení"), QStringLiteral("partnera"), QStringLiteral("pok_pol_mj"),
                          {QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")},
                          QStringLiteral("Smazat položku pokladního dokladu?"), false, true},
                         nastaveni, rodic)
{
    // The shared number field keeps its place in the base layout; only its object name changes
    // here.
    scCfa->setObjectName(QStringLiteral("scEvidCislo"));
    scTyp = new QComboBox(this);
    scTyp->setObjectName(QStringLiteral("scTyp"));
    // The item order matters: index 0 is read as a receipt ("P") and index 1 as an expense ("V"),
    // both by nastav and by faktura.
    scTyp->addItems(typy_pokladnich_dokladu());
    scDoklad = pole_faktury(this, "scDoklad", 10);
    scKniha = new QSpinBox(this);
    scKniha->setObjectName(QStringLiteral("scKniha"));
    // The book is limited to 1..999.
    scKniha->setRange(1, 999);
    lbRezim = new QLabel(this);
    lbRezim->setObjectName(QStringLiteral("lbRezim"));
    QFont tucne = lbRezim->font();
    tucne.setBold(true);
    lbRezim->setFont(tucne);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Typ"), this), 0, 0);
    hlavicka_->addWidget(scTyp, 0, 1);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Doklad"), this), 0, 2);
    hlavicka_->addWidget(scDoklad, 0, 3);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Kniha"), this), 0, 4);
    hlavicka_->addWidget(scKniha, 0, 5);
    hlavicka_->addWidget(lbRezim, 0, 6);

    scText = memo_faktury(this, "scText");
    auto* text = new QFormLayout;
    text->addRow(QStringLiteral("Text"), scText);
    // The Text tab goes in just before the supplementary tab.
    pcZalozky->insertTab(pcZalozky->indexOf(zalozka_doplnujici_), stranka_faktury(this, text),
                         QStringLiteral("     Text     "));
    // Inserting a tab can change the current page, so the items page is selected again afterwards.
    pcZalozky->setCurrentWidget(zalozka_polozek_);

    for (QObject* pole : std::initializer_list<QObject*>{scTyp, scText})
        sleduj(pole);
    // The spin box has no sleduj call, so its valueChanged signal is wired to zmena directly.
    connect(scKniha, &QSpinBox::valueChanged, this, &TForm136::zmena);
    uprav_vzhled(this);
}

void TForm136::nastav(const PokladniDoklad& d, const QString& rezim)
{
    faktura_ = d;
    lbRezim->setText(rezim);
    setWindowTitle(QStringLiteral("Pokladní doklad – ") + rezim);
    nastav_spolecne(d, [&] {
        // An expense document selects index 1 and anything else selects 0. faktura maps these back
        // to "V" and "P".
        scTyp->setCurrentIndex(d.vydajovy() ? 1 : 0);
        scDoklad->setText(d.doklad);
        scKniha->setValue(d.kniha);
        scText->setPlainText(d.text);
        // The combo index is the stored rounding mode, and faktura passes it back to the
        // recalculation.
        scZaokrouhlit->setCurrentIndex(d.soucty.zaokrouhlit);
    });
}

PokladniDoklad TForm136::faktura() const
{
    PokladniDoklad d = faktura_;
    prevezmi_spolecne(d);
    d.typ = scTyp->currentIndex() == 1 ? QStringLiteral("V") : QStringLiteral("P");
    d.doklad = scDoklad->text().trimmed();
    d.kniha = scKniha->value();
    d.text = scText->toPlainText();
    // The sums are recomputed after every field is taken over, using the rounding chosen in the
    // combo. The returned document therefore never carries stale totals.
    prepocitej_pokladni_doklad(d, scZaokrouhlit->currentIndex());
    return d;
}

TForm102* TForm136::dialog_polozky()
{
    return new TForm137(nastaveni_.sazby, this);
}
