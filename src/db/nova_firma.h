#pragma once
// A new company of one's own: its database from the model, its identity, VAT status and
// accounting year as system values and, when asked, the model chart of accounts, all made
// before the file gets its name, so a failure leaves nothing behind.
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QString>

struct NovaFirma {
    UmisteniDatabaze kde;
    QString ico;
    QString nazev;
    QString ulice;
    QString obec;
    QString psc;
    QString dic;
    bool platce_dph = false;
    int rok = 0;
    bool osnova = false; // fill the chart of accounts from the model chart
};

// A name that stays a plain file name in its folder: letters without diacritics, digits and
// dashes; anything else becomes "_". Never empty, never a path.
QString bezpecny_nazev_souboru(const QString& text);
// The name a company's year is offered under, without extension as the company list keeps it.
QString nazev_souboru_firmy(const QString& nazev, int rok);

// Blocking messages for the data before anything is created; empty = may be created.
QStringList chyby_nove_firmy(const NovaFirma& firma);

// definice: the value definitions ordered as hodnoty.h expects; vzorova_osnova is read only
// when the company asks for the chart.
Stav vytvor_novou_firmu(const NovaFirma& firma, const DatovyPaket& definice, const DatovyPaket& vzorova_osnova);
