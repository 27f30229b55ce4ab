#pragma once
// The cash document being written or viewed ("Pokladní doklad"): the shared document dialog
// without the invoice's payment details, with the type, the typed document number, the book,
// the text and the rounding of the total. Saving is handed to the opener, so a save that fails
// keeps the dialog and everything typed in it.
#include "invoicing/dialog_faktury.h"
#include "invoicing/pokladni_doklady.h"

class QSpinBox;

class TForm136 : public DialogDruhuFaktury<PokladniDoklad> {
    Q_OBJECT
public:
    TForm136(const NastaveniFaktur& nastaveni, QWidget* rodic = nullptr);

    // rezim: "Nový záznam", "Oprava záznamu" or "Kopie záznamu".
    void nastav(const PokladniDoklad& doklad, const QString& rezim);
    PokladniDoklad faktura() const override;

    QComboBox* scTyp;
    QLineEdit* scDoklad;
    QSpinBox* scKniha;
    QPlainTextEdit* scText;
    QLabel* lbRezim;

protected:
    TForm102* dialog_polozky() override;
};
