#pragma once
// Cancelling the stock invoicing of one invoice in one month: the movements that carry its
// number lose it, all of them or none, after the user has seen how many there are.
#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;

class TForm161 : public QDialog {
    Q_OBJECT
public:
    explicit TForm161(QWidget* rodic = nullptr);

    QComboBox* scMesic;
    QLineEdit* scFaktura;
    QAction* acZrusit;
    QAction* acZpet;

private:
    void zrus();
};
