#pragma once
// The register of small long-term property in use: the list TForm26 with its filters, orders
// and print, the item's detail TForm57 and the disposal dialog TForm60.
#include "ui/agenda.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

PopisAgendy drobny_majetek();

class TForm26 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm26(QWidget* rodic = nullptr);

    QAction *acVyradit, *acProhlizetVyrazeny;

private:
    void vyrad();
};

// The disposal of some pieces of the current item; on "Uložit" the disposal is written.
class TForm60 : public QDialog {
    Q_OBJECT
public:
    TForm60(int id, const QVariantMap& polozka, QWidget* rodic = nullptr);

    QLineEdit *scKusy, *scDoklad, *scText, *scMesic;
    QLabel *lbKusyPo, *lbVyrazenoCelkem, *lbCelkemPo;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acZpet;

    // Writes the disposal; the dialog stays open when the database refuses it.
    void accept() override;

private:
    void prepocitej();

    int id_;
    int kusu_pred_;
    double cena_;
};
