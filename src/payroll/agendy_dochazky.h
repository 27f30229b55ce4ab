#pragma once
// The payroll agendas of working time: the working-time schedules, the attendance activities
// and the work blocks, each a declared agenda; the schedules and the activities write through
// dialogs of their own (the day grid, the activity with its kind and colour).
#include "ui/agenda.h"

PopisAgendy pracovni_kalendare(); // TForm38 / TForm39
PopisAgendy dochazka_cinnosti();  // TForm143 / TForm144
PopisAgendy bloky();              // TForm109 / TForm110
