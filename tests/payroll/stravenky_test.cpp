/*
 * Tests the meal-voucher order export. zapis_stravenky writes the order under a fixed file name in
 * the given folder, and the result must match a reference file byte for byte. It must also
 * renumber rows without gaps, replace an existing file and leave the previous file as it was on
 * any failure. stravenky_pracovniku reads the workers from the database in the requested order.
 */
#include "otevrena_firma.h"
#include "payroll/stravenky.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// Names with diacritics test the written file's encoding; the third worker differs in both
// numbers.
const QList<Stravenka> objednavka{{1, QStringLiteral("Šťastný"), QStringLiteral("Žofie"), 20, 90},
                                  {2, QStringLiteral("Novák"), QStringLiteral("Jiří"), 20, 90},
                                  {3, QStringLiteral("Čermáková"), QStringLiteral("Růžena"), 5, 120}};

// An unreadable file gives a marker instead of an empty array, so it can never pass as an empty
// order.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nelze číst)");
}

} // namespace

TEST(Stravenky, TheOrderFileIsTheIssuersFormatByteForByte)
{
    QTemporaryDir slozka;
    const auto cesta = zapis_stravenky(slozka.path(), objednavka);
    ASSERT_TRUE(cesta.ok()) << cesta.chyba().toStdString();
    EXPECT_EQ(*cesta, QDir(slozka.path()).filePath(QStringLiteral("sodexo.csv")));
    EXPECT_EQ(obsah(*cesta), obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/stravenky/sodexo.csv")));

    // A row taken out of the order leaves the numbering continuous; an existing file is replaced.
    QList<Stravenka> bez_druheho = objednavka;
    bez_druheho.removeAt(1);
    // A trailing slash on the folder is accepted; without the second worker, the third is written
    // as row number 2.
    ASSERT_TRUE(zapis_stravenky(slozka.path() + QLatin1Char('/'), bez_druheho).ok());
    const QList<QByteArray> radky = obsah(*cesta).split('\n');
    ASSERT_EQ(radky.size(), 3);
    EXPECT_TRUE(radky.at(1).startsWith("2;\xC8" "ERM\xC1KOV\xC1;")) << radky.at(1).toStdString();

    ASSERT_TRUE(zapis_stravenky(slozka.path(), {}).ok());
    EXPECT_EQ(obsah(*cesta), QByteArray()) << "an empty order is an empty file";
}

TEST(Stravenky, AFileThatCannotBeWrittenKeepsTheOldOrder)
{
    QTemporaryDir slozka;
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("sodexo.csv"));
    EXPECT_EQ(zapis_stravenky(slozka.path() + QStringLiteral("/neni"), objednavka).chyba(),
              QStringLiteral("Cílová složka neexistuje."));
    // An empty path is treated as a missing folder.
    EXPECT_EQ(zapis_stravenky(QString(), objednavka).chyba(), QStringLiteral("Cílová složka neexistuje."));

    ASSERT_TRUE(zapis_stravenky(slozka.path(), objednavka.mid(0, 1)).ok());
    const QByteArray stary = obsah(cesta);
    QList<Stravenka> mimo_kodovani = objednavka;
    mimo_kodovani[2].jmeno = QStringLiteral("Ørjan");
    // A name the file's encoding cannot hold fails the whole write, and the earlier one-row file
    // stays as it was.
    EXPECT_FALSE(zapis_stravenky(slozka.path(), mimo_kodovani).ok());
    EXPECT_EQ(obsah(cesta), stary);

    if (geteuid() != 0) { // root writes whatever the permissions say
        // A read-only file gives the in-use message with the path in native separators, and its
        // content again stays unchanged.
        QFile::setPermissions(cesta, QFile::ReadOwner);
        EXPECT_EQ(zapis_stravenky(slozka.path(), objednavka).chyba(),
                  QStringLiteral("Soubor %1 je pravděpodobně používán.").arg(QDir::toNativeSeparators(cesta)));
        EXPECT_EQ(obsah(cesta), stary);
    }
}

namespace {

class StravenkyVDatabazi : public OtevrenaFirma {};

} // namespace

TEST_F(StravenkyVDatabazi, RowsFollowTheGivenOrderOfWorkers)
{
    vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 5}, {QStringLiteral("PRIJMENI"), QStringLiteral("Řezníček")}, {QStringLiteral("JMENO"), QStringLiteral("Ondřej")}});
    vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 2}, {QStringLiteral("PRIJMENI"), QStringLiteral("Adam")}, {QStringLiteral("JMENO"), QStringLiteral("Petr")}});
    // Number 99 has no card and is skipped; the rows keep the given order 5 then 2, and the count
    // is 0 here.
    const auto radky = stravenky_pracovniku(dm.dbData(), {5, 99, 2});
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    ASSERT_EQ(radky->size(), 2);
    EXPECT_EQ(radky->at(0).prijmeni, QStringLiteral("Řezníček"));
    EXPECT_EQ(radky->at(1).jmeno, QStringLiteral("Petr"));
    EXPECT_EQ(radky->at(1).pocet, 0);
}
