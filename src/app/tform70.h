#pragma once
// The system values of the open company as an agenda of developer mode (TForm70 "Hodnoty"
// with the dialog TForm71 "Systémová hodnota"): a name the definitions do not know is drawn
// red and struck through, and the dialog will not save it.
#include "ui/agenda.h"

PopisAgendy systemove_hodnoty();
