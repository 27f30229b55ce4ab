/*
 * Opens, creates and edits tables of the previous version's database engine through pxlib, sending
 * every read and write of an open table through a Proud so that nothing reaches disk before
 * uloz(). otevri() first checks the header with over_tabulku, then lets pxlib parse the file from
 * a C stream. It then rewires pxlib to the Proud and cross-checks the two headers before building
 * the field list. Unchanged tables are read block by block straight from the stream; once pridej,
 * oprav or smaz has run, reads go record by record through pxlib. uloz() closes pxlib, refuses to
 * write if the file changed on disk since opening, and after it the object rejects reads and
 * writes.
 */
#include "legacy/hlavicka_paradoxu.h"
#include "legacy/prevod_poli.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace paradox;

namespace {

extern "C" {
void zachyt_chybu(pxdoc_t*, int typ, const char* zprava, void* data)
{
    // pxlib's error callback collects every message except warnings into the QStringList passed as
    // its user data. With no list, nothing is kept.
    if (data && zprava && typ != PX_Warning)
        static_cast<QStringList*>(data)->append(QString::fromUtf8(zprava));
}
}

FILE* otevri_c(const QString& cesta, const char* rezim)
{
    // QFile::encodeName gives the path in the local 8-bit encoding that fopen expects.
    return std::fopen(QFile::encodeName(cesta).constData(), rezim);
}

} // namespace

TabulkaParadoxu::TabulkaParadoxu(std::unique_ptr<Vnitrek> vnitrek) : d_(std::move(vnitrek)) {}

TabulkaParadoxu::~TabulkaParadoxu() = default;

Vysledek<std::unique_ptr<TabulkaParadoxu>> TabulkaParadoxu::otevri(const QString& soubor, Rezim rezim)
{
    const QFileInfo info(soubor);
    // A missing path gets its own message, while an existing path that is not a plain file is
    // reported as not a table.
    if (!info.exists())
        return Chyba{QStringLiteral("Tabulka %1 neexistuje.").arg(QDir::toNativeSeparators(soubor))};
    if (!info.isFile())
        return neni_tabulka(soubor);

    auto d = std::make_unique<Vnitrek>();
    d->soubor = soubor;
    d->rezim = rezim;
    // Size and modification time are kept so that uloz() can tell whether another program changed
    // the file meanwhile.
    d->velikost_pri_otevreni = info.size();
    d->cas_pri_otevreni = info.lastModified();
    if (!d->proud.otevri(soubor, rezim == Rezim::Zapis))
        return Chyba{QStringLiteral("Tabulku %1 nelze otevřít%2.")
                         .arg(QDir::toNativeSeparators(soubor),
                              rezim == Rezim::Zapis ? QStringLiteral(" pro zápis") : QString())};

    // over_tabulku reads the header through the Proud. Its values are compared with pxlib's below,
    // and its block record counts replace pxlib's.
    const auto hlavicka = over_tabulku(soubor, d->proud);
    if (!hlavicka)
        return Chyba{hlavicka.chyba()};
    d->delka_zaznamu = hlavicka->delka_zaznamu;
    d->delka_hlavicky = hlavicka->delka_hlavicky;
    d->velikost_bloku = hlavicka->velikost_bloku;
    d->bloky = hlavicka->bloky;
    const int pocet_bloku = hlavicka->pocet_bloku;

    // pxlib reads the header and the block chain through a C stream, then works on ours.
    d->doc = PX_new3(zachyt_chybu, nullptr, nullptr, nullptr, &d->chyby_pxlib);
    // pxlib needs its own FILE for PX_open_fp. The FILE is closed only after napoj_proud has
    // switched the stream's callbacks to the Proud.
    FILE* c_soubor = otevri_c(soubor, "rb");
    if (!d->doc || !c_soubor) {
        if (c_soubor)
            std::fclose(c_soubor);
        return Chyba{QStringLiteral("Tabulku %1 nelze otevřít.").arg(QDir::toNativeSeparators(soubor))};
    }
    const int otevreno = PX_open_fp(d->doc, c_soubor);
    if (otevreno < 0 || !d->doc->px_stream || !d->doc->px_head) {
        std::fclose(c_soubor);
        return neni_tabulka(soubor);
    }
    napoj_proud(d->doc, d->proud, rezim == Rezim::Zapis);
    std::fclose(c_soubor);

    const pxhead_t* h = d->doc->px_head;
    // Both readers must agree on record size, header size, block size and block count; otherwise
    // the file is taken as not a table. pxlib keeps the block size in kB, so 2 must match 2048
    // bytes.
    if (h->px_recordsize != d->delka_zaznamu || h->px_headersize != d->delka_hlavicky
        || h->px_maxtablesize * 1024 != d->velikost_bloku || static_cast<int>(h->px_fileblocks) != pocet_bloku)
        return neni_tabulka(soubor);
    if (h->px_encryption != 0)
        return Chyba{QStringLiteral("Tabulka %1 je chráněná heslem; program ji neumí číst.")
                         .arg(QDir::toNativeSeparators(soubor))};
    // The DOS code page named in the header decodes the field names.
    d->stranka = &kodova_stranka(h->px_doscodepage);
    int posun = 0;
    bool zapisovatelna_pole = true;
    for (int i = 0; i < h->px_numfields; ++i) {
        const pxfield_t& f = h->px_fields[i];
        PoleVnitrni pole;
        pole.typ_px = static_cast<unsigned char>(f.px_ftype);
        pole.popis.typ = nas_typ(pole.typ_px);
        pole.popis.delka = f.px_flen;
        pole.popis.nazev = f.px_fname ? d->stranka->dekoduj(f.px_fname, static_cast<int>(std::strlen(f.px_fname)))
                                      : QString();
        // Each field's offset is the sum of the earlier lengths. Lengths 10, 4 and 8 give offsets
        // 0, 10 and 14 and a total of 22, which must equal the record length.
        pole.posun = posun;
        posun += f.px_flen;
        if (f.px_flen <= 0 || pole.popis.nazev.isEmpty())
            return poskozena(soubor, QStringLiteral("popis pole č. %1 je neplatný").arg(i + 1));
        // A field of type Jine or Bcd makes opening for writing fail further down.
        if (pole.popis.typ == TypPole::Jine || pole.popis.typ == TypPole::Bcd)
            zapisovatelna_pole = false;
        // Names are indexed upper-cased, so index_pole finds them in any letter case. For a
        // duplicate name, the later index replaces the earlier one.
        d->podle_jmena.insert(pole.popis.nazev.toUpper(), i);
        d->pole.append(pole.popis);
        d->pole_px.append(pole);
    }
    if (posun != d->delka_zaznamu)
        return poskozena(soubor, QStringLiteral("délky polí nesouhlasí s délkou záznamu"));
    d->posledni_texty.resize(d->pole.size());

    // pxlib counts the records of an emptied block as if its size were unsigned; its list of
    // blocks takes the counts found above.
    auto* seznam = static_cast<pxpindex_t*>(d->doc->px_indexdata);
    // pxlib's block list must have at least as many entries as the chain found by over_tabulku.
    // Entry j then takes the record count of the j-th block of the chain.
    if (!seznam || d->doc->px_indexdatalen < d->bloky.size())
        return poskozena(soubor, QStringLiteral("řetěz bloků je přerušený"));
    for (int j = 0; j < d->bloky.size(); ++j)
        seznam[j].numrecords = d->bloky.at(j).pocet;

    if (rezim == Rezim::Zapis) {
        const QString nazev = QDir::toNativeSeparators(soubor);
        if (h->px_writeprotected)
            return Chyba{QStringLiteral("Tabulka %1 je chráněná proti zápisu.").arg(nazev)};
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
        // The header is copied before any change. The Proud holds no pages yet, so this is exactly
        // the bytes on disk.
        d->puvodni_hlavicka.resize(d->delka_hlavicky);
        d->proud.hledej(0, SEEK_SET);
        d->proud.cti(static_cast<size_t>(d->delka_hlavicky), d->puvodni_hlavicka.data());
    }
    // pxlib messages gathered while opening are discarded. Each change call below clears them
    // again before calling pxlib.
    d->chyby_pxlib.clear();
    return std::unique_ptr<TabulkaParadoxu>(new TabulkaParadoxu(std::move(d)));
}

Stav TabulkaParadoxu::vytvor(const QString& soubor, const QList<PoleTabulky>& pole)
{
    const QString nazev = QDir::toNativeSeparators(soubor);
    if (QFileInfo::exists(soubor))
        return Chyba{QStringLiteral("Tabulka %1 již existuje.").arg(nazev)};
    if (pole.isEmpty())
        return Chyba{QStringLiteral("Tabulka %1 musí mít pole.").arg(nazev)};
    // New tables always use code page 1250, both to encode the field names and for the header
    // setting below.
    const KodovaStranka& stranka = kodova_stranka(1250);

    // pxlib owns the field list from here on and frees it with free().
    auto* pole_px = static_cast<pxfield_t*>(std::calloc(static_cast<size_t>(pole.size()), sizeof(pxfield_t)));
    for (int i = 0; i < pole.size(); ++i) {
        const PoleTabulky& p = pole.at(i);
        // Names are encoded in code page 1250 and cut to 25 bytes.
        const QByteArray jmeno_pole = stranka.koduj(p.nazev).left(25);
        pole_px[i].px_fname = strdup(jmeno_pole.constData());
        pole_px[i].px_ftype = static_cast<char>(px_typ(p.typ));
        // Text lengths are clamped to 1..255, so 300 becomes 255 and 0 becomes 1. Every other type
        // takes its fixed length.
        pole_px[i].px_flen = p.typ == TypPole::Text ? std::clamp(p.delka, 1, 255) : pevna_delka(p.typ);
        pole_px[i].px_fdc = 0;
    }

    // Built under another name and renamed, so that no half-made table is ever found.
    const QString docasny = soubor + QStringLiteral(".novy");
    // Any leftover temporary file from an earlier attempt is removed first.
    QFile::remove(docasny);
    QStringList chyby;
    pxdoc_t* doc = PX_new3(zachyt_chybu, nullptr, nullptr, nullptr, &chyby);
    FILE* c_soubor = otevri_c(docasny, "w+b");
    bool ok = doc && c_soubor
        && PX_create_fp(doc, pole_px, static_cast<int>(pole.size()), c_soubor, pxfFileTypNonIndexDB) >= 0;
    if (ok) {
        ok = PX_set_tablename(doc, QFile::encodeName(jmeno(soubor)).constData()) >= 0;
        PX_set_value(doc, "codepage", 1250);
    } else {
        // When creation fails, the field list and its strdup'd names are freed here, names first.
        // On success they are left to pxlib.
        for (int i = 0; i < pole.size(); ++i)
            std::free(pole_px[i].px_fname);
        std::free(pole_px);
    }
    if (doc)
        PX_delete(doc);
    if (c_soubor)
        ok = std::fclose(c_soubor) == 0 && ok;
    // The rename comes only after the file is complete and closed. Any failure removes the
    // temporary file and appends pxlib's messages in parentheses, joined by semicolons.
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

int TabulkaParadoxu::index_pole(const QString& nazev) const
{
    // Returns -1 for an unknown name; the lookup ignores letter case.
    return d_->podle_jmena.value(nazev.toUpper(), -1);
}

Vysledek<QVector<int>> TabulkaParadoxu::indexy_poli(const QStringList& nazvy) const
{
    // The result keeps the order of nazvy and fails at the first unknown name, naming it.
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

int TabulkaParadoxu::pocet_zaznamu() const
{
    // Returns 0 when there is no document or header.
    return d_->doc && d_->doc->px_head ? d_->doc->px_head->px_numrecords : 0;
}

Stav TabulkaParadoxu::cti(const std::function<bool(int, const RadekTabulky&)>& zpracuj) const
{
    if (d_->ulozeno)
        return Chyba{QStringLiteral("Tabulka %1 je již uložena a zavřena.").arg(jmeno(d_->soubor))};
    // The buffer holds one record when reading through pxlib, or one whole block when reading from
    // the stream.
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
        // A block's records start at the header length plus (number-1) times the block size, plus
        // 6 bytes. With header and block size both 2048, block 3 starts at 6150.
        d_->proud.hledej(d_->delka_hlavicky + static_cast<long>(blok.cislo - 1) * d_->velikost_bloku + 6, SEEK_SET);
        // Only the block's pocet records are read, not the whole block.
        const size_t delka = static_cast<size_t>(blok.pocet) * static_cast<size_t>(d_->delka_zaznamu);
        // A short read means the block runs past the logical end of the file.
        if (d_->proud.cti(delka, data.data()) != delka)
            return poskozena(d_->soubor, QStringLiteral("blok %1 je neúplný").arg(blok.cislo));
        // cislo keeps counting across blocks, so record numbers continue from block to block.
        for (int i = 0; i < blok.pocet; ++i, ++cislo)
            if (!zpracuj(cislo, RadekTabulky(*this, data.constData() + i * d_->delka_zaznamu)))
                return hotovo();
    }
    return hotovo();
}

Vysledek<Zaznam> TabulkaParadoxu::precti(int cislo) const
{
    // cti is walked from the start and only record cislo is copied, so the cost grows with its
    // number. The walk stops right after that record.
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

Stav lze_zapsat(const TabulkaParadoxu::Vnitrek& d)
{
    // Shared guard for every change and for uloz: the table must have been opened for writing and
    // not yet saved.
    if (d.rezim != TabulkaParadoxu::Rezim::Zapis)
        return Chyba{QStringLiteral("Tabulka %1 je otevřená jen pro čtení.").arg(jmeno(d.soubor))};
    if (d.ulozeno)
        return Chyba{QStringLiteral("Tabulka %1 je již uložena a zavřena.").arg(jmeno(d.soubor))};
    return hotovo();
}

} // namespace

Vysledek<int> TabulkaParadoxu::pridej(const Zaznam& zaznam)
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return Chyba{lze.chyba()};
    HodnotyPx px(static_cast<int>(d_->pole.size()));
    // Values are converted before anything is marked changed, so a conversion error leaves the
    // table and the read path untouched.
    if (auto chyba = preved_zaznam(*d_, zaznam, px))
        return *chyba;
    d_->chyby_pxlib.clear();
    // zmeneno is set before the pxlib call, so even a failed insert switches later reads to pxlib.
    d_->zmeneno = true;
    const int cislo = PX_insert_record(d_->doc, px.data());
    if (cislo < 0)
        return Chyba{QStringLiteral("Záznam se do tabulky %1 nepodařilo přidat%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    // The record number is the one pxlib returns for the inserted record.
    return cislo;
}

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
    // Same order as in pridej: conversion first, then the flag, then pxlib.
    if (PX_update_record(d_->doc, px.data(), cislo) < 0)
        return Chyba{QStringLiteral("Záznam tabulky %1 se nepodařilo opravit%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    return hotovo();
}

Stav TabulkaParadoxu::smaz(int cislo)
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return lze;
    if (cislo < 0 || cislo >= pocet_zaznamu())
        return Chyba{QStringLiteral("Tabulka %1 nemá záznam č. %2.").arg(jmeno(d_->soubor)).arg(cislo + 1)};
    d_->chyby_pxlib.clear();
    // After this call, later reads go through pxlib, whether or not the deletion succeeds.
    d_->zmeneno = true;
    if (PX_delete_record(d_->doc, cislo) < 0)
        return Chyba{QStringLiteral("Záznam tabulky %1 se nepodařilo smazat%2.").arg(jmeno(d_->soubor), d_->podrobnosti())};
    return hotovo();
}

Stav TabulkaParadoxu::uloz()
{
    if (const Stav lze = lze_zapsat(*d_); !lze)
        return lze;
    // Closing makes pxlib hand over the block it still holds; the table is finished after this.
    PX_close(d_->doc);
    // ulozeno is set even when saving fails below, so cti and every change refuse from now on.
    d_->ulozeno = true;
    // With nothing changed in the stream, nothing is written and the file is left as it is.
    if (!d_->proud.zmeneny())
        return hotovo();
    const QFileInfo ted(d_->soubor);
    // Any change of size or modification time since opening discards all changes.
    if (ted.size() != d_->velikost_pri_otevreni || ted.lastModified() != d_->cas_pri_otevreni)
        return Chyba{QStringLiteral("Tabulku %1 mezitím změnil jiný program; změny nebyly zapsány.")
                         .arg(QDir::toNativeSeparators(d_->soubor))};
    // uklid_po_pxlib runs on the held pages before they are written, so its changes go out in the
    // same save.
    uklid_po_pxlib(*d_);
    // The header length decides which pages are written last.
    const QString chyba = d_->proud.uloz(d_->delka_hlavicky);
    if (!chyba.isEmpty())
        return Chyba{QStringLiteral("Tabulku %1 se nepodařilo zapsat: %2").arg(QDir::toNativeSeparators(d_->soubor), chyba)};
    return hotovo();
}
