#pragma once
// "Účetní předpis": the stock posting prescription edited in place as a matrix of material
// groups and movement types, checked on every key, saved (and printed) only without errors.
#include "accounting/predpis_zasob.h"

#include <QDialog>

class QAction;
class QPlainTextEdit;
class QTableWidget;

class TForm120 : public QDialog {
    Q_OBJECT
public:
    explicit TForm120(QWidget* rodic = nullptr);

    // The matrix as the grid holds it now.
    MaticePredpisu matice() const;

    QTableWidget* grPredpis;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acUlozitTisk, *acZpet;

private:
    void nacti();
    void validuj();
    bool uloz();

    QList<int> skupiny_, pohyby_; // rows and the columns after the property account's
};
