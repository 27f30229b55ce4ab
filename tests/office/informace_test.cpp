/*
 * Checks the TForm80 notes form against three notes inserted directly into the INFORMACE table.
 * The fixture opens the form, applies the docked look and waits until its window is active. It
 * then picks out the search field, into which the tests type. The first test covers searching and
 * the keys used from the search field. The second covers validating and saving a new note in
 * DetailDialog. Dialog checks run in a handler registered with pri_modalnim_okne before the action
 * that opens the modal dialog. Only that way can they run while the dialog blocks.
 */
#include "office/tform80.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "ui/vzhled.h"
#include "uzivatel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

class Informace : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // Each insert must return an empty string from proved. The ids are fixed so later checks
        // can name a row by id, e.g. 3 for Traktor.
        for (const char* sql :
             {"INSERT INTO INFORMACE (ID, POPIS, KLICE, POZNAMKA) VALUES (1, 'Heslo k bance', 'banka', 'Volat paní Novákové')",
              "INSERT INTO INFORMACE (ID, POPIS, KLICE, POZNAMKA) VALUES (2, 'Dodavatel osiva', 'osivo jaro', 'Objednat do března')",
              "INSERT INTO INFORMACE (ID, POPIS, KLICE, POZNAMKA) VALUES (3, 'Traktor', 'stroje', 'STK v květnu, objednat pneu')"})
            ASSERT_EQ(proved(dm.dbData(), QString::fromUtf8(sql)), QString());
        informace_ = std::make_unique<TForm80>();
        informace_->resize(900, 600);
        informace_->show();
        uprav_vzhled(informace_.get()); // as docked: Enter elsewhere moves to the next field
        informace_->activateWindow();
        // The key clicks sent later go through focus, which Qt only gives properly to widgets in
        // an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(informace_.get()));
        hledani_ = informace_->filtr(QStringLiteral("scHledani"));
        ASSERT_NE(hledani_, nullptr);
    }

    // Reads column 0 of each model row in model order, so one list shows both which rows the
    // filter kept and how they are sorted.
    QStringList nazvy() const
    {
        QStringList vysledek;
        for (int r = 0; r < informace_->model()->rowCount(); ++r)
            vysledek << informace_->model()->index(r, 0).data().toString();
        return vysledek;
    }

    std::unique_ptr<TForm80> informace_;
    QLineEdit* hledani_ = nullptr;
};

TEST_F(Informace, SearchLooksInTitleKeywordsAndTextAndKeysWorkFromTheSearchField)
{
    // Unfiltered, the rows come sorted by title, not by id: ids 2, 1, 3.
    EXPECT_EQ(nazvy(), (QStringList{"Dodavatel osiva", "Heslo k bance", "Traktor"}));
    EXPECT_FALSE(informace_->acVse->isVisible());

    // Each case starts from an empty field. Matching ignores case, so 'novákové' finds 'Novákové'.
    // '50%' must find nothing because the % is taken literally.
    const struct {
        const char* hledano;
        QStringList nalezeno;
    } pripady[] = {{"objednat", {"Dodavatel osiva", "Traktor"}}, // only in the texts, any case
                   {"novákové", {"Heslo k bance"}},
                   {"STROJE", {"Traktor"}},                         // keyword
                   {"50%", {}}};                                   // no wildcard from the user
    for (const auto& p : pripady) {
        hledani_->clear();
        napis(hledani_, QString::fromUtf8(p.hledano));
        EXPECT_EQ(nazvy(), p.nalezeno) << p.hledano;
    }

    hledani_->clear();
    napis(hledani_, QStringLiteral("objednat"));
    // The show-all action appears once a filter is set. The note pane follows the current row,
    // which is the first match.
    EXPECT_TRUE(informace_->acVse->isVisible());
    EXPECT_EQ(informace_->scPoznamka->toPlainText(), QStringLiteral("Objednat do března"));
    hledani_->setFocus();
    // Down typed in the search field moves the grid to the second match, Traktor with id 3.
    QTest::keyClick(hledani_, Qt::Key_Down);
    EXPECT_EQ(informace_->aktualni_id(), 3);
    EXPECT_EQ(informace_->scPoznamka->toPlainText(), QStringLiteral("STK v květnu, objednat pneu"));

    QString upravovana;
    bool fokus_na_poznamce = false;
    // The handler records the title and focus of the detail dialog, then closes it with acZpet so
    // that the Return below can finish.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        upravovana = dialog->text(QStringLiteral("scPopis"));
        fokus_na_poznamce = dialog->focusWidget() == dialog->pole(QStringLiteral("scPoznamka"));
        dialog->acZpet->trigger();
    });
    hledani_->setFocus();
    // Return in the search field opens the detail of the current row with focus already in the
    // note field.
    QTest::keyClick(hledani_, Qt::Key_Return);
    EXPECT_EQ(upravovana, QStringLiteral("Traktor"));
    EXPECT_TRUE(fokus_na_poznamce);

    // Show-all empties the search field and brings back all three rows.
    informace_->acVse->trigger();
    EXPECT_EQ(hledani_->text(), QString());
    EXPECT_EQ(nazvy().size(), 3);
}

TEST_F(Informace, NoteNeedsTitleAndTextWhileKeywordsOnlyWarn)
{
    QStringList nepovoleno, povoleno;
    QString klice_po_psani;
    // Registered before acPridat fires, because adding opens the detail dialog modally for a new
    // record.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        auto* klice = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scKlice")));
        // The keywords field drops the 'č' while typing but keeps the space, underscore and
        // digits, as checked after the dialog closes.
        napis(klice, QStringLiteral("dane č_2026"));
        klice_po_psani = klice->text();
        napis(qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scPopis"))), QStringLiteral("Daňové přiznání"));
        // With a title but no note, the only message is the note-required error, and saving is
        // disabled.
        nepovoleno = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_FALSE(dialog->acUlozit->isEnabled());
        klice->clear();
        dialog->validuj();
        auto* poznamka = qobject_cast<QPlainTextEdit*>(dialog->pole(QStringLiteral("scPoznamka")));
        ASSERT_NE(poznamka, nullptr);
        poznamka->setPlainText(QStringLiteral("Podat do 1. dubna.\nPřiložit výkazy."));
        // With the note filled and the keywords empty, only the keyword warning remains and saving
        // is allowed.
        povoleno = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(dialog->acUlozit->isEnabled());
        dialog->acUlozit->trigger();
    });
    informace_->acPridat->trigger();

    EXPECT_EQ(klice_po_psani, QStringLiteral("dane _2026"));
    EXPECT_EQ(nepovoleno, QStringList{QStringLiteral("Poznámka musí být vyplněna.")});
    EXPECT_EQ(povoleno, QStringList{QStringLiteral("Zadejte Klíčová slova pro zlepšení vyhledávání.")});
    // The saved row is found by its title, with the two-line note intact. The form then shows the
    // new record as its current one.
    QSqlQuery ulozeno(dm.dbData());
    ASSERT_TRUE(ulozeno.exec(QStringLiteral("SELECT POZNAMKA, KLICE FROM INFORMACE WHERE POPIS = 'Daňové přiznání'")));
    ASSERT_TRUE(ulozeno.next());
    EXPECT_EQ(ulozeno.value(0).toString(), QStringLiteral("Podat do 1. dubna.\nPřiložit výkazy."));
    EXPECT_EQ(informace_->aktualni_zaznam().value(QStringLiteral("POPIS")).toString(), QStringLiteral("Daňové přiznání"));
    EXPECT_EQ(informace_->scPoznamka->toPlainText(), QStringLiteral("Podat do 1. dubna.\nPřiložit výkazy."));
}

} // namespace
