// The ledger windows as an accountant opens them: the general ledger's month, the accounts
// with movements and their reports (the balance said when an account has no turnover), and the
// cash book's range of months and analytic account, the journal print's period and bounds.
#include "accounting/tform15.h"
#include "accounting/tform16.h"
#include "accounting/tform89.h"
#include "accounting/tform96.h"
#include "otevrena_firma.h"
#include "report/datova_sada.h"
#include "report/sestava.h"
#include "uzivatel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

namespace {

class KnihyOkna : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        if (HasFatalFailure())
            return;
        rok = dm.ucetni_rok;
        ASSERT_EQ(proved(dm.dbData(), QStringLiteral("DELETE FROM OSNOVA")), QString());
        for (const auto& [su, au, nazev] :
             {std::tuple{211, 1, "Pokladna"}, std::tuple{311, 0, "Odběratelé"}, std::tuple{321, 0, "Dodavatelé"}})
            vloz(QStringLiteral("OSNOVA"), {{QStringLiteral("SU"), su},
                                            {QStringLiteral("AU"), au},
                                            {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}});
        for (const auto& [su, au, mesic, md] : {std::tuple{211, 1, 0, 1000}, std::tuple{211, 1, 3, 250},
                                                std::tuple{211, 2, 4, 80}, std::tuple{311, 0, 0, 500}})
            vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), mesic},
                                             {QStringLiteral("ROK"), rok},
                                             {QStringLiteral("DAVKA"), 1},
                                             {QStringLiteral("ZUCTOVANO"), QDate(rok, qMax(mesic, 1), 1)},
                                             {QStringLiteral("ZAPSANO"), QDateTime(QDate(rok, 1, 1), QTime(8, 0))},
                                             {QStringLiteral("DOKLAD"), 1},
                                             {QStringLiteral("SU"), su},
                                             {QStringLiteral("AU"), au},
                                             {QStringLiteral("KC_MD"), md}});
    }

    int rok = 0;
};

} // namespace

TEST_F(KnihyOkna, TheGeneralLedgerOpensOnTheMonthOfTodayInTheYearElseOnDecember)
{
    EXPECT_EQ(TForm15::vychozi_mesic(QDate(2023, 5, 17), 2023), 5);
    EXPECT_EQ(TForm15::vychozi_mesic(QDate(2024, 2, 1), 2023), 12);
    TForm15 okno;
    okno.scObdobi->setCurrentIndex(2);
    const auto sestava = okno.sestava();
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    EXPECT_EQ(sestava->sada(QStringLiteral("HlavniKniha"))->pocet(), 2) << "211/1 and 311/0 by March";
    EXPECT_EQ(sestava->promenna(QStringLiteral("obdobi")), QStringLiteral("březen"));
}

TEST_F(KnihyOkna, OnlyAccountsWithMovementsAreListedAndAnAccountWithoutTurnoverSaysItsBalance)
{
    TForm16 okno;
    ASSERT_EQ(okno.qrUcty->rowCount(), 2) << "321 has no line, 211/2 is not in the chart";
    EXPECT_EQ(okno.qrUcty->item(0, 2)->text(), QStringLiteral("Pokladna"));
    const auto obraty = okno.mesicni_obraty();
    ASSERT_TRUE(obraty.ok()) << obraty.chyba().toStdString();
    EXPECT_EQ(obraty->sada(QStringLiteral("MesicniObraty"))->pocet(), 1);

    okno.grUcty->selectRow(1);
    QString zprava;
    pri_modalnim_okne([&](QWidget* o) {
        if (auto* box = qobject_cast<QMessageBox*>(o))
            zprava = box->text();
        o->close();
    });
    okno.acMesicniObraty->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Žádný obrat. Stav k 1.1. = 500,00 Kč."));
}

TEST_F(KnihyOkna, TheCashBookTakesItsMonthsAndAnalyticAccount)
{
    TForm96 okno;
    EXPECT_EQ(okno.scMesicOd->value(), 1);
    EXPECT_EQ(okno.scMesicDo->value(), 12);
    EXPECT_FALSE(okno.acNapoveda->isEnabled());
    const struct {
        int od, po;
        const char* au;
        int radku;
    } pripady[] = {{1, 12, "", 2}, {1, 12, "2", 1}, {4, 12, "", 1}, {1, 2, "1", 0}};
    for (const auto& p : pripady) {
        okno.scMesicOd->setValue(p.od);
        okno.scMesicDo->setValue(p.po);
        okno.scAU->setText(QString::fromLatin1(p.au));
        const auto kniha = okno.sestava();
        ASSERT_TRUE(kniha.ok()) << kniha.chyba().toStdString();
        EXPECT_EQ(kniha->sada(QStringLiteral("PokladniKniha"))->pocet(), p.radku) << p.od << "-" << p.po << " " << p.au;
    }
    okno.scMesicOd->setValue(5);
    okno.scMesicDo->setValue(4);
    EXPECT_EQ(okno.sestava().chyba(), QStringLiteral("Měsíc od je po měsíci do."));
}

TEST_F(KnihyOkna, TheJournalPrintTakesItsPeriodAndBounds)
{
    TForm89 okno;
    EXPECT_EQ(okno.rgObdobi->checkedId(), TForm15::vychozi_mesic(QDate::currentDate(), rok));
    okno.rgObdobi->button(0)->setChecked(true);
    const auto stav = okno.sestava();
    ASSERT_TRUE(stav.ok()) << stav.chyba().toStdString();
    EXPECT_EQ(stav->sada(QStringLiteral("UcetniDenik"))->pocet(), 2) << "the opening entries";
    okno.rgObdobi->button(3)->setChecked(true);
    okno.edSuOd->setText(QStringLiteral("200"));
    okno.edSuDo->setText(QStringLiteral("211"));
    const VyberTiskuDeniku vyber = okno.vyber();
    EXPECT_EQ(vyber.mesic_od, 3);
    EXPECT_EQ(vyber.mesic_do, 3);
    EXPECT_FALSE(vyber.davka_od.has_value()) << "an empty field sets no bound";
    EXPECT_EQ(vyber.su_do, 211);
    const auto brezen = okno.sestava();
    ASSERT_TRUE(brezen.ok()) << brezen.chyba().toStdString();
    EXPECT_EQ(brezen->sada(QStringLiteral("UcetniDenik"))->pocet(), 1);
    EXPECT_EQ(brezen->promenna(QStringLiteral("filtr")), QStringLiteral("SU od 200 do 211"));
}
