#pragma once
// The company journal by accounting document (year, month, document number): the documents
// with their debit and credit sums narrowed by year, month, number and text, and one
// document's lines printed as an accounting document with the persons who answer for it.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class DatovyPaket;
class QSqlDatabase;
class Sestava;

struct FiltrDokladu {
    std::optional<int> rok_od = {}, rok_do = {}, mesic_od = {}, mesic_do = {}, doklad_od = {}, doklad_do = {};
    QString text = {};
};

struct UcetniDoklad {
    int rok = 0, mesic = 0, doklad = 0;
    double md = 0, dal = 0;
};

// Newest first: by year, month and document number, each descending.
Vysledek<QList<UcetniDoklad>> ucetni_doklady(const QSqlDatabase& db, const FiltrDokladu& filtr);

// The document's lines through "uc_doklad.html", with the variables "prikazce", "spravce",
// "prubezna_kontrola", "nasledna_kontrola" and "tisk_osob" from the company's values.
Vysledek<Sestava> sestava_ucetniho_dokladu(const QSqlDatabase& db, const DatovyPaket& definice,
                                           const QString& slozka_sablon, const UcetniDoklad& doklad);
