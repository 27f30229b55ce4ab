/*
 * Builds the DPHDP3 VAT return file from the UCTOVANO journal. soucty_kodu_dph sums each period's
 * base and tax by VAT code in the database. sestav_priznani maps the codes onto form lines through
 * radek_priznani and the formular table, rounds each line to whole crowns, and totals output tax
 * and full deductions. priznani_dph_xml collects every error first, then writes the VetaD, filer,
 * Veta1 to Veta4 and Veta6 records and hands the bytes to the schema check. vytvor_priznani_dph
 * chains reading the filer, summing, building and storing in that order.
 */
#include "accounting/priznani_dph.h"

#include "core/schema_xml.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

// A function-local static, so the schema is loaded on first use and then shared by every later
// return.
const SchemaXml& schema_dp3()
{
    static const SchemaXml schema(QStringLiteral(":/schemas/epo/dphdp3_epo2.xsd"), QStringLiteral("DPHDP3"));
    return schema;
}

// A line of the form: the record it belongs to, its base and tax attributes (the tax empty
// for lines that carry a value only).
struct RadekFormulare {
    int radek;
    const char* veta;
    const char* zaklad;
    const char* dan;
    bool vystup; // its tax is output tax (line 62)
    bool odpocet; // its tax is a deduction in full (line 46)
};

const RadekFormulare formular[] = {
    {1, "Veta1", "obrat23", "dan23", true, false},
    {2, "Veta1", "obrat5", "dan5", true, false},
    {3, "Veta1", "p_zb23", "dan_pzb23", true, false},
    {4, "Veta1", "p_zb5", "dan_pzb5", true, false},
    {5, "Veta1", "p_sl23_e", "dan_psl23_e", true, false},
    {6, "Veta1", "p_sl5_e", "dan_psl5_e", true, false},
    {7, "Veta1", "dov_zb23", "dan_dzb23", true, false},
    {8, "Veta1", "dov_zb5", "dan_dzb5", true, false},
    {9, "Veta1", "p_dop_nrg", "dan_pdop_nrg", true, false},
    {10, "Veta1", "rez_pren23", "dan_rpren23", true, false},
    {11, "Veta1", "rez_pren5", "dan_rpren5", true, false},
    {12, "Veta1", "p_sl23_z", "dan_psl23_z", true, false},
    {13, "Veta1", "p_sl5_z", "dan_psl5_z", true, false},
    {20, "Veta2", "dod_zb", nullptr, false, false},
    {21, "Veta2", "pln_sluzby", nullptr, false, false},
    {22, "Veta2", "pln_vyvoz", nullptr, false, false},
    {23, "Veta2", "dod_dop_nrg", nullptr, false, false},
    {24, "Veta2", "pln_zaslani", nullptr, false, false},
    {25, "Veta2", "pln_rez_pren", nullptr, false, false},
    {26, "Veta2", "pln_ost", nullptr, false, false},
    {30, "Veta3", "tri_pozb", nullptr, false, false},
    {31, "Veta3", "tri_dozb", nullptr, false, false},
    {32, "Veta3", "dov_osv", nullptr, false, false},
    {40, "Veta4", "pln23", "odp_tuz23_nar", false, true},
    {41, "Veta4", "pln5", "odp_tuz5_nar", false, true},
    {42, "Veta4", "dov_cu", "odp_cu_nar", false, true},
    {43, "Veta4", "nar_zdp23", "od_zdp23", false, true},
    {44, "Veta4", "nar_zdp5", "od_zdp5", false, true},
    {47, "Veta4", "nar_maj", "od_maj", false, false},
};

// A linear search of the table; any line number not listed, such as 45, gives nullptr.
const RadekFormulare* radek_formulare(int radek)
{
    for (const RadekFormulare& r : formular)
        if (r.radek == radek)
            return &r;
    return nullptr;
}

// Whole crowns, halves away from zero, as the form is filled.
qint64 koruny(double castka)
{
    // For example, 2100.5 gives 2101 and -2100.5 gives -2101.
    return static_cast<qint64>(std::llround(castka));
}

} // namespace

// Outside the three remapped codes, a code is its own line only when the table lists it. So code
// 47 gives 47, while code 45 gives 0 and later refuses the return.
int radek_priznani(int kod)
{
    switch (kod) {
    case 35:
        return 2;
    case 30:
        return 11;
    case 39:
        return 41;
    default:
        return radek_formulare(kod) ? kod : 0;
    }
}

Vysledek<QMap<int, RadekPriznani>> soucty_kodu_dph(const QSqlDatabase& db, const ObdobiDph& obdobi)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    // One pass per rate column, summed by its code in the database.
    QStringList casti;
    // One SELECT per rate column Kn with its Zn and Dn; rows whose code column is 0 or less are
    // skipped. UNION ALL keeps a code found in two columns as two result rows.
    for (int i = 1; i <= 3; ++i)
        casti << QStringLiteral("SELECT K%1 AS KOD, SUM(Z%1) AS ZAKLAD, SUM(D%1) AS DAN FROM UCTOVANO "
                                "WHERE ROK = ? AND MESIC >= ? AND MESIC <= ? AND K%1 > 0 GROUP BY K%1")
                     .arg(i);
    dotaz.prepare(casti.join(QStringLiteral(" UNION ALL ")));
    // Each of the three parts has its own three placeholders, so the year, first month and last
    // month are bound three times in that order.
    for (int i = 0; i < 3; ++i) {
        dotaz.addBindValue(obdobi.rok);
        dotaz.addBindValue(obdobi.mesic_od());
        dotaz.addBindValue(obdobi.mesic_do());
    }
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QMap<int, RadekPriznani> kody;
    while (dotaz.next()) {
        // operator[] starts an unseen code at zero, so the rows from different rate columns add
        // up. For example, code 1 with base 1000 from K1 and 200 from K2 becomes 1200.
        RadekPriznani& r = kody[dotaz.value(0).toInt()];
        r.zaklad += dotaz.value(1).toDouble();
        r.dan += dotaz.value(2).toDouble();
    }
    return kody;
}

QStringList formy_priznani_dph()
{
    return {QStringLiteral("B - řádné"), QStringLiteral("O - řádné opravné"), QStringLiteral("D - dodatečné"),
            QStringLiteral("E - dodatečné opravné")};
}

Vysledek<Priznani> sestav_priznani(const QMap<int, RadekPriznani>& kody)
{
    QMap<int, RadekPriznani> radky;
    QStringList chyby;
    // Codes that fall on the same line, such as 35 and 2, are added before rounding. Every unknown
    // code is collected, and any single one refuses the whole return.
    for (auto it = kody.cbegin(); it != kody.cend(); ++it) {
        if (const int radek = radek_priznani(it.key()); radek > 0) {
            radky[radek].zaklad += it->zaklad;
            radky[radek].dan += it->dan;
        } else {
            chyby << QStringLiteral("Zápisy deníku mají kód DPH %1, pro který přiznání nemá řádek.").arg(it.key());
        }
    }
    if (!chyby.isEmpty())
        return Chyba{chyby.join(u'\n')};
    Priznani p;
    for (auto it = radky.cbegin(); it != radky.cend(); ++it) {
        const RadekFormulare* f = radek_formulare(it.key());
        const Priznani::Radek r{it.key(), koruny(it->zaklad), f->dan ? koruny(it->dan) : 0, f->dan != nullptr};
        p.radky << r;
        if (f->vystup)
            p.dan_vystup += r.dan;
        if (f->odpocet)
            p.odpocet += r.dan;
    }
    return p;
}

Vysledek<QByteArray> priznani_dph_xml(const Podatel& podatel, const ObdobiDph& obdobi, QChar forma,
                                      const QMap<int, RadekPriznani>& kody, const QDate& dnes)
{
    // Filer, form and code errors are gathered into one message rather than stopping at the first.
    QStringList chyby = chyby_podatele(podatel);
    if (!QStringLiteral("BODE").contains(forma))
        chyby << QStringLiteral("Forma přiznání k DPH musí být B, O, D nebo E.");
    const auto priznani = sestav_priznani(kody);
    if (!priznani)
        chyby << priznani.chyba();
    if (!chyby.isEmpty())
        return Chyba{QStringLiteral("Přiznání k DPH nelze vytvořit:\n") + chyby.join(u'\n')};
    const qint64 dan_vystup = priznani->dan_vystup;
    const qint64 odpocet = priznani->odpocet;
    const bool dodatecne = forma == u'D' || forma == u'E';

    QByteArray obsah;
    QXmlStreamWriter xml(&obsah);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    zacni_podani(xml, QStringLiteral("DPHDP3"), QStringLiteral("03.01"));

    xml.writeStartElement(QStringLiteral("VetaD"));
    xml.writeAttribute(QStringLiteral("d_poddp"), datum_epo(dnes));
    xml.writeAttribute(QStringLiteral("dapdph_forma"), QString(forma));
    xml.writeAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPH"));
    xml.writeAttribute(QStringLiteral("dokument"), QStringLiteral("DP3"));
    xml.writeAttribute(QStringLiteral("rok"), QString::number(obdobi.rok));
    // A monthly period has ctvrtleti 0 and a quarterly one has mesic 0. The zero one is passed as
    // an empty value.
    atribut_epo(xml, QStringLiteral("mesic"), obdobi.mesic ? QString::number(obdobi.mesic) : QString());
    atribut_epo(xml, QStringLiteral("ctvrt"), obdobi.ctvrtleti ? QString::number(obdobi.ctvrtleti) : QString());
    xml.writeAttribute(QStringLiteral("typ_platce"), QStringLiteral("P"));
    // "A" when at least one line is filled, otherwise "N".
    xml.writeAttribute(QStringLiteral("trans"), priznani->radky.isEmpty() ? QStringLiteral("N") : QStringLiteral("A"));
    xml.writeEndElement();
    zapis_vetu_p(xml, podatel);

    // The records are written in this fixed order, each with its lines in line-number order. A
    // record with no attributes is left out, and Veta4 also gets the sum of full deductions when
    // that sum is not zero.
    for (const char* veta : {"Veta1", "Veta2", "Veta3", "Veta4"}) {
        QList<std::pair<QString, qint64>> atributy;
        for (const Priznani::Radek& r : priznani->radky) {
            const RadekFormulare* f = radek_formulare(r.radek);
            if (qstrcmp(f->veta, veta) != 0)
                continue;
            atributy.append({QString::fromLatin1(f->zaklad), r.zaklad});
            if (f->dan)
                atributy.append({QString::fromLatin1(f->dan), r.dan});
        }
        if (qstrcmp(veta, "Veta4") == 0 && odpocet != 0)
            atributy.append({QStringLiteral("odp_sum_nar"), odpocet});
        if (atributy.isEmpty())
            continue;
        xml.writeStartElement(QString::fromLatin1(veta));
        for (const auto& [nazev, hodnota] : atributy)
            xml.writeAttribute(nazev, QString::number(hodnota));
        xml.writeEndElement();
    }

    // Always written. With output 2100 and deduction 501, B and O give dano_da 1599, while D and E
    // give dano 1599. With output 300 and deduction 501, B and O give dano_no 201, and D and E
    // give dano -201.
    xml.writeStartElement(QStringLiteral("Veta6"));
    xml.writeAttribute(QStringLiteral("dan_zocelk"), QString::number(dan_vystup));
    xml.writeAttribute(QStringLiteral("odp_zocelk"), QString::number(odpocet));
    if (dodatecne)
        xml.writeAttribute(QStringLiteral("dano"), QString::number(dan_vystup - odpocet));
    else if (dan_vystup >= odpocet)
        xml.writeAttribute(QStringLiteral("dano_da"), QString::number(dan_vystup - odpocet));
    else
        xml.writeAttribute(QStringLiteral("dano_no"), QString::number(odpocet - dan_vystup));
    xml.writeEndElement();
    // The two remaining ends close the elements opened by zacni_podani, since Veta6 was the last
    // one opened here.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    return overene_podani(schema_dp3(), QStringLiteral("Přiznání k DPH"), obsah);
}

QString nazev_souboru_priznani_dph(const ObdobiDph& obdobi)
{
    return nazev_souboru_podani(QStringLiteral("Přiznání k DPH"), obdobi);
}

Vysledek<QString> vytvor_priznani_dph(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                      QChar forma, const QString& slozka, const QDate& dnes)
{
    ZKUS_PRIRAD(const Podatel podatel, nacti_podatele(db, definice));
    ZKUS_PRIRAD(const auto kody, soucty_kodu_dph(db, obdobi));
    ZKUS_PRIRAD(const QByteArray obsah, priznani_dph_xml(podatel, obdobi, forma, kody, dnes));
    // The file name comes from the period alone, so a second return of the same period gets the
    // same name.
    return uloz_podani(slozka, nazev_souboru_priznani_dph(obdobi), obsah);
}
