/*
 * Reads the company's own bank accounts from BANKA and statement lines from VYPISY, and writes the
 * lines of a parsed GPC statement into VYPISY. An import starts in importuj_soubor_gpc, which
 * reads the file and puts the file name in front of any failure. It continues in importuj_vypis,
 * which first checks the statement's account against the chosen own account. It then loads the
 * stored transaction identifiers once and inserts the remaining lines inside one Transakce,
 * calling potvrd only after the loop has finished. The account queries share select_uctu with
 * ucet_z_dotazu, and the line queries share select_radku with radek_z_dotazu, so each pair must
 * keep the same column order.
 */
#include "accounting/vypisy.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString tabulka_vypisu = QStringLiteral("VYPISY");

// Positions 0 to 3 follow select_uctu (ID, BANKA, UCET, KOD_BANKY). The text columns are trimmed,
// so padded database values compare and display without trailing spaces.
VlastniUcet ucet_z_dotazu(const QSqlQuery& dotaz)
{
    return {dotaz.value(0).toInt(), dotaz.value(1).toString().trimmed(), dotaz.value(2).toString().trimmed(),
            dotaz.value(3).toString().trimmed()};
}

const QString select_uctu = QStringLiteral("SELECT ID, BANKA, UCET, KOD_BANKY FROM BANKA ");

// VkladaniZaznamu gets these names together with the values from hodnoty_radku, so both lists must
// keep the same order, position by position.
const QStringList sloupce_vypisu{
    QStringLiteral("ID_BANKA"), QStringLiteral("DOKLAD"), QStringLiteral("D_VYPISU"), QStringLiteral("VYPIS"),
    QStringLiteral("RADEK"), QStringLiteral("D_TRANSAKCE"), QStringLiteral("CELKEM"), QStringLiteral("VS"),
    QStringLiteral("BAN_UCET"), QStringLiteral("BAN_KOD"), QStringLiteral("POZNAMKA"), QStringLiteral("ZBYVA_SPAROVAT"),
    QStringLiteral("UCT_DOKLAD")};

// CELKEM and ZBYVA_SPAROVAT both start at the line's total, so a new line has its whole amount
// still to pair, and UCT_DOKLAD 0 leaves it unposted. DOKLAD holds the transaction identifier as
// decimal text, the same form importuj_vypis builds to look for duplicates.
QVariantList hodnoty_radku(int id_banka, const HlavickaGpc& hlavicka, const RadekGpc& r)
{
    const double celkem = r.celkem();
    return {id_banka, QString::number(r.identifikator), hlavicka.datum_vypisu, hlavicka.cislo_vypisu, r.radek,
            r.datum_transakce, celkem, r.variabilni_symbol, r.protiucet.text(), r.kod_banky, r.poznamka, celkem, 0};
}

// The transaction identifiers already stored, read once rather than asked line by line.
Vysledek<QSet<QString>> ulozene_doklady(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    if (!dotaz.exec(QStringLiteral("SELECT DOKLAD FROM VYPISY WHERE DOKLAD IS NOT NULL")))
        return chyba_db(dotaz.lastError());
    QSet<QString> doklady;
    // Trimmed, so a padded stored value still equals the unpadded text from QString::number.
    while (dotaz.next())
        doklady.insert(dotaz.value(0).toString().trimmed());
    return doklady;
}

const QString select_radku = QStringLiteral(
    "SELECT ID, DOKLAD, D_VYPISU, VYPIS, RADEK, D_TRANSAKCE, CELKEM, VS, BAN_UCET, BAN_KOD, POZNAMKA, ZBYVA_SPAROVAT, "
    "UCT_DOKLAD FROM VYPISY ");

// Positions 0 to 12 follow select_radku. The two amounts are rounded to haléře, so a double read
// back from the database carries no stray digits beyond two decimals.
RadekVypisu radek_z_dotazu(const QSqlQuery& dotaz)
{
    return {dotaz.value(0).toInt(), dotaz.value(1).toString(), dotaz.value(2).toDate(), dotaz.value(3).toInt(),
            dotaz.value(4).toInt(), dotaz.value(5).toDate(), zaokrouhli_na_halere(dotaz.value(6).toDouble()),
            dotaz.value(7).toLongLong(), dotaz.value(8).toString(), dotaz.value(9).toString(),
            dotaz.value(10).toString(), zaokrouhli_na_halere(dotaz.value(11).toDouble()), dotaz.value(12).toInt()};
}

} // namespace

QString VlastniUcet::text() const
{
    return ucet + u'/' + kod_banky;
}

Vysledek<VlastniUcet> najdi_vlastni_ucet(const QSqlDatabase& db, const QString& ucet_s_kodem)
{
    const qsizetype lomitko = ucet_s_kodem.lastIndexOf(u'/');
    const QString cislo = ucet_s_kodem.left(lomitko).trimmed();
    const QString kod = ucet_s_kodem.mid(lomitko + 1).trimmed();
    // With no "/" at all, left(-1) and mid(0) both return the whole text, so the lomitko < 0 test
    // is what rejects input such as "123456789". For "19-123456789/0800", cislo is "19-123456789"
    // and kod is "0800".
    if (lomitko < 0 || kod.isEmpty() || !rozloz_ucet(cislo))
        return Chyba{QStringLiteral("Účet „%1“ není zadán jako číslo účtu/kód banky (například 123456789/0800).")
                         .arg(ucet_s_kodem)};
    QSqlQuery dotaz(db);
    // Only the bank code narrows the query. The number is compared afterwards with stejny_ucet,
    // and rows come in ID order, so the first matching account wins.
    dotaz.prepare(select_uctu + QStringLiteral("WHERE TRIM(KOD_BANKY) = ? ORDER BY ID"));
    dotaz.addBindValue(kod);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    while (dotaz.next())
        if (const VlastniUcet ucet = ucet_z_dotazu(dotaz); stejny_ucet(ucet.ucet, cislo))
            return ucet;
    return Chyba{QStringLiteral("Vlastní bankovní účet %1/%2 není mezi vlastními účty firmy.").arg(cislo, kod)};
}

Vysledek<VlastniUcet> nacti_vlastni_ucet(const QSqlDatabase& db, int id_banka)
{
    QSqlQuery dotaz(db);
    dotaz.prepare(select_uctu + QStringLiteral("WHERE ID = ?"));
    dotaz.addBindValue(id_banka);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{QStringLiteral("Vlastní bankovní účet (ID %1) neexistuje.").arg(id_banka)};
    return ucet_z_dotazu(dotaz);
}

Vysledek<QList<VlastniUcet>> vlastni_ucty(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    if (!dotaz.exec(select_uctu + QStringLiteral("ORDER BY ID")))
        return chyba_db(dotaz.lastError());
    QList<VlastniUcet> ucty;
    while (dotaz.next())
        ucty.append(ucet_z_dotazu(dotaz));
    return ucty;
}

Vysledek<VysledekImportu> importuj_vypis(const QSqlDatabase& db, int id_banka, const VypisGpc& vypis)
{
    ZKUS_PRIRAD(const VlastniUcet ucet, nacti_vlastni_ucet(db, id_banka));
    const QString ucet_vypisu = vypis.hlavicka.ucet.text();
    // An empty account text from the statement is shown as "0", so the message still names
    // something.
    if (!stejny_ucet(ucet.ucet, ucet_vypisu))
        return Chyba{QStringLiteral("Výpis je z účtu %1, ne z účtu %2.")
                         .arg(ucet_vypisu.isEmpty() ? QStringLiteral("0") : ucet_vypisu, ucet.text())};

    VysledekImportu vysledek;
    // Records the reader skipped are only passed on; this function does not count them itself.
    vysledek.jine_zaznamy = vypis.preskoceno;
    // Opened before the stored identifiers are read and before any insert. Every early return
    // below leaves it unconfirmed.
    Transakce transakce(db);
    // Known before any insert: a refused insert would spoil the whole unit, and only this
    // refusal is expected. A transaction repeated within the file is left out too.
    ZKUS_PRIRAD(QSet<QString> ulozene, ulozene_doklady(db));
    VkladaniZaznamu vkladani(db, tabulka_vypisu, sloupce_vypisu);
    for (const RadekGpc& radek : vypis.radky) {
        // Built in the same decimal form that hodnoty_radku stores, so plain string equality finds
        // a duplicate.
        const QString doklad = QString::number(radek.identifikator);
        if (ulozene.contains(doklad)) {
            ++vysledek.duplicitni;
            continue;
        }
        // One refused line stops the whole import and reports the file line and the transaction;
        // potvrd is never reached.
        if (const auto id = vkladani.vloz(hodnoty_radku(id_banka, vypis.hlavicka, radek)); !id)
            return Chyba{QStringLiteral("Řádek %1 (transakce %2): %3").arg(radek.radek_souboru).arg(doklad, id.chyba())};
        // Recording the identifier here makes a later line of the same file count in duplicitni.
        ulozene.insert(doklad);
        ++vysledek.pridano;
    }
    ZKUS(transakce.potvrd());
    return vysledek;
}

Vysledek<VysledekImportu> importuj_soubor_gpc(const QSqlDatabase& db, int id_banka, const QString& cesta)
{
    ZKUS_PRIRAD(const VypisGpc vypis, precti_soubor_gpc(cesta));
    // Only a failure is rewrapped with the file name; a success is returned as it came.
    auto vysledek = importuj_vypis(db, id_banka, vypis);
    if (!vysledek)
        return Chyba{QStringLiteral("Soubor „%1“ nebyl importován: %2").arg(QFileInfo(cesta).fileName(), vysledek.chyba())};
    return vysledek;
}

Vysledek<QList<RadekVypisu>> radky_vypisu(const QSqlDatabase& db, int id_banka, bool jen_nesparovane)
{
    QSqlQuery dotaz(db);
    // With jen_nesparovane set, the filter reads "WHERE ID_BANKA = ? AND ZBYVA_SPAROVAT <> 0". ID
    // comes last in the ordering, so lines with the same date, statement and line number keep a
    // fixed order.
    dotaz.prepare(select_radku + QStringLiteral("WHERE ID_BANKA = ?%1 ORDER BY D_VYPISU, VYPIS, RADEK, ID")
                                     .arg(jen_nesparovane ? QStringLiteral(" AND ZBYVA_SPAROVAT <> 0") : QString()));
    dotaz.addBindValue(id_banka);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<RadekVypisu> radky;
    while (dotaz.next())
        radky.append(radek_z_dotazu(dotaz));
    return radky;
}

Vysledek<RadekVypisu> nacti_radek_vypisu(const QSqlDatabase& db, int id)
{
    QSqlQuery dotaz(db);
    dotaz.prepare(select_radku + QStringLiteral("WHERE ID = ?"));
    dotaz.addBindValue(id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{QStringLiteral("Řádek bankovního výpisu (ID %1) už neexistuje.").arg(id)};
    return radek_z_dotazu(dotaz);
}
