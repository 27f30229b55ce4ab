#pragma once
// The cash desk ("Pokladna"): the list of cash receipts and expenses, filtered and sorted as
// the user sets it, with the current document's items and sums below, the agenda's settings,
// its outputs and its posting; the document is written through its own dialog (TForm136):
// new, copied or edited, the number drawn from the series POK1 when the dialog opens and given
// back when it is cancelled.
#include "invoicing/seznam_faktur.h"

PopisAgendy pokladna_agenda();

class TForm135 : public SeznamFaktur {
    Q_OBJECT
public:
    explicit TForm135(QWidget* rodic = nullptr);

protected:
    Vysledek<Faktura> nacti(int id) const override;
};
