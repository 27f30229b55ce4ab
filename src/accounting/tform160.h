#pragma once
// The journal view over the previous version's journal for one document: its own posting
// ("Aktuální záznam"), every posting of its origin, or the whole journal, always in the order
// of POCITADLO with the cursor on the last record. It only reads; a journal that cannot be
// read leaves the grid empty and says why.
#include "accounting/model_deniku.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QGroupBox;
class QTableView;

class TForm160 : public QDialog {
    Q_OBJECT
public:
    TForm160(DenikT7 denik, QString puvod, int davka, int doklad, QWidget* rodic = nullptr);

    FiltrDeniku filtr() const;
    // Reads the records of the chosen filter again.
    Stav obnov();

    QGroupBox* scFiltr;
    QTableView* grDenik;
    ModelDeniku* qrDenik;
    QAction* acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void po_zmene_filtru();

    DenikT7 denik_;
    QString puvod_;
    int davka_;
    int doklad_;
    QButtonGroup* filtry_;
};
