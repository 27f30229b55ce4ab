#pragma once
// "Česká pošta": postal orders in numbered batches with their postage, the order dialog
// (TForm171) and the rates; its outputs are the pages of tisky_posty.
#include "office/posta.h"
#include "ui/agenda.h"

#include <QHash>

class QLineEdit;

PopisAgendy ceska_posta();
DetailDialog* tform171(QWidget* rodic);
// The order the dialog's fields describe.
Slozenka slozenka_z_dialogu(const DetailDialog& dialog);

class TForm170 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm170(QWidget* rodic = nullptr);

    int davka() const;
    // The postage of a row of the list at its own day.
    Postovne postovne_radku(int radek);
    std::optional<int> otevri_slozenku(int tag);

    QAction *acNastaveni, *acUlozitNastaveni;
    QWidget* pnNastaveni;
    QLineEdit *scSazba5, *scSazba50, *scSazba10, *scSazbaVr, *scSazbaTv;

private:
    void ukaz_sazby();
    void uloz_sazby_formulare();
    QHash<QDate, SazbyPostovneho> sazby_;
};
