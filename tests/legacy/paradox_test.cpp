/*
 * Exercises TabulkaParadoxu against tables written by the fixture, checking results both through
 * its own reader and through precti_primo, which reads the file with pxlib directly. The tests
 * cover every field type and text conversion. They show that changes reach disk only on uloz, how
 * deletes and updates behave across blocks, and that emptied blocks are removed while foreign
 * header bytes are kept. They also check error messages in Czech for missing fields, damaged files
 * and wrong values, and that tables pxlib cannot safely change are refused for writing. Each
 * TEST_F gets its own Paradox instance and therefore its own temporary folder.
 */
#include "gtest_qt.h"
#include "legacy/paradox.h"
#include "paradox_fixture.h"
#include "pxlib_primo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using T = TypPole;

// One field of each TypPole. Tests index records by position, so the order matters: CELE at 2 is
// the key read by klice, and CITAC at 3 is the counter. NAZEV is only 10 wide, so longer text gets
// cut.
const QList<PoleTabulky> vsechny_druhy = {
    {QStringLiteral("NAZEV"), T::Text, 10},    {QStringLiteral("KRATKE"), T::Kratke, 0},
    {QStringLiteral("CELE"), T::Cele, 0},      {QStringLiteral("CITAC"), T::Pocitadlo, 0},
    {QStringLiteral("CISLO"), T::Cislo, 0},    {QStringLiteral("CASTKA"), T::Mena, 0},
    {QStringLiteral("DEN"), T::Datum, 0},      {QStringLiteral("CAS"), T::CasovaZnacka, 0},
    {QStringLiteral("PRIZNAK"), T::Logicke, 0},
};

// n records with a key in CELE, enough of them to fill several blocks.
QList<Zaznam> cislovane(int pocet)
{
    QList<Zaznam> zaznamy;
    for (int i = 1; i <= pocet; ++i)
        zaznamy.append({QStringLiteral("r%1").arg(i), i % 100, i, QVariant(), i * 1.25, i * 10.5, QDate(2026, 1, 1).addDays(i),
                        QVariant(), i % 2 == 0});
    return zaznamy;
}

QList<int> klice(const TabulkaParadoxu& tabulka)
{
    QList<int> vysledek;
    const int cele = tabulka.index_pole(QStringLiteral("CELE"));
    // The callback returns true for each row so that every key is collected in file order.
    const Stav precteno = tabulka.cti([&](int, const RadekTabulky& radek) {
        vysledek.append(static_cast<int>(radek.cele(cele)));
        return true;
    });
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(precteno.ok()) << precteno.chyba().toStdString();
    return vysledek;
}

qint64 slovo_le(const QByteArray& data, int kde)
{
    // Reads a little-endian 16-bit word: bytes 0x00 and 0x08 give 2048.
    return static_cast<unsigned char>(data.at(kde)) | (static_cast<unsigned char>(data.at(kde + 1)) << 8);
}

class Paradox : public testing::Test {
protected:
    QString cesta(const QString& relativni) const { return slozka.path() + QLatin1Char('/') + relativni; }
    std::unique_ptr<TabulkaParadoxu> otevri(const QString& relativni, TabulkaParadoxu::Rezim rezim = TabulkaParadoxu::Rezim::Cteni)
    {
        auto tabulka = TabulkaParadoxu::otevri(cesta(relativni), rezim);
        // On failure this reports the message and returns nullptr; callers check the pointer with
        // ASSERT_TRUE.
        EXPECT_TRUE(tabulka.ok()) << tabulka.chyba().toStdString();
        return tabulka ? std::move(*tabulka) : nullptr;
    }
    // Removed with its contents when the fixture is destroyed, so no test sees another's files.
    QTemporaryDir slozka;
};

} // namespace

TEST_F(Paradox, EveryKindOfFieldReadsBackAsWrittenAlsoByPxlibsOwnReader)
{
    // The milliseconds check that timestamps keep sub-second precision.
    const QDateTime cas(QDate(2025, 12, 31), QTime(23, 59, 58, 125));
    // The three records are the extremes of each type, all nulls, and zeros and false that must
    // stay distinct from null.
    const QList<Zaznam> zaznamy = {
        {QStringLiteral("Žluťoučký kůň"), -32767, -2147483647, QVariant(), -1.5, 1234567.89, QDate(1, 1, 1), cas, true},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("ščř"), 0, 0, QVariant(), 0.0, 0.0, QDate(2100, 2, 28), QVariant(), false},
    };
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Pole.DB"), vsechny_druhy, zaznamy}).ok());

    auto tabulka = otevri(QStringLiteral("Pole.DB"));
    ASSERT_TRUE(tabulka);
    ASSERT_EQ(tabulka->pole().size(), vsechny_druhy.size());
    for (int i = 0; i < vsechny_druhy.size(); ++i) {
        EXPECT_EQ(tabulka->pole().at(i).nazev, vsechny_druhy.at(i).nazev);
        EXPECT_EQ(tabulka->pole().at(i).typ, vsechny_druhy.at(i).typ);
    }
    // The counter is filled for every record, even the all-null one.
    const QList<Zaznam> ocekavane = {
        // the text is cut to its 10 bytes; the counter numbers records from 1
        {QStringLiteral("Žluťoučký "), -32767, -2147483647, 1, -1.5, 1234567.89, QDate(1, 1, 1), cas, true},
        {QVariant(), QVariant(), QVariant(), 2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("ščř"), 0, 0, 3, 0.0, 0.0, QDate(2100, 2, 28), QVariant(), false},
    };
    ASSERT_EQ(tabulka->pocet_zaznamu(), 3);
    for (int r = 0; r < 3; ++r) {
        const auto zaznam = tabulka->precti(r);
        ASSERT_TRUE(zaznam.ok()) << zaznam.chyba().toStdString();
        for (int i = 0; i < vsechny_druhy.size(); ++i)
            EXPECT_EQ(zaznam->at(i), ocekavane.at(r).at(i)) << "record " << r << " field " << i;
    }

    // A second reading through pxlib alone shows the file is valid beyond this program's reader.
    const TabulkaPrimo primo = precti_primo(cesta(QStringLiteral("Pole.DB")));
    ASSERT_TRUE(primo.ok);
    EXPECT_EQ(primo.kodova_stranka, 1250);
    ASSERT_EQ(primo.zaznamy.size(), 3);
    // CP1250 bytes on disk: Ž=0x8E, ť=0x9D, č=0xE8, ý=0xFD
    EXPECT_EQ(primo.zaznamy.at(0).at(0).toByteArray(), QByteArray("\x8Elu\x9Dou\xE8k\xFD "));
    EXPECT_EQ(primo.zaznamy.at(0).at(1).toLongLong(), -32767);
    EXPECT_EQ(primo.zaznamy.at(0).at(5).toDouble(), 1234567.89);
    EXPECT_EQ(primo.zaznamy.at(2).at(6).toDate(), QDate(2100, 2, 28));
    // The counter value is stored in the file, not computed on reading.
    EXPECT_EQ(primo.zaznamy.at(2).at(3).toLongLong(), 3);
}

TEST_F(Paradox, TextIsConvertedAndCutToTheFieldWidthBeforePxlibSeesIt)
{
    const QString ctyricet = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy!!");
    // 40 characters against a width of 30. CP1250 has one byte per character, so the cut at 30
    // characters is also 30 bytes on disk, as the last check reads.
    ASSERT_EQ(ctyricet.size(), 40);
    const QList<PoleTabulky> pole = {{QStringLiteral("TEXT"), T::Text, 30}};
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("T.DB"), pole,
                                               {{ctyricet}, {QStringLiteral("€ a ☃")}, {QString()}}})
                    .ok());
    auto tabulka = otevri(QStringLiteral("T.DB"));
    ASSERT_TRUE(tabulka);
    EXPECT_EQ(tabulka->precti(0)->at(0).toString(), ctyricet.left(30));
    // the euro sign is in CP1250, the snowman is not
    EXPECT_EQ(tabulka->precti(1)->at(0).toString(), QStringLiteral("€ a ?"));
    // An empty QString is stored as null and reads back as an invalid QVariant.
    EXPECT_FALSE(tabulka->precti(2)->at(0).isValid());
    EXPECT_EQ(precti_primo(cesta(QStringLiteral("T.DB"))).zaznamy.at(0).at(0).toByteArray().size(), 30);
}

TEST_F(Paradox, ChangesReachTheFileOnlyWhenSaved)
{
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Z.DB"), vsechny_druhy, cislovane(5)}).ok());
    const QByteArray pred = obsah(cesta(QStringLiteral("Z.DB")));
    {
        auto tabulka = otevri(QStringLiteral("Z.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(tabulka);
        // 5 + 300 records less one deleted leaves 304. After the delete the keys start 2,3,4, and
        // oprav at position 1 puts record 9 there, giving 2,9,4.
        for (const Zaznam& z : cislovane(300))
            ASSERT_TRUE(tabulka->pridej(z).ok());
        ASSERT_TRUE(tabulka->smaz(0).ok());
        ASSERT_TRUE(tabulka->oprav(1, cislovane(9).last()).ok());
        EXPECT_EQ(tabulka->pocet_zaznamu(), 304);
        EXPECT_EQ(klice(*tabulka).mid(0, 3), (QList<int>{2, 9, 4}));
    }
    // The table was destroyed without uloz, so every byte of the file is as before.
    EXPECT_EQ(obsah(cesta(QStringLiteral("Z.DB"))), pred);

    auto tabulka = otevri(QStringLiteral("Z.DB"), TabulkaParadoxu::Rezim::Zapis);
    ASSERT_TRUE(tabulka);
    ASSERT_TRUE(tabulka->smaz(0).ok());
    ASSERT_TRUE(tabulka->uloz().ok());
    // After uloz the table refuses further changes.
    EXPECT_FALSE(tabulka->pridej(cislovane(1).first()).ok()) << "a saved table takes no more changes";
    // Only key 1 was deleted and saved, so keys 2 to 5 remain.
    EXPECT_EQ(klice(*otevri(QStringLiteral("Z.DB"))), (QList<int>{2, 3, 4, 5}));
}

TEST_F(Paradox, DeleteAndUpdateInPlaceAcrossBlocksAndHolesAreReused)
{
    // 400 records at 41 per block span ten blocks.
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("B.DB"), vsechny_druhy, cislovane(400)}).ok());
    QList<int> ocekavane;
    for (int i = 1; i <= 400; ++i)
        ocekavane.append(i);
    {
        auto tabulka = otevri(QStringLiteral("B.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(tabulka);
        // every seventh record, from the end so the numbers do not move
        for (int i = 399; i >= 0; --i)
            if ((i + 1) % 7 == 0) {
                ASSERT_TRUE(tabulka->smaz(i).ok());
                ocekavane.removeAt(i);
            }
        Zaznam oprava = cislovane(1).first();
        oprava[2] = 5000;
        // Position 100 counts the remaining records after the deletions, so the expected list is
        // changed at the same index.
        ASSERT_TRUE(tabulka->oprav(100, oprava).ok());
        ocekavane[100] = 5000;
        ASSERT_TRUE(tabulka->uloz().ok());
    }
    {
        auto tabulka = otevri(QStringLiteral("B.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(tabulka);
        Zaznam novy = cislovane(1).first();
        novy[2] = 6000;
        // pridej returns the position the record took; the expected keys are inserted at that
        // position.
        const auto cislo = tabulka->pridej(novy);
        ASSERT_TRUE(cislo.ok());
        // a block of this table holds 41 records: the hole left in the first one is taken
        EXPECT_LT(*cislo, 41);
        ocekavane.insert(*cislo, 6000);
        ASSERT_TRUE(tabulka->uloz().ok());
    }
    auto tabulka = otevri(QStringLiteral("B.DB"));
    ASSERT_TRUE(tabulka);
    EXPECT_EQ(klice(*tabulka), ocekavane);
    // pxlib reads the same order, so the record sits inside the first block rather than at the end
    // of the file.
    QList<int> primo;
    for (const QVariantList& z : precti_primo(cesta(QStringLiteral("B.DB"))).zaznamy)
        primo.append(z.at(2).toInt());
    EXPECT_EQ(primo, ocekavane);
}

TEST_F(Paradox, EmptiedBlocksAreFoldedAwayAndTheHeaderKeepsWhatPxlibWouldRewrite)
{
    // 100 records fill blocks of 41, 41 and 18.
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("K.DB"), vsechny_druhy, cislovane(100)}).ok());
    // The header as the previous version's engine might have written it: another language
    // driver and change count, which pxlib would replace with its own.
    QByteArray data = obsah(cesta(QStringLiteral("K.DB")));
    const qsizetype ovladac = data.indexOf("ANSIINTL");
    // The language driver name must be present in the file before it is replaced.
    ASSERT_GT(ovladac, 0);
    data.replace(ovladac, 8, "CZECHWIN");
    data[0x2D] = 7;
    {
        QFile f(cesta(QStringLiteral("K.DB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Header size is the word at offset 2, and block size is byte 5 in units of 1024 bytes.
    const qint64 hlavicka = slovo_le(data, 2);
    const qint64 blok = static_cast<unsigned char>(data.at(5)) * 1024;
    ASSERT_EQ(data.size(), hlavicka + 3 * blok) << "41 records in a block: 41, 41 and 18";

    {
        auto tabulka = otevri(QStringLiteral("K.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(tabulka);
        // Deleting positions 81 down to 41 removes 41 records, keys 42 to 82, which is the whole
        // middle block. Going from the end keeps the positions from shifting.
        for (int i = 81; i >= 41; --i)
            ASSERT_TRUE(tabulka->smaz(i).ok());
        ASSERT_TRUE(tabulka->uloz().ok());
    }
    QList<int> ocekavane;
    for (int i = 1; i <= 100; ++i)
        if (i <= 41 || i > 82)
            ocekavane.append(i);
    data = obsah(cesta(QStringLiteral("K.DB")));
    // The emptied block is dropped, so the file shrinks by one block.
    EXPECT_EQ(data.size(), hlavicka + 2 * blok);
    // The header bytes changed above survive the rewrite.
    EXPECT_TRUE(data.contains("CZECHWIN"));
    EXPECT_EQ(data.at(0x2D), 7);
    EXPECT_EQ(klice(*otevri(QStringLiteral("K.DB"))), ocekavane);
    QList<int> primo;
    for (const QVariantList& z : precti_primo(cesta(QStringLiteral("K.DB"))).zaznamy)
        primo.append(z.at(2).toInt());
    EXPECT_EQ(primo, ocekavane);

    {
        auto tabulka = otevri(QStringLiteral("K.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(tabulka);
        // Always deleting the last record empties the table; afterwards the file holds only its
        // header.
        while (tabulka->pocet_zaznamu() > 0)
            ASSERT_TRUE(tabulka->smaz(tabulka->pocet_zaznamu() - 1).ok());
        ASSERT_TRUE(tabulka->uloz().ok());
    }
    EXPECT_EQ(obsah(cesta(QStringLiteral("K.DB"))).size(), hlavicka);
    EXPECT_EQ(otevri(QStringLiteral("K.DB"))->pocet_zaznamu(), 0);
    auto tabulka = otevri(QStringLiteral("K.DB"), TabulkaParadoxu::Rezim::Zapis);
    ASSERT_TRUE(tabulka);
    // A record added to the emptied table lands in a new first block.
    ASSERT_TRUE(tabulka->pridej(cislovane(1).first()).ok());
    ASSERT_TRUE(tabulka->uloz().ok());
    EXPECT_EQ(klice(*otevri(QStringLiteral("K.DB"))), QList<int>{1});
    // 100 records were numbered before, so the counter continues at 101 rather than restarting.
    EXPECT_EQ(otevri(QStringLiteral("K.DB"))->precti(0)->at(3).toInt(), 101) << "the counter goes on";
}

TEST_F(Paradox, AMissingFieldIsNamed)
{
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Adresy.DB"), vsechny_druhy, {}}).ok());
    auto tabulka = otevri(QStringLiteral("Adresy.DB"));
    ASSERT_TRUE(tabulka);
    // Field names match regardless of case.
    EXPECT_EQ(tabulka->index_pole(QStringLiteral("nazev")), 0);
    const auto indexy = tabulka->indexy_poli({QStringLiteral("CELE"), QStringLiteral("ICO")});
    ASSERT_FALSE(indexy.ok());
    // The message names the missing field and the table by file name without its folder.
    EXPECT_EQ(indexy.chyba(), QStringLiteral("V tabulce Adresy.DB chybí pole ICO."));
}

TEST_F(Paradox, BadFilesGiveCzechMessagesAndNoCrash)
{
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Dobra.DB"), vsechny_druhy, cislovane(200)}).ok());
    const QByteArray dobra = obsah(cesta(QStringLiteral("Dobra.DB")));
    auto zapis = [&](const QString& jmeno, const QByteArray& data) {
        QFile f(cesta(jmeno));
        f.open(QIODevice::WriteOnly);
        f.write(data);
    };
    QByteArray primarni_index = dobra;
    primarni_index[4] = 1; // a .PX file
    QByteArray bez_bloku = dobra;
    bez_bloku[0x0C] = 100; // more blocks than the file holds
    QByteArray spatny_retez = dobra;
    spatny_retez[0x0E] = 50; // first block beyond the file
    QByteArray pocet = dobra;
    pocet[6] = static_cast<char>(pocet[6] + 1); // one record more than the blocks hold
    zapis(QStringLiteral("Prazdna.DB"), {});
    zapis(QStringLiteral("Text.DB"), "Toto je obyčejný text, ne tabulka.\n");
    zapis(QStringLiteral("Index.DB"), primarni_index);
    // Cutting 3000 bytes from the end leaves the file shorter than the block count in the header
    // requires.
    zapis(QStringLiteral("Useknuta.DB"), dobra.left(dobra.size() - 3000));
    zapis(QStringLiteral("Bloky.DB"), bez_bloku);
    zapis(QStringLiteral("Retez.DB"), spatny_retez);
    zapis(QStringLiteral("Pocet.DB"), pocet);
    // A directory with a table's name must be rejected like a non-table file.
    QDir(slozka.path()).mkdir(QStringLiteral("Slozka.DB"));

    const struct {
        const char* soubor;
        const char* zprava;
    } pripady[] = {
        {"Chybi.DB", "Tabulka %1 neexistuje."},
        {"Prazdna.DB", "Soubor %1 není tabulka Paradoxu."},
        {"Text.DB", "Soubor %1 není tabulka Paradoxu."},
        {"Index.DB", "Soubor %1 není tabulka Paradoxu."},
        {"Slozka.DB", "Soubor %1 není tabulka Paradoxu."},
        {"Useknuta.DB", "Tabulka %1 je poškozená: soubor je kratší, než uvádí jeho hlavička."},
        {"Bloky.DB", "Tabulka %1 je poškozená: soubor je kratší, než uvádí jeho hlavička."},
        {"Retez.DB", "Tabulka %1 je poškozená: řetěz bloků je přerušený."},
        {"Pocet.DB", "Tabulka %1 je poškozená: počet záznamů nesouhlasí s hlavičkou."},
    };
    for (const auto& p : pripady) {
        const QString soubor = cesta(QString::fromLatin1(p.soubor));
        // For each case both modes must fail with the same message, %1 being the native path, and
        // the file's bytes must stay unchanged. A missing file reads as empty both times.
        const QByteArray pred = obsah(soubor);
        for (const auto rezim : {TabulkaParadoxu::Rezim::Cteni, TabulkaParadoxu::Rezim::Zapis}) {
            const auto tabulka = TabulkaParadoxu::otevri(soubor, rezim);
            ASSERT_FALSE(tabulka.ok()) << p.soubor;
            EXPECT_EQ(tabulka.chyba(), QString::fromUtf8(p.zprava).arg(QDir::toNativeSeparators(soubor))) << p.soubor;
        }
        EXPECT_EQ(obsah(soubor), pred) << p.soubor;
    }

    // Damage anywhere: every outcome is a table or a message, never a crash or a hang.
    QRandomGenerator nahoda(8);
    for (int pokus = 0; pokus < 300; ++pokus) {
        QByteArray poskozena = dobra;
        const int zmen = 1 + nahoda.bounded(8);
        for (int i = 0; i < zmen; ++i) {
            // Odd attempts damage only the first 0x800 bytes; even attempts damage anywhere in the
            // file.
            const int kde = pokus % 2 ? nahoda.bounded(0x800) : nahoda.bounded(static_cast<int>(poskozena.size()));
            poskozena[kde] = static_cast<char>(nahoda.bounded(256));
        }
        zapis(QStringLiteral("Nahodna.DB"), poskozena);
        const auto tabulka = TabulkaParadoxu::otevri(cesta(QStringLiteral("Nahodna.DB")));
        if (!tabulka) {
            EXPECT_FALSE(tabulka.chyba().isEmpty());
            continue;
        }
        int precteno = 0;
        // Every field of every row is decoded, so damaged values are reached, not just the block
        // structure.
        const Stav cteni = (*tabulka)->cti([&](int, const RadekTabulky& radek) {
            for (int i = 0; i < (*tabulka)->pole().size(); ++i)
                radek.hodnota(i);
            ++precteno;
            return true;
        });
        // Either every record counted in the header was read, or the read stopped with a message.
        EXPECT_TRUE(cteni.ok() ? precteno == (*tabulka)->pocet_zaznamu() : !cteni.chyba().isEmpty());
    }
}

TEST_F(Paradox, TablesPxlibCannotSafelyChangeAreReadButNotWritten)
{
    // A sound table whose header then says what pxlib could not keep right.
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Vzor.DB"), {{QStringLiteral("CELE"), T::Cele, 0}},
                                               {{1}, {2}, {3}}})
                    .ok());
    const QByteArray vzor = obsah(cesta(QStringLiteral("Vzor.DB")));
    // Each copy starts from the sound bytes, applies one change and is written under a new name.
    auto uprav = [&](const QString& jmeno, const std::function<void(QByteArray&)>& zmena) {
        QByteArray data = vzor;
        zmena(data);
        QFile f(cesta(jmeno));
        f.open(QIODevice::WriteOnly);
        f.write(data);
    };
    uprav(QStringLiteral("Klic.DB"), [](QByteArray& d) {
        d[4] = 0;    // a keyed table
        d[0x23] = 1; // one key field
    });
    uprav(QStringLiteral("Chranena.DB"), [](QByteArray& d) { d[0x38] = 1; });

    const struct {
        const char* soubor;
        const char* zacatek;
    } pripady[] = {
        {"Klic.DB", "má primární klíč"},
        {"Chranena.DB", "je chráněná proti zápisu"},
    };
    // Each altered table opens for reading with all three keys, while opening for writing fails
    // with a message containing the given phrase.
    for (const auto& p : pripady) {
        const QString soubor = cesta(QString::fromLatin1(p.soubor));
        const auto cteni = TabulkaParadoxu::otevri(soubor);
        ASSERT_TRUE(cteni.ok()) << p.soubor << " " << cteni.chyba().toStdString();
        EXPECT_EQ(klice(**cteni), (QList<int>{1, 2, 3}));
        const auto zapis = TabulkaParadoxu::otevri(soubor, TabulkaParadoxu::Rezim::Zapis);
        ASSERT_FALSE(zapis.ok()) << p.soubor;
        EXPECT_TRUE(zapis.chyba().contains(QString::fromUtf8(p.zacatek))) << zapis.chyba().toStdString();
    }
}

TEST_F(Paradox, WrongValuesAreRefusedWithTheFieldNamed)
{
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("H.DB"), vsechny_druhy, {}}).ok());
    auto tabulka = otevri(QStringLiteral("H.DB"), TabulkaParadoxu::Rezim::Zapis);
    ASSERT_TRUE(tabulka);
    Zaznam zaznam = cislovane(1).first();
    // 40000 exceeds the short integer range up to 32767; the message names the value, the field
    // and the table.
    zaznam[1] = 40000;
    const auto pridano = tabulka->pridej(zaznam);
    ASSERT_FALSE(pridano.ok());
    EXPECT_EQ(pridano.chyba(), QStringLiteral("Hodnota 40000 se nevejde do pole KRATKE tabulky H.DB."));
    // Text in a numeric field is refused as well.
    zaznam[1] = QStringLiteral("abc");
    EXPECT_FALSE(tabulka->pridej(zaznam).ok());
    // A record with two values for a table of nine fields is refused.
    EXPECT_FALSE(tabulka->pridej(Zaznam{1, 2}).ok());
    // None of the refused records was counted.
    EXPECT_EQ(tabulka->pocet_zaznamu(), 0);
    // The table here is opened without a mode; its refusal shows that pridej needs a table opened
    // for writing.
    EXPECT_FALSE(TabulkaParadoxu::otevri(cesta(QStringLiteral("H.DB")))->get()->pridej(cislovane(1).first()).ok())
        << "a table opened for reading takes no records";
}
