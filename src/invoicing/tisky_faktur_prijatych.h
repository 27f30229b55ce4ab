#pragma once
// The received-invoice outputs, pages of the output chooser's group "fp_tisky": TForm123 and
// TForm163 the book overviews of the list, TForm64 the export of the list to a sheet or a CSV
// file in the outputs folder, TForm87 the journal records of the current invoice's posting.
// The pages read the list's statement, its book filter and the current invoice through the
// chooser, as the issued invoices' pages do.
#include "invoicing/tisky_faktur.h"
#include "ui/stranka_sestavy.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// A book overview: the rows of the list with the book it shows.
class StrankaKnihyFaktur : public StrankaSestavy {
    Q_OBJECT
public:
    StrankaKnihyFaktur(VystupFakturPrijatych vystup, PopisStranky popis, QWidget* rodic = nullptr);

    Vysledek<Sestava> sestava() const override;

private:
    VystupFakturPrijatych vystup_;
};

// "Export faktur přijatých": every row of the list in the columns of the template fap_export,
// written without a dialog into the outputs folder as "Faktury přijaté.xlsx" (an existing
// sheet replaced only when the user agrees) or "Faktury přijaté.csv" (replaced without asking).
// In developer mode both buttons open the template for editing instead.
class TForm64 : public QWidget {
    Q_OBJECT
public:
    explicit TForm64(QWidget* rodic = nullptr);

    // The export behind a button, without messages: the file written, empty when the user
    // kept the existing sheet.
    Vysledek<QString> exportuj(FormatSouboru format);

    QPushButton *btXlsx, *btCsv;
    QCheckBox *scOtevrit, *scBezHlavicky;
    QLabel *lbHotovo, *lbSlozka;
    // Opens a written file; the desktop's program by default.
    std::function<void(const QString&)> otevri;
    // Whether an existing sheet may be replaced; asks the user by default.
    std::function<bool(const QString&)> prepsat;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void spust(FormatSouboru format);
};

// The page TForm123, TForm163, TForm64 or TForm87 by its component name ("Form123"), made
// new; null for another name.
QWidget* stranka_tisku_faktur_prijatych(const QString& nazev);

// Makes the pages known to the chooser by their component names. Safe to call more than once.
void registruj_tisky_faktur_prijatych();
