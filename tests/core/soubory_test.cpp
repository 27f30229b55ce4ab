// Free file names and the re-encoding of text files, in a temporary folder.
#include "core/soubory.h"
#include "plny_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "gtest_qt.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void zapis(const QString& cesta, const QByteArray& data)
{
    QFile soubor(cesta);
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    soubor.write(data);
}

QByteArray precti(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray veta_utf8 = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy\r\n").toUtf8();
const QByteArray veta_cp1250 = QByteArrayLiteral(
    "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2 \xfap\xecl \xef\xe1" "belsk\xe9 \xf3" "dy\r\n");

} // namespace

TEST(Soubory, FreeFileNameCountsBeforeTheExtension)
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("FV2023001-Novák.pdf"));
    EXPECT_EQ(volny_nazev_souboru(cesta), cesta);

    zapis(cesta, "x");
    EXPECT_EQ(volny_nazev_souboru(cesta), slozka.filePath(QStringLiteral("FV2023001-Novák(1).pdf")));
    zapis(slozka.filePath(QStringLiteral("FV2023001-Novák(1).pdf")), "x");
    EXPECT_EQ(volny_nazev_souboru(cesta), slozka.filePath(QStringLiteral("FV2023001-Novák(2).pdf")));

    const QString bez_pripony = slozka.filePath(QStringLiteral("zaloha"));
    zapis(bez_pripony, "x");
    EXPECT_EQ(volny_nazev_souboru(bez_pripony), slozka.filePath(QStringLiteral("zaloha(1)")));

    const QString dve_tecky = slozka.filePath(QStringLiteral("data.tar.gz"));
    zapis(dve_tecky, "x");
    EXPECT_EQ(volny_nazev_souboru(dve_tecky), slozka.filePath(QStringLiteral("data.tar(1).gz")));
}

TEST(Soubory, ConvertsToUtf8WithByteOrderMark)
{
    const struct {
        const char* nazev;
        QByteArray obsah;
    } pripady[] = {
        {"windows-1250", veta_cp1250},
        {"UTF-8 without a mark", veta_utf8},
        {"UTF-8 with a mark stays as it is", bom + veta_utf8},
        {"empty file", QByteArray()},
    };
    QTemporaryDir slozka;
    for (const auto& p : pripady) {
        const QString cesta = slozka.filePath(QStringLiteral("ONZ.xml"));
        zapis(cesta, p.obsah);
        EXPECT_TRUE(preved_na_utf8_s_bom(cesta)) << p.nazev;
        EXPECT_EQ(precti(cesta), p.obsah.isEmpty() ? bom : bom + veta_utf8) << p.nazev;
        EXPECT_FALSE(QFile::exists(cesta + QLatin1Char('~'))) << p.nazev;
    }
}

TEST(Soubory, FailedConversionLeavesTheFileUntouched)
{
    QTemporaryDir slozka;
    const QString chybi = slozka.filePath(QStringLiteral("chybi.xml"));
    EXPECT_FALSE(preved_na_utf8_s_bom(chybi));
    EXPECT_FALSE(QFile::exists(chybi));
    EXPECT_FALSE(QFile::exists(chybi + QLatin1Char('~')));

    // A full disk makes the write fail.
    const QString cesta = slozka.filePath(QStringLiteral("ONZ.xml"));
    const QByteArray velky = veta_cp1250.repeated(200);
    zapis(cesta, velky);
    ocekavej_selhani_na_plnem_disku([&] { return preved_na_utf8_s_bom(cesta) ? hotovo() : Stav(Chyba{QStringLiteral("nelze")}); },
                                    "nelze");
    EXPECT_EQ(precti(cesta), velky);
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ONZ.xml")});
}

// A failed save keeps the old file whole and says why, in words for a full disk; a good one
// replaces it and keeps who may read it.
TEST(Soubory, SavingReplacesAFileWholeOrNotAtAll)
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("vystup.csv"));
    zapis(cesta, "stary");
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner);

    const Stav plny = uloz_soubor_pres(cesta, [](const QString&) -> Stav {
        QFile zarizeni(QStringLiteral("/dev/full"));
        if (zarizeni.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && zarizeni.write("data") == 4)
            return hotovo();
        return Chyba{zarizeni.errorString()};
    });
    EXPECT_EQ(plny.chyba(), QStringLiteral("Soubor %1 se nepodařilo uložit: na disku není dost místa.").arg(cesta));
    const Stav vlastni = uloz_soubor_pres(cesta, [](const QString&) -> Stav { return Chyba{QStringLiteral("vadná data")}; });
    EXPECT_EQ(vlastni.chyba(), QStringLiteral("Soubor %1 se nepodařilo uložit: vadná data").arg(cesta));
    ocekavej_selhani_na_plnem_disku([&] { return uloz_soubor(cesta, QByteArray(100000, 'x')); },
                                    "vystup.csv se nepoda.* syst.*m dovoluje");
    EXPECT_EQ(precti(cesta), QByteArray("stary"));
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vystup.csv")});

    ASSERT_TRUE(uloz_soubor(cesta, "novy").ok());
    EXPECT_EQ(precti(cesta), QByteArray("novy"));
    const auto prava = QFile::permissions(cesta);
    EXPECT_TRUE(prava & QFile::WriteOwner);
    EXPECT_FALSE(prava & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vystup.csv")});
    EXPECT_FALSE(uloz_soubor(slozka.path(), "x").ok());
}

// What cannot be written is said in Czech, and what is not a plain file is never replaced.
TEST(Soubory, ATargetThatCannotBeWrittenIsNamedAndLeftAlone)
{
    QTemporaryDir slozka;
    const QString roura = slozka.filePath(QStringLiteral("roura"));
    ASSERT_EQ(::mkfifo(roura.toLocal8Bit().constData(), 0600), 0);
    const QString jen_ke_cteni = slozka.filePath(QStringLiteral("jen_ke_cteni"));
    ASSERT_TRUE(QDir().mkdir(jen_ke_cteni));
    QFile::setPermissions(jen_ke_cteni, QFile::ReadOwner | QFile::ExeOwner);
    const struct {
        QString cesta, duvod;
    } pripady[] = {
        {slozka.filePath(QStringLiteral("neni/x.csv")), QStringLiteral("složka %1 neexistuje.").arg(slozka.filePath(QStringLiteral("neni")))},
        {roura, QStringLiteral("není to obyčejný soubor.")},
        {jen_ke_cteni + QStringLiteral("/x.csv"), QStringLiteral("do složky %1 nelze zapisovat.").arg(jen_ke_cteni)},
    };
    for (const auto& p : pripady) {
        if (p.cesta.startsWith(jen_ke_cteni) && ::geteuid() == 0)
            continue; // root writes into any folder
        EXPECT_EQ(uloz_soubor(p.cesta, "x").chyba(), QStringLiteral("Soubor %1 se nepodařilo uložit: %2").arg(p.cesta, p.duvod));
    }
    EXPECT_TRUE(QFileInfo(roura).exists() && !QFileInfo(roura).isFile());
    QFile::setPermissions(jen_ke_cteni, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
