#pragma once
// The previous version's data folder as this machine sees it: the Windows path its setting
// holds, mapped by drive letter, its files found whatever the letter case, and the lock
// files by which a running copy of the previous version shows it has tables open.
#include "core/cesty.h"
#include "core/vysledek.h"

#include <QString>
#include <QStringList>

// Drive letters from the section [Jednotky] of the settings file (key "C", value the folder);
// drive C lies in the user's home unless the settings say otherwise.
Jednotky jednotky_z_nastaveni(const QString& soubor_nastaveni);
Jednotky vychozi_jednotky();

// The data folder named by the setting, which must exist.
Vysledek<QString> slozka_dat(const QString& nastavena, const Jednotky& jednotky);

// A file under a folder ("Ucet/Uctovano.DB"), each part found without regard to letter case.
// Without `musi_existovat` a missing file gives the path where it would be created, but its
// folder must exist.
Vysledek<QString> najdi_soubor(const QString& slozka, const QString& relativni, bool musi_existovat = true);

// Lock files of the previous version's database engine in a folder: the folder locks and the
// lock of the named table. Empty when none is visible.
QStringList zamky_paradoxu(const QString& slozka, const QString& tabulka);
