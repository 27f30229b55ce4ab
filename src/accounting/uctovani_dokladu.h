#pragma once
// The posting actions a document agenda offers ("Nové zaúčtování", "Odúčtovat", "Ukázat
// zaúčtování") for the open company: its journal comes from the value fir_dir_dat_tarvel7,
// read again for every action, with the drive letters of the program settings; the year and
// VAT rates are the company's. Failures are shown to the user; nothing is half done.
#include "accounting/zauctovani.h"

class QWidget;

Vysledek<DenikT7> denik_firmy();
ParametryZauctovani parametry_firmy(int mesic, int doklad);

// Shows the posting dialog with the proposal and writes it on "Zaúčtovat". True when the
// document was posted.
bool nove_zauctovani(QWidget* rodic, DruhDokladu druh, int id, const QList<PolozkaUctovani>& navrh, int mesic,
                     int doklad);

// Asks twice (the second time the user must type "smazat"), then removes the document's
// records from the journal and marks it not posted. True when it was un-posted.
bool odauctovat(QWidget* rodic, DruhDokladu druh, int id);

// The journal view of the document's records: its posting by default, every posting of its
// kind or the whole journal on request.
void ukaz_zauctovani(QWidget* rodic, DruhDokladu druh, int id);
