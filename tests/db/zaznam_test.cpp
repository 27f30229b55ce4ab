#include "db/zaznam.h"
#include "otevrena_firma.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

class Zaznam : public OtevrenaFirma {
protected:
    QVariantList radky(const char* sql)
    {
        QVariantList vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }
};

QVariantMap stredisko(int cislo, const QVariant& text)
{
    return {{QStringLiteral("STRED"), cislo}, {QStringLiteral("TEXT"), text}};
}

} // namespace

TEST_F(Zaznam, AddsEditsAndDeletesARowByItsId)
{
    const auto prvni = vloz_zaznam(dm.dbData(), "STREDISKA", stredisko(1, QStringLiteral("O'Brien; DROP X")));
    ASSERT_TRUE(prvni.ok()) << prvni.chyba().toStdString();
    const auto druhy = vloz_zaznam(dm.dbData(), "STREDISKA", stredisko(2, QVariant(QMetaType::fromType<QString>())));
    ASSERT_TRUE(druhy.ok()) << druhy.chyba().toStdString();
    EXPECT_GT(*druhy, *prvni); // the shared generator
    EXPECT_EQ(radky("SELECT STRED, TEXT FROM STREDISKA ORDER BY ID"),
              (QVariantList{1, QStringLiteral("O'Brien; DROP X"), 2, QVariant()}));

    ASSERT_TRUE(oprav_zaznam(dm.dbData(), "STREDISKA", *druhy, stredisko(3, QStringLiteral("Dílny"))).ok());
    EXPECT_EQ(radky("SELECT ID, STRED, TEXT FROM STREDISKA ORDER BY ID"),
              (QVariantList{*prvni, 1, QStringLiteral("O'Brien; DROP X"), *druhy, 3, QStringLiteral("Dílny")}));

    ASSERT_TRUE(smaz_zaznam(dm.dbData(), "STREDISKA", *prvni).ok());
    EXPECT_EQ(radky("SELECT ID FROM STREDISKA"), (QVariantList{*druhy}));
}

TEST_F(Zaznam, RefusalsLeaveTheStoredRowsAsTheyWere)
{
    const auto id = vloz_zaznam(dm.dbData(), "STREDISKA", stredisko(1, QStringLiteral("Správa")));
    ASSERT_TRUE(id.ok());
    const QVariantMap spatny_sloupec{{QStringLiteral("TEXT = 'x', STRED"), 5}};
    const struct {
        const char* nazev;
        QString chyba; // empty when the write went through
    } pripady[] = {
        {"table name with SQL", vloz_zaznam(dm.dbData(), "STREDISKA; DELETE FROM STREDISKA", stredisko(2, "x")).chyba()},
        {"column name with SQL", oprav_zaznam(dm.dbData(), "STREDISKA", *id, spatny_sloupec).chyba()},
        {"delete from a bad name", smaz_zaznam(dm.dbData(), "STREDISKA WHERE 1=1 OR ID", *id).chyba()},
        {"text over the column's length",
         oprav_zaznam(dm.dbData(), "STREDISKA", *id, stredisko(1, QString(200, QLatin1Char('x')))).chyba()},
        {"unknown column", vloz_zaznam(dm.dbData(), "STREDISKA", {{QStringLiteral("NEEXISTUJE"), 1}}).chyba()},
        {"edit with a character outside the code page",
         oprav_zaznam(dm.dbData(), "STREDISKA", *id, stredisko(1, QStringLiteral("Správa 😀"))).chyba()},
        {"new row with a character outside the code page",
         vloz_zaznam(dm.dbData(), "STREDISKA", stredisko(2, QStringLiteral("✓ Dílny"))).chyba()},
    };
    for (const auto& p : pripady)
        EXPECT_FALSE(p.chyba.isEmpty()) << p.nazev;
    // The engine's own words never reach the user.
    EXPECT_EQ(pripady[3].chyba, QStringLiteral("Text je delší, než dovoluje pole v databázi."));
    EXPECT_EQ(pripady[5].chyba, QStringLiteral("Pole TEXT obsahuje znaky, které nelze uložit: 😀"));
    EXPECT_EQ(pripady[6].chyba, QStringLiteral("Pole TEXT obsahuje znaky, které nelze uložit: ✓"));
    EXPECT_EQ(radky("SELECT ID, STRED, TEXT FROM STREDISKA"), (QVariantList{*id, 1, QStringLiteral("Správa")}));
}

TEST_F(Zaznam, ColumnLengthsComeFromTheSchema)
{
    const auto strediska = delky_sloupcu(dm.dbData(), "STREDISKA");
    ASSERT_TRUE(strediska.ok()) << strediska.chyba().toStdString();
    EXPECT_EQ(*strediska, (QMap<QString, int>{{"ID", 10}, {"STRED", 5}, {"TEXT", 20}}));
    const auto adresy = delky_sloupcu(dm.dbData(), "ADRESY");
    ASSERT_TRUE(adresy.ok());
    EXPECT_EQ(adresy->value("PRIPOMENOUT"), 10);
    EXPECT_EQ(adresy->value("FIRMA"), 100);
    EXPECT_EQ(adresy->value("UDALOSTI"), 18000);
    const auto souvztaznosti = delky_sloupcu(dm.dbData(), "SOUVZTAZ");
    ASSERT_TRUE(souvztaznosti.ok());
    EXPECT_EQ(souvztaznosti->value("KCS"), 14) << "DECIMAL(13,2) and its comma";
    EXPECT_TRUE(delky_sloupcu(dm.dbData(), "NEEXISTUJE")->isEmpty());
    EXPECT_FALSE(delky_sloupcu(dm.dbData(), "ADRESY; --").ok());
}
