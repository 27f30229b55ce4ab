// The cash desk as a user works it: a document typed through TForm135, TForm136 and TForm137
// and read back from the list; the delete guard and question.
#include "invoicing/tform102.h"
#include "invoicing/tform135.h"
#include "invoicing/tform136.h"
#include "formular_faktur.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Adds nothing to FormularFaktur; the name gives these tests a suite of their own.
class PokladnaFormular : public FormularFaktur {};

} // namespace

TEST_F(PokladnaFormular, AnExpenseTypedThroughTheDialogsIsListedWithItsRoundedTotal)
{
    TForm135 agenda;
    agenda.show();
    // Waits until the window is active, so key presses reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&agenda));
    QString titulek, celkem, zpravy, mj;
    bool zaokrouhleni_pred = true, zaokrouhleni_po = false;
    // Registered before Insert is pressed, because the new-document dialog is modal and the key
    // press only returns after this handler has saved it.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm136*>(okno);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        titulek = d->windowTitle();
        zaokrouhleni_pred = d->scZaokrouhlit->isVisible();
        d->scTyp->setFocus();
        // One step down from the first entry selects the expense type.
        QTest::keyClick(d->scTyp, Qt::Key_Down); // "Výdajový"
        napis(d->scAdrNazev, QStringLiteral("Železářství Kovář"));
        // The item dialog opens inside the document dialog, so its handler is registered here,
        // before acPridatPolozku.
        pri_modalnim_okne([&](QWidget* okno) {
            auto* p = qobject_cast<TForm137*>(okno);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(p));
            mj = p->scMJ->currentText();
            prepis(p->scNazev, QStringLiteral("Šrouby"));
            // 1234,5 is typed with a decimal comma, as the user would type it.
            prepis(p->scJednCena, QStringLiteral("1234,5"));
            p->scTypCeny->setFocus();
            QTest::keyClick(p->scTypCeny, Qt::Key_Down); // "včetně DPH"
            p->acUlozit->trigger();
        });
        d->acPridatPolozku->trigger();
        zaokrouhleni_po = d->scZaokrouhlit->isVisible();
        d->scZaokrouhlit->setFocus();
        // Rounds the total up to whole crowns, so 1234.5 becomes 1235.00 and 0.5 is stored in
        // ZAOKROUHLENI.
        QTest::keyClick(d->scZaokrouhlit, Qt::Key_Down); // "na koruny nahoru"
        celkem = d->lbCelkem->text();
        zpravy = d->scChybyNepropustne->toPlainText();
        d->acUlozit->trigger();
    });
    QTest::keyClick(&agenda, Qt::Key_Insert);

    EXPECT_EQ(titulek, QStringLiteral("Pokladní doklad – Nový záznam"));
    EXPECT_EQ(mj, QStringLiteral("kusů"));
    EXPECT_FALSE(zaokrouhleni_pred); // nothing to round yet
    EXPECT_TRUE(zaokrouhleni_po);
    EXPECT_EQ(zpravy, QString());
    // The amount is grouped with a no-break space, U+00A0.
    EXPECT_EQ(celkem, QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("235,00"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("TYP_SLOVY")).toString(), QStringLiteral("Výdajový"));
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("ADR_NAZEV")).toString(), QStringLiteral("Železářství Kovář"));
    EXPECT_TRUE(agenda.model()->hodnota(0, QStringLiteral("CISLO")).toString().startsWith(QStringLiteral("POK0001")));
    EXPECT_EQ(agenda.grPolozky->rowCount(), 1);
    EXPECT_EQ(agenda.grPolozky->item(0, 0)->text(), QStringLiteral("Šrouby"));
    EXPECT_TRUE(agenda.lbSoucty->text().contains(QStringLiteral("Zaokrouhlení"))) << agenda.lbSoucty->text().toStdString();
    // Z1 + D1 = 1020.19 + 214.31 = 1234.5, the price typed including VAT; UCT_DOKLAD 0 leaves the
    // document unposted.
    EXPECT_EQ(radky(QStringLiteral("SELECT TRIM(TYP), Z1, D1, V1, CELKEM, ZAOKROUHLENI, ZAOKROUHLIT, UCT_DOKLAD FROM POK")),
              (QVariantList{QStringLiteral("V"), 1020.19, 214.31, 1234.5, 1235.0, 0.5, 2, 0}));
    EXPECT_EQ(radky(QStringLiteral("SELECT NAZEV, MJ, TYP_CENY, VCETNE FROM POKPOL")),
              (QVariantList{QStringLiteral("Šrouby"), QStringLiteral("kusů"), 1, 1234.5}));
}

TEST_F(PokladnaFormular, APostedDocumentIsNotDeletedAndAnotherAsksFirst)
{
    // Document 1 has UCT_DOKLAD 7 and counts as posted; document 2 has 0 and can be deleted.
    for (const char* sql : {"INSERT INTO POK (ID, TYP, CISLO, DOKLAD, D_VY, D_PL, ADR_NAZEV, CELKEM, UCT_DOKLAD) VALUES "
                            "(1, 'P', 'POK1', '', '2024-01-01', '2024-01-01', 'A', 100, 7)",
                            "INSERT INTO POK (ID, TYP, CISLO, DOKLAD, D_VY, D_PL, ADR_NAZEV, CELKEM, UCT_DOKLAD) VALUES "
                            "(2, 'V', 'POK2', '', '2024-01-02', '2024-01-02', 'B', 100, 0)"})
        ASSERT_EQ(proved(dm.dbData(), QString::fromUtf8(sql)), QString());
    TForm135 agenda;
    agenda.show();
    ASSERT_EQ(agenda.model()->rowCount(), 2);
    agenda.skoc_na_zaznam(1);
    QString zprava;
    pri_modalnim_okne([&](QWidget* okno) {
        // qt_msgbox_label is the object name of QMessageBox's text label.
        zprava = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        okno->close();
    });
    // Deleting a posted document shows only a message, and the row stays.
    agenda.acSmazat->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));

    agenda.skoc_na_zaznam(2);
    QString otazka;
    pri_modalnim_okne([&](QWidget* okno) {
        otazka = okno->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text();
        // Confirms the question, so the second document is deleted.
        okno->findChild<QAction*>(QStringLiteral("acAno"))->trigger();
    });
    agenda.acSmazat->trigger();
    EXPECT_EQ(otazka, QStringLiteral("Smazat fakturu?"));
    // Only the posted document remains.
    EXPECT_EQ(radky(QStringLiteral("SELECT CISLO FROM POK")), (QVariantList{QStringLiteral("POK1")}));
}
