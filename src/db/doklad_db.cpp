#include "db/doklad_db.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A DECIMAL or NUMERIC column arrives as a double; what it stores has the column's scale.
QVariant hodnota_pole(const QSqlField& pole)
{
    const QVariant v = pole.value();
    if (v.isNull() || v.metaType().id() != QMetaType::Double || pole.precision() <= 0)
        return v;
    return zaokrouhli_na(pole.precision(), false, v.toDouble());
}

QVariantMap mapa_radku(const QSqlRecord& radek)
{
    QVariantMap mapa;
    for (int i = 0; i < radek.count(); ++i)
        mapa.insert(radek.fieldName(i).toUpper(), hodnota_pole(radek.field(i)));
    return mapa;
}

Stav nazvy_v_poradku(const PopisDokladu& p)
{
    for (const QString& n : {p.hlavicka, p.polozky, p.cizi_klic})
        if (!je_nazev_sql(n))
            return Chyba{QStringLiteral("Neplatný popis dokladu „%1“.").arg(n)};
    if (!p.uhrady.isEmpty() && !je_nazev_sql(p.uhrady))
        return Chyba{QStringLiteral("Neplatný popis dokladu „%1“.").arg(p.uhrady)};
    return hotovo();
}

} // namespace

PolozkaDokladu polozka_z_radku(const QVariantMap& r)
{
    PolozkaDokladu p;
    p.kod = r.value(QStringLiteral("KOD")).toString();
    p.nazev = r.value(QStringLiteral("NAZEV")).toString();
    p.mnozstvi = zaokrouhli_na(4, false, r.value(QStringLiteral("MNOZSTVI")).toDouble());
    p.mj = r.value(QStringLiteral("MJ")).toString();
    p.jedn_cena = zaokrouhli_na_halere(r.value(QStringLiteral("JEDN_CENA")).toDouble());
    p.typ_ceny = r.value(QStringLiteral("TYP_CENY")).toInt();
    p.sazbadph = zaokrouhli_na(1, false, r.value(QStringLiteral("SAZBADPH")).toDouble());
    p.sleva = zaokrouhli_na_halere(r.value(QStringLiteral("SLEVA")).toDouble());
    p.typ_slevy = r.value(QStringLiteral("TYP_SLEVY")).toInt();
    p.poznamka = r.value(QStringLiteral("POZNAMKA")).toString();
    p.zaklad = zaokrouhli_na_halere(r.value(QStringLiteral("ZAKLAD")).toDouble());
    p.dph = zaokrouhli_na_halere(r.value(QStringLiteral("DPH")).toDouble());
    p.vcetne = zaokrouhli_na_halere(r.value(QStringLiteral("VCETNE")).toDouble());
    p.typ = r.value(QStringLiteral("TYP")).toInt();
    return p;
}

QVariantMap radek_polozky(const PolozkaDokladu& p)
{
    return {{QStringLiteral("KOD"), p.kod},
            {QStringLiteral("NAZEV"), p.nazev},
            {QStringLiteral("MNOZSTVI"), p.mnozstvi},
            {QStringLiteral("MJ"), p.mj},
            {QStringLiteral("JEDN_CENA"), p.jedn_cena},
            {QStringLiteral("TYP_CENY"), p.typ_ceny},
            {QStringLiteral("SAZBADPH"), p.sazbadph},
            {QStringLiteral("SLEVA"), p.sleva},
            {QStringLiteral("TYP_SLEVY"), p.typ_slevy},
            {QStringLiteral("POZNAMKA"), p.poznamka},
            {QStringLiteral("ZAKLAD"), p.zaklad},
            {QStringLiteral("DPH"), p.dph},
            {QStringLiteral("VCETNE"), p.vcetne},
            {QStringLiteral("TYP"), p.typ}};
}

Vysledek<QVariantMap> nacti_hlavicku(const QSqlDatabase& db, const PopisDokladu& popis, int id)
{
    ZKUS(nazvy_v_poradku(popis));
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(popis.hlavicka));
    dotaz.addBindValue(id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{QStringLiteral("Doklad již neexistuje.")};
    return mapa_radku(dotaz.record());
}

Vysledek<QList<PolozkaDokladu>> nacti_polozky(const QSqlDatabase& db, const PopisDokladu& popis, int id)
{
    ZKUS(nazvy_v_poradku(popis));
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY ID").arg(popis.polozky, popis.cizi_klic));
    dotaz.addBindValue(id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<PolozkaDokladu> polozky;
    while (dotaz.next())
        polozky << polozka_z_radku(mapa_radku(dotaz.record()));
    return polozky;
}

Vysledek<double> soucet_uhrad(const QSqlDatabase& db, const PopisDokladu& popis, int id)
{
    ZKUS(nazvy_v_poradku(popis));
    if (popis.uhrady.isEmpty())
        return 0.0;
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT COALESCE(SUM(UHRADA), 0) FROM %1 WHERE %2 = ?").arg(popis.uhrady, popis.cizi_klic));
    dotaz.addBindValue(id);
    if (!dotaz.exec() || !dotaz.next())
        return chyba_db(dotaz.lastError());
    return zaokrouhli_na_halere(dotaz.value(0).toDouble());
}

Vysledek<int> uloz_doklad(const QSqlDatabase& db, const PopisDokladu& popis, int id, const QVariantMap& hlavicka,
                          const QList<PolozkaDokladu>& polozky)
{
    ZKUS(nazvy_v_poradku(popis));
    Transakce transakce(db);
    if (id > 0) {
        ZKUS(oprav_zaznam(db, popis.hlavicka, id, hlavicka));
        ZKUS(zapis_v_transakci(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(popis.polozky, popis.cizi_klic),
                               {id}, false));
    } else {
        ZKUS_PRIRAD(id, vloz_zaznam(db, popis.hlavicka, hlavicka));
    }
    for (const PolozkaDokladu& polozka : polozky) {
        QVariantMap radek = radek_polozky(polozka);
        radek.insert(popis.cizi_klic, id);
        ZKUS(vloz_zaznam(db, popis.polozky, radek));
    }
    ZKUS(transakce.potvrd());
    return id;
}

Stav smaz_doklad(const QSqlDatabase& db, const PopisDokladu& popis, int id)
{
    ZKUS(nazvy_v_poradku(popis));
    Transakce transakce(db);
    if (!popis.uhrady.isEmpty()) {
        QSqlQuery dotaz(db);
        dotaz.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(popis.uhrady, popis.cizi_klic));
        dotaz.addBindValue(id);
        if (!dotaz.exec() || !dotaz.next())
            return chyba_db(dotaz.lastError());
        if (const int pocet = dotaz.value(0).toInt(); pocet > 0)
            return Chyba{QStringLiteral("Doklad má zapsané úhrady (%1), proto jej nelze smazat. Úhrady nejdříve zrušte "
                                        "tam, odkud přišly (bankovní výpis, pokladna).")
                             .arg(pocet)};
    }
    ZKUS(zapis_v_transakci(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(popis.polozky, popis.cizi_klic), {id},
                           false));
    ZKUS(smaz_zaznam(db, popis.hlavicka, id));
    return transakce.potvrd();
}
