#pragma once
// "Přiznání k DPH": the VAT return of a month or a quarter of the accounting year, its filled
// lines of the form in whole crowns with the tax due or the excess deduction, written as the
// tax administration's XML file into the export folder, with the offer to load it into the
// filing portal.
#include "accounting/podani_ui.h"
#include "accounting/priznani_dph.h"

class QStandardItemModel;
class QTableView;

class TFPriznaniDph : public DialogPodani {
    Q_OBJECT
public:
    explicit TFPriznaniDph(QWidget* rodic = nullptr);

    QLabel* lbVysledek;
    QTableView* grRadky;
    QStandardItemModel* qrRadky;

protected:
    void zobraz() override;
};
