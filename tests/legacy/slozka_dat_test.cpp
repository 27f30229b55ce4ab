/*
 * Tests three things: how a data folder setting is resolved through drive letters read from an ini
 * file, how table paths are found in any letter case while staying inside the folder, and which
 * Paradox lock files are reported for a table.
 */
#include "gtest_qt.h"
#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"
#include "paradox_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders and an empty file. QFile closes the file when it goes out of scope.
void prazdny_soubor(const QString& cesta)
{
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    f.open(QIODevice::WriteOnly);
}

} // namespace

TEST(SlozkaDat, WindowsPathOfTheSettingIsFoundByDriveAndAnyLetterCase)
{
    QTemporaryDir koren;
    QDir(koren.path()).mkpath(QStringLiteral("win/T7/Data"));
    const QString nastaveni = koren.path() + QStringLiteral("/Nastaveni.ini");
    QFile ini(nastaveni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Maps drive D to the temporary win folder. Drive C is not set in the ini, yet the next check
    // expects it to be the home folder.
    ini.write(("[Jednotky]\nd=" + koren.path() + "/win\n").toUtf8());
    ini.close();
    const Jednotky jednotky = jednotky_z_nastaveni(nastaveni);
    EXPECT_EQ(jednotky.value(QLatin1Char('C')), QDir::homePath());

    // The setting differs from the folder on disk in letter case and uses backslashes. The
    // expected result is the folder's real spelling on disk.
    const auto nalezena = slozka_dat(QStringLiteral("D:\\t7\\DATA"), jednotky);
    ASSERT_TRUE(nalezena.ok()) << nalezena.chyba().toStdString();
    EXPECT_EQ(*nalezena, koren.path() + QStringLiteral("/win/T7/Data"));

    const struct {
        const char* nastavena;
        const char* zprava;
    } chybne[] = {
        {"", "Není nastavena složka dat Tarvel 7."},
        {"E:\\T7\\DATA", "Složka dat Tarvel 7 E:\\T7\\DATA neexistuje."},
        {"D:\\T7\\JINA", "Složka dat Tarvel 7 D:\\T7\\JINA neexistuje."},
    };
    // Covers an empty setting, a drive with no mapping and a missing folder on a mapped drive.
    // Each message quotes the setting exactly as given.
    for (const auto& p : chybne) {
        const auto slozka = slozka_dat(QString::fromUtf8(p.nastavena), jednotky);
        ASSERT_FALSE(slozka.ok()) << p.nastavena;
        EXPECT_EQ(slozka.chyba(), QString::fromUtf8(p.zprava));
    }
}

TEST(SlozkaDat, MixedCaseNamesAreFoundAndThePathStaysInTheFolder)
{
    QTemporaryDir slozka;
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("UCET/uctovano.db"), DenikT7::popis().pole_tabulky(),
                                               {zaznam_deniku(DenikT7::popis().pole_tabulky(), radek_deniku(QStringLiteral("T8FV"), 1, 2, 311, 10, 0))}})
                    .ok());
    // Backslashes and a different letter case still lead to the file stored as UCET/uctovano.db,
    // returned with its spelling on disk.
    const auto soubor = najdi_soubor(slozka.path(), QStringLiteral("Ucet\\Uctovano.DB"));
    ASSERT_TRUE(soubor.ok()) << soubor.chyba().toStdString();
    EXPECT_EQ(*soubor, slozka.path() + QStringLiteral("/UCET/uctovano.db"));
    const auto zaznamy = DenikT7(slozka.path()).vyber();
    ASSERT_TRUE(zaznamy.ok()) << zaznamy.chyba().toStdString();
    EXPECT_EQ(zaznamy->size(), 1);

    // ".." never leads out of the folder
    EXPECT_EQ(*najdi_soubor(slozka.path(), QStringLiteral("..\\UCET\\..\\..\\uctovano.db"), false),
              slozka.path() + QStringLiteral("/UCET/uctovano.db"));
    const auto chybi = najdi_soubor(slozka.path(), QStringLiteral("Mzdy/Os_karty.DB"));
    ASSERT_FALSE(chybi.ok());
    // When a folder is missing, the message names it as requested, Mzdy, joined to the data folder
    // in native separators.
    EXPECT_EQ(chybi.chyba(), QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(slozka.path() + QStringLiteral("/Mzdy"))));
    const auto tabulka = najdi_soubor(slozka.path(), QStringLiteral("Ucet/Osnova.DB"));
    ASSERT_FALSE(tabulka.ok());
    // When only the table is missing, the message uses the folder's spelling on disk, UCET,
    // followed by the table name as requested.
    EXPECT_EQ(tabulka.chyba(), QStringLiteral("Tabulka %1 neexistuje.").arg(QDir::toNativeSeparators(slozka.path() + QStringLiteral("/UCET/Osnova.DB"))));
}

TEST(SlozkaDat, LocksOfTheFolderAndOfTheTableAreSeenOthersAreNot)
{
    QTemporaryDir slozka;
    const struct {
        const char* soubor;
        bool zamek;
    } pripady[] = {
        {"pdoxusrs.lck", true}, {"Paradox.LCK", true}, {"UCTOVANO.lck", true},
        {"PDOXUSRS.NET", false}, {"Osnova.LCK", false}, {"Tarvel8.zamek", false},
    };
    for (const auto& p : pripady) {
        // Each case starts from an emptied folder, so files from earlier cases cannot count as
        // locks.
        QDir(slozka.path()).removeRecursively();
        QDir().mkpath(slozka.path());
        prazdny_soubor(slozka.path() + QLatin1Char('/') + QString::fromLatin1(p.soubor));
        // Lock files of the whole folder, and the one named after the table, are found in any
        // letter case and returned as spelled. A .NET file, another table's lock and an unrelated
        // file each give an empty list.
        EXPECT_EQ(zamky_paradoxu(slozka.path(), QStringLiteral("Uctovano.DB")),
                  p.zamek ? QStringList{QString::fromLatin1(p.soubor)} : QStringList{})
            << p.soubor;
    }
}
