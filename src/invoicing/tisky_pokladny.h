#pragma once
// The cash desk's outputs, pages of the output chooser's group "pok_tisky": TForm140
// "Pokladní doklad" (the current document, or every document of the list, each on a page of
// its own), TForm141 the overview of the list and TForm132 the journal records of the current
// document's posting. The pages read the list's statement and current document through the
// chooser, as the invoices' pages do.
#include "invoicing/tisky_faktur.h"
#include "ui/stranka_sestavy.h"

// A page whose report is one of the cash desk's outputs.
class StrankaPokladny : public StrankaSestavy {
    Q_OBJECT
public:
    StrankaPokladny(VystupPokladny vystup, PopisStranky popis, QWidget* rodic = nullptr);

    Vysledek<Sestava> sestava() const override;

private:
    VystupPokladny vystup_;
};

// The page TForm140, TForm141 or TForm132 by its component name ("Form140"), made new; null
// for another name.
QWidget* stranka_tisku_pokladny(const QString& nazev);

// Makes the pages known to the chooser by their component names. Safe to call more than once.
void registruj_tisky_pokladny();
