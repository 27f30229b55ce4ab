#include "invoicing/zauctovani_faktury.h"

#include "gtest_qt.h"

#include <gtest/gtest.h>

namespace {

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

// A line as "SU/AU MD DAL text [SAZBA ZAKLAD DAN KOD SEKCE]".
QString popis(const PolozkaUctovani& p)
{
    QString text = QStringLiteral("%1/%2 %3 %4 %5").arg(p.su).arg(p.au).arg(p.md).arg(p.dal).arg(p.text);
    if (p.kod != 0)
        text += QStringLiteral(" [%1 %2 %3 %4 %5]").arg(p.sazba).arg(p.zaklad).arg(p.dan).arg(p.kod).arg(p.sekce);
    return text;
}

QStringList navrh(const FakturaVydana& f, bool polozkove = false)
{
    QStringList radky;
    for (const PolozkaUctovani& p : navrh_zauctovani_faktury(f, {311, 343, polozkove}))
        radky << popis(p);
    return radky;
}

} // namespace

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
        {"a credit note gets no VAT line", faktura({polozka("Dobropis", -1000, 21)}), false,
         {"311/0 -1210 0 Odběratel", "602/0 0 -1000 Položky faktury FV1"}},
        {"an advance changes nothing", faktura({polozka("Oprava", 1000, 21), polozka("Záloha", 500, 21, polozka_zaloha)}), false,
         {"311/0 1210 0 Odběratel", "343/21 0 210 DPH 21 % [21 1000 210 1 A.5.]", "602/0 0 1000 Položky faktury FV1"}},
        {"coinciding reduced rates go to the first", faktura({polozka("Kniha", 100, 12)}), false,
         {"311/0 112 0 Odběratel", "343/12 0 12 DPH 12 % [12 100 12 2 A.5.]", "602/0 0 100 Položky faktury FV1"}},
        {"an invoice of earlier rates keeps its VAT", faktura({polozka("Seno", 100, 10)}, 0, {21, 15, 10}), false,
         {"311/0 110 0 Odběratel", "343/10 0 10 DPH 10 % [10 100 10 35 A.5.]", "602/0 0 100 Položky faktury FV1"}},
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
