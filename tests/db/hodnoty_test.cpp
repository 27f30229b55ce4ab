#include "db/hodnoty.h"
#include "otevrena_firma.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Hodnoty : public OtevrenaFirma {
protected:
    void vloz(const QString& nazev, const QString& hodnota, const QString& plati_od)
    {
        const QString datum = plati_od.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(plati_od);
        ASSERT_EQ(proved(dm.dbData(), QStringLiteral("INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) "
                                                     "VALUES (GEN_ID(GEN1, 1), '%1', '%2', %3)")
                                          .arg(nazev, hodnota, datum)),
                  QString());
    }

    int pocet_radku(const QString& nazev)
    {
        QSqlQuery q(dm.dbData());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM HODNOTY WHERE LOWER(NAZEV) = LOWER('%1')").arg(nazev));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST_F(Hodnoty, DatedRowsAreReadByTheirValidity)
{
    vloz(QStringLiteral("mz_minimalni_mzda"), QStringLiteral("8000"), {});
    vloz(QStringLiteral("mz_minimalni_mzda"), QStringLiteral("8500"), QStringLiteral("2014-01-01"));
    vloz(QStringLiteral("mz_minimalni_mzda"), QStringLiteral("9900"), QStringLiteral("2016-01-01"));
    const struct {
        QDate datum;
        int ocekavana;
    } pripady[] = {
        {QDate(2015, 6, 1), 8500}, {QDate(2013, 1, 1), 8000}, {QDate(2016, 1, 1), 9900}, {nejnovejsi_datum(), 9900}};
    for (const auto& p : pripady) {
        const auto hodnota = dm.hodnota_int(QStringLiteral("MZ_Minimalni_Mzda"), p.datum);
        ASSERT_TRUE(hodnota.ok()) << hodnota.chyba().toStdString();
        EXPECT_EQ(*hodnota, p.ocekavana) << p.datum.toString().toStdString();
    }
    EXPECT_EQ(nejnovejsi_datum(), QDate(2173, 10, 13));
    EXPECT_TRUE(zpravy.isEmpty());
}

TEST_F(Hodnoty, MissingRowsGiveTheDefaultValidOnTheDateAndUnknownNamesAreReported)
{
    // The reduced VAT rate changed by law on 1.1.2024.
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("s2"), QDate(2023, 12, 31)), QStringLiteral("15"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("s2"), QDate(2024, 1, 1)), QStringLiteral("12"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("s1")), QStringLiteral("21"));
    EXPECT_TRUE(zpravy.isEmpty());

    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("neznama_hodnota")), QString());
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Při čtení nenalezena proměnná \"neznama_hodnota\"")});
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("neznama_hodnota"), {}, QStringLiteral("x")).ok());
    EXPECT_EQ(zpravy.last(), QStringLiteral("Při zápisu nenalezena proměnná \"neznama_hodnota\""));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("neznama_hodnota")), QStringLiteral("x"));
}

TEST_F(Hodnoty, EveryDefinedNameReadsOnANewDatabase)
{
    const DatovyPaket& definice = dm.tbDefiniceHodnot;
    ASSERT_GT(definice.pocet(), 300);
    for (qsizetype i = 0; i < definice.pocet(); ++i) {
        const QString nazev = definice.hodnota(i, QStringLiteral("Nazev")).toString();
        const auto hodnota = dm.hodnota_text(nazev);
        ASSERT_TRUE(hodnota.ok()) << nazev.toStdString();
        EXPECT_EQ(*hodnota, vychozi_hodnota(dm.tbGetDefHodnotu, nazev, nejnovejsi_datum())) << nazev.toStdString();
    }
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join('\n').toStdString();
}

TEST_F(Hodnoty, WritingByDateInsertsOnceThenUpdates)
{
    const QString nazev = QStringLiteral("mz_minimalni_mzda");
    vloz(nazev, QStringLiteral("9900"), QStringLiteral("2016-01-01"));
    ASSERT_TRUE(dm.zapis_hodnotu_int(nazev, QDate(2017, 1, 1), 11000).ok());
    EXPECT_EQ(pocet_radku(nazev), 2);
    ASSERT_TRUE(dm.zapis_hodnotu_int(nazev, QDate(2017, 1, 1), 11500).ok());
    EXPECT_EQ(pocet_radku(nazev), 2);
    EXPECT_EQ(*dm.hodnota_int(nazev, QDate(2017, 6, 1)), 11500);
    EXPECT_EQ(*dm.hodnota_int(nazev, QDate(2016, 6, 1)), 9900);

    // The undated row is written even when only dated rows exist (it would otherwise be lost).
    ASSERT_TRUE(dm.zapis_hodnotu_int(nazev, {}, 7000).ok());
    EXPECT_EQ(pocet_radku(nazev), 3);
    EXPECT_EQ(*dm.hodnota_int(nazev, QDate(2010, 1, 1)), 7000);
    ASSERT_TRUE(dm.zapis_hodnotu_int(nazev, {}, 7100).ok());
    EXPECT_EQ(pocet_radku(nazev), 3);
    EXPECT_EQ(*dm.hodnota_int(nazev, QDate(2010, 1, 1)), 7100);
    EXPECT_EQ(*dm.hodnota_int(nazev), 11500);
}

// Older data stored some names in capitals; a write must change that row, not add a second
// undated one beside it that reads would pick at random.
TEST_F(Hodnoty, ANameStoredInCapitalsIsRewrittenInPlace)
{
    vloz(QStringLiteral("FIR_NAZEV"), QStringLiteral("Stará firma"), {});
    vloz(QStringLiteral("FIR_NAZEV"), QStringLiteral("Firma 2016"), QStringLiteral("2016-01-01"));
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fir_nazev"), {}, QStringLiteral("Nová firma")).ok());
    EXPECT_EQ(pocet_radku(QStringLiteral("fir_nazev")), 2);
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_nazev"), QDate(2015, 1, 1)), QStringLiteral("Nová firma"));
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("Fir_Nazev"), QDate(2016, 1, 1), QStringLiteral("Firma od 2016")).ok());
    EXPECT_EQ(pocet_radku(QStringLiteral("fir_nazev")), 2);
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("FIR_NAZEV")), QStringLiteral("Firma od 2016"));
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_nazev"), QDate(2015, 12, 31)), QStringLiteral("Nová firma"));
}

TEST_F(Hodnoty, TypedReadersAndWritersUseTheStoredTextForms)
{
    ASSERT_TRUE(dm.zapis_hodnotu_datum(QStringLiteral("idx3_datum_zuctovani1"), {}, QDate(2023, 2, 5)).ok());
    ASSERT_TRUE(dm.zapis_hodnotu_float(QStringLiteral("mz_sazba_ocr"), {}, 60.5).ok());
    ASSERT_TRUE(dm.zapis_hodnotu_mena(QStringLiteral("posta_sazba_5"), {}, 12.34567).ok());
    ASSERT_TRUE(dm.zapis_hodnotu_bool(QStringLiteral("platce_dph"), {}, true).ok());
    const struct {
        const char* nazev;
        const char* text;
    } ulozene[] = {{"idx3_datum_zuctovani1", "5.2.2023"}, {"mz_sazba_ocr", "60,5"}, {"posta_sazba_5", "12,3457"}, {"platce_dph", "1"}};
    for (const auto& u : ulozene)
        EXPECT_EQ(*dm.hodnota_text(QString::fromLatin1(u.nazev)), QString::fromLatin1(u.text)) << u.nazev;
    EXPECT_EQ(*dm.hodnota_datum(QStringLiteral("idx3_datum_zuctovani1")), QDate(2023, 2, 5));
    EXPECT_DOUBLE_EQ(*dm.hodnota_float(QStringLiteral("mz_sazba_ocr")), 60.5);
    EXPECT_DOUBLE_EQ(*dm.hodnota_mena(QStringLiteral("posta_sazba_5")), 12.3457);
    EXPECT_TRUE(*dm.hodnota_bool(QStringLiteral("platce_dph")));

    // Older data may hold letters in an integer value: a conversion error for the caller; any
    // text but "1" is no.
    vloz(QStringLiteral("fv_splatnost_dni"), QStringLiteral("čtrnáct"), QStringLiteral("2030-01-01"));
    EXPECT_FALSE(dm.hodnota_int(QStringLiteral("fv_splatnost_dni")).ok());
    vloz(QStringLiteral("platce_dph"), QStringLiteral("ano"), QStringLiteral("2030-01-01"));
    EXPECT_FALSE(*dm.hodnota_bool(QStringLiteral("platce_dph")));
}

// A value of the wrong kind for its definition is refused by the values layer itself, so no
// form nor batch job can store it; the row stays as it was.
TEST_F(Hodnoty, AValueOfTheWrongKindIsRefusedAndNothingIsStored)
{
    const struct {
        const char *nazev, *text, *chyba;
    } spatne[] = {
        {"s2", "abc", "Hodnota s2 potřebuje číslo, ne „abc“."},
        {"s2", "", "Hodnota s2 potřebuje číslo, ne „“."},
        {"mz_sazba_ocr", "12,5,1", "Hodnota mz_sazba_ocr potřebuje číslo, ne „12,5,1“."},
        {"fv_splatnost_dni", "14,5", "Hodnota fv_splatnost_dni potřebuje celé číslo, ne „14,5“."},
        {"platce_dph", "7", "Hodnota platce_dph potřebuje 1 (ano) nebo 0 (ne), ne „7“."},
        {"PLATCE_DPH", "ano", "Hodnota PLATCE_DPH potřebuje 1 (ano) nebo 0 (ne), ne „ano“."},
        {"idx3_datum_zuctovani1", "31.2.2023", "Hodnota idx3_datum_zuctovani1 potřebuje datum d.m.rrrr, ne „31.2.2023“."},
        {"idx3_datum_zuctovani1", "2023-02-05", "Hodnota idx3_datum_zuctovani1 potřebuje datum d.m.rrrr, ne „2023-02-05“."},
    };
    for (const auto& p : spatne) {
        const QString nazev = QString::fromUtf8(p.nazev);
        const Stav stav = dm.zapis_hodnotu(nazev, {}, QString::fromUtf8(p.text));
        ASSERT_FALSE(stav.ok()) << p.nazev << " " << p.text;
        EXPECT_EQ(stav.chyba(), QString::fromUtf8(p.chyba));
        EXPECT_EQ(pocet_radku(nazev), 0) << p.nazev;
    }
    const struct {
        const char *nazev, *text;
    } dobre[] = {{"s2", "12"}, {"s2", " 12,5 "}, {"mz_sazba_ocr", "-60.5"}, {"fv_splatnost_dni", "30"},
                 {"platce_dph", "0"}, {"idx3_datum_zuctovani1", "5.2.2023"}, {"fir_nazev1", "7"}, {"fir_nazev1", ""}};
    for (const auto& d : dobre)
        EXPECT_TRUE(dm.zapis_hodnotu(QString::fromUtf8(d.nazev), QDate(2025, 1, 1), QString::fromUtf8(d.text)).ok())
            << d.nazev << " " << d.text;
}

// Text the column cannot hold is refused with a Czech message, not the engine's, and the
// stored row stays; a name no row can have reads as unknown instead of failing.
TEST_F(Hodnoty, TextTheDatabaseCannotHoldIsRefusedInCzech)
{
    vloz(QStringLiteral("fir_nazev1"), QStringLiteral("Stará"), QString());
    const struct {
        QString nazev, text, chyba;
    } pripady[] = {
        {"fir_nazev1", "Firma 😀 s.r.o. ✓", "Hodnota fir_nazev1 obsahuje znaky, které nelze uložit: 😀✓"},
        {"fir_nazev1", QString(2001, u'x'), "Text je delší, než dovoluje pole v databázi."},
        {"fir_😀", "1", "Název hodnoty obsahuje znaky, které nelze uložit: 😀"},
    };
    for (const auto& p : pripady) {
        const Stav stav = dm.zapis_hodnotu(p.nazev, {}, p.text);
        EXPECT_EQ(stav.chyba(), p.chyba) << p.nazev.toStdString();
    }
    EXPECT_EQ(*dm.hodnota_text(QStringLiteral("fir_nazev1")), QStringLiteral("Stará"));
    EXPECT_EQ(pocet_radku(QStringLiteral("fir_nazev1")), 1);

    const auto cizi = precti_hodnotu(dm.dbData(), dm.tbGetDefHodnotu, QStringLiteral("fir_😀"), nejnovejsi_datum());
    ASSERT_TRUE(cizi.ok()) << cizi.chyba().toStdString();
    EXPECT_FALSE(cizi->znama);
    EXPECT_EQ(cizi->text, QString());
}

TEST_F(Hodnoty, VatRatesOfferedToRateLists)
{
    EXPECT_EQ(dm.sazby_dph_do_seznamu(), (QStringList{"0", "21", "12", "12"}));
    dm.s1 = 21;
    dm.s2 = 15;
    dm.s3 = 10;
    for (const double sazba : {0.0, 21.0, 15.0, 10.0})
        EXPECT_TRUE(dm.je_sazba_dph(sazba)) << sazba;
    for (const double sazba : {12.0, 14.0, 20.5})
        EXPECT_FALSE(dm.je_sazba_dph(sazba)) << sazba;
}

TEST_F(Hodnoty, TheCompanyViewShowsEachValueInForceTodayWhateverItsWidth)
{
    const QDate dnes = QDate::currentDate();
    const QString minule = dnes.addYears(-1).toString(Qt::ISODate), pristi = dnes.addYears(1).toString(Qt::ISODate);
    const struct {
        const char* sloupec;
        const char* nazev;
        QString bez_data, minuly, budouci;
        QVariant ocekavana;
    } pripady[] = {
        {"PSC", "fir_psc", QStringLiteral("26101"), QStringLiteral("110 00"), QStringLiteral("602 00"), QStringLiteral("110 00")},
        {"ULICE", "fir_ulice", QStringLiteral("Návesní 15"), {}, QStringLiteral("Nová 1"), QStringLiteral("Návesní 15")},
        {"NAZEV1", "fir_nazev1", {}, QString(200, QChar(u'Ž')), {}, QString(200, QChar(u'Ž'))},
        {"ZAPIS_V_EVIDENCI", "fir_zapis_v_evidenci", QString(2000, QLatin1Char('x')), {}, {}, QString(2000, QLatin1Char('x'))},
        {"IC", "fir_ic", QStringLiteral("123456789012"), {}, {}, QStringLiteral("123456789012")},
        {"UCETNI_ROK", "fir_ucetni_rok", QStringLiteral("2025"), QStringLiteral(" 2026 "), QStringLiteral("2027"), 2026},
        // Text where a number belongs is no number for a print, and stops none.
        {"TYP_ORGANIZACE", "fir_typ_organizace", QStringLiteral("hospodářská"), {}, {}, QVariant()},
    };
    for (const auto& p : pripady) {
        const QString nazev = QString::fromLatin1(p.nazev);
        for (const auto& [hodnota, od] : {std::pair{p.bez_data, QString()}, std::pair{p.minuly, minule}, std::pair{p.budouci, pristi}})
            if (!hodnota.isNull())
                vloz(nazev, hodnota, od);
    }
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("select first 1 * from firma")) && q.next()) << q.lastError().text().toStdString();
    for (const auto& p : pripady) {
        const QVariant hodnota = q.value(QString::fromLatin1(p.sloupec));
        EXPECT_EQ(hodnota.isNull(), p.ocekavana.isNull()) << p.sloupec;
        if (p.ocekavana.isNull())
            continue;
        EXPECT_EQ(hodnota.toString(), p.ocekavana.toString()) << p.sloupec;
        // the same value the values layer reads for today
        EXPECT_EQ(dm.hodnota_text(QString::fromLatin1(p.nazev), dnes)->trimmed(), hodnota.toString()) << p.sloupec;
    }
}
