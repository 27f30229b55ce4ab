/*
 * Builds list reports from the database. nacti_sadu prepares a statement, binds positional values,
 * runs it and converts the result into a DatovaSada. sestava_nad_sadou puts together the template,
 * the main dataset obtained through a callback, the "Firma" header and the shared variables.
 * sestava_seznamu adds detail datasets that embed the same statement text and values.
 * sestava_seznamu_jen_pro_cteni checks outside text with je_jediny_select and reads it through a
 * TransakceJenProCteni. je_jediny_select scans by hand, blanking comments and quoted literals
 * before judging the first word.
 */
#include "report/sady_databaze.h"

#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <functional>

Vysledek<DatovaSada> nacti_sadu(const QSqlDatabase& db, const QString& nazev, const QString& sql,
                                const QVariantList& hodnoty)
{
    QSqlQuery dotaz(db);
    // The rows are read once, in order, by DatovaSada::z_dotazu.
    dotaz.setForwardOnly(true);
    if (!dotaz.prepare(sql))
        return Chyba{QStringLiteral("Dotaz sestavy je chybný: ") + text_chyby_db(dotaz.lastError())};
    for (const QVariant& h : hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return Chyba{QStringLiteral("Dotaz sestavy se nepodařilo provést: ") + text_chyby_db(dotaz.lastError())};
    // This check comes after exec, so it rejects a statement that ran but produced no result set.
    if (!dotaz.isSelect())
        return Chyba{QStringLiteral("Dotaz sestavy nevrací žádné řádky.")};
    return DatovaSada::z_dotazu(nazev, dotaz);
}

Vysledek<DatovaSada> nacti_firmu(const QSqlDatabase& db)
{
    return nacti_sadu(db, QStringLiteral("Firma"), QStringLiteral("select first 1 * from firma"));
}

SqlPrikaz prikaz_radku(const SqlPrikaz& seznam, int id)
{
    // Example: the list "SELECT ID, NAZEV FROM X WHERE A = ?" with [5] and id 7 gives "SELECT *
    // FROM (SELECT ID, NAZEV FROM X WHERE A = ?) radek WHERE radek.ID = ?" with [5, 7]. The id is
    // appended because its placeholder comes last.
    SqlPrikaz radek{QStringLiteral("SELECT * FROM (%1) radek WHERE radek.ID = ?").arg(seznam.text), seznam.hodnoty};
    radek.hodnoty.append(id);
    return radek;
}

namespace {

// The template, its main dataset (read by nacti under the template's name for it), the company
// header and the shared variables.
Vysledek<Sestava> sestava_nad_sadou(const QSqlDatabase& db, const QString& slozka_sablon, const QString& sablona,
                                    const std::function<Vysledek<DatovaSada>(const QString&)>& nacti,
                                    const QString& filtr, int ucetni_rok)
{
    auto sestava = Sestava::nacti(slozka_sablon, sablona);
    if (!sestava)
        return Chyba{sestava.chyba()};
    // The callback runs only after the template has loaded, because the main dataset's name comes
    // from its meta "sada".
    ZKUS_PRIRAD(DatovaSada sada, nacti(sestava->sablona().nazev_sady()));
    ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(db));
    // A year of 0 is taken from the company row's UCETNI_ROK. With no company row it stays 0, and
    // "roro" is then left empty.
    if (ucetni_rok == 0 && firma.pocet() > 0)
        ucetni_rok = firma.hodnota(0, QStringLiteral("UCETNI_ROK")).toInt();
    // The header is added first. Because pridej_sadu replaces by name, a main dataset also called
    // "Firma" would take the header's place.
    sestava->pridej_sadu(std::move(firma));
    sestava->pridej_sadu(std::move(sada));
    nastav_spolecne_promenne(*sestava, ucetni_rok, filtr);
    return sestava;
}

} // namespace

Vysledek<Sestava> sestava_seznamu(const QSqlDatabase& db, const QString& slozka_sablon, const QString& sablona,
                                  const QString& sql, const QVariantList& hodnoty, const QString& filtr, int ucetni_rok,
                                  std::optional<int> jen_id, const QList<DetailSeznamu>& detaily)
{
    // With jen_id, the main rows shrink to that one row. The same narrowed statement is then
    // embedded in every detail.
    const SqlPrikaz radky = jen_id ? prikaz_radku({sql, hodnoty}, *jen_id) : SqlPrikaz{sql, hodnoty};
    auto sestava = sestava_nad_sadou(
        db, slozka_sablon, sablona,
        [&](const QString& nazev) { return nacti_sadu(db, nazev, radky.text, radky.hodnoty); }, filtr, ucetni_rok);
    if (!sestava)
        return sestava;
    const QString nazev_sady = sestava->sablona().nazev_sady();
    for (const DetailSeznamu& d : detaily) {
        // Example: "SELECT * FROM POLOZKY WHERE ID IN (SELECT q.ID FROM (%1) q)" has %1 replaced
        // by radky.text and binds radky.hodnoty in order. The copy leaves d.sql unchanged.
        auto detail = nacti_sadu(db, d.nazev, QString(d.sql).replace(QLatin1String("%1"), radky.text), radky.hodnoty);
        if (!detail)
            return Chyba{detail.chyba()};
        // Each detail is linked to the main dataset under the template's dataset name. A missing
        // field on either side ends the report with that error.
        if (const Stav pridano = sestava->pridej_detail(std::move(*detail), nazev_sady, d.pole_detailu, d.pole_mastera);
            !pridano)
            return Chyba{pridano.chyba()};
    }
    return sestava;
}

Vysledek<Sestava> sestava_seznamu_jen_pro_cteni(const QSqlDatabase& db, const QString& slozka_sablon,
                                                const QString& sablona, const QString& sql, const QString& filtr)
{
    // The text is checked before any transaction is opened.
    ZKUS(je_jediny_select(sql));
    // cteni lasts until the function returns, and the callback runs inside sestava_nad_sadou, so
    // the main rows are read within this read-only transaction.
    TransakceJenProCteni cteni(db);
    return sestava_nad_sadou(
        db, slozka_sablon, sablona,
        [&](const QString& nazev) -> Vysledek<DatovaSada> {
            auto radky = cteni.nacti(sql);
            if (!radky)
                return Chyba{QStringLiteral("Dotaz sestavy je chybný: ") + radky.chyba()};
            return DatovaSada::z_radku(nazev, radky->sloupce, std::move(radky->radky));
        },
        filtr, 0);
}

Stav je_jediny_select(const QString& sql)
{
    // The text without comments and quoted parts, so that only the statement's own words remain.
    QString slova;
    // Set once a semicolon is seen. After it, only whitespace, comments or quoted text may follow,
    // since those branches come first; a second semicolon or any other character is refused.
    bool strednik = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar z = sql[i];
        const QChar dalsi = i + 1 < sql.size() ? sql[i + 1] : QChar();
        // The index lands on the newline and the loop's increment passes it. The comment is
        // replaced by a single space.
        if (z == u'-' && dalsi == u'-') {
            const qsizetype konec = sql.indexOf(u'\n', i);
            i = konec < 0 ? sql.size() : konec;
            slova += u' ';
        } else if (z == u'/' && dalsi == u'*') {
            const qsizetype konec = sql.indexOf(QLatin1String("*/"), i + 2);
            if (konec < 0)
                return Chyba{QStringLiteral("Dotaz obsahuje neukončený komentář.")};
            i = konec + 1;
            slova += u' ';
        } else if (z == u'\'' || z == u'"') {
            qsizetype j = i + 1;
            for (; j < sql.size(); ++j)
                if (sql[j] == z) {
                    if (j + 1 < sql.size() && sql[j + 1] == z)
                        ++j; // a doubled quote stands for itself
                    else
                        break;
                }
            if (j >= sql.size())
                return Chyba{QStringLiteral("Dotaz obsahuje neukončený text v uvozovkách.")};
            i = j;
            slova += QStringLiteral(" x ");
        } else if (z == u';') {
            if (strednik)
                return Chyba{QStringLiteral("Povolen je jen jeden příkaz SELECT.")};
            strednik = true;
        } else {
            if (strednik && !z.isSpace())
                return Chyba{QStringLiteral("Povolen je jen jeden příkaz SELECT.")};
            slova += z;
        }
    }
    const QString prvni = slova.simplified().section(u' ', 0, 0).toUpper();
    if (prvni.isEmpty())
        return Chyba{QStringLiteral("Dotaz je prázdný.")};
    if (prvni != QLatin1String("SELECT") && prvni != QLatin1String("WITH"))
        return Chyba{QStringLiteral("Povolen je jen příkaz SELECT, dotaz začíná „%1“.").arg(prvni)};
    // A generator moves outside any transaction: no rollback and no read-only transaction
    // would undo a number taken from it.
    static const QRegularExpression generator(QStringLiteral("\\bGEN_ID\\b|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The search runs on slova, so GEN_ID inside a comment or a string does not count.
    if (slova.contains(generator))
        return Chyba{QStringLiteral("Dotaz sestavy nesmí brát čísla z generátorů (GEN_ID, NEXT VALUE FOR).")};
    return hotovo();
}
