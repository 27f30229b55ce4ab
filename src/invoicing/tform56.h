#pragma once
// The issued invoice being written or viewed ("Detail faktury vydané"): header, customer and
// delivery address, items, texts, the posting state and the recapitulation by rate, with the
// invoice's checks shown as the user types. Saving is handed to the opener, so a save that
// fails keeps the dialog and everything typed in it.
#include "invoicing/faktury_vydane.h"

#include <QDialog>
#include <functional>

class PoleData;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

class TForm56 : public QDialog {
    Q_OBJECT
public:
    TForm56(const NastaveniFaktur& nastaveni, QWidget* rodic = nullptr);

    void nastav(const FakturaVydana& faktura);
    FakturaVydana faktura() const;
    // Writes the invoice when "Uložit" is pressed; an error keeps the dialog open.
    std::function<Stav(FakturaVydana&)> ulozit;

    QLineEdit *scCfa, *scVS, *scSS, *scKS, *scBanUcet, *scBanKod;
    QComboBox *scTypDokladu, *scZpusobUhrady, *scZaokrouhlit;
    PoleData *scDVy, *scDPl, *scDSp;
    QLineEdit *scAdrNazev, *scAdrKontakt, *scAdrUlice, *scAdrPsc, *scAdrMesto, *scAdrIco, *scAdrDic;
    QLineEdit *scDAdrNazev, *scDAdrKontakt, *scDAdrUlice, *scDAdrPsc, *scDAdrMesto;
    QPlainTextEdit *scText1, *scText2, *scInterniPoznamka;
    QCheckBox* scBlokovat;
    QLabel *lbZauctovano, *lbCelkem;
    QTabWidget* pcZalozky;
    QTableWidget* grPolozky;
    QPlainTextEdit *scChybyNepropustne, *scChybyPropustne;
    QAction *acUlozit, *acZpet, *acPridatPolozku, *acOpravitPolozku, *acSmazatPolozku, *acKopiePolozky,
        *acVybratAdresu, *acZrusitAdresu, *acVybratUcet;

protected:
    void reject() override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void uprav_polozku(int tag);
    void smaz_polozku();
    void prekresli_adresu();
    void prekresli_polozky();
    void prepocitej();
    void zmena();

    NastaveniFaktur nastaveni_;
    FakturaVydana faktura_; // what is not on screen: ID, items, payments, posting state
    QList<QLabel*> rekapitulace_; // 5 rows (0, s1, s2, s3, sum) x 3 columns, then the rounding
    QLabel* lbZaokrouhleni;
    int ridadr_ = 0;
    bool plni_ = false;
    bool zmeneno_ = false;
};
