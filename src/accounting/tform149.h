#pragma once
// "Kontrolní hlášení": the journal lines that carry a section of the VAT control statement in
// a month or a quarter of the accounting year, their print, and the statement written as the
// tax administration's XML file into the export folder, with the offer to load it into the
// filing portal.
#include "accounting/kontrolni_hlaseni.h"
#include "accounting/podani_ui.h"

class QStandardItemModel;
class QTableView;

class TForm149 : public DialogPodani {
    Q_OBJECT
public:
    explicit TForm149(QWidget* rodic = nullptr);

    QTableView* grKH;
    QStandardItemModel* qrKH;
    QAction* acNahled;

protected:
    void zobraz() override;

private:
    void nahled();
};
