#pragma once
// The printed outputs of invoices and cash documents without any window: the issued invoice
// itself with its payment QR code, the overviews of the issued-invoice list, the best
// customers, the journal records of a posted invoice, the PDF of one invoice and its copy in
// the archive folder; the book overviews and the export of the received-invoice list; the cash
// document and the overview of the cash desk's list. The forms, tarvel-cli and the
// tests all build their reports here, so each prints the same.
#include "accounting/zauctovani.h"
#include "invoicing/faktury_vydane.h"
#include "core/datovy_paket.h"
#include "report/ulozeni.h"
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QString>
#include <functional>
#include <optional>

class DatovaSada;
class DenikT7;
class QSqlDatabase;
class Sestava;

// What the invoice outputs take from the company besides the invoices.
struct NastaveniTiskuFaktur {
    QString slozka_sablon;
    bool platce_dph = true; // the value platce_dph: the invoice with or without VAT
    QString vystavil;       // the value fv_vystavil, the report variable "fv_vystavil"
    QString vystavil_pokladny; // the value pok_vystavil, the report variable "pok_vystavil"
    int ucetni_rok = 0;     // 0: the company's own
};

// The values read from the company database (definice ordered by Nazev, then Plati_od
// descending, as the value readers expect).
Vysledek<NastaveniTiskuFaktur> nastaveni_tisku_faktur(const QSqlDatabase& db, const DatovyPaket& definice,
                                                      const QString& slozka_sablon, int ucetni_rok = 0);

// The outputs over the rows of the invoice list.
enum class VystupFaktur { Faktura, Prehled, PodrobnyPrehled, PolozkovyPrehled };

// The template of an output; the invoice's depends on whether the company is a VAT payer.
QString sablona_faktur(VystupFaktur vystup, bool platce_dph);

// One invoice with the columns of the list.
SqlPrikaz prikaz_faktury(int id);

// The report of an output over the rows the list statement reads (only the row with the ID
// when one is given): "Faktury" with the computed columns TYP_DOKLADU_SLOVY, QR_PLATBA (the
// payment QR text) and QR_CHYBA (why an invoice has none); "Polozky" the items of each
// (detail by ID_FAV, with TYP_SLOVY, JEDNOTKA_SLEVY "%" or "Kč", and MNOZSTVI_TISK and
// SAZBA_TISK printed with no more decimals than they have) where the output lists them; the
// company header, the shared variables and "fv_vystavil".
Vysledek<Sestava> sestava_faktur(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, VystupFaktur vystup,
                                 const SqlPrikaz& seznam, std::optional<int> jen_id = std::nullopt,
                                 const QString& filtr = {});

// "10 nejlepších zákazníků": "FakturyTop10", the ten customer names (as written on the
// invoices) with the highest sum of CELKEM (OBRAT) over all invoices, whatever the list shows.
Vysledek<Sestava> sestava_top10(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni);

// "Účetní doklad": "FaUctovano", the journal records of the posting of the invoice of that kind
// (issued or received), chosen by the kind's origin, its batch UCT_DAVKA and document
// UCT_DOKLAD together, since another agenda's document may carry the same number; the
// variables "doklad" and "cislo_dokladu". "Žádný doklad." when the invoice is not posted; only
// a posted one has the journal opened.
Vysledek<Sestava> sestava_zauctovani_faktury(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                             const std::function<Vysledek<DenikT7>()>& denik, DruhDokladu druh,
                                             int id_faktury);

// The outputs over every row of the received-invoice list: the two book overviews and the
// export's data.
enum class VystupFakturPrijatych { KnihaZakladni, KnihaUplna, Export };
QString sablona_faktur_prijatych(VystupFakturPrijatych vystup);

// The report of an output over the rows the list statement reads: "FakturyPrijate" ("Fap" for
// the export), the company header, the shared variables, "kniha" the list's book filter as
// typed ("0" all books) and "kniha_text" the same in words ("Kniha 2", "Všechny knihy").
Vysledek<Sestava> sestava_faktur_prijatych(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                           VystupFakturPrijatych vystup, const SqlPrikaz& seznam,
                                           const QString& kniha, const QString& filtr = {});

// "Faktury přijaté.xlsx" or "Faktury přijaté.csv" in the folder.
QString soubor_exportu_faktur_prijatych(const QString& slozka, FormatSouboru format);
// The export's columns of every row of the list as an XLSX sheet or a CSV file (";" between
// values, the Windows code page, quotes only where needed), the titles first unless titulky
// is off; an existing file is replaced only by a complete new one.
Stav exportuj_faktury_prijate(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, const SqlPrikaz& seznam,
                              FormatSouboru format, const QString& cesta, bool titulky = true);

// The invoice with the ID as a PDF file, replacing the file only by a whole new one.
Stav uloz_pdf_faktury(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, int id, const QString& cesta);

// The archive file's name: number, "-", the first 50 characters of the customer name, ".pdf";
// characters no file name may hold on Windows or Linux become "_", dots and blanks at the
// ends of the name are dropped, so the name is always one plain file of the folder.
QString nazev_archivu_faktury(const QString& cfa, const QString& odberatel);

// Writes the PDF copy of the invoice into the archive folder under its name, or, when that
// file exists, under the first free "name(n).pdf"; the path written.
Vysledek<QString> archivuj_fakturu(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                   const QString& slozka_archivu, int id);

// The outputs over the rows of the cash desk's list: the cash document itself and the overview.
enum class VystupPokladny { Doklad, Prehled };
QString sablona_pokladny(VystupPokladny vystup);

// The report of an output over the rows the list statement reads (only the row with the ID
// when one is given): "Pokladna" with TYP_SLOVY ("Příjmový", "Výdajový"), for the document
// "Polozky" its items (detail by ID_POK, as the invoice's items), the company header, the
// shared variables and "pok_vystavil".
Vysledek<Sestava> sestava_pokladny(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, VystupPokladny vystup,
                                   const SqlPrikaz& seznam, std::optional<int> jen_id = std::nullopt,
                                   const QString& filtr = {});
