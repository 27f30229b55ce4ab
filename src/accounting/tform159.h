#pragma once
// "Souhrnné hlášení": the supplies to customers of other member states in a month or a quarter
// of the accounting year, one row per VAT ID and kind of supply with the invoices behind it;
// the kind of a row may be changed before the statement is written as the tax
// administration's XML file into the export folder, with the offer to load it into the filing
// portal.
#include "accounting/podani_ui.h"
#include "accounting/souhrnne_hlaseni.h"

class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;

class TForm159 : public DialogPodani {
    Q_OBJECT
public:
    explicit TForm159(QWidget* rodic = nullptr);

    QLineEdit *edRadky, *edSoubor;
    QTableView *grOddilB, *grDoklady;
    QStandardItemModel *qrOddilB, *qrDoklady;

    // The grids' columns where the form reads or changes them.
    enum SloupecOddiluB { sloupec_radek, sloupec_pocet, sloupec_kc, sloupec_dic, sloupec_kod };

protected:
    void zobraz() override;

private:
    void vypln();
    void zmen_kod(QStandardItem* bunka);
    bool nasledne() const;

    SouhrnneHlaseni hlaseni_;
    bool plni_ = false;
};
