/*
 * Drives the issued-invoice agenda TForm55 as a user would. Its actions open modal dialogs,
 * TForm56 for the invoice and TForm102 for an item, and each dialog is handled by a lambda that
 * fills its fields and then saves or cancels. Each lambda is queued with pri_modalnim_okne before
 * the action that opens its dialog fires, because that call returns only after the dialog has
 * closed. Results are checked in the agenda's model and with SQL over the FAV and FAVPOL tables.
 * The tests cover adding, cancelling and copying, deleting posted and unposted invoices, the
 * customer info window and the issue-date filter.
 */
#include "invoicing/tform55.h"
#include "invoicing/tform102.h"
#include "invoicing/tform56.h"
#include "formular_faktur.h"
#include "ui/pole_data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

class FakturyVydaneFormular : public FormularFaktur {
protected:
    // The item dialog the next "Přidat" opens, filled as a user types it.
    static void polozka(const char* nazev, const char* mnozstvi, const char* cena, const char* sazba, const char* sleva = "0")
    {
        // The handler runs in the item dialog opened by the following acPridatPolozku trigger;
        // every value goes in as typed text, and the item is committed only by acUlozit.
        pri_modalnim_okne([=](QWidget* okno) {
            auto* d = qobject_cast<TForm102*>(okno);
            // A failing ASSERT inside the lambda ends only the lambda, not the test.
            ASSERT_NE(d, nullptr);
            prepis(d->scNazev, QString::fromUtf8(nazev));
            prepis(d->scMnozstvi, QString::fromLatin1(mnozstvi));
            prepis(d->scJednCena, QString::fromLatin1(cena));
            d->scSazbaDPH->setCurrentText(QString::fromLatin1(sazba));
            prepis(d->scSleva, QString::fromLatin1(sleva));
            d->acUlozit->trigger();
        });
    }
};

} // namespace

// A user adds an invoice of two items through the dialogs and finds it in the list with its
// total, the number taken from the series; a cancelled one gives its number back.
TEST_F(FakturyVydaneFormular, AnInvoiceTypedThroughTheDialogsIsListedWithItsTotals)
{
    TForm55 agenda;
    agenda.show();
    QString celkem, zpravy;
    // Queued before acPridat is triggered below, so it handles the invoice dialog that action
    // opens.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm56*>(okno);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->acUlozit->isEnabled()); // no customer, no items
        napis(d->scAdrNazev, QStringLiteral("Novák s.r.o."));
        // Worked item: 3 × 100 = 300, less 10 % gives 270, and 21 % VAT adds 56,70 for 326,70; the
        // second item's 250,50 at 12 % adds 30,06 for 280,56.
        polozka("Oprava čerpadla", "3", "100", "21", "10");
        d->acPridatPolozku->trigger();
        polozka("Kniha", "1", "250.5", "12");
        d->acPridatPolozku->trigger();
        // The total and the error pane are read here, while the dialog is still open.
        celkem = d->lbCelkem->text();
        zpravy = d->scChybyNepropustne->toPlainText();
        d->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    EXPECT_EQ(zpravy, QString());
    EXPECT_EQ(celkem, QStringLiteral("607,26")); // 326,70 + 280,56
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("ADR_NAZEV")).toString(), QStringLiteral("Novák s.r.o."));
    // Z1/D1 and Z2/D2 are the base and VAT of each rate, and the amount still to pay starts equal
    // to the total.
    EXPECT_EQ(radky(QStringLiteral("SELECT Z1, D1, Z2, D2, CELKEM, ZBYVA_UHRADIT FROM FAV")),
              (QVariantList{270.0, 56.7, 250.5, 30.06, 607.26, 607.26}));
    // VCETNE is each line's amount after its discount with VAT included.
    EXPECT_EQ(radky(QStringLiteral("SELECT NAZEV, MNOZSTVI, SLEVA, VCETNE FROM FAVPOL ORDER BY ID")),
              (QVariantList{QStringLiteral("Oprava čerpadla"), 3.0, 10.0, 326.7, QStringLiteral("Kniha"), 1.0, 0.0, 280.56}));
    // Kept so the copy below can be shown to get a different number.
    const QString cislo = agenda.model()->hodnota(0, QStringLiteral("CFA")).toString();

    pri_modalnim_okne([](QWidget* okno) { qobject_cast<TForm56*>(okno)->acZpet->trigger(); });
    agenda.acPridat->trigger();
    // The copy opens in the same invoice dialog, prefilled from the current row with its items, so
    // its total is again 607,26.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm56*>(okno);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->scCfa->text(), cislo);
        EXPECT_EQ(d->scAdrNazev->text(), QStringLiteral("Novák s.r.o.")); // the copy keeps the customer
        EXPECT_EQ(d->lbCelkem->text(), QStringLiteral("607,26"));
        d->acUlozit->trigger();
    });
    agenda.acKopirovat->trigger();
    // The original and the copy; the cancelled invoice added no row.
    EXPECT_EQ(agenda.model()->rowCount(), 2);
    // The cancelled new invoice gave its number back, so the copy took it.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(DISTINCT CFA) FROM FAV")), QVariantList{2});
    // The copy duplicated both items, giving four item rows.
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM FAVPOL")), QVariantList{4});
}

TEST_F(FakturyVydaneFormular, APostedInvoiceIsNotDeletedAndAnotherAsksFirst)
{
    // UCT_DOKLAD 7 marks FV1 as posted; FV2, with 0, is not.
    ASSERT_EQ(proved(dm.dbData(),
                     QStringLiteral("INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM, "
                                    "UCT_DOKLAD) VALUES (1, 'FV1', 1, '0308', '2024-01-01', '2024-01-01', '2024-01-15', "
                                    "'Převodem', 'A', 100, 7)")),
              QString());
    ASSERT_EQ(proved(dm.dbData(),
                     QStringLiteral("INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM, "
                                    "UCT_DOKLAD) VALUES (2, 'FV2', 2, '0308', '2024-01-02', '2024-01-02', '2024-01-16', "
                                    "'Převodem', 'B', 100, 0)")),
              QString());
    TForm55 agenda;
    agenda.show();
    ASSERT_EQ(agenda.model()->rowCount(), 2);
    agenda.skoc_na_zaznam(1);
    QString zprava;
    pri_modalnim_okne([&](QWidget* okno) {
        // "qt_msgbox_label" is the object name of QMessageBox's text label, so the handler reads
        // the warning and closes the box without answering.
        zprava = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        okno->close();
    });
    agenda.acSmazat->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));

    agenda.skoc_na_zaznam(2);
    // The confirmation is answered "no" first, so FV2 must survive; only the "yes" below deletes
    // it.
    odpovez_pokud_se_pta(false);
    agenda.acSmazat->trigger();
    EXPECT_EQ(radky(QStringLiteral("SELECT CFA FROM FAV ORDER BY ID")), (QVariantList{QStringLiteral("FV1"), QStringLiteral("FV2")}));
    odpovez_pokud_se_pta(true);
    agenda.acSmazat->trigger();
    EXPECT_EQ(radky(QStringLiteral("SELECT CFA FROM FAV ORDER BY ID")), (QVariantList{QStringLiteral("FV1")}));
}

TEST_F(FakturyVydaneFormular, InfoShowsTheLinkedCustomersTextsAsTheListMoves)
{
    // Address 50 carries a task text and is linked to FV1 through ID_ADR; FV2 has only a
    // hand-typed customer name and no link.
    for (const char* sql :
         {"INSERT INTO ADRESY (ID, CISLO, FIRMA, UKOLY) VALUES (50, 7, 'Mlékárna', 'Poslat smlouvu')",
          "INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, ID_ADR, CELKEM) VALUES (1, 'FV1', 1, "
          "'0308', '2024-01-01', '2024-01-01', '2024-01-15', 'Převodem', 'Mlékárna', 50, 100)",
          "INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM) VALUES (2, 'FV2', 2, "
          "'0308', '2024-01-02', '2024-01-02', '2024-01-16', 'Převodem', 'Napsaný ručně', 100)"})
        ASSERT_EQ(proved(dm.dbData(), QString::fromUtf8(sql)), QString());
    TForm55 agenda;
    agenda.show();
    agenda.skoc_na_zaznam(1);
    agenda.acInfo->trigger();
    auto* ukoly = agenda.fmInfo->findChild<QPlainTextEdit*>(QStringLiteral("scUkoly"));
    ASSERT_NE(ukoly, nullptr);
    EXPECT_EQ(agenda.fmInfo->windowTitle(), QStringLiteral("Mlékárna"));
    EXPECT_EQ(ukoly->toPlainText(), QStringLiteral("Poslat smlouvu"));
    // With the window still open, moving to FV2 refreshes it to the not-from-the-address-book
    // title and empty tasks.
    agenda.skoc_na_zaznam(2);
    EXPECT_EQ(agenda.fmInfo->windowTitle(), QStringLiteral("Odběratel není z adresáře"));
    EXPECT_EQ(ukoly->toPlainText(), QString());
    // A second acInfo hides the window again.
    agenda.acInfo->trigger();
    EXPECT_FALSE(agenda.fmInfo->isVisible());
}

// The issue-date range applies only while ticked, and its fields are date fields.
TEST_F(FakturyVydaneFormular, TheIssueDateRangeFiltersWhileTicked)
{
    // One invoice is issued in January and one in February, so a February range keeps only FV2.
    for (const char* sql :
         {"INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM) VALUES (1, 'FV1', 1, "
          "'0308', '2024-01-10', '2024-01-10', '2024-01-24', 'Převodem', 'A', 100)",
          "INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM) VALUES (2, 'FV2', 2, "
          "'0308', '2024-02-10', '2024-02-10', '2024-02-24', 'Převodem', 'B', 100)"})
        ASSERT_EQ(proved(dm.dbData(), QString::fromUtf8(sql)), QString());
    TForm55 agenda;
    agenda.show();
    auto* od = qobject_cast<PoleData*>(agenda.filtr(QStringLiteral("scDVyOd")));
    auto* do_ = qobject_cast<PoleData*>(agenda.filtr(QStringLiteral("scDVyDo")));
    ASSERT_NE(od, nullptr);
    ASSERT_NE(do_, nullptr);
    EXPECT_FALSE(od->isEnabled());
    // Dates set while the box is unticked must not filter, so both rows stay.
    od->setDate(QDate(2024, 2, 1));
    do_->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(agenda.model()->rowCount(), 2);
    agenda.pnFiltr->findChild<QCheckBox*>(QStringLiteral("scDVy"))->setChecked(true);
    EXPECT_TRUE(od->isEnabled());
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("CFA")).toString(), QStringLiteral("FV2"));
    // acVse clears the filter: both rows return, and the range is disabled again, so the tick is
    // cleared as well.
    agenda.acVse->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 2);
    EXPECT_FALSE(od->isEnabled());
}
