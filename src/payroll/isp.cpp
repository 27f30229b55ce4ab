/*
 * Builds and fills the half-yearly earnings statistics in the ISP_STRU, ISP_PRAC and ISP_HODNOTY
 * tables, and writes it as XML. vytvor_isp copies the element definitions (read by
 * nacti_prvky_isp) and the tracked workers into a half-year and gives each element an empty value
 * per worker, or one under worker -1. prepocitej_isp then reads every card and payslip sum once
 * through nacti_podklady_isp and stores what vyhodnot_zdroj gives for each value's source. isp_xml
 * reads each value back, a hand value before the evaluated one, and lays them out under ISP,
 * zamestnavatel and one zamestnanec per worker. Every statement runs prepared with positional
 * bindings through radky or proved.
 */
#include "payroll/isp.h"

#include "core/cisla.h"
#include "core/datovy_paket.h"
#include "core/rodne_cislo.h"
#include "core/soubory.h"
#include "core/zaokrouhleni.h"
#include "core/znaky_cp1250.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace {

// The card columns the sources read, each by its source's name.
const QList<std::pair<QString, QString>>& pole_zdroju()
{
    // The first of each pair is the source name that vyhodnot_zdroj compares; the second is the
    // OS_KARTY column it reads. nacti_podklady_isp selects exactly these columns, so a source
    // added here is read without further change.
    static const QList<std::pair<QString, QString>> pole = {
        {QStringLiteral("OSOH1"), QStringLiteral("OS_OH1")},       {QStringLiteral("OSOH2"), QStringLiteral("OS_OH2")},
        {QStringLiteral("OSOH3"), QStringLiteral("OS_OH3")},       {QStringLiteral("OSOH4"), QStringLiteral("OS_OH4")},
        {QStringLiteral("OSOH5"), QStringLiteral("OS_OH5")},       {QStringLiteral("STALY_PLAT"), QStringLiteral("STALY_PLAT")},
        {QStringLiteral("TPD"), QStringLiteral("TPD")},            {QStringLiteral("KOD_STATU"), QStringLiteral("KOD_STATU")},
        {QStringLiteral("POHLAVI"), QStringLiteral("RODNE_CISLO")}, {QStringLiteral("ROK_NAROZENI"), QStringLiteral("DATUM_NAROZENI")},
    };
    return pole;
}

// Linear search. An unknown name gives an empty string, which vyhodnot_zdroj takes to mean the
// source is a constant.
QString sloupec_zdroje(const QString& zdroj)
{
    for (const auto& [nazev, sloupec] : pole_zdroju())
        if (nazev == zdroj)
            return sloupec;
    return {};
}

// A card value as the sources show it: numbers with a decimal comma, dates d.m.yyyy.
QString text_pole(const QVariant& hodnota)
{
    // A NULL column becomes empty text, not "0" or a date.
    if (hodnota.isNull())
        return {};
    switch (hodnota.typeId()) {
    case QMetaType::Double:
        return text_cisla(hodnota.toDouble(), -1, false);
    // The d.M.yyyy form is the one vyhodnot_zdroj parses back for ROK_NAROZENI, so the two formats
    // must change together.
    case QMetaType::QDate:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    default:
        // Any other type is its text cut to 1000 characters.
        return hodnota.toString().left(1000);
    }
}

// The sex by the birth number: the month carries 50 for women, and from 2004 on 20 more when
// a day ran out of numbers, so a third digit 2 or 3 is a man and 7 or 8 a woman as well.
QString pohlavi(const QString& rodne_cislo)
{
    // Only a number accepted by rodne_cislo_plati is read here: month digits above 50 give "2",
    // anything else "1". For example "855215/1234" has month digits "52" and gives "2". Other
    // numbers go to pohlavi_z_rc, whose result is returned as text.
    if (rodne_cislo_plati(rodne_cislo))
        return rodne_cislo.mid(2, 2).toInt() > 50 ? QStringLiteral("2") : QStringLiteral("1");
    return QString::number(pohlavi_z_rc(rodne_cislo));
}

bool je_nazev_prvku(const QString& prvek)
{
    // A name starts with a letter or underscore and continues with letters, digits, "_", "." or
    // "-", so "1A" or "A B" are refused. The regex is compiled once.
    static const QRegularExpression nazev(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\\-]*$"));
    return nazev.match(prvek).hasMatch();
}

Chyba spatny_prvek(const QString& prvek)
{
    return Chyba{QStringLiteral("Kód prvku ISP „%1“ nelze použít jako název prvku XML.").arg(prvek)};
}

// Binds the values in the order of the "?" marks and returns every row as its column values in
// select order. The query is forward-only because each row is read once. A failed prepare or exec
// returns the database error and no rows.
Vysledek<QList<QVariantList>> radky(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty)
{
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    if (!dotaz.prepare(sql))
        return chyba_db(dotaz.lastError());
    for (const QVariant& h : hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<QVariantList> vysledek;
    const int sloupcu = dotaz.record().count();
    while (dotaz.next()) {
        QVariantList radek;
        for (int i = 0; i < sloupcu; ++i)
            radek << dotaz.value(i);
        vysledek << radek;
    }
    return vysledek;
}

// Binds the same way as radky, for a statement that returns no rows.
Stav proved(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty)
{
    QSqlQuery prikaz(db);
    if (!prikaz.prepare(sql))
        return chyba_db(prikaz.lastError());
    for (const QVariant& h : hodnoty)
        prikaz.addBindValue(h);
    if (!prikaz.exec())
        return chyba_db(prikaz.lastError());
    return hotovo();
}

// The length is checked before the windows-1250 check, so an overlong text gets only the length
// message.
Stav over_text(const QString& pole, const QString& text)
{
    if (text.size() > 127)
        return Chyba{QStringLiteral("%1 může mít nejvýše 127 znaků.").arg(pole)};
    if (const QString chyba = kontrola_cp1250(pole, text); !chyba.isEmpty())
        return Chyba{chyba};
    return hotovo();
}

} // namespace

// Any other level gives an empty string.
QString uroven_slovy(int uroven)
{
    switch (uroven) {
    case uroven_dokument:
        return QStringLiteral("Dokument");
    case uroven_zamestnavatel:
        return QStringLiteral("Zaměstnavatel");
    case uroven_pracovnik:
        return QStringLiteral("Pracovník");
    }
    return {};
}

Vysledek<QList<PrvekIsp>> nacti_prvky_isp(const QString& cesta)
{
    ZKUS_PRIRAD(const DatovyPaket paket, DatovyPaket::nacti(cesta));
    QList<PrvekIsp> prvky;
    // Stops at the first bad element, so one unusable definition refuses the whole file, and the
    // message names both the file and the element.
    for (qsizetype i = 0; i < paket.pocet(); ++i) {
        PrvekIsp p;
        p.prvek = paket.hodnota(i, QStringLiteral("Prvek")).toString().trimmed();
        bool ok = false;
        // ok stays false for a missing or non-numeric UROVEN, which the level check below refuses.
        p.uroven = paket.hodnota(i, QStringLiteral("UROVEN")).toString().toInt(&ok);
        p.zdroj = paket.hodnota(i, QStringLiteral("ZDROJ")).toString();
        p.nazev = paket.hodnota(i, QStringLiteral("NAZEV")).toString();
        p.info = paket.hodnota(i, QStringLiteral("INFO")).toString();
        p.ciselnik = paket.hodnota(i, QStringLiteral("CISELNIK")).toString();
        // The 20-character cap applies only here; vytvor_isp and isp_xml check the name's form
        // again but not its length.
        if (!je_nazev_prvku(p.prvek) || p.prvek.size() > 20)
            return Chyba{QStringLiteral("Soubor %1: kód prvku „%2“ nelze použít jako název prvku XML (nejvýše 20 znaků).")
                             .arg(cesta, p.prvek)};
        if (!ok || p.uroven < uroven_dokument || p.uroven > uroven_pracovnik)
            return Chyba{QStringLiteral("Soubor %1: prvek %2 nemá úroveň 0, 1 nebo 2.").arg(cesta, p.prvek)};
        prvky << p;
    }
    return prvky;
}

QStringList predvolene_zdroje_isp()
{
    return {QStringLiteral("OSOH1"),      QStringLiteral("OSOH2"), QStringLiteral("OSOH3"),        QStringLiteral("OSOH4"),
            QStringLiteral("OSOH5"),      QStringLiteral("POHLAVI"), QStringLiteral("STALY_PLAT"), QStringLiteral("TPD"),
            QStringLiteral("ROK_NAROZENI"), QStringLiteral("KOD_STATU"), QStringLiteral("OBDOBI"),  QStringLiteral("VL")};
}

QString obdobi_pololeti(int pololeti)
{
    // Any value other than 1 is taken as the second half-year.
    return pololeti == 1 ? QStringLiteral("1-6") : QStringLiteral("1-12");
}

Vysledek<PodkladyIsp> nacti_podklady_isp(const QSqlDatabase& db)
{
    SpolecneCteni cteni(db);
    PodkladyIsp podklady;
    QStringList sloupce;
    // The SELECT lists CISLO first and then these columns in this order, so column i of a card row
    // sits at index i + 1 below.
    for (const auto& zdroj : pole_zdroju())
        sloupce << zdroj.second;
    ZKUS_PRIRAD(const auto karty,
                radky(db, QStringLiteral("SELECT CISLO, %1 FROM OS_KARTY WHERE CISLO IS NOT NULL").arg(sloupce.join(u',')), {}));
    for (const QVariantList& k : karty) {
        // operator[] creates the worker's entry on first use. Cards without a number are already
        // excluded by the query.
        KartaIsp& karta = podklady.pracovnici[k.at(0).toInt()];
        for (int i = 0; i < sloupce.size(); ++i)
            karta.pole.insert(sloupce.at(i), text_pole(k.at(i + 1)));
    }
    // The company's sums are those of every row, also of rows without a worker.
    ZKUS_PRIRAD(const auto soucty,
                radky(db, QStringLiteral("SELECT CISLO_PRACOVNIKA, SLOUPEC, SUM(HODNOTA) FROM LISTIN "
                                         "GROUP BY CISLO_PRACOVNIKA, SLOUPEC"), {}));
    // Worker -1 collects the company totals. It is created here even when LISTIN is empty.
    KartaIsp& firma = podklady.pracovnici[-1];
    for (const QVariantList& s : soucty) {
        const int sloupec = s.at(1).toInt();
        // Each per-worker, per-column sum is rounded to hellers before it is added anywhere.
        const double soucet = zaokrouhli_na_halere(s.at(2).toDouble());
        // A row with a NULL or non-positive worker number counts only towards the company. For
        // example, sums of 100.004 for worker 5 and 20 for no worker give worker 5 100.00 and the
        // company 120.00.
        if (!s.at(0).isNull() && s.at(0).toInt() > 0)
            podklady.pracovnici[s.at(0).toInt()].sloupce[sloupec] += soucet;
        // The running company total is rounded again after each addition, so floating-point error
        // does not build up.
        firma.sloupce[sloupec] = zaokrouhli_na_halere(firma.sloupce.value(sloupec) + soucet);
    }
    return podklady;
}

QString vyhodnot_zdroj(const PodkladyIsp& podklady, const QString& zdroj, int cislo, int pololeti)
{
    // Trimmed and upper-cased only for the comparisons; a constant is returned in its original
    // form.
    const QString z = zdroj.trimmed().toUpper();
    const KartaIsp prazdna;
    // An unknown worker reads as an empty card, so its card sources give empty texts rather than
    // an error.
    const KartaIsp& karta = podklady.pracovnici.contains(cislo) ? podklady.pracovnici[cislo] : prazdna;
    if (z == QLatin1String("OBDOBI"))
        return obdobi_pololeti(pololeti);
    // Any source starting with VL is a payslip formula. The text after those two letters goes to
    // sloupce_vzorce, and each negative column it yields is subtracted: {3, -5} with sums 1000 and
    // 200 gives 800.
    if (z.startsWith(QLatin1String("VL"))) {
        // A number of 0 or below, as the document and employer values use, sums the company totals
        // instead of a card.
        const KartaIsp& soucty = cislo > 0 ? karta : podklady.pracovnici.value(-1);
        double celkem = 0;
        for (const int c : sloupce_vzorce(z.mid(2)))
            celkem += c < 0 ? -soucty.sloupce.value(-c) : soucty.sloupce.value(c);
        return text_cisla(zaokrouhli_na_halere(celkem), -1, false);
    }
    const QString sloupec = sloupec_zdroje(z);
    if (sloupec.isEmpty())
        return zdroj; // a constant
    const QString text = karta.pole.value(sloupec);
    if (z == QLatin1String("POHLAVI"))
        return pohlavi(text);
    if (z == QLatin1String("ROK_NAROZENI")) {
        const QDate narozeni = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        // A missing or unparsable birth date gives chyba_vyhodnoceni, not an empty value.
        return narozeni.isValid() ? QString::number(narozeni.year()) : chyba_vyhodnoceni;
    }
    return text;
}

Vysledek<bool> isp_vytvoreno(const QSqlDatabase& db, int pololeti)
{
    return existuje_zaznam(db, QStringLiteral("ISP_STRU"), {QStringLiteral("POLOLETI = ?"), {pololeti}});
}

Vysledek<int> vytvor_isp(const QSqlDatabase& db, int pololeti, const QList<PrvekIsp>& prvky)
{
    // The existence check runs in the same transaction as the inserts. Any return before potvrd
    // leaves nothing confirmed.
    Transakce transakce(db);
    ZKUS_PRIRAD(const bool uz_je, isp_vytvoreno(db, pololeti));
    if (uz_je)
        return Chyba{QStringLiteral("ISP za %1. pololetí už je vytvořené.").arg(pololeti)};
    for (const PrvekIsp& p : prvky) {
        // Only the name's form is checked here, since prvky need not come from nacti_prvky_isp.
        if (!je_nazev_prvku(p.prvek))
            return spatny_prvek(p.prvek);
        // A source the company keeps for the element (rows outside any half-year, taken over
        // from the previous version) wins over the template's.
        ZKUS(proved(db,
                    QStringLiteral("INSERT INTO ISP_STRU (ID, POLOLETI, UROVEN, PRVEK, ZDROJ, NAZEV) "
                                   "VALUES (GEN_ID(GEN1,1), ?, ?, ?, COALESCE((SELECT FIRST 1 ZDROJ FROM ISP_STRU "
                                   "WHERE POLOLETI IS NULL AND UROVEN = ? AND PRVEK = ?), ?), ?)"),
                    {pololeti, p.uroven, p.prvek, p.uroven, p.prvek, p.zdroj.left(127), p.nazev.left(100)}));
    }
    // Only cards marked SLEDOVAT_ISP = 1 that have a number enter the half-year. Names and birth
    // dates are copied, so later card edits do not reach them.
    ZKUS(proved(db,
                QStringLiteral("INSERT INTO ISP_PRAC (ID, POLOLETI, CISLO, JMENO, PRIJMENI, DATUM_NAROZENI) "
                               "SELECT GEN_ID(GEN1,1), ?, CISLO, JMENO, PRIJMENI, DATUM_NAROZENI FROM OS_KARTY "
                               "WHERE SLEDOVAT_ISP = 1 AND CISLO IS NOT NULL"),
                {pololeti}));
    // One empty value is made per level-2 element and tracked worker, so 10 elements and 30
    // workers give 300 rows. ZJISTENO and HODNOTA start as empty text, not NULL.
    ZKUS(proved(db,
                QStringLiteral("INSERT INTO ISP_HODNOTY (ID, POLOLETI, UROVEN, CISLO, PRVEK, ZJISTENO, HODNOTA) "
                               "SELECT GEN_ID(GEN1,1), S.POLOLETI, 2, P.CISLO, S.PRVEK, '', '' "
                               "FROM ISP_STRU S JOIN ISP_PRAC P ON P.POLOLETI = S.POLOLETI "
                               "WHERE S.POLOLETI = ? AND S.UROVEN = 2"),
                {pololeti}));
    // Levels 0 and 1 get a single value each, under worker -1.
    ZKUS(proved(db,
                QStringLiteral("INSERT INTO ISP_HODNOTY (ID, POLOLETI, UROVEN, CISLO, PRVEK, ZJISTENO, HODNOTA) "
                               "SELECT GEN_ID(GEN1,1), POLOLETI, UROVEN, -1, PRVEK, '', '' FROM ISP_STRU "
                               "WHERE POLOLETI = ? AND UROVEN < 2"),
                {pololeti}));
    // Counted after the inserts, inside the same transaction.
    ZKUS_PRIRAD(const int pracovniku,
                pocet_zaznamu(db, QStringLiteral("ISP_PRAC"), {QStringLiteral("POLOLETI = ?"), {pololeti}}));
    ZKUS(transakce.potvrd());
    return pracovniku;
}

Stav smaz_isp(const QSqlDatabase& db, int pololeti)
{
    Transakce transakce(db);
    // All three tables are cleared in one transaction, so a half-year is never left half deleted.
    for (const char* tabulka : {"ISP_STRU", "ISP_PRAC", "ISP_HODNOTY"})
        ZKUS(proved(db, QStringLiteral("DELETE FROM %1 WHERE POLOLETI = ?").arg(QLatin1String(tabulka)), {pololeti}));
    return transakce.potvrd();
}

Vysledek<int> prepocitej_isp(const QSqlDatabase& db, int pololeti, const QString& prvek)
{
    Transakce transakce(db);
    // The cards and sums are read once and serve every value of the run.
    ZKUS_PRIRAD(const PodkladyIsp podklady, nacti_podklady_isp(db));
    QString sql = QStringLiteral("SELECT H.ID, H.CISLO, S.ZDROJ, H.ZJISTENO FROM ISP_HODNOTY H "
                                 "LEFT JOIN ISP_STRU S ON S.PRVEK = H.PRVEK AND S.POLOLETI = H.POLOLETI "
                                 "WHERE H.POLOLETI = ?");
    QVariantList hodnoty{pololeti};
    // An empty prvek evaluates the whole half-year.
    if (!prvek.isEmpty()) {
        sql += QStringLiteral(" AND H.PRVEK = ?");
        hodnoty << prvek;
    }
    ZKUS_PRIRAD(const auto k_vyhodnoceni, radky(db, sql, hodnoty));
    {
        QSqlQuery zapis(db);
        if (!zapis.prepare(QStringLiteral("UPDATE ISP_HODNOTY SET ZJISTENO = ? WHERE ID = ?")))
            return chyba_db(zapis.lastError());
        // A value whose element has no structure row reads a NULL ZDROJ, which evaluates to empty
        // text.
        for (const QVariantList& r : k_vyhodnoceni) {
            // The column holds 127 characters: a longer constant is kept cut rather than failing
            // the whole recalculation.
            const QString zjisteno = vyhodnot_zdroj(podklady, r.at(2).toString(), r.at(1).toInt(), pololeti).left(127);
            // A stored NULL is always overwritten, even by an empty result.
            if (zjisteno == r.at(3).toString() && !r.at(3).isNull())
                continue; // most values stay as they were, and each write costs a round trip
            zapis.addBindValue(zjisteno);
            zapis.addBindValue(r.at(0));
            if (!zapis.exec())
                return chyba_db(zapis.lastError());
        }
    }
    ZKUS(transakce.potvrd());
    // Counts every value evaluated, whether it was written or not.
    return static_cast<int>(k_vyhodnoceni.size());
}

Vysledek<QList<RadekStrukturyIsp>> struktura_isp(const QSqlDatabase& db, int pololeti)
{
    ZKUS_PRIRAD(const auto nactene, radky(db,
                                          QStringLiteral("SELECT ID, UROVEN, PRVEK, ZDROJ, NAZEV FROM ISP_STRU "
                                                         "WHERE POLOLETI = ? ORDER BY UROVEN, PRVEK"),
                                          {pololeti}));
    QList<RadekStrukturyIsp> struktura;
    for (const QVariantList& r : nactene)
        struktura << RadekStrukturyIsp{r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString(), r.at(3).toString(),
                                       r.at(4).toString()};
    return struktura;
}

Vysledek<QList<HodnotaIsp>> hodnoty_prvku_isp(const QSqlDatabase& db, int pololeti, const QString& prvek)
{
    // A worker's number sorts as a number; the other levels have one value each.
    ZKUS_PRIRAD(const auto nactene,
                radky(db,
                      QStringLiteral("SELECT H.ID, H.UROVEN, H.CISLO, H.PRVEK, "
                                     "COALESCE(P.PRIJMENI, '') || ' ' || COALESCE(P.JMENO, ''), H.ZJISTENO, H.HODNOTA "
                                     "FROM ISP_HODNOTY H "
                                     "LEFT JOIN ISP_PRAC P ON H.UROVEN = 2 AND P.CISLO = H.CISLO AND P.POLOLETI = H.POLOLETI "
                                     "WHERE H.POLOLETI = ? AND H.PRVEK = ? ORDER BY H.CISLO, H.ID"),
                      {pololeti, prvek}));
    QList<HodnotaIsp> hodnoty;
    for (const QVariantList& r : nactene) {
        // Level-2 rows show the worker's number and name, trimmed so that a missing first or last
        // name leaves no stray space. Other levels show the element code and the level in words.
        const bool pracovnik = r.at(1).toInt() == uroven_pracovnik;
        hodnoty << HodnotaIsp{r.at(0).toInt(), pracovnik ? r.at(2).toString() : r.at(3).toString(),
                              pracovnik ? r.at(4).toString().trimmed() : uroven_slovy(r.at(1).toInt()),
                              r.at(5).toString(), r.at(6).toString()};
    }
    return hodnoty;
}

Stav uloz_zdroj_isp(const QSqlDatabase& db, int id_prvku, const QString& zdroj)
{
    // The text is checked before any write, so a refused text changes nothing.
    ZKUS(over_text(QStringLiteral("Zdroj dat"), zdroj));
    ZKUS(zapis_v_transakci(db, QStringLiteral("UPDATE ISP_STRU SET ZDROJ = ? WHERE ID = ?"), {zdroj, id_prvku}, false));
    return hotovo();
}

Stav uloz_hodnotu_isp(const QSqlDatabase& db, int id_hodnoty, const QString& hodnota)
{
    // Checked the same way as a source before the write.
    ZKUS(over_text(QStringLiteral("Hodnota"), hodnota));
    ZKUS(zapis_v_transakci(db, QStringLiteral("UPDATE ISP_HODNOTY SET HODNOTA = ? WHERE ID = ?"), {hodnota, id_hodnoty},
                           false));
    return hotovo();
}

Vysledek<SouborIsp> isp_xml(const QSqlDatabase& db, int pololeti)
{
    SpolecneCteni cteni(db);
    // The hand value wins; an empty one lets the evaluated value through.
    const QString sloupce = QStringLiteral("SELECT UROVEN, CISLO, PRVEK, "
                                           "CASE WHEN COALESCE(HODNOTA, '') = '' THEN COALESCE(ZJISTENO, '') "
                                           "ELSE HODNOTA END AS PLATI FROM ISP_HODNOTY WHERE POLOLETI = ? ");
    // Header values keep their ID order within a level. Worker values are grouped by worker
    // number, which the zamestnanec loop below relies on.
    ZKUS_PRIRAD(const auto hlavicka, radky(db, sloupce + QStringLiteral("AND UROVEN < 2 ORDER BY UROVEN, ID"), {pololeti}));
    ZKUS_PRIRAD(const auto pracovnici, radky(db, sloupce + QStringLiteral("AND UROVEN = 2 ORDER BY CISLO, PRVEK"), {pololeti}));
    // Every element name is checked before any XML is written, so a bad name returns its error and
    // no partial content.
    for (const auto* sada : {&hlavicka, &pracovnici})
        for (const QVariantList& r : *sada)
            if (!je_nazev_prvku(r.at(2).toString()))
                return spatny_prvek(r.at(2).toString());

    QString text;
    // The writer fills a QString; the windows-1250 bytes are produced only at the end.
    QXmlStreamWriter xml(&text);
    const QString konec_radku = QStringLiteral("\r\n");
    // Each element sits on its own indented line ending in CR LF: 2 spaces under ISP, 6 in
    // zamestnavatel, 8 in zamestnanec.
    const auto prvek = [&](int odsazeni, const QVariantList& r) {
        xml.writeCharacters(QString(odsazeni, u' '));
        xml.writeTextElement(r.at(2).toString(), r.at(3).toString());
        xml.writeCharacters(konec_radku);
    };
    const auto radek = [&](int odsazeni, const QString& znacka, bool otevrit) {
        xml.writeCharacters(QString(odsazeni, u' '));
        if (otevrit)
            xml.writeStartElement(znacka);
        else
            xml.writeEndElement();
        xml.writeCharacters(konec_radku);
    };
    // The declaration names windows-1250, the encoding the text is converted to below.
    xml.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"windows-1250\""));
    xml.writeCharacters(konec_radku);
    xml.writeStartElement(QStringLiteral("ISP"));
    xml.writeCharacters(konec_radku);
    // Document-level elements come directly under ISP, before the zamestnavatel element.
    for (const QVariantList& r : hlavicka)
        if (r.at(0).toInt() == uroven_dokument)
            prvek(2, r);
    radek(4, QStringLiteral("zamestnavatel"), true);
    for (const QVariantList& r : hlavicka)
        if (r.at(0).toInt() == uroven_zamestnavatel)
            prvek(6, r);
    SouborIsp soubor;
    std::optional<int> pracovnik;
    for (const QVariantList& r : pracovnici) {
        // An empty optional differs from every number, so the first row opens the first
        // zamestnanec. Each new worker number then closes the previous one and opens the next.
        if (pracovnik != r.at(1).toInt()) {
            if (pracovnik)
                radek(6, QStringLiteral("zamestnanec"), false);
            pracovnik = r.at(1).toInt();
            radek(6, QStringLiteral("zamestnanec"), true);
            ++soubor.pracovniku;
        }
        prvek(8, r);
    }
    // With no worker rows, no zamestnanec is written at all and pracovniku stays 0.
    if (pracovnik)
        radek(6, QStringLiteral("zamestnanec"), false);
    radek(4, QStringLiteral("zamestnavatel"), false);
    xml.writeEndElement();
    xml.writeCharacters(konec_radku);
    if (xml.hasError())
        return Chyba{QStringLiteral("Soubor ISP nelze sestavit.")};

    // Characters that windows-1250 cannot hold are listed and refused before encoding, so the
    // encoder only meets representable text.
    if (const QString mimo = znaky_mimo_cp1250(text); !mimo.isEmpty())
        return Chyba{QStringLiteral("Hodnoty ISP obsahují znaky, které nelze zapsat v kódování windows-1250: %1").arg(mimo)};
    QStringEncoder kodovani("windows-1250");
    soubor.obsah = kodovani.encode(text);
    return soubor;
}

Vysledek<SouborIsp> zapis_isp(const QSqlDatabase& db, int pololeti, const QString& cesta)
{
    // Nothing is written when the XML cannot be built.
    ZKUS_PRIRAD(SouborIsp soubor, isp_xml(db, pololeti));
    ZKUS(uloz_soubor(cesta, soubor.obsah));
    return soubor;
}

QString navrh_nazvu_isp(int pololeti, const QDate& dnes)
{
    // Day and month are written without leading zeros.
    return QStringLiteral("ISP %1. pololetí - vytvořeno %2.XML").arg(pololeti).arg(dnes.toString(QStringLiteral("d.M.yyyy")));
}
