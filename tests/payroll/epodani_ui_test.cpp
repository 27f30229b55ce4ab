// "e-Podání" as a user works it: a filing added through its dialog with the worker picked, the
// file generated through the choice dialog, and a second generation that finds nothing to send.
#include "otevrena_firma.h"
#include "payroll/tform127.h"
#include "payroll/tform130.h"
#include "ui/pole_data.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Reads and closes the message box the program shows next, however many windows come first.
void zavri_zpravu(QString* text, int pokusu = 20)
{
    // The check runs once control is back in the event loop, by then the loop of whatever modal
    // window is open. While that window is no message box, the check is queued again, up to pokusu
    // more times; after that, text is left as it was.
    QTimer::singleShot(0, [text, pokusu] {
        if (auto* zprava = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = zprava->text();
            zprava->accept();
        } else if (pokusu > 0) {
            zavri_zpravu(text, pokusu - 1);
        }
    });
}

// One worker, number 4, starting 15 March 2023. dir_vystupy points generated files into the
// temporary folder, where CSSZ_XML then appears.
class EpodaniUi : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        for (const auto& [nazev, hodnota] : {std::pair{"fir_nazev1", "Družstvo"}, std::pair{"fir_ic", "12345678"},
                                            std::pair{"mz_cssz_okres", "111"}, std::pair{"mz_cssz_vs", "1"}})
            ASSERT_TRUE(dm.zapis_hodnotu(QString::fromLatin1(nazev), {}, QString::fromUtf8(hodnota)).ok());
        vloz(QStringLiteral("OS_KARTY"), {{"CISLO", 4}, {"JMENO", "Jan"}, {"PRIJMENI", "Novák"},
                                          {"RODNE_CISLO", "851201/1234"}, {"ZAM_OD", QDate(2023, 3, 15)}});
        dm.dir_vystupy = vystupy.path();
    }

    QStringList soubory() const { return QDir(vystupy.path() + QStringLiteral("/CSSZ_XML")).entryList(QDir::Files); }

    QTemporaryDir vystupy;
};

QString bunka(const TForm127& agenda, int radek, const char* titulek)
{
    // Finds the column by its header title, so column order does not matter; a missing column
    // returns a marker that no expected value equals.
    auto* model = agenda.mrizka()->model();
    for (int s = 0; s < model->columnCount(); ++s)
        if (model->headerData(s, Qt::Horizontal).toString() == QString::fromUtf8(titulek))
            return model->index(radek, s).data().toString();
    return QStringLiteral("(není sloupec)");
}

} // namespace

TEST_F(EpodaniUi, AFilingAddedThroughTheDialogIsGeneratedOnce)
{
    TForm127 agenda;
    agenda.show();
    EXPECT_FALSE(agenda.acGenerovat->isEnabled()) << "nothing to generate from an empty list";

    // Registered before acPridat is triggered, since it acts on the window that trigger opens.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm128*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->acUlozit->isEnabled());
        // A new dialog lists both missing choices, cannot save, and offers no types until a kind
        // is chosen.
        EXPECT_EQ(dialog->scChyby->toPlainText(),
                  QStringLiteral("Musíte vybrat pracovníka.\nMusíte vybrat druh podání."));
        EXPECT_FALSE(dialog->scTypPodani->isEnabled());

        // Kind index 1 offers 8 types and turns the missing-kind message into the missing-type
        // one.
        dialog->scDruhPodani->setCurrentIndex(1);
        EXPECT_EQ(dialog->scTypPodani->count(), 8);
        EXPECT_EQ(dialog->scChyby->toPlainText(),
                  QStringLiteral("Musíte vybrat pracovníka.\nMusíte vybrat typ podání."));
        dialog->scTypPodani->setCurrentIndex(3); // a change holds from a day typed
        EXPECT_TRUE(dialog->scPlatnostKeDni->isEnabled());
        // 31 February does not exist, so the date field reports it among the errors.
        napis(dialog->scPlatnostKeDni, QStringLiteral("31.2.2023"));
        EXPECT_TRUE(dialog->scChyby->toPlainText().contains(QStringLiteral("Platnost ke dni: datum „31.2.2023“ neexistuje.")));
        dialog->scTypPodani->setCurrentIndex(1); // a start takes its day from the card
        EXPECT_FALSE(dialog->scPlatnostKeDni->isEnabled());
        EXPECT_TRUE(dialog->scPlatnostKeDni->text().isEmpty());

        // Registered before acVybratPracovnika so it meets the picker window. The picker is found
        // as a child of that window, and worker 4 is typed and chosen.
        pri_modalnim_okne([](QWidget* okno) {
            auto* vyber = okno->findChild<TForm130*>();
            ASSERT_NE(vyber, nullptr);
            napis(vyber->scfPracovnik, QStringLiteral("4"));
            vyber->acVybrat->trigger();
        });
        dialog->acVybratPracovnika->trigger();
        // The chosen worker shows as the name, two spaces, and the number in parentheses.
        EXPECT_EQ(dialog->scPracovnikCeleJmeno->text(), QStringLiteral("Jan Novák  (4)"));
        ASSERT_TRUE(dialog->acUlozit->isEnabled()) << dialog->scChyby->toPlainText().toStdString();
        dialog->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda, 0, "Jméno a příjmení"), QStringLiteral("Jan Novák"));
    EXPECT_EQ(bunka(agenda, 0, "Druh"), QStringLiteral("ONZ"));
    ASSERT_TRUE(agenda.acGenerovat->isEnabled());

    QString zprava;
    // The choice dialog preselects the current record. zavri_zpravu is queued before acVytvorit so
    // it catches the message box shown after the file is written.
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* volba = qobject_cast<TForm129*>(okno);
        ASSERT_NE(volba, nullptr);
        EXPECT_TRUE(volba->scAktualniZaznam->isChecked());
        zavri_zpravu(&zprava);
        volba->acVytvorit->trigger();
    });
    agenda.acGenerovat->trigger();
    ASSERT_EQ(soubory().size(), 1) << zprava.toStdString();
    // chopped(4) drops the .xml ending, so the name can be compared with the grid's Soubor XML
    // cell.
    const QString nazev = soubory().first().chopped(4);
    EXPECT_TRUE(nazev.startsWith(QStringLiteral("ONZ_")));
    EXPECT_TRUE(zprava.startsWith(QStringLiteral("Soubor XML byl vygenerován (podání: 1)"))) << zprava.toStdString();
    EXPECT_EQ(bunka(agenda, 0, "Soubor XML"), nazev);
    EXPECT_FALSE(bunka(agenda, 0, "Značka odeslání").isEmpty());

    // Asking for unsent ONZ filings now finds none, since the one filing carries a mark. A message
    // says so and no second file is written.
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* volba = qobject_cast<TForm129*>(okno);
        ASSERT_NE(volba, nullptr);
        volba->scNeodeslaneOnz->setChecked(true);
        zavri_zpravu(&zprava);
        volba->acVytvorit->trigger();
    });
    agenda.acGenerovat->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Žádná podání ONZ nečekají na odeslání, soubor se nevytvořil."));
    EXPECT_EQ(soubory().size(), 1);
}
