/*
 * Builds issued, received and cash documents in memory with helpers that compute each item and the
 * document sums, then asks navrh_zauctovani for a posting proposal. Each proposal is rendered as
 * one text line per posting and compared with the expected lines. A case expects either those
 * lines or the single refusal message. Every proposal that can be made is also checked to balance.
 * A flag switches from one summed revenue or expense line to one line per item.
 */
#include "invoicing/zauctovani_faktury.h"

#include "gtest_qt.h"

#include <gtest/gtest.h>

namespace {

// Quantity 1 makes the unit price the item's base; spocitej_polozku then fills base, VAT and
// total, so 1000 at 21 gives 1000, 210 and 1210.
PolozkaDokladu polozka(const char* nazev, double zaklad, double sazba, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.mnozstvi = 1;
    p.jedn_cena = zaklad;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

// The default rates list 12 twice, so a 12 % item fits both reduced slots; the case of coinciding
// rates shows which slot is chosen.
FakturaVydana faktura(QList<PolozkaDokladu> polozky, int zaokrouhlit = 0, SazbyDph sazby = {21, 12, 12})
{
    FakturaVydana f;
    f.cfa = QStringLiteral("FV1");
    f.adr_nazev = QStringLiteral("Odběratel");
    f.sazby = sazby;
    f.polozky = std::move(polozky);
    prepocitej_fakturu(f, zaokrouhlit);
    return f;
}

FakturaPrijata prijata(QList<PolozkaDokladu> polozky, SazbyDph sazby = {21, 12, 12})
{
    FakturaPrijata f;
    f.cfa = QStringLiteral("2024-77");
    f.vs = 202477;
    f.adr_nazev = QStringLiteral("Dodavatel");
    f.sazby = sazby;
    f.polozky = std::move(polozky);
    prepocitej_fakturu(f);
    return f;
}

// An advance deducted on the final invoice: its amounts as the supplier printed them.
PolozkaDokladu odpocet_zalohy(double zaklad, double dph)
{
    // The computed amounts are replaced by the printed ones, so -4132 and -868 make a deduction of
    // exactly -5000, whatever spocitej_polozku would have rounded to.
    PolozkaDokladu p = polozka("Odpočet zálohy", zaklad, 21, polozka_zaloha);
    p.zaklad = zaklad;
    p.dph = dph;
    p.vcetne = zaklad + dph;
    return p;
}

// A line as "SU/AU MD DAL text [SAZBA ZAKLAD DAN KOD SEKCE] PS".
QString popis(const PolozkaUctovani& p)
{
    QString text = QStringLiteral("%1/%2 %3 %4 %5").arg(p.su).arg(p.au).arg(p.md).arg(p.dal).arg(p.text);
    // Only lines with a report code get the bracket, so receivable and revenue lines print just
    // accounts, sides and text; ps prints only when set, which in these cases is on the received
    // invoice with vs 202477.
    if (p.kod != 0)
        text += QStringLiteral(" [%1 %2 %3 %4 %5]").arg(p.sazba).arg(p.zaklad).arg(p.dan).arg(p.kod).arg(p.sekce);
    if (p.ps != 0)
        text += QStringLiteral(" ps%1").arg(qint64(p.ps));
    return text;
}

template <typename F>
QStringList navrh(const F& f, bool polozkove = false)
{
    // The last argument asks for one revenue or expense line per item, named after the item,
    // instead of one summed line.
    const auto navrzeno = navrh_zauctovani(f, {311, 321, 343, polozkove});
    // A refusal comes back as its message alone, so a case can expect that single line.
    if (!navrzeno)
        return {navrzeno.chyba()};
    QStringList radky;
    for (const PolozkaUctovani& p : *navrzeno)
        radky << popis(p);
    // Whatever the case, a proposal that can be made balances.
    EXPECT_EQ(rozdil_podvojnosti(*navrzeno), 0) << radky.join(QLatin1Char('\n')).toStdString();
    return radky;
}

} // namespace

// For 1000 at 21 %, 311 is debited 1210, and 343/21 and 602 are credited 210 and 1000. When
// rounding to crowns, 1020.17 plus 214.24 VAT is 1234.41 and the invoice rounds to 1234, so 648
// takes -0.41 and both sides stay at 1234. Advance items add nothing. In per-item mode, 311 gets
// 100 + 21 + 50 + 10.5 + 200 = 381.5, without the 500 advance.
TEST(ZauctovaniFaktury, ProposesReceivableVatRevenueAndRounding)
{
    const struct {
        const char* nazev;
        FakturaVydana faktura;
        bool polozkove;
        QStringList radky;
    } pripady[] = {
        {"one item at the basic rate", faktura({polozka("Oprava", 1000, 21)}), false,
         {"311/0 1210 0 Odběratel", "343/21 0 210 DPH 21 % [21 1000 210 1 A.5.]", "602/0 0 1000 Položky faktury FV1"}},
        {"a total over the limit reports in A.4.", faktura({polozka("Oprava", 10000, 21)}), false,
         {"311/0 12100 0 Odběratel", "343/21 0 2100 DPH 21 % [21 10000 2100 1 A.4.]", "602/0 0 10000 Položky faktury FV1"}},
        {"a total of exactly 10 000 too", faktura({polozka("Oprava", 10000, 0)}), false,
         {"311/0 10000 0 Odběratel", "602/0 0 10000 Položky faktury FV1"}},
        {"reverse charge only", faktura({polozka("Stavba", 50000, 21, polozka_pdp)}), false,
         {"311/0 50000 0 Odběratel", "602/0 0 50000 Položky PDP faktury FV1 [21 50000 0 25 A.1.]"}},
        {"rounding to crowns", faktura({polozka("Oprava", 1020.17, 21)}, 1), false,
         {"311/0 1234 0 Odběratel", "343/21 0 214.24 DPH 21 % [21 1020.17 214.24 1 A.5.]",
          "602/0 0 1020.17 Položky faktury FV1", "648/0 0 -0.41 zaokrouhlení"}},
        {"a credit note keeps its VAT, reported by the absolute total",
         faktura({polozka("Dobropis", -10000, 21)}), false,
         {"311/0 -12100 0 Odběratel", "343/21 0 -2100 DPH 21 % [21 -10000 -2100 1 A.4.]",
          "602/0 0 -10000 Položky faktury FV1"}},
        {"an advance changes nothing", faktura({polozka("Oprava", 1000, 21), polozka("Záloha", 500, 21, polozka_zaloha)}), false,
         {"311/0 1210 0 Odběratel", "343/21 0 210 DPH 21 % [21 1000 210 1 A.5.]", "602/0 0 1000 Položky faktury FV1"}},
        {"coinciding reduced rates go to the first", faktura({polozka("Kniha", 100, 12)}), false,
         {"311/0 112 0 Odběratel", "343/12 0 12 DPH 12 % [12 100 12 2 A.5.]", "602/0 0 100 Položky faktury FV1"}},
        {"an invoice of earlier rates keeps its VAT", faktura({polozka("Seno", 100, 10)}, 0, {21, 15, 10}), false,
         {"311/0 110 0 Odběratel", "343/10 0 10 DPH 10 % [10 100 10 35 A.5.]", "602/0 0 100 Položky faktury FV1"}},
        {"an item at none of the invoice's rates is refused, not dropped",
         faktura({polozka("Oprava", 100, 21), polozka("Seno", 100, 10)}), false,
         {"Fakturu nelze zaúčtovat. Položka 2 „Seno“ má sazbu DPH 10 %, která není mezi sazbami dokladu."}},
        {"per item",
         faktura({polozka("Oprava", 100, 21), polozka("Díly", 50, 21), polozka("Stavba", 200, 21, polozka_pdp),
                  polozka("Záloha", 500, 21, polozka_zaloha)}),
         true,
         {"311/0 381.5 0 Odběratel", "343/21 0 31.5 DPH 21 % [21 150 31.5 1 A.5.]", "602/0 0 100 Oprava",
          "602/0 0 50 Díly", "602/0 0 200 Stavba [21 200 0 25 A.1.]"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(navrh(p.faktura, p.polozkove), p.radky) << p.nazev;
}

// A cash document is proposed as an issued invoice; an expense with every side swapped. The
// VAT section follows the total including VAT: below 10 000 "A.5.", from 10 000 "A.4.".
TEST(ZauctovaniFaktury, ProposesACashReceiptAsIssuedAndAnExpenseReversed)
{
    // The item's price is taken as including VAT. So 9999.99 splits into base 8263.99 and VAT
    // 1736, and 10000 splits into base 8264 and VAT 1736.
    const auto pokladni = [](const char* typ, double vcetne, int zaokrouhlit = 0) {
        PokladniDoklad d;
        d.typ = QString::fromLatin1(typ);
        d.cfa = QStringLiteral("POK00012024");
        d.adr_nazev = QStringLiteral("Zákazník");
        d.sazby = {21, 12, 12};
        PolozkaDokladu p = polozka("Prodej", vcetne, 21);
        p.typ_ceny = cena_vcetne_dph;
        spocitej_polozku(p);
        d.polozky = {p};
        prepocitej_pokladni_doklad(d, zaokrouhlit);
        return d;
    };
    // In the expense case, 1234.50 is rounded to 1234 under mode 3 and 648 carries -0.5. Every
    // amount moves to the other side: 311 is credited, and 343, 602 and 648 are debited.
    const struct {
        const char* nazev;
        PokladniDoklad doklad;
        QStringList radky;
    } pripady[] = {
        {"9 999.99 reports in A.5.", pokladni("P", 9999.99),
         {"311/0 9999.99 0 Zákazník", "343/21 0 1736 DPH 21 % [21 8263.99 1736 1 A.5.]",
          "602/0 0 8263.99 Položky faktury POK00012024"}},
        {"10 000.00 reports in A.4.", pokladni("P", 10000),
         {"311/0 10000 0 Zákazník", "343/21 0 1736 DPH 21 % [21 8264 1736 1 A.4.]", "602/0 0 8264 Položky faktury POK00012024"}},
        {"an expense never posts as revenue", pokladni("V", 1234.5, 3),
         {"311/0 0 1234 Zákazník", "343/21 214.31 0 DPH 21 % [21 1020.19 214.31 1 A.5.]",
          "602/0 1020.19 0 Položky faktury POK00012024", "648/0 -0.5 0 zaokrouhlení"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(navrh(p.doklad), p.radky) << p.nazev;
}

// Take a 10000 item at 21 % with an advance of -4132 and -868 deducted. VAT posts 2100 - 868 =
// 1232 on a base of 5868. The expense keeps 10000, with a separate -4132 line. The payable is
// credited 12100 - 5000 = 7100. The -5000 deduction is posted again as a 321 credit and a 314
// debit, and these two offset each other. Reverse charge items post no 343 line, so the payable
// equals their bases, 52000. In per-item mode, 321 gets 121 - 60.5 + 300 = 360.5.
TEST(ZauctovaniFaktury, ProposesPayableVatExpenseAndAdvanceSettlementOfAReceivedInvoice)
{
    const struct {
        const char* nazev;
        FakturaPrijata faktura;
        bool polozkove;
        QStringList radky;
    } pripady[] = {
        {"one item", prijata({polozka("Nafta", 1000, 21)}), false,
         {"321/0 0 1210 Dodavatel ps202477", "343/21 210 0 DPH 21 % [21 1000 210 40 B.3.] ps202477",
          "501/0 1000 0 Položky faktury 2024-77 ps202477"}},
        {"a deducted advance lowers payable, VAT and expense and leaves 314",
         prijata({polozka("Nafta", 10000, 21), odpocet_zalohy(-4132, -868)}), false,
         {"321/0 0 7100 Dodavatel ps202477", "343/21 1232 0 DPH 21 % [21 5868 1232 40 B.3.] ps202477",
          "501/0 10000 0 Položky faktury 2024-77 ps202477", "501/0 -4132 0 Položky záloh faktury 2024-77 ps202477",
          "321/0 0 -5000 odpočet záloh ps202477", "314/0 -5000 0 odpočet záloh ps202477"}},
        {"a credit note over the limit by its absolute total", prijata({polozka("Vratka", -10000, 21)}), false,
         {"321/0 0 -12100 Dodavatel ps202477", "343/21 -2100 0 DPH 21 % [21 -10000 -2100 40 B.2.] ps202477",
          "501/0 -10000 0 Položky faktury 2024-77 ps202477"}},
        {"reverse charge by rate, the texts' rates fixed",
         prijata({polozka("Stavba", 50000, 21, polozka_pdp), polozka("Dřevo", 2000, 12, polozka_pdp)}, {21, 12, 0}), false,
         {"321/0 0 52000 Dodavatel ps202477",
          "501/0 50000 0 Položky PDP 21% faktury 2024-77 [21 50000 0 10 B.1.] ps202477",
          "501/0 2000 0 Položky PDP 15% faktury 2024-77 [12 2000 0 11 B.1.] ps202477"}},
        {"reduced rates get their own codes",
         prijata({polozka("Kniha", 100, 12), polozka("Seno", 100, 10)}, {21, 12, 10}), false,
         {"321/0 0 222 Dodavatel ps202477", "343/12 12 0 DPH 12 % [12 100 12 41 B.3.] ps202477",
          "343/10 10 0 DPH 10 % [10 100 10 30 B.3.] ps202477", "501/0 200 0 Položky faktury 2024-77 ps202477"}},
        {"an item at none of the invoice's rates is refused", prijata({polozka("Seno", 100, 15)}), false,
         {"Fakturu nelze zaúčtovat. Položka 1 „Seno“ má sazbu DPH 15 %, která není mezi sazbami dokladu."}},
        {"per item: normal and advance alike, reverse charge with its code",
         prijata({polozka("Nafta", 100, 21), odpocet_zalohy(-50, -10.5), polozka("Stavba", 300, 21, polozka_pdp)}), true,
         {"321/0 0 360.5 Dodavatel ps202477", "343/21 10.5 0 DPH 21 % [21 50 10.5 40 B.3.] ps202477",
          "501/0 100 0 Nafta ps202477", "501/0 -50 0 Odpočet zálohy ps202477",
          "501/0 300 0 Stavba [21 300 0 10 B.1.] ps202477", "321/0 0 -60.5 odpočet záloh ps202477",
          "314/0 -60.5 0 odpočet záloh ps202477"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(navrh(p.faktura, p.polozkove), p.radky) << p.nazev;
}
