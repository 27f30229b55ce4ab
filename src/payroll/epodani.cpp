/*
 * Builds the XML file of employee filings for the social security authority (ONZ or ELDP) and
 * keeps their records in EPODANI. generuj_podani takes either every unsent filing of one kind or a
 * single filing by ID, fills each from the worker's card, the health insurer's code and, for ELDP,
 * the yearly assessment base, and reads the employer from the data packet. Reading happens in one
 * shared-read block. The file is then written under a name not yet in the folder and all its
 * filings are marked sent in one transaction. The type lists and kontrola_podani also check new
 * filings before pridej_podani inserts them.
 */
#include "payroll/epodani.h"

#include "core/soubory.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "payroll/listiny.h"
#include "payroll/onz.h"
#include "payroll/reldp.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The module whose yearly sum is the assessment base of the pension record.
constexpr int modul_vymerovaciho_zakladu = 61;

// Shown when a filing asked for by ID, or being marked sent, is no longer in the table.
const QString smazany = QStringLiteral("Záznam byl pravděpodobně již smazán.");

// `druh` is in and out: with an ID it is overwritten by the filing's stored kind; without one it
// selects the unsent filings.
Vysledek<QList<PodaniCssz>> vybrana_podani(const QSqlDatabase& db, DruhPodani& druh, std::optional<int> jen_id)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sloupce = QStringLiteral("SELECT ID, CISLO_PRACOVNIKA, TYP_PODANI, PLATNOST_KE_DNI, DRUH_PODANI "
                                           "FROM EPODANI WHERE ");
    if (jen_id) {
        q.prepare(sloupce + QStringLiteral("ID = ?"));
        q.addBindValue(*jen_id);
    } else {
        // The empty date 1.1.1900 is "not sent" as well as no date at all.
        q.prepare(sloupce + QStringLiteral("DRUH_PODANI = ? AND (ODESLANO IS NULL OR ODESLANO < '1900-01-02') "
                                           "ORDER BY ID"));
        q.addBindValue(static_cast<int>(druh));
    }
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    QList<PodaniCssz> podani;
    while (q.next()) {
        PodaniCssz p;
        p.id = q.value(0).toInt();
        p.cislo_pracovnika = q.value(1).toInt();
        p.typ = q.value(2).toInt();
        p.platnost = q.value(3).toDate();
        // Only a filing read by ID has its kind checked; a kind other than ONZ or ELDP stops the
        // whole read.
        if (jen_id) {
            const int kod = q.value(4).toInt();
            if (kod != static_cast<int>(DruhPodani::Onz) && kod != static_cast<int>(DruhPodani::Eldp))
                return Chyba{QStringLiteral("Podání nemá druh ONZ ani ELDP.")};
            druh = static_cast<DruhPodani>(kod);
        }
        podani << p;
    }
    if (jen_id && podani.isEmpty())
        return Chyba{smazany};
    return podani;
}

Stav dopln_pracovnika(const QSqlDatabase& db, PodaniCssz& p, bool zaklad)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A number with several cards uses the first by ID.
    q.prepare(QStringLiteral("SELECT * FROM OS_KARTY WHERE CISLO = ? ORDER BY ID"));
    q.addBindValue(p.cislo_pracovnika);
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    // A filing of nobody would go out with every field empty; the authority would refuse it.
    if (!q.next())
        return Chyba{QStringLiteral("Pracovník %1 není v evidenci pracovníků, jeho podání nelze vytvořit.")
                         .arg(p.cislo_pracovnika)};
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        p.pracovnik.insert(r.fieldName(i).toUpper(), r.value(i));
    // The query is finished before being prepared again for the insurer.
    q.finish();
    if (const QVariant pojistovna = p.pracovnik.value(QStringLiteral("CISLO_ZDRAV_POJ")); !pojistovna.isNull()) {
        q.prepare(QStringLiteral("SELECT KOD_ZP FROM ZDR_POJ WHERE CISLO = ? ORDER BY ID"));
        q.addBindValue(pojistovna.toInt());
        if (!q.exec())
            return Chyba{text_chyby_db(q.lastError())};
        // A health insurer number with no row in ZDR_POJ leaves kod_zp as it was.
        if (q.next())
            p.kod_zp = q.value(0).toString().trimmed();
    }
    if (zaklad) {
        // The module summed over the span 1..12, the yearly sum the constant names.
        ZKUS_PRIRAD(p.zaklad_61, soucet_hodnot_listin(db, p.cislo_pracovnika, modul_vymerovaciho_zakladu, 1, 12));
    }
    return Hotovo{};
}

Vysledek<ZamestnavatelCssz> nacti_zamestnavatele(const QSqlDatabase& db, const DatovyPaket& definice)
{
    ZamestnavatelCssz firma;
    // Each employer value is the newest one in the data packet, trimmed; the first that cannot be
    // read stops the whole load.
    const auto text = [&](const char* nazev) -> Vysledek<QString> {
        ZKUS_PRIRAD(const PrectenaHodnota h, precti_hodnotu(db, definice, QString::fromLatin1(nazev),
                                                            nejnovejsi_datum()));
        return h.text.trimmed();
    };
    ZKUS_PRIRAD(firma.nazev, text("fir_nazev1"));
    ZKUS_PRIRAD(firma.ic, text("fir_ic"));
    ZKUS_PRIRAD(firma.okres, text("mz_cssz_okres"));
    ZKUS_PRIRAD(firma.vs, text("mz_cssz_vs"));
    ZKUS_PRIRAD(const QString rok, text("fir_ucetni_rok"));
    // A year that is not a number becomes 0.
    firma.rok = rok.toInt();
    return firma;
}

// "ONZ_20230201_141503": the first second from `ted` on whose file is not in the folder yet,
// so two files made within one second do not overwrite each other.
QString volny_nazev(const QString& slozka, DruhPodani druh, const QDateTime& ted)
{
    QDateTime cas = ted;
    for (;;) {
        const QString nazev = nazev_druhu(druh) + u'_' + cas.toString(QStringLiteral("yyyyMMdd_HHmmss"));
        // The existence check adds ".xml", but the name returned has none; generuj_podani adds it
        // for the path and stores the bare name in SOUBOR.
        if (!QFile::exists(QDir(slozka).filePath(nazev + QStringLiteral(".xml"))))
            return nazev;
        cas = cas.addSecs(1);
    }
}

Stav oznac_odeslana(const QSqlDatabase& db, const QList<PodaniCssz>& podani, const QString& nazev,
                    const QDateTime& ted)
{
    Transakce t(db);
    QSqlQuery q(db);
    // One prepared update is bound again for each filing.
    q.prepare(QStringLiteral("UPDATE EPODANI SET SOUBOR = ?, ODESLANO = ? WHERE ID = ?"));
    for (const PodaniCssz& p : podani) {
        q.addBindValue(nazev);
        q.addBindValue(ted);
        q.addBindValue(p.id);
        if (!q.exec())
            return Chyba{text_chyby_db(q.lastError())};
        // No row updated means the filing was deleted after it was read; the error returns before
        // potvrd, so the transaction is not confirmed.
        if (q.numRowsAffected() == 0)
            return Chyba{smazany};
    }
    return t.potvrd();
}

} // namespace

QString nazev_druhu(DruhPodani druh)
{
    // Any kind other than ONZ is named "ELDP".
    return druh == DruhPodani::Onz ? QStringLiteral("ONZ") : QStringLiteral("ELDP");
}

QList<TypPodani> typy_podani(DruhPodani druh)
{
    // Code 0 is the list's heading and not a type; kontrola_podani refuses it.
    if (druh == DruhPodani::Onz)
        return {{0, QStringLiteral("----------  vyberte typ ONZ  ----------")},
                {1, QStringLiteral("1 - Oznámení o nástupu do zaměstnání")},
                {2, QStringLiteral("2 - Oznámení o skončení zaměstnání")},
                {3, QStringLiteral("3 - Změna chybných údajů zaměstnance")},
                {5, QStringLiteral("5 - Oprava chybných údajů zaměstnance")},
                {6, QStringLiteral("6 - Převod zaměstnance k jinému VS")},
                {9, QStringLiteral("9 - Vznik příslušnosti k českým právním předpisům")},
                {10, QStringLiteral("10 - Skončení příslušnosti k českým právním předpisům")}};
    return {{0, QStringLiteral("----------  vyberte typ ELDP  ----------")},
            {1, QStringLiteral("1 - Zaměstnání trvá")},
            {2, QStringLiteral("2 - Zaměstnání ukončeno")},
            {3, QStringLiteral("3 - zaměstnání ukončeno smrtí")},
            {51, QStringLiteral("51 - Opravný - zaměstnání trvá")},
            {52, QStringLiteral("52 - Opravný - zaměstnání ukončeno")},
            {53, QStringLiteral("53 - Opravný - zaměstnání ukončeno smrtí")},
            {91, QStringLiteral("91 - Rekonstruovaný - zaměstnání trvá")},
            {92, QStringLiteral("92 - Rekonstruovaný - zaměstnání ukončeno")},
            {93, QStringLiteral("93 - Rekonstruovaný - zaměstnání ukončeno smrtí")}};
}

bool ma_platnost(DruhPodani druh, int typ)
{
    // ONZ types 1 and 2 (start and end of employment) carry no validity date; every ELDP type
    // does.
    return druh == DruhPodani::Eldp || (typ != 1 && typ != 2);
}

QStringList kontrola_podani(const NovePodani& podani)
{
    QStringList zpravy;
    if (podani.cislo_pracovnika <= 0)
        zpravy << QStringLiteral("Musíte vybrat pracovníka.");
    if (podani.druh != static_cast<int>(DruhPodani::Onz) && podani.druh != static_cast<int>(DruhPodani::Eldp))
        zpravy << QStringLiteral("Musíte vybrat druh podání.");
    else {
        bool typ_plati = false;
        for (const TypPodani& t : typy_podani(static_cast<DruhPodani>(podani.druh)))
            typ_plati = typ_plati || (t.kod != 0 && t.kod == podani.typ);
        if (!typ_plati)
            zpravy << QStringLiteral("Musíte vybrat typ podání.");
    }
    return zpravy;
}

Vysledek<int> pridej_podani(const QSqlDatabase& db, const NovePodani& podani)
{
    if (const QStringList zpravy = kontrola_podani(podani); !zpravy.isEmpty())
        return Chyba{zpravy.join(u'\n')};
    // The date is stored only when the type carries one and it is valid; otherwise a NULL typed as
    // a date is bound.
    const bool s_platnosti = ma_platnost(static_cast<DruhPodani>(podani.druh), podani.typ) && podani.platnost.isValid();
    // The ID comes from generator GEN1 and is returned by RETURNING; SOUBOR starts empty and
    // ODESLANO NULL, so the filing counts as unsent.
    return zapis_v_transakci(db,
                             QStringLiteral("INSERT INTO EPODANI (ID, CISLO_PRACOVNIKA, SOUBOR, DRUH_PODANI, TYP_PODANI, "
                                            "ODESLANO, PLATNOST_KE_DNI) VALUES (GEN_ID(GEN1, 1), ?, '', ?, ?, NULL, ?) "
                                            "RETURNING ID"),
                             {podani.cislo_pracovnika, podani.druh, podani.typ,
                              s_platnosti ? QVariant(podani.platnost) : QVariant(QMetaType(QMetaType::QDate))},
                             true);
}

QString select_podani()
{
    // The outer join keeps filings whose worker is not in OS_KARTY; TRIM removes the space left
    // when one half of the name is missing.
    return QStringLiteral("SELECT e.ID, o.CISLO, TRIM(COALESCE(o.JMENO, '') || ' ' || COALESCE(o.PRIJMENI, '')) "
                          "AS CELE_JMENO, CAST(CASE e.DRUH_PODANI WHEN 1 THEN 'ONZ' WHEN 2 THEN 'ELDP' END AS VARCHAR(4)) "
                          "AS DRUH, e.TYP_PODANI, "
                          "e.ODESLANO, e.SOUBOR, o.RODNE_CISLO, e.PLATNOST_KE_DNI, e.DRUH_PODANI, e.CISLO_PRACOVNIKA "
                          "FROM EPODANI AS e LEFT OUTER JOIN OS_KARTY AS o ON e.CISLO_PRACOVNIKA = o.CISLO");
}

Vysledek<VygenerovanySoubor> generuj_podani(const QSqlDatabase& db, const DatovyPaket& definice, DruhPodani druh,
                                             std::optional<int> jen_id, const QString& slozka, const QDateTime& ted)
{
    QList<PodaniCssz> podani;
    ZamestnavatelCssz firma;
    {
        SpolecneCteni cteni(db);
        ZKUS_PRIRAD(podani, vybrana_podani(db, druh, jen_id));
        // With nothing to send, an empty result is returned and no file is created.
        if (podani.isEmpty())
            return VygenerovanySoubor{};
        for (PodaniCssz& p : podani)
            ZKUS(dopln_pracovnika(db, p, druh == DruhPodani::Eldp));
        ZKUS_PRIRAD(firma, nacti_zamestnavatele(db, definice));
    }
    // The document date is the date part of `ted`, the same moment used for the file name and
    // ODESLANO.
    ZKUS_PRIRAD(const QByteArray obsah, druh == DruhPodani::Onz ? onz_xml(podani, firma, ted.date())
                                                                : reldp_xml(podani, firma, ted.date()));

    if (!QDir().mkpath(slozka))
        return Chyba{QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(slozka))};
    VygenerovanySoubor vysledek;
    vysledek.nazev = volny_nazev(slozka, druh, ted);
    vysledek.cesta = QDir(slozka).filePath(vysledek.nazev + QStringLiteral(".xml"));
    // pocet is the number of filings in the file, not the number of bytes.
    vysledek.pocet = int(podani.size());
    ZKUS(uloz_soubor(vysledek.cesta, obsah));
    if (const Stav oznaceno = oznac_odeslana(db, podani, vysledek.nazev, ted); !oznaceno) {
        // A file whose filings are not marked would be sent twice: it goes with the marks.
        QFile::remove(vysledek.cesta);
        return Chyba{oznaceno.chyba()};
    }
    return vysledek;
}
