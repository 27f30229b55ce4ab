#pragma once
// The year transfer: the codebooks of the open year (partners, own bank accounts, system
// values, chart of accounts, correlations, cost centres, performances, number series, notes
// and ownership shares) copied into the next year's database in one transaction on it, so
// the target is either filled whole or left as it was; and that next year's database made
// from the model and listed.
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QList>
#include <QString>
#include <functional>

class Codec;
class QSqlDatabase;
class Tdm;

// An entry of the list of target databases ("Tarvel.xml" in the program folder), credentials
// deciphered.
struct CilPrevodu {
    QString server, port, soubor, uzivatel, heslo;
    int rok = 0;
    QString ico, firma, id;

    UmisteniDatabaze umisteni() const;
};
// The entries that may receive a transfer (those without ICO); a missing file is an empty list.
Vysledek<QList<CilPrevodu>> nacti_cile_prevodu(const QString& soubor, const Codec& codec);
// Appends an entry (credentials enciphered), creating the file when missing.
Stav pridej_cil_prevodu(const QString& soubor, const CilPrevodu& cil, const Codec& codec);

struct VysledekPrevodu {
    QList<std::pair<QString, int>> tabulky; // rows copied per table
    int generator = 0;                      // GEN1 of the target afterwards
};

// Copies into the target in one transaction on it. rok is the open year: the target's
// fir_ucetni_rok becomes rok + 1. GEN1 of the target ends at the larger of the source's and its
// own, never lower. po_tabulce runs after each table inside the transaction (a failure it
// returns rolls everything back).
Vysledek<VysledekPrevodu> preved_rok(const QSqlDatabase& zdroj, const QSqlDatabase& cil, int rok,
                                     const std::function<Stav(const QString& tabulka)>& po_tabulce = {});
// The same into a target that is first connected: "Databáze nového roku nejde otevřít." when it
// cannot be used.
Vysledek<VysledekPrevodu> preved_rok_do(const QSqlDatabase& zdroj, const UmisteniDatabaze& cil, int rok);

// A new database of the model for the year, named as the company (fir_nazev1) with its year
// fir_ucetni_rok, ready for the transfer. definice: the value definitions as hodnoty.h reads them.
Stav vytvor_databazi_roku(const UmisteniDatabaze& kde, const QString& nazev, int rok, const DatovyPaket& definice);
// The next year of the data module's open company: its database in the Data folder (or on
// the server), added to the company list and to Tarvel.xml so that the transfer offers it.
Vysledek<UmisteniDatabaze> zaloz_dalsi_rok(Tdm& dm);
// Tarvel.xml of the program folder.
QString soubor_cilu_prevodu(const Tdm& dm);
