/*
 * Holds the shared steps for invoice headers of both kinds. It finds an ID by a number column and
 * completes a read header with items, payments and recapitulation figures derived from the items.
 * Before a write it sets the amount left to pay and the posting state. It also deletes an unposted
 * document.
 */
#include "invoicing/ulozeni_faktury.h"

#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "invoicing/uhrady_faktur.h"

#include <QSqlError>
#include <QSqlQuery>

Vysledek<int> id_faktury(const QSqlDatabase& db, const PopisDokladu& popis, const QString& sloupec, const QString& cislo,
                         const QString& neexistuje)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    // Table and column come from the program, the number is bound.
    dotaz.prepare(QStringLiteral("SELECT ID FROM %1 WHERE %2 = ? ORDER BY ID DESC").arg(popis.hlavicka, sloupec));
    dotaz.addBindValue(cislo.trimmed());
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{neexistuje.arg(cislo.trimmed())};
    return dotaz.value(0).toInt();
}

Stav dopln_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, Faktura& f, bool se_zalohami)
{
    ZKUS_PRIRAD(f.polozky, nacti_polozky(db, popis, f.id));
    ZKUS_PRIRAD(f.uhrady, nacti_uhrady(db, popis, f.id));
    const SouctyDokladu spocteno = secti_doklad(f.polozky, f.sazby, f.soucty.zaokrouhlit, se_zalohami);
    // Only the total column and the rate-0 VAT come from the recomputed sums; the other
    // recapitulation values stay as read from the header, and the rate-0 amount including VAT is
    // set equal to its base.
    f.soucty.rekapitulace.zaklad[4] = spocteno.rekapitulace.zaklad[4];
    f.soucty.rekapitulace.dph[0] = spocteno.rekapitulace.dph[0];
    f.soucty.rekapitulace.dph[4] = spocteno.rekapitulace.dph[4];
    f.soucty.rekapitulace.vcetne[0] = f.soucty.rekapitulace.zaklad[0];
    f.soucty.rekapitulace.vcetne[4] = spocteno.rekapitulace.vcetne[4];
    f.soucty.ma_halere = spocteno.ma_halere;
    return hotovo();
}

Stav priprav_zapis_faktury(const QSqlDatabase& db, const PopisDokladu& popis, Faktura& f, bool zachovat_davku)
{
    double uhrazeno = 0;
    if (f.id > 0) {
        ZKUS_PRIRAD(const QVariantMap ulozena, nacti_hlavicku(db, popis, f.id));
        // Any positive UCT_DOKLAD means the invoice is posted; 0 and negative values pass.
        if (ulozena.value(QStringLiteral("UCT_DOKLAD")).toInt() > 0)
            return Chyba{QStringLiteral("Doklad je již zaúčtován - nelze editovat.")};
        ZKUS_PRIRAD(uhrazeno, soucet_uhrad(db, popis, f.id));
    }
    f.zbyva_uhradit = zaokrouhli_na_halere(f.soucty.celkem - uhrazeno);
    // A negative state means blocked against posting and is kept as -1; anything else, including a
    // former posting number, becomes 0.
    f.uct_doklad = f.uct_doklad < 0 ? -1 : 0;
    if (f.id == 0 || !zachovat_davku)
        f.uct_davka = 0;
    return hotovo();
}

Stav smaz_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, int id, const QString& zauctovano)
{
    // The header check and the delete share one transaction, which is committed only when both
    // succeed.
    Transakce transakce(db);
    ZKUS_PRIRAD(const QVariantMap hlavicka, nacti_hlavicku(db, popis, id));
    if (hlavicka.value(QStringLiteral("UCT_DOKLAD")).toInt() > 0)
        return Chyba{zauctovano};
    ZKUS(smaz_doklad(db, popis, id));
    return transakce.potvrd();
}
