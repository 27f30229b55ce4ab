#pragma once
// The dialog that founds a company of one's own: IČO (name, seat and VAT number taken
// from ARES on request, all editable), VAT payer, accounting year, the database file in
// the Data folder and whether to fill the model chart of accounts. The work itself is
// vytvor_novou_firmu; the dialog only gathers what it needs and reports its message.
#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QSpinBox;

class TFNovaFirma : public QDialog {
    Q_OBJECT
public:
    explicit TFNovaFirma(QWidget* rodic = nullptr);

    // After acceptance: the bare file name in the Data folder, the name and the year.
    QString soubor() const;
    QString nazev_firmy() const;
    int rok() const;

    QLineEdit *scIco, *scNazev, *scUlice, *scObec, *scPsc, *scDic, *scSoubor;
    QCheckBox *chPlatceDph, *chOsnova;
    QSpinBox* scRok;
    QAction *acAres, *acVytvorit, *acZpet;

private:
    void ares();
    void navrhni_soubor();
    void vytvor();

    bool soubor_upraven_ = false;
};
