/*
 * Finds and applies the service-run-1 corrections. opravy_chodu1 reads the journal records whose
 * origin begins with T8F, keeps those whose DOD_ODB matches exactly one invoice of the same
 * document and batch, and maps each record's POCITADLO to the partner's number from ADRESY.
 * servisni_chod1 hands that map to the journal's bulk update.
 */
#include "service/servisni_chod.h"

#include "db/chyba_db.h"
#include "db/transakce.h"
#include "legacy/denik_t7.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Binds the values by position and returns the first column of the first row, or a null QVariant
// when no row comes back. finish() releases the result so that the same prepared query can be run
// again in the loop.
Vysledek<QVariant> jedna_hodnota(QSqlQuery& dotaz, const QVariantList& hodnoty)
{
    for (int i = 0; i < hodnoty.size(); ++i)
        dotaz.bindValue(i, hodnoty[i]);
    if (!dotaz.exec())
        return Chyba{text_chyby_db(dotaz.lastError())};
    const QVariant hodnota = dotaz.next() ? dotaz.value(0) : QVariant();
    dotaz.finish();
    return hodnota;
}

} // namespace

Vysledek<QHash<int, int>> opravy_chodu1(const QSqlDatabase& db, const DenikT7& denik)
{
    ZKUS_PRIRAD(const QList<ZaznamDeniku> zaznamy, denik.vyber(VyberDeniku{QStringLiteral("T8F"), {}, {}}));
    SpolecneCteni cteni(db);
    const auto priprav = [&](const QString& sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        return q;
    };
    const QString pocet = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UCT_DOKLAD = ? AND UCT_DAVKA = ? AND ID_ADR = ?");
    QSqlQuery fav = priprav(pocet.arg(QLatin1String("FAV")));
    QSqlQuery fap = priprav(pocet.arg(QLatin1String("FAP")));
    QSqlQuery partner = priprav(QStringLiteral("SELECT CISLO FROM ADRESY WHERE ID = ?"));
    QHash<int, int> opravy;
    for (const ZaznamDeniku& z : zaznamy) {
        // Records with no positive DOD_ODB have nothing to look up.
        if (!z.puvod.startsWith(QLatin1String("T8F")) || z.dod_odb <= 0)
            continue;
        // Origins beginning with T8FV are counted in FAV; every other T8F origin is counted in
        // FAP.
        QSqlQuery& faktury = z.puvod.startsWith(QLatin1String("T8FV")) ? fav : fap;
        ZKUS_PRIRAD(const QVariant shod, jedna_hodnota(faktury, {z.doklad, z.davka, z.dod_odb}));
        // Zero or several matching invoices (count 0 or 2, say) leave the record as it is.
        if (shod.toInt() != 1)
            continue;
        ZKUS_PRIRAD(const QVariant cislo, jedna_hodnota(partner, {z.dod_odb}));
        // A partner whose number is NULL or not positive reads as 0 or less and is skipped.
        if (cislo.toInt() > 0)
            opravy.insert(z.pocitadlo, cislo.toInt());
    }
    return opravy;
}

Vysledek<int> servisni_chod1(const QSqlDatabase& db, const DenikT7& denik)
{
    using Opravy = QHash<int, int>;
    ZKUS_PRIRAD(const Opravy opravy, opravy_chodu1(db, denik));
    // An empty map returns 0 without calling uprav_dod_odb at all.
    if (opravy.isEmpty())
        return 0;
    // The callback gives the new value for each record in the map and nullopt for every other
    // record, which leaves that record untouched.
    return denik.uprav_dod_odb([&](const ZaznamDeniku& z) -> std::optional<int> {
        const auto it = opravy.constFind(z.pocitadlo);
        return it == opravy.constEnd() ? std::nullopt : std::optional<int>(*it);
    });
}

QString zprava_chodu1(int opraveno)
{
    return QStringLiteral("Opraveno %1 záznamů.").arg(opraveno);
}
