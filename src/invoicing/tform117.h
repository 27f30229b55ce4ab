#pragma once
// The stock movements browsed and corrected (TForm117 with the movement TForm118, which changes
// what describes a movement but never its quantity, price or stock state) and the stock balance
// at a date printed from them (TFStavSkladu).
#include "core/vysledek.h"
#include "ui/agenda.h"

#include <QDialog>

class DetailDialog;
class PoleData;
class QLineEdit;
class Sestava;
struct PravidlaSkladu;

PopisAgendy prohlizeni_pohybu();

// TForm118 over the movement's row: its editable fields filled, the card's data shown beside.
DetailDialog* vytvor_tform118(const QVariantMap& pohyb, const PravidlaSkladu& pravidla, QWidget* rodic);

class TFStavSkladu : public QDialog {
    Q_OBJECT
public:
    explicit TFStavSkladu(QWidget* rodic = nullptr);

    // The report as the fields ask for it.
    Vysledek<Sestava> sestava() const;

    PoleData* scDatum;
    QLineEdit* scSkupina;
    QAction* acNahled;
    QAction* acZpet;
};
