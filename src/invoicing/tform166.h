#pragma once
// The received invoice being written or viewed ("Faktura přijatá"): the shared invoice dialog
// under our number in a book, with the supplier's number, the subject of the invoice and the
// supplier's account taken from the address book. Its total is never rounded. Saving is handed
// to the opener, so a save that fails keeps the dialog and everything typed in it.
#include "invoicing/dialog_faktury.h"
#include "invoicing/faktura_prijata.h"

class TForm166 : public DialogDruhuFaktury<FakturaPrijata> {
    Q_OBJECT
public:
    TForm166(const NastaveniFaktur& nastaveni, QWidget* rodic = nullptr);

    void nastav(const FakturaPrijata& faktura);
    FakturaPrijata faktura() const override;

    QLineEdit *scDoklad, *scKniha;
    QPlainTextEdit* scPoznamka;

protected:
    TForm102* dialog_polozky() override;
    void partner_vybran(const QVariantMap& partner) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
};
