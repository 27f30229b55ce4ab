#pragma once
// Bank statement lines (VYPISY) of the company's own accounts (BANKA): finding an own account
// by its number and bank code, importing a GPC statement into it and listing its lines. A
// statement is imported whole or not at all; a line whose transaction identifier is already
// stored is the one thing left out without a word, so importing a file again adds nothing.
#include "accounting/gpc.h"
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

struct VlastniUcet {
    int id = 0;
    QString banka; // the bank's name
    QString ucet;  // as stored: "19-123456789", "123456789"
    QString kod_banky;

    // "123456789/0800"
    QString text() const;
};

// The own account "ČÍSLO/KÓD" ("123456789/0800", "19-123456789/0800"): the number compared as
// an account number, so leading zeros and the way the prefix is written do not count.
Vysledek<VlastniUcet> najdi_vlastni_ucet(const QSqlDatabase& db, const QString& ucet_s_kodem);
Vysledek<VlastniUcet> nacti_vlastni_ucet(const QSqlDatabase& db, int id_banka);
// Every own account, in the order they were entered.
Vysledek<QList<VlastniUcet>> vlastni_ucty(const QSqlDatabase& db);

struct VysledekImportu {
    int pridano = 0;
    int duplicitni = 0;      // lines whose transaction identifier was already stored
    int jine_zaznamy = 0;    // records the reader left out: not transactions, or empty
};

// The statement's transactions as lines of the own account, all in one transaction: a
// statement of another account, or a line the database refuses, adds nothing.
Vysledek<VysledekImportu> importuj_vypis(const QSqlDatabase& db, int id_banka, const VypisGpc& vypis);
// The GPC file read and imported as above; every message names the file.
Vysledek<VysledekImportu> importuj_soubor_gpc(const QSqlDatabase& db, int id_banka, const QString& cesta);

struct RadekVypisu {
    int id = 0;
    QString doklad;
    QDate d_vypisu;
    int vypis = 0;
    int radek = 0;
    QDate d_transakce;
    double celkem = 0;
    qint64 vs = 0;
    QString ban_ucet;
    QString ban_kod;
    QString poznamka;
    double zbyva_sparovat = 0;
    int uct_doklad = 0;
};

// The lines of an own account by statement date, statement and line; `jen_nesparovane` keeps
// those with an amount not yet paired.
Vysledek<QList<RadekVypisu>> radky_vypisu(const QSqlDatabase& db, int id_banka, bool jen_nesparovane);
// One line by its ID.
Vysledek<RadekVypisu> nacti_radek_vypisu(const QSqlDatabase& db, int id);
