#pragma once
// Version of a program file. Every binary of the project carries a version block
// (a marked text in its data), so the version can be read from the file alone,
// as the status bar and the data-model check expect.
#include <QString>

// "a.b.c.d" of the file's version block, empty when it has none or cannot be read.
QString verze_programu(const QString& soubor);
// The version of the running program.
QString vlastni_verze();
// The data-model version the program expects: the second number of its version.
int verze_datoveho_modelu();
