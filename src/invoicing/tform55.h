#pragma once
// The list of issued invoices ("Faktury vydané"): filtered and sorted as the user sets it, with
// the current invoice's items, payments and sums below, and the invoice written through its
// own dialog (TForm56): new, copied or edited, the number drawn from the series when the
// dialog opens and given back when it is cancelled.
#include "invoicing/seznam_faktur.h"

PopisAgendy faktury_vydane_agenda();

class TForm55 : public SeznamFaktur {
    Q_OBJECT
public:
    explicit TForm55(QWidget* rodic = nullptr);

    QAction* acExportIsdoc;

protected:
    Vysledek<Faktura> nacti(int id) const override;

private:
    void export_isdoc();
    void vytvor_nastaveni();
};
