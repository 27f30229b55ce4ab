#pragma once
// What the company's VAT filings share: the period (a month or a quarter of the accounting
// year), the filer's block built from the company and its values, and amounts and dates in
// the form the tax administration's schemas want (a decimal point; d.m.yyyy).
#include "core/vysledek.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DatovyPaket;
class QSqlDatabase;
class SchemaXml;
class QXmlStreamWriter;

struct ObdobiDph {
    int rok = 0;
    int mesic = 0;     // 1..12, 0 for a quarter
    int ctvrtleti = 0; // 1..4, 0 for a month

    int mesic_od() const { return mesic ? mesic : 3 * ctvrtleti - 2; }
    int mesic_do() const { return mesic ? mesic : 3 * ctvrtleti; }
    // "Leden", "2. čtvrtletí"
    QString popis() const;
};

// The choices of the period list in their order: the twelve months, then the four quarters.
QStringList volby_obdobi();
ObdobiDph obdobi_z_volby(int rok, int volba);
// The previous month; in January, January itself.
int vychozi_volba_obdobi(const QDate& dnes);

// The filer: the company of the view FIRMA and the values mfcr_* of the filings.
struct Podatel {
    bool pravnicka_osoba = true; // mfcr_typ_ds 1; 0 is a natural person
    QString nazev;               // NAZEV1
    QString ulice;               // street and house number in one text
    QString obec;
    QString psc;
    QString dic;                 // "CZ12345678"
    QString c_ufo, c_pracufo, email, id_dats;
    QString sest_jmeno, sest_prijmeni, sest_telef;
    QString opr_jmeno, opr_prijmeni, opr_postaveni;
};
Vysledek<Podatel> nacti_podatele(const QSqlDatabase& db, const DatovyPaket& definice);
// What keeps a filing from being accepted, in words an accountant can act on.
QStringList chyby_podatele(const Podatel& podatel);

// 1250.5, 1000, -12.3: rounded to the haléř, no trailing zeros, a decimal point.
QString castka_epo(double castka);
// 5.1.2023
QString datum_epo(const QDate& datum);
// The digits of a Czech VAT ID after its "CZ" (characters 3 to 12).
QString dic_bez_statu(const QString& dic);
// Whether the text is a Czech VAT ID the filings can carry: "CZ" and 8 to 10 digits.
bool je_ceske_dic(const QString& dic);

// An attribute left out when it has no value: the schemas type many optional attributes as
// numbers or dates, which an empty text would break.
void atribut_epo(QXmlStreamWriter& xml, const QString& nazev, const QString& hodnota);
// The filer's block VetaP, the same in every filing but for the e-mail and the data box, which
// the summary statement's schema has no place for (`s_kontakty` false).
void zapis_vetu_p(QXmlStreamWriter& xml, const Podatel& podatel, bool s_kontakty = true);

// The root Pisemnost and the filing's element (`pisemnost` "DPHKH1") of that structure version
// opened; the caller closes both.
void zacni_podani(QXmlStreamWriter& xml, const QString& pisemnost, const QString& verze);
// The written filing checked against its schema: the file's content (UTF-8 with a byte-order
// mark), or why the portal would refuse it, naming the filing (`nazev` "Kontrolní hlášení").
Vysledek<QByteArray> overene_podani(const SchemaXml& schema, const QString& nazev, const QByteArray& obsah);
// "Kontrolní hlášení - Leden 2023.xml"
QString nazev_souboru_podani(const QString& nazev, const ObdobiDph& obdobi);

// The filing written into the folder (made when missing) under its name through a temporary
// file renamed into place, so a failure leaves no half-written file; its full path.
Vysledek<QString> uloz_podani(const QString& slozka, const QString& nazev, const QByteArray& obsah);
