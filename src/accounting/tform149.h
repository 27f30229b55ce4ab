#pragma once
// "Kontrolní hlášení": the journal lines that carry a section of the VAT control statement in
// a month or a quarter of the accounting year, their print, and the statement written as the
// tax administration's XML file into the export folder, with the offer to load it into the
// filing portal.
#include "accounting/kontrolni_hlaseni.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

class TForm149 : public QDialog {
    Q_OBJECT
public:
    explicit TForm149(QWidget* rodic = nullptr);

    ObdobiDph obdobi() const;
    // The export folder as this machine sees it; empty with the message when it cannot be used.
    Vysledek<QString> slozka_exportu() const;

    QComboBox *scObdobi, *scForma;
    QLabel* lbSlozka;
    QTableView* grKH;
    QStandardItemModel* qrKH;
    QAction *acZobrazit, *acVytvoritXml, *acNahled, *acZpet;

private:
    void zobraz();
    void vytvor_xml();
    void nahled();
};
