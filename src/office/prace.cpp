/*
 * Builds the SQL that lists and prints a partner's rows of PRACE, writes single rows through
 * zapis_v_transakci, checks whether a partner has any row, and assembles the "prace" report.
 * parametry turns a value map into nine statement values in one fixed order. The INSERT puts
 * ID_ADR before them and the UPDATE puts ID after them, so both statements depend on that order.
 * The report fills three data sets: the print query, the partner's ADRESY row and the company
 * data.
 */
#include "office/prace.h"

#include "core/zaokrouhleni.h"
#include "db/sql_pomocnici.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The columns a record is written with, in the order of the statements' parameters.
QVariantList parametry(const QVariantMap& h)
{
    // Hours are rounded to two places. A key missing from the map gives an invalid QVariant, which
    // converts to 0.0, so an empty amount is stored as 0.
    const auto hodin = [&h](const char* sloupec) { return zaokrouhli_na(2, false, h.value(QString::fromLatin1(sloupec)).toDouble()); };
    const auto km = [&h](const char* sloupec) { return h.value(QString::fromLatin1(sloupec)).toInt(); };
    const auto text = [&h](const char* sloupec) { return h.value(QString::fromLatin1(sloupec)).toString(); };
    // The order must match the column lists of both statements: DRUH, HOD, KM, HOD_UCT, KM_UCT,
    // NAZEV, POZNAMKA, DATUM, VYRIZENO.
    return {text("DRUH"),     hodin("HOD"), km("KM"), hodin("HOD_UCT"), km("KM_UCT"), text("NAZEV"), text("POZNAMKA"),
            h.value(QStringLiteral("DATUM")).toDate(), h.value(QStringLiteral("VYRIZENO")).toBool()};
}

} // namespace

SqlPrikaz prikaz_prace(int id_adresy)
{
    return {QStringLiteral("SELECT * FROM PRACE WHERE ID_ADR = ? ORDER BY DATUM DESC"), {id_adresy}};
}

SqlPrikaz prikaz_tisku_prace(int id_adresy, bool jen_nevyrizene)
{
    // The partner condition always comes first; sestav_prikaz joins the conditions. "NOT VYRIZENO"
    // takes no parameter, so its value list is empty.
    QList<Podminka> podminky{{QStringLiteral("ID_ADR = ?"), {id_adresy}}};
    if (jen_nevyrizene)
        podminky << Podminka{QStringLiteral("NOT VYRIZENO"), {}};
    // Rows with the same date are ordered by ID, so the print order stays the same from run to
    // run.
    return sestav_prikaz(QStringLiteral("SELECT * FROM PRACE"), podminky, QStringLiteral("ORDER BY DATUM, ID"));
}

Vysledek<int> pridej_praci(const QSqlDatabase& db, int id_adresy, const QVariantMap& hodnoty)
{
    // The new ID is taken from generator GEN1 inside the statement, and RETURNING ID lets the
    // result carry it. The flag is true here and false in the update and delete, whose values are
    // dropped.
    return zapis_v_transakci(db,
                  QStringLiteral("INSERT INTO PRACE (ID, ID_ADR, DRUH, HOD, KM, HOD_UCT, KM_UCT, NAZEV, POZNAMKA, DATUM, "
                                 "VYRIZENO) VALUES (GEN_ID(GEN1,1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"),
                  QVariantList{id_adresy} + parametry(hodnoty), true);
}

Stav oprav_praci(const QSqlDatabase& db, int id, const QVariantMap& hodnoty)
{
    // The row's id is appended after the nine values because it fills the trailing WHERE ID=?.
    const auto vysledek = zapis_v_transakci(db,
                                 QStringLiteral("UPDATE PRACE SET DRUH=?, HOD=?, KM=?, HOD_UCT=?, KM_UCT=?, NAZEV=?, "
                                                "POZNAMKA=?, DATUM=?, VYRIZENO=? WHERE ID=?"),
                                 parametry(hodnoty) << id, false);
    // Only the error is passed on; the value of a successful write is not used.
    if (!vysledek)
        return Chyba{vysledek.chyba()};
    return hotovo();
}

Stav smaz_praci(const QSqlDatabase& db, int id)
{
    const auto vysledek = zapis_v_transakci(db, QStringLiteral("DELETE FROM PRACE WHERE ID = ?"), {id}, false);
    if (!vysledek)
        return Chyba{vysledek.chyba()};
    return hotovo();
}

Vysledek<bool> ma_praci(const QSqlDatabase& db, int id_adresy)
{
    return existuje_zaznam(db, QStringLiteral("PRACE"), {QStringLiteral("ID_ADR = ?"), {id_adresy}});
}

Vysledek<Sestava> sestava_prace(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok, int id_adresy,
                                bool jen_nevyrizene, const QString& filtr)
{
    // A template that cannot be loaded ends the call before any query runs.
    auto sestava = Sestava::nacti(slozka_sablon, QStringLiteral("prace"));
    if (!sestava)
        return sestava;
    const SqlPrikaz dotaz = prikaz_tisku_prace(id_adresy, jen_nevyrizene);
    auto prace = nacti_sadu(db, QStringLiteral("Prace"), dotaz.text, dotaz.hodnoty);
    auto adresa = nacti_sadu(db, QStringLiteral("Adresa"), QStringLiteral("SELECT * FROM ADRESY WHERE ID = ?"), {id_adresy});
    auto firma = nacti_firmu(db);
    // All three sets are loaded before any is checked. The first failure in the order Prace,
    // Adresa, firma is the one reported.
    for (const auto* sada : {&prace, &adresa, &firma})
        if (!*sada)
            return Chyba{sada->chyba()};
    sestava->pridej_sadu(std::move(*prace));
    sestava->pridej_sadu(std::move(*adresa));
    sestava->pridej_sadu(std::move(*firma));
    // The filter text is printed only for the unsettled-only print; otherwise an empty string is
    // passed.
    nastav_spolecne_promenne(*sestava, ucetni_rok, jen_nevyrizene ? filtr : QString());
    return sestava;
}
