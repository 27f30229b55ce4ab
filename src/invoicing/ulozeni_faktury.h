#pragma once
// Loading and saving an invoice of either kind over its header column list: what the two
// kinds do alike, so each kind only names its tables, columns and rules.
#include "db/doklad_db.h"
#include "db/transakce.h"
#include "invoicing/sloupce_faktury.h"

// The ID of the document whose column holds that number; the message (%1 the number) when none.
Vysledek<int> id_faktury(const QSqlDatabase& db, const PopisDokladu& popis, const QString& sloupec, const QString& cislo,
                         const QString& neexistuje = QStringLiteral("Faktura %1 neexistuje."));

// Items and payments of an invoice whose header is read, and what its recapitulation shows
// besides the stored columns (the sums, the VAT at rate 0), which follows from the items.
Stav dopln_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, Faktura& f, bool se_zalohami);

// Within the caller's transaction: a posted invoice refused, ZBYVA_UHRADIT = CELKEM less the
// payments, the state moved only between "not posted" and "blocked against posting"; the
// batch of the last posting is cleared, or kept when asked.
Stav priprav_zapis_faktury(const QSqlDatabase& db, const PopisDokladu& popis, Faktura& f, bool zachovat_davku);

// A posted invoice or one with payments is refused before anything is deleted; zauctovano is
// the kind's message for a posted one.
Stav smaz_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, int id,
                  const QString& zauctovano = QStringLiteral("Doklad je již zaúčtován - nelze editovat."));

template <typename R>
Vysledek<R> nacti_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, int id,
                          const QList<SloupecFaktury<R>>& sloupce, bool se_zalohami)
{
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(const QVariantMap hlavicka, nacti_hlavicku(db, popis, id));
    R f;
    f.id = id;
    nastav_z_hlavicky(f, hlavicka, sloupce);
    ZKUS(dopln_fakturu(db, popis, f, se_zalohami));
    return f;
}

// The invoice, already checked, written whole in one transaction; its ID.
template <typename R>
Vysledek<int> zapis_fakturu(const QSqlDatabase& db, const PopisDokladu& popis, R& f,
                            const QList<SloupecFaktury<R>>& sloupce, bool zachovat_davku)
{
    Transakce transakce(db);
    ZKUS(priprav_zapis_faktury(db, popis, f, zachovat_davku));
    ZKUS_PRIRAD(const int id, uloz_doklad(db, popis, f.id, hlavicka_faktury(f, sloupce), f.polozky));
    ZKUS(transakce.potvrd());
    f.id = id;
    return id;
}
