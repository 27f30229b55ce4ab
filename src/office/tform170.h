#pragma once
// "Česká pošta": postal orders in numbered batches with their postage, the order dialog
// (TForm171), the rates, the print of the orders and the post's data file with its note
// (TForm174).
#include "office/posta.h"
#include "office/posta_soubor.h"
#include "ui/agenda.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPlainTextEdit;

PopisAgendy ceska_posta();
DetailDialog* tform171(QWidget* rodic);
// The order the dialog's fields describe.
Slozenka slozenka_z_dialogu(const DetailDialog& dialog);

// The data file of the listed orders: its header typed by the user, checked as it is typed.
class TForm174 : public QDialog {
    Q_OBJECT
public:
    TForm174(QList<Slozenka> seznam, QList<Slozenka> davka, QList<Postovne> postovne, QWidget* rodic = nullptr);
    HlavickaSouboru hlavicka() const;
    QString cesta() const;
    QStringList chyby() const;

    QLineEdit *scVytvoreni, *scSplatnost, *scPodavatel, *scSuma, *scPostovne, *scBanka1, *scPredcisli1, *scUcet1, *scKs1,
        *scVs, *scSs, *scBanka2, *scPredcisli2, *scUcet2, *scKs2, *scSoubor;
    QPlainTextEdit* scChyby;
    QAction *acVytvor, *acPruvodka, *acZpet;

private:
    void validuj();
    void vytvor();
    QList<Slozenka> seznam_, davka_;
    QList<Postovne> postovne_;
};

class TForm170 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm170(QWidget* rodic = nullptr);

    int davka() const;
    // The postage of a row of the list at its own day.
    Postovne postovne_radku(int radek);
    std::optional<int> otevri_slozenku(int tag);

    QAction *acNastaveni, *acUlozitNastaveni, *acNahledSlozenek, *acSoubor;
    QWidget* pnNastaveni;
    QLineEdit *scSazba5, *scSazba50, *scSazba10, *scSazbaVr, *scSazbaTv;

private:
    void ukaz_sazby();
    void uloz_sazby_formulare();
    void soubor_pro_postu();
    QList<Slozenka> seznam();
    QHash<QDate, SazbyPostovneho> sazby_;
};
