#include "core/sql_skript.h"

#include <gtest/gtest.h>

namespace {
QStringList texty(const QString& skript)
{
    QStringList vysledek;
    for (const auto& p : rozdel_skript(skript))
        vysledek << (p.commit ? QStringLiteral("<COMMIT>") : p.text);
    return vysledek;
}
} // namespace

TEST(SqlSkript, SplitsStatementsCommentsLiteralsAndCommits)
{
    const struct {
        const char* nazev;
        const char* skript;
        QStringList prikazy;
    } pripady[] = {
        {"plain statements and a final one without terminator", "CREATE TABLE A (X INT);\nINSERT INTO A VALUES (1);\nSELECT 1 FROM A",
         {"CREATE TABLE A (X INT)", "INSERT INTO A VALUES (1)", "SELECT 1 FROM A"}},
        {"comments of both kinds", "/* hlavička; s ; */ DROP TABLE A; -- konec; ne\nDROP TABLE B;",
         {"DROP TABLE A", "DROP TABLE B"}},
        {"an unclosed comment runs to the end", "DROP TABLE A; /* zbytek; DROP TABLE B;", {"DROP TABLE A"}},
        {"terminators inside literals and quoted names", "INSERT INTO T VALUES ('a;b', 'it''s; -- x');\nSELECT \"a;b\" FROM T;",
         {"INSERT INTO T VALUES ('a;b', 'it''s; -- x')", "SELECT \"a;b\" FROM T"}},
        {"commit points", "UPDATE VERZE SET VERZE=3;\ncommit;\nCOMMIT WORK;", {"UPDATE VERZE SET VERZE=3", "<COMMIT>", "<COMMIT>"}},
        {"SET TERM around a trigger body",
         "SET TERM ^ ;\nCREATE TRIGGER T1 FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\nDROP TABLE B;",
         {"CREATE TRIGGER T1 FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND", "DROP TABLE B"}},
        {"empty statements are skipped", ";;  ;\n", {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(texty(QString::fromUtf8(p.skript)), p.prikazy) << p.nazev;
}
