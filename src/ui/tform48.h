#pragma once
// "Export do XLS": a page of the address book's output chooser. Both buttons run the template
// adresy_export over all rows of the address book's current list and write the columns the
// template declares to the file the user picks (Adresy.xlsx or Adresy.csv in the outputs folder
// offered), never over an existing file without asking, then open the file.
// In developer mode both open the template for editing instead.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"
#include "ui/export_mrizky.h"

#include <QWidget>
#include <functional>

class DatovaSada;
class QPushButton;

class TForm48 : public QWidget {
    Q_OBJECT
public:
    // The rows to export, read afresh for each export.
    using ZdrojSady = std::function<Vysledek<DatovaSada>()>;
    explicit TForm48(ZdrojSady zdroj, QWidget* rodic = nullptr);

    // The exports behind the buttons, without messages: the file written, empty when cancelled.
    Vysledek<QString> export_xlsx();
    Vysledek<QString> export_csv();

    QPushButton *btXlsx, *btCsv;
    // Picks the file; the save dialog by default.
    VolbaSouboru zvol_soubor;
    // Opens a written file; the desktop's program by default.
    std::function<void(const QString&)> otevri;
    // Whether an existing file may be replaced; asks the user by default.
    std::function<bool(const QString&)> prepsat;

private:
    void spust(bool xlsx);
    Vysledek<QString> exportuj(const QString& navrh, const QString& filtr, bool xlsx);

    ZdrojSady zdroj_;
};

// The rows of a list query (as an agenda's prikaz() gives it) on the company connection.
TForm48::ZdrojSady zdroj_z_prikazu(std::function<SqlPrikaz()> prikaz);
