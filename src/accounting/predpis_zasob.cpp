/*
 * Loads the stock posting prescription from PRED_ZAS into a MaticePredpisu, checks it and writes
 * it back. nacti_predpis takes rows and columns from the SKUPINY and DRUH_POH codebooks, adds any
 * that only stored cells name, and turns each stored row into cell text with text_bunky.
 * uloz_predpis first runs chyby_predpisu and only then, inside one transaction, deletes every
 * stored row and inserts one row per non-empty cell. So the matrix must hold every cell to keep,
 * because anything not in it is gone after saving.
 */
#include "accounting/predpis_zasob.h"

#include "core/cisla.h"
#include "db/chyba_db.h"
#include "db/osnova.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

// The analytic account and natural unit are appended only when above zero, so a stored AU or NJ of
// 0 adds nothing and the text is just the zero-padded synthetic account.
QString text_bunky(const PredpisUctu& b)
{
    QString text = s_nulami(QString::number(b.su), cislic_uctu);
    if (b.au > 0)
        text += QLatin1Char('/') + QString::number(b.au);
    if (b.nj > 0)
        text += QLatin1Char(',') + QString::number(b.nj);
    return text;
}

QString titulek_skupiny(int skupina)
{
    return QStringLiteral("Skup. ") + QString::number(skupina);
}

QString titulek_pohybu(int pohyb)
{
    return pohyb == 0 ? QStringLiteral("Maj. účet") : QStringLiteral("Pohyb ") + QString::number(pohyb);
}

namespace {

// Collects the first column as ints in query order, skipping NULLs and values already taken, so a
// codebook listing a number twice still gives one row or column.
Vysledek<QList<int>> cisla(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return chyba_db(q.lastError());
    QList<int> vysledek;
    while (q.next())
        if (!q.isNull(0) && !vysledek.contains(q.value(0).toInt()))
            vysledek << q.value(0).toInt();
    return vysledek;
}

} // namespace

Vysledek<MaticePredpisu> nacti_predpis(const QSqlDatabase& db)
{
    SpolecneCteni cteni(db);
    MaticePredpisu m;
    const auto skupiny = cisla(db, QStringLiteral("SELECT SKUPINA FROM SKUPINY ORDER BY SKUPINA"));
    const auto pohyby = cisla(db, QStringLiteral("SELECT POHYB FROM DRUH_POH ORDER BY POHYB"));
    // When both queries fail, the group query's error is the one returned.
    if (!skupiny || !pohyby)
        return Chyba{!skupiny ? skupiny.chyba() : pohyby.chyba()};
    m.skupiny = *skupiny;
    m.pohyby = *pohyby;
    // Type 0 is the property account's column, which chyby_predpisu and uloz_predpis always put
    // first themselves; left in pohyby it would be visited twice.
    m.pohyby.removeAll(0);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAT_SK, DRUH_POH, SU, AU, NJ FROM PRED_ZAS ORDER BY MAT_SK, DRUH_POH, ID")))
        return chyba_db(q.lastError());
    // A stored group or type missing from its codebook is appended here; without it the
    // delete-and-reinsert in uloz_predpis would drop that cell. Type 0 is never added as a column.
    while (q.next()) {
        const int skupina = q.value(0).toInt(), pohyb = q.value(1).toInt();
        if (!m.skupiny.contains(skupina))
            m.skupiny << skupina;
        if (pohyb != 0 && !m.pohyby.contains(pohyb))
            m.pohyby << pohyb;
        // Rows come ordered by ID within a (group, type) pair, so if two rows share a pair, the
        // later one replaces the earlier text and only that one survives a save.
        m.texty.insert({skupina, pohyb}, text_bunky({true, q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()}));
    }
    // Sorting is needed because the extra groups and types were appended after the codebook
    // values.
    std::sort(m.skupiny.begin(), m.skupiny.end());
    std::sort(m.pohyby.begin(), m.pohyby.end());
    return m;
}

// Each group is checked in column 0 first, then in every movement type. An empty property cell is
// an error, but an empty movement cell only means no row.
QStringList chyby_predpisu(const MaticePredpisu& m, const QSqlDatabase* osnova)
{
    QStringList chyby;
    for (const int skupina : m.skupiny) {
        QList<int> sloupce{0};
        sloupce << m.pohyby;
        for (const int pohyb : sloupce) {
            const QString text = m.text(skupina, pohyb).trimmed();
            const QString kde = titulek_skupiny(skupina) + QStringLiteral(" - ") + titulek_pohybu(pohyb);
            if (text.isEmpty()) {
                if (pohyb == 0)
                    chyby << kde + QStringLiteral(" - zadejte údaj");
                continue;
            }
            // The property account takes no natural unit.
            const PredpisUctu bunka = predpis_na_cisla(text, pohyb != 0);
            if (!bunka.plati) {
                chyby << kde + QStringLiteral(" - chybný formát");
                continue;
            }
            if (osnova) {
                QStringList chybi;
                over_ucet(*osnova, bunka.su, bunka.au, chybi);
                for (const QString& c : chybi)
                    chyby << kde + QStringLiteral(" - ") + c;
            }
        }
    }
    return chyby;
}

Stav uloz_predpis(const QSqlDatabase& db, const MaticePredpisu& m)
{
    // Called without a chart of accounts, so only the format is checked here. Because of that,
    // each cell parsed below is already known to be valid.
    if (const QStringList chyby = chyby_predpisu(m); !chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    Transakce transakce(db);
    QSqlQuery smaz(db);
    // The old rows are removed before inserting. An early return skips transakce.potvrd(), so the
    // deletion is never confirmed.
    if (!smaz.exec(QStringLiteral("DELETE FROM PRED_ZAS")))
        return chyba_db(smaz.lastError());
    VkladaniZaznamu vkladani(db, QStringLiteral("PRED_ZAS"),
                             {QStringLiteral("MAT_SK"), QStringLiteral("DRUH_POH"), QStringLiteral("SU"), QStringLiteral("AU"),
                              QStringLiteral("NJ")});
    for (const int skupina : m.skupiny) {
        QList<int> sloupce{0};
        sloupce << m.pohyby;
        for (const int pohyb : sloupce) {
            const QString text = m.text(skupina, pohyb).trimmed();
            if (text.isEmpty())
                continue;
            const PredpisUctu b = predpis_na_cisla(text, pohyb != 0);
            // Inserts in group order, property account first, matching the order chyby_predpisu
            // checks.
            if (const auto id = vkladani.vloz({skupina, pohyb, b.su, b.au, b.nj}); !id)
                return Chyba{id.chyba()};
        }
    }
    return transakce.potvrd();
}

// The left outer joins keep a cell whose group or type is no longer in its codebook. Its name
// column is then NULL.
QString dotaz_tisku_predpisu()
{
    // Named columns: the group and the type both have a NAZEV.
    return QStringLiteral(
        "SELECT p.MAT_SK, p.DRUH_POH, p.SU, p.AU, p.NJ, s.NAZEV AS NAZEV_SKUPINY, d.NAZEV AS NAZEV_POHYBU "
        "FROM PRED_ZAS AS p "
        "LEFT OUTER JOIN SKUPINY AS s ON p.MAT_SK = s.SKUPINA "
        "LEFT OUTER JOIN DRUH_POH AS d ON p.DRUH_POH = d.POHYB "
        "ORDER BY MAT_SK, POHYB");
}
