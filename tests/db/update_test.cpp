#include "databaze_fixture.h"
#include "db/firma_db.h"
#include "db/skripty.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Two fresh databases in one temporary home: one from the model script, one from the
// reconstructed version-2 schema.
class Aktualizace : public testing::Test {
protected:
    UmisteniDatabaze soubor(const QString& jmeno) { return dm.umisteni_firmy(jmeno); }

    QSqlDatabase pripoj(const QString& jmeno)
    {
        auto db = pripoj_databazi(QStringLiteral("test_") + jmeno, soubor(jmeno));
        EXPECT_TRUE(db.ok()) << db.chyba().toStdString();
        spojeni << QStringLiteral("test_") + jmeno;
        return db ? *db : QSqlDatabase();
    }

    QSqlDatabase verze2(const QString& jmeno)
    {
        const Stav stav = vytvor_ze_skriptu(soubor(jmeno), text_souboru(QStringLiteral(TARVEL_ZDROJE "/tests/data/model_v2.sql")));
        EXPECT_TRUE(stav.ok()) << stav.chyba().toStdString();
        return pripoj(jmeno);
    }

    void TearDown() override
    {
        for (const QString& s : spojeni)
            odpoj_databazi(s);
    }

    DocasnyDomov domov;
    Tdm dm{domov.prostredi()};
    QStringList spojeni;
};

QVariantList sloupec(const QSqlDatabase& db, const QString& sql)
{
    QVariantList hodnoty;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next())
        hodnoty << q.value(0);
    return hodnoty;
}

// An invoice header with every column a version-20 table requires; FAP also has DOKLAD.
QString faktura(const QString& tabulka, int id, const QString& sloupce = {}, const QString& hodnoty = {})
{
    const bool prijata = tabulka == QLatin1String("FAP");
    return QStringLiteral("INSERT INTO %1 (ID, CFA, KNIHA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV%2%3) "
                          "VALUES (%4, 'F%4', 1, %4, '0308', '2023-01-10', '2023-01-24', '2023-01-10', 'převodem', "
                          "'Partner'%5%6)")
        .arg(tabulka, prijata ? QStringLiteral(", DOKLAD") : QString(), sloupce)
        .arg(id)
        .arg(prijata ? QStringLiteral(", 'D%1'").arg(id) : QString(), hodnoty);
}

} // namespace

TEST_F(Aktualizace, Version2RunsEveryUpdateAndEndsWithTheModelSchema)
{
    ASSERT_TRUE(vytvor_databazi_firmy(soubor(QStringLiteral("model"))).ok());
    QSqlDatabase model = pripoj(QStringLiteral("model"));
    QSqlDatabase stara = verze2(QStringLiteral("stara"));
    ASSERT_EQ(precti_verzi(stara), 2);

    const VysledekUpdatu update = update_database(stara, 30);
    ASSERT_EQ(update.druh, VysledekUpdatu::Druh::Hotovo) << update.chyba.toStdString();
    EXPECT_EQ(update.verze, 30);
    EXPECT_EQ(update.spustene.size(), 28);
    EXPECT_EQ(update.spustene.first(), QStringLiteral("update3"));
    EXPECT_EQ(update.spustene.last(), QStringLiteral("update30"));

    const QStringList ocekavane = metadata(model);
    const QStringList skutecne = metadata(stara);
    EXPECT_GT(ocekavane.size(), 1000);
    QStringList chybi, navic;
    for (const QString& r : ocekavane)
        if (!skutecne.contains(r))
            chybi << r;
    for (const QString& r : skutecne)
        if (!ocekavane.contains(r))
            navic << r;
    EXPECT_TRUE(chybi.isEmpty() && navic.isEmpty())
        << "missing after the updates:\n" << chybi.join('\n').toStdString()
        << "\nnot in the model:\n" << navic.join('\n').toStdString();

    const QString rady = QStringLiteral("SELECT AGENDA || ' ' || PREFIX || ' ' || DALSI || ' ' || DELKA || ' ' || SUFIX "
                                        "FROM RADY ORDER BY AGENDA");
    EXPECT_EQ(sloupec(stara, rady), sloupec(model, rady));
    EXPECT_EQ(sloupec(model, rady).size(), 12);
}

TEST_F(Aktualizace, Update20KeepsReverseChargeAsLineType)
{
    QSqlDatabase db = verze2(QStringLiteral("f20"));
    ASSERT_EQ(update_database(db, 19).druh, VysledekUpdatu::Druh::Hotovo);
    const QString radek = QStringLiteral(
        "INSERT INTO %1 (ID, %2, NAZEV, TYP_CENY, TYP_SLEVY, ZAKLAD, DPH, VCETNE, REZIM_PDP) "
        "VALUES (%3, %4, '%5', 0, 0, 100, 21, 121, %6)");
    const QString fav = QStringLiteral("FAVPOL"), id_fav = QStringLiteral("ID_FAV");
    for (const QString& sql : {
             faktura(QStringLiteral("FAV"), 1),
             radek.arg(fav, id_fav).arg(11).arg(1).arg(QStringLiteral("přenesená"), QStringLiteral("TRUE")),
             radek.arg(fav, id_fav).arg(12).arg(1).arg(QStringLiteral("běžná"), QStringLiteral("FALSE")),
             radek.arg(fav, id_fav).arg(13).arg(1).arg(QStringLiteral("neurčená"), QStringLiteral("NULL")),
             faktura(QStringLiteral("FAP"), 2),
             radek.arg(QStringLiteral("FAPPOL"), QStringLiteral("ID_FAP")).arg(21).arg(2)
                 .arg(QStringLiteral("přenesená"), QStringLiteral("TRUE")),
         })
        ASSERT_EQ(proved(db, sql), QString()) << sql.toStdString();

    ASSERT_EQ(update_database(db, 20).druh, VysledekUpdatu::Druh::Hotovo);
    EXPECT_EQ(sloupec(db, QStringLiteral("SELECT TYP FROM FAVPOL ORDER BY ID")), (QVariantList{1, 0, 0}));
    EXPECT_EQ(sloupec(db, QStringLiteral("SELECT TYP FROM FAPPOL ORDER BY ID")), (QVariantList{1}));
    EXPECT_NE(proved(db, QStringLiteral("SELECT REZIM_PDP FROM FAVPOL")), QString());
}

TEST_F(Aktualizace, Update21GivesEveryReceivedInvoiceWithoutLinesItsLines)
{
    QSqlDatabase db = verze2(QStringLiteral("f21"));
    ASSERT_EQ(update_database(db, 20).druh, VysledekUpdatu::Druh::Hotovo);
    // Received invoices: amounts in the 0 % and 15 % rates; nothing at all; NULL amounts;
    // one that already has a line.
    const QString fap = QStringLiteral("FAP");
    for (const QString& sql : {
             faktura(fap, 1, QStringLiteral(", Z0, Z1, S1, D1, V1, Z2, S2, D2, V2, Z3, S3, D3, V3, CELKEM"),
                     QStringLiteral(", 50, 0, 21, 0, 0, 100, 15, 15, 115, 0, 10, 0, 0, 165")),
             faktura(fap, 2, QStringLiteral(", Z0, Z1, D1, V1, Z2, D2, V2, Z3, D3, V3, CELKEM"),
                     QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")),
             faktura(fap, 3),
             faktura(fap, 4, QStringLiteral(", Z1, D1, V1, CELKEM"), QStringLiteral(", 100, 21, 121, 121")),
             QStringLiteral("INSERT INTO FAPPOL (ID, ID_FAP, NAZEV, TYP_CENY, TYP_SLEVY, ZAKLAD, DPH, VCETNE, TYP) "
                            "VALUES (41, 4, 'vlastní', 0, 0, 100, 21, 121, 0)"),
         })
        ASSERT_EQ(proved(db, sql), QString()) << sql.toStdString();

    ASSERT_EQ(update_database(db, 21).druh, VysledekUpdatu::Druh::Hotovo);
    const auto texty = [&](int fap) {
        return sloupec(db, QStringLiteral("SELECT NAZEV FROM FAPPOL WHERE ID_FAP = %1 ORDER BY ID").arg(fap));
    };
    EXPECT_EQ(texty(1), (QVariantList{QStringLiteral("Položka sazby 0 %"), QStringLiteral("Položka sazby 15 %")}));
    EXPECT_EQ(texty(2), (QVariantList{QStringLiteral("Nulová položka")}));
    EXPECT_EQ(texty(3), (QVariantList{QStringLiteral("Nulová položka")}));
    EXPECT_EQ(texty(4), (QVariantList{QStringLiteral("vlastní")}));
    EXPECT_EQ(sloupec(db, QStringLiteral("SELECT COUNT(*) FROM FAPPOL WHERE POZNAMKA = 'automatický přenos' AND TYP = 0")),
              (QVariantList{4}));
}

// Older data may hold a series code twice: the update gives each series a code of its own
// (the first keeps it) and no series loses its numbers; then the code is unique.
TEST_F(Aktualizace, Update26MakesSeriesCodesUniqueAndKeepsTheirNumbers)
{
    QSqlDatabase db = verze2(QStringLiteral("rady"));
    ASSERT_EQ(update_database(db, 25).druh, VysledekUpdatu::Druh::Hotovo);
    for (const QString& sql : {
             QStringLiteral("UPDATE RADY SET DALSI = 41, VOLNE = '7' WHERE AGENDA = 'FV1'"),
             QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                            "VALUES (900001, 'FV1', 'Druhá FV1', 'FX', 12, 4, '', '3,5')"),
             QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                            "VALUES (900002, 'fv1', 'Malými', 'FY', 5, 4, '', '')"),
             QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                            "VALUES (900003, 'DUP1', 'Obsazený kód', 'FZ', 9, 4, '', '')"),
         })
        ASSERT_EQ(proved(db, sql), QString()) << sql.toStdString();

    const VysledekUpdatu update = update_database(db, 26);
    ASSERT_EQ(update.druh, VysledekUpdatu::Druh::Hotovo) << update.chyba.toStdString();
    const QString rady = QStringLiteral("SELECT AGENDA || ' ' || POPIS || ' ' || PREFIX || ' ' || DALSI || ' ' || "
                                        "COALESCE(VOLNE, '') FROM RADY WHERE PREFIX STARTING WITH 'F' "
                                        "AND PREFIX NOT STARTING WITH 'FP' ORDER BY ID");
    EXPECT_EQ(sloupec(db, rady), (QVariantList{QStringLiteral("FV1 Faktury vydané 1 FV 41 7"),
                                               QStringLiteral("DUP2 FV1: Druhá FV1 FX 12 3,5"),
                                               QStringLiteral("DUP3 fv1: Malými FY 5 "),
                                               QStringLiteral("DUP1 Obsazený kód FZ 9 ")}));
    EXPECT_NE(proved(db, QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX) "
                                        "VALUES (900004, 'Fv1', 'x', 'F', 1, 4, '')")),
              QString());
}

// The cash desk's series is added where it is missing and left alone where the user made it.
TEST_F(Aktualizace, Update28AddsTheCashSeriesOnlyWhereMissing)
{
    QSqlDatabase bez = verze2(QStringLiteral("bez_pok"));
    QSqlDatabase s_vlastni = verze2(QStringLiteral("s_pok"));
    for (QSqlDatabase* db : {&bez, &s_vlastni})
        ASSERT_EQ(update_database(*db, 27).druh, VysledekUpdatu::Druh::Hotovo);
    ASSERT_EQ(proved(s_vlastni, QStringLiteral("INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE) "
                                               "VALUES (900001, 'pok1', 'Vlastní pokladna', 'PD', 57, 5, '', '3')")),
              QString());

    const QString rada = QStringLiteral("SELECT AGENDA || ' ' || POPIS || ' ' || PREFIX || ' ' || DALSI || ' ' || DELKA "
                                        "|| ' ' || SUFIX || ' ' || COALESCE(VOLNE, '') FROM RADY "
                                        "WHERE UPPER(AGENDA) = 'POK1'");
    for (QSqlDatabase* db : {&bez, &s_vlastni})
        ASSERT_EQ(update_database(*db, 28).druh, VysledekUpdatu::Druh::Hotovo);
    EXPECT_EQ(sloupec(bez, rada), (QVariantList{QStringLiteral("POK1 Pokladní doklady 1 POK 1 4 RRRR ")}));
    EXPECT_EQ(sloupec(s_vlastni, rada), (QVariantList{QStringLiteral("pok1 Vlastní pokladna PD 57 5  3")}));
}
