#pragma once
// The list of received invoices ("Faktury přijaté") of one book or of all books: filtered and
// sorted as the user sets it, with the current invoice's items, payments and sums below, and
// the invoice written through its own dialog (TForm166). A new or copied invoice takes its
// number from its book's series when the dialog opens (given back when it is cancelled), and
// once saved moves the accounting date to the day it was received.
#include "invoicing/seznam_faktur.h"

PopisAgendy faktury_prijate_agenda();

class TForm165 : public SeznamFaktur {
    Q_OBJECT
public:
    explicit TForm165(QWidget* rodic = nullptr);

    // The book filter: 1..999 one book, 0 (or nothing) all books.
    int kniha() const;

    // A supplier's e-invoice (ISDOC) taken into the book of the filter.
    QAction* acImportIsdoc;

protected:
    Vysledek<Faktura> nacti(int id) const override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void zmena_knihy();
};
