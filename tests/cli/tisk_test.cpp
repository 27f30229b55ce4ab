#include "../report/pdf_text.h"
#include "cli/beh_cli.h"
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray obsah(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

int pocet_rad(const QString& soubor)
{
    UmisteniDatabaze kde;
    kde.soubor = soubor;
    kde.uzivatel = vychozi_pristup::uzivatel;
    int pocet = -1;
    {
        auto db = pripoj_databazi(QStringLiteral("tisk_test"), kde);
        QSqlQuery q(db ? *db : QSqlDatabase());
        if (db && q.exec(QStringLiteral("SELECT COUNT(*) FROM RADY")) && q.next())
            pocet = q.value(0).toInt();
    }
    odpoj_databazi(QStringLiteral("tisk_test"));
    return pocet;
}

} // namespace

TEST(TarvelCliTisk, PrintsAListToPdfAndCsvAndRunsOnlyASelect)
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("vzorova.fdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), soubor));
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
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
    EXPECT_EQ(radky[1], QByteArray("FP1;Faktury p\xF8ijat\xE9 1;FP1;1;4;RRRR;\r"));

    const struct {
        QStringList argumenty;
        int kod;
        QString chyba;
    } pripady[] = {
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
    EXPECT_EQ(pocet_rad(soubor), 11);
}
