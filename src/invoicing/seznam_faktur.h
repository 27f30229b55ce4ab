#pragma once
// What the lists of issued and received invoices and of cash documents share below and beside
// the grid: the current document's items, payments (with a payment typed by hand; only where
// the kind has payments) and sums, the settings tab, the partner's tasks, events and note in
// the Info window, and the posting of the document.
#include "accounting/uctovani_v_seznamu.h"
#include "db/doklad_db.h"
#include "invoicing/faktura.h"
#include "ui/agenda.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QFormLayout;
class QLabel;
class QTabWidget;
class QTableWidget;

struct PopisSeznamuFaktur {
    const PopisDokladu* doklad; // the tables; payments go to its payment table
    QString titulek_uhrady;     // "Úhrada faktury vydané"
    QString partner;            // "odběratele": whose texts Info shows
    QString bez_partnera;       // "Odběratel není z adresáře"
    QStringList typy_polozek;   // the words of an item's TYP
    bool zaokrouhleni;          // the sums show the rounding of the total
};

class SeznamFaktur : public AgendaForm {
    Q_OBJECT
public:
    QTabWidget* pcZalozky;
    QTableWidget *grPolozky, *grUhrady;
    QLabel* lbSoucty;
    QAction* acPridatUhradu;
    QAction *acPridatZauctovani = nullptr, *acSmazatZauctovani = nullptr, *acKnihaUcetniDenik = nullptr;
    QWidget* pnNastaveni;
    // The partner's tasks, events and notes, shown beside the list while "Info" is on.
    QAction* acInfo;
    QWidget* fmInfo;

protected:
    SeznamFaktur(PopisAgendy popis, PopisSeznamuFaktur seznam, QWidget* rodic);

    virtual Vysledek<Faktura> nacti(int id) const = 0;
    // Sets up the posting once the form is built; tlacitka as UctovaniVSeznamu takes it.
    void nastav_uctovani(DruhDokladu druh, UctovaniVSeznamu::Navrh navrh, bool tlacitka);
    // A check box of the settings tab bound to a yes/no value, written as soon as it changes.
    QCheckBox* prepinac_hodnoty(const char* nazev, const QString& popisek, const char* hodnota);
    // A list of the settings tab whose item's index is the value, written as soon as it changes.
    QComboBox* volba_hodnoty(const char* nazev, const QString& popisek, const char* hodnota, const QStringList& polozky);
    // An edit of the settings tab holding the value's text, written when the edit is left.
    QLineEdit* text_hodnoty(const char* nazev, const QString& popisek, const char* hodnota);
    QFormLayout* nastaveni_;

private:
    void zmena_faktury(int id);
    void pridej_uhradu();
    void vytvor_info();
    void obnov_info();

    PopisSeznamuFaktur seznam_;
    QDate datum_uhrady_;
};
