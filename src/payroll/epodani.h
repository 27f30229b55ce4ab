#pragma once
// The register of ČSSZ filings (EPODANI): what a filing may be, adding one, and generating the
// file of the filings not yet sent (or of one filing) with the marks that say where each went.
// A file is written whole before any filing is marked, and all its filings are marked in one
// transaction or none is, so a filing is never marked sent into a file that does not exist.
#include "core/vysledek.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class DatovyPaket;
class QSqlDatabase;

enum class DruhPodani { Onz = 1, Eldp = 2 };

// "ONZ" / "ELDP": the file names' prefix and how messages name the kind.
QString nazev_druhu(DruhPodani druh);

// The kind's choices as the dialog offers them, the prompt first (kod 0).
struct TypPodani {
    int kod = 0; // TYP_PODANI; 0 for the prompt, which cannot be stored
    QString text;
};
QList<TypPodani> typy_podani(DruhPodani druh);
// Whether the filing names the day it holds from: every ELDP, and the ONZ changes (not a start
// or an end of employment, whose days are on the card).
bool ma_platnost(DruhPodani druh, int typ);

struct NovePodani {
    int cislo_pracovnika = 0; // 0: none chosen
    int druh = 0;             // 0: none chosen, else DruhPodani
    int typ = 0;              // 0: none chosen
    QDate platnost;           // invalid: none
};
// The blocking messages of the dialog, in its order.
QStringList kontrola_podani(const NovePodani& podani);
// Stores the filing unsent; its ID.
Vysledek<int> pridej_podani(const QSqlDatabase& db, const NovePodani& podani);

// The register's list: the filings with their workers, in the order they were added.
QString select_podani();

struct VygenerovanySoubor {
    QString cesta;  // empty when there was nothing to send
    QString nazev;  // as SOUBOR keeps it: without folder and ".xml"
    int pocet = 0;  // filings written and marked
};
// Writes the file of the kind's unsent filings (or of the filing `jen_id`, of whatever kind it
// is, sent or not) into the folder, created when missing, named by the time `ted`
// ("ONZ_20230201_141503.xml"; a later second when that name is taken, never overwriting), and
// marks the filings. Nothing unsent: no file, pocet 0; a filing whose worker is not in the
// register is refused. `definice` are the system values'.
Vysledek<VygenerovanySoubor> generuj_podani(const QSqlDatabase& db, const DatovyPaket& definice, DruhPodani druh,
                                             std::optional<int> jen_id, const QString& slozka,
                                             const QDateTime& ted);
