/*
 * Received-invoice dialog built on the shared DialogDruhuFaktury. It adds our document number, a
 * read-only book and a subject memo to the header, and hides the picker for our own accounts. When
 * the variable symbol is left empty, it is filled from the supplier's number. nastav must precede
 * faktura, which starts from the stored invoice, overlays the document number and subject, then
 * recalculates. The book is shown but never read back.
 */
#include "invoicing/tform166.h"

#include "invoicing/tform102.h"
#include "ui/vzhled.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TForm166::TForm166(const NastaveniFaktur& nastaveni, QWidget* rodic)
    : DialogDruhuFaktury({QStringLiteral("Form166"), QStringLiteral("Faktura přijatá"), QStringLiteral("Číslo faktury"),
                     QStringLiteral("Přijetí"), QStringLiteral("dodavatele"), QStringLiteral("fp_pol_mj"),
                     {QString(), QStringLiteral("PDP")}, QStringLiteral("Smazat položku faktury?"), true, false},
                    nastaveni, rodic)
{
    scDoklad = pole_faktury(this, "scDoklad", 18);
    scKniha = pole_faktury(this, "scKniha", 3);
    // faktura never reads this field, so the book stays exactly as nastav received it.
    scKniha->setReadOnly(true);
    scKniha->setToolTip(QStringLiteral("Kniha přijatých faktur, do které doklad patří"));
    scCfa->setMaxLength(20);
    scCfa->setToolTip(QStringLiteral("Číslo faktury dodavatele"));
    scPoznamka = memo_faktury(this, "scPoznamka");
    scPoznamka->setMaximumHeight(50);
    scPoznamka->setTabChangesFocus(true);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Doklad"), this), 0, 0);
    hlavicka_->addWidget(scDoklad, 0, 1);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Kniha"), this), 0, 2);
    hlavicka_->addWidget(scKniha, 0, 3);
    hlavicka_->addWidget(new QLabel(QStringLiteral("Předmět faktury (za co)"), this), 4, 0);
    hlavicka_->addWidget(scPoznamka, 4, 1, 1, 5);
    // Tab order runs from our document number to the supplier's number.
    setTabOrder(scDoklad, scCfa);
    // The account is the supplier's, never one of our own.
    acVybratUcet->setVisible(false);

    // The supplier's number usually is what the payment must quote.
    connect(scCfa, &QLineEdit::editingFinished, this, [this] {
        // Only an empty VS is filled, and only with a positive value derived from the supplier's
        // number, so a VS already typed is never overwritten.
        if (scVS->text().isEmpty())
            if (const qint64 vs = vs_z_cisla(scCfa->text()); vs > 0)
                scVS->setText(QString::number(vs));
    });
    sleduj(scDoklad);
    sleduj(scPoznamka);
    // The filter below turns Enter in the memo into a move to the next field.
    scPoznamka->installEventFilter(this);
    uprav_vzhled(this);
}

bool TForm166::eventFilter(QObject* objekt, QEvent* udalost)
{
    // The subject is one paragraph: Enter moves on, as in every other field.
    if (objekt == scPoznamka && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            // Return and Enter are consumed here; every other key goes on to the base filter.
            focusNextChild();
            return true;
        }
    }
    return DialogDruhuFaktury::eventFilter(objekt, udalost);
}

void TForm166::nastav(const FakturaPrijata& f)
{
    // The stored copy carries the fields this dialog does not show into faktura.
    faktura_ = f;
    nastav_spolecne(f, [&] {
        scDoklad->setText(f.doklad);
        scKniha->setText(QString::number(f.kniha));
        scPoznamka->setPlainText(f.poznamka);
    });
}

FakturaPrijata TForm166::faktura() const
{
    FakturaPrijata f = faktura_;
    prevezmi_spolecne(f);
    f.doklad = scDoklad->text().trimmed();
    f.poznamka = scPoznamka->toPlainText();
    // This recalculation takes no rounding argument, unlike the cash document's.
    prepocitej_fakturu(f);
    return f;
}

TForm102* TForm166::dialog_polozky()
{
    return new TForm24(nastaveni_.sazby, this);
}

void TForm166::partner_vybran(const QVariantMap& partner)
{
    // Missing keys give empty text, so a partner without bank details clears both fields.
    scBanUcet->setText(partner.value(QStringLiteral("BANKA_UCET")).toString());
    scBanKod->setText(partner.value(QStringLiteral("BANKA_KOD")).toString());
}
