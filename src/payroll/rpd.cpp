/*
 * Works over the RPD table, whose twelve FOND columns each hold one month as a ';'-joined text of
 * day values. Reading turns each column into exactly 31 values through rozloz_fond; writing joins
 * them back with spoj_fond once chyby_rpd has accepted the schedule. The day helpers label each
 * day from its date and from the holiday set that svatky_roku gathers. The minute totals and the
 * checks both go through minuty_z_textu, so any value the checks accept is one the totals can
 * count.
 */
#include "payroll/rpd.h"

#include "core/kalendar.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Month 1 maps to FOND1 and month 12 to FOND12.
QString sloupec_fondu(int mesic)
{
    return QStringLiteral("FOND%1").arg(mesic);
}

Rpd z_dotazu(const QSqlQuery& q)
{
    Rpd rpd;
    rpd.id = q.value(QStringLiteral("ID")).toInt();
    rpd.rok = q.value(QStringLiteral("ROK")).toInt();
    rpd.cislo = q.value(QStringLiteral("CISLO")).toInt();
    rpd.nazev = q.value(QStringLiteral("NAZEV")).toString();
    for (int m = 1; m <= 12; ++m)
        rpd.fondy[m - 1] = rozloz_fond(q.value(sloupec_fondu(m)).toString());
    return rpd;
}

// podminka is fixed text supplied by the two callers below, while the values are bound. ORDER BY
// ID makes the first row the lowest ID when several match, and only that row is read.
Vysledek<Rpd> jeden_rpd(const QSqlDatabase& db, const QString& podminka, const QVariantList& hodnoty,
                        const QString& nenalezen)
{
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM RPD WHERE ") + podminka + QStringLiteral(" ORDER BY ID"));
    for (const QVariant& h : hodnoty)
        q.addBindValue(h);
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    if (!q.next())
        return Chyba{nenalezen};
    Rpd rpd = z_dotazu(q);
    q.finish(); // the shared read commits when it goes, and a commit closes open cursors
    return rpd;
}

} // namespace

QStringList rozloz_fond(const QString& text)
{
    // Example: "8:00; 7:30;" splits into three items, trimmed to "8:00", "7:30" and "". The list
    // is then grown to 31, and every empty item, the third included, becomes "0:00".
    QStringList hodnoty = text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    for (QString& h : hodnoty)
        h = h.trimmed();
    // resize cuts a longer list down to 31 and pads a shorter one with empty strings, which the
    // next loop then fills.
    hodnoty.resize(dni_fondu);
    for (QString& h : hodnoty)
        if (h.isEmpty())
            h = nulovy_fond;
    return hodnoty;
}

QString spoj_fond(const QStringList& hodnoty)
{
    // No trimming or padding happens here, so a list from rozloz_fond joins back into a text that
    // reads the same again.
    return hodnoty.join(QLatin1Char(';'));
}

Rpd prazdny_rpd(int rok, int cislo)
{
    // id stays 0, so uloz_rpd inserts this schedule as a new row.
    Rpd rpd;
    rpd.rok = rok;
    rpd.cislo = cislo;
    rpd.fondy.fill(QStringList(dni_fondu, nulovy_fond));
    return rpd;
}

Vysledek<QSet<QDate>> svatky_roku(const QSqlDatabase& db, int rok)
{
    QSet<QDate> svatky;
    // The computed holidays come first, then the codebook's dates within the year; since these go
    // into a set, a date found both ways is held once.
    for (QDate d(rok, 1, 1); d.isValid() && d.year() == rok; d = d.addDays(1))
        if (je_svatek(d))
            svatky.insert(d);
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DATUM FROM SVATKY WHERE DATUM BETWEEN ? AND ?"));
    q.addBindValue(QDate(rok, 1, 1));
    q.addBindValue(QDate(rok, 12, 31));
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    while (q.next())
        svatky.insert(q.value(0).toDate());
    return svatky;
}

DenRpd den_rpd(int rok, int mesic, int den, const QSet<QDate>& svatky)
{
    const QDate datum(rok, mesic, den);
    // Example: day 31 of April or day 30 of February is not a valid QDate and gets the "======"
    // row, as does any day in a year before 1900.
    if (rok < 1900 || !datum.isValid())
        return {DenRpd::Druh::Neexistuje, QStringLiteral("======")};
    const QString nazev = nazev_dne(datum).toLower();
    // Holidays are checked before the weekday, so a holiday falling on a Saturday counts as
    // Svatek.
    if (svatky.contains(datum))
        return {DenRpd::Druh::Svatek, nazev};
    return {datum.dayOfWeek() >= 6 ? DenRpd::Druh::Vikend : DenRpd::Druh::Pracovni, nazev};
}

bool prepsat_den(const DenRpd& den, const QString& hodnota, bool i_volne, bool i_vyplnene)
{
    if (den.druh == DenRpd::Druh::Neexistuje)
        return false;
    // Example: a Sunday holding "8:00" is both free and filled, so it is overwritten only when
    // both flags are set. A working day holding " 0:00 " trims to "0:00" and is always taken.
    const bool volny = den.druh != DenRpd::Druh::Pracovni;
    const bool vyplneny = hodnota.trimmed() != nulovy_fond;
    return (!volny || i_volne) && (!vyplneny || i_vyplnene);
}

std::optional<QString> chyba_hodnoty(int mesic, int den, const QString& hodnota)
{
    // Anything minuty_z_textu accepts is not an error, so this check and the totals agree on every
    // value.
    if (minuty_z_textu(hodnota))
        return std::nullopt;
    return QStringLiteral("Den %1. (%2): „%3“ není doba ve tvaru hodiny:minuty (např. 8:00).")
        .arg(den)
        .arg(nazev_mesice(mesic), hodnota);
}

Vysledek<int> minuty_mesice(const Rpd& rpd, int mesic)
{
    int soucet = 0;
    const QStringList& fond = rpd.fondy.at(mesic - 1);
    // mesic must be 1 to 12. Example: twenty days of "8:00" with the rest at "0:00" give 20 × 480
    // = 9600 minutes.
    for (int d = 1; d <= fond.size(); ++d) {
        const auto minuty = minuty_z_textu(fond.at(d - 1));
        // chyba_hodnoty fails for exactly the value minuty_z_textu has just refused, so the
        // optional it returns always holds a message here.
        if (!minuty)
            return Chyba{*chyba_hodnoty(mesic, d, fond.at(d - 1))};
        soucet += *minuty;
    }
    return soucet;
}

Vysledek<int> minuty_roku(const Rpd& rpd)
{
    int soucet = 0;
    for (int m = 1; m <= 12; ++m) {
        // The first month with a malformed value ends the sum, and its complaint is returned.
        ZKUS_PRIRAD(const int mesic, minuty_mesice(rpd, m));
        soucet += mesic;
    }
    return soucet;
}

QStringList chyby_rpd(const Rpd& rpd, const QString& text_cisla)
{
    QStringList chyby;
    if (rpd.nazev.trimmed().isEmpty())
        chyby << QStringLiteral("Údaj <Název> musí být vyplněn.");
    // text_cisla is the number as it was typed, so this check looks at the text rather than at an
    // int.
    if (text_cisla.trimmed() == QLatin1String("0"))
        chyby << QStringLiteral("Číslo musí být > 0.");
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= rpd.fondy.at(m - 1).size(); ++d)
            if (const auto chyba = chyba_hodnoty(m, d, rpd.fondy.at(m - 1).at(d - 1)))
                chyby << *chyba;
    return chyby;
}

SqlPrikaz prikaz_rpd(const QString& nazev, std::optional<int> rok)
{
    QList<Podminka> podminky;
    // An empty name or a missing year adds no condition; with neither, the list holds every
    // schedule, newest year first.
    if (!nazev.isEmpty())
        podminky << obsahuje(QStringLiteral("NAZEV"), nazev);
    if (rok)
        podminky << porovnani(QStringLiteral("ROK"), QStringLiteral("="), *rok);
    return sestav_prikaz(QStringLiteral("SELECT * FROM RPD"), podminky, QStringLiteral("ORDER BY ROK DESC, CISLO"));
}

Vysledek<int> dalsi_cislo_rpd(const QSqlDatabase& db)
{
    // The highest number is taken across all years, not just one, so the next number repeats no
    // year's number.
    ZKUS_PRIRAD(const int nejvyssi, max_hodnota(db, QStringLiteral("RPD"), QStringLiteral("CISLO")));
    return nejvyssi + 1;
}

Vysledek<Rpd> nacti_rpd(const QSqlDatabase& db, int id)
{
    return jeden_rpd(db, QStringLiteral("ID=?"), {id}, QStringLiteral("Pracovní kalendář už neexistuje."));
}

Vysledek<Rpd> najdi_rpd(const QSqlDatabase& db, int cislo, int rok)
{
    return jeden_rpd(db, QStringLiteral("CISLO=? AND ROK=?"), {cislo, rok},
                     QStringLiteral("Pracovní kalendář číslo %1 na rok %2 neexistuje.").arg(cislo).arg(rok));
}

Vysledek<int> uloz_rpd(const QSqlDatabase& db, const Rpd& rpd)
{
    // The number reaches the check as its decimal text. Only the first complaint is returned, and
    // nothing is written.
    if (const QStringList chyby = chyby_rpd(rpd, QString::number(rpd.cislo)); !chyby.isEmpty())
        return Chyba{chyby.first()};
    QVariantMap hodnoty{{QStringLiteral("CISLO"), rpd.cislo},
                        {QStringLiteral("ROK"), rpd.rok},
                        {QStringLiteral("NAZEV"), rpd.nazev}};
    for (int m = 1; m <= 12; ++m)
        hodnoty.insert(sloupec_fondu(m), spoj_fond(rpd.fondy.at(m - 1)));
    // An ID of 0 or less inserts and returns the new row's ID. Otherwise the row with that ID is
    // updated and the same ID comes back.
    if (rpd.id <= 0)
        return vloz_zaznam(db, QStringLiteral("RPD"), hodnoty);
    ZKUS(oprav_zaznam(db, QStringLiteral("RPD"), rpd.id, hodnoty));
    return rpd.id;
}

QStringList dny_rpd(const Rpd& rpd)
{
    QStringList radky;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= dni_fondu; ++d)
            if (const QDate datum(rpd.rok, m, d); datum.isValid())
                radky << datum.toString(QStringLiteral("d.M.yyyy")) + QLatin1Char('=') + rpd.fondy.at(m - 1).at(d - 1);
    return radky;
}
