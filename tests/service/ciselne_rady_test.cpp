#include "app/agendy.h"
#include "service/ciselne_rady.h"
#include "app/tform1.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "ui/tfhlaska.h"
#include "uzivatel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Fixture that opens the number-series agenda on the company fixture. The helper below drives the
// add dialog through pri_modalnim_okne, because the dialog is modal and the callback must be in
// place before acPridat opens it.
class CiselneRady : public OtevrenaFirma {
protected:
    // Opens the add dialog, types the fields, and returns the messages it shows; saves when it can.
    QStringList pridej(const QMap<QString, QString>& pole)
    {
        QStringList zpravy;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            for (auto it = pole.begin(); it != pole.end(); ++it) {
                // Each named field is cleared before typing, so an empty value in the map really
                // empties a field that had a default, such as scDalsi or scDelka in the "empty"
                // case.
                auto* radek = qobject_cast<QLineEdit*>(dialog->pole(it.key()));
                radek->clear();
                napis(radek, it.value());
            }
            // The messages are read after typing and before the dialog closes, one per line, with
            // blank lines dropped, so the returned list is exactly what the user would see at that
            // moment.
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // When save is disabled but something was typed, going back asks for confirmation
            // first, so the answer must be queued before acZpet fires or the question would block.
            if (!dialog->acUlozit->isEnabled() && dialog->zmeneno())
                odpovez_pokud_se_pta(true); // going back from typed changes asks first
            (dialog->acUlozit->isEnabled() ? dialog->acUlozit : dialog->acZpet)->trigger();
        });
        agenda.acPridat->trigger();
        return zpravy;
    }

    // The agenda is built from the series definition, and every test works on this one instance.
    AgendaForm agenda{ciselne_rady()};
};

} // namespace

TEST_F(CiselneRady, SeriesDialogBlocksWrongValuesAndStoresTrimmedUpperCaseKeys)
{
    agenda.show();
    // The fixture company starts with 12 series, and the same count after the table proves no
    // failing case was saved.
    EXPECT_EQ(agenda.model()->rowCount(), 12);
    // Each case gives the typed fields and the exact messages in their shown order. For example,
    // "code of another series" types lower-case fv1 and is refused as FV1, so the duplicate check
    // compares the upper-cased code.
    const struct {
        const char* nazev;
        QMap<QString, QString> pole;
        QStringList zpravy;
    } pripady[] = {
        {"empty", {{"scDalsi", ""}, {"scDelka", ""}},
         {"Agenda musí být zadána.", "Popis musí být zadán.", "Délka čísla musí být zadána a >0.",
          "Další číslo musí být zadáno a >0."}},
        {"zero numbers", {{"scAgenda", "POK2"}, {"scPopis", "Pokladna"}, {"scDalsi", "0"}, {"scDelka", "0"}},
         {"Délka čísla musí být zadána a >0.", "Další číslo musí být zadáno a >0."}},
        {"trailing comma", {{"scAgenda", "POK2"}, {"scPopis", "Pokladna"}, {"scVolne", "1,2,"}},
         {"Volná čísla nemají správnou strukturu."}},
        {"zero in the free numbers", {{"scAgenda", "POK2"}, {"scPopis", "Pokladna"}, {"scVolne", "3,0"}},
         {"Volná čísla nemají správnou strukturu."}},
        {"code of another series", {{"scAgenda", "fv1"}, {"scPopis", "Druhé faktury"}},
         {"Číselná řada FV1 již existuje."}},
        {"next number longer than the length", {{"scAgenda", "POK2"}, {"scPopis", "Pokladna"}, {"scDalsi", "10000"}},
         {"Další číslo má víc číslic, než dovoluje délka čísla."}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(pridej(p.pole), p.zpravy) << p.nazev;
    EXPECT_EQ(agenda.model()->rowCount(), 12);

    // A lower-case code and a padded description are accepted. The row is stored under POK2 with
    // "Pokladna 1", and the untyped fields keep the defaults checked below: next number 1, length
    // 4, empty suffix.
    EXPECT_TRUE(pridej({{"scAgenda", "pok2"}, {"scPopis", " Pokladna 1 "}, {"scPrefix", "RR/MM-"}, {"scVolne", "5,7"}}).isEmpty());
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec("SELECT AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE FROM RADY WHERE AGENDA = 'POK2'") && q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Pokladna 1"));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 4);
    EXPECT_EQ(q.value(5).toString(), QString());
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("5,7"));
    EXPECT_EQ(agenda.aktualni_zaznam().value("AGENDA").toString(), QStringLiteral("POK2"));

    // Typing fp into the agenda filter leaves 9 of the 12 rows, the FP1 .. FP9 series.
    napis(agenda.filtr("scfAgenda"), QStringLiteral("fp"));
    EXPECT_EQ(agenda.model()->rowCount(), 9);
}

TEST_F(CiselneRady, FilterPanelStaysHiddenPerAgendaInTheMainWindow)
{
    // Agendas are registered before the main window is built, so its actions such as acStrediska
    // can open them.
    registruj_agendy();
    TForm1 okno;
    TFHlaska hlasky(&okno);
    okno.show();
    // The window must be active before key clicks, or F3, F4 and Escape would not reach its
    // shortcuts.
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.akce(QStringLiteral("acStrediska"))->trigger();
    QWidget* strediska = okno.aktualni_agenda();
    ASSERT_NE(strediska, nullptr);
    QWidget* filtr = strediska->findChild<QWidget*>(QStringLiteral("pnFiltr"));
    EXPECT_TRUE(filtr->isVisible());
    QTest::keyClick(&okno, Qt::Key_F3);
    EXPECT_FALSE(filtr->isVisible());

    okno.akce(QStringLiteral("acPovoleneVykony"))->trigger();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Povolené výkony"));
    EXPECT_TRUE(okno.aktualni_agenda()->findChild<QWidget*>(QStringLiteral("pnFiltr"))->isVisible());
    // Povolené výkony has no settings panel, so F4 only posts a message to TFHlaska instead of
    // opening anything.
    QTest::keyClick(&okno, Qt::Key_F4);
    EXPECT_EQ(hlasky.text(), QStringLiteral("V této agendě není panel Nastavení agendy."));

    // Returning to Střediska brings back the same widget, and its filter stays hidden as F3 left
    // it, so the state is kept per agenda.
    okno.akce(QStringLiteral("acStrediska"))->trigger();
    EXPECT_EQ(okno.aktualni_agenda(), strediska);
    EXPECT_FALSE(filtr->isVisible());
    EXPECT_FALSE(strediska->findChild<QAction*>(QStringLiteral("acVybrat"))->isVisible());
    // Escape closes the current agenda, leaving none open.
    QTest::keyClick(&okno, Qt::Key_Escape);
    EXPECT_EQ(okno.aktualni_agenda(), nullptr);
}

// Editing a series finds its own code in the table: only another series' code is refused.
TEST_F(CiselneRady, EditingASeriesKeepsItsOwnCodeButNotAnothers)
{
    agenda.show();
    QStringList zpravy;
    const auto oprav = [&](int radek, const QString& kod) {
        agenda.mrizka()->setCurrentIndex(agenda.model()->index(radek, 0));
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            auto* agenda_pole = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scAgenda")));
            agenda_pole->clear();
            napis(agenda_pole, kod);
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The answer is queued because backing out after typing into the code field asks
            // first.
            odpovez_pokud_se_pta(true);
            dialog->acZpet->trigger();
        });
        agenda.acOpravit->trigger();
    };
    // FV1 is at index 9, sorted after the nine FP series, and the ASSERT on the next line stops
    // the test if that order changes.
    const int fv1 = 9; // FP1 .. FP9, FV1, UC1
    ASSERT_EQ(agenda.model()->index(fv1, 0).data().toString(), QStringLiteral("FV1"));
    oprav(fv1, QStringLiteral("FV1"));
    EXPECT_TRUE(zpravy.isEmpty()) << zpravy.join('\n').toStdString();
    oprav(fv1, QStringLiteral("UC1"));
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Číselná řada UC1 již existuje.")});
}
