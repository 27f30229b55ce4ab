// The import form: boxes of undeclared steps disabled with their hint, "Importuj" only with an
// existing folder, a run of the ticked steps ending with "Hotovo" and a summary row per step.
#include "app/tform73.h"
#include "db/hodnoty.h"
#include "legacy/import_kroky.h"
#include "otevrena_firma.h"
#include "slozka_t7.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The fixture has a company open and a temporary folder that tests fill with a small source folder
// or point at a missing one.
class Import73 : public OtevrenaFirma {
protected:
    void nastav_slozku(const QString& slozka)
    {
        // The folder is stored as a dated default value with a trailing slash; lbOdkud later shows
        // it without the slash.
        ASSERT_TRUE(zapis_hodnotu(dm.dbData(), dm.tbGetDefHodnotu, QStringLiteral("fir_dir_dat_tarvel7"), nejnovejsi_datum(),
                                  slozka + QLatin1Char('/'))
                        .ok());
    }
    QTemporaryDir slozka;
};

TEST_F(Import73, TickedStepsRunAndTheSummaryShowsEach)
{
    ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), mala_slozka_t7()).ok());
    nastav_slozku(slozka.path());
    TForm73 f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Import dat z Tarvel7"));
    EXPECT_EQ(f.lbOdkud->text(), slozka.path());
    EXPECT_TRUE(f.acBleskImportuj->isEnabled());
    ASSERT_TRUE(f.zaskrtavatko(QStringLiteral("cbIsp")));
    // The ISP box stays disabled and explains in its tooltip why its data is not transferred.
    EXPECT_FALSE(f.zaskrtavatko(QStringLiteral("cbIsp"))->isEnabled());
    EXPECT_TRUE(f.zaskrtavatko(QStringLiteral("cbIsp"))->toolTip().startsWith(QStringLiteral("Data ISP předchozí verze se nepřevádějí")));
    for (const char* krok : {"scUctovano", "scFAV"})
        EXPECT_TRUE(f.zaskrtavatko(QString::fromLatin1(krok))->isEnabled()) << krok;

    // Only the two ticked steps run, giving two summary rows in step order: Děti first, then
    // Pracovnici.
    f.zaskrtavatko(QStringLiteral("scDeti"))->setChecked(true);
    f.zaskrtavatko(QStringLiteral("cbPracovnici"))->setChecked(true);
    f.acBleskImportuj->trigger();
    EXPECT_FALSE(f.lbHotovo->isHidden());
    ASSERT_EQ(f.grSouhrn->rowCount(), 2);
    EXPECT_EQ(f.grSouhrn->item(0, 0)->text(), QStringLiteral("18 Děti"));
    EXPECT_EQ(f.grSouhrn->item(0, 1)->text(), QStringLiteral("hotovo"));
    EXPECT_EQ(f.grSouhrn->item(1, 3)->text(), QStringLiteral("3"));
    // The workers row carries a message that names CSSZ106.
    EXPECT_TRUE(f.grSouhrn->item(1, 5)->text().contains(QStringLiteral("CSSZ106")));
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM DETI")) && q.next());
    // Three rows in DETI show that the import wrote into the open company's data.
    EXPECT_EQ(q.value(0).toInt(), 3);

    f.zaskrtavatko(QStringLiteral("scDeti"))->setChecked(false);
    // Changing the ticks hides "Hotovo" again, so it only ever describes the last run.
    EXPECT_TRUE(f.lbHotovo->isHidden());
}

TEST_F(Import73, CodebookBoxesRunAndTheLeftOutBookSaysWhy)
{
    ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), mala_slozka_t7()).ok());
    nastav_slozku(slozka.path());
    TForm73 f;
    // Every codebook step has an enabled box; cbFAP alone is disabled, and its tooltip names the
    // table KNIHA.
    for (const KrokImportu& k : kroky_ciselniku()) {
        ASSERT_TRUE(f.zaskrtavatko(k.zaskrtavatko)) << k.zaskrtavatko.toStdString();
        EXPECT_TRUE(f.zaskrtavatko(k.zaskrtavatko)->isEnabled()) << k.zaskrtavatko.toStdString();
    }
    EXPECT_FALSE(f.zaskrtavatko(QStringLiteral("cbFAP"))->isEnabled());
    EXPECT_TRUE(f.zaskrtavatko(QStringLiteral("cbFAP"))->toolTip().contains(QStringLiteral("tabulka KNIHA")));

    f.zaskrtavatko(QStringLiteral("scAdresy"))->setChecked(true);
    f.zaskrtavatko(QStringLiteral("scHim"))->setChecked(true);
    f.acBleskImportuj->trigger();
    ASSERT_EQ(f.grSouhrn->rowCount(), 2);
    EXPECT_EQ(f.grSouhrn->item(0, 0)->text(), QStringLiteral("5 Adresy"));
    EXPECT_EQ(f.grSouhrn->item(0, 3)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.grSouhrn->item(0, 4)->text(), QStringLiteral("1"));
    // The Adresy row keeps the reason given for the entry it counts in column 4.
    EXPECT_EQ(f.grSouhrn->item(0, 5)->text(), QStringLiteral("Číslo není větší než 0: 1"));
    EXPECT_EQ(f.grSouhrn->item(1, 0)->text(), QStringLiteral("35 HIM"));
    EXPECT_EQ(f.grSouhrn->item(1, 1)->text(), QStringLiteral("hotovo"));
}

TEST_F(Import73, WithoutTheFolderNothingCanRun)
{
    // A subfolder that does not exist leaves the Importuj action disabled.
    nastav_slozku(slozka.path() + QStringLiteral("/neni"));
    TForm73 f;
    EXPECT_FALSE(f.acBleskImportuj->isEnabled());
}

} // namespace
