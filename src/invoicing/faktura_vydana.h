#pragma once
// An issued invoice as plain data (the header row, its items and payments) and the checks it
// must pass before it is saved. The currency columns are not kept: they are always stored empty.
#include "core/doklad.h"
#include "core/qr_platba.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A payment of a document from a bank statement, the cash desk or an internal entry.
struct UhradaDokladu {
    int id = 0;
    QDate datum;
    double uhrada = 0;
    QString tab;    // the source agenda: "VYPISY", "INTERNI", "POKLADNA"
    int id_tab = 0; // the source row in it
};

struct FakturaVydana {
    int id = 0; // 0 until saved
    int kniha = 1;
    QString cfa;
    int typ_dokladu = 0; // 0 "Daňový doklad" .. 5 "Dobropis"; printed, never computed with
    qint64 vs = 0; // 0 means not filled in
    QString ks;
    QString ss;
    QString ban_ucet;
    QString ban_kod;
    QDate d_vy;
    QDate d_pl;
    QDate d_sp;
    QString zpusob_uhrady;
    int id_adr = 0; // 0: the customer is typed, not linked to the address book
    QString adr_nazev, adr_kontakt, adr_ulice, adr_mesto, adr_psc;
    QString dadr_nazev, dadr_kontakt, dadr_ulice, dadr_mesto, dadr_psc;
    QString adr_ico;
    QString adr_dic;
    SazbyDph sazby;      // S1..S3 as in force when the invoice was saved
    SouctyDokladu soucty; // Z0..Z3, D1..D3, V1..V3, CELKEM, ZAOKROUHLIT, ZAOKROUHLENI
    QString text1;
    QString text2;
    QString interni_poznamka;
    double zbyva_uhradit = 0;
    int uct_doklad = 0; // 0 not posted, -1 blocked against posting, > 0 the journal document
    int uct_davka = 0;
    QList<PolozkaDokladu> polozky;
    QList<UhradaDokladu> uhrady;
};

// Recomputes the sums and the total from the items' amounts and the invoice's rates; advance
// items stay out.
void prepocitej_fakturu(FakturaVydana& faktura, int rezim_zaokrouhleni);

// The total less what the payments settled.
double zbyva_uhradit(const FakturaVydana& faktura);

// The variable symbol a number gives: its first ten digits, other characters dropped
// ("FV2023/0012" gives 20230012); 0 when it has none.
qint64 vs_z_cisla(const QString& cislo);

// The invoice's rules in their order: blocking messages forbid saving, warnings only tell.
// An item whose rate is none of the invoice's blocks saving, as it would be missing from the
// sums.
void validuj_fakturu(const FakturaVydana& faktura, QStringList& blokujici, QStringList& varovani);

// What the invoice's payment QR code says: its own account, total, due date and symbols.
QrPlatba qr_platba_faktury(const FakturaVydana& faktura);
