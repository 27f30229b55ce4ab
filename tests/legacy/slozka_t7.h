#pragma once
// A previous-version data folder for tests: every sub-folder of its layout, Paradox tables from
// descriptions, and any other file (settings files, the invoice archive's texts) as bytes. The
// small folder holds a few records per payroll table with Czech text in CP1250; the large one
// is generated table by table for the benchmark, never held in memory whole.
#include "paradox_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

struct SouborT7 {
    QString soubor; // under the folder, "Mzdy/cssz.idx"
    QByteArray obsah;
};

struct SlozkaT7 {
    QList<PopisTabulky> tabulky;
    QList<SouborT7> soubory;

    PopisTabulky* tabulka(const QString& soubor);
};

// Mzdy, Ucet, Faktury, Faktury/Archiv_d, Inv_maj, Zasoby, Zvirata, Firma.
const QStringList& podslozky_t7();
Stav vytvor_slozku_t7(const QString& slozka, const SlozkaT7& obsah);

// A record of the fields by name (any letter case); fields not named are empty.
Zaznam zaznam_t7(const QList<PoleTabulky>& pole, const QVariantMap& hodnoty);

// The fields of the previous version's payroll tables (Os_karty also holds, as short texts,
// every field the import reads that the table here does not type).
QList<PoleTabulky> pole_os_karty();
QList<PoleTabulky> pole_hrube();
QList<PoleTabulky> pole_listiny();
QList<PoleTabulky> pole_bloku();
QList<PoleTabulky> pole_nahrady();
QList<PoleTabulky> pole_adres();

// A fixed-length settings record of the previous version, built field by field: a text is its
// count byte and its characters in CP1250, integers little-endian.
struct PevnyZaznamT7 {
    explicit PevnyZaznamT7(int delka);
    PevnyZaznamT7& text(int od, const QString& hodnota);
    PevnyZaznamT7& cele(int od, qint64 hodnota, int bajtu);
    PevnyZaznamT7& realne(int od, double hodnota);
    QByteArray data;
};

// Every settings file, a few fields of each filled (Czech text, ranges, the payroll closing
// dates in both their forms), Ucet/Nastaveni.ini and the statistics' line files in CP1250.
QList<SouborT7> soubory_nastaveni_t7();

// Three workers (one with two children, one without a birth number), their payroll of
// January and February with one wage compensation, a record in every other payroll table, the
// settings files and the company record (with a second record that is not read); the
// codebooks of pridej_ciselniky_t7, the journal and the invoice archive of pridej_denik_a_faktury().
SlozkaT7 mala_slozka_t7();

// A few records in each table of the accounting, address, bank, stock, property and livestock
// codebooks: partners with Czech letters, one numbered 0, one with a foreign postal code and
// VAT number; accounts with centre lists; a property card whose name holds "!!!" and whose note
// lines begin "VKLAD 2015"; stock movements with and without their delivery note and invoice.
void pridej_ciselniky_t7(SlozkaT7& slozka);

// Three journal lines in Ucet/Uctovano.DB (an invoice with VAT 210 on 1000 and Czech letters,
// its credit note with negative amounts and a legacy empty date, a line without VAT) and in
// Faktury/Archiv_d the invoices FA0001.txt (two advance deductions, the middle one blank),
// FA0002.txt (a text of more than 255 characters) and fa_lower.txt, which is not one of them.
void pridej_denik_a_faktury(SlozkaT7& slozka);
// An invoice file of the archive: the lines joined by CR LF in the Windows code page.
QByteArray soubor_faktury_t7(const QStringList& radky);
// The lines of FA0001.txt.
QStringList radky_faktury_t7();

// The benchmark's folder: the workers with two gross-wage and two payslip rows each in each
// of twelve months, and the partners in Ucet/Adresy.DB.
Stav vytvor_velkou_slozku_t7(const QString& slozka, int pracovniku, int partneru);
// The benchmark's journal: Ucet/Uctovano.DB with that many lines, written in parts so that it
// never sits in memory whole.
Stav zapis_velky_denik_t7(const QString& slozka, int radku);
