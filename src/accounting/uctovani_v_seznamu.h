#pragma once
// The posting of the current document of a list (issued and received invoices, the cash desk):
// "Nové zaúčtování" while it is not posted, "Odúčtovat" once it is, "Ukázat zaúčtování" always,
// the button btUctovani carrying whichever of the first two applies, and the refusal to delete
// a posted document. A proposal that is refused shows its message and opens nothing.
#include "accounting/zauctovani.h"
#include "core/vysledek.h"

#include <QObject>
#include <functional>

class AgendaForm;
class QAction;

class UctovaniVSeznamu : public QObject {
    Q_OBJECT
public:
    using Navrh = std::function<Vysledek<NavrhUctovaniDokladu>(int id)>;
    // tlacitka: btUctovani and "Ukázat zaúčtování" among the list's buttons (the settings turn
    // posting on); the actions are there either way.
    UctovaniVSeznamu(AgendaForm& agenda, DruhDokladu druh, Navrh navrh, bool tlacitka);

    QAction *acPridatZauctovani, *acSmazatZauctovani, *acKnihaUcetniDenik, *acUctovani;

private:
    void zmena_radku(int id);

    AgendaForm& agenda_;
};

// The list's column of the posting state of the table aliased `tabulka` ("F"): "Neúčtovat",
// "---" or the journal document, as UCT_DOKLAD_SLOVY.
QString sloupec_zauctovani(const QString& tabulka);
