/*
 * Tests the service functions behind a raw table browser: listing tables with their structure,
 * running queries that may only read, exporting a result set to a CSV file, and editing rows
 * through a logging model inside a transaction. Every test works on the company database the
 * OtevrenaFirma fixture opens and reaches through dm.dbData(). Results are read back with plain
 * queries or straight from files, so each check depends only on what the database or disk really
 * holds.
 */
#include "core/cesty.h"
#include "db/transakce.h"
#include "otevrena_firma.h"
#include "service/tabulky.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace {

class Tabulky : public OtevrenaFirma {
protected:
    // Reads HODNOTA of one row directly from the database. A missing row only records a failure
    // and then returns the text of an unpositioned query's value, which is empty.
    QString hodnota(int id)
    {
        QSqlQuery q(dm.dbData());
        q.prepare(QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE ID = ?"));
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toString();
    }

    // Scans the model's rows for the one whose ID column equals id. It returns -1 when none
    // matches, so callers can assert a row was found before they index with it.
    int radek_modelu(const QSqlTableModel& model, int id)
    {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.record(r).value(QStringLiteral("ID")).toInt() == id)
                return r;
        return -1;
    }
};

} // namespace

TEST_F(Tabulky, StructureListsEveryColumnWithItsClassSizeAndPrecision)
{
    const auto tabulky = seznam_tabulek(dm.dbData());
    ASSERT_TRUE(tabulky.ok());
    EXPECT_TRUE(tabulky->contains(QStringLiteral("HODNOTY")));
    // System tables with the RDB$ prefix are expected to stay out of the list.
    EXPECT_FALSE(tabulky->contains(QStringLiteral("RDB$RELATIONS")));

    // Whatever its columns' types, every table opens on the query page and shows its structure.
    for (const QString& tabulka : *tabulky) {
        const auto radky = precti_dotaz(dm.dbData(), QStringLiteral("SELECT * FROM ") + tabulka);
        EXPECT_TRUE(radky.ok()) << tabulka.toStdString() << ": " << radky.chyba().toStdString();
        EXPECT_TRUE(struktura_tabulky(dm.dbData(), tabulka).ok()) << tabulka.toStdString();
    }

    const auto struktura = struktura_tabulky(dm.dbData(), QStringLiteral("HODNOTY"));
    ASSERT_TRUE(struktura.ok()) << struktura.chyba().toStdString();
    // Builds one structure line as the four texts left-justified to 25, 15, 5 and 5 characters and
    // joined by tabs.
    const auto radek = [](const char* a, const char* b, const char* c, const char* d) {
        return QString::fromLatin1(a).leftJustified(25) + u'\t' + QString::fromLatin1(b).leftJustified(15) + u'\t'
            + QString::fromLatin1(c).leftJustified(5) + u'\t' + QString::fromLatin1(d).leftJustified(5);
    };
    // Expected text: a title line, an empty line, the header, a rule of 61 dashes, then one line
    // per column with its field class, size and precision. For example, HODNOTA is a TStringField
    // of size 2000.
    EXPECT_EQ(struktura->split(u'\n'),
              (QStringList{"TARVEL 8 - HODNOTY", "", radek("Name", "Type", "Size", "Prec"), QString(61, u'-'),
                           radek("ID", "TIntegerField", "0", "0"), radek("NAZEV", "TStringField", "50", "0"),
                           radek("HODNOTA", "TStringField", "2000", "0"), radek("PLATI_OD", "TDateField", "0", "0")}));
}

TEST_F(Tabulky, TheQueryPageOnlyReads)
{
    // vloz returns the new row's ID, which the queries and the read-back below use.
    const int id = vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "x_test"}, {"HODNOTA", "původní"}});
    const auto precteno = precti_dotaz(dm.dbData(), QStringLiteral("SELECT NAZEV, HODNOTA FROM HODNOTY WHERE ID = %1").arg(id));
    ASSERT_TRUE(precteno.ok()) << precteno.chyba().toStdString();
    ASSERT_EQ(precteno->pocet(), 1);
    EXPECT_EQ(precteno->text(0, 1), QStringLiteral("původní"));

    // Four ways of writing: a plain UPDATE, a SELECT followed by a second statement, an EXECUTE
    // BLOCK and a generator increment through GEN_ID. Each must be refused, and the read-back
    // afterwards shows the row is unchanged.
    for (const QString& zapis :
         {QStringLiteral("UPDATE HODNOTY SET HODNOTA = 'změněno' WHERE ID = %1").arg(id),
          QStringLiteral("SELECT 1 FROM RDB$DATABASE; UPDATE HODNOTY SET HODNOTA = 'změněno'"),
          QStringLiteral("EXECUTE BLOCK AS BEGIN UPDATE HODNOTY SET HODNOTA = 'změněno'; END"),
          QStringLiteral("SELECT GEN_ID(GEN1, 1000) FROM RDB$DATABASE")}) {
        EXPECT_FALSE(precti_dotaz(dm.dbData(), zapis).ok()) << zapis.toStdString();
    }
    EXPECT_EQ(hodnota(id), QStringLiteral("původní"));
}

TEST_F(Tabulky, ExportQuotesTextsTurnsTheirQuotesIntoApostrophesAndStaysInItsFolder)
{
    // The text holds a semicolon and double quotes, so the export must handle both the delimiter
    // and the quote character.
    vloz(QStringLiteral("HODNOTY"),
         {{"NAZEV", "x_export"}, {"HODNOTA", "a;b \"c\""}, {"PLATI_OD", QDate(2024, 2, 1)}});
    // ID * 0 + 7 gives a computed numeric column that is 7 on every row. This shows that numbers
    // are written without quotes.
    const auto sada = precti_dotaz(
        dm.dbData(), QStringLiteral("SELECT NAZEV, HODNOTA, PLATI_OD, ID * 0 + 7 AS SEDM FROM HODNOTY WHERE NAZEV = 'x_export'"));
    ASSERT_TRUE(sada.ok()) << sada.chyba().toStdString();
    const QString slozka = domov.cesta(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(slozka));
    QList<qsizetype> prubeh;
    // The progress callback records each (done, total) pair. With one row, it is expected to be
    // called once with 1 and 1.
    const auto soubor = exportuj_sadu(*sada, slozka, QStringLiteral("HODNOTY"),
                                      [&](qsizetype hotovo, qsizetype celkem) { prubeh << hotovo << celkem; });
    ASSERT_TRUE(soubor.ok()) << soubor.chyba().toStdString();
    EXPECT_EQ(*soubor, spoj_cestu(slozka, QStringLiteral("HODNOTY.csv")));
    QFile f(*soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Expected bytes: a UTF-8 byte order mark, a header line, CRLF line ends, texts in double
    // quotes with their inner double quotes turned into apostrophes, the date as d.M.yyyy and the
    // number unquoted.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFNAZEV;HODNOTA;PLATI_OD;SEDM\r\n\"x_export\";\"a;b 'c'\";1.2.2024;7\r\n"));
    EXPECT_EQ(prubeh, (QList<qsizetype>{1, 1}));

    // A name that would climb out of the folder is kept inside it.
    EXPECT_EQ(soubor_exportu(slozka, QStringLiteral("../../etc/passwd")),
              spoj_cestu(slozka, QStringLiteral("______etc_passwd.csv")));
    // Exporting into a folder that does not exist fails with a message instead of creating the
    // folder.
    const auto nikam = exportuj_sadu(*sada, domov.cesta(QStringLiteral("neni")), QStringLiteral("HODNOTY"));
    ASSERT_FALSE(nikam.ok());
    EXPECT_EQ(nikam.chyba(), QStringLiteral("Cílová složka neexistuje."));
}

TEST_F(Tabulky, RawEditsAreLoggedAndKeptOnlyWhenTheirUnitIsCommitted)
{
    const int id = vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "x_uprava"}, {"HODNOTA", "stará"}});
    QStringList log;
    // Each call opens its own Transakce and edits through ModelUpravTabulky, which passes every
    // log line to the shared callback. The transaction is confirmed only when potvrdit is set.
    // Otherwise it leaves scope unconfirmed, and the next read-back shows the old value.
    const auto uprav = [&](const QString& nova, bool potvrdit) {
        Transakce uprava(dm.dbData());
        ModelUpravTabulky model(dm.dbData(), [&](const QString& radek) { log << radek; });
        model.setTable(QStringLiteral("HODNOTY"));
        ASSERT_TRUE(model.select());
        const int radek = radek_modelu(model, id);
        ASSERT_GE(radek, 0);
        ASSERT_TRUE(model.setData(model.index(radek, model.fieldIndex(QStringLiteral("HODNOTA"))), nova));
        ASSERT_TRUE(model.submitAll()) << model.lastError().text().toStdString();
        model.clear();
        if (potvrdit) {
            ASSERT_TRUE(uprava.potvrd().ok());
        }
    };
    uprav(QStringLiteral("zahozená"), false);
    EXPECT_EQ(hodnota(id), QStringLiteral("stará"));
    uprav(QStringLiteral("nová"), true);
    EXPECT_EQ(hodnota(id), QStringLiteral("nová"));
    // The log outlives both calls, so the discarded edit's line is entry 0 and the committed one
    // is entry 1. Lines are therefore logged whether or not the unit is committed.
    EXPECT_EQ(log.value(1), QStringLiteral("Oprava HODNOTY (ID='%1'): HODNOTA 'stará' -> 'nová'").arg(id));
}
