#pragma once
// The number series of documents as an agenda (TForm25 with the dialog TForm97).
#include "ui/agenda.h"

PopisAgendy ciselne_rady();
