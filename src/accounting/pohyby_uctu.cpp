/*
 * Builds three account reports: monthly turnovers with a running balance, the list of an account's
 * postings, and the cash book of account 211 over a range of months. Each report reads its opening
 * balance first, then the postings from UCTOVANO. Both are handed to a Sestava template as data
 * sets and as variables such as ucet and pocatecni_stav.
 */
#include "accounting/pohyby_uctu.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "report/sady_databaze.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The columns of the postings list, ending in a space so a WHERE clause can be appended directly.
const QString sloupce_pohybu = QStringLiteral(
    "SELECT ID, MESIC, ZUCTOVANO, DOKLAD, SU, AU, ST, VYKON, KC_MD, KC_DAL, TEXT FROM UCTOVANO ");

} // namespace

QString dotaz_uctu_s_pohyby()
{
    // Lists the OSNOVA accounts that have at least one posting in UCTOVANO in any year, matched on
    // both SU and AU.
    return QStringLiteral("SELECT ID, SU, AU, NAZEV FROM OSNOVA WHERE EXISTS (SELECT 1 FROM UCTOVANO "
                          "WHERE OSNOVA.SU = UCTOVANO.SU AND OSNOVA.AU = UCTOVANO.AU) ORDER BY SU, AU");
}

Vysledek<ObratyUctu> mesicni_obraty(const QSqlDatabase& db, int rok, int su, int au)
{
    SpolecneCteni cteni(db);
    ObratyUctu obraty;
    ZKUS_PRIRAD(obraty.pocatecni_stav, zustatek_uctu(db, su, au, rok));
    QSqlQuery dotaz(db);
    // Postings with a MESIC below 1 belong to no month. Months with no postings get no row.
    dotaz.prepare(QStringLiteral("SELECT MESIC, COALESCE(SUM(KC_MD), 0), COALESCE(SUM(KC_DAL), 0) FROM UCTOVANO "
                                 "WHERE ROK = ? AND SU = ? AND AU = ? AND MESIC >= 1 GROUP BY MESIC ORDER BY MESIC"));
    for (const QVariant& h : QVariantList{rok, su, au})
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    // With an opening balance of 1000, January with MD 500 and DAL 200 gives 1300. February with
    // MD 0 and DAL 100 then gives 1200. Each step is rounded to the haléř, so rounding errors do
    // not build up.
    double zustatek = obraty.pocatecni_stav;
    while (dotaz.next()) {
        ObratMesice m{dotaz.value(0).toInt(), zaokrouhli_na_halere(dotaz.value(1).toDouble()),
                      zaokrouhli_na_halere(dotaz.value(2).toDouble())};
        zustatek = zaokrouhli_na_halere(zustatek + m.md - m.dal);
        m.zustatek = zustatek;
        obraty.mesice << m;
    }
    return obraty;
}

Vysledek<Sestava> sestava_mesicnich_obratu(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int su,
                                           int au)
{
    ZKUS_PRIRAD(const ObratyUctu obraty, mesicni_obraty(db, rok, su, au));
    // When there is no month to show, the caller gets the opening balance as a message instead of
    // an empty report.
    if (obraty.mesice.isEmpty())
        return Chyba{QStringLiteral("Žádný obrat. Stav k 1.1. = %1 Kč.").arg(format_castka(obraty.pocatecni_stav))};
    ZKUS_PRIRAD(Sestava sestava, Sestava::nacti(slozka_sablon, QStringLiteral("uc_mesicni_obraty.html")));
    // The field order MESIC, OBRAT_MD, OBRAT_DAL, ZUSTATEK matches the order of values in each row
    // added below.
    DatovaSada sada(QStringLiteral("MesicniObraty"), {{QStringLiteral("MESIC"), DruhPole::CeleCislo},
                                                     {QStringLiteral("OBRAT_MD"), DruhPole::Desetinne, 2},
                                                     {QStringLiteral("OBRAT_DAL"), DruhPole::Desetinne, 2},
                                                     {QStringLiteral("ZUSTATEK"), DruhPole::Desetinne, 2}});
    for (const ObratMesice& m : obraty.mesice)
        sada.pridej_radek({m.mesic, m.md, m.dal, m.zustatek});
    sestava.pridej_sadu(std::move(sada));
    ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(db));
    sestava.pridej_sadu(std::move(firma));
    nastav_spolecne_promenne(sestava, rok, {});
    sestava.nastav_promennou(QStringLiteral("ucet"), QStringLiteral("%1/%2").arg(su).arg(au));
    sestava.nastav_promennou(QStringLiteral("pocatecni_stav"), format_castka(obraty.pocatecni_stav));
    return sestava;
}

Vysledek<Sestava> sestava_pohybu_uctu(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int su, int au)
{
    ZKUS_PRIRAD(const double pocatecni_stav, zustatek_uctu(db, su, au, rok));
    ZKUS_PRIRAD(Sestava sestava,
                sestava_seznamu(db, slozka_sablon, QStringLiteral("uc_pohyby.html"),
                                sloupce_pohybu + QStringLiteral("WHERE ROK = ? AND SU = ? AND AU = ? "
                                                                "ORDER BY MESIC, ZUCTOVANO, DOKLAD, ID"),
                                {rok, su, au}, {}, rok));
    sestava.nastav_promennou(QStringLiteral("ucet"), QStringLiteral("%1/%2").arg(su).arg(au));
    sestava.nastav_promennou(QStringLiteral("pocatecni_stav"), format_castka(pocatecni_stav));
    return sestava;
}

Vysledek<Sestava> sestava_pokladni_knihy(const QSqlDatabase& db, const QString& slozka_sablon, int rok, int mesic_od,
                                         int mesic_do, std::optional<int> au)
{
    QVariantList hodnoty{mesic_od, mesic_do, rok};
    // The main query binds the months, the year and then the optional AU, in the order its
    // conditions appear.
    QString podminka = QStringLiteral("WHERE MESIC >= ? AND MESIC <= ? AND ROK = ? AND SU = 211");
    if (au) {
        podminka += QStringLiteral(" AND AU = ?");
        hodnoty << *au;
    }
    // The balance the book starts from: the opening entries, earlier years and the months
    // of the year before the first one printed.
    QSqlQuery dotaz(db);
    // Here AU comes before the year conditions in the SQL text, so its value is bound first. For
    // example, rok 2023 with mesic_od 4 sums every earlier year plus the months of 2023 below 4.
    dotaz.prepare(QStringLiteral("SELECT COALESCE(SUM(KC_MD), 0) - COALESCE(SUM(KC_DAL), 0) FROM UCTOVANO "
                                 "WHERE SU = 211%1 AND (ROK < ? OR (ROK = ? AND MESIC < ?))")
                      .arg(au ? QStringLiteral(" AND AU = ?") : QString()));
    if (au)
        dotaz.addBindValue(*au);
    for (const QVariant& h : QVariantList{rok, rok, mesic_od})
        dotaz.addBindValue(h);
    if (!dotaz.exec() || !dotaz.next())
        return chyba_db(dotaz.lastError());
    const double pocatecni_stav = zaokrouhli_na_halere(dotaz.value(0).toDouble());
    // Finishing the balance query releases its result before sestava_seznamu runs its own query on
    // the same connection.
    dotaz.finish();
    ZKUS_PRIRAD(Sestava sestava,
                sestava_seznamu(db, slozka_sablon, QStringLiteral("uc_pokladni_kniha.html"),
                                QStringLiteral("SELECT * FROM UCTOVANO ") + podminka +
                                    QStringLiteral(" ORDER BY MESIC, ZUCTOVANO, DOKLAD, ID"),
                                hodnoty, {}, rok));
    sestava.nastav_promennou(QStringLiteral("pocatecni_stav"), format_castka(pocatecni_stav));
    // Months 4 to 6 of 2023 print as "4–6/2023"; without an AU, the account is shown as just
    // "211".
    sestava.nastav_promennou(QStringLiteral("obdobi"), QStringLiteral("%1–%2/%3").arg(mesic_od).arg(mesic_do).arg(rok));
    sestava.nastav_promennou(QStringLiteral("ucet"), au ? QStringLiteral("211/%1").arg(*au) : QStringLiteral("211"));
    return sestava;
}
