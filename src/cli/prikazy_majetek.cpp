/*
 * Property register commands. majetek seznam runs the list query for small (--dhim) or long-term
 * (--him) property, optionally for one cost centre, and prints each row as FIELD=value pairs.
 * majetek predpis prints the posting prescription of one month with debit and credit accounts,
 * centre, vy and amount, passing the company's accounting year from the system values along.
 * Whole-number options pass through v_rozsahu, which turns a missing or out-of-range value into a
 * usage error.
 */
#include "cli/prikazy_majetek.h"

#include "cli/prikaz.h"
#include "core/datovy_paket.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/prostredi.h"
#include "property/ddm.h"
#include "property/him.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A whole number option that must lie in the range, else wrong usage naming the field.
std::optional<int> v_rozsahu(const Volani& volani, const char* volba, int od, int do_)
{
    // The fallback od - 1 lies just below the range, so a missing option fails the same check as a
    // bad one; e.g. a missing --mesic yields 0, outside 1-12.
    const int hodnota = volani.argumenty.cislo(QString::fromLatin1(volba), od - 1);
    return hodnota >= od && hodnota <= do_ ? std::optional<int>(hodnota) : std::nullopt;
}

// "FIELD=value; …": the month and year of entry (the fourth and fifth columns of both lists)
// as the date of its first day, amounts with two decimals, the rest as stored.
QString radek_seznamu(const QSqlQuery& dotaz)
{
    // Zero-based columns 3 and 4 hold the month and year of entry; the year is folded into
    // ZARAZENO and never printed on its own, so month 7 gives "ZARAZENO=1.7.<year>".
    constexpr int mesic = 3, rok = 4;
    const QSqlRecord zaznam = dotaz.record();
    QStringList casti;
    for (int i = 0; i < zaznam.count(); ++i) {
        const QVariant hodnota = dotaz.value(i);
        if (i == mesic)
            casti << QStringLiteral("ZARAZENO=1.%1.%2").arg(hodnota.toInt()).arg(dotaz.value(rok).toInt());
        else if (i != rok)
            casti << zaznam.fieldName(i) + QLatin1Char('=')
                         + (zaznam.field(i).metaType().id() == QMetaType::Double ? castka(hodnota.toDouble())
                                                                                 : hodnota.toString());
    }
    return casti.join(QStringLiteral("; "));
}

} // namespace

int majetek_seznam(Volani& volani)
{
    const bool dhim = volani.argumenty.ma(QStringLiteral("--dhim")), him = volani.argumenty.ma(QStringLiteral("--him"));
    // Both options set or both missing is wrong usage.
    if (dhim == him)
        return volani.pouziti(QStringLiteral("Zadejte právě jednu z voleb --dhim a --him."));
    std::optional<int> stredisko;
    if (volani.argumenty.ma(QStringLiteral("--stredisko"))) {
        stredisko = v_rozsahu(volani, "--stredisko", 0, 99);
        if (!stredisko)
            return volani.pouziti(QStringLiteral("Středisko musí být v rozmezí 0-99."));
    }
    const SqlPrikaz prikaz = prikaz_seznamu(dhim ? DruhMajetku::Drobny : DruhMajetku::Dlouhodoby, stredisko);
    QSqlQuery dotaz(volani.spojeni().db());
    // The rows are read once in order, so forward-only lets QSqlQuery skip caching them.
    dotaz.setForwardOnly(true);
    dotaz.prepare(prikaz.text);
    // Bound values are positional and go in the order prikaz_seznamu listed them.
    for (const QVariant& hodnota : prikaz.hodnoty)
        dotaz.addBindValue(hodnota);
    if (!dotaz.exec())
        return volani.selhani(chyba_db(dotaz.lastError()).text);
    while (dotaz.next())
        volani.vystup << radek_seznamu(dotaz) << "\n";
    return 0;
}

int majetek_predpis(Volani& volani)
{
    const auto rok = v_rozsahu(volani, "--rok", 1900, 3000);
    if (!rok)
        return volani.pouziti(QStringLiteral("Rok musí být v rozmezí 1900-3000."));
    const auto mesic = v_rozsahu(volani, "--mesic", 1, 12);
    if (!mesic)
        return volani.pouziti(QStringLiteral("Měsíc musí být v rozmezí 1-12."));
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto ucetni_rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!ucetni_rok)
        return volani.selhani(ucetni_rok.chyba());
    // The asked-for year and month and the accounting year all go to predpis_mesice; this command
    // does not require them to match.
    const auto radky = predpis_mesice(db, *rok, *mesic, ucetni_rok->text.toInt());
    if (!radky)
        return volani.selhani(radky.chyba());
    for (const RadekPredpisu& r : *radky)
        volani.vystup << QStringLiteral("MD=%1/%2 ST=%3 VY=%4; DAL=%5/%6 ST=%7 VY=%8; CASTKA=%9")
                             .arg(r.md_su, 3, 10, QLatin1Char('0'))
                             .arg(r.md_au, 3, 10, QLatin1Char('0'))
                             .arg(r.md_st)
                             .arg(r.md_vy)
                             .arg(r.dal_su, 3, 10, QLatin1Char('0'))
                             .arg(r.dal_au, 3, 10, QLatin1Char('0'))
                             .arg(r.dal_st)
                             .arg(r.dal_vy)
                             .arg(castka(r.castka))
                      << "\n";
    return 0;
}
