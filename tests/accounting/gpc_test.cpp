// The GPC reader: fields at their columns, exact amounts and dates, skipped records, and files
// that must be refused whole.
#include "accounting/gpc.h"
#include "gtest_qt.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Folder of the sample files that precti_soubor_gpc opens by name.
const QString data = QStringLiteral(TARVEL_ZDROJE "/tests/data/gpc/");

// A bank's records (the header and the line of tests/data/gpc/k3a-ago_fio.gpc); the cases
// change single fields of them.
const QByteArray hlavicka =
    "0740000002600113745Hros, Mario         24091800000031317477+00000031045419+000000002720580000000000000000000240918FIO           ";
// Field positions that the cases rely on, counted from 1: counter-account at 20 (16 digits),
// identifier at 36 (13), amount at 49–60 (12 digits in haléře), accounting code at 61, variable
// symbol at 62 (10), bank code at 74 (4), date at 92 (DDMMRR) and note at 98 (20).
const QByteArray transakce =
    "0750000002600113745000000000777022700166598185030000001234561144655640100010003087815392681240918CEZ                 00203240918";

// The record with the text put at the position counted from 1.
QByteArray se_zmenou(QByteArray zaznam, int pozice, const QByteArray& text)
{
    // QByteArray::replace overwrites text.size() bytes with the same number of bytes, so the
    // record keeps its length and every other field keeps its column.
    return zaznam.replace(pozice - 1, text.size(), text);
}

QByteArray cp1250(const QString& text)
{
    // The reader expects notes as Windows-1250 bytes, so Czech test text is encoded to those bytes
    // before it is placed in a record.
    QStringEncoder kodovani("windows-1250");
    return kodovani.encode(text);
}

// Every line, the last one included, is followed by the break. CRLF is the default.
QByteArray soubor(std::initializer_list<QByteArray> radky, const char* konec = "\r\n")
{
    QByteArray obsah;
    for (const QByteArray& radek : radky)
        obsah += radek + konec;
    return obsah;
}

} // namespace

TEST(Gpc, ReadsABanksStatement)
{
    const auto vypis = precti_soubor_gpc(data + QStringLiteral("k3a-ago_fio.gpc"));
    ASSERT_TRUE(vypis.ok()) << vypis.chyba().toStdString();
    // The header's account has a zero prefix and the number 2600113745.
    EXPECT_EQ(vypis->hlavicka.ucet, (CisloUctu{0, 2600113745}));
    EXPECT_EQ(vypis->hlavicka.cislo_vypisu, 0);
    EXPECT_EQ(vypis->hlavicka.datum_vypisu, QDate(2018, 9, 24));
    EXPECT_EQ(vypis->preskoceno, 0);
    ASSERT_EQ(vypis->radky.size(), 1);
    const RadekGpc& r = vypis->radky[0];
    EXPECT_EQ(r.radek, 1);
    EXPECT_EQ(r.radek_souboru, 2);
    EXPECT_EQ(r.protiucet.text(), QStringLiteral("7770227"));
    EXPECT_EQ(r.identifikator, 16659818503);
    // castka holds the unsigned haléře. Code 1 turns the result of celkem into the expense
    // -1234.56.
    EXPECT_EQ(r.castka, 123456);
    EXPECT_EQ(r.kod_uctovani, 1);
    EXPECT_EQ(r.celkem(), -1234.56);
    EXPECT_EQ(r.variabilni_symbol, 1446556401);
    EXPECT_EQ(r.kod_banky, QStringLiteral("0100"));
    EXPECT_EQ(r.datum_transakce, QDate(2018, 9, 24));
    EXPECT_EQ(r.poznamka, QStringLiteral("CEZ"));
}

TEST(Gpc, FieldsOfATransaction)
{
    // Each case overwrites one field of the transaction at pozice and lists every value read back.
    // For example, "0000000123452" at 49 gives the amount 000000012345 = 12345 haléř with code 2,
    // an income of +123.45. Ending it in 1 instead makes -12345.
    const struct {
        const char* nazev;
        int pozice;
        QByteArray text;
        qint64 celkem_halere;
        QString protiucet;
        QString kod_banky;
        QDate datum;
        QString poznamka;
    } pripady[] = {
        {"code 2 is an income", 49, "0000000123452", 12345, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"code 1 is an expense", 49, "0000000123451", -12345, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"reversal code 4 stays positive", 61, "4", 123456, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"reversal code 5 stays positive", 61, "5", 123456, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"one haléř", 49, "0000000000012", 1, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"largest amount to the haléř", 49, "9999999999992", 999999999999, "7770227", "0100", {2018, 9, 24}, "CEZ"},
        {"zero prefix", 20, "0000000000123456", -123456, "123456", "0100", {2018, 9, 24}, "CEZ"},
        {"prefix", 20, "0000190000123456", -123456, "19-123456", "0100", {2018, 9, 24}, "CEZ"},
        {"no counter-account", 20, "0000000000000000", -123456, "", "0100", {2018, 9, 24}, "CEZ"},
        {"bank code 0000 is none", 74, "0000", -123456, "7770227", "", {2018, 9, 24}, "CEZ"},
        {"year 29 is this century", 92, "311229", -123456, "7770227", "0100", {2029, 12, 31}, "CEZ"},
        {"year 30 is this century", 92, "010130", -123456, "7770227", "0100", {2030, 1, 1}, "CEZ"},
        {"year 31 is the last century", 92, "010131", -123456, "7770227", "0100", {1931, 1, 1}, "CEZ"},
        {"leap day", 92, "290224", -123456, "7770227", "0100", {2024, 2, 29}, "CEZ"},
        {"Czech name in Windows-1250", 98, cp1250(QStringLiteral("Žluťoučký kůň Ěšč  ")), -123456, "7770227", "0100",
         {2018, 9, 24}, QStringLiteral("Žluťoučký kůň Ěšč")},
        {"empty note", 98, QByteArray(20, ' '), -123456, "7770227", "0100", {2018, 9, 24}, ""},
    };
    for (const auto& p : pripady) {
        // The name passed to precti_gpc is the one error messages quote.
        const auto vypis = precti_gpc(soubor({hlavicka, se_zmenou(transakce, p.pozice, p.text)}), "vypis.gpc");
        ASSERT_TRUE(vypis.ok()) << p.nazev << ": " << vypis.chyba().toStdString();
        ASSERT_EQ(vypis->radky.size(), 1) << p.nazev;
        const RadekGpc& r = vypis->radky[0];
        EXPECT_EQ(r.celkem_halere(), p.celkem_halere) << p.nazev;
        // celkem must equal the haléře divided by 100 exactly as a double, with no rounding of its
        // own.
        EXPECT_EQ(r.celkem(), static_cast<double>(p.celkem_halere) / 100) << p.nazev;
        EXPECT_EQ(r.protiucet.text(), p.protiucet) << p.nazev;
        EXPECT_EQ(r.kod_banky, p.kod_banky) << p.nazev;
        EXPECT_EQ(r.datum_transakce, p.datum) << p.nazev;
        EXPECT_EQ(r.poznamka, p.poznamka) << p.nazev;
    }
    // The amount is the decimal the digits say, not a near neighbour.
    const auto vypis = precti_gpc(soubor({hlavicka, se_zmenou(transakce, 49, "0000000123452")}), "vypis.gpc");
    ASSERT_TRUE(vypis.ok());
    EXPECT_EQ(vypis->radky[0].celkem(), 123.45);
}

TEST(Gpc, OtherRecordsAndEmptyLinesAreSkippedAndCounted)
{
    // A second transaction that differs only in its identifier, which becomes 2.
    const QByteArray druha = se_zmenou(transakce, 36, "0000000000002");
    // 076 and 078 records of 128 bytes (3 + 125), the same length as the records around them.
    const QByteArray podrobnosti = "076" + QByteArray(125, '0');
    const QByteArray zprava = "078" + cp1250(QStringLiteral("Platba za zboží")).leftJustified(125, ' ');
    // Both break styles must give the same result.
    for (const char* konec : {"\r\n", "\n"}) {
        const auto vypis = precti_gpc(
            soubor({hlavicka, transakce, podrobnosti, zprava, "", druha, "079", "   "}, konec), "vypis.gpc");
        ASSERT_TRUE(vypis.ok()) << vypis.chyba().toStdString();
        // The five skipped lines are the 076, 078 and "079" records, the empty line and the line
        // of spaces. Record types other than a transaction are counted, not refused.
        EXPECT_EQ(vypis->preskoceno, 5);
        ASSERT_EQ(vypis->radky.size(), 2);
        EXPECT_EQ(vypis->radky[0].identifikator, 16659818503);
        EXPECT_EQ(vypis->radky[1].identifikator, 2);
        EXPECT_EQ(vypis->radky[1].radek, 2);
        EXPECT_EQ(vypis->radky[1].radek_souboru, 6);
    }
    // Without a break after the last record, and with records whose trailing spaces were cut.
    const auto vypis = precti_gpc(hlavicka.trimmed() + "\r\n" + se_zmenou(transakce, 98, QByteArray(31, ' ')).trimmed(),
                                  "vypis.gpc");
    // Trimming cuts the record after column 97, so the missing note reads as empty. A record cut
    // before its date, by contrast, is refused (see the next test).
    ASSERT_TRUE(vypis.ok()) << vypis.chyba().toStdString();
    ASSERT_EQ(vypis->radky.size(), 1);
    EXPECT_EQ(vypis->radky[0].poznamka, QString());
    EXPECT_EQ(vypis->preskoceno, 0);
}

TEST(Gpc, MalformedFilesAreRefusedWhole)
{
    // Each expected message part must appear in the error: the quoted file name, the line number,
    // the quoted field name, the column range and the bad text. Any single damaged line refuses
    // the whole file.
    const struct {
        const char* nazev;
        QByteArray obsah;
        // A day of 32 or 31 April is refused. A header must be the first line, so one after an
        // empty line, or a file of only transactions, is "not a GPC statement". A file with
        // nothing but line breaks counts as empty.
        QStringList v_chybe;
    } pripady[] = {
        {"damaged amount in the middle",
         soubor({hlavicka, transakce, se_zmenou(transakce, 55, "x"), transakce}),
         {"„vypis.gpc“", "řádek 3", "„částka“", "49–60", "„000000x23456“"}},
        {"impossible date", soubor({hlavicka, se_zmenou(transakce, 92, "320124")}),
         {"řádek 2", "„datum transakce“", "DDMMRR"}},
        {"31 April", soubor({hlavicka, se_zmenou(transakce, 92, "310424")}), {"řádek 2", "„datum transakce“"}},
        {"empty date", soubor({hlavicka, se_zmenou(transakce, 92, "      ")}), {"řádek 2", "„datum transakce“"}},
        {"record cut before its date", soubor({hlavicka, transakce.left(90)}), {"řádek 2", "„datum transakce“"}},
        {"variable symbol with a space", soubor({hlavicka, se_zmenou(transakce, 62, " 144655640")}),
         {"řádek 2", "„variabilní symbol“"}},
        {"counter-account with a letter", soubor({hlavicka, se_zmenou(transakce, 30, "O")}),
         {"řádek 2", "„číslo protiúčtu“"}},
        {"accounting code not a digit", soubor({hlavicka, se_zmenou(transakce, 61, " ")}),
         {"řádek 2", "„kód účtování“"}},
        {"impossible statement date", soubor({se_zmenou(hlavicka, 109, "000024"), transakce}),
         {"řádek 1", "„datum výpisu“"}},
        {"header account not a number", soubor({se_zmenou(hlavicka, 4, "-"), transakce}), {"řádek 1", "„číslo účtu“"}},
        {"second statement in the file", soubor({hlavicka, transakce, hlavicka, transakce}),
         {"řádek 3", "druhá hlavička výpisu"}},
        {"a line that is no record", soubor({hlavicka, transakce, "Konec výpisu"}), {"řádek 3", "„typ záznamu“"}},
        {"not a statement", "Datum;Castka;VS\r\n18.09.2024;-1234.56;1446556401\r\n",
         {"„vypis.gpc“", "není výpis GPC"}},
        {"transactions without their header", soubor({transakce}), {"není výpis GPC"}},
        {"header after an empty line", soubor({"", hlavicka, transakce}), {"není výpis GPC"}},
        {"empty file", "", {"„vypis.gpc“", "je prázdný"}},
        {"only line breaks", "\r\n\r\n", {"je prázdný"}},
    };
    // ok() must be false for every case, so no partial statement is returned.
    for (const auto& p : pripady) {
        const auto vypis = precti_gpc(p.obsah, "vypis.gpc");
        ASSERT_FALSE(vypis.ok()) << p.nazev;
        for (const QString& cast : p.v_chybe)
            EXPECT_TRUE(vypis.chyba().contains(cast)) << p.nazev << ": " << vypis.chyba().toStdString();
    }
}

TEST(Gpc, FilesThatCannotBeRead)
{
    // The file of another format is refused at its first line, in the field for the statement
    // number.
    const auto rucni = precti_soubor_gpc(data + QStringLiteral("spojenet_basic_format.abo"));
    ASSERT_FALSE(rucni.ok());
    EXPECT_TRUE(rucni.chyba().contains(QStringLiteral("„spojenet_basic_format.abo“, řádek 1: pole „číslo výpisu“")))
        << rucni.chyba().toStdString();

    // A file that does not exist still yields a message naming it.
    const auto chybejici = precti_soubor_gpc(data + QStringLiteral("neni.gpc"));
    ASSERT_FALSE(chybejici.ok());
    EXPECT_TRUE(chybejici.chyba().contains(QStringLiteral("neni.gpc"))) << chybejici.chyba().toStdString();
}

// Accounts compare as a prefix (up to 6 digits) and a number (up to 10 digits). Spaces and leading
// zeros are ignored, and an undashed form of up to 16 digits splits into the last 10 and the rest.
// For example, "1-2345678901" and "12345678901" both give prefix 1 and number 2345678901, but
// "19123456789" gives prefix 1 and number 9123456789.
TEST(Gpc, AccountsCompareAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        // An account that cannot be parsed is never equal, not even to itself: a prefix or number
        // too long, 17 digits, an empty number, zero, letters, two dashes or a bank code.
        bool stejne;
    } pripady[] = {
        {"19-123456789", "0000190123456789", true},
        {"19-123456789", "000019-0000123456789", true},
        {"19-123456789", "190123456789", true},
        {" 19 - 123456789 ", "19-123456789", true},
        {"2600113745", "0000002600113745", true},
        {"123456789", "0000000000123456789", true},
        {"1-2345678901", "12345678901", true},
        {"19-123456789", "123456789", false},
        {"19-123456789", "19123456789", false},
        {"19-123456789", "20-123456789", false},
        {"123456789/0800", "123456789", false},
        {"1234567-123456789", "1234567-123456789", false},
        {"19-12345678901", "19-12345678901", false},
        {"12345678901234567", "12345678901234567", false},
        {"19-", "19-", false},
        {"0", "0", false},
        {"", "", false},
        {"abc", "abc", false},
        {"19-12-3", "19-12-3", false},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(stejny_ucet(QString::fromUtf8(p.a), QString::fromUtf8(p.b)), p.stejne) << p.a << " / " << p.b;
        // Both orders are checked, so the comparison must be symmetric.
        EXPECT_EQ(stejny_ucet(QString::fromUtf8(p.b), QString::fromUtf8(p.a)), p.stejne) << p.b << " / " << p.a;
    }
    // text() drops leading zeros and shows the prefix with a dash only when it is not zero.
    EXPECT_EQ(rozloz_ucet(QStringLiteral("000019-0000123456789"))->text(), QStringLiteral("19-123456789"));
    EXPECT_EQ(rozloz_ucet(QStringLiteral("0000002600113745"))->text(), QStringLiteral("2600113745"));
}
