// The ledger windows as an accountant opens them: the general ledger's month, the accounts
// with movements and their reports (the balance said when an account has no turnover), and the
// cash book's range of months and analytic account, the journal print's period and bounds; a
// journal line typed by hand in TForm77 with its defaults, checks and stored amount; the
// accounting documents with their sums and print.
#include "accounting/tform15.h"
#include "accounting/tform105.h"
#include "accounting/tform16.h"
#include "accounting/tform86.h"
#include "accounting/tform89.h"
#include "accounting/zapis_deniku.h"
#include "ui/detail.h"
#include "accounting/tform96.h"
#include "otevrena_firma.h"
#include "report/datova_sada.h"
#include "report/sestava.h"
#include "uzivatel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Fixture that posts into the company's current accounting year. It holds the opening entries of
// 211/1 and 311/0, a March line on 211/1 and an April line on 211/2, which has no chart entry.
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
    // The month of today when today falls in the given year, otherwise 12.
    EXPECT_EQ(TForm15::vychozi_mesic(QDate(2023, 5, 17), 2023), 5);
    EXPECT_EQ(TForm15::vychozi_mesic(QDate(2024, 2, 1), 2023), 12);
    TForm15 okno;
    // Index 2 is March. Only 211/1 and 311/0 have lines by then.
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
    // The first row, 211/1, has turnover only in March.
    const auto obraty = okno.mesicni_obraty();
    ASSERT_TRUE(obraty.ok()) << obraty.chyba().toStdString();
    EXPECT_EQ(obraty->sada(QStringLiteral("MesicniObraty"))->pocet(), 1);

    // 311/0 has only an opening entry, so the action shows a message box instead of a report. The
    // handler records the box's text and closes it so that trigger returns.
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
    // Opens on the whole year, with help disabled.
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
    // A range whose start lies after its end gives this error, not a report.
    EXPECT_EQ(okno.sestava().chyba(), QStringLiteral("Měsíc od je po měsíci do."));
}

TEST_F(KnihyOkna, TheJournalPrintTakesItsPeriodAndBounds)
{
    TForm89 okno;
    // Button ids are months, and 0 stands for the opening state.
    EXPECT_EQ(okno.rgObdobi->checkedId(), TForm15::vychozi_mesic(QDate::currentDate(), rok));
    okno.rgObdobi->button(0)->setChecked(true);
    const auto stav = okno.sestava();
    ASSERT_TRUE(stav.ok()) << stav.chyba().toStdString();
    EXPECT_EQ(stav->sada(QStringLiteral("UcetniDenik"))->pocet(), 2) << "the opening entries";
    okno.rgObdobi->button(3)->setChecked(true);
    okno.edSuOd->setText(QStringLiteral("200"));
    okno.edSuDo->setText(QStringLiteral("211"));
    // Button 3 sets both month bounds to March. Of March's lines, only 211/1 falls in SU 200 to
    // 211.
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

TEST_F(KnihyOkna, AJournalLineIsTypedByHandWithItsDefaultsAndChecks)
{
    // The journal agenda lists the four seeded lines.
    AgendaForm agenda(ucetni_denik());
    agenda.show();
    ASSERT_EQ(agenda.model()->rowCount(), 4);
    QStringList zpravy;
    QString davka, doklad, splatnost;
    const QDate dnes = QDate::currentDate();
    // Runs when the detail dialog opens from acPridat. It reads the defaults and the first error
    // list before typing into the fields.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        davka = dialog->text(QStringLiteral("scDavka"));
        doklad = dialog->text(QStringLiteral("scDoklad"));
        splatnost = dialog->text(QStringLiteral("scSplatnost"));
        zpravy = dialog->scChyby->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        // Each field is cleared and then typed into. The amount uses a decimal comma.
        for (const auto& [pole, text] : {std::pair{"scKcMd", "150,5"}, std::pair{"scSu", "518"},
                                         std::pair{"scText", "Nájem kanceláře"}}) {
            auto* radek = qobject_cast<QLineEdit*>(dialog->pole(QString::fromLatin1(pole)));
            radek->clear();
            napis(radek, QString::fromUtf8(text));
        }
        // Saving is enabled only once the error list no longer blocks it.
        ASSERT_TRUE(dialog->acUlozit->isEnabled()) << dialog->scChyby->toPlainText().toStdString();
        dialog->acUlozit->trigger();
    });
    agenda.acPridat->trigger();
    // The seeded lines are all in batch 1 and document 1, so both new numbers are 2. The due date
    // is today plus 10 days.
    EXPECT_EQ(davka, QStringLiteral("2")) << "the highest batch + 1";
    EXPECT_EQ(doklad, QStringLiteral("2"));
    EXPECT_EQ(splatnost, dnes.addDays(10).toString(QStringLiteral("d.M.yyyy")));
    EXPECT_EQ(zpravy, (QStringList{QStringLiteral("Kč MD a DAL nesmí být obě nulové."),
                                   QStringLiteral("SU povolen 1 až 999.")}))
        << "a new line starts with nothing to post";

    ASSERT_EQ(agenda.model()->rowCount(), 5);
    QSqlQuery q(dm.dbData());
    // KC is stored from the MD side. PUVOD is read trimmed, and month and year come from today.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT KC, KC_MD, PUVOD, MESIC, ROK, SU FROM UCTOVANO WHERE TEXT = 'Nájem kanceláře'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 150.5);
    EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("T8UC"));
    EXPECT_EQ(q.value(3).toInt(), dnes.month());
    EXPECT_EQ(q.value(4).toInt(), dnes.year());
    EXPECT_EQ(q.value(5).toInt(), 518);

    auto* filtr = agenda.findChild<QLineEdit*>(QStringLiteral("scDoklad"));
    ASSERT_NE(filtr, nullptr);
    // Typing into the agenda's document filter, which is also named scDoklad.
    napis(filtr, QStringLiteral("2"));
    agenda.acObnovit->trigger();
    // Only the new line has document 2.
    EXPECT_EQ(agenda.model()->rowCount(), 1) << "the document number found by its digits";
    EXPECT_EQ(agenda.findChild<QLabel*>(QStringLiteral("lbSoucetMd"))->text().replace(QChar(0xA0), u' '),
              QStringLiteral("Kč MD: 150,50"))
        << "the sums follow the filter";
}

TEST(ZapisDeniku, TheEntryChecksAreAllListed)
{
    const struct {
        double md, dal;
        int rok, su;
        QStringList zpravy;
    } pripady[] = {
        {100, 0, 2023, 311, {}},
        {0, 100, 1950, 999, {}},
        {100, 100, 2023, 311, {"Kč MD a DAL nesmí být obě nenulové."}},
        {0, 0, 2101, 0, {"Kč MD a DAL nesmí být obě nulové.", "Účetní rok povolen 1950 až 2100.", "SU povolen 1 až 999."}},
        {-5, 0, 1949, 1000, {"Účetní rok povolen 1950 až 2100.", "SU povolen 1 až 999."}},
    };
    for (const auto& p : pripady) {
        QStringList zpravy;
        // Every failing check adds its message, in this order: amounts, year, SU. A single nonzero
        // side passes even when it is negative, as the -5 case shows.
        validuj_zapis_deniku(p.md, p.dal, p.rok, p.su, zpravy);
        EXPECT_EQ(zpravy, p.zpravy) << p.md << " " << p.dal << " " << p.rok << " " << p.su;
    }
    const QDateTime ted(QDate(2023, 5, 1), QTime(9, 30));
    // KC takes the nonzero side, 80. KH_POMER 1 becomes true, the absent KH_44ZDPH becomes false,
    // and ZAPSANO is the time passed in.
    const QVariantMap ulozeno = k_ulozeni_zapisu({{"KC_MD", 0.0}, {"KC_DAL", 80.0}, {"KH_POMER", 1}}, true, ted);
    EXPECT_EQ(ulozeno.value("KC").toDouble(), 80.0);
    EXPECT_EQ(ulozeno.value("KH_POMER"), QVariant(true));
    EXPECT_EQ(ulozeno.value("KH_44ZDPH"), QVariant(false));
    EXPECT_EQ(ulozeno.value("ZAPSANO").toDateTime(), ted);
    EXPECT_FALSE(k_ulozeni_zapisu({{"KC_MD", 5.0}}, false, ted).contains("PUVOD")) << "a correction keeps its origin";
}

TEST_F(KnihyOkna, TheDocumentsListSumsEachDocumentAndPrintsItsLines)
{
    // Document 5 in June, batch 3, with MD and DAL lines of 100 and a note containing '%'.
    for (const auto& [md, dal] : {std::pair{100, 0}, std::pair{0, 100}})
        vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), 6},
                                         {QStringLiteral("ROK"), rok},
                                         {QStringLiteral("DAVKA"), 3},
                                         {QStringLiteral("ZUCTOVANO"), QDate(rok, 6, 1)},
                                         {QStringLiteral("ZAPSANO"), QDateTime(QDate(rok, 6, 1), QTime(8, 0))},
                                         {QStringLiteral("DOKLAD"), 5},
                                         {QStringLiteral("SU"), 211},
                                         {QStringLiteral("AU"), 1},
                                         {QStringLiteral("KC_MD"), md},
                                         {QStringLiteral("KC_DAL"), dal},
                                         {QStringLiteral("TEXT"), QStringLiteral("Převod 100%")}});
    // The name stored here appears as "prikazce" on the print.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("uc_doklad_prikazce"), QDate(), QStringLiteral("Jan Dvořák")).ok());
    TForm105 okno;
    ASSERT_EQ(okno.qrDoklady->rowCount(), 4) << "document 1 in months 0, 3 and 4, and document 5";
    napis(okno.edDokladOd, QStringLiteral("5"));
    // Leaving the upper bound empty copies the lower bound into it.
    Q_EMIT okno.edDokladDo->editingFinished();
    EXPECT_EQ(okno.edDokladDo->text(), QStringLiteral("5")) << "an empty upper bound takes the lower one";
    ASSERT_EQ(okno.qrDoklady->rowCount(), 1);
    const auto radek = [&](int r) {
        QStringList bunky;
        for (int s = 0; s < okno.qrDoklady->columnCount(); ++s)
            bunky << okno.qrDoklady->item(r, s)->text().replace(QChar(0xA0), u' ');
        return bunky.join(u'|');
    };
    // Each row reads year | month | document | MD sum | DAL sum.
    EXPECT_EQ(radek(0), QStringLiteral("%1|6|5|100,00|100,00").arg(rok));
    EXPECT_EQ(okno.qrRadky->rowCount(), 2);
    okno.edText->setText(QStringLiteral("100%"));
    okno.obnov();
    EXPECT_EQ(okno.qrDoklady->rowCount(), 1) << "a '%' typed matches itself";
    const auto tisk = okno.sestava();
    ASSERT_TRUE(tisk.ok()) << tisk.chyba().toStdString();
    EXPECT_EQ(tisk->sada(QStringLiteral("UcetniDoklad"))->pocet(), 2);
    EXPECT_EQ(tisk->promenna(QStringLiteral("prikazce")), QStringLiteral("Jan Dvořák"));
    // The persons field stays empty unless printing them is asked for.
    EXPECT_EQ(tisk->promenna(QStringLiteral("tisk_osob")), QString()) << "the persons are printed only when asked";
}
