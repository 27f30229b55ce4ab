#include "../report/pdf_text.h"
#include "cli/beh_cli.h"
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray obsah(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// A copy of the sample company in the folder; empty when it cannot be made.
QString vzorova_firma(const QTemporaryDir& slozka)
{
    const QString soubor = slozka.filePath(QStringLiteral("vzorova.fdb"));
    if (!QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor))
        return {};
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
    return soubor;
}

// The one number a query gives, read on a connection of its own after the command ended.
qint64 cislo_z(const QString& soubor, const char* sql)
{
    UmisteniDatabaze kde;
    kde.soubor = soubor;
    kde.uzivatel = vychozi_pristup::uzivatel;
    qint64 cislo = -1;
    {
        auto db = pripoj_databazi(QStringLiteral("tisk_test"), kde);
        QSqlQuery q(db ? *db : QSqlDatabase());
        if (db && q.exec(QString::fromLatin1(sql)) && q.next())
            cislo = q.value(0).toLongLong();
    }
    odpoj_databazi(QStringLiteral("tisk_test"));
    return cislo;
}

} // namespace

TEST(TarvelCliTisk, PrintsAListToPdfAndCsvAndRunsOnlyASelect)
{
    QTemporaryDir slozka;
    const QString soubor = vzorova_firma(slozka);
    ASSERT_FALSE(soubor.isEmpty());
    const QString pdf = slozka.filePath(QStringLiteral("rady.pdf"));
    const QString csv = slozka.filePath(QStringLiteral("rady.csv"));

    const Beh tisk = spust({"tisk", "\\ob_rady.fr3", "--sql", "SELECT * FROM RADY WHERE AGENDA STARTING WITH 'FP' ORDER BY AGENDA",
                            "--pdf", pdf, "--csv", csv, "--filtr", "Agenda začíná „FP“", soubor});
    ASSERT_EQ(tisk.kod, 0) << tisk.chyby.toStdString();
    EXPECT_EQ(tisk.vystup, QStringLiteral("Uloženo: %1\nUloženo: %2\n").arg(pdf, csv));
    const QString text = text_pdf(pdf);
    for (const QString& t : {QStringLiteral("Číselné řady"), QStringLiteral("Filtr: Agenda začíná „FP“"),
                             QStringLiteral("Faktury přijaté 9"), QStringLiteral("Číselných řad: 9"),
                             QStringLiteral("Vzorová firma"), QStringLiteral("Účetní rok 2023"), QStringLiteral("Strana 1 z 1")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Faktury vydané")));
    const QList<QByteArray> radky = obsah(csv).split('\n');
    ASSERT_EQ(radky.size(), 11); // titles, nine series, and the end of the last line
    EXPECT_EQ(radky[0], QByteArray("Agenda;Popis;Prefix;Dal\x9A\xED \xE8\xEDslo;D\xE9lka;Sufix;Voln\xE1 \xE8\xEDsla\r"));
    EXPECT_EQ(radky[1], QByteArray("FP1;Faktury p\xF8ijat\xE9 1;FP1;3;4;RRRR;\r"));

    const qint64 generator = cislo_z(soubor, "SELECT GEN_ID(GEN1, 0) FROM RDB$DATABASE");
    ASSERT_GT(generator, 0);
    const QString jen_generatory = QStringLiteral("Dotaz sestavy nesmí brát čísla z generátorů (GEN_ID, NEXT VALUE FOR).\n");
    const struct {
        QStringList argumenty;
        int kod;
        QString chyba;
    } pripady[] = {
        // A number taken from a generator is gone for good, whatever happens to the transaction.
        {{"tisk", "ob_rady", "--sql", "SELECT GEN_ID(GEN1, 1000) AS AGENDA FROM RDB$DATABASE", "--csv", csv, soubor}, 1,
         jen_generatory},
        {{"tisk", "ob_rady", "--sql", "select next value for gen1 as agenda from rdb$database", "--csv", csv, soubor}, 1,
         jen_generatory},
        {{"tisk", "ob_rady", "--sql", "WITH G AS (SELECT Gen_Id(GEN1, 1) AS AGENDA FROM RDB$DATABASE) SELECT * FROM G",
          "--csv", csv, soubor}, 1, jen_generatory},
        {{"tisk", "ob_rady", "--sql", "DELETE FROM RADY", "--pdf", pdf, soubor}, 1,
         QStringLiteral("Povolen je jen příkaz SELECT, dotaz začíná „DELETE“.\n")},
        {{"tisk", "ob_rady", "--sql", "SELECT * FROM RADY; DELETE FROM RADY", "--csv", csv, soubor}, 1,
         QStringLiteral("Povolen je jen jeden příkaz SELECT.\n")},
        {{"tisk", "neni_takova", "--sql", "SELECT * FROM RADY", "--pdf", pdf, soubor}, 1,
         QStringLiteral("Tisková šablona „neni_takova“ nebyla nalezena: ")},
        {{"tisk", "ob_rady", "--sql", "SELECT * FROM NENI_TAKOVA", "--csv", csv, soubor}, 1,
         QStringLiteral("Dotaz sestavy je chybný: ")},
        {{"tisk", "ob_rady", "--sql", "SELECT * FROM RADY", soubor}, 2,
         QStringLiteral("Chybí výstup: --pdf, --xlsx nebo --csv.\nPoužití: tarvel-cli tisk ")},
        {{"tisk", "ob_rady", "--pdf", pdf, soubor}, 2, QStringLiteral("Chybí volba --sql.\nPoužití: tarvel-cli tisk ")},
        {{"tisk", "ob_rady", "--sql", "SELECT * FROM RADY", "--pdf", pdf}, 2,
         QStringLiteral("Chybí argument: příkaz má argumenty ŠABLONA SOUBOR, počet zadaných: 1.\nPoužití: tarvel-cli tisk ")},
        {{"tisk", "ob_rady", "--sql", "SELECT * FROM RADY", "--pdf", pdf, "--neznama", "x", soubor}, 2,
         QStringLiteral("Neznámá volba --neznama.\nPoužití: tarvel-cli tisk ")},
    };
    for (const auto& p : pripady) {
        const Beh beh = spust(p.argumenty);
        EXPECT_EQ(beh.kod, p.kod) << p.argumenty.join(' ').toStdString();
        EXPECT_TRUE(beh.chyby.startsWith(p.chyba)) << p.argumenty.join(' ').toStdString() << ": " << beh.chyby.toStdString();
    }
    EXPECT_EQ(cislo_z(soubor, "SELECT COUNT(*) FROM RADY"), 12);
    EXPECT_EQ(cislo_z(soubor, "SELECT GEN_ID(GEN1, 0) FROM RDB$DATABASE"), generator);
}

TEST(TarvelCliTisk, CompanyValuesOfAnyAcceptedWidthStillPrint)
{
    QTemporaryDir slozka;
    const QString soubor = vzorova_firma(slozka);
    ASSERT_FALSE(soubor.isEmpty());
    const QString pdf = slozka.filePath(QStringLiteral("rady.pdf"));
    // A postcode as Czechs write it and a name longer than the company header ever allowed.
    const QString nazev = QStringLiteral("Zemědělské obchodní družstvo Horní a Dolní Úžice s. r. o");
    ASSERT_EQ(nazev.size(), 56);
    for (const auto& [jmeno, hodnota] : {std::pair{QStringLiteral("fir_psc"), QStringLiteral("110 00")},
                                         std::pair{QStringLiteral("fir_nazev1"), nazev}}) {
        const Beh zapis = spust({QStringLiteral("hodnota"), QStringLiteral("set"), jmeno, hodnota, soubor});
        ASSERT_EQ(zapis.kod, 0) << zapis.chyby.toStdString();
    }

    const Beh tisk = spust({"tisk", "ob_rady", "--sql", "SELECT * FROM RADY", "--pdf", pdf, soubor});
    ASSERT_EQ(tisk.kod, 0) << tisk.chyby.toStdString();
    const QString text = text_pdf(pdf);
    for (const QString& t : {nazev, QStringLiteral("110 00")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
}

// A failed XLSX write says one Czech sentence on the error output: nothing the writing
// library printed itself, and no cut file reported as saved. The full disk is a limit on the
// size of the files the run writes, above what the database engine needs, below the sheet of
// 200 000 rows of numbers that do not compress (about 7 MB).
TEST(TarvelCliTisk, AFailedXlsxWriteSaysOnlyTheCzechMessage)
{
    QTemporaryDir slozka;
    const QString soubor = vzorova_firma(slozka);
    ASSERT_FALSE(soubor.isEmpty());
    const QString neni = slozka.filePath(QStringLiteral("neni"));
    const QString plny = slozka.filePath(QStringLiteral("plny.xlsx"));
    const struct {
        const char* nazev;
        QString xlsx;
        rlim_t limit;
        QString chyba;
    } pripady[] = {
        {"a folder that does not exist", neni + QStringLiteral("/x.xlsx"), 0,
         QStringLiteral("Soubor %1/x.xlsx se nepodařilo uložit: složka %1 neexistuje.").arg(neni)},
        {"a full disk", plny, 4 << 20,
         QStringLiteral("Soubor %1 se nepodařilo uložit: soubor je větší, než systém dovoluje.").arg(plny)},
    };
    for (const auto& p : pripady) {
        QProcess cli;
        const rlim_t limit = p.limit;
        if (limit)
            cli.setChildProcessModifier([limit] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit r{limit, limit};
                setrlimit(RLIMIT_FSIZE, &r);
            });
        cli.start(QStringLiteral(TARVEL_BIN "/tarvel-cli"),
                  {QStringLiteral("tisk"), QStringLiteral("ob_rady"), QStringLiteral("--sql"),
                   QStringLiteral("SELECT FIRST 200000 a.RDB$FIELD_NAME AS AGENDA, b.RDB$FIELD_NAME AS POPIS, "
                                  "'' AS PREFIX, HASH(a.RDB$FIELD_NAME || b.RDB$FIELD_NAME) AS DALSI, "
                                  "HASH(b.RDB$FIELD_NAME || a.RDB$FIELD_NAME) AS DELKA, '' AS SUFIX, '' AS VOLNE "
                                  "FROM RDB$FIELDS a CROSS JOIN RDB$FIELDS b"),
                   QStringLiteral("--xlsx"), p.xlsx, soubor});
        ASSERT_TRUE(cli.waitForFinished(120000)) << p.nazev;
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << p.nazev;
        EXPECT_EQ(cli.exitCode(), 1) << p.nazev;
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()), p.chyba + QLatin1Char('\n')) << p.nazev;
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), QString()) << p.nazev;
    }
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vzorova.fdb")});
}
