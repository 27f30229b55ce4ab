#pragma once
// Issued invoices in the company database: what a new invoice and a copy start from, loading,
// saving (header, items and the amount left to pay in one transaction), deleting, payments
// entered by hand, and the list's filters. The invoice's own rules are in faktura_vydana.h.
#include "core/datovy_paket.h"
#include "invoicing/filtry_faktur.h"
#include "db/doklad_db.h"
#include "invoicing/faktura_vydana.h"

#include <QDate>
#include <QSqlDatabase>

extern const PopisDokladu popis_faktury_vydane;

// The company's values an invoice starts from.
struct NastaveniFaktur {
    int splatnost_dni = 14;
    int zaokrouhlit = 0; // fv_zaokrouhlit_celkem
    QString banka_ucet, banka_kod;
    QString text1, text2;
    QString pol_mj;
    bool platce_dph = false;
    SazbyDph sazby; // the rates in force now: the newest s1, s2, s3
};
Vysledek<NastaveniFaktur> nacti_nastaveni_faktur(const QSqlDatabase& db, const DatovyPaket& definice);

// The kinds of invoice (TYP_DOKLADU) and the payment methods offered, in their order.
QStringList typy_dokladu();
QStringList zpusoby_uhrady();
QStringList jednotky_polozek();
QStringList rezimy_zaokrouhleni();

// A new invoice with the number drawn for it: dated the accounting date, due after the
// company's days, the company's account and texts.
FakturaVydana nova_faktura(const NastaveniFaktur& nastaveni, const QDate& ucetni_datum, const QString& cislo);
// The copy of an invoice: its customer, texts, account, rounding and items under a new number,
// dated the accounting date and due ten days later, not posted. Its rates are those in force
// now and its items are computed again by them.
FakturaVydana kopie_faktury(const FakturaVydana& zdroj, const NastaveniFaktur& nastaveni, const QDate& ucetni_datum,
                            const QString& cislo);
// A new item as the item dialog offers it.
PolozkaDokladu nova_polozka(const NastaveniFaktur& nastaveni);

// The stored invoice with its items and payments.
Vysledek<FakturaVydana> nacti_fakturu(const QSqlDatabase& db, int id);
// The ID of the invoice of that number; "Faktura X neexistuje." when there is none.
Vysledek<int> id_faktury(const QSqlDatabase& db, const QString& cfa);

// Saves a new (id 0) or edited invoice: the invoice's checks first (a blocking message is the
// error), then header, items and ZBYVA_UHRADIT (CELKEM less the payments) in one transaction.
// A posted invoice is refused. The invoice's ID.
Vysledek<int> uloz_fakturu(const QSqlDatabase& db, FakturaVydana& faktura);
// A posted invoice or one with payments is refused before anything is deleted.
Stav smaz_fakturu(const QSqlDatabase& db, int id);

// The list: its query and its two orders; its filters are in filtry_faktur.h.
QString select_faktur();
QString pocet_faktur_z();
QString razeni_faktur(int trideni); // 0 "Číslo >", 1 "Celkem >"

// The batch copy of an invoice: the number drawn and the copy saved in one transaction, so a
// copy that cannot be saved gives its number back. The saved copy.
Vysledek<FakturaVydana> uloz_kopii_faktury(QSqlDatabase& db, const DatovyPaket& definice, int id, int ucetni_rok,
                                           const QDate& ucetni_datum);
