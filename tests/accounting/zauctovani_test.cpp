/*
 * Checks the posting rules that need no database: validation of a whole document and of a single
 * line, how one document line becomes a journal record, and which VAT slot a rate fills. It also
 * writes lines to a journal file in a temporary folder. These journal tests show that a failing
 * write leaves the file byte for byte as it was. They also show that the batch number comes from a
 * generator, which is asked again while the drawn batch is out of range or already held for the
 * same origin and document.
 */
#include "accounting/zauctovani.h"
#include "gtest_qt.h"
#include "paradox_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a line with only SU, MD and DAL set; every other field keeps its default.
PolozkaUctovani radek(int su, double md, double dal)
{
    PolozkaUctovani p;
    p.su = su;
    p.md = md;
    p.dal = dal;
    return p;
}

// Expected amounts group thousands with a no-break space, written in the cases as an underscore,
// so "1_234,50" stands for 1 234,50.
QString nbsp(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

} // namespace

TEST(Zauctovani, DocumentChecks)
{
    // MD minus DAL is rounded to halers before it counts: 100 - 100.004 = -0.004 rounds to 0 and
    // posts, while 100 - 100.01 reports -0,01. An empty document number gets the same message as
    // one beyond 2147483647, and month 0 is accepted as the opening balance.
    const struct {
        const char* nazev;
        QList<PolozkaUctovani> polozky;
        const char* mesic;
        const char* doklad;
        QStringList chyby;
    } pripady[] = {
        {"a difference below half a haler posts", {radek(311, 100, 0), radek(602, 0, 100.004)}, "4", "15", {}},
        {"a haler of difference", {radek(311, 100, 0), radek(602, 0, 100.01)}, "4", "15",
         {QStringLiteral("Rozdíl podvojnosti MD - DAL = -0,01 Kč")}},
        {"thousands in the difference", {radek(311, 1234.5, 0)}, "4", "15", {nbsp("Rozdíl podvojnosti MD - DAL = 1_234,50 Kč")}},
        {"no line", {}, "4", "15", {QStringLiteral("Žádná položka dokladu.")}},
        {"a line without SU", {radek(0, 10, 0), radek(602, 0, 10)}, "4", "15",
         {QStringLiteral("Na některém řádku není doplněno SU.")}},
        {"a document number beyond 32 bits", {radek(311, 1, 0), radek(602, 0, 1)}, "4", "2147483648",
         {QStringLiteral("Maximální číslo dokladu je 2147483647.")}},
        {"the largest document number", {radek(311, 1, 0), radek(602, 0, 1)}, "4", "2147483647", {}},
        {"an empty document number", {radek(311, 1, 0), radek(602, 0, 1)}, "4", "", {QStringLiteral("Maximální číslo dokladu je 2147483647.")}},
        {"document number 0 would mean not posted", {radek(311, 1, 0), radek(602, 0, 1)}, "4", "0",
         {QStringLiteral("Číslo dokladu musí být větší než 0.")}},
        {"month 0 is the opening balance", {radek(311, 1, 0), radek(602, 0, 1)}, "0", "15", {}},
        {"month 13", {radek(311, 1, 0), radek(602, 0, 1)}, "13", "15", {QStringLiteral("Měsíc zaúčtování musí být 0 až 12.")}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(chyby_dokladu(p.polozky, QString::fromLatin1(p.mesic), QString::fromLatin1(p.doklad)), p.chyby) << p.nazev;
}

TEST(Zauctovani, LineChecks)
{
    // MD and DAL are read in the Czech form, so "1 234,56" is accepted, and a negative amount is
    // allowed; text that does not parse counts as no amount. SU of 0 and an empty SU give the same
    // message. When both messages arise, the amount message comes before the SU message.
    const struct {
        const char* md;
        const char* dal;
        const char* su;
        QStringList chyby;
    } pripady[] = {
        {"100", "0", "311", {}},
        {"0", "1 234,56", "602", {}},
        {"-5", "0", "311", {}},
        {"100", "100", "311", {QStringLiteral("Zadány MD i DAL současně.")}},
        {"0", "0", "311", {QStringLiteral("Zadejte buď MD nebo DAL.")}},
        {"abc", "", "311", {QStringLiteral("Zadejte buď MD nebo DAL.")}},
        {"100", "0", "0", {QStringLiteral("Nezadané SU.")}},
        {"100", "0", "", {QStringLiteral("Nezadané SU.")}},
        {"0", "0", "", {QStringLiteral("Zadejte buď MD nebo DAL."), QStringLiteral("Nezadané SU.")}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(chyby_polozky(QString::fromUtf8(p.md), QString::fromUtf8(p.dal), QString::fromLatin1(p.su)), p.chyby)
            << p.md << " " << p.dal << " " << p.su;
}

TEST(Zauctovani, EveryLineBecomesAJournalRecordOfItsDocument)
{
    DokladUctovani d;
    d.druh = DruhDokladu::FakturaVydana;
    d.cfa = QStringLiteral("FV2026015");
    d.vs = 2026015;
    d.d_vy = QDate(2026, 4, 28);
    d.d_pl = QDate(2026, 4, 30);
    d.d_sp = QDate(2026, 5, 12);
    d.cislo_adresy = 1007;
    d.adr_nazev = QStringLiteral("Zemědělské družstvo Úžice a společníci");
    d.adr_kontakt = QStringLiteral("provozovna");
    d.adr_ulice = QStringLiteral("Návesní 15");
    d.adr_mesto = QStringLiteral("Úžice");
    d.adr_dic = QStringLiteral("CZ12345678");
    d.ban_ucet = QStringLiteral("19-123456789");
    d.ban_kod = QStringLiteral("0800");
    PolozkaUctovani p;
    p.su = 343;
    p.au = 121;
    p.st = 2;
    p.vykon = 501;
    p.md = 0;
    p.dal = 2100.004;
    p.text = QStringLiteral("Daň z přidané hodnoty za dubnovou fakturu");
    p.kj = 12;
    p.nj1 = 2.5;
    p.nj2 = 3.5;
    p.sazba = 21;
    p.zaklad = 10000;
    p.dan = 2100;
    p.kod = 7;
    p.sekce = QStringLiteral("A.4.");
    p.predmet = 3;
    p.rezim = 1;
    p.pomer = true;
    p.par44 = true;
    p.ps = 555;
    // The parameters are month 4, document 15, year 2026, rates 21, 12 and 0, and the writing
    // date. The line's rate 21 matches the basic rate, so its tax lands in the dph22 fields.
    const ParametryZauctovani parametry{4, 15, 2026, {21, 12, 0}, QDate(2026, 5, 2)};

    ZaznamDeniku o;
    o.mesic_zuctovani = 4;
    o.rok_zuctovani = 2026;
    o.davka = 321;
    o.doklad = 15;
    o.su = 343;
    o.au = 121;
    o.st = 2;
    o.vykon = 501;
    // The amount stays unrounded at 2100.004, and kcs repeats the DAL side of this line.
    o.kcs_dal = 2100.004;
    o.kcs = 2100.004;
    // The text, like the partner's name in a1, is cut to its first 30 characters.
    o.text = QStringLiteral("Daň z přidané hodnoty za dubno");
    o.kalk_jed = 12;
    o.nj1 = 2; // halves to even
    o.nj2 = 4;
    o.puvod = QStringLiteral("T8FV");
    o.datum_zapisu = QDate(2026, 5, 2);
    // The accounting and taxable-supply dates come from d_pl; the issue date and datum_pd come
    // from d_vy.
    o.datum_zuctovani = o.datum_zdanitelneho_plneni = QDate(2026, 4, 30);
    o.datum_vystaveni = o.datum_pd = QDate(2026, 4, 28);
    o.datum_splatnosti = QDate(2026, 5, 12);
    o.dod_odb = 1007;
    o.a1 = QStringLiteral("Zemědělské družstvo Úžice a sp");
    o.a2 = QStringLiteral("provozovna");
    o.a3 = QStringLiteral("Návesní 15");
    o.a4 = QStringLiteral("Úžice");
    o.dph_doklad = QStringLiteral("FV2026015");
    o.dic = QStringLiteral("CZ12345678");
    // The account and the bank code are joined by a slash.
    o.banka = QStringLiteral("19-123456789/0800");
    o.kh_sekce = QStringLiteral("A.4.");
    o.kh_predmet = 3;
    o.kh_rezim = 1;
    o.kh_pomer = true;
    o.kh_44zdph = true;
    // For an issued invoice the journal CFA is 2026015, the number also kept in vs.
    o.cfa = 2026015;
    o.dph22_kod = 7;
    o.dph22_kcs = 2100;
    o.dph22_zaklad = 10000;
    // The last argument is the batch, which becomes davka 321 in the record.
    EXPECT_EQ(zaznam_deniku(d, p, parametry, 321), o);

    // The journal's CFA by the kind of document; a cash document takes the number it holds.
    d.druh = DruhDokladu::FakturaPrijata;
    // A received invoice takes its CFA from the line's ps, 555, and its origin becomes T8FP.
    EXPECT_EQ(zaznam_deniku(d, p, parametry, 1).cfa, 555);
    EXPECT_EQ(zaznam_deniku(d, p, parametry, 1).puvod, QStringLiteral("T8FP"));
    d.druh = DruhDokladu::PokladniDoklad;
    d.cislo_dokladu = QStringLiteral("P-2026/0015");
    d.ban_ucet.clear();
    d.ban_kod.clear();
    const ZaznamDeniku pokladna = zaznam_deniku(d, p, parametry, 1);
    // The digits of P-2026/0015, read as one number, give 20260015.
    EXPECT_EQ(pokladna.cfa, 20260015);
    EXPECT_EQ(pokladna.puvod, QStringLiteral("T8POK"));
    // With no account and no code, the bank field stays empty rather than holding a lone slash.
    EXPECT_EQ(pokladna.banka, QString());
}

TEST(Zauctovani, TheVatTripleFollowsTheCurrentRates)
{
    // Compares kod, dan and zaklad of one VAT slot at once through the defaulted ==.
    struct Trojice {
        int kod;
        double dan, zaklad;
        bool operator==(const Trojice&) const = default;
    };
    const Trojice nic{0, 0, 0};
    const Trojice plna{9, 21, 100};
    // The line's rate is compared with the basic, first reduced and second reduced current rates,
    // filling dph22, dph5 or dph10 in turn. A rate matching none of them, such as 15 against 21,
    // 12 and 0, fills nothing. Rate 0 never fills a slot, even when a current rate is 0. When both
    // reduced rates are equal, the first one wins.
    const struct {
        const char* nazev;
        double sazba;
        SazbyDph sazby;
        Trojice t22, t5, t10;
    } pripady[] = {
        {"the basic rate", 21, {21, 12, 0}, plna, nic, nic},
        {"the first reduced rate", 12, {21, 12, 0}, nic, plna, nic},
        {"the second reduced rate", 10, {21, 15, 10}, nic, nic, plna},
        {"15 against 21, 12 and 0", 15, {21, 12, 0}, nic, nic, nic},
        {"rate 0 even when a current rate is 0", 0, {21, 12, 0}, nic, nic, nic},
        {"equal reduced rates fill the first", 12, {21, 12, 12}, nic, plna, nic},
    };
    for (const auto& p : pripady) {
        PolozkaUctovani polozka;
        polozka.su = 343;
        polozka.dal = 21;
        polozka.sazba = p.sazba;
        polozka.kod = 9;
        polozka.dan = 21;
        polozka.zaklad = 100;
        // An empty document is enough here, since the expected triples follow from the line and
        // the rates alone.
        const ZaznamDeniku z = zaznam_deniku({}, polozka, {1, 1, 2026, p.sazby, QDate()}, 1);
        EXPECT_EQ((Trojice{z.dph22_kod, z.dph22_kcs, z.dph22_zaklad}), p.t22) << p.nazev;
        EXPECT_EQ((Trojice{z.dph5_kod, z.dph5_kcs, z.dph5_zaklad}), p.t5) << p.nazev;
        EXPECT_EQ((Trojice{z.dph10_kod, z.dph10_kcs, z.dph10_zaklad}), p.t10) << p.nazev;
    }
}

namespace {

// Each test gets its own temporary folder, and the journal is opened over it; slozka must stay
// declared before denik, whose initializer reads its path.
class ZapisDokladu : public testing::Test {
protected:
    // The journal's table file, read raw so its bytes can be compared before and after a write.
    QString soubor() const { return slozka.path() + QStringLiteral("/Ucet/Uctovano.DB"); }
    QTemporaryDir slozka;
    DenikT7 denik{slozka.path()};
    DokladUctovani faktura = [] {
        DokladUctovani d;
        d.id = 1;
        d.cfa = QStringLiteral("FV1");
        d.vs = 1;
        return d;
    }();
    // The parameters are month 4, document 7 and year 2026; the journal records in the batch test
    // use document 7 to collide with this posting.
    ParametryZauctovani parametry{4, 7, 2026, {21, 12, 12}, QDate(2026, 5, 1)};
};

} // namespace

TEST_F(ZapisDokladu, AFailureInTheMiddleLeavesTheJournalExactlyAsBefore)
{
    // The previous version keeps SU as a short integer: the second line cannot be stored.
    const QList<PoleTabulky> pole = pole_deniku({{QStringLiteral("SU"), TypPole::Kratke, 0}});
    // The table starts with two lines and keeps SU as a short integer. Since 32768 + 311 = 33079
    // exceeds the short range, the second of the three new lines cannot be stored.
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Ucet/Uctovano.DB"), pole,
                                               {zaznam_deniku(pole, radek_deniku(QStringLiteral("T7"), 1, 1, 211, 5, 0)),
                                                zaznam_deniku(pole, radek_deniku(QStringLiteral("T7"), 1, 1, 311, 0, 5))}})
                    .ok());
    const QByteArray pred = obsah(soubor());
    const auto zapsano = zapis_do_deniku(denik, faktura, {radek(311, 40000, 0), radek(32768 + 311, 0, 1), radek(602, 0, 39999)},
                                         parametry);
    ASSERT_FALSE(zapsano.ok());
    // The message names the value that does not fit, 33079.
    EXPECT_EQ(zapsano.chyba(), QStringLiteral("Hodnota 33079 se nevejde do pole SU tabulky Uctovano.DB."));
    EXPECT_EQ(obsah(soubor()), pred);
    // Both earlier records are still there, and nothing of the new posting is.
    EXPECT_EQ(denik.vyber()->size(), 2);

    // A natural unit beyond the journal's whole numbers is told by its line, nothing written.
    PolozkaUctovani velka = radek(602, 0, 1);
    velka.nj1 = 3e9;
    const auto odmitnuto = zapis_do_deniku(denik, faktura, {radek(311, 1, 0), velka}, parametry);
    EXPECT_EQ(odmitnuto.chyba(), QStringLiteral("Naturální jednotka 3000000000 na řádku 2 se do účetního deníku nevejde."));
    EXPECT_EQ(obsah(soubor()), pred);
}

TEST_F(ZapisDokladu, TheBatchIsRedrawnWhileTheJournalHoldsItForTheOriginAndDocument)
{
    // Batch 5 is taken by this origin and document; 6 only by another origin, 8 by another document.
    ZaznamDeniku cizi = radek_deniku(QStringLiteral("T8FP"), 6, 7, 321, 0, 1);
    ZaznamDeniku jiny_doklad = radek_deniku(QStringLiteral("T8FV"), 8, 9, 311, 1, 0);
    {
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok());
        for (const ZaznamDeniku& z : {radek_deniku(QStringLiteral("T8FV"), 5, 7, 311, 1, 0), cizi, jiny_doklad})
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }
    // In the first case 0 and 32768 are redrawn as out of range and 5 as held, so 6 is taken.
    // 32767 is the highest batch accepted. 8 is accepted because only document 9 holds it.
    const struct {
        const char* nazev;
        QList<int> losy;
        int davka;
    } pripady[] = {
        {"0 and 32768 lie outside, 5 is held", {0, 32768, 5, 6}, 6},
        {"the highest batch", {32767}, 32767},
        {"a batch of another document", {8}, 8},
    };
    for (const auto& p : pripady) {
        // Each case's draws are used in order, and once they run out the generator returns 1; the
        // emptiness check after the write shows that every listed draw was needed.
        QList<int> losy = p.losy;
        const auto zapsano = zapis_do_deniku(denik, faktura, {radek(311, 1, 0), radek(602, 0, 1)}, parametry,
                                             [&] { return losy.isEmpty() ? 1 : losy.takeFirst(); });
        ASSERT_TRUE(zapsano.ok()) << zapsano.chyba().toStdString();
        EXPECT_EQ(zapsano->davka, p.davka) << p.nazev;
        EXPECT_TRUE(losy.isEmpty()) << p.nazev;
        // un-posting it takes exactly its own two lines
        DokladUctovani zauctovany = faktura;
        zauctovany.uct_doklad = zapsano->doklad;
        zauctovany.uct_davka = zapsano->davka;
        // Un-posting by the drawn document and batch removes exactly the two new lines, so the
        // journal is back to its three records before the next case.
        EXPECT_EQ(*smaz_z_deniku(denik, zauctovany), 2) << p.nazev;
    }
    EXPECT_EQ(denik.vyber()->size(), 3);
    // never an endless draw: a generator that keeps repeating a held batch falls back to the first free one
    const auto zapsano = zapis_do_deniku(denik, faktura, {radek(311, 1, 0), radek(602, 0, 1)}, parametry, [] { return 5; });
    ASSERT_TRUE(zapsano.ok());
    EXPECT_EQ(zapsano->davka, 1);
}
