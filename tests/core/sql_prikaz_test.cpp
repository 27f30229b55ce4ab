#include "core/sql_prikaz.h"

#include <gtest/gtest.h>

TEST(Dotaz, ComposesSelectConditionsAndOrderWithBoundValues)
{
    const QString select = QStringLiteral("SELECT * FROM STREDISKA");
    const QString razeni = QStringLiteral("ORDER BY STRED");
    const struct {
        const char* nazev;
        QList<Podminka> podminky;
        bool nebo, negace;
        const char* text;
        QVariantList hodnoty;
    } pripady[] = {
        {"no filter", {}, false, false, "SELECT * FROM STREDISKA ORDER BY STRED", {}},
        {"one", {obsahuje("TEXT", "výroba")}, false, false,
         "SELECT * FROM STREDISKA WHERE (UPPER(TEXT) LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\') ORDER BY STRED", {"%VÝROBA%"}},
        {"several with AND", {porovnani("STRED", ">=", 2), porovnani("STRED", "<=", 5)}, false, false,
         "SELECT * FROM STREDISKA WHERE (STRED >= ?) AND (STRED <= ?) ORDER BY STRED", {2, 5}},
        {"OR", {zacina("TEXT", "a"), zacina("TEXT", "b")}, true, false,
         "SELECT * FROM STREDISKA WHERE (UPPER(TEXT) LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\') OR (UPPER(TEXT) LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\') ORDER BY STRED",
         {"A%", "B%"}},
        {"NOT", {porovnani("STRED", "=", 1), {}}, false, true,
         "SELECT * FROM STREDISKA WHERE ((STRED = ?)) IS NOT TRUE ORDER BY STRED", {1}},
        {"apostrophe, percent and underscore stay literal", {obsahuje("TEXT", "o'br_10%\\")}, false, false,
         "SELECT * FROM STREDISKA WHERE (UPPER(TEXT) LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\') ORDER BY STRED", {"%O'BR\\_10\\%\\\\%"}},
        {"case as typed", {obsahuje_presne("TEXT", "Výr_o'")}, false, false,
         "SELECT * FROM STREDISKA WHERE (TEXT LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\') ORDER BY STRED", {"%Výr\\_o'%"}},
    };
    for (const auto& p : pripady) {
        const SqlPrikaz dotaz = sestav_prikaz(select, p.podminky, razeni, p.nebo, p.negace);
        EXPECT_EQ(dotaz.text, QString::fromUtf8(p.text)) << p.nazev;
        EXPECT_EQ(dotaz.hodnoty, p.hodnoty) << p.nazev;
    }
}
