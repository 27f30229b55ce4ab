#pragma once
// The print of a partner's work records ("Práce"): all of them, or only those not yet
// settled, oldest first, through the report template "prace" with the partner's address.
#include "core/vysledek.h"

#include <QDialog>

class QAction;
class QCheckBox;
class Sestava;

class TForm133 : public QDialog {
    Q_OBJECT
public:
    explicit TForm133(int id_adresy, QWidget* rodic = nullptr);

    // The report "Náhled" shows.
    Vysledek<Sestava> sestava() const;

    QCheckBox* scPouzeNevyrizene;
    QAction* acNahled;
    QAction* acZpet;

private:
    void nahled();

    int id_adresy_;
};
