#pragma once
// "Uzávěrky mezd": the dates on which the payroll of each month was closed, as the import
// took them over; an overview only, nothing can be changed in it.
#include <QDialog>

class QLineEdit;

class TForm72 : public QDialog {
    Q_OBJECT
public:
    explicit TForm72(QWidget* rodic = nullptr);

    QLineEdit* scMesic[12];
    QAction* acZpet;
};
