#pragma once
// "Tisk ceníku": the parameters of the stock cards' print, their defaults ("Výchozí") and the
// preview of the print they give.
#include "invoicing/tisk_ceniku.h"

#include <QDialog>
#include <QList>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class TForm119 : public QDialog {
    Q_OBJECT
public:
    explicit TForm119(QWidget* rodic = nullptr);

    ParametryTiskuCeniku parametry() const;
    void nastav(const ParametryTiskuCeniku& p);

    QList<QLineEdit*> scOd, scDo; // lines 1..7
    QLineEdit *scTrideni, *scSoucty, *scKeDni, *scNadpis;
    QCheckBox* scRekonstrukce;
    QButtonGroup *rgZustatek, *rgStav, *rgTyp;
    QAction *acVychozi, *acNahled, *acZpet;
};
