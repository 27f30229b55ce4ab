/*
 * Checks je_jediny_select, which accepts a text only when it is one reading query. A table of SQL
 * texts with the verdict each should get is run through it, and every refusal must also carry a
 * non-empty message.
 */
#include "report/sady_databaze.h"

#include <gtest/gtest.h>

TEST(JedinySelect, OnlyOneReadingStatementPasses)
{
    // Each case pairs a text with whether it should pass. The passing ones show that semicolons,
    // quotes and comment markers inside literals, quoted names and comments don't split
    // statements. A second statement, a doubled final semicolon, an unclosed literal or comment,
    // an empty text and generator calls are refused.
    const struct {
        const char* sql;
        bool projde;
    } pripady[] = {
        {"SELECT * FROM RADY ORDER BY AGENDA", true},
        {"  select first 1 * from firma;  ", true},
        {"WITH X AS (SELECT 1 A FROM RDB$DATABASE) SELECT A FROM X", true},
        {"SELECT ';' || 'a''; DELETE' FROM RDB$DATABASE", true},
        {"SELECT \"POPIS;\" FROM RADY", true},
        {"-- komentář; DELETE\nSELECT 1 FROM RDB$DATABASE", true},
        {"/* ; */ SELECT 1 FROM RDB$DATABASE /* ; */;", true},
        {"DELETE FROM RADY", false},
        {"UPDATE RADY SET DALSI = 1", false},
        {"SELECT 1 FROM RDB$DATABASE; DELETE FROM RADY", false},
        {"SELECT 1 FROM RDB$DATABASE;;", false},
        {"/* SELECT */ DROP TABLE RADY", false},
        {"EXECUTE BLOCK AS BEGIN DELETE FROM RADY; END", false},
        {"SELECT 'neukončený FROM RADY", false},
        {"SELECT 1 FROM RDB$DATABASE /* neukončený", false},
        {"", false},
        {"   ;", false},
        // Generators move outside transactions; their names inside texts and comments are only words.
        {"SELECT GEN_ID(GEN1, 1) FROM RDB$DATABASE", false},
        {"SELECT gen_id (GEN1, 0) FROM RDB$DATABASE", false},
        {"select next value for gen1 from rdb$database", false},
        {"SELECT NEXT /* mezera */ VALUE\nFOR GEN1 FROM RDB$DATABASE", false},
        {"SELECT 'GEN_ID(GEN1, 1)', 'next value for' FROM RDB$DATABASE -- GEN_ID(GEN1, 1)", true},
        {"SELECT MY_GEN_ID, NEXT_VALUE FROM T", true},
    };
    for (const auto& p : pripady) {
        const Stav stav = je_jediny_select(QString::fromUtf8(p.sql));
        // The text and the returned message are streamed so that a failing case shows which query
        // it was and why.
        EXPECT_EQ(stav.ok(), p.projde) << p.sql << ": " << stav.chyba().toStdString();
        if (!p.projde) {
            EXPECT_FALSE(stav.chyba().isEmpty()) << p.sql;
        }
    }
    // Pins the exact wording for a text that doesn't start with SELECT; the message quotes the
    // first word it found.
    EXPECT_EQ(je_jediny_select(QStringLiteral("DELETE FROM RADY")).chyba(),
              QStringLiteral("Povolen je jen příkaz SELECT, dotaz začíná „DELETE“."));
}
