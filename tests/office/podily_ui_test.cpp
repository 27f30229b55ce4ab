// The ownership shares and the postal orders as a user works them: a person and a drawing
// entered through their dialogs and the person's sums following; an order entered with a fee
// nobody set, which the dialog names instead of showing 0; and the prints laid out.
#include "core/cisla.h"
#include "office/tform170.h"
#include "office/tform83.h"
#include "otevrena_firma.h"
#include "report/sestava.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

class FormularePodilu : public OtevrenaFirma {
protected:
    // Types into the fields of the dialog the action opens, lets `pred_ulozenim` look at it and
    // saves it when it may; the dialog's blocking messages.
    QStringList vypln(QAction* akce, const QList<std::pair<QString, QString>>& pole,
                      std::function<void(QWidget*)> pred_ulozenim = {})
    {
        QStringList zpravy;
        bool otevreno = false;
        pri_modalnim_okne([&](QWidget* okno) {
            otevreno = true;
            for (const auto& [nazev, text] : pole) {
                auto* radek = okno->findChild<QLineEdit*>(nazev);
                ASSERT_NE(radek, nullptr) << nazev.toStdString();
                radek->clear();
                napis(radek, text);
            }
            if (pred_ulozenim)
                pred_ulozenim(okno);
            auto* chyby = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChybyNepropustne"));
            if (!chyby)
                chyby = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChyby"));
            zpravy = chyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            auto* ulozit = okno->findChild<QAction*>(QStringLiteral("acUlozit"));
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

    static QString bunka(const QTableView* mrizka, int radek, const char* titulek)
    {
        const QAbstractItemModel* model = mrizka->model();
        for (int s = 0; s < model->columnCount(); ++s)
            if (model->headerData(s, Qt::Horizontal).toString() == QString::fromUtf8(titulek))
                return model->index(radek, s).data().toString();
        return QStringLiteral("(žádný sloupec %1)").arg(QString::fromUtf8(titulek));
    }
};

} // namespace

TEST_F(FormularePodilu, APersonAndADrawingEnteredThroughTheDialogsChangeThePersonsSums)
{
    TForm83 agenda;
    agenda.show();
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
    EXPECT_TRUE(vypln(agenda.acPridatPodil, {{"scKc", "1200,25"}, {"scPopis", "Výplata"}, {"scMesZuct", "3"}, {"scRokZuct", "2025"}},
                      [](QWidget* okno) { okno->findChild<QComboBox*>(QStringLiteral("scTyp"))->setCurrentIndex(1); })
                    .isEmpty());
    ASSERT_EQ(agenda.model_podilu()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda.mrizka_podilu(), 0, "Typ"), QStringLiteral("Transformační"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Čerpáno"), QString(format_castka(1200.25)));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Zbývá"), QString(format_castka(11300.25)));
    EXPECT_FALSE(agenda.acSmazatOsoba->isEnabled()) << "a person with a drawing is kept";
    EXPECT_TRUE(agenda.scSouhrn->toPlainText().contains(QStringLiteral("= Zbývá")));

    // A month filter counts that month only and leaves the remainder out.
    napis(agenda.scMesic, QStringLiteral("4"));
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Čerpáno"), QStringLiteral("0,00"));
    EXPECT_EQ(agenda.model_podilu()->rowCount(), 0);
    EXPECT_TRUE(agenda.mrizka()->isColumnHidden(5));
    EXPECT_FALSE(agenda.acTiskSoupisOsob->isEnabled());
    EXPECT_FALSE(agenda.scSouhrn->toPlainText().contains(QStringLiteral("= Zbývá")));
    agenda.acVsePodily->trigger();
    EXPECT_FALSE(agenda.mrizka()->isColumnHidden(5));
    EXPECT_TRUE(agenda.acTiskRekapitulace->isEnabled());
}

TEST_F(FormularePodilu, ThePrintsOfTheSharesAreLaidOut)
{
    const int id = *uloz_osobu(dm.dbData(), 0, {{QStringLiteral("CISLO"), 1}, {QStringLiteral("ADRESA1"), QStringLiteral("Novák Jiří")},
                                               {QStringLiteral("ZAK_VLA"), 1000}});
    ASSERT_TRUE(uloz_cerpani(dm.dbData(), 0, id, {{QStringLiteral("KC"), 250}, {QStringLiteral("POPIS"), QStringLiteral("Výplata")},
                                                  {QStringLiteral("MES_ZUCT"), 1}, {QStringLiteral("ROK_ZUCT"), 2025}})
                    .ok());
    for (TiskPodilu tisk : {TiskPodilu::Prehled, TiskPodilu::SoupisOsob, TiskPodilu::Rekapitulace}) {
        SCOPED_TRACE(sablona_tisku(tisk).toStdString());
        const auto sestava = sestava_podilu(dm.dbData(), dm.slozka_sablon, 2025, tisk, {}, {});
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const auto vysazeno = sestava->vysazej();
        ASSERT_TRUE(vysazeno.ok()) << vysazeno.chyba().toStdString();
    }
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
                          okno->findChild<QComboBox*>(QStringLiteral("scPodminka"))->setCurrentIndex(1);
                          auto* dialog = static_cast<DetailDialog*>(okno);
                          EXPECT_EQ(dialog->text(QStringLiteral("scDavka")), QStringLiteral("5"));
                          varovani = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChybyPropustne"))
                                         ->toPlainText()
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                      })
                    .isEmpty());
    EXPECT_EQ(varovani, QStringList{QStringLiteral("Poštovné nelze spočítat, v nastavení chybí sazba: do vlastních rukou.")});
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Poštovné"), QStringLiteral("chybí sazba: do vlastních rukou"));
    EXPECT_EQ(agenda.scSazba5->text(), QStringLiteral("53,00")) << "the published rate of the definitions";

    // The rate saved in the settings panel prices the order.
    agenda.acNastaveni->trigger();
    agenda.scSazbaVr->clear();
    napis(agenda.scSazbaVr, QStringLiteral("13"));
    ASSERT_TRUE(agenda.acUlozitNastaveni->isEnabled());
    agenda.acUlozitNastaveni->trigger();
    EXPECT_EQ(bunka(agenda.mrizka(), 0, "Poštovné"), QStringLiteral("66,00"));

    // An order that cannot be stored is refused in the dialog.
    EXPECT_EQ(vypln(agenda.acPridat, {{"scAdresat", "Petr"}, {"scObec", "Úžice"}, {"scPsc", "2774"}, {"scKcs", "10"},
                                     {"scSpecifikace", "1960"}}),
              QStringList{QStringLiteral("PSČ musí mít 5 číslic.")});
    EXPECT_EQ(agenda.model()->rowCount(), 1);
}
