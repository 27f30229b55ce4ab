#pragma once
// The item dialog of an issued invoice ("Textová položka faktury vydané"): what the user types
// gives base, VAT and total at once, and an amount typed over a computed one drives the others.
#include "core/doklad.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TForm102 : public QDialog {
    Q_OBJECT
public:
    // sazby: the rates in force, offered after "0".
    TForm102(const SazbyDph& sazby, QWidget* rodic = nullptr);

    void nastav(const PolozkaDokladu& polozka);
    // The item as the dialog shows it, every amount as its shown text says.
    PolozkaDokladu polozka() const;

    QLineEdit *scKod, *scNazev, *scMnozstvi, *scJednCena, *scSleva, *scPoznamka, *scZaklad, *scDPH, *scVcetne;
    QComboBox *scMJ, *scTypCeny, *scSazbaDPH, *scTypSlevy, *scTyp;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acZpet;

private:
    void prepocitej();
    void zadano(QLineEdit* pole);
    void validuj();
    void zobraz(const PolozkaDokladu& p);

    SazbyDph sazby_;
    bool plni_ = false;
};
