/*
 * Keeps a worker's monthly attendance in DOCHAZKA, with main lines (TYP 0, one per day) and
 * additional lines (TYP 1), and reads the activity codebook DOCHAZKA_CINNOSTI whose signed HODIN
 * tells worked from not-worked activities. Creating months validates the month and options, then
 * opens a transaction, reads the activity's hours, deletes the workers' old lines by runs of
 * numbers and inserts every day's main line through one prepared insert. Line edits take the texts
 * as typed in the dialog, check them and fix the hours' sign before any write. The colour table,
 * select_cinnosti and the dialog items all derive from one array.
 */
#include "payroll/dochazka.h"

#include "core/cisla.h"
#include "core/kalendar.h"
#include "core/pole_detailu.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>

namespace {

// One colour of an activity; its index in the array is the number stored in the activity's BARVA
// column.
struct Barva {
    const char16_t* nazev;
    QRgb rgb;
};
constexpr std::array<Barva, 9> barvy{{{u"Bílá", 0xFFFFFF},
                                      {u"žlutá", 0xFFFF00},
                                      {u"oranžová", 0xFF8000},
                                      {u"červená", 0xFF0000},
                                      {u"fialová", 0xFF00FF},
                                      {u"modrá", 0x0000FF},
                                      {u"zelená", 0x008000},
                                      {u"hnědá", 0x804040},
                                      {u"šedá", 0x808080}}};

// The table and its insert columns in the order that vloz_mesic and pridej_radek pass their
// values.
const QString tabulka = QStringLiteral("DOCHAZKA");
const QStringList sloupce_radku{QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("DEN"), QStringLiteral("DENN"),
                                QStringLiteral("MESIC"), QStringLiteral("TYP"), QStringLiteral("CINNOST"),
                                QStringLiteral("POZNAMKA"), QStringLiteral("HODIN")};

// The hours as DECIMAL(4,2) keeps them.
double hodiny_sloupce(double hodin)
{
    // Rounds to two decimals before storing or comparing, so the value checked is the value
    // written.
    return zaokrouhli_na(2, false, hodin);
}

Podminka mesic_pracovnika(int cislo_pracovnika, int mesic)
{
    return {QStringLiteral("CISLO_PRACOVNIKA=? AND MESIC=?"), {cislo_pracovnika, mesic}};
}

// The main lines of the month written through one prepared statement, in the caller's unit.
Vysledek<int> vloz_mesic(VkladaniZaznamu& vkladani, int cislo_pracovnika, int rok, int mesic,
                         const VolbaVytvoreni& volba, double hodin)
{
    // Month length from dni_mesice; for February 2024 this is 29, so 29 main lines are written.
    const int dni = dni_mesice(rok, mesic);
    for (int den = 1; den <= dni; ++den) {
        const QDate datum(rok, mesic, den);
        // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are Saturday and Sunday.
        const bool vikend = datum.dayOfWeek() >= 6;
        const bool s_cinnosti = vikend ? volba.vikendy : volba.pracovni_dny;
        // A day outside the chosen kinds still gets its main line, with an empty activity and 0
        // hours; TYP 0 marks it as a main line.
        ZKUS(vkladani.vloz({cislo_pracovnika, den, nazev_dne(datum), mesic, 0,
                            s_cinnosti ? volba.cinnost : QString(), QString(), s_cinnosti ? hodin : 0.0}));
    }
    return dni;
}

// Deletes the month's lines of the workers. The table has no index on the worker, so every
// statement scans it: the workers go as runs of consecutive numbers ("BETWEEN"), which a
// company's numbering mostly is, a few hundred runs a statement (the engine evaluates a long
// list value by value for every row, ten times slower than a handful of ranges).
Vysledek<int> smaz_mesice(const QSqlDatabase& db, QList<int> pracovnici, int mesic)
{
    // The list is a copy, so sorting and deduplicating it leaves the caller's list unchanged; an
    // empty list gives no runs, no statement and 0.
    std::sort(pracovnici.begin(), pracovnici.end());
    pracovnici.erase(std::unique(pracovnici.begin(), pracovnici.end()), pracovnici.end());
    QList<std::pair<int, int>> useky;
    for (const int cislo : pracovnici) {
        // A number that follows the last run's end extends it: 3,4,5,9 become the runs (3,5) and
        // (9,9).
        if (!useky.isEmpty() && useky.last().second == cislo - 1)
            useky.last().second = cislo;
        else
            useky.append({cislo, cislo});
    }
    int smazano = 0;
    // Each statement takes at most 500 runs, that is 1000 range bounds after the month parameter.
    for (qsizetype od = 0; od < useky.size(); od += 500) {
        QStringList podminky;
        QVariantList hodnoty{mesic};
        for (const auto& [prvni, posledni] : useky.mid(od, 500)) {
            podminky << QStringLiteral("CISLO_PRACOVNIKA BETWEEN ? AND ?");
            hodnoty << prvni << posledni;
        }
        // The statement reads "DELETE ... WHERE MESIC=? AND (CISLO_PRACOVNIKA BETWEEN ? AND ? OR
        // ...)", bound as month, first, last, first, last ...; for runs (3,5),(9,9) the values are
        // mesic,3,5,9,9.
        ZKUS_PRIRAD(const int pocet,
                    zapis_v_transakci(db,
                                      QStringLiteral("DELETE FROM DOCHAZKA WHERE MESIC=? AND (%1)")
                                          .arg(podminky.join(QStringLiteral(" OR "))),
                                      hodnoty, false));
        smazano += pocet;
    }
    return smazano;
}

Stav over_mesic(int rok, int mesic)
{
    // The month is checked first because QDate would also reject month 13, and the message would
    // then blame the year.
    if (mesic < 1 || mesic > 12)
        return Chyba{QStringLiteral("Měsíc musí být 1 až 12, ne %1.").arg(mesic)};
    if (!QDate(rok, mesic, 1).isValid())
        return Chyba{QStringLiteral("Rok %1 není platný.").arg(rok)};
    return hotovo();
}

} // namespace

// Any index outside 0..8 reads as "bílá".
QString nazev_barvy(int barva)
{
    return barva >= 0 && barva < int(barvy.size()) ? QString::fromUtf16(barvy[barva].nazev) : QStringLiteral("bílá");
}

QColor barva_cinnosti(int barva)
{
    return QColor(barva >= 0 && barva < int(barvy.size()) ? barvy[barva].rgb : 0xFFFFFF);
}

QStringList polozky_barev()
{
    QStringList polozky;
    for (const Barva& b : barvy) {
        QString nazev = QString::fromUtf16(b.nazev);
        // Only the first letter is raised: "žlutá" becomes "Žlutá".
        nazev[0] = nazev[0].toUpper();
        polozky << nazev;
    }
    return polozky;
}

QString select_cinnosti()
{
    // Each text cast to VARCHAR: CASE over plain literals would give CHAR padded to the longest.
    const auto text = [](const QString& t) { return QStringLiteral("CAST('%1' AS VARCHAR(20))").arg(t); };
    // The column is built from the same array, "CASE BARVA WHEN 0 THEN ... WHEN 8 THEN ... ELSE
    // ... END", so the names cannot drift from nazev_barvy.
    QString barva = QStringLiteral("CASE BARVA");
    for (int i = 0; i < int(barvy.size()); ++i)
        barva += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(text(nazev_barvy(i)));
    barva += QStringLiteral(" ELSE %1 END AS BARVA_NAZEV").arg(text(nazev_barvy(-1)));
    // An activity with 0 hours falls to the ELSE branch and reads as not worked.
    return QStringLiteral("SELECT c.*, ABS(HODIN) AS HODIN_ABS, CASE WHEN HODIN > 0 THEN %1 ELSE %2 END AS TYP, ")
               .arg(text(QStringLiteral("Odpracovaná")), text(QStringLiteral("Neodpracovaná")))
        + barva + QStringLiteral(" FROM DOCHAZKA_CINNOSTI c");
}

Vysledek<QStringList> kody_cinnosti(const QSqlDatabase& db, bool odpracovane)
{
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    // The comparisons are strict, so an activity with HODIN 0 is offered in neither list.
    if (!q.exec(QStringLiteral("SELECT CINNOST FROM DOCHAZKA_CINNOSTI WHERE HODIN%1 ORDER BY CINNOST")
                    .arg(odpracovane ? QStringLiteral(">0") : QStringLiteral("<0"))))
        return Chyba{text_chyby_db(q.lastError())};
    QStringList kody;
    while (q.next())
        kody << q.value(0).toString();
    return kody;
}

Vysledek<double> hodiny_cinnosti(const QSqlDatabase& db, const QString& kod)
{
    // Existence is checked separately so that an unknown code gets its own message rather than
    // whatever a read of a missing row returns.
    ZKUS_PRIRAD(const bool existuje, existuje_zaznam(db, QStringLiteral("DOCHAZKA_CINNOSTI"), {QStringLiteral("CINNOST=?"), {kod}}));
    if (!existuje)
        return Chyba{QStringLiteral("Činnost „%1“ není v číselníku docházkových činností.").arg(kod)};
    ZKUS_PRIRAD(const QVariant hodin,
                sql_value(db, QStringLiteral("DOCHAZKA_CINNOSTI"), QStringLiteral("HODIN"), {QStringLiteral("CINNOST=?"), {kod}}));
    // A NULL HODIN reads as 0.
    return hodiny_sloupce(hodin.toDouble());
}

QStringList chyby_cinnosti(const QString& kod, const QString& nazev, const QString& hodin)
{
    QStringList chyby;
    if (kod.trimmed().isEmpty())
        chyby << QStringLiteral("Zadejte Činnost.");
    if (nazev.trimmed().isEmpty())
        chyby << QStringLiteral("Zadejte Nazev.");
    const QString cislo = desetinna_carka(hodin.trimmed());
    // A text that is not a number stops the checks, so the range messages appear only for numbers.
    if (!je_float(cislo)) {
        chyby << QStringLiteral("Údaj „Hodin“ musí být číslo, ne „%1“.").arg(hodin.trimmed());
        return chyby;
    }
    const double h = text_na_float(cislo);
    // Both bounds are inclusive; 0 gets a separate message.
    if (h < -24 || h > 24)
        chyby << QStringLiteral("\"Hodin\" v rozmezí -24..+24");
    if (h == 0)
        chyby << QStringLiteral("Zadejte údaj \"Hodin plánováno\"");
    return chyby;
}

double ulozene_hodiny(double typovane, bool odpracovana)
{
    // The sign typed is dropped, and the kind alone decides it: -7.5 as worked is stored as 7.5,
    // 7.5 as not worked as -7.5.
    const double hodin = hodiny_sloupce(typovane < 0 ? -typovane : typovane);
    return odpracovana ? hodin : -hodin;
}

int dni_mesice(int rok, int mesic)
{
    const QDate prvni(rok, mesic, 1);
    // An invalid year or month gives 0 days, so every day later fails the range check.
    return prvni.isValid() ? prvni.daysInMonth() : 0;
}

SqlPrikaz prikaz_dochazky(int cislo_pracovnika, int mesic)
{
    // The outer join keeps lines whose activity is empty or not in the codebook, with NAZEV empty;
    // ordering by TYP puts the main line (0) before the day's additional lines.
    return sestav_prikaz(QStringLiteral("SELECT d.*, c.NAZEV FROM DOCHAZKA AS d "
                                        "LEFT OUTER JOIN DOCHAZKA_CINNOSTI AS c ON d.CINNOST = c.CINNOST"),
                         {{QStringLiteral("d.CISLO_PRACOVNIKA=? AND d.MESIC=?"), {cislo_pracovnika, mesic}}},
                         QStringLiteral("ORDER BY d.DEN, d.TYP, d.ID"));
}

Vysledek<bool> ma_dochazku(const QSqlDatabase& db, int cislo_pracovnika, int mesic)
{
    return existuje_zaznam(db, tabulka, mesic_pracovnika(cislo_pracovnika, mesic));
}

Vysledek<int> vytvor_mesic(const QSqlDatabase& db, int cislo_pracovnika, int rok, int mesic, const VolbaVytvoreni& volba)
{
    return vytvor_mesice(db, {cislo_pracovnika}, rok, mesic, volba);
}

Vysledek<int> vytvor_mesice(const QSqlDatabase& db, const QList<int>& pracovnici, int rok, int mesic,
                            const VolbaVytvoreni& volba)
{
    ZKUS(over_mesic(rok, mesic));
    if (!volba.pracovni_dny && !volba.vikendy)
        return Chyba{QStringLiteral("Zvolte pracovní dny, soboty a neděle nebo obojí.")};
    Transakce transakce(db);
    ZKUS_PRIRAD(const double hodin, hodiny_cinnosti(db, volba.cinnost));
    ZKUS(smaz_mesice(db, pracovnici, mesic));
    VkladaniZaznamu vkladani(db, tabulka, sloupce_radku);
    int radku = 0;
    QSet<int> vytvoreni;
    for (const int cislo : pracovnici) {
        // The numbers are created in the order given, and a repeated number is skipped, so the
        // count returned is lines actually written: two workers in February 2024 give 58.
        if (vytvoreni.contains(cislo))
            continue; // a number given twice gets its month once
        vytvoreni.insert(cislo);
        ZKUS_PRIRAD(const int dni, vloz_mesic(vkladani, cislo, rok, mesic, volba, hodin));
        radku += dni;
    }
    ZKUS(transakce.potvrd());
    return radku;
}

Vysledek<int> vynuluj_mesic(const QSqlDatabase& db, int cislo_pracovnika, int mesic)
{
    return smaz_mesice(db, {cislo_pracovnika}, mesic);
}

KontrolaRadku zkontroluj_radek(int rok, int mesic, const QString& den, const QString& odpracovano,
                               const QString& neodpracovano, const QString& hodin, const QString& poznamka)
{
    KontrolaRadku k;
    const int dni = dni_mesice(rok, mesic);
    bool je_den = false;
    // The day is still stored when invalid (0 if not a number); callers use the line only when
    // chyby is empty.
    const int cislo_dne = den.trimmed().toInt(&je_den);
    if (!je_den || cislo_dne < 1 || cislo_dne > dni)
        k.chyby << QStringLiteral("Den v rozmezí 1..%1").arg(dni);
    // Exactly one list must name the activity; with both chosen, the worked one is taken below.
    if (odpracovano.isEmpty() && neodpracovano.isEmpty())
        k.chyby << QStringLiteral("Vyber odpracováno nebo neodpracováno");
    if (!odpracovano.isEmpty() && !neodpracovano.isEmpty())
        k.chyby << QStringLiteral("Pouze odpracováno nebo neodpracováno");
    const QString cislo = desetinna_carka(hodin.trimmed());
    if (!je_float(cislo)) {
        k.chyby << QStringLiteral("Údaj „Hodin“ musí být číslo (např. 7,5), ne „%1“.").arg(hodin.trimmed());
    } else {
        // The hours are rounded before the range check, so 0,004 becomes 0 and is refused.
        const double h = hodiny_sloupce(text_na_float(cislo));
        if (h == 0 || h > 24 || h < -24)
            k.chyby << QStringLiteral("Hodiny 0,01..24");
        // The list the activity comes from gives the sign, as the activity's own hours have it.
        k.radek.hodin = ulozene_hodiny(h, !odpracovano.isEmpty() || neodpracovano.isEmpty());
    }
    k.radek.den = cislo_dne;
    k.radek.cinnost = odpracovano.isEmpty() ? neodpracovano : odpracovano;
    k.radek.poznamka = poznamka;
    return k;
}

Vysledek<int> pridej_radek(const QSqlDatabase& db, int cislo_pracovnika, int rok, int mesic, const RadekDochazky& radek)
{
    ZKUS(over_mesic(rok, mesic));
    // QDate rejects a day outside the month, e.g. 31 in April, before the transaction opens.
    const QDate datum(rok, mesic, radek.den);
    if (!datum.isValid())
        return Chyba{QStringLiteral("Den v rozmezí 1..%1").arg(dni_mesice(rok, mesic))};
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, tabulka, sloupce_radku);
    // Additional lines are TYP 1 and store the day name lowercased.
    ZKUS_PRIRAD(const int id, vkladani.vloz({cislo_pracovnika, radek.den, nazev_dne(datum).toLower(), mesic, 1,
                                             radek.cinnost, radek.poznamka, hodiny_sloupce(radek.hodin)}));
    ZKUS(transakce.potvrd());
    return id;
}

Stav oprav_radek(const QSqlDatabase& db, int id, int rok, int mesic, const RadekDochazky& radek)
{
    ZKUS(over_mesic(rok, mesic));
    ZKUS_PRIRAD(const QVariant typ, sql_value(db, tabulka, QStringLiteral("TYP"), {QStringLiteral("ID=?"), {id}}));
    int den = radek.den;
    // For a main line the stored day replaces the typed one.
    if (typ.toInt() == 0) {
        ZKUS_PRIRAD(const QVariant ulozeny, sql_value(db, tabulka, QStringLiteral("DEN"), {QStringLiteral("ID=?"), {id}}));
        den = ulozeny.toInt();
    }
    const QDate datum(rok, mesic, den);
    if (!datum.isValid())
        return Chyba{QStringLiteral("Den v rozmezí 1..%1").arg(dni_mesice(rok, mesic))};
    return oprav_zaznam(db, tabulka, id,
                        {{QStringLiteral("DEN"), den},
                         {QStringLiteral("DENN"), nazev_dne(datum).toLower()},
                         {QStringLiteral("CINNOST"), radek.cinnost},
                         {QStringLiteral("POZNAMKA"), radek.poznamka},
                         {QStringLiteral("HODIN"), hodiny_sloupce(radek.hodin)}});
}

Stav smaz_radek(const QSqlDatabase& db, int id)
{
    // TYP>0 in the condition makes a main line and a missing ID both delete nothing and give the
    // same refusal.
    ZKUS_PRIRAD(const int smazano, zapis_v_transakci(db, QStringLiteral("DELETE FROM DOCHAZKA WHERE ID=? AND TYP>0"), {id}, false));
    if (smazano == 0)
        return Chyba{QStringLiteral("Smazat lze jen přidaný řádek docházky, ne řádek dne.")};
    return hotovo();
}

Vysledek<QList<int>> pracovnici_v_mesici(const QSqlDatabase& db, int rok, int mesic)
{
    ZKUS(over_mesic(rok, mesic));
    const QDate prvni(rok, mesic, 1);
    const QDate nulove(1899, 12, 30); // the empty date a NULL also reads as
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CISLO FROM OS_KARTY WHERE CISLO IS NOT NULL"
                             " AND (ZAM_DO IS NULL OR ZAM_DO <= ? OR ZAM_DO >= ?)"
                             " AND (ZAM_OD IS NULL OR ZAM_OD <= ?) ORDER BY CISLO"));
    // A leaving date on or before 30.12.1899 counts as none; a worker who left on the month's
    // first day is still included.
    q.addBindValue(nulove);
    q.addBindValue(prvni);
    // The last day of the month: for May 2024, 1 May plus 30 days is 31 May.
    q.addBindValue(prvni.addDays(prvni.daysInMonth() - 1));
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    QList<int> cisla;
    while (q.next())
        cisla << q.value(0).toInt();
    return cisla;
}
