/*
 * GUI tests of attendance: the monthly panel, the schedule editor `TForm39` and its agenda, the
 * activity agenda with `TForm144`, the block agenda and the voucher dialog `TForm139` that writes
 * a file. `DochazkaUi` seeds the activities P (Práce, 8) and D (Dovolená, -8) once the base
 * fixture has opened the company. Each dialog interaction first hands the dialog code to
 * `pri_modalnim_okne` and then triggers the action. The statements after the trigger check what
 * the dialog left in the model or tables. `mrizka` reads the panel's model and `radky` reads the
 * database directly.
 */
#include "otevrena_firma.h"
#include "payroll/agendy_dochazky.h"
#include "payroll/dialogy_dochazky.h"
#include "payroll/panel_dochazky.h"
#include "payroll/tform139.h"
#include "payroll/tform144.h"
#include "payroll/tform39.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DochazkaUi : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        for (const auto& [kod, nazev, hodin] : {std::tuple{"P", "Práce", 8.0}, {"D", "Dovolená", -8.0}})
            vloz(QStringLiteral("DOCHAZKA_CINNOSTI"), {{QStringLiteral("CINNOST"), QString::fromLatin1(kod)},
                                                       {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)},
                                                       {QStringLiteral("HODIN"), hodin}});
    }

    QStringList radky(const QString& sql)
    {
        QStringList vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; i < q.record().count(); ++i)
                hodnoty << q.value(i).toString();
            vysledek << hodnoty.join(QLatin1Char('|'));
        }
        return vysledek;
    }

    // "DEN|CINNOST|HODIN" of every row of the panel's grid.
    static QStringList mrizka(const PanelDochazky& panel)
    {
        QStringList vysledek;
        for (int r = 0; r < panel.model()->rowCount(); ++r)
            vysledek << QStringLiteral("%1|%2|%3")
                            .arg(panel.model()->hodnota(r, QStringLiteral("DEN")).toInt())
                            .arg(panel.model()->hodnota(r, QStringLiteral("CINNOST")).toString())
                            .arg(panel.model()->hodnota(r, QStringLiteral("HODIN")).toDouble());
        return vysledek;
    }
};

// Looks up a child by object name and records a non-fatal failure naming it when absent. The
// returned pointer may then be null.
template <class T>
T* najdi(QWidget* okno, const char* nazev)
{
    T* w = okno->findChild<T*>(QString::fromLatin1(nazev));
    EXPECT_NE(w, nullptr) << nazev;
    return w;
}

} // namespace

TEST_F(DochazkaUi, ThePanelCreatesAMonthAddsAndDeletesALineAndClearsIt)
{
    vloz(QStringLiteral("SVATKY"), {{QStringLiteral("DATUM"), QDate(2026, 4, 6)}, {QStringLiteral("NAZEV"), QStringLiteral("Velikonoční pondělí")}});
    PanelDochazky panel;
    // Counts every `zmeneno` the panel emits. Creating, adding, deleting and clearing give the
    // four counted at the end.
    QSignalSpy zmeny(&panel, &PanelDochazky::zmeneno);
    panel.show();
    // Worker 0 means no worker, so every action stays disabled.
    panel.nastav(0, {}, 2026, 4);
    for (QAction* a : {panel.acDochVytvorit, panel.acDochVynulovat, panel.acDochPridat, panel.acDochSmazat})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString() << " without a worker";

    panel.nastav(7, QStringLiteral("Jan Novák"), 2026, 4);
    EXPECT_TRUE(panel.acDochVytvorit->isEnabled());
    // Clearing needs a month to clear, and none exists yet.
    EXPECT_FALSE(panel.acDochVynulovat->isEnabled());
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm142*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(najdi<QLabel>(dialog, "lbPracovnik")->text(), QStringLiteral("Jan Novák"));
        EXPECT_FALSE(dialog->acVytvorit->isEnabled()) << "nothing chosen";
        // The activity is picked by its code text rather than by index.
        dialog->cinnosti.scOdpracovano->setCurrentIndex(dialog->cinnosti.scOdpracovano->findText(QStringLiteral("P")));
        // Choosing a worked activity disables the not-worked list, so only one of the two can be
        // set.
        EXPECT_FALSE(dialog->cinnosti.scNeodpracovano->isEnabled()) << "one list at a time";
        EXPECT_FALSE(dialog->acVytvorit->isEnabled()) << "no kind of day";
        dialog->scPracovniDny->setChecked(true);
        ASSERT_TRUE(dialog->acVytvorit->isEnabled());
        dialog->acVytvorit->trigger();
    });
    panel.acDochVytvorit->trigger();
    QStringList duben = mrizka(panel);
    ASSERT_EQ(duben.size(), 30);
    EXPECT_EQ(duben.at(0), QStringLiteral("1|P|8"));
    // Saturday and Sunday stay empty with 0 hours, because only working days were chosen.
    EXPECT_EQ(duben.at(3), QStringLiteral("4||0")) << "Saturday";
    EXPECT_EQ(duben.at(4), QStringLiteral("5||0")) << "Sunday";
    // Day 6 is in the holiday codebook, yet creation still fills it.
    EXPECT_EQ(duben.at(5), QStringLiteral("6|P|8")) << "a codebook holiday on a weekday gets the activity";
    EXPECT_EQ(zmeny.count(), 1);
    EXPECT_FALSE(panel.acDochVytvorit->isEnabled());
    EXPECT_TRUE(panel.acDochVynulovat->isEnabled());
    // The current row is a main line, and only added lines can be deleted.
    EXPECT_FALSE(panel.acDochSmazat->isEnabled()) << "a main line";

    // An additional line on the current day, as absence: bold and red, and the only deletable one.
    panel.grDochazka->setCurrentIndex(panel.model()->index(2, 0));
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm145*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->scDen->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog->lbDenTydne->text(), QStringLiteral("pátek"));
        // Index 1 of the not-worked list is D, as the saved line "3|D|-2.5" shows.
        dialog->cinnosti.scNeodpracovano->setCurrentIndex(1);
        dialog->scHodin->clear();
        napis(dialog->scHodin, QStringLiteral("osm"));
        EXPECT_EQ(dialog->scChyby->toPlainText(), QStringLiteral("Údaj „Hodin“ musí být číslo (např. 7,5), ne „osm“."));
        EXPECT_FALSE(dialog->acUlozit->isEnabled());
        dialog->scHodin->clear();
        napis(dialog->scHodin, QStringLiteral("2.5"));
        // A typed point is rewritten to the Czech decimal comma.
        EXPECT_EQ(dialog->scHodin->text(), QStringLiteral("2,5"));
        ASSERT_TRUE(dialog->acUlozit->isEnabled()) << dialog->scChyby->toPlainText().toStdString();
        dialog->acUlozit->trigger();
    });
    panel.acDochPridat->trigger();
    duben = mrizka(panel);
    ASSERT_EQ(duben.size(), 31);
    // The positive 2,5 is stored as -2.5 because D is a not-worked activity. It sits after day 3's
    // main line.
    EXPECT_EQ(duben.at(3), QStringLiteral("3|D|-2.5"));
    const QModelIndex pridany = panel.model()->index(3, 0);
    // After adding, the current row moves to the new line, so delete becomes available for it.
    EXPECT_EQ(panel.grDochazka->currentIndex().row(), 3);
    EXPECT_TRUE(panel.model()->data(pridany, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(panel.model()->data(pridany, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Row 2, the main line of the same day, is not bold. Only added lines get the bold red style.
    EXPECT_FALSE(panel.model()->data(panel.model()->index(2, 0), Qt::FontRole).value<QFont>().bold());
    ASSERT_TRUE(panel.acDochSmazat->isEnabled());
    odpovez_pokud_se_pta(true);
    panel.acDochSmazat->trigger();
    EXPECT_EQ(mrizka(panel).size(), 30);

    odpovez_pokud_se_pta(true);
    panel.acDochVynulovat->trigger();
    EXPECT_EQ(panel.model()->rowCount(), 0);
    // The whole table is empty, not just the shown month, since worker 7's month was the only
    // attendance.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM DOCHAZKA")), QStringList{"0"});
    EXPECT_TRUE(panel.acDochVytvorit->isEnabled());
    EXPECT_EQ(zmeny.count(), 4);
}

TEST_F(DochazkaUi, TheScheduleEditorShowsTheMonthAndCarriesValuesOnEnter)
{
    Rpd rpd = prazdny_rpd(2023, 1);
    // Index 1 is February. Its text has only two days, so days 3 onward read as 0:00 and the month
    // sum starts at 16:00.
    rpd.fondy[1] = rozloz_fond(QStringLiteral("8:00;8:00")); // February, a text of two days only
    // The lambda supplies February 8 as a holiday, and the last argument opens the editor on month
    // 2.
    TForm39 editor(rpd, [](int) { return QSet<QDate>{QDate(2023, 2, 8)}; }, 2);
    editor.show();
    // February of 2023 has 28 days. Days 29-31 show the placeholder, are disabled and hold 0:00.
    for (int d : {29, 30, 31}) {
        EXPECT_EQ(editor.lbDny.at(d - 1)->text(), QStringLiteral("======")) << d;
        EXPECT_FALSE(editor.scFondy.at(d - 1)->isEnabled()) << d;
        EXPECT_EQ(editor.scFondy.at(d - 1)->text(), QStringLiteral("0:00")) << d;
    }
    EXPECT_EQ(editor.lbDny.at(3)->text(), QStringLiteral("sobota"));
    EXPECT_EQ(editor.lbDny.at(3)->palette().color(QPalette::Window), QColor(0x6F, 0xB1, 0xF4));
    // Index 3 is Saturday the 4th and index 7 the holiday on the 8th, and each gets its own
    // background colour.
    EXPECT_EQ(editor.lbDny.at(7)->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(editor.lbMesic->text(), QStringLiteral("16:00"));
    EXPECT_EQ(editor.scFondy.at(4)->palette().color(QPalette::Text), QColor(Qt::red)) << "0:00 in red";

    // Friday 3 February: Enter leaves Saturday alone until weekends may be overwritten.
    const auto enter_na = [&](int den, const QString& text) {
        QLineEdit* pole = editor.scFondy.at(den - 1);
        pole->setFocus();
        // Selecting all first makes the typed text replace the field's value.
        pole->selectAll();
        QTest::keyClicks(pole, text);
        QTest::keyClick(pole, Qt::Key_Return);
    };
    enter_na(3, QStringLiteral("7:30"));
    // Enter carries the value to the next day, but day 4 is a Saturday and stays 0:00 until
    // `scVikendy` is checked.
    EXPECT_EQ(editor.scFondy.at(3)->text(), QStringLiteral("0:00"));
    editor.scVikendy->setChecked(true);
    enter_na(3, QStringLiteral("7:30"));
    EXPECT_EQ(editor.scFondy.at(3)->text(), QStringLiteral("7:30"));
    enter_na(1, QStringLiteral("6:00"));
    // Enter on day 1 carries nothing onto day 2, which already holds 8:00.
    EXPECT_EQ(editor.scFondy.at(1)->text(), QStringLiteral("8:00")) << "a filled day is kept";
    // 6:00 + 8:00 + 7:30 + 7:30 = 29:00. Day 5 stays 0:00, so the carry reached only the next day.
    EXPECT_EQ(editor.lbMesic->text(), QStringLiteral("29:00"));

    // A malformed value blocks saving and names its day; the other months keep their text.
    editor.scNazev->setFocus();
    QTest::keyClicks(editor.scNazev, QStringLiteral("Ranni"));
    QTest::keyClick(editor.scNazev, Qt::Key_Return);
    EXPECT_EQ(editor.focusWidget(), editor.scMesic) << "Enter in the name moves on to the month";
    enter_na(10, QStringLiteral("8.00"));
    EXPECT_EQ(editor.scChyby->toPlainText(), QStringLiteral("Den 10. (únor): „8.00“ není doba ve tvaru hodiny:minuty (např. 8:00)."));
    EXPECT_FALSE(editor.acUlozit->isEnabled());
    // With one day malformed the month sum cannot be computed and shows "?".
    EXPECT_EQ(editor.lbMesic->text(), QStringLiteral("?"));
    EXPECT_EQ(editor.scFondy.at(10)->text(), QStringLiteral("0:00")) << "a malformed value is not carried on";
    enter_na(10, QStringLiteral("8:00"));
    // The corrected 8:00 on day 10 carries to day 11, adding 16:00 to the month.
    EXPECT_TRUE(editor.acUlozit->isEnabled()) << editor.scChyby->toPlainText().toStdString();
    EXPECT_EQ(editor.rpd().fondy[1].mid(0, 5), (QStringList{"6:00", "8:00", "7:30", "7:30", "0:00"}));
    // Switching to January keeps February's edits. The year sum 29:00 + 8:00 + 8:00 = 45:00 is all
    // February, as January is still empty.
    editor.scMesic->setCurrentIndex(0);
    EXPECT_EQ(editor.lbDny.at(28)->text(), QStringLiteral("neděle")) << "29 January";
    EXPECT_EQ(editor.lbRok->text(), QStringLiteral("45:00")) << "with 8:00 carried on to the 11th";
}

TEST_F(DochazkaUi, TheScheduleAgendaNumbersNewSchedulesAndRemembersTheMonth)
{
    // New schedules take their year from the accounting year, here 2027, not from the existing
    // 2026 row.
    dm.ucetni_rok = 2027;
    vloz(QStringLiteral("RPD"), {{QStringLiteral("ROK"), 2026}, {QStringLiteral("CISLO"), 4}, {QStringLiteral("NAZEV"), QStringLiteral("Starý")}});
    AgendaForm agenda(pracovni_kalendare());
    agenda.show();
    pri_modalnim_okne([](QWidget* okno) {
        auto* editor = qobject_cast<TForm39*>(okno);
        ASSERT_NE(editor, nullptr);
        // The one existing schedule has number 4, and the new one is offered 5.
        EXPECT_EQ(editor->scCislo->text(), QStringLiteral("5"));
        EXPECT_EQ(editor->scRok->text(), QStringLiteral("2027"));
        EXPECT_EQ(editor->mesic(), 1);
        EXPECT_FALSE(editor->acUlozit->isEnabled()) << "no name";
        editor->scNazev->setText(QStringLiteral("Dvousměnný"));
        editor->scMesic->setCurrentIndex(2);
        editor->scFondy.at(0)->setText(QStringLiteral("8:00"));
        // QLineEdit::setText does not emit textEdited, so the signal is raised by hand for the
        // editor to take the value.
        Q_EMIT editor->scFondy.at(0)->textEdited(QStringLiteral("8:00"));
        editor->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    const QStringList ulozene = radky(QStringLiteral("SELECT ROK, CISLO, NAZEV, FOND3, FOND1 FROM RPD WHERE CISLO=5"));
    ASSERT_EQ(ulozene.size(), 1);
    // Month index 2 is March. FOND3 holds 8:00 for its first day and 30 further "0:00" values, 31
    // days in all, while FOND1 holds January's 31 zeros.
    EXPECT_EQ(ulozene.first(), QStringLiteral("2027|5|Dvousměnný|8:00") + QStringLiteral(";0:00").repeated(30) + QLatin1Char('|')
                                   + QStringLiteral("0:00") + QStringLiteral(";0:00").repeated(30));
    // After saving, the agenda's current record is the new schedule, which the next edit opens.
    EXPECT_EQ(agenda.aktualni_zaznam().value(QStringLiteral("CISLO")).toInt(), 5);

    pri_modalnim_okne([](QWidget* okno) {
        auto* editor = qobject_cast<TForm39*>(okno);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mesic(), 3) << "the month shown last";
        editor->scMesic->setCurrentIndex(10);
        // The dialog is left without saving, yet the next open shows month 11, so the chosen month
        // is kept either way.
        editor->acZpet->trigger();
    });
    agenda.acOpravit->trigger();
    pri_modalnim_okne([](QWidget* okno) {
        auto* editor = qobject_cast<TForm39*>(okno);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mesic(), 11);
        editor->acZpet->trigger();
    });
    agenda.acOpravit->trigger();

    // The year filter brings back the older schedule hidden until now.
    napis(agenda.filtr(QStringLiteral("scRokFiltr")), QStringLiteral("2026"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("NAZEV")).toString(), QStringLiteral("Starý"));
}

TEST_F(DochazkaUi, AnActivityTypedAsNotWorkedIsStoredNegativeAndListedInRed)
{
    AgendaForm agenda(dochazka_cinnosti());
    agenda.show();
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm144*>(okno);
        ASSERT_NE(dialog, nullptr);
        napis(dialog->pole(QStringLiteral("scCinnost")), QStringLiteral("N"));
        napis(dialog->pole(QStringLiteral("scNazev")), QStringLiteral("Nemoc"));
        // Before hours are typed the message quotes the empty text.
        EXPECT_EQ(dialog->scChyby->toPlainText(), QStringLiteral("Údaj „Hodin“ musí být číslo, ne „“."));
        napis(dialog->pole(QStringLiteral("scHodin")), QStringLiteral("8"));
        // Index 1 of the kind is not worked, which makes the stored hours -8. Colour index 3 is
        // stored as BARVA 3 and previews red.
        qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scDruh")))->setCurrentIndex(1);
        qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scBarva")))->setCurrentIndex(3);
        EXPECT_EQ(najdi<QLabel>(dialog, "lbVzorekBarvy")->palette().color(QPalette::Window), QColor(Qt::red));
        ASSERT_TRUE(dialog->acUlozit->isEnabled()) << dialog->scChyby->toPlainText().toStdString();
        dialog->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    EXPECT_EQ(radky(QStringLiteral("SELECT HODIN, BARVA FROM DOCHAZKA_CINNOSTI WHERE CINNOST='N'")), QStringList{"-8|3"});
    const int radek = agenda.model()->najdi_id(agenda.aktualni_id());
    const auto text = [&](int sloupec) { return agenda.model()->index(radek, sloupec).data().toString(); };
    EXPECT_EQ(text(0), QStringLiteral("N"));
    // The list shows hours without their sign and with two decimals, and the kind and colour as
    // words.
    EXPECT_EQ(text(2), QStringLiteral("8,00"));
    EXPECT_EQ(text(3), QStringLiteral("Neodpracovaná"));
    EXPECT_EQ(text(4), QStringLiteral("červená"));
    EXPECT_EQ(agenda.model()->index(radek, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // Editing shows the hours without their sign and the kind from it.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm144*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text(QStringLiteral("scHodin")), QStringLiteral("8,00"));
        EXPECT_EQ(qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scDruh")))->currentIndex(), 1);
        // Switching the kind back to worked stores the same 8 hours positive.
        qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scDruh")))->setCurrentIndex(0);
        dialog->acUlozit->trigger();
    });
    agenda.acOpravit->trigger();
    EXPECT_EQ(radky(QStringLiteral("SELECT HODIN FROM DOCHAZKA_CINNOSTI WHERE CINNOST='N'")), QStringList{"8"});

    // "dovol" finds Dovolená despite the capital D, so the text filter ignores case.
    napis(agenda.filtr(QStringLiteral("scTextFiltr")), QStringLiteral("dovol"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("CINNOST")).toString(), QStringLiteral("D"));
}

TEST_F(DochazkaUi, ABlockNeedsAMonthAndAWorkerAndItsMonthFilterBindsOnlyWhatNarrows)
{
    AgendaForm agenda(bloky());
    agenda.show();
    const struct {
        const char *mesic, *pracovnik;
        QStringList zpravy;
    } pripady[] = {
        {"0", "3", {"Měsíc musí být zadán."}},
        {"13", "3", {"Měsíc musí být zadán."}},
        {"", "0", {"Měsíc musí být zadán.", "Číslo pracovníka musí být zádáno."}},
        {"3", "3", {}},
        {"11", "4", {}},
    };
    for (const auto& p : pripady) {
        QStringList zpravy;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            // A new block starts on the number of the previous month.
            EXPECT_EQ(dialog->text(QStringLiteral("scMesic")), QString::number(QDate::currentDate().addMonths(-1).month()));
            for (const auto& [nazev, text] : {std::pair{"scMesic", p.mesic}, {"scCisloPracovnika", p.pracovnik}}) {
                auto* pole = qobject_cast<QLineEdit*>(dialog->pole(QString::fromLatin1(nazev)));
                pole->clear();
                napis(pole, QString::fromLatin1(text));
            }
            // Every case also types a tax difference of -150, which both saved blocks carry.
            qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scDanDif")))->clear();
            napis(dialog->pole(QStringLiteral("scDanDif")), QStringLiteral("-150"));
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (dialog->acUlozit->isEnabled()) {
                dialog->acUlozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                dialog->acZpet->trigger();
            }
        });
        agenda.acPridat->trigger();
        EXPECT_EQ(zpravy, p.zpravy) << p.mesic << "/" << p.pracovnik;
    }
    EXPECT_EQ(radky(QStringLiteral("SELECT MESIC, CISLO_PRACOVNIKA, DAN_DIF FROM BLOK ORDER BY MESIC")),
              (QStringList{"3|3|-150", "11|4|-150"}));
    QLineEdit* od = agenda.filtr(QStringLiteral("scMesicOd"));
    od->clear();
    napis(od, QStringLiteral("3"));
    const SqlPrikaz prikaz = agenda.prikaz();
    // Only the lower bound is set, and the statement carries exactly one bound value, 3. Both
    // blocks pass it.
    EXPECT_EQ(prikaz.hodnoty, QVariantList{3}) << prikaz.text.toStdString();
    EXPECT_EQ(agenda.model()->rowCount(), 2);
    od->clear();
    napis(od, QStringLiteral("4"));
    // With 4 as the lower bound only the block of month 11 is left.
    EXPECT_EQ(agenda.model()->rowCount(), 1);
}

TEST_F(DochazkaUi, TheVoucherOrderGoesToAFileForTheWorkersLeftInIt)
{
    QTemporaryDir slozka;
    for (const auto& [cislo, prijmeni, jmeno] :
         {std::tuple{1, "Šťastný", "Žofie"}, {2, "Novák", "Jiří"}, {3, "Čermáková", "Růžena"}})
        vloz(QStringLiteral("OS_KARTY"), {{QStringLiteral("CISLO"), cislo},
                                          {QStringLiteral("PRIJMENI"), QString::fromUtf8(prijmeni)},
                                          {QStringLiteral("JMENO"), QString::fromUtf8(jmeno)}});
    // Workers are passed as 3, 1, 2, and row 0 is worker 3, the first number given.
    TForm139 dialog({3, 1, 2}, nullptr);
    dialog.show();
    // The dialog starts with count 20 and value 90, which acDosadit puts on every row.
    EXPECT_EQ(dialog.scPocet->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.scHodnota->text(), QStringLiteral("90"));
    ASSERT_EQ(dialog.grStravenky->rowCount(), 3);
    EXPECT_EQ(dialog.grStravenky->item(0, 0)->text(), QStringLiteral("Čermáková"));
    dialog.acDosadit->trigger();
    dialog.grStravenky->setCurrentCell(0, 0);
    // Deleting the current row 0 removes worker 3 from the order, leaving workers 1 and 2.
    dialog.acSmazat->trigger();
    // Column 3 is the value. A non-number there is reported with the worker's name, and no file is
    // written.
    dialog.grStravenky->item(1, 3)->setText(QStringLiteral("deset"));
    dialog.scDirExport->setText(slozka.path());
    QString zprava;
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        ASSERT_NE(box, nullptr);
        zprava = box->text();
        // The message box is accepted so the action can return and the test continue.
        box->accept();
    });
    dialog.acVytvorit->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Hodnota u pracovníka Novák Jiří není celé číslo 0 nebo větší: „deset“."));
    EXPECT_FALSE(QFile::exists(QDir(slozka.path()).filePath(QStringLiteral("sodexo.csv"))));

    dialog.grStravenky->item(1, 3)->setText(QStringLiteral("100"));
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        ASSERT_NE(box, nullptr);
        zprava = box->text();
        box->accept();
    });
    dialog.acVytvorit->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Hotovo"));
    QFile soubor(QDir(slozka.path()).filePath(QStringLiteral("sodexo.csv")));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    // Raw bytes are compared, with semicolon separators and CRLF line ends. Worker 1 keeps the
    // default 90 and worker 2 carries the 100 typed for it.
    EXPECT_EQ(soubor.readAll(), QByteArray("1;\x8A\x8D" "ASTN\xDD;\x8E" "ofie;;;;;;;;;;20;90\r\n2;NOV\xC1K;Ji\xF8\xED;;;;;;;;;;20;100\r\n"));
}
