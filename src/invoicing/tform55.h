#pragma once
// The list of issued invoices ("Faktury vydané"): filtered and sorted as the user sets it, with
// the current invoice's items, payments and sums below, and the invoice written through its
// own dialog (TForm56): new, copied or edited, the number drawn from the series when the
// dialog opens and given back when it is cancelled.
#include "ui/agenda.h"

class QLabel;
class QTabWidget;
class QTableWidget;

PopisAgendy faktury_vydane_agenda();

class TForm55 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm55(QWidget* rodic = nullptr);

    QTabWidget* pcZalozky;
    QTableWidget *grPolozky, *grUhrady;
    QLabel* lbSoucty;
    QAction *acPridatUhradu, *acExportIsdoc, *acPridatZauctovani, *acSmazatZauctovani, *acKnihaUcetniDenik;
    QWidget* pnNastaveni;
    // The customer's tasks, events and notes, shown beside the list while "Info" is on.
    QAction* acInfo;
    QWidget* fmInfo;

private:
    void zmena_faktury(int id);
    void pridej_uhradu();
    void export_isdoc();
    void vytvor_nastaveni();
    void vytvor_info();
    void obnov_info();

    QDate datum_uhrady_;
};
