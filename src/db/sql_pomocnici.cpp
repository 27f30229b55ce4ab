#include "db/sql_pomocnici.h"

#include "db/chyba_db.h"
#include "core/seznamy.h"
#include "db/transakce.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

Chyba spatny_nazev(const QString& nazev)
{
    return Chyba{QStringLiteral("Neplatný název v dotazu: %1").arg(nazev)};
}

// Runs the statement and returns the first column of the first row (NULL when no row).
Vysledek<QVariant> jedna_hodnota(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty)
{
    QSqlQuery dotaz(db);
    if (!dotaz.prepare(sql))
        return chyba_db(dotaz.lastError());
    for (const QVariant& h : hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    return dotaz.next() ? dotaz.value(0) : QVariant();
}

QString kde(const Podminka& podminka)
{
    return podminka.text.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + podminka.text;
}

double cislo(const QVariant& hodnota)
{
    return hodnota.isNull() ? 0.0 : hodnota.toDouble();
}

} // namespace

bool je_nazev_sql(const QString& nazev)
{
    static const QRegularExpression vzor(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return vzor.match(nazev).hasMatch();
}

Vysledek<QVariant> sql_value(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                             const Podminka& podminka)
{
    if (!je_nazev_sql(tabulka) || !je_nazev_sql(sloupec))
        return spatny_nazev(tabulka + QLatin1Char('.') + sloupec);
    auto hodnota = jedna_hodnota(db, QStringLiteral("SELECT FIRST 1 %1 FROM %2%3").arg(sloupec, tabulka, kde(podminka)),
                                 podminka.hodnoty);
    if (hodnota && hodnota->isNull())
        return QVariant(0);
    return hodnota;
}

Vysledek<double> soucet_float(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                              const Podminka& podminka)
{
    if (!je_nazev_sql(tabulka) || !je_nazev_sql(sloupec))
        return spatny_nazev(tabulka + QLatin1Char('.') + sloupec);
    ZKUS_PRIRAD(const auto soucet,
                jedna_hodnota(db, QStringLiteral("SELECT SUM(%1) AS VYSLEDEK FROM %2%3").arg(sloupec, tabulka, kde(podminka)),
                              podminka.hodnoty));
    return cislo(soucet);
}

Vysledek<int> max_hodnota(const QSqlDatabase& db, const QString& tabulka, const QString& sloupec,
                          const Podminka& podminka)
{
    if (!je_nazev_sql(tabulka) || !je_nazev_sql(sloupec))
        return spatny_nazev(tabulka + QLatin1Char('.') + sloupec);
    ZKUS_PRIRAD(const QVariant maximum,
                jedna_hodnota(db, QStringLiteral("SELECT MAX(%1) AS VYSLEDEK FROM %2%3").arg(sloupec, tabulka, kde(podminka)),
                              podminka.hodnoty));
    return maximum.toInt();
}

Vysledek<int> pocet_zaznamu(const QSqlDatabase& db, const QString& tabulka, const Podminka& podminka)
{
    if (!je_nazev_sql(tabulka))
        return spatny_nazev(tabulka);
    ZKUS_PRIRAD(const auto pocet,
                jedna_hodnota(db, QStringLiteral("SELECT COUNT(*) AS POCET FROM %1%2").arg(tabulka, kde(podminka)),
                              podminka.hodnoty));
    return pocet.toInt();
}

Vysledek<bool> existuje_zaznam(const QSqlDatabase& db, const QString& tabulka, const Podminka& podminka)
{
    ZKUS_PRIRAD(const auto pocet, pocet_zaznamu(db, tabulka, podminka));
    return pocet > 0;
}

Vysledek<QString> pole_dle_klice(const QSqlDatabase& db, const QString& sloupec, const QString& tabulka,
                                 const QString& klicovy_sloupec, const QVariant& klic)
{
    if (!je_nazev_sql(tabulka) || !je_nazev_sql(sloupec) || !je_nazev_sql(klicovy_sloupec))
        return spatny_nazev(tabulka + QLatin1Char('.') + sloupec);
    ZKUS_PRIRAD(const auto hodnota,
                jedna_hodnota(db, QStringLiteral("SELECT %1 AS VRACENE_POLE FROM %2 WHERE %3 = ?").arg(sloupec, tabulka, klicovy_sloupec),
                              {klic}));
    return hodnota.isNull() ? QString() : hodnota.toString();
}

Vysledek<int> posledni_id(const QSqlDatabase& db)
{
    ZKUS_PRIRAD(const auto id,
                jedna_hodnota(db, QStringLiteral("SELECT GEN_ID(GEN1, 0) AS POSLEDNI_ID FROM RDB$DATABASE"), {}));
    return id.toInt();
}

Vysledek<double> zustatek_uctu(const QSqlDatabase& db, int su, int au, int rok)
{
    // Each side summed on its own: a line carries either debit or credit, and a NULL sum
    // of one side must not make the whole balance NULL.
    ZKUS_PRIRAD(const auto zustatek, jedna_hodnota(db, QStringLiteral(
        "SELECT COALESCE(SUM(KC_MD), 0) - COALESCE(SUM(KC_DAL), 0) AS ZUSTATEK FROM UCTOVANO "
        "WHERE SU = ? AND AU = ? AND ((MESIC = 0) OR (ROK < ?))"), {su, au, rok}));
    return cislo(zustatek);
}

Vysledek<bool> vykon_existuje(const QSqlDatabase& db, int vykon, int stredisko)
{
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT FIRST 1 STREDISKA FROM VYKONY WHERE VYKON = ?"));
    dotaz.addBindValue(vykon);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return false;
    return stredisko < 0 || cislo_v_rozsazich(stredisko, dotaz.value(0).toString());
}

QList<int> sloupce_vzorce(const QString& vzorec)
{
    QList<int> cisla;
    int znamenko = 1;
    QString cislice;
    auto uzavri = [&] {
        bool ok = false;
        const int cislo = cislice.toInt(&ok);
        if (ok)
            cisla << znamenko * cislo;
        cislice.clear();
    };
    for (const QChar c : vzorec) {
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            uzavri();
            znamenko = c == QLatin1Char('-') ? -1 : 1;
        } else if (c.isDigit()) {
            cislice += c;
        }
    }
    uzavri();
    return cisla;
}

Vysledek<double> soucet_listin_isp(const QSqlDatabase& db, int mesic_od, int mesic_do, int pracovnik,
                                   const QString& sloupce, int modul)
{
    QStringList podminky;
    QVariantList hodnoty;
    const std::pair<const char*, int> omezeni[] = {
        {"MESIC >= ?", mesic_od}, {"MESIC <= ?", mesic_do}, {"CISLO_PRACOVNIKA = ?", pracovnik}, {"MODUL = ?", modul}};
    for (const auto& [text, hodnota] : omezeni)
        if (hodnota > 0) {
            podminky << QString::fromLatin1(text);
            hodnoty << hodnota;
        }
    double celkem = 0;
    for (const int c : sloupce_vzorce(sloupce)) {
        QStringList vse = podminky;
        QVariantList vse_hodnoty = hodnoty;
        if (c != 0) {
            vse << QStringLiteral("SLOUPEC = ?");
            vse_hodnoty << std::abs(c);
        }
        const QString sql = QStringLiteral("SELECT SUM(HODNOTA) AS HODNOTA FROM LISTIN")
            + (vse.isEmpty() ? QString() : QStringLiteral(" WHERE ") + vse.join(QStringLiteral(" AND ")));
        ZKUS_PRIRAD(const auto soucet, jedna_hodnota(db, sql, vse_hodnoty));
        celkem += (c < 0 ? -1 : 1) * cislo(soucet);
    }
    return celkem;
}

Vysledek<QString> pole_pracovnika(const QSqlDatabase& db, int cislo_pracovnika, const QString& sloupec)
{
    if (!je_nazev_sql(sloupec))
        return spatny_nazev(sloupec);
    ZKUS_PRIRAD(const auto hodnota,
                jedna_hodnota(db, QStringLiteral("SELECT %1 AS POLE FROM OS_KARTY WHERE CISLO = ?").arg(sloupec),
                              {cislo_pracovnika}));
    return hodnota.toString().left(1000);
}

Vysledek<int> zapis_v_transakci(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty, bool vraci_id)
{
    Transakce transakce(db);
    int vysledek = 0;
    {
        QSqlQuery prikaz(db);
        if (!prikaz.prepare(sql))
            return chyba_db(prikaz.lastError());
        for (const QVariant& h : hodnoty)
            prikaz.addBindValue(h);
        if (!prikaz.exec())
            return chyba_db(prikaz.lastError());
        if (vraci_id && !prikaz.next())
            return Chyba{QStringLiteral("Zápis nevrátil žádný řádek.")};
        vysledek = vraci_id ? prikaz.value(0).toInt() : prikaz.numRowsAffected();
    }
    ZKUS(transakce.potvrd());
    return vysledek;
}
