#pragma once
// "Tisk účetních dokladů": the accounting documents of the company journal with their sums,
// narrowed by year, month, number and text; the current document's lines, and its print.
#include "accounting/ucetni_doklady.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class TForm105 : public QDialog {
    Q_OBJECT
public:
    explicit TForm105(QWidget* rodic = nullptr);

    FiltrDokladu filtr() const;
    void obnov();
    // The current document, none in an empty list.
    std::optional<UcetniDoklad> aktualni() const;
    Vysledek<Sestava> sestava() const;

    QLineEdit *edRokOd, *edRokDo, *edMesicOd, *edMesicDo, *edDokladOd, *edDokladDo, *edText;
    QTableView *grDoklady, *grRadky;
    QStandardItemModel *qrDoklady, *qrRadky;
    QAction *acNahled, *acZpet;

private:
    void ukaz_radky();
    QList<UcetniDoklad> doklady_;
};
