/*
 * Tests the matrix that assigns an account to each pair of a stock group and a movement, covering
 * five things: the text of one cell read both ways, loading from PRED_ZAS and saving back,
 * refusing a matrix with errors, and the TForm120 grid that edits it. The fixture fills the
 * codebooks with groups 1 and 2, movements 10 and 60, and a small chart of accounts. Each test
 * stores its own cells through predpis before nacti_predpis loads them. ulozeno and idcka read
 * PRED_ZAS back, so a test can compare the rows from before and after uloz_predpis and can tell
 * rewritten rows by their IDs.
 */
#include "accounting/predpis_zasob.h"
#include "accounting/tform120.h"
#include "otevrena_firma.h"
#include "uzivatel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

// What a cell shows reads back as the same account, leading zeros included.
TEST(PredpisZasobText, ACellReadsBackAsItsAccount)
{
    // The fields are plati, su, au and nj, in that order. With sub-account and unit both zero,
    // only the synthetic account is shown: 12 becomes "012".
    EXPECT_EQ(text_bunky({true, 12, 0, 0}), QStringLiteral("012"));
    // A nonzero sub-account and unit are added as "/au,nj", so 504, 12, 1 gives "504/12,1".
    EXPECT_EQ(text_bunky({true, 504, 12, 1}), QStringLiteral("504/12,1"));
    // Round trip: the text made from 12, 5, 2 is parsed back, and the leading zero must not change
    // the account.
    const PredpisUctu zpet = predpis_na_cisla(text_bunky({true, 12, 5, 2}), true);
    EXPECT_TRUE(zpet.plati);
    EXPECT_EQ(std::tuple(zpet.su, zpet.au, zpet.nj), std::tuple(12, 5, 2));
}

namespace {

class PredpisZasob : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // These groups and movements become the matrix's rows and columns; group 7, used later, is
        // left out of SKUPINY on purpose.
        for (const auto& [skupina, nazev] : {std::pair{1, "Materiál"}, std::pair{2, "Zboží"}})
            vloz(QStringLiteral("SKUPINY"), {{QStringLiteral("SKUPINA"), skupina}, {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}});
        for (const auto& [pohyb, nazev] : {std::pair{10, "Příjem"}, std::pair{60, "Výdej"}})
            vloz(QStringLiteral("DRUH_POH"), {{QStringLiteral("POHYB"), pohyb}, {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}});
        // chyby_predpisu checks accounts against this chart when it is given the database; 999/99
        // is not in it.
        for (const auto& [su, au] : {std::pair{112, 0}, std::pair{132, 0}, std::pair{501, 12}, std::pair{504, 1}})
            vloz(QStringLiteral("OSNOVA"), {{QStringLiteral("SU"), su}, {QStringLiteral("AU"), au}, {QStringLiteral("NAZEV"), QStringLiteral("Účet")}});
    }

    // Writes one cell straight into PRED_ZAS, bypassing uloz_predpis. Movement 0 is the
    // property-account column ("Maj. účet" in the messages and column 0 of the grid).
    void predpis(int skupina, int pohyb, int su, int au, int nj)
    {
        vloz(QStringLiteral("PRED_ZAS"), {{QStringLiteral("MAT_SK"), skupina}, {QStringLiteral("DRUH_POH"), pohyb},
                                         {QStringLiteral("SU"), su}, {QStringLiteral("AU"), au}, {QStringLiteral("NJ"), nj}});
    }

    // Stored rows become "group:movement=su/au,nj", ordered by group and movement, so two reads
    // compare equal whatever the insertion order or IDs.
    QStringList ulozeno()
    {
        QStringList radky;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT MAT_SK, DRUH_POH, SU, AU, NJ FROM PRED_ZAS ORDER BY MAT_SK, DRUH_POH")));
        while (q.next())
            radky << QStringLiteral("%1:%2=%3/%4,%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                         .arg(q.value(3).toInt()).arg(q.value(4).toInt());
        return radky;
    }

    // IDs only: a save that deletes and reinserts rows leaves none of the old ones.
    QList<int> idcka()
    {
        QList<int> vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID FROM PRED_ZAS")));
        while (q.next())
            vysledek << q.value(0).toInt();
        return vysledek;
    }
};

} // namespace

// The matrix shows what is stored; a group dropped from its codebook keeps its row, so
// saving cannot lose a stored cell. Saving unchanged writes the same rows with new IDs.
TEST_F(PredpisZasob, LoadingAndSavingKeepEveryStoredCell)
{
    predpis(1, 0, 112, 0, 0);
    predpis(1, 60, 501, 12, 1);
    predpis(2, 0, 132, 0, 0);
    predpis(7, 0, 112, 5, 0); // group 7 is no longer in the codebook
    const auto matice = nacti_predpis(dm.dbData());
    ASSERT_TRUE(matice.ok()) << matice.chyba().toStdString();
    // Group 7 gets a row although SKUPINY lacks it, because a cell is stored for it.
    EXPECT_EQ(matice->skupiny, (QList<int>{1, 2, 7}));
    EXPECT_EQ(matice->pohyby, (QList<int>{10, 60}));
    EXPECT_EQ(matice->text(1, 60), QStringLiteral("501/12,1"));
    // A cell with a zero unit shows no ",nj" part: 112, 5, 0 reads "112/5".
    EXPECT_EQ(matice->text(7, 0), QStringLiteral("112/5"));
    const QStringList pred = ulozeno();
    const QList<int> stara_id = idcka();
    // Saving an unchanged matrix must reproduce the stored rows exactly, including the cell of
    // group 7.
    ASSERT_TRUE(uloz_predpis(dm.dbData(), *matice).ok());
    EXPECT_EQ(ulozeno(), pred);
    for (const int id : idcka())
        EXPECT_FALSE(stara_id.contains(id)) << id;
}

TEST_F(PredpisZasob, AMatrixWithErrorsIsRefusedAndTheStoredOneStays)
{
    predpis(1, 0, 112, 0, 0);
    predpis(2, 0, 132, 0, 0);
    MaticePredpisu m = *nacti_predpis(dm.dbData());
    const QStringList pred = ulozeno();
    m.texty.remove({2, 0});
    m.texty.insert({1, 10}, QStringLiteral("50/1"));
    m.texty.insert({1, 60}, QStringLiteral("504/1,1"));
    m.texty.insert({1, 0}, QStringLiteral("112,1")); // no natural unit on the property account
    // Messages are ordered by group, then by column, property account first. "504/1,1" passes here
    // because no database is given, so no chart check runs.
    EXPECT_EQ(chyby_predpisu(m), (QStringList{"Skup. 1 - Maj. účet - chybný formát", "Skup. 1 - Pohyb 10 - chybný formát",
                                             "Skup. 2 - Maj. účet - zadejte údaj"}));
    EXPECT_FALSE(uloz_predpis(dm.dbData(), m).ok());
    // A refused save must leave PRED_ZAS as it was.
    EXPECT_EQ(ulozeno(), pred);
    // Against the chart of accounts: an account the company does not keep is named.
    m.texty.insert({1, 0}, QStringLiteral("112"));
    m.texty.insert({2, 0}, QStringLiteral("132"));
    m.texty.insert({1, 10}, QStringLiteral("999/99"));
    const QSqlDatabase db = dm.dbData();
    // With the database given, only the chart check remains; the sub-account in the message is
    // padded to three digits, so 999/99 appears as "999.099".
    EXPECT_EQ(chyby_predpisu(m, &db), QStringList{"Skup. 1 - Pohyb 10 - Účet 999.099 není v účtovém rozvrhu."});
}

// The user types into the grid: every key re-checks, the save actions follow the errors, and
// "Uložit" writes what the grid holds.
TEST_F(PredpisZasob, TheFormChecksEveryKeyAndSavesTheGrid)
{
    predpis(1, 0, 112, 0, 0);
    TForm120 form;
    form.show();
    // One row per group and one column for the property account plus one per movement.
    ASSERT_EQ(form.grPredpis->rowCount(), 2);
    ASSERT_EQ(form.grPredpis->columnCount(), 3);
    EXPECT_EQ(form.grPredpis->horizontalHeaderItem(2)->text(), QStringLiteral("Pohyb 60"));
    EXPECT_EQ(form.grPredpis->verticalHeaderItem(1)->text(), QStringLiteral("Skup. 2"));
    // Group 2 has no stored property account, so the form opens with that error and both save
    // actions disabled.
    EXPECT_EQ(form.scChyby->toPlainText(), QStringLiteral("Skup. 2 - Maj. účet - zadejte údaj"));
    EXPECT_FALSE(form.acUlozit->isEnabled());
    EXPECT_FALSE(form.acUlozitTisk->isEnabled());

    const auto pis_do = [&](int radek, int sloupec, const QString& text) {
        form.grPredpis->setCurrentCell(radek, sloupec);
        // Flushes deferred deletes so the editor of the previous cell is gone, and findChild finds
        // only the editor opened next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the editor of the cell left
        form.grPredpis->editItem(form.grPredpis->item(radek, sloupec));
        auto* editor = form.grPredpis->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Ctrl+A then Delete clears whatever the cell held before the new text is typed.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        napis(editor, text);
    };
    pis_do(1, 0, QStringLiteral("132"));
    // Leaves the editor of cell (0, 2) open with "50", which is reported as a format error.
    pis_do(0, 2, QStringLiteral("50"));
    EXPECT_EQ(form.scChyby->toPlainText(), QStringLiteral("Skup. 1 - Pohyb 60 - chybný formát"));
    EXPECT_FALSE(form.acUlozit->isEnabled());
    // Typing into the same open editor appends, so the cell becomes "501/12,1" and the last error
    // clears.
    napis(form.grPredpis->viewport()->findChild<QLineEdit*>(), QStringLiteral("1/12,1"));
    EXPECT_EQ(form.scChyby->toPlainText(), QString());
    EXPECT_TRUE(form.acUlozit->isEnabled());
    form.acUlozit->trigger();
    // The empty movement-10 cell of group 1 is not stored; the retyped cells are.
    EXPECT_EQ(ulozeno(), (QStringList{"1:0=112/0,0", "1:60=501/12,1", "2:0=132/0,0"}));
}
