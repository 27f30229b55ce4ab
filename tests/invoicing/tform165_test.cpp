/*
 * Drives the received-invoice list TForm165 and its dialog TForm166 as a user does, on top of the
 * shared FormularFaktur fixture. The cases cover entering an invoice into book 2 and how that
 * moves the accounting date, taking a supplier and its account from the address book, the book
 * filter surviving Vše and a reopened list, and a posted invoice that cannot be deleted.
 * vloz_fakturu writes rows straight to FAP, and bunka reads list cells back. Every
 * pri_modalnim_okne handler is registered before the action whose modal dialog it works, because
 * that action only returns once the handler has closed the dialog.
 */
#include "invoicing/faktury_prijate.h"
#include "invoicing/tform102.h"
#include "invoicing/tform165.h"
#include "invoicing/tform166.h"
#include "office/tform2.h"
#include "formular_faktur.h"
#include "ui/pole_data.h"
#include "ui/ucetni_datum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class FakturyPrijateFormular : public FormularFaktur {
protected:
    // Inserts an invoice by SQL. The ID also forms the supplier's number DF<id>, the VS and the
    // supplier's name, so rows differ only by ID, book, our number and posting. ASSERT_EQ is
    // allowed here because the helper returns void.
    void vloz_fakturu(int id, int kniha, const char* doklad, int uct_doklad = 0)
    {
        ASSERT_EQ(proved(dm.dbData(), QStringLiteral("INSERT INTO FAP (ID, KNIHA, CFA, DOKLAD, VS, KS, D_VY, D_PL, D_SP, "
                                                     "ZPUSOB_UHRADY, ADR_NAZEV, CELKEM, UCT_DOKLAD) VALUES (%1, %2, 'DF%1', "
                                                     "'%3', %1, '0308', '2026-01-05', '2026-01-05', '2026-01-15', 'Převodem', "
                                                     "'Dodavatel %1', 100, %4)")
                                          .arg(id)
                                          .arg(kniha)
                                          .arg(QString::fromLatin1(doklad))
                                          .arg(uct_doklad)),
                  QString());
    }

    static QString bunka(const AgendaForm& agenda, int radek, const char* pole)
    {
        return agenda.model()->hodnota(radek, QString::fromLatin1(pole)).toString();
    }
};

} // namespace

// A user adds an invoice to book 2 by keys and actions: our number comes from the book's series,
// VS from the supplier's number, the item dialog takes any rate; once saved, the list shows it
// and the accounting date moves to the day it was received. An edit leaves the date alone, and
// a copy goes into its source's book whatever the list shows.
TEST_F(FakturyPrijateFormular, AnInvoiceEnteredIntoBookTwoIsListedAndMovesTheAccountingDate)
{
    // Starts the accounting date before the invoice's date, so the move to 3.3 can be seen.
    dm.ucetni_datum = QDate(2026, 3, 1);
    TForm165 agenda;
    agenda.show();
    QLineEdit* kniha = agenda.filtr(QStringLiteral("scfKniha"));
    ASSERT_NE(kniha, nullptr);
    // Book 0 selects all books.
    prepis(kniha, QStringLiteral("0"));
    // All books: none to number a new or imported invoice from.
    EXPECT_FALSE(agenda.acPridat->isEnabled());
    EXPECT_FALSE(agenda.acImportIsdoc->isEnabled());
    prepis(kniha, QStringLiteral("2"));
    ASSERT_TRUE(agenda.acPridat->isEnabled());
    EXPECT_TRUE(agenda.acImportIsdoc->isEnabled());

    // Counts the accounting date's change signals; saving the invoice should emit exactly one.
    QSignalSpy zmeny_data(&UcetniDatum::instance(), &UcetniDatum::zmeneno);
    QString doklad, vs, predmet, chyby_sazby, okno_polozky;
    bool kniha_jen_ke_cteni = false, predmet_opusten = false;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm166*>(okno);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        doklad = d->scDoklad->text();
        // The book is taken from the filter and cannot be changed in the dialog.
        kniha_jen_ke_cteni = d->scKniha->isReadOnly() && d->scKniha->text() == QStringLiteral("2");
        napis(d->scAdrNazev, QStringLiteral("Dodavatel s.r.o."));
        d->scCfa->setFocus();
        napis(d->scCfa, QStringLiteral("DF-2026/0315"));
        // VS keeps the digits of DF-2026/0315: 2026 and 0315 give 20260315.
        QTest::keyClick(d->scCfa, Qt::Key_Return); // leaving the supplier's number fills VS
        vs = d->scVS->text();
        d->scPoznamka->setFocus();
        napis(d->scPoznamka, QStringLiteral("Servis kotle"));
        // Return leaves the note instead of adding a line, so the text has no line break and the
        // focus has moved on.
        QTest::keyClick(d->scPoznamka, Qt::Key_Return);
        predmet = d->scPoznamka->toPlainText();
        predmet_opusten = !d->scPoznamka->hasFocus();
        // The issue date 3.3.2026 is the day the accounting date moves to.
        prepis(d->scDVy, QStringLiteral("3.3.2026"));
        pri_modalnim_okne([&](QWidget* okno) {
            auto* p = qobject_cast<TForm24*>(okno);
            ASSERT_NE(p, nullptr);
            okno_polozky = p->windowTitle();
            prepis(p->scNazev, QStringLiteral("Servis"));
            prepis(p->scJednCena, QStringLiteral("1000"));
            p->scSazbaDPH->setCurrentText(QStringLiteral("15")); // no rate in force, and still no message
            chyby_sazby = p->scChyby->toPlainText();
            p->scSazbaDPH->setCurrentText(QStringLiteral("21"));
            // The unit typed here is remembered as fp_pol_mj.
            p->scMJ->setCurrentText(QStringLiteral("licence"));
            p->acUlozit->trigger();
        });
        d->acPridatPolozku->trigger();
        d->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    EXPECT_TRUE(doklad.startsWith(QStringLiteral("FP2"))) << doklad.toStdString();
    EXPECT_TRUE(kniha_jen_ke_cteni);
    EXPECT_EQ(vs, QStringLiteral("20260315"));
    EXPECT_EQ(predmet, QStringLiteral("Servis kotle"));
    EXPECT_TRUE(predmet_opusten);
    EXPECT_EQ(okno_polozky, QStringLiteral("Textová položka faktury přijaté"));
    EXPECT_EQ(chyby_sazby, QString());

    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda, 0, "DOKLAD"), doklad);
    EXPECT_EQ(bunka(agenda, 0, "KNIHA"), QStringLiteral("2"));
    EXPECT_EQ(bunka(agenda, 0, "UCT_DOKLAD_SLOVY"), QStringLiteral("---"));
    // 1000 at 21 % gives VAT 210 and a total of 1210, all of it still to be paid.
    EXPECT_EQ(radky(QStringLiteral("SELECT KNIHA, DOKLAD, CFA, VS, POZNAMKA, D_VY, Z1, D1, CELKEM, ZBYVA_UHRADIT FROM FAP")),
              (QVariantList{2, doklad, QStringLiteral("DF-2026/0315"), 20260315LL, QStringLiteral("Servis kotle"),
                            QDate(2026, 3, 3), 1000.0, 210.0, 1210.0, 1210.0}));
    // The accounting date moved from 1.3 to the issue date, with a single signal.
    EXPECT_EQ(dm.ucetni_datum, QDate(2026, 3, 3));
    EXPECT_EQ(zmeny_data.count(), 1);
    EXPECT_EQ(dm.hodnota_text(QStringLiteral("fp_pol_mj")).nebo(QString()), QStringLiteral("licence"));

    pri_modalnim_okne([](QWidget* okno) {
        auto* d = qobject_cast<TForm166*>(okno);
        ASSERT_NE(d, nullptr);
        // Changing the issue date on an edit does not move the accounting date again.
        prepis(d->scDVy, QStringLiteral("10.3.2026"));
        d->acUlozit->trigger();
    });
    agenda.acOpravit->trigger();
    EXPECT_EQ(radky(QStringLiteral("SELECT D_VY FROM FAP")), QVariantList{QDate(2026, 3, 10)});
    EXPECT_EQ(dm.ucetni_datum, QDate(2026, 3, 3));

    // Back to all books, so the copy's book cannot come from the filter.
    prepis(kniha, QStringLiteral("0"));
    QString kopie, kniha_kopie;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm166*>(okno);
        ASSERT_NE(d, nullptr);
        kopie = d->scDoklad->text();
        kniha_kopie = d->scKniha->text();
        // The copy is left unsaved, so the invoice count stays at one.
        d->acZpet->trigger();
    });
    agenda.acKopirovat->trigger();
    EXPECT_TRUE(kopie.startsWith(QStringLiteral("FP2"))) << kopie.toStdString();
    // The copy gets the next number of book 2's series.
    EXPECT_NE(kopie, doklad);
    EXPECT_EQ(kniha_kopie, QStringLiteral("2"));
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM FAP")), QVariantList{1});
    EXPECT_EQ(dm.ucetni_datum, QDate(2026, 3, 3));
}

// Choosing the supplier from the address book links it and fills the account to pay to, the
// only account offered.
TEST_F(FakturyPrijateFormular, ASupplierFromTheAddressBookBringsItsAccount)
{
    ASSERT_EQ(proved(dm.dbData(), QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA, IC, BANKA_UCET, BANKA_KOD) VALUES "
                                                 "(50, 7, 'Mlékárna', '12345678', '19-2000145399', '0800')")),
              QString());
    // Loading the settings returns a value that can carry an error, so it is dereferenced only
    // after the check.
    const auto nastaveni = nacti_nastaveni_faktur_prijatych(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(nastaveni.ok()) << nastaveni.chyba().toStdString();
    TForm166 dialog(*nastaveni);
    dialog.nastav(nova_faktura_prijata(*nastaveni, 1, QDate(2026, 3, 1), QStringLiteral("FP10001")));
    // The missing account is reported in scChybyPropustne.
    EXPECT_TRUE(dialog.scChybyPropustne->toPlainText().contains(QStringLiteral("Bankovní účet není vyplněn")));
    EXPECT_FALSE(dialog.acVybratUcet->isVisible()); // our own accounts are not the supplier's
    // Picks the address book's current row; the checks below show it is Mlékárna.
    pri_modalnim_okne([](QWidget* okno) {
        auto* adresar = okno->findChild<TForm2*>();
        ASSERT_NE(adresar, nullptr);
        adresar->acVybrat->trigger();
    });
    dialog.acVybratAdresu->trigger();
    EXPECT_EQ(dialog.scAdrNazev->text(), QStringLiteral("Mlékárna"));
    // A linked supplier's name becomes read-only.
    EXPECT_TRUE(dialog.scAdrNazev->isReadOnly());
    EXPECT_EQ(dialog.scBanUcet->text(), QStringLiteral("19-2000145399"));
    EXPECT_EQ(dialog.scBanKod->text(), QStringLiteral("0800"));
    // With the account filled from the address, the warning is gone.
    EXPECT_EQ(dialog.scChybyPropustne->toPlainText(), QString());
    // The invoice keeps the address's ID 50 as its link.
    EXPECT_EQ(dialog.faktura().id_adr, 50);
}

// The book is what the list is about: "Vše" clears the other filters but keeps it, and the
// list opens next time on the book it was closed with.
TEST_F(FakturyPrijateFormular, TheBookOutlivesVseAndTheClose)
{
    vloz_fakturu(1, 1, "FP10001");
    vloz_fakturu(2, 2, "FP20001");
    vloz_fakturu(3, 2, "FP20002");
    {
        // The block ends the first form's life before the second opens, so the book is read back
        // as it was stored at close.
        TForm165 agenda;
        agenda.show();
        // With nothing stored yet, the book filter starts at 1 and shows only invoice 1.
        EXPECT_EQ(agenda.filtr(QStringLiteral("scfKniha"))->text(), QStringLiteral("1")); // the value's default
        EXPECT_EQ(agenda.model()->rowCount(), 1);
        prepis(agenda.filtr(QStringLiteral("scfKniha")), QStringLiteral("2"));
        EXPECT_EQ(agenda.model()->rowCount(), 2);
        prepis(agenda.filtr(QStringLiteral("scfDoklad")), QStringLiteral("20002"));
        ASSERT_EQ(agenda.model()->rowCount(), 1);
        auto* uhrazene = agenda.findChild<QComboBox*>(QStringLiteral("scfUhrazene"));
        ASSERT_NE(uhrazene, nullptr);
        // Book 2, number 20002 and paid together leave no rows.
        uhrazene->setCurrentIndex(1); // "Uhrazené": none are
        EXPECT_EQ(agenda.model()->rowCount(), 0);
        // Vše clears the number and paid filters but keeps book 2.
        agenda.acVse->trigger();
        EXPECT_EQ(agenda.filtr(QStringLiteral("scfDoklad"))->text(), QString());
        EXPECT_EQ(uhrazene->currentText(), QStringLiteral("Všechny"));
        EXPECT_EQ(agenda.filtr(QStringLiteral("scfKniha"))->text(), QStringLiteral("2"));
        EXPECT_EQ(agenda.model()->rowCount(), 2);
        agenda.close();
    }
    // A new form opens on book 2, the book the closed form had.
    TForm165 znovu;
    znovu.show();
    EXPECT_EQ(znovu.filtr(QStringLiteral("scfKniha"))->text(), QStringLiteral("2"));
    EXPECT_EQ(znovu.model()->rowCount(), 2);
}

// The posting state is shown in the list, and a posted invoice stays whatever the user asks.
TEST_F(FakturyPrijateFormular, APostedInvoiceIsShownAsSuchAndNotDeleted)
{
    vloz_fakturu(1, 1, "FP10001", 7);
    // -1 marks an invoice not to be posted; 7 is shown as the posting number.
    vloz_fakturu(2, 1, "FP10002", -1);
    TForm165 agenda;
    agenda.show();
    agenda.skoc_na_zaznam(2);
    EXPECT_EQ(agenda.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD_SLOVY")).toString(), QStringLiteral("Neúčtovat"));
    // An invoice marked not to be posted offers no posting.
    EXPECT_FALSE(agenda.acPridatZauctovani->isEnabled());
    agenda.skoc_na_zaznam(1);
    EXPECT_EQ(agenda.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD_SLOVY")).toString(), QStringLiteral("7"));
    QString zprava;
    pri_modalnim_okne([&](QWidget* okno) {
        zprava = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        okno->close();
    });
    // The refusal comes as a message box, and both invoices remain.
    agenda.acSmazat->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));
    EXPECT_EQ(radky(QStringLiteral("SELECT ID FROM FAP ORDER BY ID")), (QVariantList{1, 2}));
}
