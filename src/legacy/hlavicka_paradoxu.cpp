/*
 * Reads and writes the little-endian words of a Paradox table header and guards pxlib on both
 * sides of its use. Before a table is opened, over_tabulku checks every size in the header against
 * the file's length, refuses a table that carries a password mark, and walks the block chain from
 * its first block. While walking, it collects each block's record count and checks that the counts
 * add up to the header's record total. After pxlib has written, uklid_po_pxlib packs the records
 * that follow the first emptied block, shortens the file, and writes back the header the file had
 * with only its counters changed.
 */
#include "legacy/hlavicka_paradoxu.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <optional>

namespace paradox {

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
quint16 slovo(const char* data)
{
    return static_cast<quint16>(static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8));
}

// The low word comes first, so the bytes 01 00 02 00 give 0x00020001.
qint32 dlouhe(const char* data)
{
    return static_cast<qint32>(slovo(data) | (static_cast<quint32>(slovo(data + 2)) << 16));
}

Chyba neni_tabulka(const QString& soubor)
{
    return Chyba{QStringLiteral("Soubor %1 není tabulka Paradoxu.").arg(QDir::toNativeSeparators(soubor))};
}

Chyba poskozena(const QString& soubor, const QString& proc)
{
    return Chyba{QStringLiteral("Tabulka %1 je poškozená: %2.").arg(QDir::toNativeSeparators(soubor), proc)};
}

namespace {

// Only the low 16 bits of hodnota are stored, low byte first.
void zapis_slovo(char* kam, int hodnota)
{
    kam[0] = static_cast<char>(hodnota & 0xFF);
    kam[1] = static_cast<char>((hodnota >> 8) & 0xFF);
}

void zapis_dlouhe(char* kam, qint32 hodnota)
{
    zapis_slovo(kam, hodnota & 0xFFFF);
    zapis_slovo(kam + 2, (hodnota >> 16) & 0xFFFF);
}

// The checks that keep pxlib away from a file it would misread: every size in the header
// must fit the file before pxlib follows it.
std::optional<Chyba> over_hlavicku(const QString& soubor, const QByteArray& h, qint64 delka_souboru)
{
    // Fewer bytes than the fixed part of the header means the read came up short, so the file
    // cannot be a table.
    if (h.size() < 0x58)
        return neni_tabulka(soubor);
    const int delka_zaznamu = slovo(h.constData());
    const int delka_hlavicky = slovo(h.constData() + 2);
    const int typ = static_cast<unsigned char>(h.at(4));
    const int blok_kb = static_cast<unsigned char>(h.at(5));
    const qint32 pocet_zaznamu = dlouhe(h.constData() + 6);
    const int pocet_bloku = slovo(h.constData() + 0x0C);
    const int prvni = slovo(h.constData() + 0x0E);
    const int posledni = slovo(h.constData() + 0x10);
    const int pocet_poli = slovo(h.constData() + 0x21);
    // Block sizes are counted in kilobytes; any other value would make every offset computed below
    // meaningless.
    const bool znamy_blok = blok_kb == 1 || blok_kb == 2 || blok_kb == 3 || blok_kb == 4 || blok_kb == 8
        || blok_kb == 16 || blok_kb == 32;
    // A record must fit in one block beside the block's 6-byte head: with 2 KB blocks, a record
    // can have at most 2042 bytes.
    if ((typ != pxfFileTypIndexDB && typ != pxfFileTypNonIndexDB) || !znamy_blok || delka_zaznamu <= 0
        || delka_hlavicky < 0x58 || delka_hlavicky > delka_souboru || pocet_poli < 1 || pocet_poli > 1024
        || delka_zaznamu > blok_kb * 1024 - 6)
        return neni_tabulka(soubor);
    // Computed in qint64 so that the block area added to the header length cannot overflow before
    // it is compared with the file's length.
    if (pocet_zaznamu < 0 || delka_hlavicky + static_cast<qint64>(pocet_bloku) * blok_kb * 1024 > delka_souboru)
        return poskozena(soubor, QStringLiteral("soubor je kratší, než uvádí jeho hlavička"));
    if (prvni > pocet_bloku || posledni > pocet_bloku)
        return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
    return std::nullopt;
}

} // namespace

Vysledek<HlavickaTabulky> over_tabulku(const QString& soubor, Proud& proud)
{
    // 0x78 bytes are asked for, but a short file gives fewer; the truncation lets over_hlavicku
    // see the count that was really read.
    QByteArray hlavicka(0x78, '\0');
    const size_t precteno = proud.cti(static_cast<size_t>(hlavicka.size()), hlavicka.data());
    hlavicka.truncate(static_cast<qsizetype>(precteno));
    if (auto chyba = over_hlavicku(soubor, hlavicka, proud.delka()))
        return *chyba;

    // The password mark where pxlib looks for it: a table it believes scrambled is decoded into
    // nonsense that its own block walk may never leave.
    const quint32 sifra1 = static_cast<quint32>(dlouhe(hlavicka.constData() + 0x25));
    const int verze = static_cast<unsigned char>(hlavicka.at(0x39));
    const bool datova_hlavicka = verze >= 5 && hlavicka.size() >= 0x60;
    // With the mark 0xFF00FF00 at 0x25 and a version of at least 5, the word at 0x5C is used
    // instead. A header too old or too short for that keeps the mark itself, which is nonzero and
    // so counts as a password.
    const quint32 sifra = sifra1 == 0xFF00FF00u
        ? (datova_hlavicka ? static_cast<quint32>(dlouhe(hlavicka.constData() + 0x5C)) : sifra1)
        : sifra1;
    if (sifra != 0)
        return Chyba{QStringLiteral("Tabulka %1 je chráněná heslem; program ji neumí číst.")
                         .arg(QDir::toNativeSeparators(soubor))};

    HlavickaTabulky t;
    t.delka_zaznamu = slovo(hlavicka.constData());
    t.delka_hlavicky = slovo(hlavicka.constData() + 2);
    t.velikost_bloku = static_cast<unsigned char>(hlavicka.at(5)) * 1024;
    t.pocet_bloku = slovo(hlavicka.constData() + 0x0C);
    // The block chain as the records follow each other; every count must fit its block.
    const int na_blok = (t.velikost_bloku - 6) / t.delka_zaznamu;
    // navstivene stops a chain that loops back on itself, which would otherwise be followed
    // forever.
    QSet<int> navstivene;
    qint64 soucet = 0;
    int cislo = slovo(hlavicka.constData() + 0x0E);
    // The chain ends where a block names 0 as its next block.
    while (cislo != 0) {
        if (cislo < 0 || cislo > t.pocet_bloku || navstivene.contains(cislo))
            return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
        navstivene.insert(cislo);
        char hlava[6];
        proud.hledej(t.delka_hlavicky + static_cast<long>(cislo - 1) * t.velikost_bloku, SEEK_SET);
        if (proud.cti(sizeof hlava, hlava) != sizeof hlava)
            return poskozena(soubor, QStringLiteral("blok %1 chybí").arg(cislo));
        const int dalsi = slovo(hlava);
        // The head's third word is the offset of the block's last record, read as signed: an empty
        // block stores minus one record length.
        const int data = static_cast<qint16>(slovo(hlava + 4));
        // Example with 100-byte records: 900 gives (900 + 100) / 100 = 10 records and -100 gives
        // 0, while 950 fails the remainder check.
        const int pocet = (data + t.delka_zaznamu) / t.delka_zaznamu;
        if ((data + t.delka_zaznamu) % t.delka_zaznamu != 0 || pocet < 0 || pocet > na_blok)
            return poskozena(soubor, QStringLiteral("blok %1 má neplatnou délku").arg(cislo));
        t.bloky.append({cislo, pocet});
        soucet += pocet;
        cislo = dalsi;
    }
    // Blocks left out of the chain, or records lost from it, show up as a total that differs from
    // the header's.
    if (soucet != dlouhe(hlavicka.constData() + 6))
        return poskozena(soubor, QStringLiteral("počet záznamů nesouhlasí s hlavičkou"));
    return t;
}

// What pxlib leaves behind, made as the previous version's engine expects it. A block whose
// last record was deleted stays in the chain empty, which pxlib itself then misreads: the
// records after the first such block move up to fill it. pxlib also rewrites the whole header
// in its own manner (language driver, table name, version): the header the file had is put
// back with only the record and block counters and the counter field's value changed.
void uklid_po_pxlib(TabulkaParadoxu::Vnitrek& d)
{
    // pxlib's own header supplies the block count and, further down, the record count and the
    // counter value.
    const pxhead_t* h = d.doc->px_head;
    const int zaznam = d.delka_zaznamu;
    const int na_blok = (d.velikost_bloku - 6) / zaznam;
    auto pozice = [&](int blok) { return static_cast<long>(d.delka_hlavicky) + static_cast<long>(blok - 1) * d.velikost_bloku; };
    int bloku = static_cast<int>(h->px_fileblocks);
    QVector<int> pocty(bloku);
    int prvni_prazdny = 0;
    // Blocks are read in file order 1..n, and the rewrite below links them in that same order,
    // each to its neighbours.
    for (int j = 1; j <= bloku; ++j) {
        char hlava[6];
        d.proud.hledej(pozice(j), SEEK_SET);
        d.proud.cti(sizeof hlava, hlava);
        pocty[j - 1] = (static_cast<qint16>(slovo(hlava + 4)) + zaznam) / zaznam;
        if (pocty[j - 1] <= 0 && prvni_prazdny == 0)
            prvni_prazdny = j;
    }
    // Example with 20 records a block and counts 20, 0, 5, 20: the 25 records from block 2 on are
    // gathered and need two blocks. Block 2 gets 20, block 3 gets 5 and has no next block, and the
    // file is cut after block 3.
    if (prvni_prazdny > 0) {
        QByteArray zbytek;
        for (int j = prvni_prazdny; j <= bloku; ++j) {
            // max keeps a negative count, read from a damaged head, from sizing the buffer.
            QByteArray data(std::max(0, pocty[j - 1]) * zaznam, '\0');
            d.proud.hledej(pozice(j) + 6, SEEK_SET);
            d.proud.cti(static_cast<size_t>(data.size()), data.data());
            zbytek += data;
        }
        const int zbyva = static_cast<int>(zbytek.size() / zaznam);
        const int novych = (zbyva + na_blok - 1) / na_blok;
        const int celkem = prvni_prazdny - 1 + novych;
        for (int j = prvni_prazdny, od = 0; j <= celkem; ++j) {
            const int pocet = std::min(na_blok, zbyva - od);
            QByteArray blok(d.velikost_bloku, '\0');
            // Next is the following block, or 0 for the last one; previous is j - 1, so block 1
            // points back to 0.
            zapis_slovo(blok.data(), j < celkem ? j + 1 : 0);
            zapis_slovo(blok.data() + 2, j - 1);
            // The same encoding that over_tabulku reads: a full block of 20 records of 100 bytes
            // stores 1900.
            zapis_slovo(blok.data() + 4, (pocet - 1) * zaznam);
            std::memcpy(blok.data() + 6, zbytek.constData() + static_cast<qsizetype>(od) * zaznam,
                        static_cast<size_t>(pocet) * zaznam);
            d.proud.hledej(pozice(j), SEEK_SET);
            d.proud.zapis(static_cast<size_t>(blok.size()), blok.constData());
            od += pocet;
        }
        // No record followed the empty block, so nothing was rewritten and the block before it
        // becomes the end of the chain; with counts 20, 0 this is block 1. When block 1 itself was
        // empty with nothing after it, celkem is 0 and the file keeps only its header.
        if (celkem == prvni_prazdny - 1 && celkem > 0) {
            char hlava[6];
            d.proud.hledej(pozice(celkem), SEEK_SET);
            d.proud.cti(sizeof hlava, hlava);
            zapis_slovo(hlava, 0);
            d.proud.hledej(pozice(celkem), SEEK_SET);
            d.proud.zapis(sizeof hlava, hlava);
        }
        bloku = celkem;
        // Everything past the last kept block is cut off.
        d.proud.zkrat(d.delka_hlavicky + static_cast<qint64>(bloku) * d.velikost_bloku);
    }

    QByteArray hlavicka = d.puvodni_hlavicka;
    const int puvodne_bloku = slovo(hlavicka.constData() + 0x0C);
    // Keeps a word's distance above the block count as it was in the old header, but never goes
    // below the new count. With 5 old blocks, 7 in that word and 3 blocks now, the result is 5;
    // with 4 in that word it is 3.
    auto posunuto = [&](int offset) {
        return std::max(bloku, bloku + slovo(hlavicka.constData() + offset) - puvodne_bloku);
    };
    zapis_dlouhe(hlavicka.data() + 0x06, h->px_numrecords);
    zapis_slovo(hlavicka.data() + 0x0A, posunuto(0x0A));
    zapis_slovo(hlavicka.data() + 0x3A, posunuto(0x3A));
    zapis_slovo(hlavicka.data() + 0x0C, bloku);
    // The chain begins at block 1 because the blocks now lie in file order; with no block at all
    // it is 0.
    zapis_slovo(hlavicka.data() + 0x0E, bloku > 0 ? 1 : 0);
    zapis_slovo(hlavicka.data() + 0x10, bloku);
    zapis_dlouhe(hlavicka.data() + 0x49, h->px_autoinc);
    zapis_slovo(hlavicka.data() + 0x4D, 0);
    // The whole original header length is written, so every header byte that pxlib wrote is
    // replaced.
    d.proud.hledej(0, SEEK_SET);
    d.proud.zapis(static_cast<size_t>(hlavicka.size()), hlavicka.constData());
}

} // namespace paradox
