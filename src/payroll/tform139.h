#pragma once
// "Stravenky SODEXO": the order of meal vouchers for the workers the worker agenda lists, one
// row each with the number of vouchers and their face value, set for all at once or row by
// row, and written as sodexo.csv into the chosen folder.
#include "payroll/stravenky.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QTableWidget;

class TForm139 : public QDialog {
    Q_OBJECT
public:
    TForm139(const QList<int>& cisla_pracovniku, QWidget* rodic);

    // The order as the grid holds it; a count or value that is no whole number is named.
    Vysledek<QList<Stravenka>> objednavka() const;

    QLineEdit *scDirExport, *scPocet, *scHodnota;
    QTableWidget* grStravenky;
    QAction *acDosadit, *acSmazat, *acVytvorit, *acZpet;

private:
    void dosad();
    void vytvor();

    QList<Stravenka> radky_;
};
