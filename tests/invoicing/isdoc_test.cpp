// The issued invoice as an ISDOC e-invoice: every file written validates against the schema,
// its lines, VAT summaries and totals agree to the haléř with each other and with the invoice,
// and the validator itself tells the standard's sample from broken ones.
#include "core/iban.h"
#include "core/zaokrouhleni.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/isdoc.h"
#include "invoicing/udaje_firmy.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <functional>

namespace {

// The file read back by XPath (prefix "i" for the standard's namespace), as a receiving
// program would see it.
class Cteni {
public:
    // Parsing runs with XML_PARSE_NONET, so reading the file fetches nothing from the network. If
    // parsing fails, both pointers stay null and every query returns an empty string or 0.
    explicit Cteni(const QByteArray& xml)
        : dokument_(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET))
    {
        if (dokument_) {
            kontext_ = xmlXPathNewContext(dokument_);
            // Every query must use the prefix i for the standard's namespace. An unprefixed name
            // matches only elements that are outside any namespace.
            xmlXPathRegisterNs(kontext_, BAD_CAST "i", BAD_CAST "http://isdoc.cz/namespace/2013");
        }
    }
    ~Cteni()
    {
        // Both free functions accept null, so an unread file needs no check here.
        xmlXPathFreeContext(kontext_);
        xmlFreeDoc(dokument_);
    }
    // A copy would free the same document and context a second time.
    Cteni(const Cteni&) = delete;
    Cteni& operator=(const Cteni&) = delete;

    // True only when the document parsed and a context was made for it.
    bool precteno() const { return kontext_ != nullptr; }

    // Wrapping the expression in string() makes any expression yield a string, and an absent
    // element gives an empty one.
    QString text(const QString& vyraz) const
    {
        xmlXPathObjectPtr v = vyhodnot(QStringLiteral("string(%1)").arg(vyraz));
        const QString text = v && v->stringval ? QString::fromUtf8(reinterpret_cast<const char*>(v->stringval)) : QString();
        xmlXPathFreeObject(v);
        return text;
    }
    // number() of an absent element is NaN, while count() and sum() over no nodes give 0. An
    // unreadable file gives 0 here.
    double cislo(const QString& vyraz) const
    {
        xmlXPathObjectPtr v = vyhodnot(QStringLiteral("number(%1)").arg(vyraz));
        const double cislo = v ? v->floatval : 0;
        xmlXPathFreeObject(v);
        return cislo;
    }
    double soucet(const QString& vyraz) const { return cislo(QStringLiteral("sum(%1)").arg(vyraz)); }
    // count() returns a double, which is truncated here to int.
    int pocet(const QString& vyraz) const { return int(cislo(QStringLiteral("count(%1)").arg(vyraz))); }

private:
    xmlXPathObjectPtr vyhodnot(const QString& vyraz) const
    {
        // Returns null when nothing was read, and xmlXPathFreeObject accepts that null.
        return kontext_ ? xmlXPathEvalExpression(BAD_CAST vyraz.toUtf8().constData(), kontext_) : nullptr;
    }

    xmlDocPtr dokument_ = nullptr;
    xmlXPathContextPtr kontext_ = nullptr;
};

// The standard's rules on sums and consistency, each broken one as a line.
QStringList poruseni(const Cteni& c)
{
    QStringList chyby;
    // Values are compared after rounding to haléře, so 326.7 and 326.700001 agree while 326.70 and
    // 326.71 differ. Each mismatch is reported with the rule's name and both values to four
    // decimal places.
    const auto rovno = [&](double a, double b, const QString& pravidlo) {
        if (zaokrouhli_na_halere(a) != zaokrouhli_na_halere(b))
            chyby << QStringLiteral("%1: %2 ≠ %3").arg(pravidlo).arg(a, 0, 'f', 4).arg(b, 0, 'f', 4);
    };
    // XPath positions start at 1, so the loop runs from 1 up to the count.
    for (int i = 1; i <= c.pocet(QStringLiteral("//i:InvoiceLine")); ++i) {
        const QString r = QStringLiteral("//i:InvoiceLine[%1]/i:").arg(i);
        const double mnozstvi = c.cislo(r + QStringLiteral("InvoicedQuantity"));
        rovno(c.cislo(r + QStringLiteral("LineExtensionAmount")) + c.cislo(r + QStringLiteral("LineExtensionTaxAmount")),
              c.cislo(r + QStringLiteral("LineExtensionAmountTaxInclusive")), QStringLiteral("řádek %1 základ + daň").arg(i));
        // Worked on the sample invoice: 90 × 3 = 270.00 matches LineExtensionAmount, and 108.9 × 3
        // = 326.70 matches the amount with tax.
        rovno(c.cislo(r + QStringLiteral("UnitPrice")) * mnozstvi, c.cislo(r + QStringLiteral("LineExtensionAmount")),
              QStringLiteral("řádek %1 cena × množství").arg(i));
        rovno(c.cislo(r + QStringLiteral("UnitPriceTaxInclusive")) * mnozstvi,
              c.cislo(r + QStringLiteral("LineExtensionAmountTaxInclusive")),
              QStringLiteral("řádek %1 cena s daní × množství").arg(i));
    }
    // The = operator between node sets is true when any pair matches. This therefore picks each
    // line whose rate appears in no summary at all.
    if (c.pocet(QStringLiteral("//i:InvoiceLine[not(i:ClassifiedTaxCategory/i:Percent = "
                               "//i:TaxSubTotal/i:TaxCategory/i:Percent)]"))
        > 0)
        chyby << QStringLiteral("řádek se sazbou bez daňového souhrnu");
    const QStringList radek{QStringLiteral("LineExtensionAmount"), QStringLiteral("LineExtensionTaxAmount"),
                            QStringLiteral("LineExtensionAmountTaxInclusive")};
    const QStringList souhrn{QStringLiteral("TaxableAmount"), QStringLiteral("TaxAmount"),
                             QStringLiteral("TaxInclusiveAmount")};
    for (int i = 1; i <= c.pocet(QStringLiteral("//i:TaxSubTotal")); ++i) {
        const QString s = QStringLiteral("//i:TaxSubTotal[%1]/").arg(i);
        const QString sazba = c.text(s + QStringLiteral("i:TaxCategory/i:Percent"));
        for (qsizetype k = 0; k < radek.size(); ++k) {
            // The summaries are summed over every summary of the same rate. So a plain 21 %
            // summary and a 21 % reverse-charge summary together must match all 21 % lines, e.g.
            // 1000 + 50000 in the summaries against the 51000 of the two lines.
            rovno(c.soucet(QStringLiteral("//i:InvoiceLine[i:ClassifiedTaxCategory/i:Percent = '%1']/i:%2").arg(sazba, radek[k])),
                  c.soucet(QStringLiteral("//i:TaxSubTotal[i:TaxCategory/i:Percent = '%1']/i:%2").arg(sazba, souhrn[k])),
                  QStringLiteral("řádky = souhrny %1 % %2").arg(sazba, souhrn[k]));
            // The element names are glued together, e.g. "i:AlreadyClaimed" + "TaxAmount". Each
            // summary's amount, less what was already claimed, must equal its difference amount.
            rovno(c.cislo(s + QStringLiteral("i:") + souhrn[k]) - c.cislo(s + QStringLiteral("i:AlreadyClaimed") + souhrn[k]),
                  c.cislo(s + QStringLiteral("i:Difference") + souhrn[k]),
                  QStringLiteral("souhrn %1 rozdíl %2").arg(i).arg(souhrn[k]));
        }
    }
    // The invoice's total tax is checked against the summaries' difference tax, not against their
    // full tax.
    rovno(c.cislo(QStringLiteral("/i:Invoice/i:TaxTotal/i:TaxAmount")),
          c.soucet(QStringLiteral("//i:TaxSubTotal/i:DifferenceTaxAmount")), QStringLiteral("daň celkem"));
    const QString celkem = QStringLiteral("/i:Invoice/i:LegalMonetaryTotal/i:");
    const struct {
        const char* celkem;
        const char* souhrny;
    } soucty[] = {
        {"TaxExclusiveAmount", "TaxableAmount"},
        {"TaxInclusiveAmount", "TaxInclusiveAmount"},
        {"AlreadyClaimedTaxExclusiveAmount", "AlreadyClaimedTaxableAmount"},
        {"AlreadyClaimedTaxInclusiveAmount", "AlreadyClaimedTaxInclusiveAmount"},
        {"DifferenceTaxExclusiveAmount", "DifferenceTaxableAmount"},
        {"DifferenceTaxInclusiveAmount", "DifferenceTaxInclusiveAmount"},
    };
    // Each total in LegalMonetaryTotal must equal the sum of its paired amount over all summaries.
    for (const auto& s : soucty)
        rovno(c.cislo(celkem + QLatin1String(s.celkem)),
              c.soucet(QStringLiteral("//i:TaxSubTotal/i:") + QLatin1String(s.souhrny)), QLatin1String(s.celkem));
    // Worked on the rounded case: 1234.40 + (−0.40) − 0 = 1234.00 to pay.
    rovno(c.cislo(celkem + QStringLiteral("DifferenceTaxInclusiveAmount"))
              + c.cislo(celkem + QStringLiteral("PayableRoundingAmount"))
              - c.cislo(celkem + QStringLiteral("PaidDepositsAmount")),
          c.cislo(celkem + QStringLiteral("PayableAmount")), QStringLiteral("k zaplacení"));
    // This is checked only when a Payment element was written; a file without payment means skips
    // it.
    if (c.pocet(QStringLiteral("//i:Payment")) > 0)
        rovno(c.cislo(QStringLiteral("//i:Payment/i:PaidAmount")), c.cislo(celkem + QStringLiteral("PayableAmount")),
              QStringLiteral("platba"));
    // The standard's own rules of its Schematron that apply to a domestic invoice.
    if (c.pocet(QStringLiteral("/i:Invoice[i:DocumentType = 2 or i:DocumentType = 3 or i:DocumentType = 6]")) > 0
        && c.pocet(QStringLiteral("/i:Invoice/i:OriginalDocumentReferences/*")) == 0)
        chyby << QStringLiteral("opravný doklad bez vazby na původní");
    // The substring starts three characters before the end, so it keeps the last four characters.
    // This finds any element whose local name ends in Curr.
    if (c.pocet(QStringLiteral("//*[substring(local-name(), string-length(local-name()) - 3) = 'Curr']")) > 0)
        chyby << QStringLiteral("částka v cizí měně");
    // The rates are compared as text, so they must be written exactly as 1. An absent element
    // fails this check as well.
    if (c.text(QStringLiteral("/i:Invoice/i:CurrRate")) != QLatin1String("1")
        || c.text(QStringLiteral("/i:Invoice/i:RefCurrRate")) != QLatin1String("1"))
        chyby << QStringLiteral("kurz není 1");
    // When the document states that VAT does not apply, every one of its lines must state the
    // same.
    if (c.text(QStringLiteral("/i:Invoice/i:VATApplicable")) == QLatin1String("false")
        && c.pocet(QStringLiteral("//i:InvoiceLine[not(i:ClassifiedTaxCategory/i:VATApplicable = 'false')]")) > 0)
        chyby << QStringLiteral("nedaňový doklad s řádkem podléhajícím DPH");
    return chyby;
}

// Builds an item whose amounts spocitej_polozku derives from the fields set above it.
PolozkaDokladu polozka(double sazba, double mnozstvi, double cena, int typ_ceny = cena_bez_dph,
                       int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Oprava střechy");
    p.mnozstvi = mnozstvi;
    p.mj = QStringLiteral("hodin");
    p.jedn_cena = cena;
    p.typ_ceny = typ_ceny;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

// nazev1 and nazev2 are expected in the file as one name, and "Náměstí 12" is expected split into
// a street and a building number.
UdajeFirmy firma()
{
    UdajeFirmy f;
    f.nazev1 = QStringLiteral("Vzorová firma");
    f.nazev2 = QStringLiteral("zemědělské družstvo");
    f.ulice = QStringLiteral("Náměstí 12");
    f.obec = QStringLiteral("Lhota u Příbramě");
    f.psc = QStringLiteral("26101");
    f.ic = QStringLiteral("12345679");
    f.dic = QStringLiteral("CZ12345679");
    f.zapis_v_evidenci = QStringLiteral("Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl Dr, vložka 1234");
    f.platce_dph = true;
    return f;
}

// An invoice of one item at 21 %: 3 hours at 100 less 10 %, so 270.00 + 56.70 = 326.70.
FakturaVydana faktura()
{
    FakturaVydana f;
    f.cfa = QStringLiteral("FV2024/0012");
    f.vs = 20240012;
    f.ks = QStringLiteral("0308");
    f.ss = QStringLiteral("77");
    f.ban_ucet = QStringLiteral("19-123456789");
    f.ban_kod = QStringLiteral("0800");
    f.d_vy = QDate(2024, 3, 15);
    f.d_pl = QDate(2024, 3, 14);
    f.d_sp = QDate(2024, 3, 29);
    f.zpusob_uhrady = QStringLiteral("Převodem");
    // The customer's name contains &, < and >, so the writer must escape them; the parties test
    // reads the name back unchanged.
    f.adr_nazev = QStringLiteral("Stavby Novák & syn <s.r.o.>");
    f.adr_kontakt = QStringLiteral("Ing. Jana Nováková");
    f.adr_ulice = QStringLiteral("Tyršova 415");
    f.adr_mesto = QStringLiteral("Benešov");
    f.adr_psc = QStringLiteral("25601");
    f.adr_ico = QStringLiteral("25678906");
    f.adr_dic = QStringLiteral("CZ25678906");
    f.sazby = SazbyDph{21, 12, 12};
    PolozkaDokladu p = polozka(21, 3, 100);
    p.kod = QStringLiteral("PR-01");
    p.sleva = 10;
    p.poznamka = QStringLiteral("práce na místě");
    // polozka() already computed the item without the discount, so it is computed again once the
    // discount is set.
    spocitej_polozku(p);
    f.polozky = {p};
    // Mode 0 applies no rounding, so the total stays at 326.70.
    prepocitej_fakturu(f, 0);
    return f;
}

// The original document that corrective invoices refer to.
const PuvodniDoklad opravovana{QStringLiteral("FV2024/0007"), QDate(2024, 2, 1)};

// Each VAT summary as "rate" or "rate PDP", in the file's order.
QStringList souhrny(const Cteni& c)
{
    QStringList s;
    for (int i = 1; i <= c.pocet(QStringLiteral("//i:TaxSubTotal")); ++i) {
        const QString cesta = QStringLiteral("//i:TaxSubTotal[%1]/i:TaxCategory/").arg(i);
        s << c.text(cesta + QStringLiteral("i:Percent"))
                 + (c.text(cesta + QStringLiteral("i:LocalReverseChargeFlag")) == QLatin1String("true")
                        ? QStringLiteral(" PDP")
                        : QString());
    }
    return s;
}

} // namespace

TEST(Isdoc, EveryKindOfInvoiceValidatesAndItsSumsAgree)
{
    const struct {
        const char* nazev;
        std::function<void(FakturaVydana&, UdajeFirmy&)> zmena;
        int rezim_zaokrouhleni;
        int typ_dokumentu;
        QStringList souhrny;
        double k_uhrade;
        double zaokrouhleni;
        int radku;
    } pripady[] = {
        {"one rate", [](FakturaVydana&, UdajeFirmy&) {}, 0, 1, {QStringLiteral("21")}, 326.70, 0, 1},
        {"several rates, both reduced ones 12 %",
         [](FakturaVydana& f, UdajeFirmy&) {
             // Worked: 1000 at 21 % is 1210.00, 112 is already a price with VAT, 250.50 at 12 % is
             // 280.56, and 2 × 40 at 0 % is 80.00. Together that is 1682.56, in three summaries
             // because both 12 % items share one.
             f.polozky = {polozka(21, 1, 1000), polozka(12, 1, 112, cena_vcetne_dph), polozka(12, 1, 250.50),
                          polozka(0, 2, 40)};
         },
         0, 1, {QStringLiteral("21"), QStringLiteral("12"), QStringLiteral("0")}, 1682.56, 0, 4},
        {"reverse charge in a summary of its own",
         [](FakturaVydana& f, UdajeFirmy&) {
             // 1000 × 1.21 = 1210, plus 50000 on which no VAT is charged, gives 51210.
             f.polozky = {polozka(21, 1, 1000), polozka(21, 1, 50000, cena_bez_dph, polozka_pdp)};
         },
         0, 1, {QStringLiteral("21"), QStringLiteral("21 PDP")}, 51210, 0, 2},
        {"advance item stays out of lines and totals",
         [](FakturaVydana& f, UdajeFirmy&) {
             // The advance of −6050 with VAT is left out, so 12100 is to pay on the 10000 at 21 %.
             f.polozky = {polozka(21, 1, 10000), polozka(21, -1, 6050, cena_vcetne_dph, polozka_zaloha)};
         },
         0, 1, {QStringLiteral("21")}, 12100, 0, 1},
        {"credit note of negative quantities",
         [](FakturaVydana& f, UdajeFirmy&) {
             // −2 × 500 at 21 % is −1210, and −1 × 100 at 12 % is −112, so −1322 is to pay.
             f.typ_dokladu = 5;
             f.polozky = {polozka(21, -2, 500), polozka(12, -1, 100)};
         },
         0, 2, {QStringLiteral("21"), QStringLiteral("12")}, -1322, 0, 2},
        {"corrective invoice raising the price is a debit note",
         [](FakturaVydana& f, UdajeFirmy&) { f.typ_dokladu = 3; }, 0, 3, {QStringLiteral("21")}, 326.70, 0, 1},
        {"rounded to crowns", [](FakturaVydana& f, UdajeFirmy&) { f.polozky = {polozka(21, 1, 1234.40, cena_vcetne_dph)}; },
         1, 1, {QStringLiteral("21")}, 1234, -0.40, 1},
        {"proforma", [](FakturaVydana& f, UdajeFirmy&) { f.typ_dokladu = 1; }, 0, 4, {QStringLiteral("21")}, 326.70, 0, 1},
        {"company not paying VAT",
         [](FakturaVydana& f, UdajeFirmy& firma) {
             // The DIČ is cleared and every item is at 0 %. Mode 2 turns 1500 + 3 × 100.25 =
             // 1800.75 into 1801, with a rounding of 0.25.
             firma.platce_dph = false;
             firma.dic.clear();
             f.typ_dokladu = 2;
             f.polozky = {polozka(0, 1, 1500), polozka(0, 3, 100.25)};
         },
         2, 1, {QStringLiteral("0")}, 1801, 0.25, 2},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        FakturaVydana f = faktura();
        UdajeFirmy prodavajici = firma();
        // The change is applied before prepocitej_fakturu, so the totals are counted from the
        // changed items and rates.
        p.zmena(f, prodavajici);
        prepocitej_fakturu(f, p.rezim_zaokrouhleni);
        // Only the cases that expect DocumentType 2 or 3 pass an original; poruseni flags those
        // types when they lack one. For every other case the last check expects an empty ID.
        const PuvodniDoklad puvodni = p.typ_dokumentu == 2 || p.typ_dokumentu == 3 ? opravovana : PuvodniDoklad{};
        const auto xml = isdoc_faktury(f, prodavajici, puvodni);
        ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
        // over_isdoc validates the file against the schema, and poruseni then checks its sums and
        // consistency rules.
        EXPECT_TRUE(over_isdoc(*xml).ok()) << over_isdoc(*xml).chyba().toStdString();
        const Cteni c(*xml);
        ASSERT_TRUE(c.precteno());
        EXPECT_EQ(poruseni(c), QStringList());
        EXPECT_EQ(c.cislo(QStringLiteral("/i:Invoice/i:DocumentType")), p.typ_dokumentu);
        EXPECT_EQ(souhrny(c), p.souhrny);
        EXPECT_EQ(c.pocet(QStringLiteral("//i:InvoiceLine")), p.radku);
        EXPECT_DOUBLE_EQ(c.cislo(QStringLiteral("//i:LegalMonetaryTotal/i:PayableAmount")), p.k_uhrade);
        // The amount payable must equal both the case's expected figure and the invoice's own
        // total.
        EXPECT_DOUBLE_EQ(c.cislo(QStringLiteral("//i:LegalMonetaryTotal/i:PayableAmount")), f.soucty.celkem);
        EXPECT_DOUBLE_EQ(c.cislo(QStringLiteral("//i:LegalMonetaryTotal/i:PayableRoundingAmount")), p.zaokrouhleni);
        // The file's TaxInclusiveAmount must equal column 4 of the recapitulation's totals with
        // VAT.
        EXPECT_DOUBLE_EQ(c.cislo(QStringLiteral("//i:LegalMonetaryTotal/i:TaxInclusiveAmount")),
                         f.soucty.rekapitulace.vcetne[4]);
        EXPECT_EQ(c.text(QStringLiteral("/i:Invoice/i:VATApplicable")),
                  prodavajici.platce_dph ? QStringLiteral("true") : QStringLiteral("false"));
        // Only a tax document of a VAT payer has a date of the taxable supply.
        EXPECT_EQ(c.pocet(QStringLiteral("/i:Invoice/i:TaxPointDate")),
                  prodavajici.platce_dph && p.typ_dokumentu != 4 ? 1 : 0);
        // text() of an absent element is empty, which matches the empty cislo of a default
        // PuvodniDoklad.
        EXPECT_EQ(c.text(QStringLiteral("//i:OriginalDocumentReference/i:ID")), puvodni.cislo);
    }
}

TEST(Isdoc, ReverseChargeAndAdvanceItemsAreMarkedAsTheStandardReadsThem)
{
    FakturaVydana f = faktura();
    // Three items at 21 %: 1000 ordinary, 50000 under reverse charge, and an advance of −6050 with
    // VAT.
    f.polozky = {polozka(21, 1, 1000), polozka(21, 1, 50000, cena_bez_dph, polozka_pdp),
                 polozka(21, -1, 6050, cena_vcetne_dph, polozka_zaloha)};
    f.polozky[2].nazev = QStringLiteral("Odpočet zálohy");
    prepocitej_fakturu(f, 0);
    const auto xml = isdoc_faktury(f, firma());
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    const Cteni c(*xml);
    const QString pdp = QStringLiteral("//i:TaxSubTotal[i:TaxCategory/i:LocalReverseChargeFlag = 'true']/i:");
    // The reverse-charge summary carries the 50000 base but no tax. Only its line carries a
    // VATNote; the ordinary line has none.
    EXPECT_EQ(c.cislo(pdp + QStringLiteral("TaxableAmount")), 50000);
    EXPECT_EQ(c.cislo(pdp + QStringLiteral("TaxAmount")), 0);
    EXPECT_EQ(c.text(QStringLiteral("//i:InvoiceLine[2]/i:VATNote")), QStringLiteral("Daň odvede zákazník"));
    EXPECT_EQ(c.cislo(QStringLiteral("//i:InvoiceLine[2]/i:LineExtensionTaxAmount")), 0);
    EXPECT_EQ(c.pocet(QStringLiteral("//i:InvoiceLine[1]/i:VATNote")), 0);
    // The advance appears only in the invoice's note, with its name and its amount. Thousands in
    // the amount are separated by a no-break space.
    EXPECT_EQ(c.text(QStringLiteral("/i:Invoice/i:Note")),
              QStringLiteral("Záloha „Odpočet zálohy“ -6\u00a0050,00 Kč včetně DPH není součástí částky k úhradě."));
}

TEST(Isdoc, PartiesItemsAndPaymentCarryWhatTheInvoiceSays)
{
    FakturaVydana f = faktura();
    f.text1 = QStringLiteral("Fakturujeme Vám opravu střechy.");
    f.dadr_nazev = QStringLiteral("Stavba Benešov");
    f.dadr_ulice = QStringLiteral("28. října 5");
    f.dadr_mesto = QStringLiteral("Benešov");
    f.dadr_psc = QStringLiteral("25601");
    const auto xml = isdoc_faktury(f, firma());
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    // The XML declaration must come first in the file and must name UTF-8.
    EXPECT_TRUE(xml->startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml->left(60).toStdString();
    const Cteni c(*xml);
    const struct {
        const char* cesta;
        QString ocekavano;
    } udaje[] = {
        {"/i:Invoice/@version", QStringLiteral("6.0.2")},
        {"/i:Invoice/i:ID", QStringLiteral("FV2024/0012")},
        {"/i:Invoice/i:IssueDate", QStringLiteral("2024-03-15")},
        {"/i:Invoice/i:TaxPointDate", QStringLiteral("2024-03-14")},
        {"/i:Invoice/i:Note", QStringLiteral("Fakturujeme Vám opravu střechy.")},
        {"/i:Invoice/i:LocalCurrencyCode", QStringLiteral("CZK")},
        {"//i:AccountingSupplierParty//i:PartyIdentification/i:ID", QStringLiteral("12345679")},
        {"//i:AccountingSupplierParty//i:PartyName/i:Name", QStringLiteral("Vzorová firma zemědělské družstvo")},
        {"//i:AccountingSupplierParty//i:StreetName", QStringLiteral("Náměstí")},
        {"//i:AccountingSupplierParty//i:BuildingNumber", QStringLiteral("12")},
        {"//i:AccountingSupplierParty//i:CityName", QStringLiteral("Lhota u Příbramě")},
        {"//i:AccountingSupplierParty//i:PostalZone", QStringLiteral("26101")},
        {"//i:AccountingSupplierParty//i:PartyTaxScheme/i:CompanyID", QStringLiteral("CZ12345679")},
        {"//i:AccountingSupplierParty//i:RegisterIdentification/i:Preformatted",
         QStringLiteral("Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl Dr, vložka 1234")},
        {"//i:AccountingCustomerParty//i:PartyIdentification/i:ID", QStringLiteral("25678906")},
        {"//i:AccountingCustomerParty//i:PartyName/i:Name", QStringLiteral("Stavby Novák & syn <s.r.o.>")},
        {"//i:AccountingCustomerParty//i:StreetName", QStringLiteral("Tyršova")},
        {"//i:AccountingCustomerParty//i:BuildingNumber", QStringLiteral("415")},
        {"//i:AccountingCustomerParty//i:PartyTaxScheme/i:CompanyID", QStringLiteral("CZ25678906")},
        {"//i:AccountingCustomerParty//i:Contact/i:Name", QStringLiteral("Ing. Jana Nováková")},
        {"//i:Delivery//i:PartyName/i:Name", QStringLiteral("Stavba Benešov")},
        {"//i:Delivery//i:StreetName", QStringLiteral("28. října")},
        {"//i:InvoiceLine/i:InvoicedQuantity", QStringLiteral("3")},
        {"//i:InvoiceLine/i:InvoicedQuantity/@unitCode", QStringLiteral("hodin")},
        // 10 % off the typed 100: the unit price is what one hour costs after it.
        {"//i:InvoiceLine/i:UnitPrice", QStringLiteral("90")},
        {"//i:InvoiceLine/i:UnitPriceTaxInclusive", QStringLiteral("108.9")},
        {"//i:InvoiceLine/i:LineExtensionAmount", QStringLiteral("270.00")},
        {"//i:InvoiceLine/i:LineExtensionTaxAmount", QStringLiteral("56.70")},
        {"//i:InvoiceLine/i:LineExtensionAmountTaxInclusive", QStringLiteral("326.70")},
        {"//i:InvoiceLine/i:ClassifiedTaxCategory/i:Percent", QStringLiteral("21")},
        {"//i:InvoiceLine/i:ClassifiedTaxCategory/i:VATCalculationMethod", QStringLiteral("0")},
        {"//i:InvoiceLine/i:Note", QStringLiteral("práce na místě")},
        {"//i:InvoiceLine/i:Item/i:Description", QStringLiteral("Oprava střechy")},
        {"//i:InvoiceLine/i:Item/i:SellersItemIdentification/i:ID", QStringLiteral("PR-01")},
        {"//i:Payment/i:PaymentMeansCode", QStringLiteral("42")},
        {"//i:Payment/i:Details/i:PaymentDueDate", QStringLiteral("2024-03-29")},
        {"//i:Payment/i:Details/i:ID", QStringLiteral("19-123456789")},
        {"//i:Payment/i:Details/i:BankCode", QStringLiteral("0800")},
        {"//i:Payment/i:Details/i:IBAN", sestav_iban(QStringLiteral("CZ"), QStringLiteral("19-123456789"), QStringLiteral("0800"))},
        {"//i:Payment/i:Details/i:VariableSymbol", QStringLiteral("20240012")},
        {"//i:Payment/i:Details/i:ConstantSymbol", QStringLiteral("0308")},
        {"//i:Payment/i:Details/i:SpecificSymbol", QStringLiteral("77")},
    };
    // Each path is read as text, so numbers must be written exactly as listed: 90 and 108.9 carry
    // no trailing zeros, while line amounts have two decimals.
    for (const auto& u : udaje)
        EXPECT_EQ(c.text(QLatin1String(u.cesta)), u.ocekavano) << u.cesta;
    // The IBAN built from account 19-123456789 and bank code 0800 must also pass iban_plati.
    EXPECT_TRUE(iban_plati(c.text(QStringLiteral("//i:Payment/i:Details/i:IBAN"))));
}

TEST(Isdoc, PaymentFollowsThePaymentMethod)
{
    const struct {
        const char* nazev;
        QString zpusob;
        QString ucet;
        int plateb;
        QString kod;
    } pripady[] = {
        {"transfer to the account", QStringLiteral("Převodem"), QStringLiteral("123456789"), 1, QStringLiteral("42")},
        {"cash needs no account", QStringLiteral("Hotově"), QStringLiteral("123456789"), 1, QStringLiteral("10")},
        {"card", QStringLiteral("Platební kartou"), QString(), 1, QStringLiteral("48")},
        {"no account to pay to: no payment means", QStringLiteral("Převodem"), QString(), 0, QString()},
    };
    for (const auto& p : pripady) {
        FakturaVydana f = faktura();
        f.zpusob_uhrady = p.zpusob;
        f.ban_ucet = p.ucet;
        const auto xml = isdoc_faktury(f, firma());
        ASSERT_TRUE(xml.ok()) << p.nazev << ": " << xml.chyba().toStdString();
        const Cteni c(*xml);
        // The transfer without an account expects no Payment element; every other case expects
        // one.
        EXPECT_EQ(c.pocet(QStringLiteral("//i:Payment")), p.plateb) << p.nazev;
        EXPECT_EQ(c.text(QStringLiteral("//i:Payment/i:PaymentMeansCode")), p.kod) << p.nazev;
        // Bank details are expected only in the case coded 42, the transfer with an account; cash
        // and card carry none.
        EXPECT_EQ(c.pocet(QStringLiteral("//i:Payment/i:Details")), p.kod == QLatin1String("42") ? 1 : 0) << p.nazev;
    }
}

TEST(Isdoc, TheDocumentsUuidFollowsTheInvoice)
{
    // When the export fails, its error text is returned instead, so the comparisons below still
    // run.
    const auto uuid = [](const FakturaVydana& f) {
        const auto xml = isdoc_faktury(f, firma());
        return xml ? Cteni(*xml).text(QStringLiteral("/i:Invoice/i:UUID")) : xml.chyba();
    };
    FakturaVydana jina = faktura();
    jina.cfa = QStringLiteral("FV2024/0013");
    // Exporting the same invoice twice must give the same UUID, and an invoice with another number
    // must give a different one.
    EXPECT_EQ(uuid(faktura()), uuid(faktura()));
    EXPECT_NE(uuid(faktura()), uuid(jina));
    // 36 characters is the textual form of a UUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(uuid(faktura()).size(), 36);
}

TEST(Isdoc, InvoicesTheStandardCannotCarryGiveAReason)
{
    const struct {
        const char* nazev;
        std::function<void(FakturaVydana&, UdajeFirmy&)> zmena;
        QString zprava;
    } pripady[] = {
        {"credit note without the invoice it corrects", [](FakturaVydana& f, UdajeFirmy&) { f.typ_dokladu = 5; },
         QStringLiteral("Opravný doklad musí odkazovat na fakturu, kterou opravuje: zadejte její číslo.")},
        {"company not paying VAT charges VAT", [](FakturaVydana&, UdajeFirmy& firma) { firma.platce_dph = false; },
         QStringLiteral("Firma není plátcem DPH, ale položka 1 „Oprava střechy“ má sazbu DPH 21 %.")},
        {"item at a rate the invoice does not keep",
         [](FakturaVydana& f, UdajeFirmy&) { f.polozky.append(polozka(15, 1, 80)); },
         QStringLiteral("Položka 2 „Oprava střechy“ má sazbu DPH 15 %, která není mezi sazbami dokladu.")},
        {"item whose amounts do not add up", [](FakturaVydana& f, UdajeFirmy&) { f.polozky[0].dph += 1; },
         QStringLiteral("Položka 1 „Oprava střechy“: základ 270,00 Kč a DPH 57,70 Kč nedávají částku včetně DPH "
                        "326,70 Kč.")},
        {"sums not of the items",
         [](FakturaVydana& f, UdajeFirmy&) {
             // Raising the base and the total by 1 together keeps the item itself consistent
             // (271.00 + 56.70 = 327.70). Only the invoice's total of 326.70 then no longer
             // matches its items. In the case before this one, VAT raised alone to 57.70 no longer
             // adds up with 270.00 to 326.70.
             f.polozky[0].zaklad += 1;
             f.polozky[0].vcetne += 1;
         },
         QStringLiteral("Celková částka faktury 326,70 Kč neodpovídá součtu položek 327,70 Kč se zaokrouhlením 0,00 Kč; "
                        "fakturu otevřete a uložte znovu.")},
        {"only advances",
         [](FakturaVydana& f, UdajeFirmy&) { f.polozky = {polozka(21, -1, 1000, cena_bez_dph, polozka_zaloha)}; },
         QStringLiteral("Faktura nemá žádnou položku, kterou by šlo uvést v e-faktuře (zálohy se neuvádějí).")},
        {"no customer", [](FakturaVydana& f, UdajeFirmy&) { f.adr_nazev = QStringLiteral(" "); },
         QStringLiteral("Faktura nemá název odběratele.")},
        {"bank code of three digits", [](FakturaVydana& f, UdajeFirmy&) { f.ban_kod = QStringLiteral("800"); },
         QStringLiteral("Kód banky účtu faktury musí mít čtyři číslice.")},
    };
    for (const auto& p : pripady) {
        // Each case starts from a fresh invoice and company, so one case's change does not carry
        // into the next.
        FakturaVydana f = faktura();
        UdajeFirmy prodavajici = firma();
        p.zmena(f, prodavajici);
        // The message must match exactly, so its wording and the Czech number format (270,00 Kč)
        // are what the test checks.
        EXPECT_EQ(isdoc_faktury(f, prodavajici).chyba(), p.zprava) << p.nazev;
    }
}

TEST(Isdoc, ValidatorPassesTheStandardsSampleAndRefusesBrokenFiles)
{
    const struct {
        const char* soubor;
        QString chyba; // a part of the message; empty when the file is valid
    } vzory[] = {
        {"adawolfa_sample.isdoc", QString()},
        {"adawolfa_no-vat-applicable.isdoc", QStringLiteral("VATApplicable")},
        {"adawolfa_sample-no-reference.isdoc", QStringLiteral("No matching global declaration")},
    };
    for (const auto& v : vzory) {
        QFile soubor(QStringLiteral(TARVEL_ZDROJE "/tests/data/isdoc/") + QLatin1String(v.soubor));
        ASSERT_TRUE(soubor.open(QIODevice::ReadOnly)) << v.soubor;
        // The second sample lacks the required VATApplicable element. The third uses no namespace,
        // so no global declaration matches its root element.
        const Stav stav = over_isdoc(soubor.readAll());
        EXPECT_EQ(stav.ok(), v.chyba.isEmpty()) << v.soubor << ": " << stav.chyba().toStdString();
        // contains() with an empty string is always true, so for the valid sample only the
        // previous check applies.
        EXPECT_TRUE(stav.chyba().contains(v.chyba)) << v.soubor << ": " << stav.chyba().toStdString();
    }
    // An unterminated tag fails at parsing, before any schema check, and is reported as unreadable
    // XML.
    EXPECT_TRUE(over_isdoc("<Invoice").chyba().startsWith(QStringLiteral("Soubor není čitelné XML"))) << over_isdoc("<Invoice").chyba().toStdString();
}
