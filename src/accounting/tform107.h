#pragma once
// The agenda "Bankovní výpisy": the lines of the statements of one own account, chosen in the
// header and remembered from one opening to the next; lines imported from GPC files, typed
// or corrected by hand (TForm138), paired with invoices; the sums of what the filters list.
// Without an own account it says so and offers nothing that would need one.
#include "accounting/filtry_vypisu.h"
#include "accounting/vypisy.h"
#include "ui/agenda.h"

#include <functional>

class QComboBox;
class QLabel;

PopisAgendy bankovni_vypisy_agenda();

class TForm107 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm107(QWidget* rodic = nullptr);

    // The chosen own account; 0 when the company has none.
    int id_banka() const;
    // The files "Import" takes; by default the user picks them in the file dialog.
    std::function<QStringList()> zvol_soubory;
    // Imports the files into the chosen account and says what came of each.
    void importuj(const QStringList& soubory);
    // A new line (DetailDialog::Pridat) or the current one edited in TForm138; the ID saved.
    std::optional<int> otevri_radek(int tag);

    QComboBox* scVlastniUcet;
    QLabel* lbUcet;
    QLabel *lbPrijmy, *lbVydaje, *lbRozdil;
    QAction *acImport, *acAutomatickeParovani;
    // Other agendas, opened through the main window's menu.
    QAction *acOdkazVlastniUcty, *acOdkazFakturyVydane, *acOdkazFakturyPrijate;

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void nacti_ucty();
    // The header, the actions and the list's filter after the chosen account.
    void nastav_ucet();
    void obnov_soucty();
    // Pairs the lines of every own account with the invoices they pay, and says how many.
    void sparuj();
    QAction* odkaz(const char* nazev, const char* titulek, const char* akce_menu);

    // What the next new line starts from: the statement last typed since the agenda opened.
    RadekVypisu posledni_;
    bool ucty_nacteny_ = false;
};
