#pragma once
// Cash documents ("Pokladna") in the company database: receipts and expenses with items, VAT by
// rate and a total rounded to crowns, numbered from the series POK1 and posted with origin
// T8POK. A cash document has the shape of an invoice (partner, dates, rates, sums, items,
// posting state), so the invoices' column table, storing, dialog and proposal serve it too;
// what only an invoice has (symbols, account, due date, payments) stays empty and is never
// stored.
#include "core/datovy_paket.h"
#include "core/sql_prikaz.h"
#include "db/doklad_db.h"
#include "invoicing/faktura.h"
#include "invoicing/faktury_vydane.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

extern const PopisDokladu popis_pokladny;

// The evidence number CISLO is the shared number (cfa), the note POZNAMKA ("Doplňující údaje")
// the shared internal note.
struct PokladniDoklad : Faktura {
    QString typ = QStringLiteral("P"); // "P" receipt, "V" expense
    QString doklad;                    // the document's own number as typed
    QString text;

    bool vydajovy() const { return typ == QLatin1String("V"); }
};

// "Příjmový", "Výdajový": the words of TYP "P" and "V", in that order.
QStringList typy_pokladnich_dokladu();

// What a new document and its items start from: the rates in force, VAT payer, the rounding
// (pok_zaokrouhlit_celkem), the last unit (pok_pol_mj) and the text (pok_text, as text1).
Vysledek<NastaveniFaktur> nacti_nastaveni_pokladny(const QSqlDatabase& db, const DatovyPaket& definice);

// A receipt under the number drawn, dated the accounting date, no partner, the company's
// rounding and text.
PokladniDoklad novy_pokladni_doklad(const NastaveniFaktur& nastaveni, const QDate& ucetni_datum, const QString& cislo);
// The copy: type, partner, texts, rounding and items under a new number, dated the accounting
// date, not posted; its rates are those in force now and its items are computed again.
PokladniDoklad kopie_pokladniho_dokladu(const PokladniDoklad& zdroj, const NastaveniFaktur& nastaveni,
                                        const QDate& ucetni_datum, const QString& cislo);

// The sums and the rounded total from the items, advances left out.
void prepocitej_pokladni_doklad(PokladniDoklad& doklad, int rezim_zaokrouhleni);
// The document's rules, all blocking, under the name the shared document dialog checks every
// kind by; a cash document has no warnings.
void validuj_fakturu(const PokladniDoklad& doklad, QStringList& blokujici, QStringList& varovani);

Vysledek<PokladniDoklad> nacti_pokladni_doklad(const QSqlDatabase& db, int id);
// The ID of the document of that evidence number; "Pokladní doklad X neexistuje." when none.
Vysledek<int> id_pokladniho_dokladu(const QSqlDatabase& db, const QString& cislo);

// Saves a new (id 0) or edited document: its sums and rounding computed, its checks (a blocking
// message is the error), a posted one refused, then header and items in one transaction. The
// rounding mode is stored 0 when the total is whole crowns anyway. The document's ID.
Vysledek<int> uloz_pokladni_doklad(const QSqlDatabase& db, PokladniDoklad& doklad);
// A posted document is refused before anything is deleted; else its items, then the header.
Stav smaz_pokladni_doklad(const QSqlDatabase& db, int id);

// The list: its query (the partner's address-book number as CISLO_ADRESY beside the document's
// columns, ZAKLAD_PDP and the type in words TYP_SLOVY), what its count reads from, its orders (0 "Naše # dokladu >" by
// the evidence number, 1 "Celkem >").
QString select_pokladny();
QString pocet_pokladny_z();
QString razeni_pokladny(int trideni);
// The documents issued in the year (every year without one), oldest first.
SqlPrikaz prikaz_pokladny_chronologicky(std::optional<int> rok);
