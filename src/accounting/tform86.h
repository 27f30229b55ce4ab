#pragma once
// "Účetní deník": the lines of the company journal, newest document first, found by document
// number; a line typed or corrected by hand in TForm77; the list printed as the journal.
#include "ui/agenda.h"

PopisAgendy ucetni_denik();
// The entry dialog TForm77 over its fields and checks.
DetailDialog* tform77(QWidget* rodic);
