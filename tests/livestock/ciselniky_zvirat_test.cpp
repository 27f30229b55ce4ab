/*
 * Tests for the animal code lists. A plain test covers the category helper functions. Fixture
 * tests drive an AgendaForm through its add action and answer the detail dialog it opens modally
 * through pri_modalnim_okne, which is registered before acPridat is triggered. The category card
 * test checks which fields show as the number and record kind change, then the stored KATEG row
 * and the list filters. The stable and partner test runs a table of typed values against the
 * validation messages and row counts expected.
 */
#include "livestock/ciselniky_zvirat.h"
#include "livestock/kategorie.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

TEST(Kategorie, AGroupHeadingKeepsNoSettingsAndAssetsNeedPerAnimalRecords)
{
    // Expected kategorie_ma_nastaveni results per number: 200 and 100 expect no settings, while 0,
    // 150 and 201 expect them.
    for (const auto& [cislo, nastaveni] : {std::pair{0, true}, std::pair{150, true}, std::pair{200, false},
                                           std::pair{201, true}, std::pair{100, false}})
        EXPECT_EQ(kategorie_ma_nastaveni(cislo), nastaveni) << cislo;
    // kategorie_s_himem is expected to be true for record kind 2 and false for kind 1.
    EXPECT_FALSE(kategorie_s_himem(1));
    EXPECT_TRUE(kategorie_s_himem(2));
}

namespace {

// Empty fixture: the open company and dm, used by the queries below, come from OtevrenaFirma.
class CiselnikyZvirat : public OtevrenaFirma {};

// Looks up a dialog field by object name and casts it to a line edit; qobject_cast yields null if
// the field is some other widget kind.
QLineEdit* radek(DetailDialog* d, const char* nazev)
{
    return qobject_cast<QLineEdit*>(d->pole(QString::fromLatin1(nazev)));
}

} // namespace

// The card of a category shows what its number and kind of records call for; switching the
// assets off hides their data without clearing them.
TEST_F(CiselnikyZvirat, TheCategoryCardShowsWhatItsNumberAndRecordsCallFor)
{
    AgendaForm agenda(kategorie());
    agenda.show();
    // Registered before acPridat is triggered at the end, because the dialog the add action opens
    // is modal and this handler runs inside it.
    pri_modalnim_okne([](QWidget* okno) {
        auto* d = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->text(QStringLiteral("scKteryRok")), QStringLiteral("1"));
        // isVisibleTo(d) judges visibility relative to the dialog, so the answer reflects the
        // field's own show/hide state under the dialog.
        const auto viditelne = [d](const char* nazev) { return d->pole(QString::fromLatin1(nazev))->isVisibleTo(d); };
        EXPECT_TRUE(viditelne("scSu"));
        EXPECT_FALSE(viditelne("scSkp"));
        auto* cislo = radek(d, "scCislo");
        // Cleared before typing so the typed digits replace the number already in the edit.
        cislo->clear();
        napis(cislo, QStringLiteral("200"));
        // With 200 typed scSu hides and with 201 it shows again, the same split
        // kategorie_ma_nastaveni gives above.
        EXPECT_FALSE(viditelne("scSu"));
        cislo->clear();
        napis(cislo, QStringLiteral("201"));
        EXPECT_TRUE(viditelne("scSu"));
        auto* evidence = qobject_cast<QComboBox*>(d->pole(QStringLiteral("scJakaEvidence")));
        // Record kind index 2 shows scSkp; switching back to index 1 hides it but keeps the typed
        // text, and that kept text is what gets saved.
        evidence->setCurrentIndex(2);
        EXPECT_TRUE(viditelne("scSkp"));
        napis(radek(d, "scSkp"), QStringLiteral("01.41"));
        evidence->setCurrentIndex(1);
        EXPECT_FALSE(viditelne("scSkp"));
        EXPECT_EQ(d->text(QStringLiteral("scSkp")), QStringLiteral("01.41"));
        napis(radek(d, "scNazev"), QStringLiteral("Dojnice"));
        d->acUlozit->trigger();
    });
    // Runs the handler above; once the trigger returns, the dialog has saved its row.
    agenda.acPridat->trigger();
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CISLO, NAZEV, JAKA_EVIDENCE, SKP, JE_UE, KTERY_ROK FROM KATEG")) && q.next());
    // The stored number is the last one typed, 201; JAKA_EVIDENCE is the final combo index 1; SKP
    // is the hidden but kept value.
    EXPECT_EQ(q.value(0).toInt(), 201);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Dojnice"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("01.41"));
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 1);
    // The number filter is exact, the name filter a substring in any case.
    napis(agenda.filtr(QStringLiteral("scCisloFiltr")), QStringLiteral("20"));
    // 20 is not 201, so the one row drops out.
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    agenda.filtr(QStringLiteral("scCisloFiltr"))->clear();
    napis(agenda.filtr(QStringLiteral("scNazevFiltr")), QStringLiteral("DOJ"));
    EXPECT_EQ(agenda.model()->rowCount(), 1);
}

TEST_F(CiselnikyZvirat, AStableAndAPartnerNeedTheirNumbersAndNames)
{
    // Each case pairs an agenda with the values typed into its fields and the messages expected in
    // scChyby. An empty message list means the save must succeed.
    const struct {
        PopisAgendy (*agenda)();
        QMap<QString, QString> pole;
        QStringList zpravy;
    } pripady[] = {
        {staje, {{"scStaj", "0"}, {"scNazev", " "}, {"scCisloUe", ""}},
         {"Zadejte číslo stáje.", "Zadejte název stáje.", "Zadejte číslo stáje pro ústřední evidenci."}},
        {staje, {{"scStaj", "3"}, {"scNazev", "Kravín"}, {"scCisloUe", "1234567890"}}, {}},
        {dodavatele_odberatele, {{"scDodOdb", ""}, {"scNazev", ""}}, {"Číslo musí být vyplněno.", "Název musí být vyplněn."}},
        {dodavatele_odberatele, {{"scDodOdb", "A1"}, {"scNazev", "Jatka"}}, {}},
    };
    for (const auto& p : pripady) {
        AgendaForm agenda(p.agenda());
        agenda.show();
        // Captured by reference so the comparison can run after the modal dialog has closed.
        QStringList zpravy;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* d = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(d, nullptr);
            for (auto it = p.pole.begin(); it != p.pole.end(); ++it) {
                auto* r = qobject_cast<QLineEdit*>(d->pole(it.key()));
                r->clear();
                napis(r, it.value());
            }
            // Read before leaving the dialog, so cases that save and cases that go back are
            // compared the same way.
            zpravy = d->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // With blocking messages the save action is disabled, so the dialog is left through
            // acZpet. The question the back action may ask is answered yes in advance.
            if (d->acUlozit->isEnabled()) {
                d->acUlozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                d->acZpet->trigger();
            }
        });
        agenda.acPridat->trigger();
        EXPECT_EQ(zpravy, p.zpravy);
        // A case without messages leaves exactly one row; a rejected case leaves none.
        EXPECT_EQ(agenda.model()->rowCount(), p.zpravy.isEmpty() ? 1 : 0);
    }
}
