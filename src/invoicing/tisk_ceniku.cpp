/*
 * Puts together the price-list print in this order: the choice lists, the default parameters, the
 * checks, the SQL statement over the cards, the per-group sums and the finished report with its
 * variables. sestava_tisku_ceniku rejects bad parameters before it touches the database. It then
 * runs prikaz_tisku_ceniku through the template, sums the resulting cards per SKUPINA with
 * soucty_skupin, and adds the cards a second time as the groups' detail. The seven lines are
 * indexed 0..6 in rozsahy, sloupce_radku and radky_tisku_ceniku, so these must stay aligned.
 * p.zustatek picks from both volby_zustatku and podminky_zustatku, and p.stav picks both the
 * caption in volby_cen and the price level.
 */
#include "invoicing/tisk_ceniku.h"

#include "core/cisla.h"
#include "core/pole_detailu.h"
#include "core/zaokrouhleni.h"
#include "db/transakce.h"
#include "invoicing/sklad.h"
#include "report/datova_sada.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QHash>

// These captions are index-aligned with podminky_zustatku, and p.zustatek selects from both lists.
const QStringList& volby_zustatku()
{
    static const QStringList v{QStringLiteral("Všechny"), QStringLiteral("Nenulové"), QStringLiteral("Nulové"),
                               QStringLiteral("Záporné")};
    return v;
}

// The empty first entry ("Všechny") is skipped in prikaz_tisku_ceniku, so that choice adds no
// condition. "Záporné" matches when either the quantity or the value is negative.
const QStringList& podminky_zustatku()
{
    // A rest below a tenth of a thousandth is no stock; a card with a value but no quantity is
    // both zero and non-zero.
    static const QStringList p{
        QString(),
        QStringLiteral("(((mnozstvi < -0.0001) or (mnozstvi > 0.0001)) or ((Kcs_celkem < -0.001) or (Kcs_celkem > 0.001)))"),
        QStringLiteral("(((mnozstvi > -0.0001) and (mnozstvi < 0.0001)) or ((Kcs_celkem > -0.001) and (Kcs_celkem < 0.001)))"),
        QStringLiteral("(mnozstvi < -0.0001 or Kcs_celkem < -0.001)")};
    return p;
}

// Index-aligned with sloupce_radku and rozsahy. The captions also appear in error messages and in
// the report variable soucet_po.
const QStringList& radky_tisku_ceniku()
{
    static const QStringList r{QStringLiteral("1. Sklad"),        QStringLiteral("2. Mat. skupina"),
                               QStringLiteral("3. Nomenklatura"), QStringLiteral("4. Název"),
                               QStringLiteral("5. Množství"),     QStringLiteral("6. Skladová cena"),
                               QStringLiteral("7. Celkem Kč")};
    return r;
}

const QStringList& volby_cen()
{
    static const QStringList v{QStringLiteral("Skladové ceny"), QStringLiteral("Prodejní ceny A"),
                               QStringLiteral("Prodejní ceny B"), QStringLiteral("Prodejní ceny C")};
    return v;
}

// p.typ indexes this list. 1 hides the report's "karty" band while keeping the sums.
const QStringList& volby_typu()
{
    static const QStringList v{QStringLiteral("Karty a součty"), QStringLiteral("Jen součty")};
    return v;
}

namespace {

// The column of each line in the cards' query.
const char* const sloupce_radku[] = {"SKLAD", "MAT_SK", "NOMENKLATURA", "NAZEV", "MNOZSTVI", "CENA_SKLADOVA", "KCS_CELKEM"};

// Indices 2 and 3 (Nomenklatura, Název) are text. Their bounds are compared as text and never
// checked as numbers.
bool textovy(int radek)
{
    return radek == 2 || radek == 3;
}

// A line number 1..7 as typed; none otherwise.
std::optional<int> cislo_radku(const QString& text)
{
    // The result is zero-based: "3" gives 2 and " 7 " gives 6, while "0", "8", "abc" and an empty
    // string give none.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 7 ? std::optional<int>(n - 1) : std::nullopt;
}

QDate den_rekonstrukce(const ParametryTiskuCeniku& p, const QDate& konec_roku)
{
    // Only the trimmed text is tested, so a blank date means the year end. Validity is checked
    // beforehand in chyby_tisku_ceniku, and only when rekonstrukce is set.
    return p.ke_dni.trimmed().isEmpty() ? konec_roku : datum_pole(p.ke_dni.trimmed());
}

} // namespace

ParametryTiskuCeniku vychozi_tisk_ceniku()
{
    // The text lines (indices 2 and 3) keep empty bounds, and the sums line stays empty.
    ParametryTiskuCeniku p;
    p.rozsahy[0] = {QStringLiteral("0"), QStringLiteral("99")};
    p.rozsahy[1] = {QStringLiteral("0"), QStringLiteral("99")};
    for (int i = 4; i < 7; ++i)
        p.rozsahy[i] = {QStringLiteral("0"), QStringLiteral("999999999")};
    p.trideni = QStringLiteral("1");
    return p;
}

QStringList chyby_tisku_ceniku(const ParametryTiskuCeniku& p)
{
    QStringList chyby;
    for (int i = 0; i < 7; ++i) {
        if (textovy(i))
            continue;
        // A break follows the first bad bound of a numeric line, so each line yields at most one
        // message. With "x" and "y" as the bounds, only "x" is reported.
        for (const QString& mez : {p.rozsahy[i].od, p.rozsahy[i].do_})
            if (!mez.trimmed().isEmpty() && !je_float(mez.trimmed())) {
                chyby << QStringLiteral("%1: „%2“ není číslo.").arg(radky_tisku_ceniku()[i], mez.trimmed());
                break;
            }
    }
    // The sort line is required. The sums line may be empty, but if given it must name a line.
    if (!cislo_radku(p.trideni))
        chyby << QStringLiteral("Řádek třídění musí být 1 až 7.");
    if (!p.soucty.trimmed().isEmpty() && !cislo_radku(p.soucty))
        chyby << QStringLiteral("Řádek součtů musí být 1 až 7 nebo prázdný.");
    if (p.rekonstrukce && !p.ke_dni.trimmed().isEmpty() && !datum_pole(p.ke_dni.trimmed()).isValid())
        chyby << QStringLiteral("Datum rekonstrukce „%1“ neexistuje.").arg(p.ke_dni.trimmed());
    return chyby;
}

SqlPrikaz prikaz_tisku_ceniku(const ParametryTiskuCeniku& p, int vydej_zacina, const QDate& konec_roku)
{
    // The prices printed come under one name whichever level they are.
    const QString hladina = QStringList{QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.value(p.stav);
    const QString ceny = hladina.isEmpty()
        ? QStringLiteral("C.CENA_SKLADOVA AS CENA_BEZ_DPH, CAST(NULL AS DECIMAL(13,4)) AS DPH, "
                         "CAST(NULL AS DECIMAL(13,4)) AS CENA_S_DPH")
        : QStringLiteral("C.PRODEJNI_CENA_BEZ_DPH_%1 AS CENA_BEZ_DPH, C.DPH_%1 AS DPH, C.PRODEJNI_CENA_S_DPH_%1 AS CENA_S_DPH")
              .arg(hladina);
    SqlPrikaz vnitrni;
    // When rebuilding, karty_ke_dni supplies each card's quantity and value at the date. Its text
    // becomes a subquery and its parameters stay in vnitrni.hodnoty. The LEFT JOIN keeps cards
    // that have no CENIK row, with NULL prices.
    if (p.rekonstrukce) {
        vnitrni = karty_ke_dni(vydej_zacina, den_rekonstrukce(p, konec_roku), std::nullopt);
        vnitrni.text = QStringLiteral("SELECT S.SKLAD, S.MAT_SK, S.NOMENKLATURA, S.NAZEV, S.MJ, S.MNOZSTVI, C.CENA_SKLADOVA, "
                                      "S.HODNOTA AS KCS_CELKEM, %1 FROM (%2) S LEFT JOIN CENIK C "
                                      "ON C.SKLAD = S.SKLAD AND C.NOMENKLATURA = S.NOMENKLATURA")
                           .arg(ceny, vnitrni.text);
    } else {
        // Without rebuilding the inner statement has no parameters.
        vnitrni.text = QStringLiteral("SELECT C.SKLAD, C.MAT_SK, C.NOMENKLATURA, C.NAZEV, C.MJ, C.MNOZSTVI, C.CENA_SKLADOVA, "
                                      "C.KCS_CELKEM, %1 FROM CENIK C")
                           .arg(ceny);
    }
    const std::optional<int> soucet = cislo_radku(p.soucty);
    const int trideni = cislo_radku(p.trideni).value_or(0);
    // SKUPINA is the summed line cast to text, so every group key has one type. Without sums every
    // card gets '' and they all form one group, the grand total.
    const QString skupina = soucet ? QStringLiteral("CAST(K.%1 AS VARCHAR(30))").arg(QLatin1String(sloupce_radku[*soucet]))
                                   : QStringLiteral("CAST('' AS VARCHAR(30))");
    QList<Podminka> podminky;
    for (int i = 0; i < 7; ++i) {
        // Conditions go on the outer alias K, so the same filters work over either inner
        // statement.
        const QString sloupec = QStringLiteral("K.") + QLatin1String(sloupce_radku[i]);
        const QString od = p.rozsahy[i].od.trimmed(), do_ = p.rozsahy[i].do_.trimmed();
        if (textovy(i)) {
            if (!od.isEmpty())
                podminky << porovnani(sloupec, QStringLiteral(">="), od);
            // The upper bound takes in whatever begins with it: "Kl" reaches "Klíč".
            if (!do_.isEmpty())
                podminky << Podminka{QStringLiteral("(%1 <= ? OR %1 STARTING WITH ?)").arg(sloupec), {do_, do_}};
        } else {
            // A bound wider than the column (999 999 999 over a quantity of six digits) would
            // overflow a parameter typed after the column.
            if (!od.isEmpty())
                podminky << Podminka{sloupec + QStringLiteral(" >= CAST(? AS DOUBLE PRECISION)"), {text_na_float(od)}};
            if (!do_.isEmpty())
                podminky << Podminka{sloupec + QStringLiteral(" <= CAST(? AS DOUBLE PRECISION)"), {text_na_float(do_)}};
        }
    }
    if (const QString zustatek = podminky_zustatku().value(p.zustatek); !zustatek.isEmpty())
        podminky << Podminka{zustatek, {}};
    // Sorting by the summed line first keeps each group's cards together, which soucty_skupin's
    // first-seen order depends on. NOMENKLATURA breaks ties. For example, soucty "2" and trideni
    // "4" give ORDER BY K.MAT_SK, K.NAZEV, K.NOMENKLATURA.
    QString razeni = QStringLiteral("ORDER BY ");
    if (soucet)
        razeni += QStringLiteral("K.%1, ").arg(QLatin1String(sloupce_radku[*soucet]));
    razeni += QStringLiteral("K.%1, K.NOMENKLATURA").arg(QLatin1String(sloupce_radku[trideni]));
    SqlPrikaz vysledek = sestav_prikaz(
        QStringLiteral("SELECT %1 AS SKUPINA, K.* FROM (%2) K").arg(skupina, vnitrni.text), podminky, razeni);
    // The inner statement's placeholders sit in the FROM clause, ahead of the WHERE conditions
    // added by sestav_prikaz, so its values must come first.
    vysledek.hodnoty = vnitrni.hodnoty + vysledek.hodnoty;
    return vysledek;
}

DatovaSada soucty_skupin(const DatovaSada& karty)
{
    // Quantity is summed to 3 decimals, the value to 2, and POCET counts the cards in each group.
    DatovaSada skupiny(QStringLiteral("Skupiny"), {{QStringLiteral("SKUPINA"), DruhPole::Text, 0},
                                                   {QStringLiteral("MNOZSTVI"), DruhPole::Desetinne, 3},
                                                   {QStringLiteral("KCS_CELKEM"), DruhPole::Desetinne, 2},
                                                   {QStringLiteral("POCET"), DruhPole::CeleCislo, 0}});
    const int skupina = karty.index_pole(QStringLiteral("SKUPINA"));
    const int mnozstvi = karty.index_pole(QStringLiteral("MNOZSTVI"));
    const int kc = karty.index_pole(QStringLiteral("KCS_CELKEM"));
    // QHash has no order, so poradi records each key when it first appears. With sorted cards this
    // is the print order.
    QStringList poradi;
    QHash<QString, std::array<double, 3>> soucty;
    for (qsizetype r = 0; r < karty.pocet(); ++r) {
        const QString klic = karty.hodnota(r, skupina).toString();
        if (!soucty.contains(klic))
            poradi << klic;
        auto& s = soucty[klic];
        s[0] += karty.hodnota(r, mnozstvi).toDouble();
        s[1] += karty.hodnota(r, kc).toDouble();
        s[2] += 1;
    }
    for (const QString& klic : poradi) {
        const auto& s = soucty[klic];
        // Each sum is rounded once, at the end, so the rounding of single cards does not pile up.
        skupiny.pridej_radek({klic, zaokrouhli_na(3, false, s[0]), zaokrouhli_na(2, false, s[1]), int(s[2])});
    }
    return skupiny;
}

Vysledek<Sestava> sestava_tisku_ceniku(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok,
                                       const ParametryTiskuCeniku& p, int vydej_zacina)
{
    // All messages are joined one per line into a single error before any database access.
    if (const QStringList chyby = chyby_tisku_ceniku(p); !chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    const QDate konec_roku(ucetni_rok, 12, 31);
    const SqlPrikaz karty = prikaz_tisku_ceniku(p, vydej_zacina, konec_roku);
    // cteni lives until the function returns, so the reads done by sestava_seznamu happen while it
    // exists.
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(Sestava sestava, sestava_seznamu(db, slozka_sablon, QStringLiteral("za_tisk_ceniku"), karty.text,
                                                 karty.hodnoty, QString(), ucetni_rok));
    // The groups with their cards: the cards once more, as the groups' detail.
    const DatovaSada* vsechny = sestava.sada(sestava.sablona().nazev_sady());
    if (!vsechny)
        return Chyba{QStringLiteral("Šablona tisku ceníku nemá sadu karet.")};
    DatovaSada skupiny = soucty_skupin(*vsechny);
    // A renamed copy of the cards becomes the detail of "Skupiny", joined SKUPINA to SKUPINA. The
    // original set stays in the report.
    DatovaSada karty_skupin = *vsechny;
    karty_skupin.prejmenuj(QStringLiteral("KartySkupiny"));
    sestava.pridej_sadu(std::move(skupiny));
    ZKUS(sestava.pridej_detail(std::move(karty_skupin), QStringLiteral("Skupiny"), QStringLiteral("SKUPINA"),
                               QStringLiteral("SKUPINA")));
    const std::optional<int> soucet = cislo_radku(p.soucty);
    // A blank title prints as "Ceník".
    sestava.nastav_promennou(QStringLiteral("nadpis"), p.nadpis.trimmed().isEmpty() ? QStringLiteral("Ceník") : p.nadpis.trimmed());
    sestava.nastav_promennou(QStringLiteral("ceny"), volby_cen().value(p.stav));
    sestava.nastav_promennou(QStringLiteral("rekonstrukce"),
                             p.rekonstrukce ? QStringLiteral("Stav ke dni ")
                                                  + den_rekonstrukce(p, konec_roku).toString(QStringLiteral("d.M.yyyy"))
                                            : QString());
    sestava.nastav_promennou(QStringLiteral("soucet_po"), soucet ? radky_tisku_ceniku()[*soucet] : QString());
    // "Jen součty" (typ 1) only hides the band; the cards are still read and summed.
    sestava.skryj(QStringLiteral("karty"), p.typ == 1);
    return sestava;
}
