/*
 * Gives pxlib a file stream whose writes are held in memory. Proud keeps each changed 4096-byte
 * page in a hash keyed by page number. Reads come from those pages, or straight from the file for
 * pages not held, and only uloz() puts the pages on disk. Two lengths are tracked: delka_ is the
 * logical length that writes grow and zkrat sets, while delka_na_disku_ is what the file held at
 * opening or at the last save. Disk reads never go past delka_na_disku_, so bytes beyond it read
 * as zeros. napoj_proud points pxlib's stream callbacks at a Proud through the C wrappers below,
 * so all of pxlib's reading, seeking and writing passes through these methods.
 */
#include "legacy/strankovy_proud.h"

#include <QList>
#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace paradox {

namespace {

// Unit of buffering: a write to any byte brings in the whole page holding it. For example, offset
// 5000 lies in page 1 at offset 904 within it.
constexpr qint64 velikost_stranky = 4096;

} // namespace

bool Proud::otevri(const QString& cesta, bool zapis)
{
    soubor_.setFileName(cesta);
    if (!soubor_.open(zapis ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        return false;
    // Both lengths start at the file's size and no page is held yet, so zmeneny() is false until
    // the first write or zkrat.
    delka_na_disku_ = delka_ = soubor_.size();
    return true;
}

size_t Proud::cti(size_t pocet, void* cil)
{
    auto* kam = static_cast<char*>(cil);
    // Reads stop at the logical length. With delka_ 100, pozice_ 90 and pocet 20, konec is 100 and
    // only 10 bytes are copied.
    const qint64 konec = std::min<qint64>(pozice_ + static_cast<qint64>(pocet), delka_);
    qint64 kde = pozice_;
    while (kde < konec) {
        const qint64 stranka = kde / velikost_stranky;
        const qint64 v_strance = kde % velikost_stranky;
        qint64 kolik = std::min(konec - kde, velikost_stranky - v_strance);
        const auto zmenena = stranky_.constFind(stranka);
        if (zmenena != stranky_.constEnd()) {
            std::memcpy(kam, zmenena->constData() + v_strance, static_cast<size_t>(kolik));
        } else {
            // Clean pages that follow are read in one go.
            qint64 dalsi = stranka + 1;
            // Extends a disk read over the following pages that are not held. Reading 10000 bytes
            // from 0 with only page 1 held reads 4096 bytes from disk, then 4096 from memory, then
            // the last 1808 from disk.
            while (dalsi * velikost_stranky < konec && !stranky_.contains(dalsi))
                ++dalsi;
            kolik = std::min(konec, dalsi * velikost_stranky) - kde;
            precti_z_disku(kde, kam, kolik);
        }
        kam += kolik;
        kde += kolik;
    }
    // If pozice_ lies past delka_, konec is below pozice_ and the count is 0. The memset below
    // then zeroes the caller's whole buffer.
    const size_t precteno = static_cast<size_t>(std::max<qint64>(0, konec - pozice_));
    if (precteno < pocet)
        std::memset(static_cast<char*>(cil) + precteno, 0, pocet - precteno);
    // The position advances only by the bytes actually read, not by pocet.
    pozice_ += static_cast<qint64>(precteno);
    return precteno;
}

size_t Proud::zapis(size_t pocet, const void* zdroj)
{
    const auto* co = static_cast<const char*>(zdroj);
    qint64 kde = pozice_;
    const qint64 konec = pozice_ + static_cast<qint64>(pocet);
    while (kde < konec) {
        const qint64 stranka = kde / velikost_stranky;
        const qint64 v_strance = kde % velikost_stranky;
        const qint64 kolik = std::min(konec - kde, velikost_stranky - v_strance);
        auto it = stranky_.find(stranka);
        // The first touch of a page copies its current disk content, so bytes of the page outside
        // this write keep their values. A page beyond delka_na_disku_ starts as zeros.
        if (it == stranky_.end()) {
            QByteArray nova(velikost_stranky, '\0');
            precti_z_disku(stranka * velikost_stranky, nova.data(), velikost_stranky);
            it = stranky_.insert(stranka, nova);
        }
        std::memcpy(it->data() + v_strance, co, static_cast<size_t>(kolik));
        co += kolik;
        kde += kolik;
    }
    pozice_ = konec;
    // A write past the end grows the logical length. Any gap left by an earlier seek past the end
    // reads back as zeros.
    delka_ = std::max(delka_, konec);
    // The full count is always reported, because the data only goes to memory here.
    return pocet;
}

int Proud::hledej(long posun, int odkud)
{
    // SEEK_END counts from the logical length, not the disk size. Any non-negative position is
    // accepted, even one past the end; only a negative one gives -1.
    const qint64 nova = odkud == SEEK_SET ? posun : odkud == SEEK_CUR ? pozice_ + posun : delka_ + posun;
    if (nova < 0)
        return -1;
    pozice_ = nova;
    return 0;
}

void Proud::zkrat(qint64 delka)
{
    // Pages that start at or past the new length are dropped. A page straddling the length stays,
    // and uloz() writes only its part below delka_.
    delka_ = delka;
    for (auto it = stranky_.begin(); it != stranky_.end();)
        it = it.key() * velikost_stranky >= delka ? stranky_.erase(it) : std::next(it);
}

// Data pages first and the header pages last, so that an interruption leaves the old
// header describing the old records.
QString Proud::uloz(qint64 delka_hlavicky)
{
    // The sort puts pages starting inside the header after all others, each group in page order.
    // With a 2048-byte header only page 0 counts as header and is written last.
    QList<qint64> poradi = stranky_.keys();
    std::sort(poradi.begin(), poradi.end(), [&](qint64 a, qint64 b) {
        const bool hlavicka_a = a * velikost_stranky < delka_hlavicky;
        const bool hlavicka_b = b * velikost_stranky < delka_hlavicky;
        return hlavicka_a != hlavicka_b ? hlavicka_b : a < b;
    });
    for (const qint64 stranka : poradi) {
        const qint64 od = stranka * velikost_stranky;
        const qint64 kolik = std::min(velikost_stranky, delka_ - od);
        // A held page that starts at or past delka_ writes nothing.
        if (kolik <= 0)
            continue;
        if (!soubor_.seek(od) || soubor_.write(stranky_.value(stranka).constData(), kolik) != kolik)
            return soubor_.errorString();
    }
    // The file is resized only when it became shorter; any growth already came from the writes
    // above.
    if (!soubor_.flush() || (delka_ < delka_na_disku_ && !soubor_.resize(delka_)))
        return soubor_.errorString();
#ifdef Q_OS_UNIX
    ::fsync(soubor_.handle());
#endif
    // The pages are dropped and the disk length moved only after every write and the flush
    // succeeded. After a failed save, the pages stay held and reads still see the changes.
    stranky_.clear();
    delka_na_disku_ = delka_;
    return {};
}

// Reads at most up to delka_na_disku_ and zero-fills whatever the disk does not supply. This
// covers a failed seek and a failed read; the read's -1 is clamped to 0.
void Proud::precti_z_disku(qint64 od, char* kam, qint64 kolik)
{
    qint64 precteno = 0;
    if (od < delka_na_disku_ && soubor_.seek(od))
        precteno = std::max<qint64>(0, soubor_.read(kam, std::min(kolik, delka_na_disku_ - od)));
    if (precteno < kolik)
        std::memset(kam + precteno, 0, static_cast<size_t>(kolik - precteno));
}

namespace {

Proud* proud(pxstream_t* s)
{
    // Recovers the Proud that napoj_proud stored in the stream.
    return static_cast<Proud*>(s->s.stream);
}

extern "C" {
// C callbacks with the signatures pxlib's stream expects. The document argument is unused and each
// call is forwarded to the Proud.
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
}

} // namespace

void napoj_proud(pxdoc_t* doc, Proud& proud, bool zapis)
{
    // Takes over the stream pxlib already created for doc, so the Proud must outlive doc's use of
    // it.
    pxstream_t* s = doc->px_stream;
    s->s.stream = &proud;
    s->read = proud_cti;
    s->seek = proud_hledej;
    s->tell = proud_kde;
    s->write = proud_zapis;
    // The stream gets write mode only when the table was opened for writing.
    s->mode = zapis ? (pxfFileRead | pxfFileWrite) : pxfFileRead;
    s->close = px_false;
}

} // namespace paradox
