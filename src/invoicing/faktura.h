#pragma once
// What an issued and a received invoice share as plain data: the header, its items and
// payments. The currency columns are not kept: they are always stored empty.
#include "core/doklad.h"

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

struct Faktura {
    int id = 0; // 0 until saved
    int kniha = 1;
    QString cfa; // the invoice's number: ours when issued, the supplier's when received
    int typ_dokladu = 0; // 0 "Daňový doklad" .. 5 "Dobropis"; printed, never computed with
    qint64 vs = 0; // 0 means not filled in
    QString ks;
    QString ss;
    QString ban_ucet; // the account to be paid to
    QString ban_kod;
    QDate d_vy;
    QDate d_pl;
    QDate d_sp;
    QString zpusob_uhrady;
    int id_adr = 0; // 0: the partner is typed, not linked to the address book
    QString adr_nazev, adr_kontakt, adr_ulice, adr_mesto, adr_psc;
    QString adr_ico;
    QString adr_dic;
    SazbyDph sazby;       // S1..S3 as in force when the invoice was saved
    SouctyDokladu soucty; // Z0..Z3, D1..D3, V1..V3, CELKEM (issued: ZAOKROUHLIT, ZAOKROUHLENI)
    QString interni_poznamka;
    double zbyva_uhradit = 0;
    int uct_doklad = 0; // 0 not posted, -1 blocked against posting, > 0 the journal document
    int uct_davka = 0;
    QList<PolozkaDokladu> polozky;
    QList<UhradaDokladu> uhrady;
};

// The total less what the payments settled.
double zbyva_uhradit(const Faktura& faktura);

// The variable symbol a number gives: its first ten digits, other characters dropped
// ("FV2023/0012" gives 20230012); 0 when it has none.
qint64 vs_z_cisla(const QString& cislo);
