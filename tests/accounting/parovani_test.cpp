// Statement lines paired with the invoices they pay: which line meets which invoice, what a
// pair writes, and that a failure writes nothing.
#include "accounting/parovani.h"
#include "otevrena_firma.h"

#include <QDate>

namespace {

// Each test gets one bank account, and every statement line refers to it through id_banka.
class Parovani : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // If opening the company failed fatally, no bank row is inserted on top of it.
        if (HasFatalFailure())
            return;
        id_banka = vloz(QStringLiteral("BANKA"), {{QStringLiteral("UCET"), QStringLiteral("123456789")},
                                                  {QStringLiteral("KOD_BANKY"), QStringLiteral("0800")}});
    }

    // An invoice of "FAV" or "FAP" open for the given amount.
    int faktura(const QString& tabulka, qint64 vs, double zbyva, const QDate& d_vy)
    {
        // cislo is shared with radek, so invoice numbers and line document numbers never repeat
        // within a test. The invoice is open for its full amount: CELKEM equals ZBYVA_UHRADIT.
        // Payment falls due 14 days after issue.
        QVariantMap radek{{QStringLiteral("CFA"), QStringLiteral("F%1").arg(++cislo)},
                          {QStringLiteral("VS"), vs},
                          {QStringLiteral("KS"), QStringLiteral("0308")},
                          {QStringLiteral("D_VY"), d_vy},
                          {QStringLiteral("D_PL"), d_vy},
                          {QStringLiteral("D_SP"), d_vy.addDays(14)},
                          {QStringLiteral("ZPUSOB_UHRADY"), QStringLiteral("převodem")},
                          {QStringLiteral("ADR_NAZEV"), QStringLiteral("Odběratel")},
                          {QStringLiteral("CELKEM"), zbyva},
                          {QStringLiteral("ZBYVA_UHRADIT"), zbyva}};
        // Only received invoices get a DOKLAD number.
        if (tabulka == QLatin1String("FAP"))
            radek.insert(QStringLiteral("DOKLAD"), QString::number(cislo));
        return vloz(tabulka, radek);
    }

    int radek(qint64 vs, double celkem, const QDate& d_transakce, double zbyva)
    {
        // A positive CELKEM is an income and a negative one an expense. The statement date and the
        // transaction date are the same day.
        return vloz(QStringLiteral("VYPISY"), {{QStringLiteral("ID_BANKA"), id_banka},
                                               {QStringLiteral("DOKLAD"), QString::number(++cislo)},
                                               {QStringLiteral("D_VYPISU"), d_transakce},
                                               {QStringLiteral("D_TRANSAKCE"), d_transakce},
                                               {QStringLiteral("VS"), vs},
                                               {QStringLiteral("CELKEM"), celkem},
                                               {QStringLiteral("ZBYVA_SPAROVAT"), zbyva}});
    }
    // This overload leaves the whole amount of the line still to pair.
    int radek(qint64 vs, double celkem, const QDate& d_transakce) { return radek(vs, celkem, d_transakce, celkem); }

    double cislo_z(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        // Uses EXPECT, so a failed query lets the test go on with whatever value(0) then returns.
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0).toDouble();
    }
    double zbyva_uhradit(const QString& tabulka, int id)
    {
        return cislo_z(QStringLiteral("SELECT ZBYVA_UHRADIT FROM %1 WHERE ID = %2").arg(tabulka).arg(id));
    }
    double zbyva_sparovat(int id)
    {
        return cislo_z(QStringLiteral("SELECT ZBYVA_SPAROVAT FROM VYPISY WHERE ID = %1").arg(id));
    }
    // "ID_FAV=…; DATUM=…; UHRADA=…; TAB=…; ID_TAB=…" of every payment of the table.
    QStringList uhrady(const QString& tabulka, const QString& cizi_klic)
    {
        QSqlQuery q(dm.dbData());
        // ORDER BY ID lists payments in the order they were written. Each row becomes five
        // space-separated fields, such as "5 2026-03-10 1000.00 VYPISY 6".
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1, DATUM, UHRADA, TAB, ID_TAB FROM %2 ORDER BY ID").arg(cizi_klic, tabulka)));
        QStringList radky;
        while (q.next())
            radky << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate),
                              QString::number(q.value(2).toDouble(), 'f', 2), q.value(3).toString().trimmed(),
                              q.value(4).toString());
        return radky;
    }

    int id_banka = 0;
    // This counter feeds both the invoice numbers and the line document numbers.
    int cislo = 0;
    // The transaction date of most lines is 10 March 2026.
    const QDate den{2026, 3, 10};
};

} // namespace

// A line pairs with the invoice of its kind whose variable symbol is the same, whose amount
// left to pay equals the line's left to pair to the haléř, and which was issued by the
// transaction date.
TEST_F(Parovani, ALinePairsOnlyWithTheInvoiceItPaysExactly)
{
    const struct {
        const char* nazev;
        const char* tabulka;
        qint64 vs_faktury;
        double zbyva_faktury;
        int dni_pred_transakci; // the invoice's date of issue
        double celkem;          // the line
        double zbyva;           // the line's amount left to pair
        bool sparovano;
    } pripady[] = {
        {"an income pays an issued invoice", "FAV", 111, 1000, 5, 1000, 1000, true},
        {"issued on the day of the transaction", "FAV", 111, 1000, 0, 1000, 1000, true},
        {"an expense pays a received invoice", "FAP", 111, 500, 5, -500, -500, true},
        {"a haléř short", "FAV", 111, 999.99, 5, 1000, 1000, false},
        {"another variable symbol", "FAV", 112, 1000, 5, 1000, 1000, false},
        {"issued after the transaction", "FAV", 111, 1000, -1, 1000, 1000, false},
        {"an income does not pay a received invoice", "FAP", 111, 1000, 5, 1000, 1000, false},
        {"an expense does not pay an issued invoice", "FAV", 111, 500, 5, -500, -500, false},
        {"part paired by hand before", "FAV", 111, 400, 5, 1000, 400, true},
    };
    // Every table is emptied before each case, so one case's rows cannot pair in the next. Payment
    // tables are emptied before the lines and invoices they refer to.
    for (const auto& p : pripady) {
        for (const char* tabulka : {"FAVUHR", "FAPUHR", "VYPISY", "FAV", "FAP"})
            ASSERT_EQ(proved(dm.dbData(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabulka))), QString());
        const QString tabulka = QString::fromLatin1(p.tabulka);
        // A negative dni_pred_transakci dates the invoice after the line. -1 means it was issued
        // on 11 March.
        const int id_faktury = faktura(tabulka, p.vs_faktury, p.zbyva_faktury, den.addDays(-p.dni_pred_transakci));
        // Every line carries symbol 111, so only the invoice's symbol decides the symbol case.
        const int id_radku = radek(111, p.celkem, den, p.zbyva);

        const auto sparovano = sparuj_vypisy(dm.dbData());
        ASSERT_TRUE(sparovano.ok()) << p.nazev << ": " << sparovano.chyba().toStdString();
        // sparuj_vypisy returns the number of pairs it made.
        EXPECT_EQ(*sparovano, p.sparovano ? 1 : 0) << p.nazev;
        // In "part paired by hand before", the invoice's 400 equals the line's 400 left to pair,
        // so both drop to 0 even though the line's total is 1000.
        EXPECT_EQ(zbyva_uhradit(tabulka, id_faktury), p.sparovano ? 0 : p.zbyva_faktury) << p.nazev;
        EXPECT_EQ(zbyva_sparovat(id_radku), p.sparovano ? 0 : p.zbyva) << p.nazev;
        const bool vydana = tabulka == QLatin1String("FAV");
        const QStringList zapsane = uhrady(vydana ? QStringLiteral("FAVUHR") : QStringLiteral("FAPUHR"),
                                           vydana ? QStringLiteral("ID_FAV") : QStringLiteral("ID_FAP"));
        // A pair writes one payment dated on the transaction day, for the invoice's remainder,
        // pointing back to the statement line through TAB and ID_TAB.
        EXPECT_EQ(zapsane, p.sparovano ? QStringList{QStringLiteral("%1 2026-03-10 %2 VYPISY %3")
                                                         .arg(id_faktury)
                                                         .arg(p.zbyva_faktury, 0, 'f', 2)
                                                         .arg(id_radku)}
                                       : QStringList{})
            << p.nazev;
        // Paired rows have nothing left, so a second run must find 0 pairs.
        EXPECT_EQ(*sparuj_vypisy(dm.dbData()), 0) << p.nazev << ": a second run finds nothing more";
    }
}

// Two payments of the same amount and symbol settle two invoices, the older one first; a
// third finds nothing left.
TEST_F(Parovani, TheOldestInvoiceIsPaidFirstAndEachOnlyOnce)
{
    // The newer invoice is inserted first, so a lower ID does not make an invoice older. The newer
    // one is issued 8 March and the older one 18 February.
    const int novejsi = faktura(QStringLiteral("FAV"), 7, 250, den.addDays(-2));
    const int starsi = faktura(QStringLiteral("FAV"), 7, 250, den.addDays(-20));
    const int prvni = radek(7, 250, den.addDays(-10));
    const int druha = radek(7, 250, den);
    const int treti = radek(7, 250, den.addDays(1));

    // prvni, on 28 February, predates the newer invoice and settles the older one. druha on 10
    // March finds only the newer one left. treti finds nothing.
    ASSERT_EQ(*sparuj_vypisy(dm.dbData()), 2);
    EXPECT_EQ(uhrady(QStringLiteral("FAVUHR"), QStringLiteral("ID_FAV")),
              (QStringList{QStringLiteral("%1 2026-02-28 250.00 VYPISY %2").arg(starsi).arg(prvni),
                           QStringLiteral("%1 2026-03-10 250.00 VYPISY %2").arg(novejsi).arg(druha)}));
    // The third line stays unpaired with its full 250.
    EXPECT_EQ(zbyva_sparovat(treti), 250);
}

// A pair that cannot be written undoes the pairs written before it in the same run.
TEST_F(Parovani, AFailedWriteLeavesNothingPaired)
{
    const int vydana = faktura(QStringLiteral("FAV"), 1, 100, den.addDays(-5));
    faktura(QStringLiteral("FAP"), 2, 666, den.addDays(-5));
    const int prijem = radek(1, 100, den.addDays(-1));
    // This expense would pay the received invoice of 666.
    radek(2, -666, den);
    // The added check makes writing a payment of 666 fail. The income pair of 100 is valid on its
    // own.
    ASSERT_EQ(proved(dm.dbData(), QStringLiteral("ALTER TABLE FAPUHR ADD CONSTRAINT CK_ZKOUSKA CHECK (UHRADA <> 666)")),
              QString());

    // The run reports failure, and neither the issued invoice nor the income line is left changed.
    EXPECT_FALSE(sparuj_vypisy(dm.dbData()).ok());
    EXPECT_EQ(uhrady(QStringLiteral("FAVUHR"), QStringLiteral("ID_FAV")), QStringList{});
    EXPECT_EQ(zbyva_uhradit(QStringLiteral("FAV"), vydana), 100);
    EXPECT_EQ(zbyva_sparovat(prijem), 100);
}
