/*
 * Tests the postal order rules and their storage. Postage is priced from the amount band, the
 * conditions and the receipt for a given rate set. Headers and orders are checked for errors, and
 * the post office data file and its note are written and compared with golden files. Through the
 * Posta fixture's database, rates are taken per day and orders are stored, listed and filtered.
 * The helpers in the anonymous namespace build one consistent sample: the three orders of
 * davka_vzoru, a header whose sums match them, and their postage in the same order, which
 * zapis_soubory takes side by side.
 */
#include "core/cisla.h"
#include "db/hodnoty.h"
#include "office/posta.h"
#include "office/posta_soubor.h"
#include "otevrena_firma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Shared rate set. As the cases below bear out, 35 is the fee up to 5000 and 55 above it, 10 is
// added for each started 10000 over 50000, 20 is the own-hands rate and 15 the term payment rate.
const SazbyPostovneho sazby{35, 55, 10, 20, 15};

// Reads the whole file; a file that cannot be opened gives a marker text, which then shows in the
// failing comparison.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nelze číst)");
}

// Builds an order in batch 7 with a fixed address, reference and message; the defaults mean no
// condition, no receipt and no payment date.
Slozenka slozenka(const QString& adresat, double kcs, int podminka = 0, bool dodejka = false, QDate datum = {})
{
    Slozenka s;
    s.davka = 7;
    s.adresat = adresat;
    s.ulice = QStringLiteral("Polní");
    s.obec = QStringLiteral("Úžice");
    s.domovni_cislo = QStringLiteral("27");
    s.psc = QStringLiteral("27745");
    s.kcs = kcs;
    s.specifikace = QStringLiteral("15.03.1960");
    s.zprava = QStringLiteral("Výplata podílu");
    s.podminka = podminka;
    s.dodejka = dodejka;
    s.datum = datum;
    return s;
}

// The small batch of the golden files: a zero order between two others keeps its number.
QList<Slozenka> davka_vzoru()
{
    // The first order gets a full address, with a part of town and a house number holding a slash,
    // so those fields are filled in the file.
    Slozenka prvni = slozenka(QStringLiteral("Řehoř Šťastný"), 1234.5);
    prvni.ulice = QStringLiteral("Náměstí Míru");
    prvni.cast_obce = QStringLiteral("Vinohrady");
    prvni.obec = QStringLiteral("Praha 2");
    prvni.domovni_cislo = QStringLiteral("1234/5");
    prvni.psc = QStringLiteral("12000");
    prvni.specifikace = QStringLiteral("8001011234");
    prvni.zprava = QStringLiteral("Podíl za rok 2025");
    // The middle order is 0 Kč yet carries both conditions and a receipt. The last addressee
    // begins with two spaces, which storage and messages are expected to drop.
    return {prvni, slozenka(QStringLiteral("Nikdo"), 0, 3, true, QDate(2026, 6, 30)),
            slozenka(QStringLiteral("  Jana Dvořáková"), 60000.01, 3, true, QDate(2026, 6, 30))};
}

HlavickaSouboru hlavicka_vzoru()
{
    HlavickaSouboru h;
    // The header's sums agree with the sample batch. The amounts are 1234.50 + 0 + 60000.01 =
    // 61234,51. The postage is 35 for the first order, 0 for the zero one and the remaining 116
    // for the third, making 151,00.
    h.vytvoreni = QStringLiteral("15062026");
    h.splatnost = QStringLiteral("30062026");
    h.podavatel = QStringLiteral("123");
    h.suma = QStringLiteral("61234,51");
    h.postovne = QStringLiteral("151,00");
    h.banka1 = QStringLiteral("0800");
    h.predcisli1 = QStringLiteral("19");
    h.ucet1 = QStringLiteral("2000145399");
    h.ss = QStringLiteral("2026");
    return h;
}

QList<Postovne> postovne_vzoru()
{
    // One postage per order, in the batch's own order, so entry i belongs to order i when
    // zapis_soubory pairs them.
    QList<Postovne> p;
    for (const Slozenka& s : davka_vzoru())
        p << postovne(s.kcs, s.podminka, s.dodejka, sazby);
    return p;
}

} // namespace

TEST(Postovne, ByAmountBandConditionAndReceipt)
{
    struct Pripad {
        const char* nazev;
        double kcs;
        int podminka;
        bool dodejka;
        double postovne;
    };
    // The cases sit on the band limits. 5000 still costs 35 while 5000.01 costs 55. 60000 costs 55
    // + 10 = 65, while 60000.01 has started a second 10000 over 50000 and costs 55 + 20 = 75. A 0
    // Kč order costs nothing whatever it carries.
    const Pripad pripady[] = {
        {"nula nic nestojí ani s podmínkou a dodejkou", 0, 3, true, 0},
        {"5 000 Kč", 5000, 0, false, 35},
        {"5 000,01 Kč", 5000.01, 0, false, 55},
        {"50 000 Kč", 50000, 0, false, 55},
        {"50 000,01 Kč", 50000.01, 0, false, 65},
        {"60 000 Kč", 60000, 0, false, 65},
        {"60 000,01 Kč", 60000.01, 0, false, 75},
        {"70 000 Kč", 70000, 0, false, 75},
        {"do vlastních rukou", 100, 1, false, 55},
        {"termínovaná výplata", 100, 2, false, 50},
        {"obě podmínky a dodejka", 100, 3, true, 76},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const Postovne v = postovne(p.kcs, p.podminka, p.dodejka, sazby);
        EXPECT_TRUE(v.znamo());
        EXPECT_DOUBLE_EQ(v.castka, p.postovne);
    }
    // A rate nobody entered is missing, never a silent zero.
    SazbyPostovneho bez_tv = sazby;
    // A zero rate counts as one nobody entered.
    bez_tv.tv = 0;
    const Postovne chybi = postovne(100, 2, false, bez_tv);
    EXPECT_FALSE(chybi.znamo());
    EXPECT_EQ(chybi.text(), QStringLiteral("chybí sazba: termínovaná výplata"));
    // An own-hands order uses only the base and own-hands rates, so the missing term rate does not
    // touch it.
    EXPECT_TRUE(postovne(100, 1, false, bez_tv).znamo()) << "a rate the order does not need is not missing";
}

TEST(SouborPosty, HeaderChecksInTheDialogsOrder)
{
    struct Pripad {
        const char* nazev;
        std::function<void(HlavickaSouboru&)> zmena;
        QStringList chyby;
    };
    // Date fields must be real calendar days, so the 29th of February passes only in a leap year
    // and the 31st of April fails. A bank alone in the right column is an error, and a complete
    // right column passes only with a four-digit bank, like the left.
    const Pripad pripady[] = {
        {"úplná", [](HlavickaSouboru&) {}, {}},
        {"29. února přestupného roku", [](HlavickaSouboru& h) { h.vytvoreni = QStringLiteral("29022024"); }, {}},
        {"29. února jiného roku", [](HlavickaSouboru& h) { h.vytvoreni = QStringLiteral("29022023"); },
         {QStringLiteral("Chybně zadané datum vytvoření souboru.")}},
        {"31. dubna", [](HlavickaSouboru& h) { h.vytvoreni = QStringLiteral("31042024"); },
         {QStringLiteral("Chybně zadané datum vytvoření souboru.")}},
        {"rok 2000", [](HlavickaSouboru& h) { h.vytvoreni = QStringLiteral("01012000"); },
         {QStringLiteral("Chybně zadané datum vytvoření souboru.")}},
        {"špatná splatnost", [](HlavickaSouboru& h) { h.splatnost = QStringLiteral("3006202"); },
         {QStringLiteral("Chybně zadané datum platnosti.")}},
        {"nic", [](HlavickaSouboru& h) { h = HlavickaSouboru{}; h.ks1.clear(); },
         {QStringLiteral("Není zadané datum vytvoření souboru."), QStringLiteral("Není zadané číslo podavatele."),
          QStringLiteral("Není zadaná odesílaná suma Kč."), QStringLiteral("Není zadané číslo banky."),
          QStringLiteral("Není zadané předčíslí účtu."), QStringLiteral("Není zadané číslo účtu."),
          QStringLiteral("Není zadaný konstantní symbol."), QStringLiteral("Není zadaný specifický symbol."),
          QStringLiteral("Není zadaná suma poštovného.")}},
        {"banka na 3 místa", [](HlavickaSouboru& h) { h.banka1 = QStringLiteral("800"); },
         {QStringLiteral("Kód banky \"1\" musí být na 4 místa.")}},
        {"suma se třemi desetinami", [](HlavickaSouboru& h) { h.suma = QStringLiteral("1,005"); },
         {QStringLiteral("Chybně zadaná odesílaná suma Kč.")}},
        {"jen banka vpravo", [](HlavickaSouboru& h) { h.banka2 = QStringLiteral("0100"); },
         {QStringLiteral("Pravý sloupec je chybně zadaný.")}},
        {"celý pravý sloupec", [](HlavickaSouboru& h) {
             h.banka2 = QStringLiteral("0100");
             h.predcisli2 = QStringLiteral("0");
             h.ucet2 = QStringLiteral("123457");
             h.ks2 = QStringLiteral("0558");
         }, {}},
        {"pravý sloupec s krátkou bankou", [](HlavickaSouboru& h) {
             h.banka2 = QStringLiteral("01");
             h.predcisli2 = QStringLiteral("0");
             h.ucet2 = QStringLiteral("123457");
             h.ks2 = QStringLiteral("0558");
         }, {QStringLiteral("Kód banky \"2\" musí být na 4 místa.")}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // A fresh copy per case, so one case's change never carries into the next.
        HlavickaSouboru h = hlavicka_vzoru();
        p.zmena(h);
        // Compared as lists, so both the messages and their order must match.
        EXPECT_EQ(chyby_hlavicky(h), p.chyby);
    }
    // The submitter number is padded to four digits (123 → 0123) or cut to its last four (654321 →
    // 4321), followed by digits taken from the date.
    EXPECT_EQ(variabilni_symbol(QStringLiteral("123"), QDate(2026, 6, 15)), QStringLiteral("0123061501"));
    EXPECT_EQ(variabilni_symbol(QStringLiteral("654321"), QDate(2026, 1, 5)), QStringLiteral("4321010501"));
    // The data file name is BP plus the submitter number padded to six digits; the note's name
    // swaps BP for PR and comes back without the folder.
    EXPECT_EQ(nazev_datoveho_souboru(QStringLiteral("123")), QStringLiteral("BP000123.txt"));
    EXPECT_EQ(nazev_pruvodky(QStringLiteral("/tmp/BP000123.txt")), QStringLiteral("PR000123.txt"));
}

// The file the post office takes over, byte for byte: Czech letters of the names in code
// page 852, fixed widths, CR LF; and its note.
TEST(SouborPosty, TheDataFileAndItsNoteAreThePostsFormatByteForByte)
{
    // Files go to a temporary folder that is removed when the test ends.
    QTemporaryDir slozka;
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("BP000123.txt"));
    // The last argument false refuses to replace existing files; the folder is empty here, so both
    // files are written.
    const auto zapsano = zapis_soubory(cesta, hlavicka_vzoru(), davka_vzoru(), postovne_vzoru(), false);
    ASSERT_TRUE(zapsano.ok()) << zapsano.chyba().toStdString();
    EXPECT_EQ(zapsano->pruvodka, QDir(slozka.path()).filePath(QStringLiteral("PR000123.txt")));
    // Three orders were given, but the 0 Kč one is not counted, leaving 2.
    EXPECT_EQ(zapsano->soucty.pocet, 2);
    // Byte comparison with the golden files in the source tree covers encoding, widths and line
    // ends at once.
    EXPECT_EQ(obsah(zapsano->data), obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/posta/BP000123.txt")));
    EXPECT_EQ(obsah(zapsano->pruvodka), obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/posta/PR000123.txt")));
    // Splitting on LF leaves the CR at each line's end, hence 274 bytes for each of the first
    // three lines.
    for (const QByteArray& radek : obsah(zapsano->data).split('\n').mid(0, 3))
        EXPECT_EQ(radek.size(), 274) << "273 characters and CR";
}

TEST(SouborPosty, NothingIsWrittenOverWhatItShouldNot)
{
    QTemporaryDir slozka;
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("BP000123.txt"));
    const QString pruvodka = QDir(slozka.path()).filePath(QStringLiteral("PR000123.txt"));

    // Typed totals that are not the orders' sums.
    HlavickaSouboru spatne = hlavicka_vzoru();
    // Both typed totals disagree with the orders: the sum by 0,01 and the postage by 1.
    spatne.suma = QStringLiteral("61234,50");
    spatne.postovne = QStringLiteral("150");
    const auto nesouhlasi = zapis_soubory(cesta, spatne, davka_vzoru(), postovne_vzoru(), false);
    // Both mismatches are reported together in one error, one per line, with the sums formatted by
    // format_castka.
    EXPECT_EQ(nesouhlasi.chyba(),
              QStringLiteral("Celková suma poukazovaných částek %1 Kč nesouhlasí se součtem složenek %2 Kč.\n"
                             "Celková suma poštovného 150,00 Kč nesouhlasí se součtem poštovného složenek 151,00 Kč.")
                  .arg(format_castka(61234.5), format_castka(61234.51)));
    EXPECT_FALSE(QFile::exists(cesta));

    // A missing rate stops the file instead of writing a postage of 0.
    QList<Postovne> bez_sazby = postovne_vzoru();
    // The third order is priced with a zero term rate, so its postage is unknown; the error names
    // its addressee without the leading spaces.
    bez_sazby[2] = postovne(60000.01, 3, true, SazbyPostovneho{35, 55, 10, 20, 0});
    EXPECT_TRUE(zapis_soubory(cesta, hlavicka_vzoru(), davka_vzoru(), bez_sazby, false).chyba().startsWith(
        QStringLiteral("Poštovné nelze spočítat, chybí sazby v nastavení: Jana Dvořáková")));

    // A data file named like its note would be replaced by it.
    EXPECT_TRUE(zapis_soubory(QDir(slozka.path()).filePath(QStringLiteral("pr000123.txt")), hlavicka_vzoru(), davka_vzoru(),
                              postovne_vzoru(), true)
                    .chyba()
                    .startsWith(QStringLiteral("Průvodka by měla stejný název jako soubor dat")));
    // None of the refusals so far left a file in the folder.
    EXPECT_TRUE(QDir(slozka.path()).isEmpty());

    // A data file in a folder that does not exist is refused, and the message names that folder.
    EXPECT_EQ(zapis_soubory(slozka.path() + QStringLiteral("/neni/BP000123.txt"), hlavicka_vzoru(), davka_vzoru(),
                            postovne_vzoru(), false)
                  .chyba(),
              QStringLiteral("Adresář  \"%1/neni\"  nebyl nalezen - nelze pokračovat.").arg(slozka.path()));

    // An existing file stays unless the user agrees to replace it.
    QFile stary(pruvodka);
    // A note already on disk blocks the write when replacing is not allowed; the data file is not
    // written either, and the old note keeps its bytes.
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("stará průvodka");
    stary.close();
    EXPECT_EQ(zapis_soubory(cesta, hlavicka_vzoru(), davka_vzoru(), postovne_vzoru(), false).chyba(),
              QStringLiteral("Soubor %1 už existuje.").arg(pruvodka));
    EXPECT_FALSE(QFile::exists(cesta));
    EXPECT_EQ(obsah(pruvodka), QByteArray("stará průvodka"));
    // With replacing allowed, the write succeeds and the note becomes the golden one.
    ASSERT_TRUE(zapis_soubory(cesta, hlavicka_vzoru(), davka_vzoru(), postovne_vzoru(), true).ok());
    EXPECT_EQ(obsah(pruvodka), obsah(QStringLiteral(TARVEL_ZDROJE "/tests/data/posta/PR000123.txt")));
}

TEST(Slozenky, WhatKeepsAnOrderFromBeingStored)
{
    struct Pripad {
        const char* nazev;
        std::function<void(Slozenka&)> zmena;
        QString chyba;
    };
    // An addressee of only a space counts as empty. "277 45" has six characters, so the length
    // rule fires rather than the digit rule, while 2774A is five long and fails on the letter.
    const Pripad pripady[] = {
        {"v pořádku", [](Slozenka&) {}, QString()},
        {"bez dávky", [](Slozenka& s) { s.davka = 0; }, QStringLiteral("Dávka musí být větší než 0.")},
        {"bez adresáta", [](Slozenka& s) { s.adresat = QStringLiteral(" "); }, QStringLiteral("Není vyplněno pole Adresát.")},
        {"dlouhé PSČ", [](Slozenka& s) { s.psc = QStringLiteral("277 45"); }, QStringLiteral("Pole PSČ může mít nejvýše 5 znaků.")},
        {"PSČ s písmenem", [](Slozenka& s) { s.psc = QStringLiteral("2774A"); }, QStringLiteral("PSČ musí mít 5 číslic.")},
        {"znak mimo kódování", [](Slozenka& s) { s.adresat = QStringLiteral("Ørjan"); },
         QStringLiteral("Pole Adresát obsahuje znak „Ø“, který soubor pro Českou poštu nepřenese.")},
        {"záporná částka", [](Slozenka& s) { s.kcs = -1; }, QStringLiteral("Částka nesmí být záporná.")},
        {"termín bez data", [](Slozenka& s) { s.podminka = 2; }, QStringLiteral("Termínovaná výplata musí mít datum výplaty.")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Slozenka s = slozenka(QStringLiteral("Jana Dvořáková"), 100);
        p.zmena(s);
        // Messages are joined with newlines, so an empty expected string means the order passes
        // every check.
        EXPECT_EQ(chyby_slozenky(s).join(QLatin1Char('\n')), p.chyba);
    }
}

namespace {

// Fixture on an open company's database that writes rate sets valid from a given day.
class Posta : public OtevrenaFirma {
protected:
    // Writes the five rates under the names hodnoty_sazeb() gives, all valid from den; hodnoty
    // needs five entries in that same order. A failed ASSERT ends only this helper.
    void sazby_dne(const QDate& den, const QStringList& hodnoty)
    {
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(zapis_hodnotu(dm.dbData(), dm.tbGetDefHodnotu, hodnoty_sazeb()[i], den, hodnoty[i]).ok());
    }
};

} // namespace

// Each order pays the rates of its own day: its payment day, else the day of handing over.
TEST_F(Posta, PostageTakesTheRatesOfTheOrdersDay)
{
    sazby_dne(QDate(2024, 1, 1), {QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("8"), QStringLiteral("18"), QStringLiteral("12")});
    // The second set holds 20,5 with a decimal comma, which must come back as 20.5.
    sazby_dne(QDate(2026, 2, 1), {QStringLiteral("35"), QStringLiteral("55"), QStringLiteral("10"), QStringLiteral("20,5"), QStringLiteral("15")});
    // A and B have no payment day and take the handing-over day. C has a term payment with its own
    // day, which falls after the second set, so it costs 35 + 15 in both cases.
    const QList<Slozenka> slozenky = {slozenka(QStringLiteral("A"), 5000), slozenka(QStringLiteral("B"), 70000, 1),
                                      slozenka(QStringLiteral("C"), 100, 2, false, QDate(2026, 3, 1))};
    struct Pripad {
        QDate predani;
        QList<double> postovne;
    };
    // In the first case the handing-over day precedes the second set. A at 5000 costs 30. B at
    // 70000 costs 50, plus 8 for each of the two started tens of thousands over 50000, plus the
    // own-hands 18, which is 84.
    const Pripad pripady[] = {{QDate(2025, 12, 31), {30, 50 + 2 * 8 + 18, 35 + 15}},
                              {QDate(2026, 2, 1), {35, 55 + 2 * 10 + 20.5, 35 + 15}}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.predani.toString().toStdString());
        // Reads, for each order's day, the rates valid then, and returns one postage per order in
        // the same order.
        const auto v = postovne_slozenek(dm.dbData(), dm.tbGetDefHodnotu, slozenky, p.predani);
        ASSERT_TRUE(v.ok()) << v.chyba().toStdString();
        QList<double> castky;
        for (const Postovne& x : *v)
            castky << x.castka;
        EXPECT_EQ(castky, p.postovne);
    }
    // Before any rate was entered the postage is missing, not 0.
    const auto driv = postovne_slozenek(dm.dbData(), dm.tbGetDefHodnotu, slozenky.mid(0, 1), QDate(2023, 12, 31));
    ASSERT_TRUE(driv.ok());
    EXPECT_FALSE(driv->first().znamo());
}

TEST_F(Posta, OrdersAreStoredListedAndTheFilterNamesWhatItLeavesOut)
{
    QList<int> id;
    for (const Slozenka& s : davka_vzoru()) {
        const auto ulozeno = uloz_slozenku(dm.dbData(), s);
        ASSERT_TRUE(ulozeno.ok()) << ulozeno.chyba().toStdString();
        id << *ulozeno;
    }
    // A larger order in batch 8 must stay out of batch 7's listings.
    Slozenka jina = slozenka(QStringLiteral("Jiná dávka"), 150000);
    jina.davka = 8;
    ASSERT_TRUE(uloz_slozenku(dm.dbData(), jina).ok());

    // Batch 7 read back whole has all three orders; the addressee stored with leading spaces comes
    // first once they are dropped.
    const auto davka = nacti_davku(dm.dbData(), 7, 1);
    ASSERT_TRUE(davka.ok()) << davka.chyba().toStdString();
    ASSERT_EQ(davka->size(), 3);
    EXPECT_EQ(davka->at(0).adresat, QStringLiteral("Jana Dvořáková")) << "sorted by the addressee";
    EXPECT_EQ(davka->at(0).datum, QDate(2026, 6, 30));
    EXPECT_TRUE(davka->at(0).dodejka);
    EXPECT_DOUBLE_EQ(davka->at(0).kcs, 60000.01);

    // A condition without a day keeps none, whatever the dialog had.
    Slozenka bez_terminu = davka->at(0);
    bez_terminu.podminka = 1;
    ASSERT_TRUE(uloz_slozenku(dm.dbData(), bez_terminu).ok());
    // The filter text is lower case while the stored name starts with a capital, so the match
    // ignores case.
    const auto znovu = nacti_slozenky(dm.dbData(), prikaz_slozenek({7, QStringLiteral("dvořák"), 0, 99999, 0}));
    ASSERT_TRUE(znovu.ok());
    ASSERT_EQ(znovu->size(), 1);
    EXPECT_FALSE(znovu->at(0).datum.isValid());

    // The default upper bound hides large orders; the batch still has them.
    const auto seznam = nacti_slozenky(dm.dbData(), prikaz_slozenek({7, {}, 0, 50000, 0}));
    ASSERT_TRUE(seznam.ok());
    const QList<Slozenka> mimo = vynechane(*davka, *seznam);
    ASSERT_EQ(mimo.size(), 1);
    EXPECT_EQ(mimo.first().adresat, QStringLiteral("Jana Dvořáková"));
    // Batch 0 takes every batch, yet the batch 8 order of 150000 lies above 99999, so three rows
    // remain.
    EXPECT_EQ(nacti_slozenky(dm.dbData(), prikaz_slozenek({0, {}, 0, 99999, 0}))->size(), 3) << "batch 0 is every batch";
    // Reading batch 0 as a single batch is refused.
    EXPECT_FALSE(nacti_davku(dm.dbData(), 0, 0).ok());
}
