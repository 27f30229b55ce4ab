/*
 * Reads the company's stock values, classifies movement types by them, saves a movement's editable
 * columns, cancels a month's stock invoicing and builds the stock balance at a date. The balance
 * comes from one grouped SQL statement, karty_ke_dni, that is reused three ways: ordered for a
 * list of cards read into StavKarty, and unordered as a derived table under the group totals of
 * the report, beside its ordered copy as the report's detail. The threshold vydej_zacina splits
 * receipts from issues both in je_prijem and inside the SQL, so both must be given the same value
 * from nacti_pravidla_skladu.
 */
#include "invoicing/sklad.h"

#include "core/cisla.h"
#include "core/seznamy.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// One company value at the date, trimmed; a failed read goes back to the caller as its error.
Vysledek<QString> hodnota(const QSqlDatabase& db, const DatovyPaket& definice, const QString& nazev, const QDate& datum)
{
    ZKUS_PRIRAD(const PrectenaHodnota precteno, precti_hodnotu(db, definice, nazev, datum));
    return precteno.text.trimmed();
}

} // namespace

// The price list's opening states and the movements up to the date are one stream summed by
// card in a single pass (a join of the two would read the movements once per card). A receipt
// adds, an issue subtracts; the engine sums the DECIMAL columns exactly and CAST rounds the value
// to the haléř. The price list's name, unit and group win over the movements'; NULLIF(x, x) is a
// NULL of the column's own type and collation, which UNION needs on both sides.
SqlPrikaz karty_ke_dni(int vydej_zacina, const QDate& datum, std::optional<int> skupina)
{
    SqlPrikaz p;
    p.text = QStringLiteral(
        "SELECT U.SKLAD, U.NOMENKLATURA, COALESCE(MAX(U.NAZEV_C), MAX(U.NAZEV_P)) AS NAZEV, "
        "COALESCE(MAX(U.MJ_C), MAX(U.MJ_P)) AS MJ, COALESCE(MAX(U.MAT_SK_C), MAX(U.MAT_SK_P), 0) AS MAT_SK, "
        "CAST(SUM(U.MNOZSTVI) AS DECIMAL(18,4)) AS MNOZSTVI, CAST(SUM(U.HODNOTA) AS DECIMAL(18,2)) AS HODNOTA "
        "FROM (SELECT SKLAD, NOMENKLATURA, NAZEV AS NAZEV_C, NULLIF(NAZEV, NAZEV) AS NAZEV_P, MJ AS MJ_C, "
        "NULLIF(MJ, MJ) AS MJ_P, MAT_SK AS MAT_SK_C, NULLIF(MAT_SK, MAT_SK) AS MAT_SK_P, "
        "COALESCE(POC_STAV, 0) AS MNOZSTVI, ROUND(COALESCE(POC_STAV, 0) * COALESCE(CENA_SKLADOVA, 0), 2) AS HODNOTA "
        "FROM CENIK "
        "UNION ALL SELECT SKLAD, NOMENKLATURA, NULLIF(NAZEV, NAZEV), NAZEV, NULLIF(MJ, MJ), MJ, NULLIF(MAT_SK, MAT_SK), "
        "MAT_SK, IIF(POHYB < ?, MNOZSTVI, -MNOZSTVI), IIF(POHYB < ?, CELKEM_KC, -CELKEM_KC) "
        "FROM POHYBY WHERE DATUM <= ?) U "
        "GROUP BY U.SKLAD, U.NOMENKLATURA");
    // The two IIF conditions and the DATUM bound take the placeholders in this order; any group
    // parameter must follow them.
    p.hodnoty = {vydej_zacina, vydej_zacina, datum};
    if (skupina) {
        // The filter is a HAVING on the card's resolved group, so the price list's group decides,
        // and a card known only from movements is filtered by the group those give it, or 0.
        p.text += QStringLiteral(" HAVING COALESCE(MAX(U.MAT_SK_C), MAX(U.MAT_SK_P), 0) = ?");
        p.hodnoty << *skupina;
    }
    // The text ends after GROUP BY or HAVING, so a caller may append an ORDER BY or wrap it whole
    // as a derived table.
    return p;
}

namespace {

// Column positions 5, 1 and 2 of the card statement: MAT_SK, SKLAD, NOMENKLATURA.
const QString razeni_karet = QStringLiteral(" ORDER BY 5, 1, 2");

} // namespace

Vysledek<PravidlaSkladu> nacti_pravidla_skladu(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& datum)
{
    PravidlaSkladu p;
    // Held open while all six values below are read.
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(const QString vydej, hodnota(db, definice, QStringLiteral("idx4_vydej_zacina"), datum));
    // An empty value keeps the default threshold of 50; any other text is converted to the number.
    p.vydej_zacina = vydej.isEmpty() ? p.vydej_zacina : text_na_int_nebo_0(vydej);
    ZKUS_PRIRAD(p.nevyfakturovane, hodnota(db, definice, QStringLiteral("idx4_nevyfakturovane_dodavky"), datum));
    ZKUS_PRIRAD(p.povinne_vykony, hodnota(db, definice, QStringLiteral("idx4_povinne_vykony"), datum));
    // Read in order, so p.indikace[i - 1] is the caption of indication i, as popisek_indikace
    // expects.
    for (int i = 1; i <= 4; ++i) {
        ZKUS_PRIRAD(const QString popisek, hodnota(db, definice, QStringLiteral("idx4_indikace%1").arg(i), datum));
        p.indikace << popisek;
    }
    return p;
}

bool je_prijem(const PravidlaSkladu& pravidla, int pohyb)
{
    // With the threshold 50, type 49 is a receipt and 50 an issue, the same split the balance
    // statement makes.
    return pohyb < pravidla.vydej_zacina;
}

QString typ_pohybu(const PravidlaSkladu& pravidla, int pohyb)
{
    return je_prijem(pravidla, pohyb) ? QStringLiteral("Příjem") : QStringLiteral("Výdej");
}

QString ano_v_seznamu(const QString& seznam, int pohyb)
{
    // With the list "51,55-58", type 56 gives "ANO" and 52 gives "ne".
    return cislo_v_rozsazich(pohyb, seznam) ? QStringLiteral("ANO") : QStringLiteral("ne");
}

QString popisek_indikace(const PravidlaSkladu& pravidla, int cislo)
{
    // value() gives an empty text for an index outside the list, so indication 5, or any caption
    // left empty, shows as "Indikace 5".
    const QString popisek = pravidla.indikace.value(cislo - 1);
    return popisek.isEmpty() ? QStringLiteral("Indikace %1").arg(cislo) : popisek;
}

const QStringList& upravitelne_sloupce_pohybu()
{
    static const QStringList sloupce = {
        QStringLiteral("POHYB"), QStringLiteral("DATUM"), QStringLiteral("DOKLAD"), QStringLiteral("STREDISKO"),
        QStringLiteral("VYKON"), QStringLiteral("TEXT"), QStringLiteral("IND_1"), QStringLiteral("IND_2"),
        QStringLiteral("IND_3"), QStringLiteral("IND_4"), QStringLiteral("DOD_LIST"), QStringLiteral("ODBERATEL"),
        QStringLiteral("ODB_MISTO"), QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3"),
        QStringLiteral("ADR4"), QStringLiteral("PRODEJNI_CENA_BEZ_DPH"), QStringLiteral("PROCENTO_DPH")};
    return sloupce;
}

Stav uloz_upravu_pohybu(const QSqlDatabase& db, int id, const QVariantMap& hodnoty)
{
    static const QString sql = QStringLiteral(
        "UPDATE POHYBY SET "
        "POHYB=:POHYB, DATUM=:DATUM, DOKLAD=:DOKLAD, STREDISKO=:STREDISKO, VYKON=:VYKON, TEXT=:TEXT, "
        "IND_1=:IND_1, IND_2=:IND_2, IND_3=:IND_3, IND_4=:IND_4, DOD_LIST=:DOD_LIST, "
        "ODBERATEL=:ODBERATEL, ODB_MISTO=:ODB_MISTO, "
        "ADR1=:ADR1, ADR2=:ADR2, ADR3=:ADR3, ADR4=:ADR4, "
        "PRODEJNI_CENA_BEZ_DPH=:PRODEJNI_CENA_BEZ_DPH, PROCENTO_DPH=:PROCENTO_DPH "
        "WHERE ID=:ID");
    // The placeholders stand in the order of the columns' list, so the values bind in order.
    QVariantList hodnoty_v_poradi;
    for (const QString& sloupec : upravitelne_sloupce_pohybu())
        hodnoty_v_poradi << hodnoty.value(sloupec);
    // The ID goes last, for the WHERE placeholder after all the columns.
    hodnoty_v_poradi << id;
    ZKUS_PRIRAD(const int zmeneno, zapis_v_transakci(db, sql, hodnoty_v_poradi, false));
    // No row changed means the movement's ID is no longer in the table.
    if (zmeneno != 1)
        return Chyba{QStringLiteral("Pohyb už v databázi není; obnovte zobrazení.")};
    return hotovo();
}

Vysledek<int> pocet_fakturovanych(const QSqlDatabase& db, int mesic, const QString& faktura)
{
    return pocet_zaznamu(db, QStringLiteral("POHYBY"), {QStringLiteral("UCETNI_OBDOBI = ? AND CIS_FA = ?"), {mesic, faktura}});
}

Vysledek<int> zrus_fakturaci(const QSqlDatabase& db, int mesic, const QString& faktura, int ocekavano)
{
    // The clearing and the check of its row count form one unit, so a mismatch can be undone.
    Transakce transakce(db);
    ZKUS_PRIRAD(const int zmeneno,
                zapis_v_transakci(db, QStringLiteral("UPDATE POHYBY SET CIS_FA = '' WHERE UCETNI_OBDOBI = ? AND CIS_FA = ?"),
                                  {mesic, faktura}, false));
    // Other rows than the ones counted before would have been cleared, so the update is rolled
    // back and nothing changes.
    if (zmeneno != ocekavano) {
        transakce.zrus();
        return Chyba{QStringLiteral("Data se mezitím změnila (nalezeno %1, ke zrušení %2 záznamů); nic nebylo zrušeno. "
                                    "Zkuste to znovu.")
                         .arg(ocekavano)
                         .arg(zmeneno)};
    }
    ZKUS(transakce.potvrd());
    return zmeneno;
}

QString oznaceni_karty(int sklad, const QString& nomenklatura)
{
    // Warehouse 1 with " ABC123 " gives "01/ABC123".
    return s_nulami(QString::number(sklad), 2) + QLatin1Char('/') + nomenklatura.trimmed();
}

SqlPrikaz prikaz_stavu_skladu(int vydej_zacina, const QDate& datum, std::optional<int> skupina)
{
    SqlPrikaz p = karty_ke_dni(vydej_zacina, datum, skupina);
    // The order is appended after the HAVING, which must come first.
    p.text += razeni_karet;
    return p;
}

Vysledek<QList<StavKarty>> stav_skladu(const QSqlDatabase& db, int vydej_zacina, const QDate& datum,
                                       std::optional<int> skupina)
{
    const SqlPrikaz p = prikaz_stavu_skladu(vydej_zacina, datum, skupina);
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    // Rows are read once from first to last.
    dotaz.setForwardOnly(true);
    dotaz.prepare(p.text);
    // The statement uses positional placeholders, so the values bind in the order the builder
    // listed them.
    for (const QVariant& h : p.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return Chyba{chyba_db(dotaz.lastError()).text};
    QList<StavKarty> karty;
    while (dotaz.next()) {
        StavKarty k;
        k.sklad = dotaz.value(0).toInt();
        k.nomenklatura = dotaz.value(1).toString();
        k.nazev = dotaz.value(2).toString();
        k.mj = dotaz.value(3).toString();
        k.mat_sk = dotaz.value(4).toInt();
        // DECIMAL arrives as a double: back to the column's scale.
        k.mnozstvi = zaokrouhli_na(4, false, dotaz.value(5).toDouble());
        // A value such as 1234.5000000001 comes back as 1234.5.
        k.hodnota = zaokrouhli_na(2, false, dotaz.value(6).toDouble());
        karty << k;
    }
    return karty;
}

Vysledek<Sestava> sestava_stavu_skladu(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok,
                                       int vydej_zacina, const QDate& datum, std::optional<int> skupina)
{
    const SqlPrikaz karty = karty_ke_dni(vydej_zacina, datum, skupina);
    // The card statement, unordered, is the derived table K, so each group's quantity, value and
    // card count come from the same balance as the detail rows.
    const QString skupiny = QStringLiteral("SELECT K.MAT_SK, SUM(K.MNOZSTVI) AS MNOZSTVI, SUM(K.HODNOTA) AS HODNOTA, "
                                           "COUNT(*) AS POCET FROM (%1) K GROUP BY K.MAT_SK ORDER BY K.MAT_SK")
                                .arg(karty.text);
    SpolecneCteni cteni(db);
    // The placeholders sit only inside the embedded card statement, so the card parameters bind to
    // the group query unchanged.
    ZKUS_PRIRAD(Sestava sestava, sestava_seznamu(db, slozka_sablon, QStringLiteral("za_stav_skladu"), skupiny,
                                                 karty.hodnoty, {}, ucetni_rok));
    // The detail rows are the same statement with the same parameters, ordered by group, warehouse
    // and nomenclature.
    ZKUS_PRIRAD(DatovaSada stav, nacti_sadu(db, QStringLiteral("StavSkladu"), karty.text + razeni_karet, karty.hodnoty));
    // Each group row takes the cards whose MAT_SK equals its own.
    ZKUS(sestava.pridej_detail(std::move(stav), sestava.sablona().nazev_sady(), QStringLiteral("MAT_SK"),
                               QStringLiteral("MAT_SK")));
    sestava.nastav_promennou(QStringLiteral("datum"), datum.toString(QStringLiteral("d.M.yyyy")));
    // Empty when the report covers all groups.
    sestava.nastav_promennou(QStringLiteral("skupina"), skupina ? QString::number(*skupina) : QString());
    return sestava;
}
