#pragma once
// "Pokladní kniha": the lines of the cash account 211 in a range of months of the accounting
// year, one analytic account or all, previewed and printed through its template.
#include "core/vysledek.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QSpinBox;
class Sestava;

class TForm96 : public QDialog {
    Q_OBJECT
public:
    explicit TForm96(QWidget* rodic = nullptr);

    Vysledek<Sestava> sestava() const;

    QSpinBox *scMesicOd, *scMesicDo;
    QLineEdit* scAU;
    QAction *acNahled, *acZpet, *acNapoveda;
};
