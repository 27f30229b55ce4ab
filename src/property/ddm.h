#pragma once
// Small long-term property: the checks of an item, of a disposal and of a codebook row, the
// next number of a codebook, and the disposal, which moves pieces of an item into the register
// of disposed items as one unit of work.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QStringList>
#include <optional>

class QSqlDatabase;

// What the user typed into an item; a number that is not one is -1.
struct PolozkaDdm {
    QString cislo, nazev;
    int kusy = 0;
    int mesic = 0, rok = 0;
};
QStringList kontrola_ddm(const PolozkaDdm& polozka);

// A disposal of some pieces; numbers that are not one are -1.
struct Vyrazeni {
    int kusy = 0;
    int doklad = 0;
    QString text;
    int mesic = 0;
};
// The checks of the disposal dialog against the pieces the item has now.
QStringList kontrola_vyrazeni(int kusu_pred, const Vyrazeni& vyrazeni);
// The checks of a row of the disposed register edited by hand.
QStringList kontrola_vyrazeneho(int kusy, int mesic, int doklad);

// Writes the disposed pieces to DHIM_VYR and leaves the rest in the item (an item left with
// no pieces stays listed with 0), both or neither. Refuses what the dialog refuses.
Stav vyrad_ddm(const QSqlDatabase& db, int id, const Vyrazeni& vyrazeni);

// A row of the rooms, persons or groups: a name and a number of at least 1 that no other row
// holds; `puvodni` is the number an edited row had (only a changed number is looked up).
Vysledek<QStringList> kontrola_ciselniku(const QSqlDatabase& db, const QString& tabulka, const QString& nazev,
                                         int cislo, std::optional<int> puvodni);
// The number after the highest of the codebook (1 for an empty one).
Vysledek<int> dalsi_cislo_ciselniku(const QSqlDatabase& db, const QString& tabulka);

// The small items in use or the asset cards as the command line lists them, of one cost
// centre when it is given.
enum class DruhMajetku { Drobny, Dlouhodoby };
SqlPrikaz prikaz_seznamu(DruhMajetku druh, std::optional<int> stredisko);
