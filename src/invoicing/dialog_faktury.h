#pragma once
// What the dialogs of issued and received invoices and of cash documents share: the header grid,
// the partner with its address-book link, the items with their actions, the internal note and
// posting state, the recapitulation by rate with the rounding of the total where the kind
// rounds, the messages of the document's checks, "Uložit" and "Zpět" with the question before
// changes are thrown away. A kind's dialog adds its own fields to the grids and tabs and says
// how its record is made from the screen, checked and saved.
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
class QLayout;
class TForm102;

// The fields of the invoice dialogs: an edit of a length and the characters it takes, a memo,
// a tab's page.
QLineEdit* pole_faktury(QWidget* rodic, const char* nazev, int delka, const char* znaky = nullptr);
QPlainTextEdit* memo_faktury(QWidget* rodic, const char* nazev);
QWidget* stranka_faktury(QWidget* rodic, QLayout* obsah);

struct PopisDialoguFaktury {
    QString trida;   // objectName: "Form56"
    QString titulek;
    QString cislo;   // caption of CFA: "Číslo"
    QString vystaveni; // caption of D_VY: "Vystavení"
    QString partner; // "odběratele": whom the address book is searched for
    QString hodnota_mj; // the value keeping the last unit of an item: "fv_pol_mj"
    QStringList typy_polozek; // the words of an item's TYP in the grid
    QString smazat_polozku = QStringLiteral("Smazat položku faktury?");
    // The symbols, kind, payment method, account and due date of an invoice; a cash document
    // has none of them.
    bool platebni_udaje = true;
    // The rounding of the total (scZaokrouhlit), offered while the total has haléře.
    bool zaokrouhleni = false;
};

class DialogFaktury : public QDialog {
    Q_OBJECT
public:
    QLineEdit *scCfa, *scVS, *scSS, *scKS, *scBanUcet, *scBanKod;
    QComboBox *scTypDokladu, *scZpusobUhrady;
    PoleData *scDVy, *scDPl, *scDSp;
    QLineEdit *scAdrNazev, *scAdrKontakt, *scAdrUlice, *scAdrPsc, *scAdrMesto, *scAdrIco, *scAdrDic;
    QPlainTextEdit* scInterniPoznamka;
    QCheckBox* scBlokovat;
    QLabel *lbZauctovano, *lbCelkem;
    QComboBox* scZaokrouhlit = nullptr; // only where the kind rounds its total
    QLabel* lbZaokrouhleni = nullptr;
    QTabWidget* pcZalozky;
    QTableWidget* grPolozky;
    QPlainTextEdit *scChybyNepropustne, *scChybyPropustne;
    QAction *acUlozit, *acZpet, *acPridatPolozku, *acOpravitPolozku, *acSmazatPolozku, *acKopiePolozky,
        *acVybratAdresu, *acZrusitAdresu, *acVybratUcet;

protected:
    DialogFaktury(const PopisDialoguFaktury& popis, const NastaveniFaktur& nastaveni, QWidget* rodic);

    // The kind's record as kept while the dialog is open (ID, items, payments, posting state).
    virtual Faktura& data() = 0;
    const Faktura& data() const { return const_cast<DialogFaktury*>(this)->data(); }
    // The record as the screen shows it, computed and checked; its sums are shown.
    virtual SouctyDokladu zkontroluj(QStringList& blokujici, QStringList& varovani) = 0;
    // Saves the record as the screen shows it; an error keeps the dialog open.
    virtual Stav uloz() = 0;
    virtual TForm102* dialog_polozky() = 0;
    // A partner chosen from the address book, its row, after the shared fields are filled.
    virtual void partner_vybran(const QVariantMap&) {}

    // Fills the shared fields from the record; `vlastni` fills the kind's own, all without
    // counting as changes.
    void nastav_spolecne(const Faktura& f, const std::function<void()>& vlastni);
    // The shared fields into the record.
    void prevezmi_spolecne(Faktura& f) const;
    // Every change of a field the checks read.
    void sleduj(QObject* pole);
    // Recomputes and checks after a change the user made.
    void zmena();

    void reject() override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

    NastaveniFaktur nastaveni_;
    QGridLayout* hlavicka_;     // rows 1..3 are shared; row 0 and rows from 4 are the kind's
    QGridLayout* rekapitulace_; // row 6 is the kind's (the rounding), the total is row 7
    QWidget *zalozka_adresy_, *zalozka_polozek_, *zalozka_doplnujici_;

private:
    void uprav_polozku(int tag);
    void smaz_polozku();
    void prekresli_adresu();
    void prekresli_polozky();
    void prepocitej();

    PopisDialoguFaktury popis_;
    QList<QLabel*> rekapitulace_hodnot_; // 5 rows (0, s1, s2, s3, sum) x 3 columns
    int ridadr_ = 0;
    bool plni_ = false;
    bool zmeneno_ = false;
};

// The dialog of one kind of invoice: its record, how the screen is checked by the kind's rules
// and saved by the opener.
template <class F>
class DialogDruhuFaktury : public DialogFaktury {
public:
    // The invoice as the dialog shows it, computed.
    virtual F faktura() const = 0;
    // Writes the invoice when "Uložit" is pressed; an error keeps the dialog open.
    std::function<Stav(F&)> ulozit;

protected:
    using DialogFaktury::DialogFaktury;

    Faktura& data() override { return faktura_; }
    SouctyDokladu zkontroluj(QStringList& blokujici, QStringList& varovani) override
    {
        const F f = faktura();
        validuj_fakturu(f, blokujici, varovani);
        return f.soucty;
    }
    Stav uloz() override
    {
        F f = faktura();
        if (ulozit)
            ZKUS(ulozit(f));
        faktura_ = f;
        return hotovo();
    }

    F faktura_; // what is not on screen: ID, items, payments, posting state
};

