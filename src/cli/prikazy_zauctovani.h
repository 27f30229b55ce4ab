#pragma once
// tarvel-cli zauctovani ...: the posting proposed for an invoice, shown or written unchanged
// into the company's journal, without a window.
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "legacy/denik_t7.h"

class QSqlDatabase;
class Volani;

// The company's journal of the previous version, in the folder its value fir_dir_dat_tarvel7 names.
Vysledek<DenikT7> denik_firmy(const QSqlDatabase& db, const DatovyPaket& definice);

int zauctovani_navrh(Volani& volani);
int zauctovani_zauctuj(Volani& volani);
