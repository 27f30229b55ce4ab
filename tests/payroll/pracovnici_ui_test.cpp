// The worker register's forms as a user works them: the actions pressed, the fields typed,
// the grids read.
#include "otevrena_firma.h"
#include "payroll/tform130.h"
#include "payroll/tform92.h"
#include "payroll/panel_dochazky.h"
#include "payroll/tform93.h"
#include "uzivatel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

namespace {

// Looks up the named field through pole(), which must be a QLineEdit; a missing or differently
// typed field fails the test with its name and returns from this helper before typing. The field
// is cleared first so the text replaces whatever the dialog pre-filled.
void prepis(DetailDialog* dialog, const char* nazev, const QString& text)
{
    auto* pole = qobject_cast<QLineEdit*>(dialog->pole(QString::fromLatin1(nazev)));
    ASSERT_NE(pole, nullptr) << nazev;
    pole->clear();
    napis(pole, text);
}

// Reads a cell through the grid's model as display text, so the check sees what the model hands
// the view.
QString bunka(QTableView* mrizka, int radek, int sloupec)
{
    return mrizka->model()->index(radek, sloupec).data().toString();
}

using Pracovnici = OtevrenaFirma;

} // namespace

TEST_F(Pracovnici, AddingAWorkerWithAChildThroughTheDialogs)
{
    TForm93 agenda;
    agenda.show();
    // The handler is set up before acPridat is triggered, because that trigger is what opens the
    // worker card it inspects.
    pri_modalnim_okne([](QWidget* okno) {
        auto* karta = qobject_cast<TForm92*>(okno);
        ASSERT_NE(karta, nullptr);
        // A day that does not exist blocks saving, named by its field.
        prepis(karta, "scZamOd", QStringLiteral("31.2.2023"));
        // An impossible date keeps acUlozit disabled, and the blocking list names the field by its
        // label, not by its object name.
        EXPECT_FALSE(karta->acUlozit->isEnabled());
        EXPECT_EQ(karta->scChybyNepropustne->toPlainText(), QStringLiteral("Pracovní poměr trvá od: datum „31.2.2023“ neexistuje."));
        prepis(karta, "scZamOd", QStringLiteral("1.3.2023"));
        prepis(karta, "scCislo", QStringLiteral("7"));
        prepis(karta, "scPrijmeni", QStringLiteral("Nováková"));
        prepis(karta, "scJmeno", QStringLiteral("Jana"));
        prepis(karta, "scRodneCislo", QStringLiteral("855101/1238"));
        // Until a birth date is typed, the birth number is checked against today's date in
        // d.M.yyyy form; this warning does not block, and typing 1.1.1985 clears it.
        EXPECT_EQ(karta->scChybyPropustne->toPlainText(),
                  QStringLiteral("Rodné číslo neodpovídá datu narození %1.").arg(QDate::currentDate().toString(QStringLiteral("d.M.yyyy"))));
        prepis(karta, "scDatumNarozeni", QStringLiteral("1.1.1985"));
        EXPECT_TRUE(karta->scChybyPropustne->toPlainText().isEmpty());
        // The pension's date only beside a pension that has one, the months only with the declaration.
        auto* duchod = qobject_cast<QComboBox*>(karta->pole(QStringLiteral("scCSSZ111")));
        // scCssz112 stays hidden until the pension combo moves to index 2, which the database
        // later holds as CSSZ111 "2".
        EXPECT_TRUE(karta->pole(QStringLiteral("scCssz112"))->isHidden());
        duchod->setCurrentIndex(2);
        EXPECT_FALSE(karta->pole(QStringLiteral("scCssz112"))->isHidden());
        EXPECT_TRUE(karta->pole(QStringLiteral("scProhlaseniMesice"))->isHidden());
        // Checking the signed declaration reveals the months field; with it checked the card
        // stores PROHLASENI_MESICE as "1-12".
        karta->findChild<QCheckBox*>(QStringLiteral("scPodepsalProhlaseni"))->setChecked(true);
        EXPECT_FALSE(karta->pole(QStringLiteral("scProhlaseniMesice"))->isHidden());
        // The blocking errors are streamed on failure so any check that unexpectedly blocks shows
        // its text.
        ASSERT_TRUE(karta->acUlozit->isEnabled()) << karta->scChybyNepropustne->toPlainText().toStdString();
        karta->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda.mrizka(), 0, 2), QStringLiteral("Nováková"));
    // Column 4's header follows the tab: "Rodné číslo" here, "Specifické" once tab 1 is chosen.
    EXPECT_EQ(agenda.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Rodné číslo"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, 4), QStringLiteral("855101/1238"));

    agenda.pcZalozky->setCurrentIndex(1);
    EXPECT_EQ(agenda.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Specifické"));
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Form34"));
        EXPECT_FALSE(dialog->acUlozit->isEnabled()); // both numbers start at 0
        prepis(dialog, "scPrijmeni", QStringLiteral("Nováková"));
        prepis(dialog, "scJmeno", QStringLiteral("Eliška"));
        prepis(dialog, "scBydliste", QStringLiteral("Lhota"));
        prepis(dialog, "scRodneCislo", QStringLiteral("125407/3216"));
        prepis(dialog, "scDatumNarozeni", QStringLiteral("7.4.2012"));
        prepis(dialog, "scOdpocitatelnaDan", QStringLiteral("1267"));
        // With everything but Pořadí filled, the prompt for it is the only blocking error left.
        EXPECT_EQ(dialog->scChybyNepropustne->toPlainText(), QStringLiteral("Zadejte Pořadí."));
        prepis(dialog, "scPoradi", QStringLiteral("1"));
        ASSERT_TRUE(dialog->acUlozit->isEnabled()) << dialog->scChybyNepropustne->toPlainText().toStdString();
        dialog->acUlozit->trigger();
    });
    agenda.acPridatDite->trigger();
    auto* deti = agenda.findChild<QTableView*>(QStringLiteral("grDeti"));
    ASSERT_EQ(deti->model()->rowCount(), 1);
    EXPECT_EQ(bunka(deti, 0, 1), QStringLiteral("Eliška"));
    EXPECT_EQ(bunka(deti, 0, 3), QStringLiteral("7.4.2012"));
    // The join by worker number yields a row only if the child was saved under worker 7, so one
    // row proves the link and its order 1.
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT k.CSSZ111, k.PROHLASENI_MESICE, d.CISLO_PRACOVNIKA, d.PORADI FROM OS_KARTY k "
                                      "JOIN DETI d ON d.CISLO_PRACOVNIKA = k.CISLO")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1-12"));
    EXPECT_EQ(q.value(2).toInt(), 7);
    EXPECT_EQ(q.value(3).toInt(), 1);
}

TEST_F(Pracovnici, TheAttendancePageShowsWhoHasTheChosenMonth)
{
    // Workers 1 and 2 exist, but only worker 2 has an attendance row, for month 3.
    for (int cislo : {1, 2})
        vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo}});
    vloz(QStringLiteral("DOCHAZKA"), {{QStringLiteral("CISLO_PRACOVNIKA"), 2}, {QStringLiteral("MESIC"), 3}});
    TForm93 agenda;
    agenda.show();
    ASSERT_NE(agenda.pnDochazka, nullptr);
    EXPECT_EQ(agenda.pnDochazka->objectName(), QStringLiteral("pnDochazka"));
    // Here combo index 2 gives month 3.
    agenda.scMesicDochazky->setCurrentIndex(2);
    EXPECT_EQ(agenda.mesic_dochazky(), 3);
    agenda.pcZalozky->setCurrentIndex(3);
    EXPECT_EQ(agenda.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Docházka"));
    // On tab 3, column 4 shows the chosen month's attendance state: "---" for worker 1 with no
    // row, "Vytvořena" for worker 2.
    EXPECT_EQ(bunka(agenda.mrizka(), 0, 4), QStringLiteral("---"));
    EXPECT_EQ(bunka(agenda.mrizka(), 1, 4), QStringLiteral("Vytvořena"));
    // The page shows the current worker's month; clearing it there clears the column too.
    EXPECT_EQ(agenda.panelDochazky->model()->rowCount(), 0);
    EXPECT_TRUE(agenda.panelDochazky->acDochVytvorit->isEnabled());
    // Making row 1 (worker 2) current loads its month into the panel, and creating is then
    // disabled because the month exists.
    agenda.mrizka()->setCurrentIndex(agenda.model()->index(1, 0));
    EXPECT_EQ(agenda.panelDochazky->model()->rowCount(), 1);
    EXPECT_FALSE(agenda.panelDochazky->acDochVytvorit->isEnabled());
    // The clearing action asks for confirmation, so the yes answer is set before it is triggered.
    odpovez_pokud_se_pta(true);
    agenda.panelDochazky->acDochVynulovat->trigger();
    EXPECT_EQ(agenda.panelDochazky->model()->rowCount(), 0);
    // Clearing in the panel also updates the grid's column for that worker back to "---".
    EXPECT_EQ(bunka(agenda.mrizka(), 1, 4), QStringLiteral("---"));
    EXPECT_TRUE(agenda.acStravenky->isEnabled());
}

TEST_F(Pracovnici, AFixedItemIsAddedInTheCodebooksDialogForTheWorker)
{
    vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 9}, {QStringLiteral("PRIJMENI"), QStringLiteral("Kovář")}});
    TForm93 agenda;
    agenda.show();
    // Tab 2's acPridatFixni opens Form36 with the current worker's number, 9, already filled in.
    agenda.pcZalozky->setCurrentIndex(2);
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Form36"));
        EXPECT_EQ(dialog->text(QStringLiteral("scCisloPracovnika")), QStringLiteral("9"));
        prepis(dialog, "scSloupec", QStringLiteral("5"));
        prepis(dialog, "scKcs", QStringLiteral("300"));
        dialog->acUlozit->trigger();
    });
    agenda.acPridatFixni->trigger();
    auto* fixni = agenda.findChild<QTableView*>(QStringLiteral("grFixni"));
    ASSERT_EQ(fixni->model()->rowCount(), 1);
    // grFixni shows the column number in column 0 and the amount in column 1.
    EXPECT_EQ(bunka(fixni, 0, 0), QStringLiteral("5"));
    EXPECT_EQ(bunka(fixni, 0, 1), QStringLiteral("300"));
}

TEST_F(Pracovnici, ThePickerGivesTheWorkerFoundByTheSearch)
{
    vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 3}, {QStringLiteral("PRIJMENI"), QStringLiteral("Kovář")}});
    // The second surname holds an apostrophe, so the search must treat it as a plain character;
    // "o'n" matches only O'Novák and ignores case.
    vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), 12}, {QStringLiteral("PRIJMENI"), QStringLiteral("O'Novák")}});
    pri_modalnim_okne([](QWidget* okno) {
        auto* vyber = okno->findChild<TForm130*>();
        ASSERT_NE(vyber, nullptr);
        napis(vyber->scfPracovnik, QStringLiteral("o'n"));
        ASSERT_EQ(vyber->model()->rowCount(), 1);
        // Return in the search field picks the single found row.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(vyber->scfPracovnik, &enter);
    });
    // vyber_pracovnika opens the picker without a parent and returns the chosen card's record in
    // an optional; here it must hold CISLO 12.
    const auto vybrany = TForm130::vyber_pracovnika(nullptr);
    ASSERT_TRUE(vybrany.has_value());
    EXPECT_EQ(vybrany->value(QStringLiteral("CISLO")).toInt(), 12);
}
