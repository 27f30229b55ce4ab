/*
 * Reads and writes Paradox tables through pxlib, but checks the header and the block chain itself
 * before pxlib sees the file. After opening, pxlib's stream callbacks are redirected to Proud, so
 * every write stays in 4096-byte pages in memory until TabulkaParadoxu::uloz. Unchanged tables are
 * read block by block straight from the file; once a record is added, changed or deleted, reading
 * goes through PX_get_record. Saving closes pxlib, refuses a file that another program changed
 * since opening, repacks empty blocks, restores the original header with new counters, and writes
 * data pages before header pages. RadekTabulky decodes single fields of a raw record buffer that
 * it shares with the table's state.
 */
#include "legacy/paradox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

extern "C" {
#include <paradox.h>
}

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Page size of Proud's memory cache. Offset 5000 lies in page 1 (5000 / 4096), at byte 904 of that
// page.
constexpr qint64 velikost_stranky = 4096;
// Paradox counts days from 1.1.0001 as day 1; the Julian day of that date is 1721426.
constexpr qint64 posun_dnu = 1721425;

// File name without its directory, as used in messages.
QString jmeno(const QString& soubor)
{
    return QFileInfo(soubor).fileName();
}

// A single-byte code page as two tables, so that texts of a hundred thousand records are
// converted without a codec call per field.
struct KodovaStranka {
    // Maps a byte value to its character. Bytes the code page cannot decode hold U+FFFD.
    std::array<QChar, 256> znaky{};
    // Maps a character to the lowest byte that decodes to it. Characters missing from this table
    // are encoded as '?'.
    QHash<char16_t, char> bajty;

    // Builds both tables by decoding each of the 256 bytes on its own. An unknown name falls back
    // to windows-1250.
    explicit KodovaStranka(const char* nazev)
    {
        QStringDecoder dekoder(nazev);
        if (!dekoder.isValid())
            dekoder = QStringDecoder("windows-1250");
        for (int i = 0; i < 256; ++i) {
            const char bajt = static_cast<char>(i);
            const QString znak = dekoder.decode(QByteArrayView(&bajt, 1));
            znaky[i] = znak.size() == 1 ? znak.at(0) : QChar(QChar::ReplacementCharacter);
            // Characters that map back to more than one byte keep the first, lowest byte. U+FFFD
            // is never added, so it encodes as '?'.
            if (znak.size() == 1 && znak.at(0) != QChar(QChar::ReplacementCharacter) && !bajty.contains(znak.at(0).unicode()))
                bajty.insert(znak.at(0).unicode(), bajt);
        }
    }

    // One table lookup per byte, with no codec call. The unsigned char cast keeps bytes 0x80–0xFF
    // from becoming negative indexes. A length of zero or less gives an empty string.
    QString dekoduj(const char* data, int delka) const
    {
        if (delka <= 0)
            return {};
        QString text(delka, Qt::Uninitialized);
        QChar* znak = text.data();
        for (int i = 0; i < delka; ++i)
            znak[i] = znaky[static_cast<unsigned char>(data[i])];
        return text;
    }

    QByteArray koduj(const QString& text) const
    {
        QByteArray vysledek;
        vysledek.reserve(text.size());
        for (const QChar znak : text) {
            const auto bajt = bajty.constFind(znak.unicode());
            // A character that maps to byte 0 also becomes '?', so the result never contains a
            // zero byte.
            vysledek.append(bajt == bajty.constEnd() || *bajt == '\0' ? '?' : *bajt);
        }
        return vysledek;
    }
};

// The two tables are function-local statics, built on the first call and shared afterwards. Only
// 852 selects CP852; 0, 437 or any other number gives CP1250.
const KodovaStranka& kodova_stranka(int cislo)
{
    static const KodovaStranka cp1250("windows-1250");
    static const KodovaStranka cp852("IBM852");
    return cislo == 852 ? cp852 : cp1250;
}

// Our field type to pxlib's type code. Jine gives 0.
int px_typ(TypPole typ)
{
    switch (typ) {
    case TypPole::Text: return pxfAlpha;
    case TypPole::Kratke: return pxfShort;
    case TypPole::Cele: return pxfLong;
    case TypPole::Pocitadlo: return pxfAutoInc;
    case TypPole::Cislo: return pxfNumber;
    case TypPole::Mena: return pxfCurrency;
    case TypPole::Datum: return pxfDate;
    case TypPole::CasovaZnacka: return pxfTimestamp;
    case TypPole::Logicke: return pxfLogical;
    case TypPole::Bcd: return pxfBCD;
    case TypPole::Jine: break;
    }
    return 0;
}

// Any pxlib code not listed becomes Jine. otevri treats Jine as a type that cannot be written.
TypPole nas_typ(int typ)
{
    switch (typ) {
    case pxfAlpha: return TypPole::Text;
    case pxfShort: return TypPole::Kratke;
    case pxfLong: return TypPole::Cele;
    case pxfAutoInc: return TypPole::Pocitadlo;
    case pxfNumber: return TypPole::Cislo;
    case pxfCurrency: return TypPole::Mena;
    case pxfDate: return TypPole::Datum;
    case pxfTimestamp: return TypPole::CasovaZnacka;
    case pxfLogical: return TypPole::Logicke;
    case pxfBCD: return TypPole::Bcd;
    default: return TypPole::Jine;
    }
}

// Byte width of each fixed-size type, used by vytvor. Text and Jine give 0 because a text field's
// length comes from its definition.
int pevna_delka(TypPole typ)
{
    switch (typ) {
    case TypPole::Kratke: return 2;
    case TypPole::Cele:
    case TypPole::Pocitadlo:
    case TypPole::Datum: return 4;
    case TypPole::Cislo:
    case TypPole::Mena:
    case TypPole::CasovaZnacka: return 8;
    case TypPole::Logicke: return 1;
    case TypPole::Bcd: return 17;
    case TypPole::Text:
    case TypPole::Jine: break;
    }
    return 0;
}

// Little-endian 16-bit read: bytes 0x34 0x12 give 0x1234.
quint16 slovo(const char* data)
{
    return static_cast<quint16>(static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8));
}

// Little-endian 32-bit read. It is signed, so bytes FF FF FF FF give -1.
qint32 dlouhe(const char* data)
{
    return static_cast<qint32>(slovo(data) | (static_cast<quint32>(slovo(data + 2)) << 16));
}

// The file under pxlib: reads come from disk, writes stay in pages in memory until uloz().
class Proud {
public:
    // Both lengths start at the file size. Only the write mode opens the file ReadWrite.
    bool otevri(const QString& cesta, bool zapis)
    {
        soubor_.setFileName(cesta);
        if (!soubor_.open(zapis ? QIODevice::ReadWrite : QIODevice::ReadOnly))
            return false;
        delka_na_disku_ = delka_ = soubor_.size();
        return true;
    }

    // Logical length, which includes writes not yet saved.
    qint64 delka() const { return delka_; }

    // Reads from pozice_ up to the logical end. Cached pages are copied from memory and runs of
    // uncached pages are read from disk in one call. Bytes past the end are zero-filled but not
    // counted: with delka_ 10000, pozice_ 9990 and pocet 20, it returns 10, fills 10 zeros and
    // moves the position by 10.
    size_t cti(size_t pocet, void* cil)
    {
        auto* kam = static_cast<char*>(cil);
        const qint64 konec = std::min<qint64>(pozice_ + static_cast<qint64>(pocet), delka_);
        qint64 kde = pozice_;
        while (kde < konec) {
            const qint64 stranka = kde / velikost_stranky;
            const qint64 v_strance = kde % velikost_stranky;
            // At most up to the end of the current page, so a cached page is never read past its
            // 4096 bytes.
            qint64 kolik = std::min(konec - kde, velikost_stranky - v_strance);
            const auto zmenena = stranky_.constFind(stranka);
            if (zmenena != stranky_.constEnd()) {
                std::memcpy(kam, zmenena->constData() + v_strance, static_cast<size_t>(kolik));
            } else {
                // Clean pages that follow are read in one go.
                qint64 dalsi = stranka + 1;
                // Extends the disk read across following pages until one that is cached in memory
                // or past the range.
                while (dalsi * velikost_stranky < konec && !stranky_.contains(dalsi))
                    ++dalsi;
                // With kde 100, konec 9000 and no cached pages, dalsi stops at 3, so 8900 bytes
                // are read from disk at once.
                kolik = std::min(konec, dalsi * velikost_stranky) - kde;
                precti_z_disku(kde, kam, kolik);
            }
            kam += kolik;
            kde += kolik;
        }
        // The max with 0 covers a position beyond the logical end, which hledej allows: konec is
        // then smaller than pozice_ and nothing is read.
        const size_t precteno = static_cast<size_t>(std::max<qint64>(0, konec - pozice_));
        if (precteno < pocet)
            std::memset(static_cast<char*>(cil) + precteno, 0, pocet - precteno);
        pozice_ += static_cast<qint64>(precteno);
        return precteno;
    }

    // Copy-on-write by page: a page touched for the first time is loaded from disk and then
    // patched. A write past the end extends delka_. The full count is always reported.
    size_t zapis(size_t pocet, const void* zdroj)
    {
        const auto* co = static_cast<const char*>(zdroj);
        qint64 kde = pozice_;
        const qint64 konec = pozice_ + static_cast<qint64>(pocet);
        while (kde < konec) {
            const qint64 stranka = kde / velikost_stranky;
            const qint64 v_strance = kde % velikost_stranky;
            const qint64 kolik = std::min(konec - kde, velikost_stranky - v_strance);
            auto it = stranky_.find(stranka);
            if (it == stranky_.end()) {
                QByteArray nova(velikost_stranky, '\0');
                // Loading the page first keeps the bytes outside the written range, because uloz
                // later writes pages whole. Past the on-disk end the page is zero-filled.
                precti_z_disku(stranka * velikost_stranky, nova.data(), velikost_stranky);
                it = stranky_.insert(stranka, nova);
            }
            std::memcpy(it->data() + v_strance, co, static_cast<size_t>(kolik));
            co += kolik;
            kde += kolik;
        }
        pozice_ = konec;
        delka_ = std::max(delka_, konec);
        return pocet;
    }

    // SEEK_END counts from the logical length, not the disk size. A negative result returns -1 and
    // leaves the position unchanged; positions past the end are accepted.
    int hledej(long posun, int odkud)
    {
        const qint64 nova = odkud == SEEK_SET ? posun : odkud == SEEK_CUR ? pozice_ + posun : delka_ + posun;
        if (nova < 0)
            return -1;
        pozice_ = nova;
        return 0;
    }

    long kde() const { return static_cast<long>(pozice_); }
    // True while any page is pending or the length differs from the disk.
    bool zmeneny() const { return !stranky_.isEmpty() || delka_ != delka_na_disku_; }

    // The file ends here from now on.
    void zkrat(qint64 delka)
    {
        delka_ = delka;
        for (auto it = stranky_.begin(); it != stranky_.end();)
            it = it.key() * velikost_stranky >= delka ? stranky_.erase(it) : std::next(it);
    }

    // Data pages first and the header pages last, so that an interruption leaves the old
    // header describing the old records.
    QString uloz(qint64 delka_hlavicky)
    {
        // Pages starting before delka_hlavicky sort after all others, ascending within each group.
        // With a 2048-byte header, page 0 is written last even though it also holds data.
        QList<qint64> poradi = stranky_.keys();
        std::sort(poradi.begin(), poradi.end(), [&](qint64 a, qint64 b) {
            const bool hlavicka_a = a * velikost_stranky < delka_hlavicky;
            const bool hlavicka_b = b * velikost_stranky < delka_hlavicky;
            return hlavicka_a != hlavicka_b ? hlavicka_b : a < b;
        });
        for (const qint64 stranka : poradi) {
            const qint64 od = stranka * velikost_stranky;
            // The last page is written only up to the logical end. Pages lying wholly past it are
            // skipped.
            const qint64 kolik = std::min(velikost_stranky, delka_ - od);
            if (kolik <= 0)
                continue;
            // The first failed seek or write returns the file's error text and keeps the cache, so
            // zmeneny stays true.
            if (!soubor_.seek(od) || soubor_.write(stranky_.value(stranka).constData(), kolik) != kolik)
                return soubor_.errorString();
        }
        // The file is shrunk only when the logical length is smaller, and only after the writes
        // have been flushed.
        if (!soubor_.flush() || (delka_ < delka_na_disku_ && !soubor_.resize(delka_)))
            return soubor_.errorString();
#ifdef Q_OS_UNIX
        ::fsync(soubor_.handle());
#endif
        // On success nothing is pending and the disk length matches, so zmeneny becomes false.
        stranky_.clear();
        delka_na_disku_ = delka_;
        return {};
    }

private:
    // Reads only what lies before the on-disk length, because the disk file grows only in uloz.
    // The rest, or everything if the seek or read fails, is zero-filled.
    void precti_z_disku(qint64 od, char* kam, qint64 kolik)
    {
        qint64 precteno = 0;
        if (od < delka_na_disku_ && soubor_.seek(od))
            precteno = std::max<qint64>(0, soubor_.read(kam, std::min(kolik, delka_na_disku_ - od)));
        if (precteno < kolik)
            std::memset(kam + precteno, 0, static_cast<size_t>(kolik - precteno));
    }

    QFile soubor_;
    qint64 delka_na_disku_ = 0;
    qint64 delka_ = 0;
    qint64 pozice_ = 0;
    // Page number to a full 4096-byte copy of that page, holding every page written since the last
    // save.
    QHash<qint64, QByteArray> stranky_;
};

// The opaque pointer pxlib passes back, which otevri sets to the table's Proud.
Proud* proud(pxstream_t* s)
{
    return static_cast<Proud*>(s->s.stream);
}

extern "C" {
// C callbacks that otevri installs in pxlib's stream, so each pxlib read, seek, tell and write
// after opening goes to Proud.
size_t proud_cti(pxdoc_t*, pxstream_t* s, size_t pocet, void* cil)
{
    return proud(s)->cti(pocet, cil);
}
int proud_hledej(pxdoc_t*, pxstream_t* s, long posun, int odkud)
{
    return proud(s)->hledej(posun, odkud);
}
long proud_kde(pxdoc_t*, pxstream_t* s)
{
    return proud(s)->kde();
}
size_t proud_zapis(pxdoc_t*, pxstream_t* s, size_t pocet, void* zdroj)
{
    return proud(s)->zapis(pocet, zdroj);
}
// Collects pxlib's non-warning messages into the QStringList given to PX_new3 as its data pointer.
// Warnings are dropped.
void zachyt_chybu(pxdoc_t*, int typ, const char* zprava, void* data)
{
    if (data && zprava && typ != PX_Warning)
        static_cast<QStringList*>(data)->append(QString::fromUtf8(zprava));
}
}

// posun is the field's byte offset within the record, the sum of the lengths of earlier fields.
// typ_px is pxlib's raw type code.
struct PoleVnitrni {
    PoleTabulky popis;
    int posun = 0;
    int typ_px = 0;
};

// cislo is the block's 1-based position in the file and pocet the number of records it holds. The
// list is kept in chain order.
struct Blok {
    int cislo;
    int pocet;
};

// Converts the path to the local 8-bit encoding for fopen.
FILE* otevri_c(const QString& cesta, const char* rezim)
{
    return std::fopen(QFile::encodeName(cesta).constData(), rezim);
}

} // namespace

// State shared by the table and every RadekTabulky made from it.
struct TabulkaParadoxu::Vnitrek {
    QString soubor;
    Rezim rezim = Rezim::Cteni;
    QStringList chyby_pxlib;
    Proud proud;
    // Owned; deleted in the destructor.
    pxdoc_t* doc = nullptr;
    QList<PoleTabulky> pole;
    QVector<PoleVnitrni> pole_px;
    // Upper-cased field name to index, so lookups ignore case. With two equal names, the later
    // field wins because insert replaces.
    QHash<QString, int> podle_jmena;
    int delka_zaznamu = 0;
    int delka_hlavicky = 0;
    int velikost_bloku = 0;
    // The chain as read at opening. It is used for direct reading while zmeneno is false.
    QVector<Blok> bloky;
    // Points to one of the static code pages and is never owned.
    const KodovaStranka* stranka = nullptr;
    // Set by the first add, change or delete. From then on cti reads through pxlib, because the
    // file blocks no longer match.
    bool zmeneno = false;
    // Set by uloz; afterwards both reading and writing are refused.
    bool ulozeno = false;
    // Size and modification time at opening, compared in uloz to detect changes by another
    // program.
    qint64 velikost_pri_otevreni = 0;
    QDateTime cas_pri_otevreni;
    // The header bytes at opening, kept only in write mode. uklid_po_pxlib writes them back with
    // new counters.
    QByteArray puvodni_hlavicka;
    // One slot per field holding the last raw bytes and their decoded text. It is mutable because
    // RadekTabulky::text is const.
    mutable QVector<QPair<QByteArray, QString>> posledni_texty;

    ~Vnitrek()
    {
        if (doc)
            PX_delete(doc);
    }

    // pxlib's collected messages, joined and wrapped in parentheses for appending to an error.
    // Empty when there are none.
    QString podrobnosti() const
    {
        return chyby_pxlib.isEmpty() ? QString() : QStringLiteral(" (") + chyby_pxlib.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
};

namespace {

Chyba neni_tabulka(const QString& soubor)
{
    return Chyba{QStringLiteral("Soubor %1 není tabulka Paradoxu.").arg(QDir::toNativeSeparators(soubor))};
}

Chyba poskozena(const QString& soubor, const QString& proc)
{
    return Chyba{QStringLiteral("Tabulka %1 je poškozená: %2.").arg(QDir::toNativeSeparators(soubor), proc)};
}

// The checks that keep pxlib away from a file it would misread: every size in the header
// must fit the file before pxlib follows it.
std::optional<Chyba> over_hlavicku(const QString& soubor, const QByteArray& h, qint64 delka_souboru)
{
    // 0x58 bytes cover every header field read below.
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
    // The block size in KB must be one of these seven values.
    const bool znamy_blok = blok_kb == 1 || blok_kb == 2 || blok_kb == 3 || blok_kb == 4 || blok_kb == 8
        || blok_kb == 16 || blok_kb == 32;
    // A record must fit a block after the block's 6-byte head. A 2 KB block allows at most 2042
    // bytes.
    if ((typ != pxfFileTypIndexDB && typ != pxfFileTypNonIndexDB) || !znamy_blok || delka_zaznamu <= 0
        || delka_hlavicky < 0x58 || delka_hlavicky > delka_souboru || pocet_poli < 1 || pocet_poli > 1024
        || delka_zaznamu > blok_kb * 1024 - 6)
        return neni_tabulka(soubor);
    // All blocks must lie inside the file: a 2048-byte header with 10 blocks of 2 KB needs at
    // least 22528 bytes.
    if (pocet_zaznamu < 0 || delka_hlavicky + static_cast<qint64>(pocet_bloku) * blok_kb * 1024 > delka_souboru)
        return poskozena(soubor, QStringLiteral("soubor je kratší, než uvádí jeho hlavička"));
    // First and last block numbers must not exceed the block count; 0 is allowed.
    if (prvni > pocet_bloku || posledni > pocet_bloku)
        return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
    return std::nullopt;
}

} // namespace

TabulkaParadoxu::TabulkaParadoxu(std::unique_ptr<Vnitrek> vnitrek) : d_(std::move(vnitrek)) {}

TabulkaParadoxu::~TabulkaParadoxu() = default;

// Stops at the first failed check, so pxlib opens only files that passed both header and chain
// checks. Order: file checks, header, password mark, block-chain walk, pxlib open and stream swap,
// cross-check with pxlib, fields, block counts, then write-mode limits and the header copy.
Vysledek<std::unique_ptr<TabulkaParadoxu>> TabulkaParadoxu::otevri(const QString& soubor, Rezim rezim)
{
    const QFileInfo info(soubor);
    if (!info.exists())
        return Chyba{QStringLiteral("Tabulka %1 neexistuje.").arg(QDir::toNativeSeparators(soubor))};
    if (!info.isFile())
        return neni_tabulka(soubor);

    auto d = std::make_unique<Vnitrek>();
    d->soubor = soubor;
    d->rezim = rezim;
    // Snapshot against which uloz detects changes made by others.
    d->velikost_pri_otevreni = info.size();
    d->cas_pri_otevreni = info.lastModified();
    if (!d->proud.otevri(soubor, rezim == Rezim::Zapis))
        return Chyba{QStringLiteral("Tabulku %1 nelze otevřít%2.")
                         .arg(QDir::toNativeSeparators(soubor),
                              rezim == Rezim::Zapis ? QStringLiteral(" pro zápis") : QString())};

    // Asks for 0x78 bytes. A shorter file is truncated to what was read, so over_hlavicku judges
    // the real size instead of zero padding.
    QByteArray hlavicka(0x78, '\0');
    const size_t precteno = d->proud.cti(static_cast<size_t>(hlavicka.size()), hlavicka.data());
    hlavicka.truncate(static_cast<qsizetype>(precteno));
    if (auto chyba = over_hlavicku(soubor, hlavicka, d->proud.delka()))
        return *chyba;

    // The password mark where pxlib looks for it: a table it believes scrambled is decoded into
    // nonsense that its own block walk may never leave.
    const quint32 sifra1 = static_cast<quint32>(dlouhe(hlavicka.constData() + 0x25));
    const int verze = static_cast<unsigned char>(hlavicka.at(0x39));
    // The long at 0x5C is used only for version 5 or later and only when the header read is long
    // enough to hold it.
    const bool datova_hlavicka = verze >= 5 && hlavicka.size() >= 0x60;
    const quint32 sifra = sifra1 == 0xFF00FF00u
        ? (datova_hlavicka ? static_cast<quint32>(dlouhe(hlavicka.constData() + 0x5C)) : sifra1)
        : sifra1;
    if (sifra != 0)
        return Chyba{QStringLiteral("Tabulka %1 je chráněná heslem; program ji neumí číst.")
                         .arg(QDir::toNativeSeparators(soubor))};

    d->delka_zaznamu = slovo(hlavicka.constData());
    d->delka_hlavicky = slovo(hlavicka.constData() + 2);
    // The header stores the block size in KB.
    d->velikost_bloku = static_cast<unsigned char>(hlavicka.at(5)) * 1024;
    const int pocet_bloku = slovo(hlavicka.constData() + 0x0C);
    // The block chain as the records follow each other; every count must fit its block.
    const int na_blok = (d->velikost_bloku - 6) / d->delka_zaznamu;
    QSet<int> navstivene;
    qint64 soucet = 0;
    int cislo = slovo(hlavicka.constData() + 0x0E);
    // Follows the next pointers from the first block until 0. A number out of range or a block
    // seen twice ends with an error, so a looping chain cannot hang here.
    while (cislo != 0) {
        if (cislo < 0 || cislo > pocet_bloku || navstivene.contains(cislo))
            return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
        navstivene.insert(cislo);
        char hlava[6];
        // Block n starts at the header length plus (n - 1) block sizes.
        d->proud.hledej(d->delka_hlavicky + static_cast<long>(cislo - 1) * d->velikost_bloku, SEEK_SET);
        if (d->proud.cti(sizeof hlava, hlava) != sizeof hlava)
            return poskozena(soubor, QStringLiteral("blok %1 chybí").arg(cislo));
        const int dalsi = slovo(hlava);
        // The size word holds (records - 1) × record length, read as signed. With 100-byte
        // records, 200 means 3 records and -100 means an empty block. A value that is not a
        // multiple of the record length is corrupt.
        const int data = static_cast<qint16>(slovo(hlava + 4));
        const int pocet = (data + d->delka_zaznamu) / d->delka_zaznamu;
        if ((data + d->delka_zaznamu) % d->delka_zaznamu != 0 || pocet < 0 || pocet > na_blok)
            return poskozena(soubor, QStringLiteral("blok %1 má neplatnou délku").arg(cislo));
        d->bloky.append({cislo, pocet});
        soucet += pocet;
        cislo = dalsi;
    }
    // The records counted along the chain must equal the header's count at 0x06.
    if (soucet != dlouhe(hlavicka.constData() + 6))
        return poskozena(soubor, QStringLiteral("počet záznamů nesouhlasí s hlavičkou"));

    // pxlib reads the header and the block chain through a C stream, then works on ours.
    d->doc = PX_new3(zachyt_chybu, nullptr, nullptr, nullptr, &d->chyby_pxlib);
    FILE* c_soubor = otevri_c(soubor, "rb");
    if (!d->doc || !c_soubor) {
        if (c_soubor)
            std::fclose(c_soubor);
        return Chyba{QStringLiteral("Tabulku %1 nelze otevřít.").arg(QDir::toNativeSeparators(soubor))};
    }
    // pxlib parses the header through the C FILE. Its stream is then pointed at Proud, so later
    // I/O uses the page cache, and the FILE is closed here.
    const int otevreno = PX_open_fp(d->doc, c_soubor);
    if (otevreno < 0 || !d->doc->px_stream || !d->doc->px_head) {
        std::fclose(c_soubor);
        return neni_tabulka(soubor);
    }
    pxstream_t* s = d->doc->px_stream;
    s->s.stream = &d->proud;
    s->read = proud_cti;
    s->seek = proud_hledej;
    s->tell = proud_kde;
    s->write = proud_zapis;
    s->mode = rezim == Rezim::Zapis ? (pxfFileRead | pxfFileWrite) : pxfFileRead;
    s->close = px_false;
    std::fclose(c_soubor);

    const pxhead_t* h = d->doc->px_head;
    // pxlib's reading of the header must match ours; any difference is treated as not a table.
    if (h->px_recordsize != d->delka_zaznamu || h->px_headersize != d->delka_hlavicky
        || h->px_maxtablesize * 1024 != d->velikost_bloku || static_cast<int>(h->px_fileblocks) != pocet_bloku)
        return neni_tabulka(soubor);
    if (h->px_encryption != 0)
        return Chyba{QStringLiteral("Tabulka %1 je chráněná heslem; program ji neumí číst.")
                         .arg(QDir::toNativeSeparators(soubor))};
    // The code page for names and texts comes from the header's DOS code-page field.
    d->stranka = &kodova_stranka(h->px_doscodepage);
    int posun = 0;
    bool zapisovatelna_pole = true;
    // Builds the field list. Offsets accumulate along the way, and a zero length or empty name is
    // corrupt. Jine and Bcd fields make the table read-only.
    for (int i = 0; i < h->px_numfields; ++i) {
        const pxfield_t& f = h->px_fields[i];
        PoleVnitrni pole;
        pole.typ_px = static_cast<unsigned char>(f.px_ftype);
        pole.popis.typ = nas_typ(pole.typ_px);
        pole.popis.delka = f.px_flen;
        pole.popis.nazev = f.px_fname ? d->stranka->dekoduj(f.px_fname, static_cast<int>(std::strlen(f.px_fname)))
                                      : QString();
        pole.posun = posun;
        posun += f.px_flen;
        if (f.px_flen <= 0 || pole.popis.nazev.isEmpty())
            return poskozena(soubor, QStringLiteral("popis pole č. %1 je neplatný").arg(i + 1));
        if (pole.popis.typ == TypPole::Jine || pole.popis.typ == TypPole::Bcd)
            zapisovatelna_pole = false;
        d->podle_jmena.insert(pole.popis.nazev.toUpper(), i);
        d->pole.append(pole.popis);
        d->pole_px.append(pole);
    }
    // Field lengths must add up exactly to the record length.
    if (posun != d->delka_zaznamu)
        return poskozena(soubor, QStringLiteral("délky polí nesouhlasí s délkou záznamu"));
    // One text cache slot per field.
    d->posledni_texty.resize(d->pole.size());

    // pxlib counts the records of an emptied block as if its size were unsigned; its list of
    // blocks takes the counts found above.
    auto* seznam = static_cast<pxpindex_t*>(d->doc->px_indexdata);
    if (!seznam || d->doc->px_indexdatalen < d->bloky.size())
        return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
    // Assumes pxlib's list follows the chain order found above; for write mode that order is
    // checked just below.
    for (int j = 0; j < d->bloky.size(); ++j)
        seznam[j].numrecords = d->bloky.at(j).pocet;

    if (rezim == Rezim::Zapis) {
        const QString nazev = QDir::toNativeSeparators(soubor);
        if (h->px_writeprotected)
            return Chyba{QStringLiteral("Tabulka %1 je chráněná proti zápisu.").arg(nazev)};
        // Only indexed tables with key fields are refused; non-indexed tables pass.
        if (h->px_filetype == pxfFileTypIndexDB && h->px_primarykeyfields > 0)
            return Chyba{QStringLiteral("Tabulka %1 má primární klíč, jehož index program neumí udržovat; "
                                        "zápis by ji poškodil.").arg(nazev)};
        if (!zapisovatelna_pole)
            return Chyba{QStringLiteral("Tabulka %1 obsahuje pole, která program neumí zapsat.").arg(nazev)};
        // pxlib keeps its own list of blocks by their position; it stays right only when the
        // chain runs through the blocks in the order they lie in the file.
        bool po_rade = d->bloky.size() == pocet_bloku;
        for (int j = 0; po_rade && j < d->bloky.size(); ++j)
            po_rade = d->bloky.at(j).cislo == j + 1;
        if (!po_rade)
            return Chyba{QStringLiteral("Tabulka %1 má bloky uložené mimo pořadí; program do ní bezpečně "
                                        "nezapíše. Nechte ji předchozí verzí zkomprimovat (pack).").arg(nazev)};
    }
    if (rezim == Rezim::Zapis) {
        // Copies the header at opening, which uklid_po_pxlib later restores.
        d->puvodni_hlavicka.resize(d->delka_hlavicky);
        d->proud.hledej(0, SEEK_SET);
        d->proud.cti(static_cast<size_t>(d->delka_hlavicky), d->puvodni_hlavicka.data());
    }
    // Clears messages from opening, so podrobnosti shows only those of later operations.
    d->chyby_pxlib.clear();
    return std::unique_ptr<TabulkaParadoxu>(new TabulkaParadoxu(std::move(d)));
}

// Creates an empty non-indexed CP1250 table. It fails if the file exists or no fields are given,
// and it does not open the table.
Stav TabulkaParadoxu::vytvor(const QString& soubor, const QList<PoleTabulky>& pole)
{
    const QString nazev = QDir::toNativeSeparators(soubor);
    if (QFileInfo::exists(soubor))
        return Chyba{QStringLiteral("Tabulka %1 již existuje.").arg(nazev)};
    if (pole.isEmpty())
        return Chyba{QStringLiteral("Tabulka %1 musí mít pole.").arg(nazev)};
    const KodovaStranka& stranka = kodova_stranka(1250);

    // pxlib owns the field list from here on and frees it with free().
    auto* pole_px = static_cast<pxfield_t*>(std::calloc(static_cast<size_t>(pole.size()), sizeof(pxfield_t)));
    for (int i = 0; i < pole.size(); ++i) {
        const PoleTabulky& p = pole.at(i);
        // Names are encoded to CP1250 and cut to 25 bytes. strdup relies on QByteArray keeping a
        // terminating zero.
        const QByteArray jmeno_pole = stranka.koduj(p.nazev).left(25);
        pole_px[i].px_fname = strdup(jmeno_pole.constData());
        pole_px[i].px_ftype = static_cast<char>(px_typ(p.typ));
        // Text length is clamped to 1–255, so 0 becomes 1 and 300 becomes 255. Other types ignore
        // p.delka and take their fixed width.
        pole_px[i].px_flen = p.typ == TypPole::Text ? std::clamp(p.delka, 1, 255) : pevna_delka(p.typ);
        pole_px[i].px_fdc = 0;
    }

    // Built under another name and renamed, so that no half-made table is ever found.
    const QString docasny = soubor + QStringLiteral(".novy");
    // Removes a temporary file left by an earlier failed attempt.
    QFile::remove(docasny);
    QStringList chyby;
    pxdoc_t* doc = PX_new3(zachyt_chybu, nullptr, nullptr, nullptr, &chyby);
    FILE* c_soubor = otevri_c(docasny, "w+b");
    bool ok = doc && c_soubor
        && PX_create_fp(doc, pole_px, static_cast<int>(pole.size()), c_soubor, pxfFileTypNonIndexDB) >= 0;
    if (ok) {
        // The stored table name is the target file name without its directory.
        ok = PX_set_tablename(doc, QFile::encodeName(jmeno(soubor)).constData()) >= 0;
        PX_set_value(doc, "codepage", 1250);
    } else {
        for (int i = 0; i < pole.size(); ++i)
            std::free(pole_px[i].px_fname);
        std::free(pole_px);
    }
    if (doc)
        PX_delete(doc);
    if (c_soubor)
        ok = std::fclose(c_soubor) == 0 && ok;
    // On any failure the temporary file is removed and pxlib's messages are added to the error.
    if (!ok || !QFile::rename(docasny, soubor)) {
        QFile::remove(docasny);
        return Chyba{QStringLiteral("Tabulku %1 nelze vytvořit%2.")
                         .arg(nazev, chyby.isEmpty() ? QString() : QStringLiteral(" (") + chyby.join(QStringLiteral("; ")) + QLatin1Char(')'))};
    }
    return hotovo();
}

QString TabulkaParadoxu::soubor() const
{
    return d_->soubor;
}

const QList<PoleTabulky>& TabulkaParadoxu::pole() const
{
    return d_->pole;
}

// Case-insensitive; -1 when the name is absent.
int TabulkaParadoxu::index_pole(const QString& nazev) const
{
    return d_->podle_jmena.value(nazev.toUpper(), -1);
}

// Keeps the order of the names. The first missing name aborts with an error naming it.
Vysledek<QVector<int>> TabulkaParadoxu::indexy_poli(const QStringList& nazvy) const
{
    QVector<int> indexy;
    indexy.reserve(nazvy.size());
    for (const QString& nazev : nazvy) {
        const int i = index_pole(nazev);
        if (i < 0)
            return Chyba{QStringLiteral("V tabulce %1 chybí pole %2.").arg(jmeno(d_->soubor), nazev)};
        indexy.append(i);
    }
    return indexy;
}

// pxlib's record count, which its insert and delete keep current. 0 when there is no document.
int TabulkaParadoxu::pocet_zaznamu() const
{
    return d_->doc && d_->doc->px_head ? d_->doc->px_head->px_numrecords : 0;
}

// Calls zpracuj for each record in order with its 0-based number, stopping when it returns false;
// stopping still counts as success. The row points into data, which the next record or block
// overwrites, so a row must not outlive its call.
Stav TabulkaParadoxu::cti(const std::function<bool(int, const RadekTabulky&)>& zpracuj) const
{
    if (d_->ulozeno)
        return Chyba{QStringLiteral("Tabulka %1 je již uložena a zavřena.").arg(jmeno(d_->soubor))};
    // One record when reading through pxlib, a whole block when reading directly.
    QByteArray data(d_->zmeneno ? d_->delka_zaznamu : d_->velikost_bloku, '\0');
    int cislo = 0;
    if (d_->zmeneno) {
        // pxlib holds changed blocks of its own; only it can read them back.
        const int pocet = pocet_zaznamu();
        for (; cislo < pocet; ++cislo) {
            if (!PX_get_record(d_->doc, cislo, data.data()))
                return poskozena(d_->soubor, QStringLiteral("záznam %1 nelze přečíst").arg(cislo + 1));
            if (!zpracuj(cislo, RadekTabulky(*this, data.constData())))
                break;
        }
        return hotovo();
    }
    for (const Blok& blok : std::as_const(d_->bloky)) {
        // Skips the block's 6-byte head and reads only the bytes its records occupy.
        d_->proud.hledej(d_->delka_hlavicky + static_cast<long>(blok.cislo - 1) * d_->velikost_bloku + 6, SEEK_SET);
        const size_t delka = static_cast<size_t>(blok.pocet) * static_cast<size_t>(d_->delka_zaznamu);
        if (d_->proud.cti(delka, data.data()) != delka)
            return poskozena(d_->soubor, QStringLiteral("blok %1 je neúplný").arg(blok.cislo));
        for (int i = 0; i < blok.pocet; ++i, ++cislo)
            if (!zpracuj(cislo, RadekTabulky(*this, data.constData() + i * d_->delka_zaznamu)))
                return hotovo();
    }
    return hotovo();
}

// Walks the records through cti until it reaches the number, so the cost grows with the number.
// Empty fields become invalid QVariants.
Vysledek<Zaznam> TabulkaParadoxu::precti(int cislo) const
{
    if (cislo < 0 || cislo >= pocet_zaznamu())
        return Chyba{QStringLiteral("Tabulka %1 nemá záznam č. %2.").arg(jmeno(d_->soubor)).arg(cislo + 1)};
    Zaznam zaznam;
    const Stav precteno = cti([&](int c, const RadekTabulky& radek) {
        if (c < cislo)
            return true;
        for (int i = 0; i < d_->pole.size(); ++i)
            zaznam.append(radek.hodnota(i));
        return false;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    return zaznam;
}

namespace {

// pxlib's values for one record; texts are kept here until pxlib has copied them.
class HodnotyPx {
public:
    explicit HodnotyPx(int pocet) : hodnoty_(static_cast<size_t>(pocet)), ukazatele_(static_cast<size_t>(pocet)),
                                    texty_(static_cast<size_t>(pocet))
    {
        for (size_t i = 0; i < hodnoty_.size(); ++i) {
            std::memset(&hodnoty_[i], 0, sizeof(pxval_t));
            ukazatele_[i] = &hodnoty_[i];
        }
    }
    pxval_t** data() { return ukazatele_.data(); }
    pxval_t& operator[](int i) { return hodnoty_[static_cast<size_t>(i)]; }
    QByteArray& text(int i) { return texty_[static_cast<size_t>(i)]; }

private:
    std::vector<pxval_t> hodnoty_;
    std::vector<pxval_t*> ukazatele_;
    std::vector<QByteArray> texty_;
};

// Both an invalid and a null QVariant count as an empty field.
bool je_prazdna(const QVariant& hodnota)
{
    return !hodnota.isValid() || hodnota.isNull();
}

} // namespace

// Fills px with one pxlib value per field. The value count must equal the field count. The first
// value that does not fit returns an error, leaving px partly filled.
static std::optional<Chyba> preved_zaznam(const TabulkaParadoxu::Vnitrek& d, const Zaznam& zaznam, HodnotyPx& px)
{
    const QString tabulka = jmeno(d.soubor);
    if (zaznam.size() != d.pole.size())
        return Chyba{QStringLiteral("Záznam pro tabulku %1 má %2 hodnot místo %3.")
                         .arg(tabulka).arg(zaznam.size()).arg(d.pole.size())};
    for (int i = 0; i < d.pole_px.size(); ++i) {
        const PoleVnitrni& pole = d.pole_px.at(i);
        const QVariant& v = zaznam.at(i);
        pxval_t& h = px[i];
        h.type = static_cast<char>(pole.typ_px);
        auto nevejde = [&] {
            return Chyba{QStringLiteral("Hodnota %1 se nevejde do pole %2 tabulky %3.")
                             .arg(v.toString(), pole.popis.nazev, tabulka)};
        };
        if (je_prazdna(v)) {
            h.isnull = 1;
            continue;
        }
        bool ok = true;
        switch (pole.popis.typ) {
        case TypPole::Text: {
            // A QByteArray is taken as raw bytes, anything else is encoded. It is cut at the first
            // zero byte, then to the field length: "abc\0def" in a 10-byte field gives "abc". An
            // empty result is stored as null.
            QByteArray bajty = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : d.stranka->koduj(v.toString());
            const qsizetype nula = bajty.indexOf('\0');
            if (nula >= 0)
                bajty.truncate(nula);
            bajty.truncate(pole.popis.delka);
            if (bajty.isEmpty()) {
                h.isnull = 1;
                break;
            }
            // Kept in px so the pointer handed to pxlib stays valid until pxlib copies the bytes.
            px.text(i) = bajty;
            h.value.str.val = px.text(i).data();
            h.value.str.len = static_cast<int>(bajty.size());
            break;
        }
        case TypPole::Kratke:
        case TypPole::Cele:
        case TypPole::Pocitadlo:
        case TypPole::Logicke: {
            qint64 cislo = 0;
            // Doubles are rounded half away from zero (2.5 → 3). Booleans give 1 or 0. Anything
            // else must convert to an integer, so "abc" fails.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                cislo = std::llround(v.toDouble());
            else if (v.typeId() == QMetaType::Bool)
                cislo = v.toBool() ? 1 : 0;
            else
                cislo = v.toLongLong(&ok);
            // The lowest value of each width is Paradox's empty field.
            const qint64 mez = pole.popis.typ == TypPole::Kratke ? 32767 : pole.popis.typ == TypPole::Logicke ? 127 : 2147483647;
            // The range is symmetric: a Short accepts -32767..32767 because -32768 is the empty
            // value, and logical fields accept -127..127.
            if (!ok || cislo > mez || cislo < -mez)
                return nevejde();
            h.value.lval = static_cast<long>(cislo);
            break;
        }
        case TypPole::Cislo:
        case TypPole::Mena: {
            // Strings that are not numbers fail, and NaN and infinities are refused.
            const double cislo = v.toDouble(&ok);
            if (!ok || !std::isfinite(cislo))
                return nevejde();
            h.value.dval = cislo;
            break;
        }
        case TypPole::Datum: {
            // A QDateTime gives its date. An invalid or missing date is stored as empty, not
            // reported as an error.
            const QDate datum = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!datum.isValid()) {
                h.isnull = 1;
                break;
            }
            // Days counted so that 1.1.0001 is day 1: Julian day 1721426 - 1721425 = 1.
            h.value.lval = static_cast<long>(datum.toJulianDay() - posun_dnu);
            break;
        }
        case TypPole::CasovaZnacka: {
            // A date alone becomes midnight. The value is days × 86400000 plus milliseconds of the
            // day: 1.1.0001 12:00 gives 86400000 + 43200000 = 129600000.
            const QDateTime cas = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            if (!cas.isValid()) {
                h.isnull = 1;
                break;
            }
            h.value.dval = static_cast<double>(cas.date().toJulianDay() - posun_dnu) * 86400000.0
                + cas.time().msecsSinceStartOfDay();
            break;
        }
        case TypPole::Bcd:
        case TypPole::Jine:
            // Refused here as well, although otevri does not open such tables for writing.
            return Chyba{QStringLiteral("Pole %1 tabulky %2 program neumí zapsat.").arg(pole.popis.nazev, tabulka)};
        }
    }
    return std::nullopt;
}

namespace {

// Writing needs write mode and a table not yet saved.
Stav lze_zapsat(const TabulkaParadoxu::Vnitrek& d)
{
    if (d.rezim != TabulkaParadoxu::Rezim::Zapis)
        return Chyba{QStringLiteral("Tabulka %1 je otevřená jen pro čtení.").arg(jmeno(d.soubor))};
    if (d.ulozeno)
        return Chyba{QStringLiteral("Tabulka %1 je již uložena a zavřena.").arg(jmeno(d.soubor))};
    return hotovo();
}

} // namespace

// Returns pxlib's number for the new record. zmeneno is set before the call, so reading goes
// through pxlib from here even if the insert fails.
Vysledek<int> TabulkaParadoxu::pridej(const Zaznam& zaznam)
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return Chyba{lze.chyba()};
    HodnotyPx px(static_cast<int>(d_->pole.size()));
    if (auto chyba = preved_zaznam(*d_, zaznam, px))
        return *chyba;
    d_->chyby_pxlib.clear();
    d_->zmeneno = true;
    const int cislo = PX_insert_record(d_->doc, px.data());
    if (cislo < 0)
        return Chyba{QStringLiteral("Záznam se do tabulky %1 nepodařilo přidat%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    return cislo;
}

// The number and all values are checked and converted before pxlib changes anything.
Stav TabulkaParadoxu::oprav(int cislo, const Zaznam& zaznam)
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return lze;
    if (cislo < 0 || cislo >= pocet_zaznamu())
        return Chyba{QStringLiteral("Tabulka %1 nemá záznam č. %2.").arg(jmeno(d_->soubor)).arg(cislo + 1)};
    HodnotyPx px(static_cast<int>(d_->pole.size()));
    if (auto chyba = preved_zaznam(*d_, zaznam, px))
        return *chyba;
    d_->chyby_pxlib.clear();
    d_->zmeneno = true;
    if (PX_update_record(d_->doc, px.data(), cislo) < 0)
        return Chyba{QStringLiteral("Záznam tabulky %1 se nepodařilo opravit%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    return hotovo();
}

// Later records are renumbered by pxlib. uklid_po_pxlib later packs any block this leaves empty.
Stav TabulkaParadoxu::smaz(int cislo)
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return lze;
    if (cislo < 0 || cislo >= pocet_zaznamu())
        return Chyba{QStringLiteral("Tabulka %1 nemá záznam č. %2.").arg(jmeno(d_->soubor)).arg(cislo + 1)};
    d_->chyby_pxlib.clear();
    d_->zmeneno = true;
    if (PX_delete_record(d_->doc, cislo) < 0)
        return Chyba{QStringLiteral("Záznam tabulky %1 se nepodařilo smazat%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    return hotovo();
}

namespace {

// Little-endian 16-bit write, the inverse of slovo.
void zapis_slovo(char* kam, int hodnota)
{
    kam[0] = static_cast<char>(hodnota & 0xFF);
    kam[1] = static_cast<char>((hodnota >> 8) & 0xFF);
}

// Low word first, as dlouhe reads it.
void zapis_dlouhe(char* kam, qint32 hodnota)
{
    zapis_slovo(kam, hodnota & 0xFFFF);
    zapis_slovo(kam + 2, (hodnota >> 16) & 0xFFFF);
}

} // namespace

// What pxlib leaves behind, made as the previous version's engine expects it. A block whose
// last record was deleted stays in the chain empty, which pxlib itself then misreads: the
// records after the first such block move up to fill it. pxlib also rewrites the whole header
// in its own manner (language driver, table name, version): the header the file had is put
// back with only the record and block counters and the counter field's value changed.
static void uklid_po_pxlib(TabulkaParadoxu::Vnitrek& d)
{
    const pxhead_t* h = d.doc->px_head;
    const int zaznam = d.delka_zaznamu;
    // Records per block after the 6-byte head.
    const int na_blok = (d.velikost_bloku - 6) / zaznam;
    // File offset of block n, counted from 1.
    auto pozice = [&](int blok) { return static_cast<long>(d.delka_hlavicky) + static_cast<long>(blok - 1) * d.velikost_bloku; };
    int bloku = static_cast<int>(h->px_fileblocks);
    QVector<int> pocty(bloku);
    int prvni_prazdny = 0;
    // Reads the size word of each block in file order. This matches the chain because otevri
    // admits only tables with ordered chains for writing.
    for (int j = 1; j <= bloku; ++j) {
        char hlava[6];
        d.proud.hledej(pozice(j), SEEK_SET);
        d.proud.cti(sizeof hlava, hlava);
        pocty[j - 1] = (static_cast<qint16>(slovo(hlava + 4)) + zaznam) / zaznam;
        if (pocty[j - 1] <= 0 && prvni_prazdny == 0)
            prvni_prazdny = j;
    }
    // Gathers the records of every block from the first empty one on and repacks them into full
    // blocks from that block. With 20 per block and blocks 3–5 holding 0, 20 and 5 records, 25
    // records fill blocks 3 and 4; celkem is 4 and block 5 is cut off.
    if (prvni_prazdny > 0) {
        QByteArray zbytek;
        for (int j = prvni_prazdny; j <= bloku; ++j) {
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
            // Next pointer j + 1, or 0 for the last block. The previous pointer j - 1 is 0 for
            // block 1. The size word is (records - 1) × record length, as read in otevri.
            zapis_slovo(blok.data(), j < celkem ? j + 1 : 0);
            zapis_slovo(blok.data() + 2, j - 1);
            zapis_slovo(blok.data() + 4, (pocet - 1) * zaznam);
            std::memcpy(blok.data() + 6, zbytek.constData() + static_cast<qsizetype>(od) * zaznam,
                        static_cast<size_t>(pocet) * zaznam);
            d.proud.hledej(pozice(j), SEEK_SET);
            d.proud.zapis(static_cast<size_t>(blok.size()), blok.constData());
            od += pocet;
        }
        // When no records follow the first empty block, the block before it becomes the last, so
        // its next pointer is cleared. With celkem 0 no block remains.
        if (celkem == prvni_prazdny - 1 && celkem > 0) {
            char hlava[6];
            d.proud.hledej(pozice(celkem), SEEK_SET);
            d.proud.cti(sizeof hlava, hlava);
            zapis_slovo(hlava, 0);
            d.proud.hledej(pozice(celkem), SEEK_SET);
            d.proud.zapis(sizeof hlava, hlava);
        }
        bloku = celkem;
        // The file now ends after the last kept block, and pages beyond it are dropped.
        d.proud.zkrat(d.delka_hlavicky + static_cast<qint64>(bloku) * d.velikost_bloku);
    }

    QByteArray hlavicka = d.puvodni_hlavicka;
    const int puvodne_bloku = slovo(hlavicka.constData() + 0x0C);
    // Keeps the original distance between the field at offset and the block count, but never goes
    // below the block count. With 5 blocks originally, a value of 7 and now 4 blocks: max(4, 4 + 7
    // - 5) = 6.
    auto posunuto = [&](int offset) {
        return std::max(bloku, bloku + slovo(hlavicka.constData() + offset) - puvodne_bloku);
    };
    // Record count from pxlib. The chain now always runs 1 … bloku, so first is 1, or 0 when
    // empty, and last is bloku.
    zapis_dlouhe(hlavicka.data() + 0x06, h->px_numrecords);
    zapis_slovo(hlavicka.data() + 0x0A, posunuto(0x0A));
    zapis_slovo(hlavicka.data() + 0x3A, posunuto(0x3A));
    zapis_slovo(hlavicka.data() + 0x0C, bloku);
    zapis_slovo(hlavicka.data() + 0x0E, bloku > 0 ? 1 : 0);
    zapis_slovo(hlavicka.data() + 0x10, bloku);
    zapis_dlouhe(hlavicka.data() + 0x49, h->px_autoinc);
    zapis_slovo(hlavicka.data() + 0x4D, 0);
    d.proud.hledej(0, SEEK_SET);
    // Written through Proud; because the header pages come first in the file, Proud::uloz saves
    // them last.
    d.proud.zapis(static_cast<size_t>(hlavicka.size()), hlavicka.constData());
}

// pxlib is closed first so it hands its held block to Proud. ulozeno is set before any check, so
// the table cannot be used again even when saving fails. With nothing changed the file is left
// untouched.
Stav TabulkaParadoxu::uloz()
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return lze;
    // Closing makes pxlib hand over the block it still holds; the table is finished after this.
    PX_close(d_->doc);
    d_->ulozeno = true;
    if (!d_->proud.zmeneny())
        return hotovo();
    const QFileInfo ted(d_->soubor);
    // Size or modification time differing from opening means another program wrote the file;
    // nothing is written then.
    if (ted.size() != d_->velikost_pri_otevreni || ted.lastModified() != d_->cas_pri_otevreni)
        return Chyba{QStringLiteral("Tabulku %1 mezitím změnil jiný program; změny nebyly zapsány.")
                         .arg(QDir::toNativeSeparators(d_->soubor))};
    uklid_po_pxlib(*d_);
    const QString chyba = d_->proud.uloz(d_->delka_hlavicky);
    if (!chyba.isEmpty())
        return Chyba{QStringLiteral("Tabulku %1 se nepodařilo zapsat: %2").arg(QDir::toNativeSeparators(d_->soubor), chyba)};
    return hotovo();
}

// Reading one field of a stored record.
namespace {

// One field of a record: its description, a pointer to its first byte, and the pxlib document. The
// pointer is non-const because the pxlib reading functions take char*.
struct Pohled {
    const PoleVnitrni& pole;
    char* data;
    pxdoc_t* doc;
};

} // namespace

static Pohled pohled(const TabulkaParadoxu::Vnitrek& d, const char* data, int pole)
{
    const PoleVnitrni& p = d.pole_px.at(pole);
    return {p, const_cast<char*>(data) + p.posun, d.doc};
}

// A field whose bytes are all zero counts as empty. A Short field holding 00 00 is empty, not
// zero.
bool RadekTabulky::je_prazdne(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    for (int i = 0; i < p.pole.popis.delka; ++i)
        if (p.data[i] != 0)
            return false;
    return true;
}

// Text ends at the first zero byte or at the field length. Other types are formatted from hodnota,
// with dates as day.month.year without leading zeros.
QString RadekTabulky::text(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    if (p.pole.popis.typ == TypPole::Text) {
        const void* nula = std::memchr(p.data, 0, static_cast<size_t>(p.pole.popis.delka));
        const int delka = nula ? static_cast<int>(static_cast<const char*>(nula) - p.data) : p.pole.popis.delka;
        // Consecutive records repeat their texts (origin, partner, section): the previous one is
        // shared instead of decoded again.
        auto& posledni = tabulka_.d_->posledni_texty[pole];
        // Decodes only when the bytes differ from this field's previous text. Otherwise the stored
        // QString is returned and shares its data.
        if (posledni.first.size() != delka || std::memcmp(posledni.first.constData(), p.data, static_cast<size_t>(delka)) != 0)
            posledni = {QByteArray(p.data, delka), tabulka_.d_->stranka->dekoduj(p.data, delka)};
        return posledni.second;
    }
    const QVariant h = hodnota(pole);
    if (h.typeId() == QMetaType::QDate)
        return h.toDate().toString(QStringLiteral("d.M.yyyy"));
    return h.toString();
}

qint64 RadekTabulky::cele(int pole) const
{
    // pxlib tests an empty long integer by reading eight bytes of four; the program tests it itself.
    if (je_prazdne(pole))
        return 0;
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    // A pxlib read that fails gives 0. Floating and BCD values are rounded half away from zero,
    // and text is parsed, giving 0 when it is not a number.
    switch (p.pole.popis.typ) {
    case TypPole::Kratke: {
        short hodnota = 0;
        return PX_get_data_short(p.doc, p.data, 2, &hodnota) > 0 ? hodnota : 0;
    }
    case TypPole::Cele:
    case TypPole::Pocitadlo: {
        long hodnota = 0;
        return PX_get_data_long(p.doc, p.data, 4, &hodnota) > 0 ? hodnota : 0;
    }
    case TypPole::Logicke: {
        char hodnota = 0;
        return PX_get_data_byte(p.doc, p.data, 1, &hodnota) > 0 ? hodnota : 0;
    }
    case TypPole::Cislo:
    case TypPole::Mena:
    case TypPole::Bcd:
        return std::llround(cislo(pole));
    case TypPole::Text:
        return text(pole).trimmed().toLongLong();
    default:
        return 0;
    }
}

double RadekTabulky::cislo(int pole) const
{
    if (je_prazdne(pole))
        return 0;
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    switch (p.pole.popis.typ) {
    case TypPole::Cislo:
    case TypPole::Mena: {
        double hodnota = 0;
        return PX_get_data_double(p.doc, p.data, 8, &hodnota) > 0 ? hodnota : 0;
    }
    // pxlib returns BCD as text, which is freed with the document's free. A comma is turned into a
    // dot before parsing, so "1,5" gives 1.5.
    case TypPole::Bcd: {
        char* text = nullptr;
        if (PX_get_data_bcd(p.doc, reinterpret_cast<unsigned char*>(p.data), p.pole.popis.delka, &text) <= 0 || !text)
            return 0;
        QString cislo = QString::fromLatin1(text);
        p.doc->free(p.doc, text);
        return cislo.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    case TypPole::Text:
        return text(pole).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    case TypPole::Kratke:
    case TypPole::Cele:
    case TypPole::Pocitadlo:
    case TypPole::Logicke:
        return static_cast<double>(cele(pole));
    default:
        return 0;
    }
}

QDate RadekTabulky::datum(int pole) const
{
    if (je_prazdne(pole))
        return {};
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    // Stored days plus posun_dnu give the Julian day: 1 becomes 1721426, that is 1.1.0001.
    if (p.pole.popis.typ == TypPole::Datum) {
        long dny = 0;
        return PX_get_data_long(p.doc, p.data, 4, &dny) > 0 ? QDate::fromJulianDay(dny + posun_dnu) : QDate();
    }
    if (p.pole.popis.typ == TypPole::CasovaZnacka)
        return hodnota(pole).toDateTime().date();
    return {};
}

// Any nonzero value is true; an empty field is false.
bool RadekTabulky::logicke(int pole) const
{
    return cele(pole) != 0;
}

// Empty fields give an invalid QVariant. Short and Long types come back as int, Logicke as bool.
QVariant RadekTabulky::hodnota(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    if (je_prazdne(pole))
        return {};
    switch (p.pole.popis.typ) {
    case TypPole::Text: return text(pole);
    case TypPole::Kratke:
    case TypPole::Cele:
    case TypPole::Pocitadlo: return static_cast<int>(cele(pole));
    case TypPole::Cislo:
    case TypPole::Mena:
    case TypPole::Bcd: return cislo(pole);
    case TypPole::Datum: return datum(pole);
    case TypPole::CasovaZnacka: {
        double ms = 0;
        if (PX_get_data_double(p.doc, p.data, 8, &ms) <= 0)
            return {};
        // Splits milliseconds into day and time: 129600000 gives day 1 (1.1.0001) and a remainder
        // of 43200000, i.e. 12:00.
        const qint64 cele_ms = std::llround(ms);
        const QDate den = QDate::fromJulianDay(cele_ms / 86400000 + posun_dnu);
        return QDateTime(den, QTime::fromMSecsSinceStartOfDay(static_cast<int>(cele_ms % 86400000)));
    }
    case TypPole::Logicke: return logicke(pole);
    case TypPole::Jine: break;
    }
    return {};
}

// Text fields come back as undecoded bytes up to the first zero byte; every other case goes
// through hodnota. preved_zaznam stores a QByteArray unchanged, so such bytes can be written back
// as they were.
QVariant RadekTabulky::surova_hodnota(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    if (p.pole.popis.typ != TypPole::Text || je_prazdne(pole))
        return hodnota(pole);
    const void* nula = std::memchr(p.data, 0, static_cast<size_t>(p.pole.popis.delka));
    const int delka = nula ? static_cast<int>(static_cast<const char*>(nula) - p.data) : p.pole.popis.delka;
    return QByteArray(p.data, delka);
}
