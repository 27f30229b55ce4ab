#pragma once
// The main menu as data: every action with its name, caption, keys and hints, and the
// order of the menus. The main window is built from this table and tests read it.
#include <QList>
#include <QString>
#include <QStringList>

enum class DruhAkce {
    Agenda,          // docked agenda form
    AgendaDatabaze,  // docked agenda form; needs an open company database
    Dialog,          // modal form
    DialogDatabaze,  // modal form; needs an open company database
    Vlastni,         // handled by the main window itself
};

struct PopisAkce {
    QString nazev;      // objectName of the action
    QString titulek;
    QStringList klavesy;  // portable key texts, e.g. "F3", "Ctrl+F"
    QString napoveda;     // short hint (tool tip)
    QString popis;        // long hint (status bar)
    QString formular;     // form class the action opens, empty for Vlastni
    DruhAkce druh = DruhAkce::Agenda;
};

// One item of the menu bar: a menu with its actions ("-" is a separator),
// a single action placed directly in the bar, or a disabled spacer.
struct PolozkaMenu {
    enum class Druh { Menu, Akce, Mezera } druh;
    QString titulek;       // menu caption (Menu)
    QString nazev;         // objectName of the menu, or of the action (Akce)
    QString napoveda;
    QStringList akce;      // action names (Menu)
};

const QList<PopisAkce>& popisy_akci();
const PopisAkce* najdi_popis_akce(const QString& nazev);
const QList<PolozkaMenu>& polozky_menu();
