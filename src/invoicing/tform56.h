#pragma once
// The issued invoice being written or viewed ("Detail faktury vydané"): the shared invoice
// dialog with the customer's delivery address, the texts printed around the items and the
// rounding of the total. Saving is handed to the opener, so a save that fails keeps the dialog
// and everything typed in it.
#include "invoicing/dialog_faktury.h"
#include "invoicing/faktura_vydana.h"

class TForm56 : public DialogDruhuFaktury<FakturaVydana> {
    Q_OBJECT
public:
    TForm56(const NastaveniFaktur& nastaveni, QWidget* rodic = nullptr);

    void nastav(const FakturaVydana& faktura);
    FakturaVydana faktura() const override;

    QLineEdit *scDAdrNazev, *scDAdrKontakt, *scDAdrUlice, *scDAdrPsc, *scDAdrMesto;
    QPlainTextEdit *scText1, *scText2;

protected:
    SouctyDokladu zkontroluj(QStringList& blokujici, QStringList& varovani) override;
    TForm102* dialog_polozky() override;

private:
    QWidget* zalozka_textu_;
};
