// The ownership shares and the postal orders as a user works them: a person and a drawing
// entered through their dialogs and the person's sums following; an order entered with a fee
// nobody set, which the dialog names instead of showing 0; and the prints laid out.
#include "core/cisla.h"
#include "office/tform170.h"
#include "office/tisky_posty.h"
#include "office/tform83.h"
#include "otevrena_firma.h"
#include "report/sestava.h"
#include "ui/detail.h"
#include "ui/tfskupiny.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// Test fixture built on OtevrenaFirma with two helpers. vypln drives one detail dialog, from the
// action that opens it through typing and saving. bunka reads a grid cell by its column title
// rather than by its index.
class FormularePodilu : public OtevrenaFirma {
protected:
    // Types into the fields of the dialog the action opens, lets `pred_ulozenim` look at it and
    // saves it when it may; the dialog's blocking messages.
    QStringList vypln(QAction* akce, const QList<std::pair<QString, QString>>& pole,
                      std::function<void(QWidget*)> pred_ulozenim = {})
    {
        // Filled inside the callback while the dialog is up, and returned only after the trigger
        // below has come back.
        QStringList zpravy;
        // Stays false when the action opens no dialog, so the check after the trigger reports that
        // instead of letting an empty message list pass as success.
        bool otevreno = false;
        // The callback is registered before the action fires because the dialog it handles appears
        // during the trigger call at the end of this method.
        pri_modalnim_okne([&](QWidget* okno) {
            otevreno = true;
            for (const auto& [nazev, text] : pole) {
                // The field name goes into the failure message, so a renamed or missing field is
                // named in the output.
                auto* radek = okno->findChild<QLineEdit*>(nazev);
                ASSERT_NE(radek, nullptr) << nazev.toStdString();
                // Cleared first so the typed text replaces whatever the dialog already shows
                // instead of being appended to it.
                radek->clear();
                napis(radek, text);
            }
            // The hook runs after typing and before the message box is read, so a choice made
            // there, such as a combo index, counts in the messages returned.
            if (pred_ulozenim)
                pred_ulozenim(okno);
            // Dialogs with separate blocking and passable messages are read from the blocking box;
            // the others have the single box scChyby.
            auto* chyby = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChybyNepropustne"));
            if (!chyby)
                chyby = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChyby"));
            // Empty lines are dropped, so a dialog with nothing to say yields an empty list, which
            // the tests check with isEmpty.
            zpravy = chyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            auto* ulozit = okno->findChild<QAction*>(QStringLiteral("acUlozit"));
            // A disabled save is the dialog refusing the record; it is then left through acZpet,
            // and the returned messages say why nothing was stored.
            if (ulozit->isEnabled()) {
                ulozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                okno->findChild<QAction*>(QStringLiteral("acZpet"))->trigger();
            }
        });
        akce->trigger();
        EXPECT_TRUE(otevreno) << "no dialog opened";
        return zpravy;
    }

    // Finds the column by its header text so the tests do not depend on column order; the row
    // index is used as given.
    static QString bunka(const QTableView* mrizka, int radek, const char* titulek)
    {
        const QAbstractItemModel* model = mrizka->model();
        for (int s = 0; s < model->columnCount(); ++s)
            if (model->headerData(s, Qt::Horizontal).toString() == QString::fromUtf8(titulek))
                return model->index(radek, s).data().toString();
        // An unknown title returns a marker text rather than failing, so the EXPECT_EQ that
        // compares it prints which title was not found.
        return QStringLiteral("(žádný sloupec %1)").arg(QString::fromUtf8(titulek));
    }
};

// The outputs of a batch through the chooser: the print carries each order's postage (empty
// where a rate is missing) and the data file page takes the list the agenda shows.
TEST_F(FormularePodilu, TheBatchGoesThroughTheChooserToThePrintAndTheFile)
{
    // Two orders go into batch 5 and one into batch 6; the batch filter below must keep only the
    // first two.
    Slozenka znama;
    znama.davka = 5;
    znama.adresat = QStringLiteral("Řehoř Šťastný");
    znama.obec = QStringLiteral("Úžice");
    znama.psc = QStringLiteral("27745");
    znama.kcs = 1500;
    znama.specifikace = QStringLiteral("1960");
    Slozenka do_rukou = znama;
    do_rukou.adresat = QStringLiteral("Petr Novák");
    // The amounts 1500 and 200.5 are what the data file page sums to 1700,50.
    do_rukou.kcs = 200.5;
    do_rukou.podminka = 1; // the own-hands rate nobody set
    Slozenka jina_davka = znama;
    jina_davka.davka = 6;
    for (const Slozenka& s : {znama, do_rukou, jina_davka})
        ASSERT_TRUE(uloz_slozenku(dm.dbData(), s).ok());

    registruj_tisky_posty();
    TForm170 agenda;
    agenda.show();
    // Cleared before typing so the filter ends up holding exactly 5, with nothing left from its
    // earlier text.
    agenda.filtr(QStringLiteral("scDavka"))->clear();
    napis(agenda.filtr(QStringLiteral("scDavka")), QStringLiteral("5"));
    ASSERT_EQ(agenda.model()->rowCount(), 2);
    ASSERT_TRUE(agenda.acVystupy->isEnabled());

    bool ukazano = false;
    // Sets the chooser's remembered position to the first entry, so aktualni_stranka below is the
    // print page before any row is picked.
    TFSkupiny::nastav_posledni_index(0);
    pri_modalnim_okne([&](QWidget* okno) {
        auto* vyber = qobject_cast<TFSkupiny*>(okno);
        ASSERT_NE(vyber, nullptr);
        ASSERT_EQ(vyber->lbSeznam->count(), 2);
        EXPECT_EQ(vyber->lbSeznam->item(1)->text(), QStringLiteral("Textový soubor pro Českou poštu"));
        ukazano = true;

        auto* tisk = qobject_cast<TForm172*>(vyber->aktualni_stranka());
        ASSERT_NE(tisk, nullptr);
        const auto sestava = tisk->sestava();
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const DatovaSada* sada = sestava->sada(QStringLiteral("Slozenky"));
        ASSERT_NE(sada, nullptr);
        ASSERT_EQ(sada->pocet(), 2);
        // Postage is keyed by addressee so the check does not depend on the row order of the data
        // set.
        QMap<QString, QVariant> postovne;
        for (qsizetype i = 0; i < sada->pocet(); ++i)
            postovne[sada->hodnota(i, QStringLiteral("ADRESAT")).toString()] = sada->hodnota(i, QStringLiteral("POSTOVNE"));
        EXPECT_DOUBLE_EQ(postovne[QStringLiteral("Řehoř Šťastný")].toDouble(), 53.0);
        EXPECT_TRUE(postovne[QStringLiteral("Petr Novák")].isNull()) << "a missing rate is no fee of 0";
        EXPECT_TRUE(sestava->vysazej().ok());

        // Picking the second row makes the data file page the current page.
        vyber->lbSeznam->setCurrentRow(1);
        auto* soubor = qobject_cast<TForm174*>(vyber->aktualni_stranka());
        ASSERT_NE(soubor, nullptr);
        // 1500 + 200.50 = 1700,50, written with a decimal comma and two places; the batch 6 order
        // is not counted.
        EXPECT_EQ(soubor->scSuma->text(), QStringLiteral("1700,50"));
        // Creating the file stays disabled while the header has errors, and the next check
        // requires those errors to be listed.
        EXPECT_FALSE(soubor->acVytvor->isEnabled());
        EXPECT_FALSE(soubor->scChyby->toPlainText().isEmpty()) << "the header is not typed yet";
        // Going back closes the chooser, so the trigger below returns and ukazano can be checked.
        soubor->acZpet->trigger();
    });
    agenda.acVystupy->trigger();
    EXPECT_TRUE(ukazano);
}

} // namespace

TEST_F(FormularePodilu, APersonAndADrawingEnteredThroughTheDialogsChangeThePersonsSums)
{
    TForm83 agenda;
    agenda.show();
    // An empty list means the dialog showed no blocking message and saved the person.
    EXPECT_TRUE(vypln(agenda.acPridatOsoba, {{"scAdresa1", "Šťastná Věra"}, {"scZakVla", "10000"}, {"scTraVla", "2500,50"}})
                    .isEmpty());
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Číslo"), QStringLiteral("1")) << "the first person is number 1";
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Oprávněná osoba"), QStringLiteral("Šťastná Věra"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Čerpáno"), QStringLiteral("0,00")) << "nothing drawn is 0, not empty";
    EXPECT_TRUE(agenda.acSmazatOsoba->isEnabled());

    // A drawing needs its description; then it is stored against the person.
    EXPECT_EQ(vypln(agenda.acPridatPodil, {{"scKc", "1200,25"}}), QStringList{QStringLiteral("Popis musí být vyplněn.")});
    EXPECT_EQ(agenda.model_podilu()->rowCount(), 0);
    // Index 1 of scTyp is the type the grid then shows as Transformační; the month and year fields
    // set the drawing's accounting period.
    EXPECT_TRUE(vypln(agenda.acPridatPodil, {{"scKc", "1200,25"}, {"scPopis", "Výplata"}, {"scMesZuct", "3"}, {"scRokZuct", "2025"}},
                      [](QWidget* okno) { okno->findChild<QComboBox*>(QStringLiteral("scTyp"))->setCurrentIndex(1); })
                    .isEmpty());
    ASSERT_EQ(agenda.model_podilu()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda.mrizka_podilu(), 0, "Typ"), QStringLiteral("Transformační"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Čerpáno"), QString(format_castka(1200.25)));
    // The remainder is 10000 + 2500.50 − 1200.25 = 11300.25: the two typed sums less what was
    // drawn.
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Zbývá"), QString(format_castka(11300.25)));
    EXPECT_FALSE(agenda.acSmazatOsoba->isEnabled()) << "a person with a drawing is kept";
    EXPECT_TRUE(agenda.scSouhrn->toPlainText().contains(QStringLiteral("= Zbývá")));

    // A month filter counts that month only and leaves the remainder out.
    napis(agenda.scMesic, QStringLiteral("4"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Čerpáno"), QStringLiteral("0,00"));
    EXPECT_EQ(agenda.model_podilu()->rowCount(), 0);
    // Column 5 is hidden and the persons' list print is disabled while a month filter is on.
    EXPECT_TRUE(agenda.mrizka()->isColumnHidden(5));
    EXPECT_FALSE(agenda.acTiskSoupisOsob->isEnabled());
    EXPECT_FALSE(agenda.scSouhrn->toPlainText().contains(QStringLiteral("= Zbývá")));
    // acVsePodily leaves the month filter; the column comes back and the recapitulation print is
    // enabled.
    agenda.acVsePodily->trigger();
    EXPECT_FALSE(agenda.mrizka()->isColumnHidden(5));
    EXPECT_TRUE(agenda.acTiskRekapitulace->isEnabled());
}

TEST_F(FormularePodilu, ThePrintsOfTheSharesAreLaidOut)
{
    const int id = *uloz_osobu(dm.dbData(), 0, {{QStringLiteral("CISLO"), 1}, {QStringLiteral("ADRESA1"), QStringLiteral("Novák Jiří")},
                                               {QStringLiteral("ZAK_VLA"), 1000}});
    // One drawing of 250, stored against the id returned above, in the first month of the year the
    // prints are asked for.
    ASSERT_TRUE(uloz_cerpani(dm.dbData(), 0, id, {{QStringLiteral("KC"), 250}, {QStringLiteral("POPIS"), QStringLiteral("Výplata")},
                                                  {QStringLiteral("MES_ZUCT"), 1}, {QStringLiteral("ROK_ZUCT"), 2025}})
                    .ok());
    // Each print is built from the templates in dm.slozka_sablon and laid out; the trace names the
    // template, so a failure says which print broke.
    for (TiskPodilu tisk : {TiskPodilu::Prehled, TiskPodilu::SoupisOsob, TiskPodilu::Rekapitulace}) {
        SCOPED_TRACE(sablona_tisku(tisk).toStdString());
        const auto sestava = sestava_podilu(dm.dbData(), dm.slozka_sablon, 2025, tisk, {}, {});
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const auto vysazeno = sestava->vysazej();
        ASSERT_TRUE(vysazeno.ok()) << vysazeno.chyba().toStdString();
    }
    // The same list print is refused when the last argument carries 1 as its third member,
    // although the empty one in the loop is accepted.
    EXPECT_FALSE(sestava_podilu(dm.dbData(), dm.slozka_sablon, 2025, TiskPodilu::SoupisOsob, {}, {{}, {}, 1}).ok());
}

TEST_F(FormularePodilu, AnOrderIsEnteredInTheChosenBatchAndAMissingFeeIsNamed)
{
    TForm170 agenda;
    agenda.show();
    EXPECT_FALSE(agenda.acPridat->isEnabled()) << "batch 0 is all batches: nothing is added there";
    napis(agenda.filtr(QStringLiteral("scDavka")), QStringLiteral("5"));
    ASSERT_TRUE(agenda.acPridat->isEnabled());

    QStringList varovani;
    EXPECT_TRUE(vypln(agenda.acPridat,
                      {{"scAdresat", "Řehoř Šťastný"}, {"scObec", "Úžice"}, {"scPsc", "27745"}, {"scKcs", "1500"},
                       {"scSpecifikace", "1960"}},
                      [&](QWidget* okno) {
                          // Index 1 picks the own-hands condition, whose rate nobody has set, so
                          // the dialog warns and still saves.
                          okno->findChild<QComboBox*>(QStringLiteral("scPodminka"))->setCurrentIndex(1);
                          // The static_cast relies on the opened window being a DetailDialog.
                          auto* dialog = static_cast<DetailDialog*>(okno);
                          // The new order's batch is taken from the agenda's filter.
                          EXPECT_EQ(dialog->text(QStringLiteral("scDavka")), QStringLiteral("5"));
                          // Warnings sit in their own box, apart from the blocking messages vypln
                          // returns. That is why the returned list is empty while this one has a
                          // line.
                          varovani = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChybyPropustne"))
                                         ->toPlainText()
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                      })
                    .isEmpty());
    EXPECT_EQ(varovani, QStringList{QStringLiteral("Poštovné nelze spočítat, v nastavení chybí sazba: do vlastních rukou.")});
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    // The grid names the missing rate in the postage column instead of showing 0,00.
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Poštovné"), QStringLiteral("chybí sazba: do vlastních rukou"));
    EXPECT_EQ(agenda.scSazba5->text(), QStringLiteral("53,00")) << "the published rate of the definitions";

    // The rate saved in the settings panel prices the order.
    agenda.acNastaveni->trigger();
    agenda.scSazbaVr->clear();
    napis(agenda.scSazbaVr, QStringLiteral("13"));
    ASSERT_TRUE(agenda.acUlozitNastaveni->isEnabled());
    agenda.acUlozitNastaveni->trigger();
    // The stored order is priced again: 53 + 13 = 66,00, the base rate shown in scSazba5 plus the
    // own-hands rate just saved.
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Poštovné"), QStringLiteral("66,00"));

    // An order that cannot be stored is refused in the dialog.
    EXPECT_EQ(vypln(agenda.acPridat, {{"scAdresat", "Petr"}, {"scObec", "Úžice"}, {"scPsc", "2774"}, {"scKcs", "10"},
                                     {"scSpecifikace", "1960"}}),
              QStringList{QStringLiteral("PSČ musí mít 5 číslic.")});
    EXPECT_EQ(agenda.model()->rowCount(), 1);
}
