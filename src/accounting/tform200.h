#pragma once
// The posting dialog: the proposed lines of a document, editable through the line dialog,
// the month and the journal document number. "Zaúčtovat" closes it with OK only while the
// document checks find nothing; the caller then writes the lines.
#include "accounting/zauctovani.h"

#include <QDialog>

class ModelUctovani;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

class TForm200 : public QDialog {
    Q_OBJECT
public:
    explicit TForm200(QWidget* rodic = nullptr);

    void nastav(int mesic, int doklad, const QList<PolozkaUctovani>& polozky);
    QList<PolozkaUctovani> polozky() const;
    int mesic() const;
    int doklad() const;
    void validuj();

    QLineEdit* scMesic;
    QLineEdit* scDoklad;
    QTableView* grUct;
    ModelUctovani* tbUct;
    QPlainTextEdit* scChyby;
    QAction* acZauctovat;
    QAction* acZpet;
    QAction* acPridat;
    QAction* acOpravit;
    QAction* acSmazat;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void pridej();
    void oprav();
    void smaz();
    void po_zmene();
};
