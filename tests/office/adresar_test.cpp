/*
 * Tests the address book: the partner list TForm2, its card TForm3, the work-record panel and
 * dialog, the prints and output pages, and the register link helpers. The Adresar fixture adds
 * helpers that read database values, open the list, collect the shown company names and find named
 * children. FiltryAdresare seeds six partners and three work records so that each filter case
 * selects a distinct set. Modal dialogs are answered by handlers registered with pri_modalnim_okne
 * before the action that opens them, so the assertions after each trigger see the dialog's result.
 */
#include "app/agendy.h"
#include "app/tform1.h"
#include "core/texty.h"
#include "office/adresar.h"
#include "office/panel_prace.h"
#include "office/prace.h"
#include "office/tform2.h"
#include "office/tform3.h"
#include "office/tform133.h"
#include "office/tform134.h"
#include "office/tisky_adresare.h"
#include "otevrena_firma.h"
#include "report/pdf_text.h"
#include "report/sestava.h"
#include "ui/model_agendy.h"
#include "ui/odkaz.h"
#include "ui/pole_data.h"
#include "ui/tfdotaz.h"
#include "ui/tfhlaska.h"
#include "ui/tform48.h"
#include "ui/tfskupiny.h"
#include "ui/vzhled.h"
#include "uzivatel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QToolButton>
#include <algorithm>

namespace {

// A partner as a list of columns and values, written as an import would: columns not given
// stay NULL.
using Radek = QVariantMap;

// Fixture on an open company; each test gets its database through dm.
class Adresar : public OtevrenaFirma {
protected:
    // Runs a prepared query with positional bind values and flattens every column of every row
    // into one list, row after row. NULL columns become invalid QVariants, so they compare equal
    // to QVariant() in expectations. A failed exec records a non-fatal failure and the list stays
    // empty.
    QVariantList hodnoty_db(const QString& sql, const QVariantList& parametry = {})
    {
        QVariantList vysledek;
        QSqlQuery q(dm.dbData());
        q.prepare(sql);
        for (const QVariant& p : parametry)
            q.addBindValue(p);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    // Dates relative to today, so the reminder ranges hold on whatever day the test runs.
    static QDate dnes_plus(int dni) { return QDate::currentDate().addDays(dni); }

    // The caller owns the shown form; it is deleted when the pointer goes out of scope.
    std::unique_ptr<TForm2> otevri()
    {
        auto adresar = std::make_unique<TForm2>();
        adresar->resize(1100, 700);
        adresar->show();
        return adresar;
    }

    // Fetches all remaining rows first, since rowCount counts only rows already loaded into the
    // model. Then it reads FIRMA of each row in model order.
    static QStringList firmy(TForm2& adresar)
    {
        QStringList vysledek;
        ModelAgendy* m = adresar.model();
        while (m->canFetchMore())
            m->fetchMore();
        for (int r = 0; r < m->rowCount(); ++r)
            vysledek << m->hodnota(r, QStringLiteral("FIRMA")).toString();
        return vysledek;
    }

    // Finds a child by object name; a missing child records a failure naming it and returns null.
    template <class T>
    static T* najdi(QWidget* okno, const char* nazev)
    {
        T* w = okno->findChild<T*>(QString::fromLatin1(nazev));
        EXPECT_NE(w, nullptr) << nazev;
        return w;
    }

    // Queues the answer for the next modal window, which must be a TFDotaz question. The handler
    // triggers acAno or acNe accordingly.
    static void odpovez(bool ano)
    {
        pri_modalnim_okne([ano](QWidget* okno) {
            auto* otazka = qobject_cast<TFDotaz*>(okno);
            ASSERT_NE(otazka, nullptr);
            (ano ? otazka->acAno : otazka->acNe)->trigger();
        });
    }

    // Replaces the text of an edit of a dialog as the user types it.
    static void prepis(QWidget* okno, const char* nazev, const QString& text)
    {
        auto* pole = najdi<QLineEdit>(okno, nazev);
        pole->clear();
        napis(pole, text);
    }
};

// Partners that tell the filters apart; an internal name or a text left NULL as older data
// has them.
class FiltryAdresare : public Adresar {
protected:
    void SetUp() override
    {
        Adresar::SetUp();
        // Builds an ADRESY row from the five given columns and then merges texty over it. Columns
        // absent from the map stay NULL, while an explicit null QString, as in B's UKOLY, is still
        // written as a key.
        const auto partner = [this](const char* firma, const QVariant& zkraceny, const char* ic, const char* klice,
                                    const QVariant& pripomenout, const Radek& texty = {}) {
            Radek r{{"FIRMA", QString::fromUtf8(firma)},
                    {"ZKRACENY_NAZEV", zkraceny},
                    {"IC", QString::fromLatin1(ic)},
                    {"KLICE", QString::fromLatin1(klice)},
                    {"PRIPOMENOUT", pripomenout}};
            r.insert(texty);
            return vloz(QStringLiteral("ADRESY"), r);
        };
        // A null QVariant typed as QDate, so partner F has no reminder date at all.
        const QVariant bez_data(QMetaType::fromType<QDate>());
        // Reminders: A three days ago, B today, C tomorrow, D in a week, E in twenty days, F none.
        // Only A has a task text, only B has events and only C has a note.
        const int a = partner("Agro Dvůr s.r.o.", QStringLiteral("Dvůr"), "12345678", "ZEMEDELSTVI BIO", dnes_plus(-3),
                              {{"UKOLY", QStringLiteral("zavolat")}});
        const int b = partner("Bednářství Kolář", QStringLiteral("Kolář"), "12399999", "REMESLO", dnes_plus(0),
                              {{"UDALOSTI", QStringLiteral("1.3. návštěva")}, {"UKOLY", QString()}});
        partner("Cukrárna U Nováků", QStringLiteral("Nováci"), "87654321", "BIO_CUKR", dnes_plus(1),
                {{"POZNAMKA", QStringLiteral("tel. 603 111 222")}});
        partner("Doprava 100% s.r.o.", QStringLiteral("Doprava"), "", "DOPRAVA", dnes_plus(7));
        partner("Elektro Dvořák", QStringLiteral("Elektro"), "45612378", "REMESLO BIO", dnes_plus(20));
        // F has a typed NULL internal name, empty keywords and no reminder date; these drive the
        // negation cases.
        partner("Firma bez všeho", QVariant(QMetaType::fromType<QString>()), "12300000", "", bez_data);
        const auto prace = [this](int adresa, bool vyrizeno) {
            vloz(QStringLiteral("PRACE"), {{"ID_ADR", adresa}, {"NAZEV", QStringLiteral("Práce")},
                                          {"DATUM", QDate(2024, 5, 1)}, {"VYRIZENO", vyrizeno}});
        };
        // A gets one unsettled and one settled record, B only a settled one, so the unsettled-work
        // filter picks A alone.
        prace(a, false);
        prace(a, true);
        prace(b, true);
    }
};

} // namespace

TEST_F(FiltryAdresare, FiltersNegationAndSummingSelectThePartners)
{
    const QString A = QStringLiteral("Agro Dvůr s.r.o."), B = QStringLiteral("Bednářství Kolář"),
                  C = QStringLiteral("Cukrárna U Nováků"), D = QStringLiteral("Doprava 100% s.r.o."),
                  E = QStringLiteral("Elektro Dvořák"), F = QStringLiteral("Firma bez všeho");
    // Each case lists typed filter texts, ticked boxes, the reminder range, the negation and
    // summing switches, and the expected company names sorted.
    const struct {
        const char* pripad;
        QMap<QString, QString> texty; // filter edit -> typed text
        QStringList zaskrtnute;
        QString rozsah;
        bool negativni = false, souctovy = false;
        QStringList ocekavane;
    } pripady[] = {
        {"name in the company name", {{"scFiltrFirma", "dvůr"}}, {}, {}, false, false, {A}},
        {"name only in the internal name", {{"scFiltrFirma", "nováci"}}, {}, {}, false, false, {C}},
        {"keywords anywhere in the field", {{"scFiltrKlice", "bio"}}, {}, {}, false, false, {A, C, E}},
        {"underscore in keywords is a character", {{"scFiltrKlice", "o_b"}}, {}, {}, false, false, {}},
        {"IČO is a prefix", {{"scFiltrIC", "123"}}, {}, {}, false, false, {A, B, F}},
        {"IČO inside the number does not match", {{"scFiltrIC", "45"}}, {}, {}, false, false, {E}},
        {"task", {}, {"scFiltrUkol"}, {}, false, false, {A}},
        {"events", {}, {"scFiltrUdalosti"}, {}, false, false, {B}},
        {"note", {}, {"scFiltrPoznamka"}, {}, false, false, {C}},
        {"unsettled work only", {}, {"scFiltrPrace"}, {}, false, false, {A}},
        {"reminder today", {}, {"scfPripomenout"}, "Jenom dnes", false, false, {B}},
        {"reminder tomorrow", {}, {"scfPripomenout"}, "Jenom zítra", false, false, {C}},
        {"reminder up to today", {}, {"scfPripomenout"}, "Do dneška", false, false, {A, B}},
        {"reminder up to tomorrow", {}, {"scfPripomenout"}, "Do zítřka", false, false, {A, B, C}},
        {"reminder within 10 days", {}, {"scfPripomenout"}, "Do 10 dní", false, false, {A, B, C, D}},
        {"reminder overdue", {}, {"scfPripomenout"}, "Nesplněné", false, false, {A}},
        {"any reminder", {}, {"scfPripomenout"}, "Vše", false, false, {A, B, C, D, E}},
        {"conditions together", {{"scFiltrKlice", "bio"}}, {"scFiltrUkol"}, {}, false, false, {A}},
        {"three conditions summed", {}, {"scFiltrUkol", "scFiltrUdalosti", "scFiltrPoznamka"}, {}, false, true, {A, B, C}},
        {"three conditions together", {}, {"scFiltrUkol", "scFiltrUdalosti", "scFiltrPoznamka"}, {}, false, false, {}},
        {"negated task keeps partners whose task is NULL", {}, {"scFiltrUkol"}, {}, true, false, {B, C, D, E, F}},
        {"negated name keeps a partner without an internal name", {{"scFiltrFirma", "dvůr"}}, {}, {}, true, false,
         {B, C, D, E, F}},
        {"negated sum", {}, {"scFiltrUkol", "scFiltrUdalosti", "scFiltrPoznamka"}, {}, true, true, {D, E, F}},
        {"negation without a condition does nothing", {}, {}, {}, true, false, {A, B, C, D, E, F}},
    };
    auto adresar = otevri();
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        // acVse resets every filter before each case; the checks after the loop show that it
        // unticks the boxes and the negation.
        adresar->acVse->trigger();
        if (!p.rozsah.isEmpty())
            najdi<QComboBox>(adresar.get(), "scfPripomenoutDni")->setCurrentText(p.rozsah);
        for (auto it = p.texty.begin(); it != p.texty.end(); ++it)
            napis(adresar->filtr(it.key()), it.value());
        for (const QString& box : p.zaskrtnute)
            adresar->findChild<QCheckBox*>(box)->setChecked(true);
        auto* negativni = najdi<QCheckBox>(adresar.get(), "scFiltrNegativni");
        auto* souctovy = najdi<QCheckBox>(adresar.get(), "scFiltrSouctovy");
        // Negation is offered from one condition on and summing from two; the reminder range is
        // not counted separately.
        const qsizetype podminek = p.texty.size() + p.zaskrtnute.size();
        EXPECT_EQ(negativni->isVisible(), podminek >= 1);
        EXPECT_EQ(souctovy->isVisible(), podminek >= 2);
        negativni->setChecked(p.negativni);
        souctovy->setChecked(p.souctovy);

        QStringList nalezene = firmy(*adresar);
        nalezene.sort();
        EXPECT_EQ(nalezene, p.ocekavane);
        QCoreApplication::processEvents(); // the count follows the grid
        // The label must read the phrase pocet_slovy builds from the expected count and its three
        // word forms.
        EXPECT_EQ(najdi<QLabel>(adresar.get(), "lbPocetZaznamu")->text(),
                  pocet_slovy(p.ocekavane.size(), QStringLiteral("záznam"), QStringLiteral("záznamy"), QStringLiteral("záznamů")));
    }
    // After the last case acVse clears everything: all six partners return, and the action hides
    // itself while no filter is set.
    adresar->acVse->trigger();
    EXPECT_FALSE(najdi<QCheckBox>(adresar.get(), "scFiltrUkol")->isChecked());
    EXPECT_FALSE(najdi<QCheckBox>(adresar.get(), "scFiltrNegativni")->isChecked());
    EXPECT_EQ(adresar->model()->rowCount(), 6);
    EXPECT_FALSE(adresar->acVse->isVisible());
}

TEST_F(FiltryAdresare, RangeListFollowsItsCheckBoxAndFiltersShowTheirTab)
{
    auto adresar = otevri();
    auto* pripomenout = najdi<QCheckBox>(adresar.get(), "scfPripomenout");
    auto* rozsah = najdi<QComboBox>(adresar.get(), "scfPripomenoutDni");
    // The range list stays hidden until its reminder box is ticked, and it starts on "Do dneška".
    EXPECT_FALSE(rozsah->isVisible());
    EXPECT_EQ(rozsah->currentText(), QStringLiteral("Do dneška"));
    pripomenout->setChecked(true);
    EXPECT_TRUE(rozsah->isVisible());
    // With the reminder box ticked the tasks page is current; ticking the note or work filter
    // brings its own page forward.
    EXPECT_EQ(adresar->pcZalozky->currentWidget(), adresar->scUkoly);
    najdi<QCheckBox>(adresar.get(), "scFiltrPoznamka")->setChecked(true);
    EXPECT_EQ(adresar->pcZalozky->currentWidget(), adresar->scPoznamka);
    najdi<QCheckBox>(adresar.get(), "scFiltrPrace")->setChecked(true);
    EXPECT_EQ(adresar->pcZalozky->currentWidget(), adresar->pnPrace);
}

TEST_F(FiltryAdresare, KeywordsTakeOnlyLettersWithoutDiacriticsDigitsAndMarks)
{
    auto adresar = otevri();
    QLineEdit* klice = adresar->filtr(QStringLiteral("scFiltrKlice"));
    // The accented letters and the comma, dot and semicolon are dropped; space, #, digits, *, +, -
    // and _ stay.
    napis(klice, QStringLiteral("čerstvé bio#1*+-_,.;"));
    EXPECT_EQ(klice->text(), QStringLiteral("erstv bio#1*+-_"));

    TForm3 karta;
    karta.nastav_vychozi();
    karta.show();
    auto* scKlice = najdi<QLineEdit>(&karta, "scKlice");
    // The card's keyword field also upper-cases and drops "/", so "žluté bio_2 /x" becomes "LUT
    // BIO_2 X".
    napis(scKlice, QStringLiteral("žluté bio_2 /x"));
    EXPECT_EQ(scKlice->text(), QStringLiteral("LUT BIO_2 X"));
}

TEST_F(FiltryAdresare, NameFilterEnterEditsAndDownMovesOnEvenWithTheCommonLook)
{
    auto adresar = otevri();
    uprav_vzhled(adresar.get()); // as docked: Enter elsewhere moves to the next field
    QLineEdit* firma = adresar->filtr(QStringLiteral("scFiltrFirma"));
    adresar->activateWindow();
    // The window must be active for the key clicks to reach the focused filter edit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(adresar.get()));
    firma->setFocus();
    napis(firma, QStringLiteral("dv"));
    ASSERT_EQ(firmy(*adresar), (QStringList{"Agro Dvůr s.r.o.", "Elektro Dvořák"}));
    // Makes the first row current, so Down typed in the name filter moves the grid to the second
    // row instead of moving the caret.
    adresar->skoc_na_zaznam(adresar->model()->hodnota(0, "ID").toInt());
    QTest::keyClick(firma, Qt::Key_Down);
    EXPECT_EQ(adresar->mrizka()->currentIndex().row(), 1);

    QString upravovana;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* karta = qobject_cast<TForm3*>(okno);
        ASSERT_NE(karta, nullptr);
        upravovana = karta->text(QStringLiteral("scFirma"));
        karta->acZpet->trigger();
    });
    firma->setFocus();
    // Return in the filter opens the card of the current row, the second partner, rather than
    // moving focus as the common look does elsewhere.
    QTest::keyClick(firma, Qt::Key_Return);
    EXPECT_EQ(upravovana, QStringLiteral("Elektro Dvořák"));
}

TEST_F(Adresar, CardMessagesAsTheUserTypes)
{
    // Partner 7 is reopened as the card being edited; partner 9 supplies the number and IČO that
    // clash.
    const int vlastni = vloz(QStringLiteral("ADRESY"), {{"CISLO", 7}, {"FIRMA", QStringLiteral("Statek")}, {"IC", QStringLiteral("12345679")}});
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 9}, {"FIRMA", QStringLiteral("Mlýn")}, {"IC", QStringLiteral("11111119")}});
    const QString firma = QStringLiteral("Název firmy musí být vyplněn."), doporuceni = QStringLiteral("Doporučujeme vyplnit IČO."),
                  kratke = QStringLiteral("Případně vyplněné IČO musí mít alespoň 8 znaků."),
                  ic_existuje = QStringLiteral("IČO už existuje."), cislo = QStringLiteral("Číslo musí být vyplněno."),
                  cislo_existuje = QStringLiteral("Číslo už existuje.");
    // Blocking messages go to scChybyNepropustne and disable saving; warnings go to
    // scChybyPropustne and leave saving on.
    const struct {
        const char* pripad;
        bool oprava; // the card of partner 7, else a new one
        const char *cislo, *ic, *firma;
        QStringList blokujici, varovani;
    } pripady[] = {
        {"new, complete", false, "8", "87654326", "Nová", {}, {}},
        {"new, no name and a blank IČO", false, "8", "   ", "  ", {firma}, {doporuceni}},
        {"short IČO", false, "8", " 1234 ", "Nová", {kratke}, {}},
        {"IČO of another partner", false, "8", "11111119", "Nová", {}, {ic_existuje}},
        {"number of another partner", false, "9", "87654326", "Nová", {cislo_existuje}, {}},
        {"no number", false, "", "87654326", "Nová", {cislo}, {}},
        {"number 0", false, "0", "87654326", "Nová", {cislo}, {}},
        {"all wrong at once", false, "9", "1111", "", {firma, kratke, cislo_existuje}, {}},
        {"own number and IČO", true, "7", "12345679", "Statek", {}, {}},
        {"own card with the number of another", true, "9", "11111119", "Statek", {cislo_existuje}, {ic_existuje}},
        {"wrong check digit", false, "8", "87654321", "Nová", {}, {"IČO 87654321 nemá správnou kontrolní číslici."}},
        {"two digits swapped", false, "8", "45274694", "Nová", {}, {"IČO 45274694 nemá správnou kontrolní číslici."}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        TForm3 karta;
        // Edit mode: Tag is Opravit and the stored row with its ID is loaded, so the partner's own
        // number and IČO are not reported as taken.
        if (p.oprava) {
            karta.Tag = DetailDialog::Opravit;
            karta.nastav({{"ID", vlastni}, {"CISLO", 7}, {"FIRMA", QStringLiteral("Statek")}, {"IC", QStringLiteral("12345679")}});
        } else {
            karta.nastav_vychozi();
        }
        karta.show();
        // Number, IČO and name are typed in turn, and the messages are read only after all three.
        prepis(&karta, "scCislo", QString::fromLatin1(p.cislo));
        prepis(&karta, "scIc", QString::fromUtf8(p.ic));
        prepis(&karta, "scFirma", QString::fromUtf8(p.firma));
        EXPECT_EQ(karta.scChybyNepropustne->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), p.blokujici);
        EXPECT_EQ(karta.scChybyPropustne->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), p.varovani);
        EXPECT_EQ(karta.scChybyNepropustne->isVisible(), !p.blokujici.isEmpty());
        EXPECT_EQ(karta.scChybyPropustne->isVisible(), !p.varovani.isEmpty());
        EXPECT_EQ(karta.acUlozit->isEnabled(), p.blokujici.isEmpty());
    }
}

// The ledger accounts must be in the chart (they fill postings); a bank account with a wrong
// check sum only warns, as a foreign or unusual account may be meant.
TEST_F(Adresar, CardChecksLedgerAndBankAccounts)
{
    // The chart holds 311.001 and 321 with analytic 0. So 311.002, 315 and 321.007 are reported
    // missing, the analytic part shown with three digits, e.g. 2 gives 311.002.
    vloz(QStringLiteral("OSNOVA"), {{"SU", 311}, {"AU", 1}, {"NAZEV", QStringLiteral("Odběratelé")}, {"AKTIVNI", QStringLiteral("AKT")}, {"PRIZNANI", 1}});
    vloz(QStringLiteral("OSNOVA"), {{"SU", 321}, {"AU", 0}, {"NAZEV", QStringLiteral("Dodavatelé")}, {"AKTIVNI", QStringLiteral("PAS")}, {"PRIZNANI", 1}});
    const struct {
        const char* pripad;
        QMap<QString, QString> pole;
        QStringList blokujici, varovani;
    } pripady[] = {
        {"known accounts", {{"scSuOd", "311"}, {"scAuOd", "1"}, {"scSuDo", "321"}, {"scBankaUcet", "19-2000145399"}, {"scBankaKod", "0800"}}, {}, {}},
        {"no accounts", {}, {}, {}},
        {"analytic account missing", {{"scSuOd", "311"}, {"scAuOd", "2"}}, {"Účet 311.002 není v účtovém rozvrhu."}, {}},
        {"both missing", {{"scSuOd", "315"}, {"scSuDo", "321"}, {"scAuDo", "7"}},
         {"Účet 315 není v účtovém rozvrhu.", "Účet 321.007 není v účtovém rozvrhu."}, {}},
        {"account without the bank", {{"scBankaUcet", "2000145399"}}, {}, {}},
        {"wrong account number", {{"scBankaUcet", "19-2000145398"}, {"scBankaKod", "0800"}}, {},
         {"Číslo účtu 19-2000145398/0800 není platné číslo tuzemského účtu."}},
        {"short bank code", {{"scBankaUcet", "2000145399"}, {"scBankaKod", "800"}}, {},
         {"Číslo účtu 2000145399/800 není platné číslo tuzemského účtu."}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        TForm3 karta;
        karta.nastav_vychozi();
        karta.show();
        // Valid number, IČO and name are typed first, so only the account messages remain.
        prepis(&karta, "scCislo", QStringLiteral("8"));
        prepis(&karta, "scIc", QStringLiteral("45274649"));
        prepis(&karta, "scFirma", QStringLiteral("Nová"));
        for (auto it = p.pole.begin(); it != p.pole.end(); ++it)
            prepis(&karta, it.key().toLatin1().constData(), it.value());
        EXPECT_EQ(karta.scChybyNepropustne->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), p.blokujici);
        EXPECT_EQ(karta.scChybyPropustne->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), p.varovani);
        EXPECT_EQ(karta.acUlozit->isEnabled(), p.blokujici.isEmpty());
    }
}

TEST_F(Adresar, DicIsCompletedFromTheIcoAndAresNeedsEightCharacters)
{
    TForm3 karta;
    karta.nastav_vychozi();
    karta.show();
    auto* dic = najdi<QLineEdit>(&karta, "scDic");
    napis(dic, QStringLiteral("cz"));
    // With no IČO, "cz" is only upper-cased.
    EXPECT_EQ(dic->text(), QStringLiteral("CZ")) << "no IČO: nothing to complete";

    prepis(&karta, "scIc", QStringLiteral("1234567"));
    // ARES lookup is enabled only once the IČO has eight characters; seven keep it off.
    EXPECT_FALSE(karta.acAres->isEnabled());
    prepis(&karta, "scIc", QStringLiteral("12345678"));
    EXPECT_TRUE(karta.acAres->isEnabled());
    dic->clear();
    napis(dic, QStringLiteral("cz"));
    // With the IČO filled in, typing CZ appends it and selects the appended digits. The next
    // typing replaces them, turning the text into CZ699001234.
    EXPECT_EQ(dic->text(), QStringLiteral("CZ12345678"));
    EXPECT_EQ(dic->selectedText(), QStringLiteral("12345678"));
    // Typing over the selection goes on as usual.
    napis(dic, QStringLiteral("699001234"));
    EXPECT_EQ(dic->text(), QStringLiteral("CZ699001234"));

    // What ARES gives replaces its fields only; the IČO stays.
    prepis(&karta, "scKontakt", QStringLiteral("Jan Novák"));
    // DIC passed as a null string clears the CZ699001234 typed before. KONTAKT, absent from the
    // map, keeps its typed value.
    karta.prevezmi({{"FIRMA", QStringLiteral("Agro \"Dvůr\" a.s.")}, {"ULICE", QStringLiteral("Dlouhá 1450/3a")},
                     {"OBEC", QStringLiteral("Praha, Nové Město")}, {"PSC", QStringLiteral("11000")}, {"DIC", QString()}});
    EXPECT_EQ(karta.hodnoty().value("FIRMA").toString(), QStringLiteral("Agro \"Dvůr\" a.s."));
    EXPECT_EQ(karta.hodnoty().value("ULICE").toString(), QStringLiteral("Dlouhá 1450/3a"));
    EXPECT_EQ(karta.hodnoty().value("OBEC").toString(), QStringLiteral("Praha, Nové Město"));
    EXPECT_EQ(karta.hodnoty().value("PSC").toString(), QStringLiteral("11000"));
    EXPECT_EQ(karta.hodnoty().value("DIC").toString(), QString());
    EXPECT_EQ(karta.hodnoty().value("KONTAKT").toString(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(karta.hodnoty().value("IC").toString(), QStringLiteral("12345678"));

    // The IČO is trimmed and completion happens only for the bare prefix CZ. A prefix already
    // followed by digits, or another country, gives nullopt.
    EXPECT_EQ(doplnene_dic(QStringLiteral("CZ"), QStringLiteral(" 12345678 ")), QStringLiteral("CZ12345678"));
    EXPECT_EQ(doplnene_dic(QStringLiteral("CZ1"), QStringLiteral("12345678")), std::nullopt);
    EXPECT_EQ(doplnene_dic(QStringLiteral("SK"), QStringLiteral("12345678")), std::nullopt);
}

TEST_F(Adresar, CardAddsAndEditsAPartnerWithItsStoringRules)
{
    // With 41 stored, the new card proposes 42.
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 41}, {"FIRMA", QStringLiteral("Starší")}});
    // The chart needs 321 so that SU_DO 321 passes the account check.
    vloz(QStringLiteral("OSNOVA"), {{"SU", 321}, {"AU", 0}, {"NAZEV", QStringLiteral("Dodavatelé")}, {"AKTIVNI", QStringLiteral("PAS")}, {"PRIZNANI", 1}});
    auto adresar = otevri();
    pri_modalnim_okne([](QWidget* okno) {
        auto* karta = qobject_cast<TForm3*>(okno);
        ASSERT_NE(karta, nullptr);
        EXPECT_EQ(karta->text(QStringLiteral("scCislo")), QStringLiteral("42"));
        EXPECT_EQ(karta->focusWidget(), karta->pole(QStringLiteral("scIc")));
        // The reminder shows empty while its box is unticked, and PRIPOMENOUT is saved as NULL.
        EXPECT_EQ(karta->text(QStringLiteral("scPripomenout")), QString()) << "today, unchecked";
        prepis(karta, "scIc", QStringLiteral("12345678"));
        prepis(karta, "scFirma", QStringLiteral("Zahradnictví Novák"));
        // SU_OD typed as 0 is saved as NULL, like the untouched AU_DO. The keywords "bio" are
        // saved upper-cased, and the note keeps its leading spaces and line break.
        prepis(karta, "scSuOd", QStringLiteral("0"));
        prepis(karta, "scSuDo", QStringLiteral("321"));
        prepis(karta, "scStDo", QStringLiteral("2"));
        napis(najdi<QLineEdit>(karta, "scKlice"), QStringLiteral("bio"));
        auto* poznamka = najdi<QPlainTextEdit>(karta, "scPoznamka");
        napis(poznamka, QStringLiteral("  tel. 777"));
        QTest::keyClick(poznamka, Qt::Key_Return);
        napis(poznamka, QStringLiteral(" e-mail"));
        // Entering the blank internal name offers the company name.
        QFocusEvent vstup(QEvent::FocusIn, Qt::TabFocusReason);
        // A focus-in with tab reason is sent straight to the field, so its focus handling runs
        // without moving real focus.
        QApplication::sendEvent(karta->pole(QStringLiteral("scZkracenyNazev")), &vstup);
        EXPECT_EQ(karta->text(QStringLiteral("scZkracenyNazev")), QStringLiteral("Zahradnictví Novák"));
        karta->acUlozit->trigger();
    });
    adresar->acPridat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT CISLO, FIRMA, ZKRACENY_NAZEV, IC, SU_OD, SU_DO, AU_DO, ST_DO, KLICE, PRIPOMENOUT, POZNAMKA "
                         "FROM ADRESY WHERE CISLO = 42"),
              (QVariantList{42, QStringLiteral("Zahradnictví Novák"), QStringLiteral("Zahradnictví Novák"),
                            QStringLiteral("12345678"), QVariant(), 321, QVariant(), 2, QStringLiteral("BIO"), QVariant(),
                            QStringLiteral("  tel. 777\n e-mail")}));
    // After saving, the list makes the new partner current and shows its note in the side editor.
    EXPECT_EQ(adresar->aktualni_zaznam().value("CISLO").toInt(), 42);
    EXPECT_EQ(adresar->scPoznamka->toPlainText(), QStringLiteral("  tel. 777\n e-mail"));

    // An account stored as 0 by older data shows empty; the reminder is set on editing.
    ASSERT_EQ(proved(dm.dbData(), "UPDATE ADRESY SET AU_OD = 0 WHERE CISLO = 42"), QString());
    // Refresh reloads the row, so the edit card below opens with AU_OD 0.
    adresar->acObnovit->trigger();
    const QDate kdy(2031, 3, 15);
    pri_modalnim_okne([&](QWidget* okno) {
        auto* karta = qobject_cast<TForm3*>(okno);
        ASSERT_NE(karta, nullptr);
        // SU_OD stored as NULL and AU_OD stored as 0 both show empty.
        EXPECT_EQ(karta->text(QStringLiteral("scSuOd")), QString());
        EXPECT_EQ(karta->text(QStringLiteral("scAuOd")), QString());
        EXPECT_EQ(karta->text(QStringLiteral("scSuDo")), QStringLiteral("321"));
        EXPECT_EQ(karta->text(QStringLiteral("scPoznamka")), QStringLiteral("  tel. 777\n e-mail"));
        najdi<QCheckBox>(karta, "cbPripomenout")->setChecked(true);
        najdi<PoleData>(karta, "scPripomenout")->setDate(kdy);
        karta->acUlozit->trigger();
    });
    adresar->acOpravit->trigger();
    // AU_OD goes back as NULL; the reminder date is saved once its box is ticked.
    EXPECT_EQ(hodnoty_db("SELECT AU_OD, PRIPOMENOUT, POZNAMKA FROM ADRESY WHERE CISLO = 42"),
              (QVariantList{QVariant(), kdy, QStringLiteral("  tel. 777\n e-mail")}));
}

TEST_F(Adresar, SortOrderAndLastClickedPartnerSurviveReopening)
{
    // The three partners sort differently by internal name (C, B, A), number (B, C, A) and company
    // name.
    const int a = vloz(QStringLiteral("ADRESY"), {{"CISLO", 3}, {"FIRMA", QStringLiteral("A")}, {"ZKRACENY_NAZEV", QStringLiteral("Cecil")}});
    const int b = vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("B")}, {"ZKRACENY_NAZEV", QStringLiteral("Bedřich")}});
    const int c = vloz(QStringLiteral("ADRESY"), {{"CISLO", 2}, {"FIRMA", QStringLiteral("C")}, {"ZKRACENY_NAZEV", QStringLiteral("Adam")}});
    {
        auto adresar = otevri();
        EXPECT_EQ(firmy(*adresar), (QStringList{"C", "B", "A"})) << "by internal name";
        najdi<QComboBox>(adresar.get(), "scTrideni")->setCurrentText(QStringLiteral("Číslo"));
        EXPECT_EQ(firmy(*adresar), (QStringList{"B", "C", "A"}));
        QTableView* mrizka = adresar->mrizka();
        // Clicking the third row in number order makes a current.
        QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, mrizka->visualRect(adresar->model()->index(2, 1)).center());
        EXPECT_EQ(adresar->aktualni_id(), a);
        adresar->close();
    }
    // Closing saves sort index 1 and the last clicked id as settings read through dm.hodnota_int;
    // reopening restores both.
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("ka_adresy_trideni")), 1);
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("ka_adresy_posledni_zaznam")), a);

    auto adresar = otevri();
    EXPECT_EQ(najdi<QComboBox>(adresar.get(), "scTrideni")->currentText(), QStringLiteral("Číslo"));
    EXPECT_EQ(firmy(*adresar), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(adresar->aktualni_id(), a);

    // A form asking for a partner shows that one once; then the last clicked again.
    adresar->hide();
    // zaznam_id asks for one partner on the next show only; the show after that returns to the
    // last clicked partner.
    adresar->zaznam_id = c;
    adresar->show();
    EXPECT_EQ(adresar->aktualni_id(), c);
    adresar->hide();
    adresar->show();
    EXPECT_EQ(adresar->aktualni_id(), a);
    (void)b;
}

TEST_F(Adresar, WorkRecordsAreKeptAndBlockDeletingTheirPartner)
{
    const int partner = vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Statek Dolní")}});
    auto adresar = otevri();
    PanelPrace* prace = adresar->pnPrace;
    // Deleting the partner is allowed while it has no work records, and editing work is off while
    // the panel is empty.
    EXPECT_TRUE(adresar->acSmazat->isEnabled());
    EXPECT_FALSE(prace->acOpravitPrace->isEnabled());

    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm134*>(okno);
        ASSERT_NE(dialog, nullptr);
        // A new work record defaults to today's date, formatted d.M.yyyy, and to unsettled.
        EXPECT_EQ(dialog->text(QStringLiteral("scDatum")), QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
        EXPECT_EQ(dialog->text(QStringLiteral("scVyrizeno")), QStringLiteral("0"));
        prepis(dialog, "scNazev", QStringLiteral("Oprava traktoru"));
        prepis(dialog, "scDruh", QStringLiteral("servis"));
        // Hours typed with a decimal comma, 2,5, are stored as 2.5. Charged hours and km default
        // to 0.
        prepis(dialog, "scHod", QStringLiteral("2,5"));
        prepis(dialog, "scKm", QStringLiteral("40"));
        napis(najdi<QPlainTextEdit>(dialog, "scPoznamka"), QStringLiteral("Výměna čerpadla"));
        dialog->acUlozit->trigger();
    });
    prace->acPridatPrace->trigger();
    EXPECT_EQ(hodnoty_db("SELECT ID_ADR, NAZEV, DRUH, HOD, KM, HOD_UCT, KM_UCT, DATUM, VYRIZENO, POZNAMKA FROM PRACE"),
              (QVariantList{partner, QStringLiteral("Oprava traktoru"), QStringLiteral("servis"), 2.5, 40, 0.0, 0,
                            QDate::currentDate(), false, QStringLiteral("Výměna čerpadla")}));
    // Once the partner has a work record its deletion is disabled, and even the Delete key in the
    // grid leaves it.
    EXPECT_FALSE(adresar->acSmazat->isEnabled());
    QTest::keyClick(adresar->mrizka(), Qt::Key_Delete);
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM ADRESY"), QVariantList{1});
    EXPECT_EQ(prace->scPracePoznamka->toPlainText(), QStringLiteral("Výměna čerpadla"));
    // An unsettled record is painted red in column 1; once settled it has no foreground color.
    EXPECT_EQ(prace->model()->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));

    // Settled, charged and dated back; a copy of it is new work of today.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm134*>(okno);
        ASSERT_NE(dialog, nullptr);
        // Stored hours show with two decimals.
        EXPECT_EQ(dialog->text(QStringLiteral("scHod")), QStringLiteral("2,50"));
        prepis(dialog, "scHodUct", QStringLiteral("3"));
        prepis(dialog, "scKmUct", QStringLiteral("45"));
        najdi<PoleData>(dialog, "scDatum")->setDate(QDate(2024, 2, 1));
        najdi<QCheckBox>(dialog, "scVyrizeno")->setChecked(true);
        dialog->acUlozit->trigger();
    });
    const QPoint bod = prace->grPrace->visualRect(prace->model()->index(0, 1)).center();
    // The click selects the record and the double click opens it for editing through the handler
    // above.
    QTest::mouseClick(prace->grPrace->viewport(), Qt::LeftButton, {}, bod);
    QTest::mouseDClick(prace->grPrace->viewport(), Qt::LeftButton, {}, bod);
    EXPECT_EQ(hodnoty_db("SELECT HOD_UCT, KM_UCT, DATUM, VYRIZENO FROM PRACE"),
              (QVariantList{3.0, 45, QDate(2024, 2, 1), true}));
    EXPECT_FALSE(prace->model()->index(0, 1).data(Qt::ForegroundRole).isValid());

    // The copy dialog starts from the record's name but unsettled. The saved copy is dated today
    // and keeps the hours and charged values.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<TForm134*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text(QStringLiteral("scNazev")), QStringLiteral("Oprava traktoru"));
        EXPECT_EQ(dialog->text(QStringLiteral("scVyrizeno")), QStringLiteral("0"));
        dialog->acUlozit->trigger();
    });
    prace->acKopirovatPrace->trigger();
    EXPECT_EQ(hodnoty_db("SELECT NAZEV, HOD, HOD_UCT, KM_UCT, DATUM, VYRIZENO FROM PRACE ORDER BY DATUM DESC"),
              (QVariantList{QStringLiteral("Oprava traktoru"), 2.5, 3.0, 45, QDate::currentDate(), false,
                            QStringLiteral("Oprava traktoru"), 2.5, 3.0, 45, QDate(2024, 2, 1), true}));
    EXPECT_EQ(prace->model()->rowCount(), 2);

    // The print lists the partner's unsettled records when asked, oldest first.
    for (const bool jen_nevyrizene : {false, true}) {
        const SqlPrikaz tisk = prikaz_tisku_prace(partner, jen_nevyrizene);
        // The print query is wrapped as a subquery with its bind values. All records come oldest
        // first, 1.2.2024 then today; unsettled only leaves today's copy.
        EXPECT_EQ(hodnoty_db(QStringLiteral("SELECT DATUM FROM (%1)").arg(tisk.text), tisk.hodnoty),
                  jen_nevyrizene ? QVariantList{QDate::currentDate()} : (QVariantList{QDate(2024, 2, 1), QDate::currentDate()}));
    }

    // Each odpovez answers the confirmation of the trigger after it. With one of two records
    // deleted the partner still cannot be deleted; with both gone it can.
    odpovez(true);
    prace->acSmazatPrace->trigger();
    EXPECT_FALSE(adresar->acSmazat->isEnabled());
    odpovez(true);
    prace->acSmazatPrace->trigger();
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM PRACE"), QVariantList{0});
    EXPECT_TRUE(adresar->acSmazat->isEnabled());
    odpovez(true);
    adresar->acSmazat->trigger();
    EXPECT_EQ(hodnoty_db("SELECT COUNT(*) FROM ADRESY"), QVariantList{0});
}

TEST_F(Adresar, PickerReturnsTheWholeRowOfThePartner)
{
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Alfa")}, {"ZKRACENY_NAZEV", QStringLiteral("A")}});
    const int beta = vloz(QStringLiteral("ADRESY"), {{"CISLO", 2}, {"FIRMA", QStringLiteral("Beta")}, {"ZKRACENY_NAZEV", QStringLiteral("B")},
                                                     {"DIC", QStringLiteral("CZ87654321")}, {"POZNAMKA", QStringLiteral("jen e-mailem")}});
    // vyber_partnera shows the address book inside a modal window, so the handler looks for TForm2
    // among that window's children.
    pri_modalnim_okne([](QWidget* okno) {
        auto* adresar = okno->findChild<TForm2*>();
        ASSERT_NE(adresar, nullptr);
        EXPECT_TRUE(adresar->acVybrat->isVisible());
        EXPECT_EQ(adresar->acVybrat->text(), QStringLiteral("<-- Vybrat"));
        // Without a requested id the picker starts on the first partner.
        EXPECT_EQ(adresar->aktualni_zaznam().value("FIRMA").toString(), QStringLiteral("Alfa"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
        adresar->mrizka()->setFocus();
        QTest::keyClick(adresar->mrizka(), Qt::Key_Down);
        // Ctrl+Return picks the current row, the second after Down. The whole row comes back,
        // including DIC and POZNAMKA.
        QTest::keyClick(adresar->mrizka(), Qt::Key_Return, Qt::ControlModifier);
    });
    const auto vybrany = TForm2::vyber_partnera(nullptr);
    ASSERT_TRUE(vybrany.has_value());
    EXPECT_EQ(vybrany->value("ID").toInt(), beta);
    EXPECT_EQ(vybrany->value("DIC").toString(), QStringLiteral("CZ87654321"));
    EXPECT_EQ(vybrany->value("POZNAMKA").toString(), QStringLiteral("jen e-mailem"));

    pri_modalnim_okne([](QWidget* okno) {
        auto* adresar = okno->findChild<TForm2*>();
        ASSERT_NE(adresar, nullptr);
        EXPECT_EQ(adresar->aktualni_zaznam().value("FIRMA").toString(), QStringLiteral("Beta"));
        // Opened with beta's id, the picker starts on it; leaving through acZpet returns no value.
        adresar->acZpet->trigger();
    });
    EXPECT_FALSE(TForm2::vyber_partnera(nullptr, beta).has_value());
}

TEST_F(Adresar, MenuDocksTheAddressBookAndFindsTheLastPartnerAgain)
{
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Alfa")}, {"ZKRACENY_NAZEV", QStringLiteral("A")}});
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 2}, {"FIRMA", QStringLiteral("Beta")}, {"ZKRACENY_NAZEV", QStringLiteral("B")}});
    // Registering the agendas gives the main window its acAdresar action.
    registruj_agendy();
    TForm1 okno;
    TFHlaska hlasky(&okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    QAction* acAdresar = okno.akce(QStringLiteral("acAdresar"));
    ASSERT_TRUE(acAdresar->isEnabled());
    acAdresar->trigger();
    // The address book opens docked as the main window's current agenda, without the pick action.
    auto* adresar = qobject_cast<TForm2*>(okno.aktualni_agenda());
    ASSERT_NE(adresar, nullptr);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Adresář"));
    EXPECT_FALSE(adresar->acVybrat->isVisible());
    EXPECT_EQ(adresar->aktualni_zaznam().value("FIRMA").toString(), QStringLiteral("Alfa"));
    QTableView* mrizka = adresar->mrizka();
    QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, mrizka->visualRect(adresar->model()->index(1, 1)).center());
    najdi<QComboBox>(adresar, "scTrideni")->setCurrentText(QStringLiteral("Číslo"));

    // Escape closes the agenda, which writes the sort setting. Triggering the menu again brings
    // back the same form on the last clicked partner.
    QTest::keyClick(&okno, Qt::Key_Escape);
    ASSERT_EQ(okno.aktualni_agenda(), nullptr);
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("ka_adresy_trideni")), 1) << "written when the agenda closed";
    acAdresar->trigger();
    EXPECT_EQ(okno.aktualni_agenda(), adresar);
    EXPECT_EQ(adresar->aktualni_zaznam().value("FIRMA").toString(), QStringLiteral("Beta"));
}

namespace {

// The report of an output page written to a PDF and read back as text.
QString text_sestavy(const Vysledek<Sestava>& sestava, const QTemporaryDir& slozka)
{
    // A failing report yields an empty string. Each call writes the same tisk.pdf in the folder,
    // replacing the previous print, and returns its extracted text.
    EXPECT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    if (!sestava)
        return {};
    const auto vysazeni = sestava->vysazej();
    EXPECT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    const QString pdf = slozka.filePath(QStringLiteral("tisk.pdf"));
    EXPECT_TRUE(vysazeni && uloz_pdf(*vysazeni, pdf).ok());
    return text_pdf(pdf);
}

} // namespace

// "Výstupy" of a filtered address book: every page prints either the list as it is shown or
// the partner current in it (and the chooser's navigator moves that one), the card leaves out
// what the user unticks, and the agenda stays on its partner whatever a print does.
TEST_F(Adresar, OutputPagesPrintTheShownListOrTheCurrentPartner)
{
    // Agro carries every card text. Keyword BIO puts agro and bednar in the filtered list while
    // the third partner stays out.
    const int agro = vloz(QStringLiteral("ADRESY"),
                          {{"CISLO", 1}, {"FIRMA", QStringLiteral("Agro Dvůr s.r.o.")}, {"ZKRACENY_NAZEV", QStringLiteral("Agro")},
                           {"KONTAKT", QStringLiteral("Jan Dvořák")}, {"ULICE", QStringLiteral("Tyršova 415")},
                           {"OBEC", QStringLiteral("Benešov")}, {"PSC", QStringLiteral("25601")}, {"KLICE", QStringLiteral("BIO")},
                           {"UKOLY", QStringLiteral("zavolat kvůli smlouvě")}, {"UDALOSTI", QStringLiteral("1.3. návštěva\n8.3. dodávka")},
                           {"POZNAMKA", QStringLiteral("tel. 603 111 222")}});
    const int bednar = vloz(QStringLiteral("ADRESY"), {{"CISLO", 2}, {"FIRMA", QStringLiteral("Bednářství Kolář")},
                                                       {"ZKRACENY_NAZEV", QStringLiteral("Bednář")}, {"OBEC", QStringLiteral("Kolín")},
                                                       {"KLICE", QStringLiteral("REMESLO BIO")}});
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 3}, {"FIRMA", QStringLiteral("Cukrárna U Nováků")},
                                    {"ZKRACENY_NAZEV", QStringLiteral("Cukrárna")}, {"KLICE", QStringLiteral("CUKR")}});
    registruj_tisky_adresare();
    // Index 2 makes the chooser open on its third item, "Karta zákazníka", whose page is Form153.
    TFSkupiny::nastav_posledni_index(2);
    auto adresar = otevri();
    napis(adresar->filtr(QStringLiteral("scFiltrKlice")), QStringLiteral("bio"));
    ASSERT_EQ(firmy(*adresar), (QStringList{"Agro Dvůr s.r.o.", "Bednářství Kolář"}));
    // bednar becomes current, so pages printing the current partner print it.
    adresar->skoc_na_zaznam(bednar);

    bool ukazano = false;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* vyber = qobject_cast<TFSkupiny*>(okno);
        ASSERT_NE(vyber, nullptr);
        QStringList polozky;
        for (int i = 0; i < vyber->lbSeznam->count(); ++i)
            polozky << vyber->lbSeznam->item(i)->text();
        EXPECT_EQ(polozky, (QStringList{"Přehled adres", "Adresář", "Karta zákazníka", "Obálka malá C6", "Obálka dlouhá DL",
                                        "Obálka střední C5", "Obálka C5 s okénkem", "Export do XLS"}));
        auto* karta = qobject_cast<StrankaSestavy*>(vyber->aktualni_stranka());
        ASSERT_NE(karta, nullptr);
        EXPECT_EQ(karta->objectName(), QStringLiteral("Form153"));
        EXPECT_TRUE(vyber->pnStranka->isAncestorOf(karta));
        EXPECT_TRUE(karta->isVisible());
        EXPECT_EQ(vyber->lbPole1->text(), QStringLiteral("Bednářství Kolář"));
        ukazano = true;

        // Each case gives a page, whether its all-records box is ticked, and the FIRMA values
        // expected in its Adresy data set. The filter variable names "bio" only when the whole
        // list prints.
        const QStringList oba{QStringLiteral("Agro Dvůr s.r.o."), QStringLiteral("Bednářství Kolář")};
        const struct {
            const char* stranka;
            bool vse;
            QStringList firmy;
        } pripady[] = {
            {"Form146", false, {QStringLiteral("Bednářství Kolář")}},
            {"Form146", true, oba},
            {"Form147", false, {QStringLiteral("Bednářství Kolář")}},
            {"Form148", true, oba},
            {"Form150", false, {QStringLiteral("Bednářství Kolář")}},
            {"Form151", true, oba},
            {"Form152", true, oba},
            {"Form153", false, {QStringLiteral("Bednářství Kolář")}},
        };
        for (const auto& p : pripady) {
            SCOPED_TRACE(std::string(p.stranka) + (p.vse ? " all" : " current"));
            auto* stranka = qobject_cast<StrankaSestavy*>(stranka_vystupu(QString::fromLatin1(p.stranka)));
            ASSERT_NE(stranka, nullptr);
            // Pages without scVsechnyZaznamy always print the whole list.
            if (stranka->scVsechnyZaznamy)
                stranka->scVsechnyZaznamy->setChecked(p.vse);
            else
                EXPECT_TRUE(p.vse) << "a list prints the whole list";
            const auto sestava = stranka->sestava();
            ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
            const DatovaSada* adresy = sestava->sada(QStringLiteral("Adresy"));
            ASSERT_NE(adresy, nullptr);
            QStringList vytistene;
            for (int r = 0; r < adresy->pocet(); ++r)
                vytistene << adresy->hodnota(r, QStringLiteral("FIRMA")).toString();
            EXPECT_EQ(vytistene, p.firmy);
            EXPECT_EQ(sestava->promenna(QStringLiteral("filtr")).contains(QStringLiteral("bio")), p.vse);
        }
        EXPECT_NE(qobject_cast<TForm48*>(stranka_vystupu(QStringLiteral("Form48"))), nullptr);

        // The navigator makes Agro current; the card prints its texts but those unticked.
        vyber->btPredchozi->click();
        EXPECT_EQ(vyber->lbPole1->text(), QStringLiteral("Agro Dvůr s.r.o."));
        QTemporaryDir slozka;
        const QString cela = text_sestavy(karta->sestava(), slozka);
        for (const char* t : {"Karta zákazníka", "Agro Dvůr s.r.o.", "Tyršova 415", "Jan Dvořák", "zavolat kvůli smlouvě",
                              "8.3. dodávka", "tel. 603 111 222"})
            EXPECT_TRUE(cela.contains(QString::fromUtf8(t))) << t << "\n" << cela.toStdString();
        EXPECT_FALSE(cela.contains(QStringLiteral("Bednářství")));
        // Four objects can be left out of the card. Unticking 1 and 3 drops tasks and notes;
        // unticking 0 and 2 as well drops contact and events, while the address stays.
        ASSERT_EQ(karta->scObjekty.size(), 4);
        karta->scObjekty[1]->setChecked(false); // Úkoly
        karta->scObjekty[3]->setChecked(false); // Poznámky
        const QString bez = text_sestavy(karta->sestava(), slozka);
        for (const char* t : {"Jan Dvořák", "1.3. návštěva", "8.3. dodávka"})
            EXPECT_TRUE(bez.contains(QString::fromUtf8(t))) << t;
        for (const char* t : {"Úkoly", "zavolat", "Poznámky", "603 111 222"})
            EXPECT_FALSE(bez.contains(QString::fromUtf8(t))) << t;
        karta->scObjekty[0]->setChecked(false);
        karta->scObjekty[2]->setChecked(false);
        const QString nic = text_sestavy(karta->sestava(), slozka);
        EXPECT_TRUE(nic.contains(QStringLiteral("Tyršova 415")));
        for (const char* t : {"Kontakt", "Jan Dvořák", "Události", "návštěva"})
            EXPECT_FALSE(nic.contains(QString::fromUtf8(t))) << t;

        // "Náhled" shows the envelope; a missing template is told and nothing else happens.
        QString nahled;
        // The preview handler records the dialog's class name and closes it.
        pri_modalnim_okne([&](QWidget* okno) {
            nahled = okno->metaObject()->className();
            okno->close();
        });
        qobject_cast<StrankaSestavy*>(stranka_vystupu(QStringLiteral("Form146")))->acNahled->trigger();
        EXPECT_EQ(nahled, QStringLiteral("QPrintPreviewDialog"));
        // A page built on a template name that cannot be found reports it in a message box on
        // preview.
        StrankaSestavy chybi({QStringLiteral("Form999"), QStringLiteral("Zkouška"), QString(), QStringLiteral("neni_sablona")});
        QString hlaska;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* zprava = qobject_cast<QMessageBox*>(okno);
            ASSERT_NE(zprava, nullptr);
            hlaska = zprava->text();
            zprava->accept();
        });
        chybi.acNahled->trigger();
        EXPECT_TRUE(hlaska.startsWith(QStringLiteral("Tisková šablona „neni_sablona“ nebyla nalezena"))) << hlaska.toStdString();
        vyber->acZpet->trigger();
    });
    adresar->acVystupy->trigger();
    EXPECT_TRUE(ukazano);
    // Afterwards the agenda stands on agro, the partner the navigator last made current.
    EXPECT_EQ(adresar->aktualni_id(), agro);
    // Closed, the chooser lends its pages nothing to print from.
    const auto bez_agendy = qobject_cast<StrankaSestavy*>(stranka_vystupu(QStringLiteral("Form152")))->sestava();
    // The error points the user to the Výstupy button.
    EXPECT_TRUE(bez_agendy.chyba().contains(QStringLiteral("otevřete ho tlačítkem Výstupy"))) << bez_agendy.chyba().toStdString();
}

TEST_F(Adresar, WorkRecordPrintListsThePartnersRecordsOrOnlyTheUnsettled)
{
    const int partner = vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Statek Dolní")},
                                                        {"OBEC", QStringLiteral("Dolní Lhota")}, {"IC", QStringLiteral("12345678")}});
    const int jiny = vloz(QStringLiteral("ADRESY"), {{"CISLO", 2}, {"FIRMA", QStringLiteral("Jiný partner")}});
    // The partner has two records and another partner one. Hours sum to 6 + 2.5 = 8,50 and charged
    // hours to 6 + 3 = 9,00.
    vloz(QStringLiteral("PRACE"), {{"ID_ADR", partner}, {"NAZEV", QStringLiteral("Orba")}, {"HOD", 6}, {"HOD_UCT", 6},
                                   {"DATUM", QDate(2024, 3, 5)}, {"VYRIZENO", false}});
    vloz(QStringLiteral("PRACE"), {{"ID_ADR", partner}, {"NAZEV", QStringLiteral("Oprava traktoru")}, {"DRUH", QStringLiteral("servis")},
                                   {"HOD", 2.5}, {"HOD_UCT", 3}, {"KM", 40}, {"KM_UCT", 45}, {"DATUM", QDate(2024, 2, 1)},
                                   {"VYRIZENO", true}, {"POZNAMKA", QStringLiteral("Výměna čerpadla")}});
    vloz(QStringLiteral("PRACE"), {{"ID_ADR", jiny}, {"NAZEV", QStringLiteral("Cizí práce")}, {"DATUM", QDate(2024, 1, 1)},
                                   {"VYRIZENO", false}});
    // The print is bound to the partner's id, so the other partner's record never appears.
    TForm133 tisk(partner);
    QTemporaryDir slozka;
    const struct {
        bool jen_nevyrizene;
        QStringList ma_byt, nema_byt;
    } pripady[] = {
        {false,
         {QStringLiteral("Výkaz práce"), QStringLiteral("Statek Dolní"), QStringLiteral("IČ 12345678"),
          QStringLiteral("Oprava traktoru"), QStringLiteral("Výměna čerpadla"), QStringLiteral("Orba"),
          QStringLiteral("Záznamů: 2"), QStringLiteral("8,50"), QStringLiteral("9,00")},
         {QStringLiteral("Cizí práce"), QStringLiteral("Filtr:")}},
        {true,
         {QStringLiteral("Orba"), QStringLiteral("Záznamů: 1"), QStringLiteral("Filtr: Pouze nevyřízené")},
         {QStringLiteral("Oprava traktoru"), QStringLiteral("Cizí práce")}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.jen_nevyrizene);
        // Unsettled only adds the line "Filtr: Pouze nevyřízené" and leaves one record.
        tisk.scPouzeNevyrizene->setChecked(p.jen_nevyrizene);
        const QString text = text_sestavy(tisk.sestava(), slozka);
        for (const QString& t : p.ma_byt)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : p.nema_byt)
            EXPECT_FALSE(text.contains(t)) << t.toStdString();
        if (!p.jen_nevyrizene) {
            // Oprava traktoru, dated February, must come before Orba, dated March.
            EXPECT_LT(text.indexOf(QStringLiteral("Oprava traktoru")), text.indexOf(QStringLiteral("Orba"))) << "oldest first";
        }
    }
    QString nahled;
    pri_modalnim_okne([&](QWidget* okno) {
        nahled = okno->metaObject()->className();
        okno->close();
    });
    tisk.acNahled->trigger();
    EXPECT_EQ(nahled, QStringLiteral("QPrintPreviewDialog"));
}

TEST(AdresyRegistru, AskAboutTheDigitsOfACzechNumberOnly)
{
    const QString registr = QStringLiteral("https://registr.example/dpr/DphReg");
    const QString dotaz = registr + QStringLiteral("?id=1&pocet=1&fu=&OK=+Search+&ZPRAC=RDPHI1&dic=");
    const struct {
        const char* dic;
        QString adresa;
    } pripady[] = {
        {"CZ12345678", dotaz + QStringLiteral("12345678")},
        {" cz6905051234 ", dotaz + QStringLiteral("6905051234")},
        {"", registr},
        {"SK2020123456", registr},
        {"CZ123&OK=x", registr},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(adresa_registru_dph(QStringLiteral("https://registr.example/"), QString::fromLatin1(p.dic)), p.adresa)
            << p.dic;

    const QString ares = QStringLiteral("https://ares.example/ekonomicke-subjekty");
    const struct {
        const char* ico;
        QString adresa;
    } ica[] = {
        {"12345678", ares + QStringLiteral("?ico=12345678")},
        {" 12345678 ", ares + QStringLiteral("?ico=12345678")},
        {"1234567", ares},
        {"1234567&", ares},
        {"", ares},
    };
    for (const auto& p : ica)
        EXPECT_EQ(adresa_vyhledavani_ares(QStringLiteral("https://ares.example/"), QString::fromLatin1(p.ico)), p.adresa)
            << p.ico;
    EXPECT_EQ(hostitel_registru_dph(), QStringLiteral("https://adisspr.mfcr.cz"));
    EXPECT_EQ(hostitel_vyhledavani_ares(), QStringLiteral("https://ares.gov.cz"));
}

TEST_F(Adresar, RegisterLinksShowTheAddressWhenNoBrowserOpensIt)
{
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Alfa")}, {"ZKRACENY_NAZEV", QStringLiteral("A")},
                                    {"DIC", QStringLiteral("CZ12345678")}});
    QList<QUrl> otevrene;
    bool prohlizec = false;
    // Replaces the URL opener: it records each URL and reports success as prohlizec says. It is
    // reset with an empty function at the end.
    nastav_otvirac_adres([&](const QUrl& url) {
        otevrene << url;
        return prohlizec;
    });
    // Expects a message box whose text can be selected with the mouse, and captures that text.
    const auto hlaseni = [](QString& text) {
        pri_modalnim_okne([&text](QWidget* okno) {
            auto* zprava = qobject_cast<QMessageBox*>(okno);
            ASSERT_NE(zprava, nullptr);
            text = zprava->text();
            EXPECT_TRUE(zprava->textInteractionFlags() & Qt::TextSelectableByMouse);
            zprava->close();
        });
    };

    TForm2 adresar;
    adresar.show();
    QString text;
    hlaseni(text);
    // With the opener failing, the register action tries the URL once and then shows it in a
    // message.
    adresar.acRegistrDPH->trigger();
    const QString registr = adresa_registru_dph(hostitel_registru_dph(), QStringLiteral("CZ12345678"));
    EXPECT_TRUE(text.contains(registr)) << text.toStdString();
    ASSERT_EQ(otevrene.size(), 1);
    EXPECT_EQ(otevrene.last(), QUrl(registr));

    TForm3 karta;
    karta.nastav_vychozi();
    karta.show();
    prepis(&karta, "scIc", QStringLiteral("12345678"));
    text.clear();
    hlaseni(text);
    // Emitting linkActivated with "ares" stands for clicking the label's link.
    Q_EMIT karta.lbVyhledavani->linkActivated(QStringLiteral("ares"));
    EXPECT_TRUE(text.contains(QStringLiteral("https://ares.gov.cz/ekonomicke-subjekty?ico=12345678"))) << text.toStdString();

    // A browser that opens it: no message.
    prohlizec = true;
    Q_EMIT karta.lbVyhledavani->linkActivated(QStringLiteral("ares"));
    // Three openings in all: the VAT register, then ARES with a message, then ARES without one.
    EXPECT_EQ(otevrene.size(), 3);
    nastav_otvirac_adres({});
}

TEST_F(Adresar, HiddenColumnsAreInTheModelButNotInTheGrid)
{
    vloz(QStringLiteral("ADRESY"), {{"CISLO", 1}, {"FIRMA", QStringLiteral("Alfa")}, {"ZKRACENY_NAZEV", QStringLiteral("A")},
                                    {"PSC", QStringLiteral("602 00")}, {"BANKA_KOD", QStringLiteral("0800")}});
    TForm2 adresar;
    adresar.show();
    QStringList zobrazene, skryte;
    QMap<QString, QString> hodnoty;
    // Sorts each model column's title into shown or hidden by the grid, and records the first
    // row's value under that title.
    for (int s = 0; s < adresar.model()->columnCount(); ++s) {
        const QString titulek = adresar.model()->headerData(s, Qt::Horizontal).toString();
        (adresar.mrizka()->isColumnHidden(s) ? skryte : zobrazene) << titulek;
        hodnoty.insert(titulek, adresar.model()->index(0, s).data().toString());
    }
    // The shown columns, in grid order.
    EXPECT_EQ(zobrazene, (QStringList{"Připomenout", "Firma", "Obec", "IČ", "Klíčová slova", "Číslo"}));
    for (const char* titulek : {"Interní název", "Kontakt", "Ulice", "PSČ", "DIČ", "SU odběratelů", "SU dodavatelů", "Účet",
                                "Kód banky"})
        EXPECT_TRUE(skryte.contains(QString::fromUtf8(titulek))) << titulek;
    // Hidden columns still carry the row's data in the model.
    EXPECT_EQ(hodnoty.value(QStringLiteral("Interní název")), QStringLiteral("A"));
    EXPECT_EQ(hodnoty.value(QStringLiteral("PSČ")), QStringLiteral("602 00"));
    EXPECT_EQ(hodnoty.value(QStringLiteral("Kód banky")), QStringLiteral("0800"));
}
