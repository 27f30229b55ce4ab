#include "accounting/filtry_vypisu.h"

#include "core/pole_detailu.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

using D = FiltrAgendy::Druh;

FiltrAgendy filtr(const char* nazev, const char* popisek, D druh, const char* sloupec = "")
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    return f;
}

// A check box and the day it turns on.
QList<FiltrAgendy> den(const char* nazev, const char* popisek, const char* sloupec, const QDate& vychozi)
{
    FiltrAgendy zapnuto = filtr(nazev, popisek, D::Zaskrtnuti);
    FiltrAgendy datum = filtr((QByteArray(nazev) + "Den").constData(), "", D::Rovno, sloupec);
    datum.datum = true;
    datum.vychozi = vychozi.toString(QString::fromLatin1(format_data_pole));
    datum.zavisi_na = zapnuto.nazev;
    return {zapnuto, datum};
}

FiltrAgendy volba(const char* nazev, const char* popisek, const QStringList& polozky, const QStringList& podminky)
{
    FiltrAgendy f = filtr(nazev, popisek, D::Volba);
    f.polozky = polozky;
    f.podminky = podminky;
    f.vychozi = polozky.constFirst();
    return f;
}

FiltrAgendy cislo(FiltrAgendy f, const char* napoveda = "")
{
    f.cislo = true;
    f.napoveda = QString::fromUtf8(napoveda);
    return f;
}

// The state with the account filled in, whatever the panel held.
StavFiltru s_uctem(int id_banka, const QList<FiltrAgendy>& filtry, StavFiltru stav)
{
    for (qsizetype i = 0; i < filtry.size(); ++i)
        if (filtry[i].nazev == QLatin1String(filtr_uctu_vypisu)) {
            while (stav.hodnoty.size() <= i)
                stav.hodnoty << HodnotaFiltru{};
            stav.hodnoty[i].text = QString::number(id_banka);
        }
    return stav;
}

} // namespace

QString select_vypisu()
{
    return QStringLiteral("SELECT * FROM VYPISY");
}

QString razeni_vypisu()
{
    return QStringLiteral("ORDER BY D_VYPISU DESC, RADEK DESC");
}

QList<FiltrAgendy> filtry_vypisu(const QDate& den_filtru)
{
    FiltrAgendy ucet = cislo(filtr(filtr_uctu_vypisu, "", D::Rovno, "ID_BANKA"));
    ucet.pevny = true;
    // A variable symbol is found by any run of its digits, as the text it is printed as.
    FiltrAgendy vs = filtr("scfVS", "Variabilní symbol", D::Obsahuje, "CAST(VS AS VARCHAR(20))");
    vs.znaky = QStringLiteral("[0-9]");
    FiltrAgendy banka = filtr("scfBanka", "Banka", D::Zacina, "BAN_KOD");
    banka.znaky = QStringLiteral("[0-9]");
    QList<FiltrAgendy> filtry{ucet,
                              filtr("scfUcet", "Protiúčet", D::Obsahuje, "BAN_UCET"),
                              banka,
                              filtr("scfPoznamka", "Poznámka", D::Obsahuje, "POZNAMKA"),
                              cislo(filtr("scfCelkemOd", "Celkem od-do (absolutně)", D::Od, "ABS(CELKEM)"),
                                    "Částka bez ohledu na znaménko, v celých korunách"),
                              cislo(filtr("scfCelkemDo", "", D::Do, "ABS(CELKEM)")),
                              vs,
                              cislo(filtr("scfVypis", "Výpis", D::Rovno, "VYPIS"))};
    filtry << den("scfDatumVypisu", "Datum výpisu", "D_VYPISU", den_filtru)
           << den("scfDatumTransakce", "Datum transakce", "D_TRANSAKCE", den_filtru);
    filtry << volba("scSparovani", "Párování",
                    {QStringLiteral("Všechny"), QStringLiteral("Spárované"), QStringLiteral("Nespárované")},
                    {QString(), QStringLiteral("ZBYVA_SPAROVAT=0"), QStringLiteral("ZBYVA_SPAROVAT<>0")})
           << volba("scPrijmyVydaje", "Pohyb", {QStringLiteral("Všechny"), QStringLiteral("Příjmy"), QStringLiteral("Výdaje")},
                    {QString(), QStringLiteral("CELKEM>0"), QStringLiteral("CELKEM<0")});
    return filtry;
}

SqlPrikaz prikaz_vypisu(int id_banka, const QList<FiltrAgendy>& filtry, const StavFiltru& stav)
{
    return prikaz_filtru(select_vypisu(), filtry, s_uctem(id_banka, filtry, stav), razeni_vypisu());
}

Vysledek<SouctyVypisu> soucty_vypisu(const QSqlDatabase& db, int id_banka, const QList<FiltrAgendy>& filtry,
                                     const StavFiltru& stav)
{
    // The difference summed by the engine too, so that it is exactly the two sums' total.
    const SqlPrikaz sql = prikaz_filtru(
        QStringLiteral("SELECT COALESCE(SUM(IIF(CELKEM>0, CELKEM, 0)), 0), COALESCE(SUM(IIF(CELKEM<0, CELKEM, 0)), 0), "
                       "COALESCE(SUM(CELKEM), 0) FROM VYPISY"),
        filtry, s_uctem(id_banka, filtry, stav), QString());
    QSqlQuery dotaz(db);
    dotaz.prepare(sql.text);
    for (const QVariant& h : sql.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return SouctyVypisu{};
    return SouctyVypisu{zaokrouhli_na_halere(dotaz.value(0).toDouble()), zaokrouhli_na_halere(dotaz.value(1).toDouble()),
                        zaokrouhli_na_halere(dotaz.value(2).toDouble())};
}
