/*
 * Reads the period's journal lines for the control statement and checks the filer and the
 * partners' Czech VAT IDs. It then writes DPHKH1 XML section by section and checks the result
 * against the bundled schema before it is saved. Rows of A.1., A.2., A.4., B.1. and B.2. each
 * become their own record. Rows of A.5. and B.3. are only summed into one record each, and totals
 * from several sections feed VetaC. vytvor_kontrolni_hlaseni runs filer, lines, XML and file in
 * that order and stops at the first failure.
 */
#include "accounting/kontrolni_hlaseni.h"

#include "core/schema_xml.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>
#include <array>

namespace {

const SchemaXml& schema_kh()
{
    // Loaded once, on first use, and shared by every later call.
    static const SchemaXml schema(QStringLiteral(":/schemas/epo/dphkh1_epo2.xsd"), QStringLiteral("DPHKH1"));
    return schema;
}

// Sums of bases and taxes at the three rates.
struct Soucty {
    // Index 0 holds the first rate; zaklad_snizenych adds indexes 1 and 2.
    std::array<double, 3> zaklad{};
    std::array<double, 3> dan{};

    void pricti(const RadekKontrolnihoHlaseni& r)
    {
        for (int i = 0; i < 3; ++i) {
            zaklad[i] += r.zaklad[i];
            dan[i] += r.dan[i];
        }
    }
    double zaklad_snizenych() const { return zaklad[1] + zaklad[2]; }
};

double soucet_zakladu(const RadekKontrolnihoHlaseni& r)
{
    // The base across all three rates, used where a section reports or sums a single base.
    return r.zaklad[0] + r.zaklad[1] + r.zaklad[2];
}

class Zapis {
public:
    // Writes into the caller's byte array, which must outlive this object; the output is indented.
    explicit Zapis(QByteArray& cil) : xml_(&cil) { xml_.setAutoFormatting(true); }

    void zacni(const char* veta) { xml_.writeStartElement(QString::fromLatin1(veta)); }
    void konec() { xml_.writeEndElement(); }
    void a(const QString& nazev, const QString& hodnota) { atribut_epo(xml_, nazev, hodnota); }
    void a(const char* nazev, const QString& hodnota) { a(QString::fromLatin1(nazev), hodnota); }
    // Bases and taxes at the three rates.
    void castky(const double* zaklad, const double* dan)
    {
        for (int i = 0; i < 3; ++i) {
            a(QStringLiteral("zakl_dane%1").arg(i + 1), castka_epo(zaklad[i]));
            a(QStringLiteral("dan%1").arg(i + 1), castka_epo(dan[i]));
        }
    }
    QXmlStreamWriter& xml() { return xml_; }

private:
    QXmlStreamWriter xml_;
};

bool ma_dic_partnera(const QString& sekce)
{
    // These are the sections whose rows must carry a Czech partner VAT ID; a row there without one
    // stops the statement before any XML is written.
    return sekce == QLatin1String("A.1.") || sekce == QLatin1String("A.4.") || sekce == QLatin1String("B.1.")
        || sekce == QLatin1String("B.2.");
}

QString ano_ne(bool ano)
{
    return ano ? QStringLiteral("A") : QStringLiteral("N");
}

} // namespace

Vysledek<QList<RadekKontrolnihoHlaseni>> radky_kontrolniho_hlaseni(const QSqlDatabase& db, const ObdobiDph& obdobi)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    // Sections are chosen by their first two characters, A. or B.; the months run from mesic_od to
    // mesic_do within the year.
    dotaz.prepare(QStringLiteral(
        "SELECT ID, KH_SEKCE, TEXT, KH_PREDMET, KH_REZIM, KH_POMER, KH_44ZDPH, ZUCTOVANO, PLNENI, PRIJATO, DOKLAD_DPH, "
        "DIC, Z1, Z2, Z3, D1, D2, D3 FROM UCTOVANO "
        "WHERE ((SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'A.') OR (SUBSTRING(KH_SEKCE FROM 1 FOR 2) = 'B.')) "
        "AND MESIC >= ? AND MESIC <= ? AND ROK = ? ORDER BY KH_SEKCE, PLNENI, ID"));
    dotaz.addBindValue(obdobi.mesic_od());
    dotaz.addBindValue(obdobi.mesic_do());
    dotaz.addBindValue(obdobi.rok);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<RadekKontrolnihoHlaseni> radky;
    while (dotaz.next()) {
        RadekKontrolnihoHlaseni r;
        r.id = dotaz.value(0).toInt();
        // Trimmed so it compares equal to literals such as "A.1.".
        r.sekce = dotaz.value(1).toString().trimmed();
        r.text = dotaz.value(2).toString();
        r.predmet = dotaz.value(3).toInt();
        r.rezim = dotaz.value(4).toInt();
        r.pomer = dotaz.value(5).toBool();
        r.zdph_44 = dotaz.value(6).toBool();
        r.zuctovano = dotaz.value(7).toDate();
        r.plneni = dotaz.value(8).toDate();
        r.prijato = dotaz.value(9).toDate();
        r.doklad_dph = dotaz.value(10).toString().trimmed();
        r.dic = dotaz.value(11).toString().trimmed();
        // Columns 12–14 are Z1–Z3 and columns 15–17 are D1–D3.
        for (int i = 0; i < 3; ++i) {
            r.zaklad[i] = dotaz.value(12 + i).toDouble();
            r.dan[i] = dotaz.value(15 + i).toDouble();
        }
        radky << r;
    }
    return radky;
}

QStringList formy_kontrolniho_hlaseni()
{
    return {QStringLiteral("B - řádné"), QStringLiteral("O - opravné"), QStringLiteral("N - následné"),
            QStringLiteral("E - následné/opravné")};
}

Vysledek<QByteArray> kontrolni_hlaseni_xml(const Podatel& podatel, const ObdobiDph& obdobi, QChar forma,
                                           const QList<RadekKontrolnihoHlaseni>& radky, const QDate& dnes)
{
    // All problems are gathered first, so a single message lists every one of them.
    QStringList chyby = chyby_podatele(podatel);
    if (!QStringLiteral("BONE").contains(forma))
        chyby << QStringLiteral("Forma kontrolního hlášení musí být B, O, N nebo E.");
    for (const RadekKontrolnihoHlaseni& r : radky)
        if (ma_dic_partnera(r.sekce) && !je_ceske_dic(r.dic))
            chyby << QStringLiteral("Zápis deníku %1 (doklad DPH %2, sekce %3) nemá české DIČ partnera: „%4“.")
                         .arg(r.id)
                         .arg(r.doklad_dph, r.sekce, r.dic);
    if (!chyby.isEmpty())
        return Chyba{QStringLiteral("Kontrolní hlášení nelze vytvořit:\n") + chyby.join(u'\n')};

    // Returns pointers into radky, so they stay valid only while radky exists. stable_sort keeps
    // the query's ID order among rows that have the same supply date.
    const auto v_sekci = [&](const char* sekce) {
        QList<const RadekKontrolnihoHlaseni*> vybrane;
        for (const RadekKontrolnihoHlaseni& r : radky)
            if (r.sekce == QLatin1String(sekce))
                vybrane << &r;
        // By the taxable-supply date, as the statement lists them.
        std::stable_sort(vybrane.begin(), vybrane.end(),
                         [](const auto* x, const auto* y) { return x->plneni < y->plneni; });
        return vybrane;
    };

    QByteArray obsah;
    Zapis z(obsah);
    z.xml().writeStartDocument();
    zacni_podani(z.xml(), QStringLiteral("DPHKH1"), QStringLiteral("03.01"));

    z.zacni("VetaD");
    z.a("d_poddp", datum_epo(dnes));
    z.a("khdph_forma", QString(forma));
    z.a("k_uladis", QStringLiteral("DPH"));
    z.a("rok", QString::number(obdobi.rok));
    z.a("dokument", QStringLiteral("KH1"));
    // Only the non-zero one of month and quarter gets a number; the other is written empty.
    z.a("mesic", obdobi.mesic ? QString::number(obdobi.mesic) : QString());
    z.a("ctvrt", obdobi.ctvrtleti ? QString::number(obdobi.ctvrtleti) : QString());
    z.konec();
    zapis_vetu_p(z.xml(), podatel);

    double pln_rez_pren = 0, celk_zd_a2 = 0, rez_pren23 = 0, rez_pren5 = 0;
    Soucty a4, a5, b2, b3;
    for (const auto* r : v_sekci("A.1.")) {
        z.zacni("VetaA1");
        // A.1. carries one base, the sum over all three rates, which also adds into pln_rez_pren.
        z.a("zakl_dane1", castka_epo(soucet_zakladu(*r)));
        z.a("c_evid_dd", r->doklad_dph);
        z.a("kod_pred_pl", QString::number(r->predmet));
        z.a("dic_odb", dic_bez_statu(r->dic));
        z.a("duzp", datum_epo(r->plneni));
        z.konec();
        pln_rez_pren += soucet_zakladu(*r);
    }
    for (const auto* r : v_sekci("A.2.")) {
        z.zacni("VetaA2");
        z.a("c_evid_dd", r->doklad_dph);
        z.castky(r->zaklad, r->dan);
        z.a("dppd", datum_epo(r->plneni));
        // A foreign VAT ID is split into the first two characters as the country and up to 12
        // characters after them as the number.
        z.a("k_stat", r->dic.left(2));
        z.a("vatid_dod", r->dic.mid(2, 12));
        z.konec();
        celk_zd_a2 += soucet_zakladu(*r);
    }
    for (const auto* r : v_sekci("A.4.")) {
        z.zacni("VetaA4");
        z.a("c_evid_dd", r->doklad_dph);
        z.castky(r->zaklad, r->dan);
        z.a("dic_odb", dic_bez_statu(r->dic));
        z.a("dppd", datum_epo(r->plneni));
        z.a("kod_rezim_pl", QString::number(r->rezim));
        z.a("zdph_44", ano_ne(r->zdph_44));
        z.konec();
        a4.pricti(*r);
    }
    // A.5. rows are not listed; they are summed into the single VetaA5 record.
    for (const auto* r : v_sekci("A.5."))
        a5.pricti(*r);
    const auto veta_souctu = [&](const char* veta, const Soucty& s) {
        z.zacni(veta);
        z.castky(s.zaklad.data(), s.dan.data());
        z.konec();
    };
    veta_souctu("VetaA5", a5);
    for (const auto* r : v_sekci("B.1.")) {
        z.zacni("VetaB1");
        z.a("c_evid_dd", r->doklad_dph);
        z.castky(r->zaklad, r->dan);
        z.a("dic_dod", dic_bez_statu(r->dic));
        z.a("duzp", datum_epo(r->plneni));
        z.a("kod_pred_pl", QString::number(r->predmet));
        z.konec();
        // The first-rate base adds to rez_pren23, and the bases of the other two rates add to
        // rez_pren5.
        rez_pren23 += r->zaklad[0];
        rez_pren5 += r->zaklad[1] + r->zaklad[2];
    }
    for (const auto* r : v_sekci("B.2.")) {
        z.zacni("VetaB2");
        z.a("c_evid_dd", r->doklad_dph);
        z.castky(r->zaklad, r->dan);
        z.a("dic_dod", dic_bez_statu(r->dic));
        z.a("dppd", datum_epo(r->plneni));
        z.a("pomer", ano_ne(r->pomer));
        z.a("zdph_44", ano_ne(r->zdph_44));
        z.konec();
        b2.pricti(*r);
    }
    for (const auto* r : v_sekci("B.3."))
        b3.pricti(*r);
    veta_souctu("VetaB3", b3);

    z.zacni("VetaC");
    z.a("pln_rez_pren", castka_epo(pln_rez_pren));
    z.a("celk_zd_a2", castka_epo(celk_zd_a2));
    // obrat23 and obrat5 combine A.4. with A.5., and pln23 and pln5 combine B.2. with B.3., each
    // split between the first rate and the other two.
    z.a("obrat23", castka_epo(a4.zaklad[0] + a5.zaklad[0]));
    z.a("obrat5", castka_epo(a4.zaklad_snizenych() + a5.zaklad_snizenych()));
    z.a("pln23", castka_epo(b2.zaklad[0] + b3.zaklad[0]));
    z.a("pln5", castka_epo(b2.zaklad_snizenych() + b3.zaklad_snizenych()));
    z.a("rez_pren23", castka_epo(rez_pren23));
    z.a("rez_pren5", castka_epo(rez_pren5));
    z.konec();
    // These two end elements close what zacni_podani opened, so their number must match it.
    z.konec();
    z.konec();
    z.xml().writeEndDocument();

    // The bytes are returned only if they pass the schema; otherwise the schema's failure is
    // returned.
    return overene_podani(schema_kh(), QStringLiteral("Kontrolní hlášení"), obsah);
}

QString nazev_souboru_kontrolniho_hlaseni(const ObdobiDph& obdobi)
{
    return nazev_souboru_podani(QStringLiteral("Kontrolní hlášení"), obdobi);
}

Vysledek<QString> vytvor_kontrolni_hlaseni(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                           QChar forma, const QString& slozka, const QDate& dnes)
{
    // The first failing step ends the chain, and nothing is saved unless the XML passed the
    // schema.
    ZKUS_PRIRAD(const Podatel podatel, nacti_podatele(db, definice));
    ZKUS_PRIRAD(const QList<RadekKontrolnihoHlaseni> radky, radky_kontrolniho_hlaseni(db, obdobi));
    ZKUS_PRIRAD(const QByteArray obsah, kontrolni_hlaseni_xml(podatel, obdobi, forma, radky, dnes));
    return uloz_podani(slozka, nazev_souboru_kontrolniho_hlaseni(obdobi), obsah);
}
