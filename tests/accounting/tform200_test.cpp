/*
 * Tests for the line dialog TForm201, the grid model ModelUctovani and the document dialog
 * TForm200 type into child widgets found by object name and trigger actions by name. They then
 * check the error text in scChyby and whether acUlozit or acZauctovat is enabled. The Uctovani
 * fixture drives the whole posting path: nove_zauctovani opens Form200, the result is read back
 * through the CLI "denik" command and the FAV columns, and odauctovat removes it again. Each
 * handler for a window is registered with az_se_objevi before the call that opens that window, and
 * nested handlers are registered in the same order the windows appear.
 */
#include "accounting/model_uctovani.h"
#include "accounting/tform200.h"
#include "accounting/tform201.h"
#include "accounting/uctovani_dokladu.h"
#include "cli/beh_cli.h"
#include "doklad_fixture.h"
#include "gtest_qt.h"
#include "modalni_okna.h"
#include "uzivatel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds the QLineEdit by object name and empties it with selectAll and del, so the text passed to
// napis replaces the field's value instead of being added to its "0".
void napis_do(QWidget* okno, const char* pole, const QString& text)
{
    auto* edit = okno->findChild<QLineEdit*>(QString::fromLatin1(pole));
    // An ASSERT in a void helper returns only from the helper, so a missing field fails the test
    // with its name and the caller goes on.
    ASSERT_TRUE(edit) << pole;
    edit->setFocus();
    edit->selectAll();
    edit->del();
    napis(edit, text);
}

// Fills only the account and the two sides; every other member keeps the default of
// PolozkaUctovani.
PolozkaUctovani radek(int su, double md, double dal)
{
    PolozkaUctovani p;
    p.su = su;
    p.md = md;
    p.dal = dal;
    return p;
}

} // namespace

TEST(TForm201, ANewLineStartsEmptyAndIsCheckedOnEveryKey)
{
    TForm201 dialog;
    dialog.show();
    // All thirteen numeric fields of a new line start as "0", not empty.
    for (QLineEdit* p : {dialog.scMD, dialog.scDAL, dialog.scSU, dialog.scAU, dialog.scSt, dialog.scVykon, dialog.scPS,
                         dialog.scZaklad, dialog.scDan, dialog.scKod, dialog.scKJ, dialog.scNJ1, dialog.scNJ2})
        EXPECT_EQ(p->text(), QStringLiteral("0")) << p->objectName().toStdString();
    // The VAT rate is the one field that starts at 21 instead of 0.
    EXPECT_EQ(dialog.scSazba->text(), QStringLiteral("21"));
    EXPECT_EQ(dialog.scText->text(), QString());
    EXPECT_EQ(dialog.scSekce->currentIndex(), 0);
    EXPECT_EQ(dialog.scSekce->currentText(), QString());
    EXPECT_FALSE(dialog.scPomer->isChecked());
    // A new line reports both missing inputs at once, one per line, which is why Uložit starts
    // disabled.
    EXPECT_EQ(dialog.scChyby->toPlainText(), QStringLiteral("Zadejte buď MD nebo DAL.\nNezadané SU."));
    EXPECT_FALSE(dialog.acUlozit->isEnabled());

    // Each step types one field and gives the whole error text expected after it. MD 1 500,5 plus
    // DAL 3 adds the both-sides error, DAL back to 0 removes it, and SU 311 clears the last error.
    const struct {
        const char* pole;
        const char* text;
        const char* chyby;
    } kroky[] = {
        {"scMD", "1 500,5", "Nezadané SU."},
        {"scDAL", "3", "Zadány MD i DAL současně.\nNezadané SU."},
        {"scDAL", "0", "Nezadané SU."},
        {"scSU", "311", ""},
    };
    // Uložit is enabled exactly when the error text is empty, and the error box is visible exactly
    // when it is not.
    for (const auto& k : kroky) {
        napis_do(&dialog, k.pole, QString::fromUtf8(k.text));
        EXPECT_EQ(dialog.scChyby->toPlainText(), QString::fromUtf8(k.chyby)) << k.pole << "=" << k.text;
        EXPECT_EQ(dialog.acUlozit->isEnabled(), QString::fromUtf8(k.chyby).isEmpty()) << k.pole << "=" << k.text;
        EXPECT_EQ(dialog.scChyby->isVisible(), !QString::fromUtf8(k.chyby).isEmpty());
    }
    // The surrounding blanks are typed on purpose; polozka() returns the text trimmed.
    napis_do(&dialog, "scText", QStringLiteral("  Tržba za dubnové služby  "));
    // The combo index is not the stored value. Section index 5 reads back as "A.5.", and subject
    // index 2 as predmet 3, while the mode index 2 stays 2.
    dialog.scSekce->setCurrentIndex(5);
    dialog.scPredmet->setCurrentIndex(2);
    dialog.scRezim->setCurrentIndex(2);
    dialog.sc44->setChecked(true);
    // The MD typed as "1 500,5" comes back as 1500.5, so both the blank group separator and the
    // decimal comma are accepted.
    const PolozkaUctovani p = dialog.polozka();
    EXPECT_EQ(p.md, 1500.5);
    EXPECT_EQ(p.su, 311);
    EXPECT_EQ(p.text, QStringLiteral("Tržba za dubnové služby"));
    EXPECT_EQ(p.sazba, 21);
    EXPECT_EQ(p.sekce, QStringLiteral("A.5."));
    EXPECT_EQ(p.predmet, 3);
    EXPECT_EQ(p.rezim, 2);
    EXPECT_TRUE(p.par44);
    EXPECT_FALSE(p.pomer);
}

// Every amount of the line takes the point as well as the comma and shows the comma.
TEST(TForm201, AmountsTakeTheCommaOrThePoint)
{
    // Each case names a field, what is typed and what the field shows, plus a pointer to the
    // PolozkaUctovani member that polozka() fills from it. For "3.2.5" the second point is
    // dropped, leaving "3,25", which reads as 3.25. "2." shows "2," and reads as 2.
    const struct {
        const char* pole;
        const char* napsano;
        const char* zobrazeno;
        double PolozkaUctovani::*clen;
        double hodnota;
    } pripady[] = {
        {"scMD", "1500.5", "1500,5", &PolozkaUctovani::md, 1500.5},
        {"scDAL", "-12,25", "-12,25", &PolozkaUctovani::dal, -12.25},
        {"scZaklad", "1 000.10", "1 000,10", &PolozkaUctovani::zaklad, 1000.1},
        {"scDan", "3.2.5", "3,25", &PolozkaUctovani::dan, 3.25}, // a second separator is refused
        {"scNJ1", "0.75", "0,75", &PolozkaUctovani::nj1, 0.75},
        {"scNJ2", "2.", "2,", &PolozkaUctovani::nj2, 2},
        {"scPS", "7.5", "7,5", &PolozkaUctovani::ps, 7.5},
    };
    for (const auto& p : pripady) {
        // A fresh dialog per case keeps every other field at its starting "0".
        TForm201 dialog;
        dialog.show();
        napis_do(&dialog, p.pole, QString::fromLatin1(p.napsano));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QString::fromLatin1(p.pole))->text(), QString::fromLatin1(p.zobrazeno))
            << p.pole;
        EXPECT_EQ(dialog.polozka().*p.clen, p.hodnota) << p.pole;
    }
}

TEST(TForm201, EditingShowsTheStoredItemsAndSavesTheSameLine)
{
    // The combos show the stored section and subject with their descriptions. An empty section
    // shows empty text, and subject 3 is shown as "03 ...".
    const struct {
        const char* sekce;
        int predmet;
        int rezim;
        const char* text_sekce;
        const char* text_predmetu;
    } pripady[] = {
        {"", 3, 0, "", "03 Dodání nemovité věci"},
        {"B.2.", 21, 1, "B.2.  Přijatá - Nad 10 tisíc", "21 Telekomunikační služby"},
        {"A.1.", 0, 2, "A.1.  Uskutečněná - PDP", "00 Žádné z uvedených"},
    };
    for (const auto& c : pripady) {
        PolozkaUctovani p;
        p.su = 343;
        p.au = 121;
        p.st = 4;
        p.vykon = 12;
        p.md = 0;
        p.dal = 2100.25;
        p.text = QStringLiteral("DPH");
        p.kj = 654321;
        p.nj1 = 1.5;
        p.nj2 = -3;
        p.sazba = 12;
        p.zaklad = 17502.08;
        p.dan = 2100.25;
        p.kod = 7;
        p.sekce = QString::fromLatin1(c.sekce);
        p.predmet = c.predmet;
        p.rezim = c.rezim;
        p.pomer = true;
        p.ps = 2026015;
        TForm201 dialog;
        // The dialog is put into the Opravit mode before nastav loads the stored line.
        dialog.Tag = TForm201::Opravit;
        dialog.nastav(p);
        EXPECT_EQ(dialog.scSekce->currentText(), QString::fromUtf8(c.text_sekce));
        EXPECT_EQ(dialog.scPredmet->currentText(), QString::fromUtf8(c.text_predmetu));
        EXPECT_EQ(dialog.scRezim->currentIndex(), c.rezim);
        EXPECT_EQ(dialog.scDAL->text(), QStringLiteral("2100,25"));
        // Comparing the whole item checks that every member survives nastav and polozka unchanged,
        // including the negative nj2 of -3 and the ps of 2026015.
        EXPECT_EQ(dialog.polozka(), p) << c.sekce;
    }
}

// Row 0 has SU 311 and MD 100. Row 1 has no SU, DAL 1234.5 and St 3. The missing SU is drawn red,
// and the present SU keeps the default colour, an invalid QVariant.
TEST(TForm200, TheGridDrawsZerosInvisiblyAMissingAccountRedAndAmountsBold)
{
    ModelUctovani model;
    PolozkaUctovani bez_su = radek(0, 0, 1234.5);
    bez_su.st = 3;
    model.nastav({radek(311, 100, 0), bez_su});
    auto barva = [&](int r, int s) { return model.data(model.index(r, s), Qt::ForegroundRole); };
    auto tucne = [&](int r, int s) { return model.data(model.index(r, s), Qt::FontRole).value<QFont>().bold(); };
    const QVariant bila = QColor(Qt::white);
    EXPECT_EQ(barva(1, ModelUctovani::SU), QVariant(QColor(Qt::red)));
    EXPECT_FALSE(barva(0, ModelUctovani::SU).isValid());
    // A zero in these columns gets a white foreground, and so does the zero MD of row 1. Row 1's
    // St of 3 gets none, and a zero AU is left alone.
    for (int s : {ModelUctovani::St, ModelUctovani::Vykon, ModelUctovani::KJ, ModelUctovani::NJ1, ModelUctovani::NJ2,
                  ModelUctovani::DAL})
        EXPECT_EQ(barva(0, s), bila) << s;
    EXPECT_EQ(barva(1, ModelUctovani::MD), bila);
    EXPECT_FALSE(barva(1, ModelUctovani::St).isValid());
    EXPECT_FALSE(barva(0, ModelUctovani::AU).isValid()) << "only the listed columns hide their zeros";
    // Only non-zero amounts are bold: MD 100 in row 0 and DAL 1234.5 in row 1, but not the zero
    // DAL of row 0.
    EXPECT_TRUE(tucne(0, ModelUctovani::MD));
    EXPECT_FALSE(tucne(0, ModelUctovani::DAL));
    EXPECT_TRUE(tucne(1, ModelUctovani::DAL));
    // An amount is shown with two decimals, a decimal comma and a no-break space as the thousands
    // separator, so 1234.5 becomes "1 234,50".
    EXPECT_EQ(model.data(model.index(1, ModelUctovani::DAL)).toString(), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(model.data(model.index(0, ModelUctovani::Pomer)).toString(), QStringLiteral("Ne"));
    EXPECT_EQ(model.headerData(ModelUctovani::PS, Qt::Horizontal).toString(), QStringLiteral("Párovací symbol"));
}

TEST(TForm200, TheDocumentChecksDecideZauctovat)
{
    TForm200 dialog;
    dialog.nastav(4, 15, {radek(311, 100, 0), radek(602, 0, 100.004)});
    dialog.show();
    EXPECT_TRUE(dialog.acZauctovat->isEnabled()) << dialog.scChyby->toPlainText().toStdString();
    EXPECT_FALSE(dialog.scChyby->isVisible());

    dialog.nastav(4, 15, {radek(311, 100, 0), radek(602, 0, 100.01)});
    EXPECT_EQ(dialog.scChyby->toPlainText(), QStringLiteral("Rozdíl podvojnosti MD - DAL = -0,01 Kč"));
    EXPECT_FALSE(dialog.acZauctovat->isEnabled());
    // Triggering the disabled action must leave the dialog open.
    spust(&dialog, "acZauctovat");
    EXPECT_TRUE(dialog.isVisible()) << "a disabled Zaúčtovat never closes the dialog";

    dialog.nastav(4, 15, {radek(311, 100, 0), radek(602, 0, 100)});
    // 9999999999 is above the int maximum 2147483647, so it is refused with that limit named,
    // while 16 is accepted.
    napis_do(&dialog, "scDoklad", QStringLiteral("9999999999"));
    EXPECT_EQ(dialog.scChyby->toPlainText(), QStringLiteral("Maximální číslo dokladu je 2147483647."));
    napis_do(&dialog, "scDoklad", QStringLiteral("16"));
    EXPECT_TRUE(dialog.acZauctovat->isEnabled());

    // Deleting asks first; "Ne" keeps the line.
    dialog.grUct->selectRow(1);
    // The handler for the FDotaz question is registered before acSmazat opens it. Answering Ne
    // keeps both lines.
    az_se_objevi(QStringLiteral("FDotaz"), [](QWidget* okno) { spust(okno, "acNe"); });
    spust(&dialog, "acSmazat");
    EXPECT_EQ(dialog.polozky().size(), 2);
    az_se_objevi(QStringLiteral("FDotaz"), [](QWidget* okno) {
        EXPECT_TRUE(okno->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text() == QStringLiteral("Smazat položku?"));
        spust(okno, "acAno");
    });
    spust(&dialog, "acSmazat");
    // Deleting row 1 leaves MD 100 with no DAL, so the difference becomes 100,00.
    EXPECT_EQ(dialog.polozky(), (QList<PolozkaUctovani>{radek(311, 100, 0)}));
    EXPECT_EQ(dialog.scChyby->toPlainText(), QStringLiteral("Rozdíl podvojnosti MD - DAL = 100,00 Kč"));
    az_se_objevi(QStringLiteral("FDotaz"), [](QWidget* okno) { spust(okno, "acAno"); });
    spust(&dialog, "acSmazat");
    // Deleting the last line reports an empty document and disables editing and deleting.
    EXPECT_EQ(dialog.scChyby->toPlainText(), QStringLiteral("Žádná položka dokladu."));
    EXPECT_FALSE(dialog.acOpravit->isEnabled());
    EXPECT_FALSE(dialog.acSmazat->isEnabled());
    // Leaving through Zpět ends the dialog as Rejected.
    spust(&dialog, "acZpet");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(TForm200, LinesAreAddedAndEditedThroughTheLineDialog)
{
    TForm200 dialog;
    dialog.nastav(4, 15, {radek(311, 100, 0)});
    dialog.show();
    // The dialog has to be the active window before the key clicks on grUct are sent.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    az_se_objevi(QStringLiteral("Form201"), [](QWidget* okno) {
        napis_do(okno, "scDAL", QStringLiteral("100"));
        napis_do(okno, "scSU", QStringLiteral("602"));
        spust(okno, "acUlozit");
    });
    // Insert on the grid opens Form201. The saved line is appended after the existing one, so it
    // becomes index 1 and balances the document.
    QTest::keyClick(dialog.grUct, Qt::Key_Insert);
    ASSERT_EQ(dialog.polozky().size(), 2);
    EXPECT_EQ(dialog.polozky().at(1).su, 602);
    EXPECT_EQ(dialog.polozky().at(1).dal, 100);
    EXPECT_TRUE(dialog.acZauctovat->isEnabled());

    // Enter on the first line opens it, stored values shown; Esc keeps it as it was.
    dialog.grUct->setFocus();
    dialog.grUct->selectRow(0);
    az_se_objevi(QStringLiteral("Form201"), [](QWidget* okno) {
        EXPECT_EQ(okno->findChild<QLineEdit*>(QStringLiteral("scMD"))->text(), QStringLiteral("100"));
        napis_do(okno, "scMD", QStringLiteral("5"));
        spust(okno, "acZpet");
    });
    // Return opens the selected row 0 with its stored MD shown as "100". Zpět discards the typed
    // 5, so the line and the month and number set by nastav stay as they were.
    QTest::keyClick(dialog.grUct, Qt::Key_Return);
    EXPECT_EQ(dialog.polozky().at(0).md, 100);
    EXPECT_EQ(dialog.mesic(), 4);
    EXPECT_EQ(dialog.doklad(), 15);
}

namespace {

// The fixture adds reading one FAV column of the test's invoice and un-posting with scripted
// answers.
class Uctovani : public FirmaSDoklady {
protected:
    int uct(const char* sloupec)
    {
        QSqlQuery dotaz(dm.dbData());
        dotaz.exec(QStringLiteral("SELECT %1 FROM FAV WHERE ID=%2").arg(QString::fromLatin1(sloupec)).arg(id_faktury));
        // -99 marks a missing FAV row, so it is not mistaken for a stored 0.
        return dotaz.next() ? dotaz.value(0).toInt() : -99;
    }

    // "Odúčtovat" with the two answers; whether it un-posted.
    bool odauctuj(bool ano, const QString& napsano)
    {
        // The FOchrana handler is registered inside the FDotaz handler, before acAno, because only
        // the Ano answer opens the protection prompt. Ne returns without registering it.
        az_se_objevi(QStringLiteral("FDotaz"), [=](QWidget* okno) {
            EXPECT_EQ(okno->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text(),
                      QStringLiteral("Opravdu chcete smazat z Tarvel7 zaúčtování dokladu?"));
            if (!ano) {
                spust(okno, "acNe");
                return;
            }
            az_se_objevi(QStringLiteral("FOchrana"), [=](QWidget* ochrana) {
                // The cast relies on the FOchrana window being a QInputDialog.
                auto* dialog = static_cast<QInputDialog*>(ochrana);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ochrana před nechtěným smazáním."));
                EXPECT_EQ(dialog->labelText(), QStringLiteral("Napište: smazat"));
                dialog->setTextValue(napsano);
                dialog->accept();
            });
            spust(okno, "acAno");
        });
        return odauctovat(nullptr, DruhDokladu::FakturaVydana, id_faktury);
    }
};

} // namespace

TEST_F(Uctovani, PostedThroughTheDialogReadBackByTheCliAndUnpostedToTheJournalAsBefore)
{
    // The Form200 that nove_zauctovani opens must show month 4 and allow posting. The handler then
    // posts it.
    az_se_objevi(QStringLiteral("Form200"), [](QWidget* okno) {
        auto* dialog = static_cast<TForm200*>(okno);
        EXPECT_EQ(dialog->scMesic->text(), QStringLiteral("4"));
        EXPECT_TRUE(dialog->acZauctovat->isEnabled()) << dialog->scChyby->toPlainText().toStdString();
        spust(okno, "acZauctovat");
    });
    // The date is taken before and after posting, so the expected DATUM_ZAPISU matches whichever
    // day the posting fell on.
    const QString pred_zauctovanim = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    ASSERT_TRUE(nove_zauctovani(nullptr, DruhDokladu::FakturaVydana, id_faktury, navrh(), 4, 15));
    const QString po_zauctovani = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    // The batch number is stored on the invoice and must lie in 1..32767.
    const int davka = uct("UCT_DAVKA");
    EXPECT_EQ(uct("UCT_DOKLAD"), 15);
    EXPECT_GE(davka, 1);
    EXPECT_LE(davka, 32767);

    // The journal is filtered by origin T8FV, this batch and document 15. It has to yield exactly
    // three non-empty lines.
    const Beh beh = spust({QStringLiteral("denik"), slozka_dat, QStringLiteral("--puvod"), QStringLiteral("T8FV"),
                           QStringLiteral("--davka"), QString::number(davka), QStringLiteral("--doklad"), QStringLiteral("15")});
    ASSERT_EQ(beh.kod, 0) << beh.chyby.toStdString();
    const QStringList radky = beh.vystup.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(radky.size(), 3);
    // the day of writing, whichever side of midnight the posting fell on
    const QString dnes = radky.at(1).contains(QStringLiteral("DATUM_ZAPISU=") + po_zauctovani) ? po_zauctovani : pred_zauctovanim;
    EXPECT_EQ(radky.at(1),
              QStringLiteral("POCITADLO=2; MESIC_ZUCTOVANI=4; ROK_ZUCTOVANI=%3; DAVKA=%1; DATUM_ZUCTOVANI=30.4.2026; "
                             "DOKLAD=15; SU=343; AU=121; ST=0; VYKON=0; KCS_MD=0.00; KCS_DAL=2100.00; TEXT=; CFA=2026015; "
                             "KALK_JED=0; NJ1=0; NJ2=0; PUVOD=T8FV; DATUM_ZAPISU=%2; DATUM_VYSTAVENI=28.4.2026; "
                             "DATUM_SPLATNOSTI=12.5.2026; DOD_ODB=1007; A1=Zemědělské družstvo Úžice a sp; "
                             "A2=provozovna Dolní Řepy; A3=Návesní 15; A4=Úžice; KCS=2100.00; "
                             "DATUM_ZDANITELNEHO_PLNENI=30.4.2026; DPH22_KOD=1; DPH22_KCS=2100.00; DPH22_ZAKLAD=10000.00; "
                             "DPH5_KOD=0; DPH5_KCS=0.00; DPH5_ZAKLAD=0.00; DPH_DOKLAD=FV2026015; DPH10_KOD=0; "
                             "DPH10_KCS=0.00; DPH10_ZAKLAD=0.00; DIC=CZ12345678; BANKA=19-123456789/0800; KH_SEKCE=A.4.; "
                             "DATUM_PD=28.4.2026; KH_PREDMET=0; KH_REZIM=0; KH_POMER=0; KH_44ZDPH=0")
                  .arg(davka)
                  .arg(dnes)
                  .arg(dm.ucetni_rok));
    EXPECT_TRUE(radky.at(0).contains(QStringLiteral("; SU=311; ")));
    EXPECT_TRUE(radky.at(0).contains(QStringLiteral("; TEXT=Faktura FV2026015; ")));

    // "Smazat", a trailing blank or "Ne" delete nothing; only "smazat" does.
    for (const auto& [ano, napsano] : {std::pair{true, QStringLiteral("Smazat")}, std::pair{true, QStringLiteral("smazat ")},
                                       std::pair{false, QStringLiteral("smazat")}}) {
        EXPECT_FALSE(odauctuj(ano, napsano)) << napsano.toStdString();
        // The unfiltered journal equals the filtered output, so after each refused attempt the
        // journal still holds only this document's lines.
        EXPECT_EQ(spust({QStringLiteral("denik"), slozka_dat}).vystup, beh.vystup) << napsano.toStdString();
        EXPECT_EQ(uct("UCT_DOKLAD"), 15);
    }
    // Only the exact word un-posts. The journal is then empty and UCT_DOKLAD returns to 0, while
    // UCT_DAVKA keeps the old batch number.
    EXPECT_TRUE(odauctuj(true, QStringLiteral("smazat")));
    const Beh po = spust({QStringLiteral("denik"), slozka_dat});
    EXPECT_EQ(po.kod, 0);
    EXPECT_EQ(po.vystup, QString()) << "the journal holds nothing, as before the posting";
    EXPECT_EQ(uct("UCT_DOKLAD"), 0);
    EXPECT_EQ(uct("UCT_DAVKA"), davka);
}

TEST_F(Uctovani, CancellingWritesNothingAndAFailureIsShownWithTheDocumentLeftUnposted)
{
    // Zpět makes nove_zauctovani return false without creating Uctovano.DB.
    az_se_objevi(QStringLiteral("Form200"), [](QWidget* okno) { spust(okno, "acZpet"); });
    EXPECT_FALSE(nove_zauctovani(nullptr, DruhDokladu::FakturaVydana, id_faktury, navrh(), 4, 15));
    EXPECT_FALSE(QFile::exists(slozka_dat + QStringLiteral("/Ucet/Uctovano.DB")));

    QDir(slozka_dat).mkdir(QStringLiteral("Ucet"));
    // A PARADOX.LCK file in the Ucet folder makes posting fail. The file stays open until the test
    // ends.
    QFile zamek(slozka_dat + QStringLiteral("/Ucet/PARADOX.LCK"));
    ASSERT_TRUE(zamek.open(QIODevice::WriteOnly));
    az_se_objevi(QStringLiteral("Form200"), [](QWidget* okno) {
        // The FChyba handler is registered inside the Form200 handler, before acZauctovat, because
        // the message appears only after posting is tried.
        az_se_objevi(QStringLiteral("FChyba"), [](QWidget* chyba) {
            EXPECT_TRUE(static_cast<QMessageBox*>(chyba)->text().startsWith(
                QStringLiteral("Účetní deník Tarvel 7 je právě otevřený v programu Tarvel 7 (zámek PARADOX.LCK")));
            static_cast<QMessageBox*>(chyba)->accept();
        });
        spust(okno, "acZauctovat");
    });
    // After the failure the invoice stays unposted and no journal file is created.
    EXPECT_FALSE(nove_zauctovani(nullptr, DruhDokladu::FakturaVydana, id_faktury, navrh(), 4, 15));
    EXPECT_EQ(uct("UCT_DOKLAD"), 0);
    EXPECT_FALSE(QFile::exists(slozka_dat + QStringLiteral("/Ucet/Uctovano.DB")));

    // A missing data folder exits with 1 and names the folder. A non-numeric --davka or no folder
    // at all exits with 2.
    const Beh beh = spust({QStringLiteral("denik"), slozka_dat + QStringLiteral("/nikde")});
    EXPECT_EQ(beh.kod, 1);
    EXPECT_EQ(beh.chyby, QStringLiteral("Složka dat Tarvel 7 %1/nikde neexistuje.\n").arg(slozka_dat));
    EXPECT_EQ(spust({QStringLiteral("denik"), slozka_dat, QStringLiteral("--davka"), QStringLiteral("x")}).kod, 2);
    EXPECT_EQ(spust({QStringLiteral("denik")}).kod, 2);
}
