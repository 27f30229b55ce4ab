#pragma once
// "Tisk účetního deníku": the company journal of one period (the opening state or a month of
// the accounting year), narrowed by batch and synthetic account, previewed and printed.
#include "accounting/tisk_deniku.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QLineEdit;

class TForm89 : public QDialog {
    Q_OBJECT
public:
    explicit TForm89(QWidget* rodic = nullptr);

    // What the fields select; an empty field sets no bound.
    VyberTiskuDeniku vyber() const;
    Vysledek<Sestava> sestava() const;

    QButtonGroup* rgObdobi; // 0 "stav k 1.1.", 1..12 the months
    QLineEdit *edDavkaOd, *edDavkaDo, *edSuOd, *edSuDo;
    QAction *acNahled, *acZpet;
};
