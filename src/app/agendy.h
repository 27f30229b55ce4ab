#pragma once
// Registers every built form with the menu (see formulare.h).
void registruj_agendy();
