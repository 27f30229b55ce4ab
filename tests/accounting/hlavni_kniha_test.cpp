// The books of the company journal: the general ledger (opening balance from the opening
// entries and earlier years, the month's turnover, the turnover from the start of the year and
// the closing balance per account, named from the chart of accounts) written as a file; an
// account's monthly turnovers with the running balance and its movements; the cash book; the
// journal print.
#include "accounting/hlavni_kniha.h"
#include "accounting/pohyby_uctu.h"
#include "accounting/tisk_deniku.h"
#include "report/datova_sada.h"
#include "otevrena_firma.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Fixture with a 2023 journal that holds opening entries (month 0), a 2022 line, January to March
// lines and a 602 account that has no chart entry.
class HlavniKniha : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        if (HasFatalFailure())
            return;
        // Empties the chart, so only the names inserted here can name accounts.
        ASSERT_EQ(proved(dm.dbData(), QStringLiteral("DELETE FROM OSNOVA")), QString());
        // 211/1 is inserted twice under two names. The ledger still lists it once, as "Pokladna".
        // 602 is left unnamed.
        for (const auto& [su, au, nazev] : {std::tuple{211, 1, "Pokladna"}, std::tuple{211, 1, "Pokladna znovu"},
                                            std::tuple{311, 0, "Odběratelé"}})
            vloz(QStringLiteral("OSNOVA"), {{QStringLiteral("SU"), su},
                                            {QStringLiteral("AU"), au},
                                            {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}});
        zapis(211, 1, 2023, 0, 1000, 0);  // the opening entry
        zapis(211, 1, 2022, 12, 50, 0);   // an earlier year
        zapis(211, 1, 2023, 1, 200, 30);
        zapis(211, 1, 2023, 2, 0, 100);
        zapis(211, 1, 2023, 3, 999, 0);   // after the month
        zapis(311, 0, 2023, 0, 500, 0);   // opening entry only
        // A null MD counts as zero.
        zapis(602, 0, 2023, 1, QVariant(), 300);
    }

    // ZUCTOVANO needs a real month, so month 0 (opening entries) is dated 1 January.
    void zapis(int su, int au, int rok, int mesic, const QVariant& md, const QVariant& dal)
    {
        vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), mesic},
                                         {QStringLiteral("ROK"), rok},
                                         {QStringLiteral("DAVKA"), 1},
                                         {QStringLiteral("ZUCTOVANO"), QDate(rok, qMax(mesic, 1), 1)},
                                         {QStringLiteral("ZAPSANO"), QDateTime(QDate(rok, 1, 1), QTime(8, 0))},
                                         {QStringLiteral("DOKLAD"), 1},
                                         {QStringLiteral("SU"), su},
                                         {QStringLiteral("AU"), au},
                                         {QStringLiteral("KC_MD"), md},
                                         {QStringLiteral("KC_DAL"), dal}});
    }

    // Writes each account as "su/au name: opening | month MD DAL | year MD DAL | closing".
    QStringList kniha(int mesic)
    {
        const auto ucty = hlavni_kniha(dm.dbData(), 2023, mesic);
        EXPECT_TRUE(ucty.ok()) << ucty.chyba().toStdString();
        QStringList radky;
        for (const UcetHlavniKnihy& u : ucty ? *ucty : QList<UcetHlavniKnihy>{})
            radky << QStringLiteral("%1/%2 %3: %4 | %5 %6 | %7 %8 | %9")
                         .arg(u.su)
                         .arg(u.au)
                         .arg(u.nazev)
                         .arg(u.pocatecni_stav)
                         .arg(u.obrat_md)
                         .arg(u.obrat_dal)
                         .arg(u.obrat_md_rok)
                         .arg(u.obrat_dal_rok)
                         .arg(u.konecny_stav);
        return radky;
    }
};

} // namespace

// 211/1 opens at 1000 (month 0) + 50 (2022) = 1050. January gives 1050 + 200 - 30 = 1220. In
// February the year totals 200 and 130, closing at 1050 + 200 - 130 = 1120. March's 999 is beyond
// both months. 602 has only a DAL of 300, so it closes at -300.
TEST_F(HlavniKniha, EachAccountHasItsOpeningBalanceTurnoversAndClosingBalance)
{
    EXPECT_EQ(kniha(1), (QStringList{"211/1 Pokladna: 1050 | 200 30 | 200 30 | 1220",
                                     "311/0 Odběratelé: 500 | 0 0 | 0 0 | 500", "602/0 : 0 | 0 300 | 0 300 | -300"}));
    EXPECT_EQ(kniha(2), (QStringList{"211/1 Pokladna: 1050 | 0 100 | 200 130 | 1120",
                                     "311/0 Odběratelé: 500 | 0 0 | 0 0 | 500", "602/0 : 0 | 0 0 | 0 300 | -300"}));
}

TEST_F(HlavniKniha, TheReportIsWrittenWithItsAccountsAndTotals)
{
    const auto sestava = sestava_hlavni_knihy(dm.dbData(), domov.prostredi().slozka_sablon(), 2023, 2);
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    QTemporaryDir slozka;
    const QString csv = slozka.filePath(QStringLiteral("hk.csv"));
    ASSERT_TRUE(uloz_sestavu(*sestava, FormatSouboru::Csv, csv).ok());
    QFile soubor(csv);
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QString obsah = QString::fromUtf8(soubor.readAll());
    EXPECT_TRUE(obsah.contains(QStringLiteral("Pokladna"))) << obsah.toStdString();
    // The count of line breaks pins the number of rows written to the CSV.
    EXPECT_EQ(obsah.count(u'\n'), 4) << obsah.toStdString();
}

TEST_F(HlavniKniha, AnAccountsMonthsRunFromItsOpeningBalance)
{
    const auto obraty = mesicni_obraty(dm.dbData(), 2023, 211, 1);
    ASSERT_TRUE(obraty.ok()) << obraty.chyba().toStdString();
    // Balance runs from 1050: +200 - 30 = 1220, then -100 = 1120, then +999 = 2119.
    EXPECT_EQ(obraty->pocatecni_stav, 1050);
    QStringList mesice;
    for (const ObratMesice& m : obraty->mesice)
        mesice << QStringLiteral("%1: %2 %3 %4").arg(m.mesic).arg(m.md).arg(m.dal).arg(m.zustatek);
    EXPECT_EQ(mesice, (QStringList{"1: 200 30 1220", "2: 0 100 1120", "3: 999 0 2119"}));

    const QString sablony = domov.prostredi().slozka_sablon();
    // For an account with no turnover, an error message stating the opening balance comes back
    // instead of a report.
    EXPECT_EQ(sestava_mesicnich_obratu(dm.dbData(), sablony, 2023, 311, 0).chyba(),
              QStringLiteral("Žádný obrat. Stav k 1.1. = 500,00 Kč."))
        << "an account with opening entries only";
    const auto obratova = sestava_mesicnich_obratu(dm.dbData(), sablony, 2023, 211, 1);
    ASSERT_TRUE(obratova.ok()) << obratova.chyba().toStdString();
    EXPECT_EQ(obratova->sada(QStringLiteral("MesicniObraty"))->pocet(), 3);
    const auto pohyby = sestava_pohybu_uctu(dm.dbData(), sablony, 2023, 211, 1);
    ASSERT_TRUE(pohyby.ok()) << pohyby.chyba().toStdString();
    // The four lines are 211/1's months 0 to 3 of 2023. The 2022 line is not listed.
    EXPECT_EQ(pohyby->sada(QStringLiteral("Pohyby"))->pocet(), 4) << "the year's lines, the opening entry too";
    // Thousands are separated by a non-breaking space, which is replaced before comparing.
    EXPECT_EQ(pohyby->promenna(QStringLiteral("pocatecni_stav")).replace(QChar(0xA0), u' '), QStringLiteral("1 050,00"));
}

// The cash book of February and March starts from what the account held before February; an
// empty analytic account means all of 211.
TEST_F(HlavniKniha, TheCashBookStartsFromTheBalanceBeforeItsFirstMonth)
{
    // Adds 40 to 211/2 in February, inside the cash book's months.
    zapis(211, 2, 2023, 2, 40, 0);
    const QString sablony = domov.prostredi().slozka_sablon();
    const struct {
        std::optional<int> au;
        int radku;
        const char* stav;
    } pripady[] = {{std::nullopt, 3, "1 220,00"}, {1, 2, "1 220,00"}, {2, 1, "0,00"}, {3, 0, "0,00"}};
    for (const auto& p : pripady) {
        const auto kniha = sestava_pokladni_knihy(dm.dbData(), sablony, 2023, 2, 3, p.au);
        ASSERT_TRUE(kniha.ok()) << kniha.chyba().toStdString();
        EXPECT_EQ(kniha->sada(QStringLiteral("PokladniKniha"))->pocet(), p.radku) << p.au.value_or(-1);
        EXPECT_EQ(kniha->promenna(QStringLiteral("pocatecni_stav")).replace(QChar(0xA0), u' '),
                  QString::fromUtf8(p.stav))
            << p.au.value_or(-1);
    }
}

// The opening state takes month 0 and every earlier year; batch 0 is never printed.
TEST_F(HlavniKniha, TheJournalPrintTakesItsMonthsBatchesAndAccounts)
{
    // A January line in batch 0 for account 221. No case may print it.
    vloz(QStringLiteral("UCTOVANO"), {{QStringLiteral("MESIC"), 1},
                                     {QStringLiteral("ROK"), 2023},
                                     {QStringLiteral("DAVKA"), 0},
                                     {QStringLiteral("ZUCTOVANO"), QDate(2023, 1, 5)},
                                     {QStringLiteral("ZAPSANO"), QDateTime(QDate(2023, 1, 5), QTime(8, 0))},
                                     {QStringLiteral("DOKLAD"), 9},
                                     {QStringLiteral("SU"), 221},
                                     {QStringLiteral("AU"), 0},
                                     {QStringLiteral("KC_MD"), 1}});
    const struct {
        VyberTiskuDeniku vyber;
        int radku;
        const char* obdobi;
        const char* filtr;
    } pripady[] = {
        {{.rok = 2023, .mesic_od = 0, .mesic_do = 0}, 3, "stav k 1.1.", ""},
        {{.rok = 2023, .mesic_od = 1, .mesic_do = 1}, 2, "leden", ""},
        {{.rok = 2023, .mesic_od = 1, .mesic_do = 1, .su_od = 300}, 1, "leden", "SU od 300"},
        {{.rok = 2023, .mesic_od = 1, .mesic_do = 3, .davka_od = 1, .davka_do = 1, .su_do = 250},
         3,
         "leden – březen",
         "Dávka od 1 do 1, SU do 250"},
        {{.rok = 2023, .mesic_od = 1, .mesic_do = 12, .davka_od = 2}, 0, "leden – prosinec", "Dávka od 2"},
    };
    for (const auto& p : pripady) {
        const auto denik = sestava_deniku(dm.dbData(), domov.prostredi().slozka_sablon(), p.vyber);
        ASSERT_TRUE(denik.ok()) << denik.chyba().toStdString();
        EXPECT_EQ(denik->sada(QStringLiteral("UcetniDenik"))->pocet(), p.radku) << p.obdobi << " " << p.filtr;
        EXPECT_EQ(denik->promenna(QStringLiteral("obdobi")), QString::fromUtf8(p.obdobi));
        // The filter text names only the bounds that are set, and is empty when none are.
        EXPECT_EQ(denik->promenna(QStringLiteral("filtr")), QString::fromUtf8(p.filtr));
    }
}
