#include "db/rocni_prevod.h"

#include "core/codec.h"
#include "core/cesty.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/nova_firma.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "db/transakce.h"
#include "db/vychozi_pristup.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// A table of the transfer and the columns copied; a column not listed stays empty in the new year.
struct TabulkaPrevodu {
    const char* nazev;
    QStringList sloupce;
    // Rows of the new year hang on these keys (statements on the own bank accounts), so the
    // table's rows are updated in place instead of deleted with what hangs on them.
    bool zachovat_klice = false;
};

const QList<TabulkaPrevodu>& tabulky_prevodu()
{
    static const QList<TabulkaPrevodu> tabulky = {
        {"ADRESY",
         {"ID", "CISLO", "ZKRACENY_NAZEV", "FIRMA", "KONTAKT", "ULICE", "OBEC", "PSC", "IC", "DIC", "SU_OD", "AU_OD",
          "ST_OD", "SU_DO", "AU_DO", "ST_DO", "BANKA_UCET", "BANKA_KOD", "PRIPOMENOUT", "POZNAMKA", "UDALOSTI", "UKOLY",
          "KLICE"}},
        {"BANKA", {"ID", "BANKA", "UCET", "KOD_BANKY", "KOD_STATU"}, true},
        {"HODNOTY", {"ID", "NAZEV", "HODNOTA", "PLATI_OD"}},
        {"OSNOVA", {"ID", "SU", "AU", "NAZEV", "AKTIVNI", "STREDISKA", "PRIZNANI"}},
        {"SOUVZTAZ",
         {"ID", "PODVOJNOST", "SU_MD", "AU_MD", "ST_MD", "VYKON_MD", "SU_D", "AU_D", "ST_D", "VYKON_D", "TEXT", "KCS",
          "POZNAMKA"}},
        {"STREDISKA", {"ID", "STRED", "TEXT"}},
        {"VYKONY", {"ID", "VYKON", "TEXT", "STREDISKA"}},
        {"RADY", {"ID", "AGENDA", "POPIS", "PREFIX", "DALSI", "DELKA", "SUFIX", "VOLNE"}},
        {"INFORMACE", {"ID", "POPIS", "KLICE", "POZNAMKA"}},
        {"MP_OSOBY",
         {"ID", "CISLO", "ADRESA1", "ADRESA2", "ADRESA3", "ADRESA4", "RODNE", "KOD", "ZAK_VLA", "TRA_VLA", "ZAK_PRE",
          "TRA_PRE", "POZNAMKA"}},
        {"MP_PODILY", {"ID", "ID_OSOBY", "DATUM", "DOKLAD", "TYP", "MES_ZUCT", "ROK_ZUCT", "KC", "POPIS"}},
    };
    return tabulky;
}

// What changes on the way into the new year.
void uprav_radek(const QString& tabulka, const QStringList& sloupce, QVariantList& radek, int rok)
{
    auto hodnota = [&](const char* sloupec) -> QVariant& { return radek[sloupce.indexOf(QLatin1String(sloupec))]; };
    // The empty date of the old program means no date at all.
    for (const char* datum : {"PRIPOMENOUT", "PLATI_OD", "DATUM"})
        if (sloupce.contains(QLatin1String(datum))) {
            QVariant& d = hodnota(datum);
            if (!d.isNull() && d.toDate() <= QDate(1900, 1, 1))
                d = QVariant(QMetaType::fromType<QDate>());
        }
    if (tabulka == QLatin1String("HODNOTY")) {
        const QString nazev = hodnota("NAZEV").toString().toLower();
        if (nazev == QLatin1String("fir_ucetni_rok"))
            hodnota("HODNOTA") = QString::number(rok + 1);
        else if (nazev == QLatin1String("fir_dir_dat_tarvel7"))
            hodnota("HODNOTA") = hodnota("HODNOTA").toString() + QStringLiteral(" (změnte rok)");
    } else if (tabulka == QLatin1String("RADY")) {
        hodnota("DALSI") = 1;
        hodnota("VOLNE") = QString();
    }
}

Vysledek<QString> soubor_databaze(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT TRIM(MON$DATABASE_NAME) FROM MON$DATABASE")) || !q.next())
        return Chyba{q.lastError().text()};
    return q.value(0).toString();
}

Vysledek<int> preved_tabulku(const QSqlDatabase& zdroj, const QSqlDatabase& cil, const TabulkaPrevodu& t, int rok)
{
    const QString tabulka = QString::fromLatin1(t.nazev);
    const QString sloupce = t.sloupce.join(QLatin1Char(','));
    QSqlQuery cteni(zdroj);
    cteni.setForwardOnly(true);
    // Amounts travel as their exact text, not through a double.
    cteni.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!cteni.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(sloupce, tabulka)))
        return Chyba{QStringLiteral("%1: %2").arg(tabulka, cteni.lastError().text())};
    QList<QVariantList> radky;
    QSet<int> klice;
    while (cteni.next()) {
        QVariantList radek;
        for (qsizetype i = 0; i < t.sloupce.size(); ++i)
            radek << cteni.value(int(i));
        uprav_radek(tabulka, t.sloupce, radek, rok);
        klice.insert(radek.first().toInt());
        radky << radek;
    }

    QSqlQuery zapis(cil);
    if (t.zachovat_klice) {
        QSqlQuery stare(cil);
        if (!stare.exec(QStringLiteral("SELECT ID FROM %1").arg(tabulka)))
            return Chyba{QStringLiteral("%1: %2").arg(tabulka, stare.lastError().text())};
        QVariantList navic;
        while (stare.next())
            if (!klice.contains(stare.value(0).toInt()))
                navic << stare.value(0);
        zapis.prepare(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabulka));
        for (const QVariant& id : navic) {
            zapis.addBindValue(id);
            if (!zapis.exec())
                return Chyba{QStringLiteral("%1: %2").arg(tabulka, zapis.lastError().text())};
        }
    } else if (!zapis.exec(QStringLiteral("DELETE FROM %1").arg(tabulka))) {
        return Chyba{QStringLiteral("%1: %2").arg(tabulka, zapis.lastError().text())};
    }
    const QString otazniky = QStringList(t.sloupce.size(), QStringLiteral("?")).join(QLatin1Char(','));
    zapis.prepare(t.zachovat_klice
                      ? QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (ID)").arg(tabulka, sloupce, otazniky)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabulka, sloupce, otazniky));
    for (const QVariantList& radek : radky) {
        for (const QVariant& h : radek)
            zapis.addBindValue(h);
        if (!zapis.exec())
            return Chyba{QStringLiteral("%1 (ID %2): %3").arg(tabulka, radek.first().toString(), zapis.lastError().text())};
    }
    return int(radky.size());
}

} // namespace

UmisteniDatabaze CilPrevodu::umisteni() const
{
    UmisteniDatabaze kde;
    kde.server = server;
    if (!port.trimmed().isEmpty())
        kde.port = port;
    kde.soubor = soubor;
    kde.uzivatel = uzivatel;
    kde.heslo = heslo;
    return kde;
}

Vysledek<QList<CilPrevodu>> nacti_cile_prevodu(const QString& soubor, const Codec& codec)
{
    QList<CilPrevodu> cile;
    if (!QFileInfo::exists(soubor))
        return cile;
    ZKUS_PRIRAD(const DatovyPaket paket, DatovyPaket::nacti(soubor));
    for (qsizetype i = 0; i < paket.pocet(); ++i) {
        auto text = [&](const char* pole) { return paket.hodnota(i, QString::fromLatin1(pole)).toString(); };
        if (!text("ICO").trimmed().isEmpty())
            continue;
        CilPrevodu c;
        c.server = text("Server");
        c.port = text("Port");
        c.soubor = text("Soubor");
        c.uzivatel = codec.desifruj(text("Uzivatel")).value_or(vychozi_pristup::uzivatel);
        c.heslo = codec.desifruj(text("Heslo")).value_or(vychozi_pristup::heslo);
        c.rok = paket.hodnota(i, QStringLiteral("Rok")).toInt();
        c.firma = text("Firma");
        c.id = text("ID");
        cile << c;
    }
    return cile;
}

Stav pridej_cil_prevodu(const QString& soubor, const CilPrevodu& cil, const Codec& codec)
{
    DatovyPaket paket({{QStringLiteral("Server"), QStringLiteral("string"), 100},
                       {QStringLiteral("Port"), QStringLiteral("string"), 4},
                       {QStringLiteral("Soubor"), QStringLiteral("string"), 255},
                       {QStringLiteral("Uzivatel"), QStringLiteral("string"), 100},
                       {QStringLiteral("Heslo"), QStringLiteral("string"), 200},
                       {QStringLiteral("Rok"), QStringLiteral("i4"), 0},
                       {QStringLiteral("ICO"), QStringLiteral("string"), 8},
                       {QStringLiteral("Firma"), QStringLiteral("string"), 100},
                       {QStringLiteral("ID"), QStringLiteral("string"), 36}});
    if (QFileInfo::exists(soubor)) {
        ZKUS_PRIRAD(paket, DatovyPaket::nacti(soubor));
    }
    const qsizetype r = paket.pridej_radek();
    paket.nastav(r, QStringLiteral("Server"), cil.server);
    paket.nastav(r, QStringLiteral("Port"), cil.port);
    paket.nastav(r, QStringLiteral("Soubor"), cil.soubor);
    paket.nastav(r, QStringLiteral("Uzivatel"), codec.zasifruj(cil.uzivatel));
    paket.nastav(r, QStringLiteral("Heslo"), codec.zasifruj(cil.heslo));
    paket.nastav(r, QStringLiteral("Rok"), cil.rok);
    paket.nastav(r, QStringLiteral("ICO"), cil.ico);
    paket.nastav(r, QStringLiteral("Firma"), cil.firma);
    paket.nastav(r, QStringLiteral("ID"), cil.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : cil.id);
    return paket.uloz(soubor);
}

Vysledek<VysledekPrevodu> preved_rok(const QSqlDatabase& zdroj, const QSqlDatabase& cil, int rok,
                                     const std::function<Stav(const QString& tabulka)>& po_tabulce)
{
    ZKUS_PRIRAD(const QString soubor_zdroje, soubor_databaze(zdroj));
    ZKUS_PRIRAD(const QString soubor_cile, soubor_databaze(cil));
    if (soubor_zdroje == soubor_cile)
        return Chyba{QStringLiteral("Databáze nového roku je tatáž jako otevřená firma.")};

    VysledekPrevodu vysledek;
    SpolecneCteni cteni(zdroj);
    Transakce transakce(cil);
    for (const TabulkaPrevodu& t : tabulky_prevodu()) {
        ZKUS_PRIRAD(const int radku, preved_tabulku(zdroj, cil, t, rok));
        vysledek.tabulky.append({QString::fromLatin1(t.nazev), radku});
        if (po_tabulce)
            ZKUS(po_tabulce(QString::fromLatin1(t.nazev)));
    }
    // Holders of code 6 keep no shares into the new year (their shares go with them).
    ZKUS(zapis_v_transakci(cil, QStringLiteral("DELETE FROM MP_OSOBY WHERE KOD = 6"), {}, false));

    // The generator stands outside transactions: it is only ever moved up, and last, so a
    // failure before this point leaves it as it was and a failure after only leaves a gap.
    ZKUS_PRIRAD(const int posledni_zdroje, posledni_id(zdroj));
    ZKUS_PRIRAD(const int posledni_cile, posledni_id(cil));
    vysledek.generator = std::max(posledni_zdroje, posledni_cile);
    if (posledni_zdroje > posledni_cile) {
        QSqlQuery posun(cil);
        posun.prepare(QStringLiteral("SELECT GEN_ID(GEN1, CAST(? AS BIGINT)) FROM RDB$DATABASE"));
        posun.addBindValue(qint64(posledni_zdroje) - posledni_cile);
        if (!posun.exec() || !posun.next())
            return Chyba{posun.lastError().text()};
        vysledek.generator = posun.value(0).toInt();
    }
    ZKUS(transakce.potvrd());
    return vysledek;
}

Vysledek<VysledekPrevodu> preved_rok_do(const QSqlDatabase& zdroj, const UmisteniDatabaze& cil, int rok)
{
    const QString jmeno = QStringLiteral("dbPrevod");
    const QString neotevrena = QStringLiteral("Databáze nového roku nejde otevřít.");
    if (cil.server.trimmed().isEmpty() && !QFileInfo::exists(cil.soubor))
        return Chyba{neotevrena + QStringLiteral("\nSoubor %1 neexistuje.").arg(cil.soubor)};
    auto db = pripoj_databazi(jmeno, cil);
    if (!db)
        return Chyba{neotevrena + QLatin1Char('\n') + db.chyba()};
    Vysledek<VysledekPrevodu> vysledek = Chyba{};
    if (const Stav platna = over_databazi_firmy(*db); !platna)
        vysledek = Chyba{neotevrena + QLatin1Char('\n') + platna.chyba()};
    else
        vysledek = preved_rok(zdroj, *db, rok);
    *db = QSqlDatabase();
    odpoj_databazi(jmeno);
    return vysledek;
}

Stav vytvor_databazi_roku(const UmisteniDatabaze& kde, const QString& nazev, int rok, const DatovyPaket& definice)
{
    return vytvor_databazi_firmy(kde, [&](QSqlDatabase& db) -> Stav {
        Transakce transakce(db);
        for (const auto& [klic, text] : {std::pair{QStringLiteral("fir_nazev1"), nazev},
                                         std::pair{QStringLiteral("fir_ucetni_rok"), QString::number(rok)}})
            if (const auto zapsano = zapis_hodnotu(db, definice, klic, nejnovejsi_datum(), text); !zapsano)
                return Chyba{zapsano.chyba()};
        return transakce.potvrd();
    });
}

QString soubor_cilu_prevodu(const Tdm& dm)
{
    return spoj_cestu(dm.slozka_programu, QStringLiteral("Tarvel.xml"));
}

Vysledek<UmisteniDatabaze> zaloz_dalsi_rok(Tdm& dm)
{
    if (!dm.databaze_otevrena())
        return Chyba{QStringLiteral("Nejdříve otevři databázi.")};
    const int rok = dm.ucetni_rok + 1;
    const QString jmeno = nazev_souboru_firmy(dm.nazev_firmy, rok);
    for (qsizetype i = 0; i < dm.tbFirmy.pocet(); ++i)
        if (dm.tbFirmy.hodnota(i, QStringLiteral("SOUBOR")).toString().compare(jmeno, Qt::CaseInsensitive) == 0)
            return Chyba{QStringLiteral("Firma %1 již v seznamu je.").arg(jmeno)};
    const UmisteniDatabaze kde = dm.umisteni_firmy(jmeno);
    ZKUS(vytvor_databazi_roku(kde, dm.nazev_firmy, rok, dm.tbGetDefHodnotu));

    const qsizetype r = dm.tbFirmy.pridej_radek();
    dm.tbFirmy.nastav(r, QStringLiteral("SOUBOR"), jmeno);
    dm.tbFirmy.nastav(r, QStringLiteral("ROK"), rok);
    dm.tbFirmy.nastav(r, QStringLiteral("NAZEV"), dm.nazev_firmy);
    dm.tbFirmy.serad({{QStringLiteral("NAZEV")}, {QStringLiteral("ROK"), true}});
    ZKUS(dm.uloz_firmy());
    CilPrevodu cil;
    cil.server = kde.server;
    cil.port = kde.server.trimmed().isEmpty() ? QString() : kde.port;
    cil.soubor = kde.soubor;
    cil.uzivatel = kde.uzivatel;
    cil.heslo = kde.heslo;
    cil.rok = rok;
    cil.firma = dm.nazev_firmy;
    ZKUS(pridej_cil_prevodu(soubor_cilu_prevodu(dm), cil, dm.codec()));
    return kde;
}
