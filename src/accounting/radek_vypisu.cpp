/*
 * Saves and deletes bank statement lines in VYPISY while protecting their pairing with invoices.
 * sloupce gives the columns taken from the edited line. uloz_radek_vypisu runs in one transaction:
 * it checks that the document number is not on another line, then either inserts a new line with
 * its whole amount unpaired, or recomputes ZBYVA_SPAROVAT through zbytek_po_oprave from the stored
 * line. smaz_radek_vypisu counts the payments in FAVUHR and FAPUHR before deleting.
 * chyby_radku_vypisu is a separate field check that needs no database.
 */
#include "accounting/radek_vypisu.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

namespace {

const QString tabulka = QStringLiteral("VYPISY");

// Text fields are trimmed and the amount rounded to hellers. ID, ID_BANKA, ZBYVA_SPAROVAT and
// UCT_DOKLAD are left for the caller to add.
QVariantMap sloupce(const RadekVypisu& r)
{
    return {{QStringLiteral("DOKLAD"), r.doklad.trimmed()},
            {QStringLiteral("D_VYPISU"), r.d_vypisu},
            {QStringLiteral("VYPIS"), r.vypis},
            {QStringLiteral("RADEK"), r.radek},
            {QStringLiteral("D_TRANSAKCE"), r.d_transakce},
            {QStringLiteral("CELKEM"), zaokrouhli_na_halere(r.celkem)},
            {QStringLiteral("VS"), r.vs},
            {QStringLiteral("BAN_UCET"), r.ban_ucet.trimmed()},
            {QStringLiteral("BAN_KOD"), r.ban_kod.trimmed()},
            {QStringLiteral("POZNAMKA"), r.poznamka}};
}

// The part of a stored line already paired with invoices, and what the new amount leaves to
// pair. Payments came from the paired part, so the amount must keep its sign and cover it.
Vysledek<double> zbytek_po_oprave(const RadekVypisu& ulozeny, double celkem)
{
    // For example, stored total 1000 with 300 left means 700 is paired. A new amount of 1200
    // leaves 500 to pair, 600 is refused as smaller, and -1000 is refused for changing the sign.
    // With nothing paired, the whole new amount is left to pair.
    const double sparovano = zaokrouhli_na_halere(ulozeny.celkem - ulozeny.zbyva_sparovat);
    if (sparovano == 0)
        return celkem;
    if ((celkem > 0) != (sparovano > 0))
        return Chyba{QStringLiteral("Řádek výpisu je už spárován s fakturami (%1 Kč): %2 nemůže změnit příjem na výdej "
                                    "ani výdej na příjem. Nejdříve smažte úhrady faktur z tohoto řádku.")
                         .arg(format_castka(sparovano), format_castka(celkem))};
    if (qAbs(celkem) < qAbs(sparovano))
        return Chyba{QStringLiteral("Řádek výpisu je už spárován s fakturami (%1 Kč), částka %2 nemůže být menší. "
                                    "Nejdříve smažte úhrady faktur z tohoto řádku.")
                         .arg(format_castka(sparovano), format_castka(celkem))};
    return zaokrouhli_na_halere(celkem - sparovano);
}

// The line's own ID is excluded, so saving an unchanged line again passes. A new line (ID 0) is
// blocked by any line holding the same document.
Stav doklad_je_volny(const QSqlDatabase& db, const QString& doklad, int id)
{
    ZKUS_PRIRAD(const bool obsazeny,
                existuje_zaznam(db, tabulka, Podminka{QStringLiteral("DOKLAD = ? AND ID <> ?"), {doklad, id}}));
    if (obsazeny)
        return Chyba{QStringLiteral("Doklad %1 už má jiný řádek bankovních výpisů. Každá transakce banky může být "
                                    "ve výpisech jen jednou.")
                         .arg(doklad)};
    return hotovo();
}

} // namespace

QStringList chyby_radku_vypisu(const RadekVypisu& r, const QDate& dnes)
{
    QStringList chyby;
    // The date checks run only on valid dates, so an empty date passes them.
    if (r.d_vypisu.isValid() && r.d_vypisu > dnes)
        chyby << QStringLiteral("Datum v budoucnu.");
    if (r.vypis < 1)
        chyby << QStringLiteral("Výpis <= 0.");
    if (r.radek < 1)
        chyby << QStringLiteral("Řádek <= 0.");
    if (r.d_vypisu.isValid() && r.d_transakce.isValid() && r.d_transakce > r.d_vypisu)
        chyby << QStringLiteral("Datum transakce > Datum výpisu.");
    if (zaokrouhli_na_halere(r.celkem) == 0)
        chyby << QStringLiteral("Celkem = 0.");
    if (r.vs == 0)
        chyby << QStringLiteral("Prázdný VS.");
    // An empty bank code passes, but a non-empty one must be exactly 4 characters after trimming.
    if (const QString kod = r.ban_kod.trimmed(); !kod.isEmpty() && kod.size() != 4)
        chyby << QStringLiteral("Délka Kódu banky < 4.");
    if (r.doklad.trimmed().isEmpty())
        chyby << QStringLiteral("Prázdný Doklad.");
    return chyby;
}

Vysledek<int> uloz_radek_vypisu(const QSqlDatabase& db, int id_banka, const RadekVypisu& radek)
{
    Transakce transakce(db);
    // Checked inside the transaction, before anything is written.
    ZKUS(doklad_je_volny(db, radek.doklad.trimmed(), radek.id));
    QVariantMap hodnoty = sloupce(radek);
    int id = radek.id;
    if (id == 0) {
        hodnoty.insert(QStringLiteral("ID_BANKA"), id_banka);
        // A new line has nothing paired yet, so what is left to pair equals the rounded total.
        hodnoty.insert(QStringLiteral("ZBYVA_SPAROVAT"), hodnoty.value(QStringLiteral("CELKEM")));
        hodnoty.insert(QStringLiteral("UCT_DOKLAD"), 0);
        ZKUS_PRIRAD(id, vloz_zaznam(db, tabulka, hodnoty));
    } else {
        // Reading the stored line inside the transaction ties the paired part to the write that
        // follows.
        ZKUS_PRIRAD(const RadekVypisu ulozeny, nacti_radek_vypisu(db, id));
        ZKUS_PRIRAD(const double zbyva, zbytek_po_oprave(ulozeny, zaokrouhli_na_halere(radek.celkem)));
        hodnoty.insert(QStringLiteral("ZBYVA_SPAROVAT"), zbyva);
        ZKUS(oprav_zaznam(db, tabulka, id, hodnoty));
    }
    ZKUS(transakce.potvrd());
    return id;
}

Stav smaz_radek_vypisu(const QSqlDatabase& db, int id)
{
    Transakce transakce(db);
    int uhrad = 0;
    // Payments from both invoice tables that point at this line are added together; any one of
    // them refuses the deletion.
    for (const QString& uhrady : {QStringLiteral("FAVUHR"), QStringLiteral("FAPUHR")}) {
        ZKUS_PRIRAD(const int pocet,
                    pocet_zaznamu(db, uhrady, Podminka{QStringLiteral("TAB = 'VYPISY' AND ID_TAB = ?"), {id}}));
        uhrad += pocet;
    }
    if (uhrad > 0)
        return Chyba{QStringLiteral("Řádek výpisu nelze smazat: jsou z něj zapsány úhrady faktur (%1). Nejdříve smažte "
                                    "tyto úhrady u faktur.")
                         .arg(uhrad)};
    ZKUS(smaz_zaznam(db, tabulka, id));
    return transakce.potvrd();
}
