/*
 * Reads a VAT period's issued invoices, groups them into the rows of the recapitulative statement
 * and writes the statement as an XML filing. nacti_souhrnne_hlaseni queries the items of the
 * period's invoices. It keeps only customers whose VAT ID begins with a code from staty_eu and
 * hands the resulting records to seskup_souhrnne_hlaseni. zmen_kod_plneni changes the kind of one
 * row's records and groups everything again. souhrnne_hlaseni_xml checks the filer and the rows,
 * writes the header, filer and row records and validates the result against the schema.
 * vytvor_souhrnne_hlaseni reads the filer, builds the content and saves it, in that order.
 */
#include "accounting/souhrnne_hlaseni.h"

#include "core/schema_xml.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

// The function-local static loads the schema on the first call only, and every later validation
// reuses it.
const SchemaXml& schema_shv()
{
    static const SchemaXml schema(QStringLiteral(":/schemas/epo/dphshv_epo2.xsd"), QStringLiteral("DPHSHV"));
    return schema;
}

// The printed form's page holds twenty rows; the file numbers its rows by page and place so
// the portal lays them out in our order.
constexpr int radku_na_strance = 20;

// "DE 123.456-789" as the schema wants it: the country and the rest without separators.
std::pair<QString, QString> stat_a_cislo(const QString& dic)
{
    // Whitespace, dots, commas, dashes and slashes are removed. For example, "de 123.456-789"
    // becomes "DE123456789", which splits into {"DE", "123456789"}.
    static const QRegularExpression oddelovace(QStringLiteral("[\\s.,\\-/]"));
    QString cele = dic.toUpper();
    cele.remove(oddelovace);
    return {cele.left(2), cele.mid(2)};
}

// Amounts are summed as whole haléře in an integer so that adding many items leaves no binary
// fraction behind. For example, 19.99 becomes 1999.
qint64 na_halere(double castka)
{
    return std::llround(zaokrouhli_na_halere(castka) * 100);
}

} // namespace

const QStringList& staty_eu()
{
    static const QStringList staty = {
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"), QStringLiteral("DE"),
        QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("EL"), QStringLiteral("ES"), QStringLiteral("FI"),
        QStringLiteral("FR"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("IE"), QStringLiteral("IT"),
        QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"), QStringLiteral("NL"),
        QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"), QStringLiteral("SI"),
        QStringLiteral("SK")};
    return staty;
}

QStringList kody_plneni_eu()
{
    return {QStringLiteral("0 - dodání zboží"), QStringLiteral("3 - poskytnutí služby")};
}

// The list is taken by value so it can be sorted. Sorting by country, VAT ID and kind puts the
// records of one row next to each other, so a single pass builds all rows. The stable sort and the
// tie-breakers (supply date, number, ID) fix the order of the records within a row.
SouhrnneHlaseni seskup_souhrnne_hlaseni(QList<DokladSouhrnnehoHlaseni> doklady)
{
    using Klic = std::tuple<QString, QString, int>;
    const auto klic = [](const DokladSouhrnnehoHlaseni& d) { return Klic{d.k_stat, d.c_vat, d.kod_plneni}; };
    std::stable_sort(doklady.begin(), doklady.end(), [&](const auto& a, const auto& b) {
        return std::tuple{klic(a), a.plneni, a.cislo, a.id} < std::tuple{klic(b), b.plneni, b.cislo, b.id};
    });
    SouhrnneHlaseni hlaseni;
    qint64 halere = 0; // of the row being summed, so that its many haléře add up exactly
    QSet<int> v_radku;
    for (DokladSouhrnnehoHlaseni& d : doklady) {
        const RadekSouhrnnehoHlaseni* posledni = hlaseni.radky.isEmpty() ? nullptr : &hlaseni.radky.last();
        // A record whose key differs from the last row's key opens a new row, and the haléř sum
        // and the set of counted invoices start again from zero.
        if (!posledni || klic(d) != Klic{posledni->k_stat, posledni->c_vat, posledni->kod_plneni}) {
            hlaseni.radky.append({d.k_stat, d.c_vat, d.kod_plneni});
            halere = 0;
            v_radku.clear();
        }
        RadekSouhrnnehoHlaseni& r = hlaseni.radky.last();
        halere += na_halere(d.zaklad);
        // The row's base is recomputed from the integer total after every record. For example,
        // 1999 + 1 haléř gives exactly 20.00.
        r.zaklad = halere / 100.0;
        // One invoice can bring two records to the same row, for example after zmen_kod_plneni
        // turns its goods into services. It is still counted once in pocet.
        if (!v_radku.contains(d.id)) {
            v_radku.insert(d.id);
            ++r.pocet;
        }
        // The row number counts from 1, because it is the size of the list after the row was
        // appended.
        d.radek = static_cast<int>(hlaseni.radky.size());
    }
    for (RadekSouhrnnehoHlaseni& r : hlaseni.radky)
        r.hodnota = std::llround(zaokrouhli(2, r.zaklad));
    // The records are kept in sorted order with their row numbers, so zmen_kod_plneni can find a
    // row's records later.
    hlaseni.doklady = doklady;
    return hlaseni;
}

// Every record of the row takes the new kind, and then the whole statement is grouped again. Row
// numbers can shift: when the row merges into an existing row of that kind for the same VAT ID,
// every later row moves up by one. A row number that no record has changes nothing.
void zmen_kod_plneni(SouhrnneHlaseni& hlaseni, int radek, int kod_plneni)
{
    for (DokladSouhrnnehoHlaseni& d : hlaseni.doklady)
        if (d.radek == radek)
            d.kod_plneni = kod_plneni;
    hlaseni = seskup_souhrnne_hlaseni(hlaseni.doklady);
}

Vysledek<SouhrnneHlaseni> nacti_souhrnne_hlaseni(const QSqlDatabase& db, const ObdobiDph& obdobi)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    // The result is read once from start to end, so a forward-only query is enough.
    dotaz.setForwardOnly(true);
    // An item is goods when a stock card carries its code; an advance is no supply.
    const bool pripraveno = dotaz.prepare(QStringLiteral(
        "SELECT ID, CFA, D_PL, ADR_DIC, UCT_DOKLAD, UCT_DAVKA, KOD_PLNENI, SUM(ZAKLAD) FROM ("
        "SELECT F.ID, F.CFA, F.D_PL, F.ADR_DIC, F.UCT_DOKLAD, F.UCT_DAVKA, P.ZAKLAD, "
        "CASE WHEN P.KOD <> '' AND EXISTS (SELECT 1 FROM CENIK C WHERE C.NOMENKLATURA = P.KOD) THEN 0 ELSE 3 END "
        "AS KOD_PLNENI FROM FAV F JOIN FAVPOL P ON P.ID_FAV = F.ID "
        "WHERE F.D_PL >= ? AND F.D_PL <= ? AND COALESCE(P.TYP, 0) <> 2) "
        "GROUP BY ID, CFA, D_PL, ADR_DIC, UCT_DOKLAD, UCT_DAVKA, KOD_PLNENI"));
    if (!pripraveno)
        return chyba_db(dotaz.lastError());
    // The period runs from the first day of its first month to the last day of its last month. For
    // example, for months 4 to 6 of 2023 it runs from 2023-04-01 to 2023-06-30.
    const QDate od(obdobi.rok, obdobi.mesic_od(), 1);
    const QDate do_(obdobi.rok, obdobi.mesic_do(), QDate(obdobi.rok, obdobi.mesic_do(), 1).daysInMonth());
    dotaz.addBindValue(od);
    dotaz.addBindValue(do_);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<DokladSouhrnnehoHlaseni> doklady;
    while (dotaz.next()) {
        // Column 3 is ADR_DIC, the customer's VAT ID.
        const auto [stat, cislo] = stat_a_cislo(dotaz.value(3).toString());
        // Invoices without a VAT ID, and those whose country code is not in the list, are left out
        // of the statement.
        if (!staty_eu().contains(stat))
            continue;
        DokladSouhrnnehoHlaseni d;
        d.id = dotaz.value(0).toInt();
        d.cislo = dotaz.value(1).toString().trimmed();
        d.plneni = dotaz.value(2).toDate();
        d.k_stat = stat;
        d.c_vat = cislo;
        // The batch is taken only when UCT_DOKLAD is greater than zero, that is, once the invoice
        // has been posted; otherwise it stays 0.
        d.uct_davka = dotaz.value(4).toInt() > 0 ? dotaz.value(5).toInt() : 0;
        d.kod_plneni = dotaz.value(6).toInt();
        d.zaklad = zaokrouhli_na_halere(dotaz.value(7).toDouble());
        doklady << d;
    }
    return seskup_souhrnne_hlaseni(doklady);
}

Vysledek<QByteArray> souhrnne_hlaseni_xml(const Podatel& podatel, const ObdobiDph& obdobi, bool nasledne,
                                          const QList<RadekSouhrnnehoHlaseni>& radky, const QDate& dnes)
{
    // All problems are collected before anything is written, so the user sees every one of them in
    // a single message.
    QStringList chyby = chyby_podatele(podatel);
    if (radky.isEmpty())
        chyby << QStringLiteral("Za %1 %2 nejsou vystavené faktury odběratelům s DIČ jiného členského státu EU.")
                     .arg(obdobi.popis().toLower())
                     .arg(obdobi.rok);
    // The part of the VAT ID after the country code must have 1 to 12 characters.
    for (const RadekSouhrnnehoHlaseni& r : radky)
        if (r.c_vat.isEmpty() || r.c_vat.size() > 12)
            chyby << QStringLiteral("DIČ odběratele „%1%2“ nemá za kódem státu 1 až 12 znaků.").arg(r.k_stat, r.c_vat);
    if (!chyby.isEmpty())
        return Chyba{QStringLiteral("Souhrnné hlášení nelze vytvořit:\n") + chyby.join(u'\n')};

    QByteArray obsah;
    QXmlStreamWriter xml(&obsah);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // The two closing calls after the rows end the elements that zacni_podani opened.
    zacni_podani(xml, QStringLiteral("DPHSHV"), QStringLiteral("02.01"));

    xml.writeStartElement(QStringLiteral("VetaD"));
    xml.writeAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPH"));
    xml.writeAttribute(QStringLiteral("dokument"), QStringLiteral("SHV"));
    xml.writeAttribute(QStringLiteral("rok"), QString::number(obdobi.rok));
    // A monthly period leaves the quarter empty, and a quarterly period leaves the month empty.
    atribut_epo(xml, QStringLiteral("mesic"), obdobi.mesic ? QString::number(obdobi.mesic) : QString());
    atribut_epo(xml, QStringLiteral("ctvrt"), obdobi.ctvrtleti ? QString::number(obdobi.ctvrtleti) : QString());
    xml.writeAttribute(QStringLiteral("shvies_forma"), nasledne ? QStringLiteral("N") : QStringLiteral("R"));
    xml.writeAttribute(QStringLiteral("d_poddp"), datum_epo(dnes));
    xml.writeEndElement();
    zapis_vetu_p(xml, podatel, false);

    for (qsizetype i = 0; i < radky.size(); ++i) {
        const RadekSouhrnnehoHlaseni& r = radky[i];
        xml.writeStartElement(QStringLiteral("VetaR"));
        // Rows are numbered by page and by place on the page. For example, i = 0 to 19 gives page
        // 1, rows 1 to 20; i = 20 gives page 2, row 1; i = 45 gives page 3, row 6.
        xml.writeAttribute(QStringLiteral("por_c_stran"), QString::number(i / radku_na_strance + 1));
        xml.writeAttribute(QStringLiteral("c_rad"), QString::number(i % radku_na_strance + 1));
        xml.writeAttribute(QStringLiteral("k_stat"), r.k_stat);
        xml.writeAttribute(QStringLiteral("c_vat"), r.c_vat);
        xml.writeAttribute(QStringLiteral("k_pln_eu"), QString::number(r.kod_plneni));
        xml.writeAttribute(QStringLiteral("pln_pocet"), QString::number(r.pocet));
        xml.writeAttribute(QStringLiteral("pln_hodnota"), QString::number(r.hodnota));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    // The content is validated against the schema before it is returned, so the caller only saves
    // content that passed.
    return overene_podani(schema_shv(), QStringLiteral("Souhrnné hlášení"), obsah);
}

QString nazev_souboru_souhrnneho_hlaseni(const ObdobiDph& obdobi)
{
    return nazev_souboru_podani(QStringLiteral("Souhrnné hlášení"), obdobi);
}

Vysledek<QString> vytvor_souhrnne_hlaseni(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                          bool nasledne, const QList<RadekSouhrnnehoHlaseni>& radky,
                                          const QString& slozka, const QDate& dnes)
{
    // The rows come from the caller, possibly after zmen_kod_plneni, and are not read again from
    // the database.
    ZKUS_PRIRAD(const Podatel podatel, nacti_podatele(db, definice));
    ZKUS_PRIRAD(const QByteArray obsah, souhrnne_hlaseni_xml(podatel, obdobi, nasledne, radky, dnes));
    return uloz_podani(slozka, nazev_souboru_souhrnneho_hlaseni(obdobi), obsah);
}
