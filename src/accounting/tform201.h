#pragma once
// The line dialog of the posting dialog: one posting line with its VAT and control-statement
// fields. "Uložit" is enabled only while the line has exactly one of debit and credit and a
// synthetic account.
#include "accounting/zauctovani.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TForm201 : public QDialog {
    Q_OBJECT
public:
    enum { Pridat = 1, Opravit = 3 };
    explicit TForm201(QWidget* rodic = nullptr);

    int Tag = Pridat;
    // A new line: zeros, no text, rate 21, the first item of each list.
    void nova();
    void nastav(const PolozkaUctovani& polozka);
    PolozkaUctovani polozka() const;
    void validuj();

    static const QStringList& polozky_sekce();
    static const QStringList& polozky_predmetu();
    static const QStringList& polozky_rezimu();

    QLineEdit *scMD, *scDAL, *scSU, *scAU, *scSt, *scVykon, *scText, *scSazba, *scZaklad, *scDan, *scKod;
    QComboBox *scSekce, *scPredmet, *scRezim;
    QCheckBox *scPomer, *sc44;
    QLineEdit *scKJ, *scNJ1, *scNJ2, *scPS;
    QPlainTextEdit* scChyby;
    QAction* acUlozit;
    QAction* acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;
};
