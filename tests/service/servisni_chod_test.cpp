#include "legacy/denik_t7.h"
#include "otevrena_firma.h"
#include "paradox_fixture.h"
#include "service/servisni_chod.h"

#include <QDir>

namespace {

// A company whose invoices were posted into the previous version's journal with the
// partner's ID in DOD_ODB: partners 501 (number 1007), 502 (number 0) and 503 (number 1009).
class ServisniChod : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        if (HasFatalFailure())
            return;
        slozka = domov.cesta(QStringLiteral("T7/DATA"));
        ASSERT_TRUE(QDir().mkpath(slozka));
        for (const auto& [id, cislo] : {std::pair{501, 1007}, {502, 0}, {503, 1009}})
            vloz_sql(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (%1, %2, 'Partner')").arg(id).arg(cislo));
        // FAV 10/1 of 501 once; FAP 20/1 of 503 twice; FAV 30/2 of 502 (its number is 0).
        faktura("FAV", 701, 10, 1, 501);
        faktura("FAP", 702, 20, 1, 503);
        faktura("FAP", 703, 20, 1, 503);
        faktura("FAV", 704, 30, 2, 502);
    }

    void vloz_sql(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // An invoice posted as the document and batch; a received one also carries its supplier's number.
    void faktura(const char* tabulka, int id, int doklad, int davka, int partner)
    {
        const bool prijata = QLatin1String(tabulka) == QLatin1String("FAP");
        QSqlQuery q(dm.dbData());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, ID_ADR, UCT_DOKLAD, "
                                 "UCT_DAVKA) VALUES (%3, '0308', '2026-04-01', '2026-04-01', '2026-04-15', 'převodem', "
                                 "'Partner', ?, ?, ?)")
                      .arg(QString::fromLatin1(tabulka),
                           prijata ? QStringLiteral("ID, CFA, DOKLAD, VS") : QStringLiteral("ID, CFA, VS"),
                           prijata ? QStringLiteral("?, ?, ?, ?") : QStringLiteral("?, ?, ?")));
        QVariantList hodnoty{id, QStringLiteral("F%1").arg(id)};
        if (prijata)
            hodnoty << QStringLiteral("D%1").arg(id);
        hodnoty << id << partner << doklad << davka;
        for (const QVariant& h : hodnoty)
            q.addBindValue(h);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    void zapis_denik(const QList<ZaznamDeniku>& zaznamy)
    {
        auto zapis = DenikT7(slozka).otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        for (const ZaznamDeniku& z : zaznamy)
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }

    static ZaznamDeniku zaznam(const char* puvod, int davka, int doklad, int dod_odb)
    {
        ZaznamDeniku z = radek_deniku(QString::fromLatin1(puvod), davka, doklad, 311, 100, 0);
        z.dod_odb = dod_odb;
        return z;
    }

    QList<int> dod_odb() const
    {
        QList<int> hodnoty;
        const auto zaznamy = DenikT7(slozka).vyber();
        EXPECT_TRUE(zaznamy.ok());
        for (const ZaznamDeniku& z : zaznamy.nebo({}))
            hodnoty << z.dod_odb;
        return hodnoty;
    }

    QString slozka;
};

} // namespace

TEST_F(ServisniChod, OnlyARecordOfExactlyOneInvoiceWithANumberedPartnerChangesAndARepeatChangesNothing)
{
    zapis_denik({
        zaznam("T8FV", 1, 10, 501),  // one invoice of 10/1 with partner 501: becomes 1007
        zaznam("T8FV", 1, 10, 501),  // a second line of the same posting: becomes 1007 too
        zaznam("T8FP", 1, 20, 503),  // two received invoices of 20/1: stays
        zaznam("T8FV", 2, 30, 502),  // the partner's number is 0: stays
        zaznam("T8FV", 2, 10, 501),  // no invoice of batch 2: stays
        zaznam("T8FP", 1, 10, 501),  // 10/1 is an issued invoice, not a received one: stays
        zaznam("T8POK", 1, 10, 501), // not an invoice posting: stays
        zaznam("T8FV", 1, 10, 0),    // no partner: stays
    });
    const auto opraveno = servisni_chod1(dm.dbData(), DenikT7(slozka));
    ASSERT_TRUE(opraveno.ok()) << opraveno.chyba().toStdString();
    EXPECT_EQ(*opraveno, 2);
    EXPECT_EQ(zprava_chodu1(*opraveno), QStringLiteral("Opraveno 2 záznamů."));
    EXPECT_EQ(dod_odb(), (QList<int>{1007, 1007, 503, 502, 501, 501, 501, 0}));

    const QString soubor = slozka + QStringLiteral("/Ucet/Uctovano.DB");
    const QByteArray po_prvnim = obsah(soubor);
    const auto znovu = servisni_chod1(dm.dbData(), DenikT7(slozka));
    ASSERT_TRUE(znovu.ok()) << znovu.chyba().toStdString();
    EXPECT_EQ(*znovu, 0);
    EXPECT_EQ(obsah(soubor), po_prvnim);
}

TEST_F(ServisniChod, AJournalThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    zapis_denik({zaznam("T8FV", 1, 10, 501)});
    const QString soubor = slozka + QStringLiteral("/Ucet/Uctovano.DB");
    const QByteArray pred = obsah(soubor);
    QFile zamek(slozka + QStringLiteral("/Ucet/PARADOX.LCK"));
    ASSERT_TRUE(zamek.open(QIODevice::WriteOnly));
    zamek.close();
    const auto opraveno = servisni_chod1(dm.dbData(), DenikT7(slozka));
    EXPECT_FALSE(opraveno.ok());
    EXPECT_EQ(obsah(soubor), pred);
    // Without a journal there is nothing to correct, and that is said.
    EXPECT_FALSE(servisni_chod1(dm.dbData(), DenikT7(domov.cesta(QStringLiteral("jinde")))).ok());
}
