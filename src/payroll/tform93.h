#pragma once
// The worker register "Pracovníci": the workers by number, filtered by number and surname;
// below the list the current worker's information, children, fixed pay items and the frame of
// his attendance in the chosen month, which the list's fifth column follows. Adds and edits a
// worker in the card TForm92, a child in TForm34 and a fixed item in the codebook's own dialog;
// a worker is deleted only with nothing but his children and fixed items hanging on him.
#include "payroll/pracovnici.h"
#include "ui/agenda.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class TForm92;
class PodrizenySeznam;

PopisAgendy pracovnici();

class PanelDochazky;

class TForm93 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm93(QWidget* rodic = nullptr);

    // The month (1-12) the attendance page and the fifth column show.
    int mesic_dochazky() const;
    // The card of a new worker (DetailDialog::Pridat) or of the current one; the ID saved.
    std::optional<int> otevri_pracovnika(int tag);

    QTabWidget* pcZalozky;
    QPlainTextEdit* scInformace;
    QComboBox* scMesicDochazky;
    // The attendance page: the chosen month of the current worker.
    QWidget* pnDochazka;
    PanelDochazky* panelDochazky;
    QAction *acPridatDite, *acOpravitDite, *acSmazatDite;
    QAction *acPridatFixni, *acOpravitFixni, *acSmazatFixni;
    QAction* acPrehledPracovniku1;
    QAction* acStravenky;

public Q_SLOTS:
    // Re-queries the list so that its fifth column follows the page and the month.
    void obnov_dochazku();

private:
    StrankaPracovniku stranka() const;
    void zmena_pracovnika(int id);
    void ukaz_dochazku();

    PodrizenySeznam *deti_, *fixni_;
    TForm92* karta_ = nullptr;
};
