#pragma once
// "Pohyby na účtu": the accounts of the chart that have journal lines, and for the current one
// its monthly turnovers or its movements through their templates.
#include "core/vysledek.h"

#include <QDialog>

class QAction;
class QStandardItemModel;
class QTableView;
class Sestava;

class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(QWidget* rodic = nullptr);

    void obnov();
    // The current account's reports; an error when there is no current account.
    Vysledek<Sestava> mesicni_obraty() const;
    Vysledek<Sestava> pohyby() const;

    QTableView* grUcty;
    QStandardItemModel* qrUcty;
    QAction *acMesicniObraty, *acPohyby, *acObnovit, *acZpet;

private:
    std::optional<std::pair<int, int>> ucet() const;
    void nahled(const QString& sablona, Vysledek<Sestava> (TForm16::*sestav)() const);
};
