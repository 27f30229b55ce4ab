// tarvel-cli import: the small previous-version folder into a company, the summary on stdout,
// a failed step making the exit code 1 while the others are kept, and the step selection
// (ranges, a step left out for good with its reason, no payroll).
#include "cli/beh_cli.h"
#include "legacy/import_kroky.h"
#include "slozka_t7.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TarvelCliImport, SouhrnKrokuVyberAChyba)
{
    QTemporaryDir slozka;
    const QString firma = slozka.filePath(QStringLiteral("firma.fdb"));
    const QString t7 = slozka.filePath(QStringLiteral("T7"));
    ASSERT_EQ(spust({QStringLiteral("db"), QStringLiteral("create"), firma, QStringLiteral("--sample")}).kod, 0);
    ASSERT_TRUE(vytvor_slozku_t7(t7, mala_slozka_t7()).ok());

    qsizetype kroku = kroky_importu().size(), mzdovych = 0;
    for (const KrokImportu& k : kroky_importu())
        mzdovych += k.mzdovy ? 1 : 0;
    const Beh vse = spust({QStringLiteral("import"), t7, firma});
    EXPECT_EQ(vse.kod, 0) << vse.chyby.toStdString();
    EXPECT_EQ(vse.vystup.count(QLatin1Char('\n')), kroku) << vse.vystup.toStdString();
    EXPECT_EQ(vse.chyby.count(QStringLiteral("Krok ")), kroku) << vse.chyby.toStdString();
    EXPECT_TRUE(vse.vystup.contains(
        QStringLiteral("KROK=23; POPIS=Os_karty; CIL=OS_KARTY; STAV=hotovo; PRECTENO=3; ZAPSANO=3; PRESKOCENO=0; POZNAMKA=CSSZ106")))
        << vse.vystup.toStdString();

    // The codebook steps by their numbers; the received-invoice books are left out and say why.
    const Beh beh = spust({QStringLiteral("import"), QStringLiteral("--kroky"), QStringLiteral("1-3,5,33"), t7, firma});
    EXPECT_EQ(beh.kod, 0) << beh.chyby.toStdString();
    const QStringList radky = beh.vystup.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 4) << beh.vystup.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(radky[i].startsWith(QStringLiteral("KROK=%1;").arg(i + 1))) << radky[i].toStdString();
    EXPECT_EQ(radky[3], QStringLiteral("KROK=5; POPIS=Adresy; CIL=ADRESY; STAV=hotovo; PRECTENO=3; ZAPSANO=2; PRESKOCENO=1; "
                                       "POZNAMKA=Číslo není větší než 0: 1"));
    EXPECT_TRUE(beh.chyby.contains(QStringLiteral("Krok 33 se vynechává. Knihy přijatých faktur"))) << beh.chyby.toStdString();

    QFile deti(t7 + QStringLiteral("/Mzdy/DETI.DB"));
    ASSERT_TRUE(deti.open(QIODevice::WriteOnly));
    deti.write("není to tabulka");
    deti.close();
    const Beh vybrane = spust({QStringLiteral("import"), QStringLiteral("--kroky"), QStringLiteral("17-18,50"), t7, firma});
    EXPECT_EQ(vybrane.kod, 1);
    EXPECT_TRUE(vybrane.chyby.contains(QStringLiteral("Krok 50 se vynechává. Data ISP předchozí verze"))) << vybrane.chyby.toStdString();
    EXPECT_TRUE(vybrane.vystup.startsWith(QStringLiteral("KROK=17; POPIS=Zdravotní pojišťovny a fondy; CIL=ZDR_POJ; STAV=hotovo")))
        << vybrane.vystup.toStdString();
    EXPECT_TRUE(vybrane.vystup.contains(QStringLiteral("KROK=18; POPIS=Děti; CIL=DETI; STAV=selhal; PRECTENO=0; ZAPSANO=0")))
        << vybrane.vystup.toStdString();

    const Beh bez_mezd = spust({QStringLiteral("import"), QStringLiteral("--bez-mezd"), t7, firma});
    EXPECT_EQ(bez_mezd.kod, 0);
    EXPECT_EQ(bez_mezd.vystup.count(QLatin1Char('\n')), kroku - mzdovych) << bez_mezd.vystup.toStdString();
    EXPECT_FALSE(bez_mezd.vystup.contains(QStringLiteral("CIL=OS_KARTY"))) << bez_mezd.vystup.toStdString();

    const Beh denik = spust({QStringLiteral("import"), QStringLiteral("--kroky"), QStringLiteral("32,38"), t7, firma});
    EXPECT_EQ(denik.kod, 0) << denik.chyby.toStdString();
    EXPECT_EQ(denik.vystup,
              QStringLiteral("KROK=32; POPIS=Účtováno; CIL=UCTOVANO; STAV=hotovo; PRECTENO=3; ZAPSANO=3; PRESKOCENO=0; POZNAMKA=\n"
                             "KROK=38; POPIS=Faktury vydané; CIL=FAV; STAV=hotovo; PRECTENO=2; ZAPSANO=2; PRESKOCENO=0; "
                             "POZNAMKA=FAVPOL: zapsáno 2\n"));

    EXPECT_EQ(spust({QStringLiteral("import"), QStringLiteral("--kroky"), QStringLiteral("a-b"), t7, firma}).kod, 2);
}
