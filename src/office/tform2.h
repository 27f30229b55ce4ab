#pragma once
// The address book ("Adresář"): the company's business partners, filtered by name,
// keywords, IČO, reminders, texts and unsettled work, in the order the user last chose; below
// the list the current partner's work records, tasks, events and notes. Docked in the main
// window it keeps partners; opened over another form it picks one.
#include "ui/agenda.h"

class PanelPrace;
class QPlainTextEdit;
class QTabWidget;

PopisAgendy adresar();

class TForm2 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* rodic = nullptr);

    // A partner picked in the address book opened over the parent, starting at the given
    // one (0: the one last clicked); the whole row of ADRESY.
    static std::optional<QVariantMap> vyber_partnera(QWidget* rodic, int zaznam_id = 0);

    // The partner to show when the form is next shown; 0: the one last clicked.
    int zaznam_id = 0;

    QAction* acRegistrDPH;
    QTabWidget* pcZalozky;
    PanelPrace* pnPrace;
    QPlainTextEdit *scUkoly, *scUdalosti, *scPoznamka;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void zmena_partnera(int id);
    void povol_mazani();
};
