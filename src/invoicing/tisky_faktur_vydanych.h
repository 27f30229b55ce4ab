#pragma once
// The issued-invoice outputs, pages of the output chooser's group "fv_tisky": TForm154
// "Faktura" (the current invoice, or every invoice of the list, each with its payment QR code),
// TForm155-157 the overviews of the list, TForm158 the best customers of all invoices and
// TForm167 the journal records of the current invoice's posting. The pages read the list's
// statement and current invoice through the chooser, as the address book's prints do.
#include "invoicing/tisky_faktur.h"
#include "ui/stranka_sestavy.h"

// A page whose report is one of the invoice outputs of tisky_faktur.
class StrankaFaktur : public StrankaSestavy {
    Q_OBJECT
public:
    enum class Druh { Vystup, Top10 };
    StrankaFaktur(Druh druh, VystupFaktur vystup, PopisStranky popis, QWidget* rodic = nullptr);

    QString sablona() const override;
    Vysledek<Sestava> sestava() const override;

private:
    Druh druh_;
    VystupFaktur vystup_;
};

// "Účetní doklad" of the agenda's current document of one kind (issued or received invoice, cash
// document): the journal records of its posting, opened from the company's journal only for a
// posted document.
class StrankaZauctovaniFaktury : public StrankaSestavy {
    Q_OBJECT
public:
    StrankaZauctovaniFaktury(DruhDokladu druh, PopisStranky popis, QWidget* rodic = nullptr);

    Vysledek<Sestava> sestava() const override;

private:
    DruhDokladu druh_;
};

// The page "Účetní doklad" of the kind under its component name (issued "Form167", received
// "Form87", cash "Form132"), with "Přímý tisk".
StrankaZauctovaniFaktury* stranka_zauctovani_faktury(DruhDokladu druh, const QString& nazev);

// The page TForm154 ... TForm158 or TForm167 by its component name ("Form154"), made new;
// null for another name.
StrankaSestavy* stranka_tisku_faktur(const QString& nazev);

// Makes the pages known to the chooser by their component names. Safe to call more than once.
void registruj_tisky_faktur();

// The open company's settings of the invoice outputs (values platce_dph and fv_vystavil).
Vysledek<NastaveniTiskuFaktur> nastaveni_tisku_firmy();

// The PDF copy of the invoice in the archive folder of the settings (ArchivFV); the path.
Vysledek<QString> archivuj_fakturu_firmy(int id);
