#pragma once
// The item dialog of an invoice ("Textová položka faktury vydané", and as TForm24 of a received
// one, as TForm137 of a cash document): what the user types gives base, VAT and total at once,
// and an amount typed over a computed one drives the others.
#include "core/doklad.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// What the item dialogs of the two invoice kinds differ in.
struct DruhPolozkyFaktury {
    QString trida;   // objectName: "Form102"
    QString titulek;
    QStringList jednotky;
    bool kontrola_sazby = true; // the rate must be one of those in force
    bool ze_skladu = false;     // a sale: the item can be picked from the price list or the non-stock items
};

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
    // Pick the item from the price list / the non-stock items (sales only; null otherwise).
    QAction* acZCeniku = nullptr;
    QAction* acZNeskladovych = nullptr;

protected:
    TForm102(const SazbyDph& sazby, const DruhPolozkyFaktury& druh, QWidget* rodic);

private:
    void prepocitej();
    void zadano(QLineEdit* pole);
    void validuj();
    void zobraz(const PolozkaDokladu& p);

    SazbyDph sazby_;
    bool kontrola_sazby_;
    bool plni_ = false;
};

// The item of a received invoice: any rate may be typed, the units are those of purchases.
class TForm24 : public TForm102 {
    Q_OBJECT
public:
    explicit TForm24(const SazbyDph& sazby, QWidget* rodic = nullptr);
};

// The item of a cash document ("Položka pokladního dokladu"): the rates in force, the units of
// issued items.
class TForm137 : public TForm102 {
    Q_OBJECT
public:
    explicit TForm137(const SazbyDph& sazby, QWidget* rodic = nullptr);
};
