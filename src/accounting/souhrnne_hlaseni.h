#pragma once
// The recapitulative statement (form DPHSHV) of a month or a quarter from the issued invoices:
// the supplies to customers registered for VAT in another member state, one row per customer's
// VAT ID and kind of supply, and the XML file built from them, checked against the tax
// administration's schema before it is written.
//
// An invoice belongs to the period by its taxable-supply date, the month its posting (and so
// the VAT return) takes. The company keeps no goods or services flag: an item whose code is
// the code of a stock card is goods ("0"), any other item a service ("3"); the accountant may
// change a row's kind before the file is written. Advance items take no part. A row's value is
// the sum of its items' bases to the haléř, rounded once per row to whole crowns away from
// zero, as the form asks ("na celé koruny nahoru"; a credit note mirrors its invoice).
#include "accounting/podani_dph.h"

#include <QList>

// The codes of the other member states, as VAT IDs begin with them (Greece "EL").
const QStringList& staty_eu();

// The kinds of supply the company's invoices give: goods to a registered customer, a service.
enum KodPlneniEu : int { plneni_zbozi = 0, plneni_sluzby = 3 };
// "0 - dodání zboží", "3 - poskytnutí služby"
QStringList kody_plneni_eu();

// One invoice's supplies of one kind to its customer.
struct DokladSouhrnnehoHlaseni {
    int id = 0;          // FAV.ID
    QString cislo;       // CFA
    QDate plneni;        // D_PL
    QString k_stat;      // "DE"
    QString c_vat;       // the rest of the VAT ID without blanks, dots or dashes
    int kod_plneni = plneni_sluzby;
    double zaklad = 0;   // to the haléř
    int uct_davka = 0;   // the journal's batch once posted, else 0
    int radek = 0;       // its row of the statement, from 1
};

struct RadekSouhrnnehoHlaseni {
    QString k_stat;
    QString c_vat;
    int kod_plneni = plneni_sluzby;
    double zaklad = 0;   // to the haléř
    qint64 hodnota = 0;  // in whole crowns, as filed
    int pocet = 0;       // invoices
};

struct SouhrnneHlaseni {
    QList<RadekSouhrnnehoHlaseni> radky;     // by country, VAT ID and kind
    QList<DokladSouhrnnehoHlaseni> doklady;  // by row, then supply date and number
};

// The rows the invoices give: one per VAT ID and kind, each invoice counted once in a row.
SouhrnneHlaseni seskup_souhrnne_hlaseni(QList<DokladSouhrnnehoHlaseni> doklady);
// The row (from 1) filed as the other kind: its invoices move there, joining a row of that
// kind for the same VAT ID if there is one.
void zmen_kod_plneni(SouhrnneHlaseni& hlaseni, int radek, int kod_plneni);

// The period's invoices to customers of other member states, grouped.
Vysledek<SouhrnneHlaseni> nacti_souhrnne_hlaseni(const QSqlDatabase& db, const ObdobiDph& obdobi);

// The file's content (UTF-8 with a byte-order mark); `nasledne` files a follow-up statement
// ("N"), otherwise the regular one ("R"). A statement without rows is refused.
Vysledek<QByteArray> souhrnne_hlaseni_xml(const Podatel& podatel, const ObdobiDph& obdobi, bool nasledne,
                                          const QList<RadekSouhrnnehoHlaseni>& radky, const QDate& dnes);

// "Souhrnné hlášení - Leden 2023.xml"
QString nazev_souboru_souhrnneho_hlaseni(const ObdobiDph& obdobi);

// The statement of these rows written into the folder with the filer read from the company;
// the file's path.
Vysledek<QString> vytvor_souhrnne_hlaseni(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                          bool nasledne, const QList<RadekSouhrnnehoHlaseni>& radky,
                                          const QString& slozka, const QDate& dnes);
