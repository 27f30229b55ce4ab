/*
 * Tests the generic codebook window AgendaForm and its DetailDialog through the user's own
 * actions, keys and mouse clicks. Each test opens an agenda from a PopisAgendy description such as
 * strediska() or uctovy_rozvrh(). Rows are seeded and checked with raw SQL, so the results do not
 * rely on the model under test. Every modal window, whether the detail dialog, the TFDotaz
 * question, a file dialog, a message or the print preview, is handled by a callback registered
 * with pri_modalnim_okne before the action that opens it, because that action blocks until the
 * window closes. Besides adding, editing and deleting, the tests cover filtering, picking,
 * sorting, preview and export, column widths, and typing decimals and dates.
 */
#include "accounting/ciselniky.h"
#include "uzivatel.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "ui/export_mrizky.h"
#include "ui/pole_data.h"
#include "ui/tfdotaz.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QHeaderView>
#include <QTest>

namespace {

class Agenda : public OtevrenaFirma {
protected:
    // proved returns an empty string on success and the error text otherwise, so a failed insert
    // stops the test and shows the SQL.
    void vloz(const QString& sql) { ASSERT_EQ(proved(dm.dbData(), sql), QString()) << sql.toStdString(); }

    // The form is shown so that focus, key and mouse events reach its grid and filter fields.
    std::unique_ptr<AgendaForm> otevri(const PopisAgendy& popis)
    {
        auto agenda = std::make_unique<AgendaForm>(popis);
        agenda->show();
        return agenda;
    }

    // Collects one column's display texts for every model row, in the form the grid shows them,
    // such as padded numbers or formatted money.
    QStringList sloupec(AgendaForm& agenda, int sloupec)
    {
        QStringList hodnoty;
        for (int r = 0; r < agenda.model()->rowCount(); ++r)
            hodnoty << agenda.model()->index(r, sloupec).data().toString();
        return hodnoty;
    }

    // Flattens all rows of the result into one list, row by row. NULLs become invalid QVariants,
    // so expected lists can write QVariant() for an empty column.
    QVariantList hodnoty_db(const QString& sql)
    {
        QVariantList vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    // Fills the detail dialog's fields by name and saves it (or reads its messages).
    static void vypln(QWidget* okno, const QMap<QString, QString>& pole, QStringList* zpravy = nullptr, bool ulozit = true)
    {
        // Each field is cleared and then typed key by key through napis, so the dialog's checks
        // run as they would for a user.
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        for (auto it = pole.begin(); it != pole.end(); ++it) {
            auto* radek = qobject_cast<QLineEdit*>(dialog->pole(it.key()));
            ASSERT_NE(radek, nullptr) << it.key().toStdString();
            radek->clear();
            napis(radek, it.value());
        }
        // Messages are read before saving or going back, while the dialog still shows them.
        if (zpravy)
            *zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // When saving is disabled because of messages, or ulozit is false, the dialog is left
        // through acZpet instead, so refused input stores nothing.
        if (ulozit && dialog->acUlozit->isEnabled()) {
            dialog->acUlozit->trigger();
        } else {
            if (dialog->zmeneno())
                odpovez_pokud_se_pta(true); // going back from typed changes asks first
            dialog->acZpet->trigger();
        }
    }

    // Registers a handler for the next modal TFDotaz that presses Ano or Ne. It must be called
    // before the action that asks the question.
    static void odpovez(bool ano)
    {
        pri_modalnim_okne([ano](QWidget* okno) {
            auto* otazka = qobject_cast<TFDotaz*>(okno);
            ASSERT_NE(otazka, nullptr);
            (ano ? otazka->acAno : otazka->acNe)->trigger();
        });
    }
};

} // namespace

TEST_F(Agenda, FilterNarrowsTheListAndVseClearsIt)
{
    // Four centres. The last one's name holds a literal % and _ for the wildcard checks below.
    for (const char* radek : {"(GEN_ID(GEN1,1), 1, 'Správa')", "(GEN_ID(GEN1,1), 2, 'Rostlinná výroba')",
                              "(GEN_ID(GEN1,1), 3, 'Živočišná výroba')", "(GEN_ID(GEN1,1), 10, '100% dotace_A')"})
        vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES ") + QString::fromUtf8(radek));
    auto agenda = otevri(strediska());
    // STRED is shown padded to two digits.
    EXPECT_EQ(sloupec(*agenda, 0), (QStringList{"01", "02", "03", "10"}));
    EXPECT_FALSE(agenda->acVse->isVisible());

    // Filter fields are looked up by their object name.
    QLineEdit* nazev = agenda->filtr(QStringLiteral("scNazev"));
    // "výr" matches the two names that contain "výroba", and acVse appears once a filter is
    // active.
    napis(nazev, QStringLiteral("výr"));
    EXPECT_EQ(sloupec(*agenda, 1), (QStringList{"Rostlinná výroba", "Živočišná výroba"}));
    EXPECT_TRUE(agenda->acVse->isVisible());
    // The filters combine: the name filter "výr" together with centres from 3 leave only 03.
    napis(agenda->filtr(QStringLiteral("scStredOd")), QStringLiteral("3"));
    EXPECT_EQ(sloupec(*agenda, 0), (QStringList{"03"}));

    // acVse empties every filter field, shows all 4 rows again and hides itself.
    agenda->acVse->trigger();
    EXPECT_EQ(nazev->text(), QString());
    EXPECT_EQ(agenda->model()->rowCount(), 4);
    EXPECT_FALSE(agenda->acVse->isVisible());

    // "%" and "_" typed by the user match themselves, not any text.
    napis(nazev, QStringLiteral("0%"));
    EXPECT_EQ(sloupec(*agenda, 0), (QStringList{"10"}));
    agenda->acVse->trigger();
    napis(nazev, QStringLiteral("a_a"));
    EXPECT_EQ(agenda->model()->rowCount(), 0);
}

TEST_F(Agenda, AddEditAndDeleteThroughTheDetailDialog)
{
    auto agenda = otevri(strediska());
    // acPridat opens the detail dialog modally, so the filling callback has to be registered
    // first.
    pri_modalnim_okne([](QWidget* okno) { vypln(okno, {{"scStred", "7"}, {"scText", "Dílny"}}); });
    agenda->acPridat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT STRED, TEXT FROM STREDISKA"), (QVariantList{7, QStringLiteral("Dílny")}));
    EXPECT_EQ(agenda->aktualni_zaznam().value("TEXT").toString(), QStringLiteral("Dílny"));

    // Leading, trailing and repeated surrounding spaces are trimmed before saving.
    pri_modalnim_okne([](QWidget* okno) { vypln(okno, {{"scText", "  Dílna a sklad "}}); });
    agenda->acOpravit->trigger();
    EXPECT_EQ(hodnoty_db("SELECT STRED, TEXT FROM STREDISKA"), (QVariantList{7, QStringLiteral("Dílna a sklad")}));

    QStringList zpravy;
    // Both required fields are empty, so two messages appear in this order, saving stays disabled,
    // and vypln leaves through acZpet.
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scStred", ""}, {"scText", ""}}, &zpravy); });
    agenda->acPridat->trigger();
    EXPECT_EQ(zpravy, (QStringList{"Středisko musí být vyplněno.", "Název musí být vyplněn."}));
    // A character the database cannot hold is named while typing, and nothing is stored.
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scStred", "8"}, {"scText", "Sklad ✓ 漢"}}, &zpravy); });
    agenda->acPridat->trigger();
    // The message lists only the unstorable characters, without the space between them.
    EXPECT_EQ(zpravy, (QStringList{"Název obsahuje znaky, které nelze uložit: ✓漢"}));
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM STREDISKA"), (QVariantList{1}));

    // Answering No keeps the row. The Delete key on the grid then asks the same question as
    // acSmazat, and Yes removes the row.
    odpovez(false);
    agenda->acSmazat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM STREDISKA"), (QVariantList{1}));
    odpovez(true);
    QTest::keyClick(agenda->mrizka(), Qt::Key_Delete);
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM STREDISKA"), (QVariantList{0}));
    // With no row left, acOpravit is disabled.
    EXPECT_FALSE(agenda->acOpravit->isEnabled());
}

TEST_F(Agenda, AccountPairsMustBeUniqueWhenAddingAndEditing)
{
    vloz("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (GEN_ID(GEN1,1), 311, 0, 'Odběratelé', 'AKT', 0)");
    vloz("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (GEN_ID(GEN1,1), 321, 0, 'Dodavatelé', 'PAS', 0)");
    auto agenda = otevri(uctovy_rozvrh());
    QStringList zpravy;
    // 311/0 already exists, so adding it again is refused with a message.
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scSu", "311"}, {"scAu", "0"}, {"scNazev", "Nový"}}, &zpravy); });
    agenda->acPridat->trigger();
    EXPECT_EQ(zpravy, QStringList{"Kombinace SU a AU již existuje."});

    // SU 0 and a blank name give two messages, the name's first.
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scSu", "0"}, {"scNazev", " "}}, &zpravy); });
    agenda->acPridat->trigger();
    EXPECT_EQ(zpravy, (QStringList{"Zadejte název.", "SU nesmí být nulové nebo prázdné."}));

    // Editing 311/0 unchanged saves; moving it onto 321/0 does not.
    agenda->skoc_na_zaznam(hodnoty_db("SELECT ID FROM OSNOVA WHERE SU = 311").value(0).toInt());
    // Changing only the name keeps 311/0, which passes the uniqueness check because the edited
    // record itself is not counted.
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scNazev", "Odběratelé tuzemští"}}, &zpravy); });
    agenda->acOpravit->trigger();
    EXPECT_TRUE(zpravy.isEmpty());
    EXPECT_EQ(hodnoty_db("SELECT NAZEV FROM OSNOVA WHERE SU = 311"), (QVariantList{QStringLiteral("Odběratelé tuzemští")}));
    pri_modalnim_okne([&](QWidget* okno) { vypln(okno, {{"scSu", "321"}}, &zpravy); });
    agenda->acOpravit->trigger();
    // Moving the record onto the existing 321/0 is refused. This message's wording differs from
    // the one shown when adding.
    EXPECT_EQ(zpravy, QStringList{"Kombinace SU, AU již existuje."});
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM OSNOVA WHERE SU = 321"), (QVariantList{1}));
}

TEST_F(Agenda, EmptyCoordinatesAreNullAndAnEmptyPerformanceIsZero)
{
    // Account 211 exists so that it can be entered on the Dal side below.
    vloz("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (GEN_ID(GEN1,1), 211, 0, 'Pokladna', 'AKT', 1)");
    auto korelace = otevri(souvztaznosti());
    pri_modalnim_okne([](QWidget* okno) {
        // A SU of 0 on the MD side means no coordinate and is stored as NULL. "1 250,5", with a
        // space as thousands separator and a decimal comma, is stored as 1250.5.
        vypln(okno, {{"scPodvojnost", "12"}, {"scMdSu", "0"}, {"scDalSu", "211"}, {"scText", "Tržba"}, {"scKcs", "1 250,5"}});
    });
    korelace->acPridat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT PODVOJNOST, SU_MD, AU_MD, SU_D, TEXT, KCS FROM SOUVZTAZ"),
              (QVariantList{12, QVariant(), QVariant(), 211, QStringLiteral("Tržba"), 1250.5}));
    // Column 10 shows the amount with a non-breaking space between thousands and two decimals.
    EXPECT_EQ(korelace->model()->index(0, 10).data().toString(), QStringLiteral("1\u00A0250,50"));
    EXPECT_EQ(korelace->model()->index(0, 1).data().toString(), QString()); // no coordinate, not 0

    auto vykony = otevri(povolene_vykony());
    // The performance number is left empty and is stored as 0. The centre list is stored exactly
    // as typed.
    pri_modalnim_okne([](QWidget* okno) { vypln(okno, {{"scText", "Orba"}, {"scStrediska", "1,3-5"}}); });
    vykony->acPridat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT VYKON, TEXT, STREDISKA FROM VYKONY"),
              (QVariantList{0, QStringLiteral("Orba"), QStringLiteral("1,3-5")}));
}

TEST_F(Agenda, PickerReturnsTheCurrentRow)
{
    vloz("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1,1), 1, 'Správa')");
    vloz("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1,1), 2, 'Dílny')");
    // vyber shows the agenda in a modal window with acVybrat visible. Down moves from the first
    // row to the second, and Return picks it.
    pri_modalnim_okne([](QWidget* okno) {
        auto* agenda = okno->findChild<AgendaForm*>();
        ASSERT_NE(agenda, nullptr);
        EXPECT_TRUE(agenda->acVybrat->isVisible());
        QTest::keyClick(agenda->mrizka(), Qt::Key_Down);
        QTest::keyClick(agenda->mrizka(), Qt::Key_Return);
    });
    // The picked record is returned, here centre 2.
    const auto vybrane = AgendaForm::vyber(strediska(), nullptr);
    ASSERT_TRUE(vybrane.has_value());
    EXPECT_EQ(vybrane->value("STRED").toInt(), 2);

    // Leaving the picker through acZpet returns no value.
    pri_modalnim_okne([](QWidget* okno) { okno->findChild<AgendaForm*>()->acZpet->trigger(); });
    EXPECT_FALSE(AgendaForm::vyber(strediska(), nullptr).has_value());
}

TEST_F(Agenda, DeletingReturnsToThePreviousRowOrTheFirst)
{
    for (int i = 1; i <= 4; ++i)
        vloz(QStringLiteral("INSERT INTO KALK_JED (ID, CISLO, TEXT) VALUES (GEN_ID(GEN1,1), %1, 'J%1')").arg(i));
    auto agenda = otevri(kalkulacni_jednotky());
    // The current row is row 2, unit 3. After it is deleted, the previous row, unit 2, becomes
    // current.
    agenda->skoc_na_zaznam(agenda->model()->hodnota(2, "ID").toInt());
    odpovez(true);
    agenda->acSmazat->trigger();
    EXPECT_EQ(agenda->aktualni_zaznam().value("CISLO").toInt(), 2);
    // Deleting the first row, unit 1, leaves no previous row, so the new first row, unit 2,
    // becomes current at row 0.
    agenda->skoc_na_zaznam(agenda->model()->hodnota(0, "ID").toInt());
    odpovez(true);
    agenda->acSmazat->trigger();
    EXPECT_EQ(agenda->aktualni_zaznam().value("CISLO").toInt(), 2);
    EXPECT_EQ(agenda->mrizka()->currentIndex().row(), 0);
    // The unit filter's default "0" lists every unit.
    EXPECT_EQ(agenda->filtr("scCisloFiltr")->text(), QStringLiteral("0"));
    // Of the 4 units, 2 remain, all listed under the default filter.
    EXPECT_EQ(agenda->model()->rowCount(), 2);
}

TEST_F(Agenda, EveryCodebookAddsEditsAndDeletesThroughItsDialog)
{
    const struct {
        // Each case names the codebook's description function, the fields typed when adding and
        // when editing, and a query with its expected row. Fields left untyped keep the dialog's
        // defaults, such as AKTIVNI 'AKT' and PRIZNANI 1 in the chart of accounts.
        PopisAgendy (*popis)();
        QMap<QString, QString> pridat;
        QMap<QString, QString> opravit;
        const char* kontrola; // the edited row as the table holds it
        QVariantList ocekavane;
    } pripady[] = {
        {uctovy_rozvrh, {{"scSu", "604"}, {"scAu", "1"}, {"scNazev", "Tržby za zboží"}}, {{"scStrediska", "1-3"}},
         "SELECT SU, AU, NAZEV, AKTIVNI, PRIZNANI, STREDISKA FROM OSNOVA",
         {604, 1, QStringLiteral("Tržby za zboží"), QStringLiteral("AKT"), 1, QStringLiteral("1-3")}},
        {strediska, {{"scStred", "4"}, {"scText", "Sklad"}}, {{"scStred", "5"}}, "SELECT STRED, TEXT FROM STREDISKA",
         {5, QStringLiteral("Sklad")}},
        {povolene_vykony, {{"scVykon", "110"}, {"scText", "Orba"}}, {{"scText", "Podmítka"}},
         "SELECT VYKON, TEXT, STREDISKA FROM VYKONY", {110, QStringLiteral("Podmítka"), QString()}},
        {kalkulacni_jednotky, {{"scCislo", "12"}, {"scText", "Hektar"}}, {{"scCislo", "13"}}, "SELECT CISLO, TEXT FROM KALK_JED",
         {13, QStringLiteral("Hektar")}},
        {predsazovane_texty, {{"scMdSu", "501"}, {"scDalSu", "112"}, {"scText", "Spotřeba materiálu"}}, {{"scMdAu", "3"}},
         "SELECT MD_SU, MD_AU, MD_ST, DAL_SU, TEXT FROM TEXTY", {501, 3, QVariant(), 112, QStringLiteral("Spotřeba materiálu")}},
        {souvztaznosti, {{"scPodvojnost", "7"}, {"scText", "Nájem"}}, {{"scKcs", "99,999"}},
         "SELECT PODVOJNOST, TEXT, KCS FROM SOUVZTAZ", {7, QStringLiteral("Nájem"), 100.0}}, // the column keeps haléře
    };
    // For each codebook: add one row, edit it by pressing Return on the grid, check the stored
    // row, then delete it with Yes.
    for (const auto& p : pripady) {
        const PopisAgendy popis = p.popis();
        auto agenda = otevri(popis);
        pri_modalnim_okne([&](QWidget* okno) { vypln(okno, p.pridat); });
        agenda->acPridat->trigger();
        ASSERT_EQ(agenda->model()->rowCount(), 1) << popis.trida.toStdString();
        // Docked in the main window, Enter edits (there is no picking there).
        agenda->acVybrat->setVisible(false);
        pri_modalnim_okne([&](QWidget* okno) { vypln(okno, p.opravit); });
        QTest::keyClick(agenda->mrizka(), Qt::Key_Return);
        EXPECT_EQ(hodnoty_db(QString::fromLatin1(p.kontrola)), p.ocekavane) << popis.trida.toStdString();
        odpovez(true);
        agenda->acSmazat->trigger();
        EXPECT_EQ(agenda->model()->rowCount(), 0) << popis.trida.toStdString();
    }
}

TEST_F(Agenda, ClickingAColumnTitleSortsByItBothWays)
{
    // Three centres whose names are not in alphabetical order by STRED.
    for (const char* radek : {"(GEN_ID(GEN1,1), 1, 'Cukrovar')", "(GEN_ID(GEN1,1), 2, 'Agro')", "(GEN_ID(GEN1,1), 3, 'Beta')"})
        vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES ") + QString::fromUtf8(radek));
    auto agenda = otevri(strediska());
    // Making Beta current before sorting shows that the current record follows the sort instead of
    // staying at the same row.
    agenda->skoc_na_zaznam(agenda->model()->hodnota(2, "ID").toInt());
    QHeaderView* hlavicka = agenda->mrizka()->horizontalHeader();
    // The click lands 10 pixels into the visible start of column 1's header section, at half the
    // header's height.
    const QPoint nazev(hlavicka->sectionViewportPosition(1) + 10, hlavicka->height() / 2);
    QTest::mouseClick(hlavicka->viewport(), Qt::LeftButton, {}, nazev);
    // The first click sorts in ascending order and Beta stays current. The second click reverses
    // the order.
    EXPECT_EQ(sloupec(*agenda, 1), (QStringList{"Agro", "Beta", "Cukrovar"}));
    EXPECT_EQ(agenda->aktualni_zaznam().value("TEXT").toString(), QStringLiteral("Beta"));
    QTest::mouseClick(hlavicka->viewport(), Qt::LeftButton, {}, nazev);
    EXPECT_EQ(sloupec(*agenda, 1), (QStringList{"Cukrovar", "Beta", "Agro"}));
}

TEST_F(Agenda, PreviewComesBackToTheRowItLeftAlsoWhenTheTemplateIsMissing)
{
    // Fixed IDs let skoc_na_zaznam(2) select a known record.
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (1, 1, 'Rostlinná výroba')"));
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (2, 2, 'Živočišná výroba')"));
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (3, 3, 'Správa')"));
    const struct {
        const char* sablona;
        const char* okno; // class of the window the user then sees
    } pripady[] = {{"uc_strediska", "QPrintPreviewDialog"}, {"neexistujici_sestava", "QMessageBox"}};
    // An existing template opens a print preview. A missing one opens a message naming the
    // template. In both cases the same record is current afterwards, and the grid's updates are
    // enabled again.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.sablona);
        PopisAgendy popis = strediska();
        popis.sablona = QString::fromLatin1(p.sablona);
        auto agenda = otevri(popis);
        agenda->skoc_na_zaznam(2);
        QString trida, text;
        pri_modalnim_okne([&](QWidget* okno) {
            trida = QString::fromLatin1(okno->metaObject()->className());
            if (auto* zprava = qobject_cast<QMessageBox*>(okno))
                text = zprava->text();
            okno->close();
        });
        agenda->acNahled->trigger();
        EXPECT_EQ(trida, QString::fromLatin1(p.okno));
        if (trida == QLatin1String("QMessageBox")) {
            EXPECT_TRUE(text.contains(QLatin1String("neexistujici_sestava"))) << text.toStdString();
        }
        EXPECT_EQ(agenda->aktualni_id(), 2);
        EXPECT_TRUE(agenda->mrizka()->updatesEnabled());
    }
}

TEST_F(Agenda, ClosingTheCompanyEmptiesTheListItShows)
{
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (1, 1, 'Rostlinná výroba')"));
    auto agenda = otevri(strediska());
    ASSERT_EQ(agenda->model()->rowCount(), 1);
    // Closing the database empties the model and disables editing and deleting.
    dm.zavri_databazi();
    EXPECT_EQ(agenda->model()->rowCount(), 0);
    EXPECT_FALSE(agenda->acOpravit->isEnabled());
    EXPECT_FALSE(agenda->acSmazat->isEnabled());
}

TEST_F(Agenda, PreviewSavesThePagesOrTheListAsAFile)
{
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (1, 1, 'Rostlinná výroba')"));
    auto agenda = otevri(strediska());
    const struct {
        const char* akce;
        const char* soubor; // as the user types it: a name without its suffix gets one
        const char* ulozeno;
        QByteArray zacatek;
    } pripady[] = {{"acUlozitPdf", "strediska.pdf", "strediska.pdf", "%PDF"},
                   {"acExportXlsx", "strediska", "strediska.xlsx", "PK"},
                   {"acExportCsv", "strediska.csv", "strediska.csv", ""}};
    // Three nested handlers, each registered just before the step that opens its window: the
    // preview's, then the file dialog's, then the report message's. The innermost one keeps the
    // message text so that it can be shown if the file is missing.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.akce);
        const QString cesta = domov.cesta(QString::fromLatin1(p.soubor));
        QString zprava;
        pri_modalnim_okne([&](QWidget* nahled) {
            auto* akce = nahled->findChild<QAction*>(QString::fromLatin1(p.akce));
            ASSERT_NE(akce, nullptr);
            pri_modalnim_okne([&](QWidget* okno) {
                auto* dialog = qobject_cast<QFileDialog*>(okno);
                ASSERT_NE(dialog, nullptr);
                pri_modalnim_okne([&](QWidget* hlaseni) {
                    zprava = qobject_cast<QMessageBox*>(hlaseni) ? static_cast<QMessageBox*>(hlaseni)->text() : QString();
                    hlaseni->close();
                });
                // A name typed without a suffix, such as "strediska", is expected to be saved with
                // the .xlsx suffix.
                dialog->selectFile(cesta);
                QMetaObject::invokeMethod(dialog, "accept");
            });
            akce->trigger();
            nahled->close();
        });
        agenda->acNahled->trigger();
        QFile soubor(domov.cesta(QString::fromLatin1(p.ulozeno)));
        ASSERT_TRUE(soubor.open(QIODevice::ReadOnly)) << zprava.toStdString();
        const QByteArray obsah = soubor.readAll();
        // A PDF starts with "%PDF" and an XLSX, a zip archive, with "PK". CSV has no fixed start,
        // so an empty prefix always passes.
        EXPECT_TRUE(obsah.startsWith(p.zacatek));
        EXPECT_TRUE(zprava.startsWith(QStringLiteral("Uloženo do souboru"))) << zprava.toStdString();
        if (QLatin1String(p.akce) == QLatin1String("acExportCsv")) {
            // The CSV text is expected in a single-byte Windows code page, not in UTF-8.
            EXPECT_TRUE(obsah.contains("Rostlinn\xe1 v\xfdroba")) << "in the Windows code page";
        }
    }
}

TEST_F(Agenda, RangesReadAsOneCaptionAndALowerBoundAloneMeansOneAccount)
{
    // Four accounts, two of them under SU 311.
    for (const char* radek : {"311, 0, 'Odběratelé'", "311, 1, 'Odběratelé EU'", "321, 0, 'Dodavatelé'", "604, 0, 'Tržby'"})
        vloz(QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (GEN_ID(GEN1,1), %1, 'AKT', 0)")
                 .arg(QString::fromUtf8(radek)));
    auto agenda = otevri(uctovy_rozvrh());
    QStringList popisky;
    // Only captions attached to an input through a buddy are counted, so each range shows one
    // caption for its two bounds.
    for (const QLabel* popisek : agenda->pnFiltr->findChildren<QLabel*>())
        if (popisek->buddy())
            popisky << popisek->text();
    EXPECT_EQ(popisky, (QStringList{"Název", "SU od-do", "AU od-do"}));

    QLineEdit* od = agenda->filtr(QStringLiteral("scSuOd"));
    // Return with only the lower bound filled copies it into the upper bound. 311 then lists just
    // 311/0 and 311/1.
    napis(od, QStringLiteral("311"));
    QTest::keyClick(od, Qt::Key_Return);
    EXPECT_EQ(agenda->filtr(QStringLiteral("scSuDo"))->text(), QStringLiteral("311"));
    EXPECT_EQ(sloupec(*agenda, 2), (QStringList{"Odběratelé", "Odběratelé EU"}));
    EXPECT_EQ(agenda->popis_filtru(), QStringLiteral("SU od-do „311–311“"));
}

TEST_F(Agenda, ColumnsWithoutAWidthTakeItFromTheSchemaAndHiddenOnesStayInTheModel)
{
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (5, 1, 'Správa')"));
    PopisAgendy popis = strediska();
    // The last column stretches over the rest of the grid.
    popis.sloupce = {skryty_sloupec("ID", "Identifikace"), sloupec_agendy("TEXT", "Název"),
                     sloupec_agendy("STRED", "Středisko", 70), sloupec_agendy("STRED", "Konec", 50)};
    auto agenda = otevri(popis);
    EXPECT_EQ(agenda->mrizka()->columnWidth(1), sirka_sloupce(20)); // VARCHAR(20)
    EXPECT_EQ(agenda->mrizka()->columnWidth(2), 70);
    // The hidden ID column stays in the model with its caption and data.
    EXPECT_TRUE(agenda->mrizka()->isColumnHidden(0));
    EXPECT_EQ(agenda->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Identifikace"));
    EXPECT_EQ(agenda->model()->index(0, 0).data().toString(), QStringLiteral("5"));

    const struct {
        int znaku, sirka;
    } sirky[] = {{0, 80}, {1, 40}, {20, 152}, {1000, 320}};
    for (const auto& s : sirky)
        EXPECT_EQ(sirka_sloupce(s.znaku), s.sirka) << s.znaku;
}

TEST_F(Agenda, StandardActionsExplainThemselvesAndDialogsShowTheirLines)
{
    auto agenda = otevri(strediska());
    // Each standard action's tooltip text.
    const std::pair<QAction*, const char*> napovedy[] = {
        {agenda->acPridat, "Přidat nový záznam"},
        {agenda->acOpravit, "Opravit existující záznam"},
        {agenda->acSmazat, "Smazat záznam"},
        {agenda->acObnovit, "Obnovit zobrazení v počítačové síti"},
        {agenda->acVse, "Zrušení filtru, zobrazení všech záznamů"},
        {agenda->acVybrat, "Přenést záznam do druhé agendy"}};
    for (const auto& [akce, napoveda] : napovedy)
        EXPECT_EQ(akce->toolTip(), QString::fromUtf8(napoveda)) << akce->objectName().toStdString();

    const struct {
        PopisAgendy (*popis)();
        const char* nazev;
        const char* text;
    } radky[] = {{predsazovane_texty, "lbPoKombinaci", "Po kombinaci hodnot"},
                 {souvztaznosti, "lbDosadit", "do účetního předpisu, dosadit následující hodnoty"}};
    for (const auto& r : radky) {
        // The detail dialog is created without a parent and owned by the unique_ptr.
        std::unique_ptr<DetailDialog> dialog(r.popis().detail(nullptr));
        auto* radek = dialog->findChild<QLabel*>(QString::fromLatin1(r.nazev));
        ASSERT_NE(radek, nullptr) << r.nazev;
        EXPECT_EQ(radek->text(), QString::fromUtf8(r.text));
        // hodnoty has no entry under an empty name, so the caption lines are not stored as values.
        EXPECT_FALSE(dialog->hodnoty().contains(QString())) << "a line stores nothing";
    }
}

TEST_F(Agenda, GridExportAsksForACsvFileInTheOutputsFolder)
{
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (1, 1, 'Správa')"));
    auto agenda = otevri(strediska());
    QString slozka, filtr, pripona, zprava;
    // The handler records the file dialog's starting folder, name filters and default suffix, then
    // chooses "strediska" without a suffix and accepts. A nested handler catches the report
    // message.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<QFileDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        slozka = dialog->directory().absolutePath();
        filtr = dialog->nameFilters().join(QLatin1Char('|'));
        pripona = dialog->defaultSuffix();
        pri_modalnim_okne([&](QWidget* hlaseni) {
            zprava = qobject_cast<QMessageBox*>(hlaseni) ? static_cast<QMessageBox*>(hlaseni)->text() : QString();
            hlaseni->close();
        });
        dialog->selectFile(QDir(dm.dir_vystupy).filePath(QStringLiteral("strediska")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The arguments are the grid, the proposed file name, the ';' separator, the message shown
    // when done, a flag and the '"' quote character.
    ASSERT_TRUE(export_mrizky(agenda->mrizka(), QStringLiteral("seznam.CSV"), QLatin1Char(';'), QStringLiteral("Hotovo."),
                              true, QLatin1Char('"'))
                    .ok());
    EXPECT_EQ(slozka, QDir(dm.dir_vystupy).absolutePath());
    EXPECT_EQ(filtr, QStringLiteral("Soubor CSV (text s oddělovačem) (*.CSV *.csv)"));
    EXPECT_EQ(pripona, QStringLiteral("CSV"));
    EXPECT_EQ(zprava, QStringLiteral("Hotovo."));
    // The default suffix is added in upper case, and the file is written in a single-byte code
    // page.
    QFile soubor(QDir(dm.dir_vystupy).filePath(QStringLiteral("strediska.CSV")));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    EXPECT_TRUE(soubor.readAll().contains("Spr\xe1va"));
}

namespace {

// A card with one field of each kind whose typing the framework owns.
std::unique_ptr<DetailDialog> karta_poli()
{
    PoleDetailu hodiny = pole_detailu("HOD", "scHod", "Hodin", PoleDetailu::Druh::Desetinne, 3);
    hodiny.desetinnych = 2;
    auto dialog = std::make_unique<DetailDialog>(
        QStringLiteral("TFKarta"), QStringLiteral("Karta"),
        QList<PoleDetailu>{pole_detailu("DATUM", "scDatum", "Datum", PoleDetailu::Druh::Datum), hodiny,
                           pole_detailu("NAZEV", "scNazev", "Název", PoleDetailu::Druh::Text, 20)});
    // nastav_vychozi fills the new record's defaults. For example, the date takes dm.ucetni_datum,
    // as a later test shows.
    dialog->nastav_vychozi();
    dialog->show();
    // Leaving a field finishes its editing only in the active window.
    QApplication::setActiveWindow(dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
}

} // namespace

TEST_F(Agenda, DecimalsTakeTheCommaOrThePointAndShowTheComma)
{
    const struct {
        const char* napsano;
        const char* zobrazeno;
        QVariant ulozeno;
    } pripady[] = {
        {"3.25", "3,25", 3.25},
        {"3,25", "3,25", 3.25},
        {"12", "12", 12.0},
        {"3a.2x5", "3,25", 3.25}, // letters are refused as typed
        {"3.2.5", "3,25", 3.25},  // a second separator too
    };
    for (const auto& p : pripady) {
        auto dialog = karta_poli();
        auto* hod = qobject_cast<QLineEdit*>(dialog->pole("scHod"));
        // Tab leaves the field, which finishes its editing and rewrites its text in the displayed
        // form.
        hod->setFocus();
        hod->clear();
        napis(hod, QString::fromLatin1(p.napsano));
        QTest::keyClick(hod, Qt::Key_Tab);
        EXPECT_EQ(hod->text(), QString::fromLatin1(p.zobrazeno)) << p.napsano;
        EXPECT_EQ(dialog->hodnoty().value("HOD"), p.ulozeno) << p.napsano;
    }
}

TEST_F(Agenda, DatesAreTypedInAnyCommonFormOrPickedAndImpossibleOnesAreRefused)
{
    const struct {
        const char* napsano;
        QDate datum;
        const char* zprava;
    } pripady[] = {
        {"1.6.2023", QDate(2023, 6, 1), nullptr},
        {"01.06.2023", QDate(2023, 6, 1), nullptr},
        {"1.6.23", QDate(2023, 6, 1), nullptr},
        {"29.2.2024", QDate(2024, 2, 29), nullptr},
        {"31.2.2023", QDate(), "Datum: datum „31.2.2023“ neexistuje."},
        {"1.13.2023", QDate(), "Datum: datum „1.13.2023“ neexistuje."},
        {"", QDate(), "Datum: datum musí být zadáno."},
    };
    for (const auto& p : pripady) {
        auto dialog = karta_poli();
        auto* datum = qobject_cast<PoleData*>(dialog->pole("scDatum"));
        ASSERT_NE(datum, nullptr);
        datum->setFocus();
        // Selecting everything and pressing Delete empties the field before the new text is typed.
        datum->selectAll();
        QTest::keyClick(datum, Qt::Key_Delete);
        napis(datum, QString::fromLatin1(p.napsano));
        QTest::keyClick(datum, Qt::Key_Tab); // one Tab leaves the field
        // Focus always moves on to the next field, even after an impossible date.
        EXPECT_EQ(dialog->focusWidget(), dialog->pole("scHod")) << p.napsano;
        EXPECT_EQ(dialog->hodnoty().value("DATUM").toDate(), p.datum) << p.napsano;
        // A refused or empty date gives a message prefixed with the field's caption and disables
        // saving. An accepted one is rewritten as d.M.yyyy, so "01.06.2023" becomes "1.6.2023" and
        // "1.6.23" is read as 2023.
        if (p.zprava) {
            EXPECT_EQ(dialog->scChyby->toPlainText(), QString::fromUtf8(p.zprava)) << p.napsano;
            EXPECT_FALSE(dialog->acUlozit->isEnabled()) << p.napsano;
        } else {
            EXPECT_EQ(datum->text(), p.datum.toString(QStringLiteral("d.M.yyyy"))) << p.napsano;
            EXPECT_TRUE(dialog->acUlozit->isEnabled()) << p.napsano;
        }
    }

    auto dialog = karta_poli();
    auto* datum = qobject_cast<PoleData*>(dialog->pole("scDatum"));
    datum->setFocus();
    // Alt+Down opens the calendar. Return on its day view takes the selected date and closes the
    // calendar.
    QTest::keyClick(datum, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(datum->kalendar()->isVisible());
    datum->kalendar()->setSelectedDate(QDate(2023, 7, 14));
    QTest::keyClick(datum->kalendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    EXPECT_FALSE(datum->kalendar()->isVisible());
    EXPECT_EQ(dialog->hodnoty().value("DATUM").toDate(), QDate(2023, 7, 14));
}

TEST_F(Agenda, NewRecordsTakeTheWorkingDate)
{
    // The working date set here is what a new card's date takes and what pracovni_datum returns.
    dm.ucetni_datum = QDate(2019, 12, 31);
    auto dialog = karta_poli();
    EXPECT_EQ(dialog->text("scDatum"), QStringLiteral("31.12.2019"));
    EXPECT_EQ(dialog->hodnoty().value("DATUM").toDate(), QDate(2019, 12, 31));
    EXPECT_EQ(pracovni_datum(), QDate(2019, 12, 31));
}

TEST_F(Agenda, EscAsksBeforeThrowingChangesAwayAndTheDialogKeepsItsSize)
{
    auto dialog = karta_poli();
    // Nothing was typed, so Escape closes the card at once without asking.
    QTest::keyClick(dialog->pole("scNazev"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "nothing changed: closes at once";

    dialog = karta_poli();
    // The size is taken before any message is shown, so showing scChyby must not resize the
    // dialog.
    const QSize velikost = dialog->size();
    auto* datum = qobject_cast<QLineEdit*>(dialog->pole("scDatum"));
    datum->setFocus();
    QTest::keyClick(datum, Qt::Key_Backspace); // a message appears
    ASSERT_TRUE(dialog->scChyby->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->size(), velikost);

    QString otazka;
    // First No keeps the changed card open, then Yes closes it. Both times the same question is
    // asked.
    for (const bool zahodit : {false, true}) {
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dotaz = qobject_cast<TFDotaz*>(okno);
            ASSERT_NE(dotaz, nullptr);
            otazka = dotaz->findChild<QLabel*>()->text();
            (zahodit ? dotaz->acAno : dotaz->acNe)->trigger();
        });
        QTest::keyClick(dialog->pole("scNazev"), Qt::Key_Escape);
        EXPECT_EQ(otazka, QStringLiteral("Zahodit provedené změny?"));
        EXPECT_EQ(dialog->isVisible(), !zahodit);
    }
}

TEST_F(Agenda, AccountsKeepTheirLeadingZerosAndCountsTakeTheirPluralForm)
{
    // Account 12/1 with PRIZNANI 1.
    vloz(QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (1, 12, 1, 'Software', 'AKT', 1)"));
    vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (1, 1, 'Správa')"));
    auto rozvrh = otevri(uctovy_rozvrh());
    // SU and AU are padded to three digits and STRED to two. PRIZNANI 1 is shown as "Ano".
    EXPECT_EQ(sloupec(*rozvrh, 0), QStringList{"012"});
    EXPECT_EQ(sloupec(*rozvrh, 1), QStringList{"001"});
    EXPECT_EQ(sloupec(*rozvrh, 4).value(0).trimmed(), QStringLiteral("Ano"));
    QString su, au;
    // The edit dialog shows the same padded values and is left through acZpet.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        su = dialog->text("scSu");
        au = dialog->text("scAu");
        dialog->acZpet->trigger();
    });
    rozvrh->acOpravit->trigger();
    EXPECT_EQ(su, QStringLiteral("012"));
    EXPECT_EQ(au, QStringLiteral("001"));

    auto strediska_ = otevri(strediska());
    EXPECT_EQ(sloupec(*strediska_, 0), QStringList{"01"});

    const struct {
        int radku;
        const char* pocet;
    } pripady[] = {{1, "1 záznam"}, {3, "3 záznamy"}, {5, "5 záznamů"}};
    // id tracks the highest inserted ID. Each case inserts rows until the table holds that case's
    // count, starting from the one centre already present.
    int id = 1;
    for (const auto& p : pripady) {
        while (id < p.radku)
            vloz(QStringLiteral("INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (%1, %1, 'S')").arg(++id));
        PopisAgendy pocitane = strediska();
        // pocet_z names the table to count. spocitej_zaznamy writes the count with its word form
        // into lbPocetZaznamu.
        pocitane.pocet_z = QStringLiteral("STREDISKA");
        auto agenda = otevri(pocitane);
        agenda->spocitej_zaznamy();
        EXPECT_EQ(agenda->findChild<QLabel*>(QStringLiteral("lbPocetZaznamu"))->text(), QString::fromUtf8(p.pocet));
    }
}
