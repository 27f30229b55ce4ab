// The earnings-statistics agenda as a user works it: a half-year built from the installed
// element definitions, evaluated, one value typed over, the report saved; the checking program
// that is not there; the half-year and worker remembered for the next opening.
#include "db/hodnoty.h"
#include "otevrena_firma.h"
#include "payroll/tform94.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

class FormularIsp : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the company database already exists when these rows are
        // inserted.
        OtevrenaFirma::SetUp();
        // Two workers, numbers 1 and 2, both marked with SLEDOVAT_ISP = 1, each get one LISTIN row
        // for month 1, column 10. The 1000 and 3000 here are the values the test later reads back
        // under the element "mzda".
        for (const auto& [cislo, prijmeni, rc, sloupec10] :
             {std::tuple{1, "Novák", "800512/1234", 1000.0}, std::tuple{2, "Dvořáková", "856203/1111", 3000.0}}) {
            vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo},
                                              {QStringLiteral("PRIJMENI"), QString::fromUtf8(prijmeni)},
                                              {QStringLiteral("JMENO"), QStringLiteral("X")},
                                              {QStringLiteral("RODNE_CISLO"), QString::fromLatin1(rc)},
                                              {QStringLiteral("SLEDOVAT_ISP"), 1}});
            vloz(QStringLiteral("LISTIN"), {{QStringLiteral("CISLO_PRACOVNIKA"), cislo},
                                            {QStringLiteral("MESIC"), 1},
                                            {QStringLiteral("SLOUPEC"), 10},
                                            {QStringLiteral("HODNOTA"), sloupec10}});
        }
    }

    // Makes the element the current one of its grid; false when the half-year has none such.
    static bool zvol_prvek(TForm94& f, const QString& prvek)
    {
        // Linear search over column 0 of the elements model; the first row whose text matches
        // wins.
        for (int i = 0; i < f.qrPrvky->rowCount(); ++i)
            if (f.qrPrvky->item(i, 0)->text() == prvek) {
                // The test reads qrHodnoty right after this call, so the values grid depends on
                // which element is current.
                f.grPrvky->setCurrentIndex(f.qrPrvky->index(i, 0));
                return true;
            }
        return false;
    }

    // Collects the texts of one model column, top to bottom; every row must have an item in that
    // column, since item() is dereferenced.
    static QStringList sloupec(const QStandardItemModel* model, int sloupec)
    {
        QStringList texty;
        for (int i = 0; i < model->rowCount(); ++i)
            texty << model->item(i, sloupec)->text();
        return texty;
    }
};

} // namespace

TEST_F(FormularIsp, EvaluateOverrideOneValueAndWrite)
{
    TForm94 f;
    f.show();
    // A hidden lbZprava means opening showed no message. Its text goes into the failure output so
    // any unexpected message can be read.
    ASSERT_TRUE(f.lbZprava->isHidden()) << f.lbZprava->text().toStdString();
    EXPECT_EQ(f.scPololeti->itemText(1), QStringLiteral(" 2. pololetí"));
    EXPECT_TRUE(f.acIspVytvorit->isVisible());
    EXPECT_FALSE(f.acUlozit->isVisible());
    // Before a half-year is created, the elements grid is empty and only the create action is
    // offered.
    EXPECT_EQ(f.qrPrvky->rowCount(), 0);

    // Index 1 is the second half-year, as the item text checked above shows.
    f.scPololeti->setCurrentIndex(1);
    f.acIspVytvorit->trigger();
    EXPECT_FALSE(f.acIspVytvorit->isVisible());
    EXPECT_TRUE(f.acUlozit->isVisible() && f.acIspSmazat->isVisible());
    // Creating the half-year swaps the actions: create is hidden, while save and delete appear.
    EXPECT_EQ(f.aktualni_prvek(), QStringLiteral("hodiny")) << "the first element of a worker";
    EXPECT_EQ(f.qrHodnoty->horizontalHeaderItem(1)->text(), QStringLiteral("Pracovník"));

    // The values are filled in worker-number order, Novák (1) before Dvořáková (2).
    f.acPrepocitat->trigger();
    ASSERT_TRUE(zvol_prvek(f, QStringLiteral("mzda")));
    EXPECT_EQ(sloupec(f.qrHodnoty, 1), (QStringList{QStringLiteral("Novák X"), QStringLiteral("Dvořáková X")}));
    EXPECT_EQ(sloupec(f.qrHodnoty, 2), (QStringList{QStringLiteral("1000"), QStringLiteral("3000")}));

    // Row 1 is Dvořáková, whose computed "mzda" is 3000.
    f.grHodnoty->setCurrentIndex(f.qrHodnoty->index(1, 0));
    // The handler is registered before the action is triggered, because the dialog is modal and
    // would block the test until it is closed.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm95*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lbPrvek->text(), QStringLiteral("mzda - Hrubý výdělek"));
        dialog->scHodnota->setText(QStringLiteral("2999"));
        dialog->acUlozit->trigger();
    });
    f.acOpravitHodnotu->trigger();
    // Column 3 holds the typed-over value. Row 0 was not overridden, so it stays empty.
    EXPECT_EQ(sloupec(f.qrHodnoty, 3), (QStringList{QString(), QStringLiteral("2999")}));
    f.acPrepocitat->trigger();
    EXPECT_EQ(sloupec(f.qrHodnoty, 3), (QStringList{QString(), QStringLiteral("2999")})) << "recalculation keeps it";

    // "obdobi" has a single row headed "Úroveň" instead of "Pracovník", so its value is not per
    // worker.
    ASSERT_TRUE(zvol_prvek(f, QStringLiteral("obdobi")));
    EXPECT_EQ(f.qrHodnoty->horizontalHeaderItem(1)->text(), QStringLiteral("Úroveň"));
    EXPECT_EQ(sloupec(f.qrHodnoty, 2), QStringList{QStringLiteral("1-12")});

    QTemporaryDir slozka;
    QString navrh;
    // Replacing zvol_soubor avoids the file dialog. It records the proposed name and returns a
    // path inside the temporary folder.
    f.zvol_soubor = [&](const QString& n) {
        navrh = n;
        return QDir(slozka.path()).filePath(QStringLiteral("isp.XML"));
    };
    f.acUlozit->trigger();
    // The proposal combines the half-year and today's date in d.M.yyyy form; on 9 March 2026, for
    // example, it would end "vytvořeno 9.3.2026.XML".
    EXPECT_EQ(navrh, QStringLiteral("ISP 2. pololetí - vytvořeno %1.XML").arg(QDate::currentDate().toString(QStringLiteral("d.M.yyyy"))));
    QFile soubor(QDir(slozka.path()).filePath(QStringLiteral("isp.XML")));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QByteArray xml = soubor.readAll();
    // Both 1000 and the override 2999 are in the file, so the override takes the place of the
    // computed 3000.
    EXPECT_TRUE(xml.contains("<mzda>1000</mzda>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<mzda>2999</mzda>")) << xml.toStdString();
    // Indentation and the CRLF line ending are checked literally.
    EXPECT_TRUE(xml.contains("  <obdobi>1-12</obdobi>\r\n"));

    // Without the checking program the user is told so and nothing runs.
    dm.zapis_nastaveni(QStringLiteral("ISP"), QStringLiteral("KontrolniProgram"), QDir(slozka.path()).filePath(QStringLiteral("neni.bat")));
    QString zprava;
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        ASSERT_NE(box, nullptr);
        zprava = box->text();
        box->accept();
    });
    // The message box is answered by the handler above. The setting points to a file that does not
    // exist.
    f.acKontrola->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Není dostupný program pro kontrolu."));

    // The program's result opens beside the agenda, which stays usable meanwhile.
    const QString program = QDir(slozka.path()).filePath(QStringLiteral("lkp.sh"));
    // The script prints the base name of its first argument into the file named by its second. The
    // expected "isp.htm" shows that the first argument is an isp.htm file, not the saved XML.
    QFile skript(program);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("#!/bin/sh\nprintf '<p>Zkontrolováno: %s</p>' \"$(basename \"$1\")\" > \"$2\"\n");
    skript.close();
    // The owner's execute bit is needed for the script to run.
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dm.zapis_nastaveni(QStringLiteral("ISP"), QStringLiteral("KontrolniProgram"), program);
    f.acKontrola->trigger();
    EXPECT_FALSE(f.acKontrola->isEnabled()) << "one check at a time";
    // Waits at most 5000 ms for the result window while the event loop keeps running.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.vysledek_kontroly && f.vysledek_kontroly->isVisible(); }, 5000));
    EXPECT_EQ(f.vysledek_kontroly->wbVysledek->toPlainText(), QStringLiteral("Zkontrolováno: isp.htm"));
    // The action is enabled again once the result has arrived.
    EXPECT_TRUE(f.acKontrola->isEnabled());
    f.vysledek_kontroly->acZpet->trigger();

    // The half-year and the worker chosen are what the next opening starts from.
    f.hide();
    EXPECT_EQ(dm.hodnota_int(QStringLiteral("mz_isp_pololeti")).nebo(0), 2);
    EXPECT_EQ(dm.hodnota_int(QStringLiteral("mz_isp_cislo")).nebo(0), 2);

    f.show();
    // Index 1 is restored, the same half-year as before.
    EXPECT_EQ(f.scPololeti->currentIndex(), 1);
    ASSERT_TRUE(zvol_prvek(f, QStringLiteral("mzda")));
    EXPECT_EQ(f.grHodnoty->currentIndex().row(), 1) << "on the worker chosen last";
    // Answers yes to the confirmation that deletion asks for.
    odpovez_pokud_se_pta(true);
    f.acIspSmazat->trigger();
    EXPECT_TRUE(f.acIspVytvorit->isVisible());
    // Deletion empties the elements grid and brings back the create action.
    EXPECT_EQ(f.qrPrvky->rowCount(), 0);
}
