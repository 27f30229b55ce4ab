#pragma once
// What the two ČSSZ filings (ONZ, RELDP) are written from and how: one filing with the worker's
// card, the employer, and the writer both files go through. The writer lays the file out line
// by line as the authority's sample files are laid out and checks every value it is given
// against the file's encoding and XML, so a value that cannot travel is refused by worker and
// field instead of being mangled.
#include "core/vysledek.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QXmlStreamWriter;

// One filing as the files need it.
struct PodaniCssz {
    int id = 0;               // EPODANI.ID
    int typ = 0;              // TYP_PODANI
    QDate platnost;           // PLATNOST_KE_DNI
    int cislo_pracovnika = 0;
    QVariantMap pracovnik;    // the OS_KARTY row by column; empty when the number names no worker
    QString kod_zp;           // ZDR_POJ.KOD_ZP of the worker's health insurer
    double zaklad_61 = 0;     // the yearly sum of payslip module 61 (RELDP only)

    QString text(const char* sloupec) const;
    QDate datum(const char* sloupec) const;
    // "Pracovník 7 Jan Novák" for messages.
    QString popis() const;
};

// The employer as both files name it.
struct ZamestnavatelCssz {
    QString nazev;  // FIRMA.NAZEV1
    QString ic;     // FIRMA.IC
    QString okres;  // mz_cssz_okres: the district office's number
    QString vs;     // mz_cssz_vs: the employer's variable symbol
    int rok = 0;    // the accounting year
};

// "2023-02-01"; empty for no date or the empty date 1.1.1900.
QString iso_datum(const QDate& datum);
// The birth number without its slash.
QString rodne_cislo_bez_lomitka(const QString& rodne_cislo);

class ZapisCssz {
public:
    // Windows-1250 when `cp1250`, else UTF-8 (which holds every character); `hlavicka` is the
    // head line `<?xml …?>` as the file declares itself.
    ZapisCssz(bool cp1250, const QString& hlavicka);
    ~ZapisCssz();

    // Each element starts on a line of its own, indented by the given number of blanks.
    void zacni(const QString& prvek, int odsazeni);
    void prazdny(const QString& prvek, int odsazeni);
    void konec(int odsazeni);
    void konec_na_radku(); // the closing tag of an element kept on its opening line
    void jmenny_prostor(const QString& uri);
    // The value checked: what the file cannot hold is recorded against `kdo` and `pole`.
    void atribut(const QString& nazev, const QString& hodnota, const QString& pole = {});
    // Whose values follow (for the messages), "" for the employer's.
    void kdo(const QString& popis) { kdo_ = popis; }

    // The text written so far with CR LF line ends, or every value refused.
    Vysledek<QString> text();

private:
    bool cp1250_;
    QString text_;
    std::unique_ptr<QXmlStreamWriter> xml_;
    QString kdo_;
    QStringList chyby_;
};
