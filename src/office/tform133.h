#pragma once
// The print of a partner's work records ("Práce"): all of them, or only those not yet
// settled, through the report template "prace". While that template is not installed the
// preview stays disabled and says so.
#include <QDialog>

class QAction;
class QCheckBox;

class TForm133 : public QDialog {
    Q_OBJECT
public:
    explicit TForm133(int id_adresy, QWidget* rodic = nullptr);

    QCheckBox* scPouzeNevyrizene;
    QAction* acNahled;
    QAction* acZpet;

private:
    void nahled();

    int id_adresy_;
};
