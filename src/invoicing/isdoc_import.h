#pragma once
// A supplier's ISDOC 6.0.2 e-invoice taken in as a received invoice. The file (an .isdoc, or
// an .isdocx archive holding one) is checked against the built-in schema before anything is
// read from it; then it becomes a FakturaPrijata computed by our own item rules, the supplier
// as the file names him, and the file's own totals, so the caller can show where they differ
// before saving. Saving finds the supplier in the address book by IČO (or adds him) and
// stores the invoice under the book's next number in one transaction: a failure adds nothing.
#include "core/vysledek.h"
#include "invoicing/faktura_prijata.h"
#include "invoicing/faktury_vydane.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

class DatovyPaket;
class QSqlDatabase;

// The supplier as the file describes him, in the address book's terms.
struct DodavatelIsdoc {
    QString ic; // digits only; empty when the file names no Czech IČO
    QString dic;
    QString nazev;
    QString ulice;
    QString obec;
    QString psc;
    QString kontakt;
    QString banka_ucet;
    QString banka_kod;
};

// The totals the file states.
struct SouctyIsdoc {
    double zaklad = 0;   // without VAT
    double dph = 0;
    double vcetne = 0;   // with VAT
    double k_uhrade = 0; // after deposits and rounding
    double zaokrouhleni = 0; // the rounding of the amount to pay
};

struct FakturaIsdoc {
    FakturaPrijata faktura; // computed, not yet numbered or linked to the address book
    DodavatelIsdoc dodavatel;
    SouctyIsdoc soucty_souboru;
    QDate vystaveno;         // the supplier's issue date
    QStringList upozorneni;  // texts shortened to fit, an account not taken: told before saving
};

// The XML of an e-invoice file: the file itself, or the .isdoc entry of an .isdocx archive
// (recognised by its content, not its name).
Vysledek<QByteArray> obsah_isdoc(const QByteArray& soubor);
Vysledek<QByteArray> nacti_soubor_isdoc(const QString& cesta);

// The invoice a valid file describes, for the book, received on the date (D_VY; the file's
// issue date is kept in the internal note), supplied on the file's tax point (or its issue
// date), due on its payment date (or ten days after receipt); what the file does not say is as
// a new invoice starts (nova_faktura_prijata). Items are computed from the quantity and unit
// price at the file's rate; where the file's line amounts differ, the file's are taken as
// typed over. Every rate must be one of the invoice's rates; a rounding of the amount to pay
// becomes an item at rate 0, so the invoice's total is what is paid.
Vysledek<FakturaIsdoc> precti_isdoc(const QByteArray& xml, const NastaveniFaktur& nastaveni, int kniha,
                                    const QDate& prijato);

// Where the invoice's computed sums differ from the file's own, one line each ("Celkem s DPH:
// v souboru 1 210,00 Kč, spočteno 1 209,99 Kč."); empty when they agree to the haléř.
QStringList rozdily_souctu(const FakturaIsdoc& import);

// What the import takes from the company, read once for any number of files: what a new
// received invoice starts from (the rates in force among it) and the widths of the columns
// the file's texts go to.
struct PravidlaImportu {
    NastaveniFaktur nastaveni;
    QMap<QString, int> delky_faktury, delky_polozek, delky_adresy; // FAP, FAPPOL, ADRESY
};
Vysledek<PravidlaImportu> nacti_pravidla_importu(const QSqlDatabase& db, const DatovyPaket& definice);

// The file read, checked and computed by the rules, its texts fitted to the columns that keep
// them (each shortened one named in upozorneni). Reads no database.
Vysledek<FakturaIsdoc> priprav_import_isdoc(const PravidlaImportu& pravidla, const QString& cesta, int kniha,
                                            const QDate& prijato);

// The supplier found by IČO (or by name when the file gives none) or added under the next
// partner number, and the invoice saved under its book's next number, all in one transaction
// (the caller's, when one is open). An invoice of the same supplier with the same number
// already in the books is refused. The new invoice's ID; import.faktura then holds what was
// saved (DOKLAD, ID_ADR).
Vysledek<int> uloz_import_isdoc(QSqlDatabase& db, FakturaIsdoc& import, int ucetni_rok, const QDate& ucetni_datum);
// A batch of files saved all or none, in one transaction: a commit waits for the disk, so a
// batch is many times faster than as many single saves. The message of a refused one names
// its invoice.
Vysledek<QList<int>> uloz_importy_isdoc(QSqlDatabase& db, QList<FakturaIsdoc>& importy, int ucetni_rok,
                                        const QDate& ucetni_datum);
