/*
 * Maps field types between TypPole and pxlib codes, turns a Zaznam into pxlib values for writing,
 * and reads a stored record's fields back for RadekTabulky. Each getter first finds the field's
 * bytes at its offset in the record buffer and treats all-zero bytes as empty, then calls the
 * matching PX_get_data_* routine. Getters of related kinds call each other: cislo goes through
 * cele for integer kinds, and cele goes through cislo for number kinds. text keeps the last
 * decoded text of each field in the table's posledni_texty, which therefore needs an entry for
 * every field index.
 */
#include "legacy/prevod_poli.h"

#include <cmath>
#include <cstring>

namespace paradox {

// Jine has no pxlib code and gives 0; nas_typ sends any unknown code to Jine, so the two functions
// invert each other for the ten known kinds.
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

// Sizes in bytes as the fields lie in a record; Text and Jine give 0 because their width comes
// from delka.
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

namespace {

// Both an invalid QVariant and a typed null one count as an empty field.
bool je_prazdna(const QVariant& hodnota)
{
    return !hodnota.isValid() || hodnota.isNull();
}

} // namespace

// Fills px with one pxval_t per field, in field order, and stops at the first field that fails,
// leaving px partly filled. px must be built with at least as many entries as the table has
// fields. Texts point into px's own buffers, so px must outlive the pxlib call that writes them.
std::optional<Chyba> preved_zaznam(const TabulkaParadoxu::Vnitrek& d, const Zaznam& zaznam, HodnotyPx& px)
{
    const QString tabulka = jmeno(d.soubor);
    // The count is checked before any value is touched, so a record of another layout fails as a
    // whole.
    if (zaznam.size() != d.pole.size())
        return Chyba{QStringLiteral("Záznam pro tabulku %1 má %2 hodnot místo %3.")
                         .arg(tabulka).arg(zaznam.size()).arg(d.pole.size())};
    for (int i = 0; i < d.pole_px.size(); ++i) {
        const PoleVnitrni& pole = d.pole_px.at(i);
        const QVariant& v = zaznam.at(i);
        pxval_t& h = px[i];
        // The type is set even for empty fields, so pxlib sees each field's kind.
        h.type = static_cast<char>(pole.typ_px);
        auto nevejde = [&] {
            return Chyba{QStringLiteral("Hodnota %1 se nevejde do pole %2 tabulky %3.")
                             .arg(v.toString(), pole.popis.nazev, tabulka)};
        };
        // An empty value becomes an empty field of any kind, without further checks.
        if (je_prazdna(v)) {
            h.isnull = 1;
            continue;
        }
        bool ok = true;
        switch (pole.popis.typ) {
        case TypPole::Text: {
            // A QByteArray is taken as bytes already in the table's code page; a QString is
            // encoded through the table's code page.
            QByteArray bajty = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : d.stranka->koduj(v.toString());
            // The stored text ends at the first NUL, so the bytes are cut there, then at the field
            // width: "Praha 1" in a field of width 5 becomes "Praha".
            const qsizetype nula = bajty.indexOf('\0');
            if (nula >= 0)
                bajty.truncate(nula);
            bajty.truncate(pole.popis.delka);
            // Text that is empty after cutting (for instance one starting with NUL) is stored as
            // an empty field.
            if (bajty.isEmpty()) {
                h.isnull = 1;
                break;
            }
            // The bytes live in px.text(i), so the pointer given to pxlib stays valid as long as
            // px does.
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
            // Doubles round to the nearest integer, halves away from zero (2.5 gives 3); bool
            // gives 1 or 0; anything else must parse as an integer, or ok turns false.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                cislo = std::llround(v.toDouble());
            else if (v.typeId() == QMetaType::Bool)
                cislo = v.toBool() ? 1 : 0;
            else
                cislo = v.toLongLong(&ok);
            // The lowest value of each width is Paradox's empty field.
            const qint64 mez = pole.popis.typ == TypPole::Kratke ? 32767 : pole.popis.typ == TypPole::Logicke ? 127 : 2147483647;
            // The range is symmetric because the lowest value is reserved: a Kratke field accepts
            // -32767 to 32767, so 40000 or -32768 is refused.
            if (!ok || cislo > mez || cislo < -mez)
                return nevejde();
            h.value.lval = static_cast<long>(cislo);
            break;
        }
        case TypPole::Cislo:
        case TypPole::Mena: {
            // NaN and infinities are refused together with values that do not convert.
            const double cislo = v.toDouble(&ok);
            if (!ok || !std::isfinite(cislo))
                return nevejde();
            h.value.dval = cislo;
            break;
        }
        case TypPole::Datum: {
            // A QDateTime gives only its date; an invalid date becomes an empty field, not an
            // error.
            const QDate datum = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!datum.isValid()) {
                h.isnull = 1;
                break;
            }
            // Stored as Paradox's day count: 1.1.0001 has Julian day 1721426, minus 1721425 gives
            // 1.
            h.value.lval = static_cast<long>(datum.toJulianDay() - posun_dnu);
            break;
        }
        case TypPole::CasovaZnacka: {
            // A QDate counts from midnight. The stored value is milliseconds: 1.1.0001 12:00 gives
            // 1 × 86400000 + 43200000 = 129600000.
            const QDateTime cas = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            if (!cas.isValid()) {
                h.isnull = 1;
                break;
            }
            h.value.dval = static_cast<double>(cas.date().toJulianDay() - posun_dnu) * 86400000.0
                + cas.time().msecsSinceStartOfDay();
            break;
        }
        // These kinds are refused for writing, even though BCD can be read.
        case TypPole::Bcd:
        case TypPole::Jine:
            return Chyba{QStringLiteral("Pole %1 tabulky %2 program neumí zapsat.").arg(pole.popis.nazev, tabulka)};
        }
    }
    return std::nullopt;
}

} // namespace paradox

using namespace paradox;

// Reading one field of a stored record.
namespace {

// A field's description, a pointer to its first byte inside the record, and the document that
// pxlib's getters need.
struct Pohled {
    const PoleVnitrni& pole;
    char* data;
    pxdoc_t* doc;
};

Pohled pohled(const TabulkaParadoxu::Vnitrek& d, const char* data, int pole)
{
    const PoleVnitrni& p = d.pole_px.at(pole);
    // The pointer loses const because the pxlib getters it is passed to take char*.
    return {p, const_cast<char*>(data) + p.posun, d.doc};
}

} // namespace

// A field counts as empty when each of its delka bytes is zero.
bool RadekTabulky::je_prazdne(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    for (int i = 0; i < p.pole.popis.delka; ++i)
        if (p.data[i] != 0)
            return false;
    return true;
}

QString RadekTabulky::text(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    // A text runs to the first NUL, or over the whole width when it has none.
    if (p.pole.popis.typ == TypPole::Text) {
        const void* nula = std::memchr(p.data, 0, static_cast<size_t>(p.pole.popis.delka));
        const int delka = nula ? static_cast<int>(static_cast<const char*>(nula) - p.data) : p.pole.popis.delka;
        // Consecutive records repeat their texts (origin, partner, section): the previous one is
        // shared instead of decoded again.
        auto& posledni = tabulka_.d_->posledni_texty[pole];
        // The cache is keyed by the raw bytes; the decoded QString is reused only when the length
        // and every byte match.
        if (posledni.first.size() != delka || std::memcmp(posledni.first.constData(), p.data, static_cast<size_t>(delka)) != 0)
            posledni = {QByteArray(p.data, delka), tabulka_.d_->stranka->dekoduj(p.data, delka)};
        return posledni.second;
    }
    // Other kinds go through hodnota, so an empty field gives an empty string and a date gives
    // d.M.yyyy.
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
    switch (p.pole.popis.typ) {
    case TypPole::Kratke: {
        short hodnota = 0;
        // A result above zero from pxlib means the value was read; anything else gives 0.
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
    // Number kinds round through cislo, e.g. 2.5 gives 3.
    case TypPole::Cislo:
    case TypPole::Mena:
    case TypPole::Bcd:
        return std::llround(cislo(pole));
    case TypPole::Text:
        // A text that is not an integer gives 0.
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
    case TypPole::Bcd: {
        char* text = nullptr;
        // pxlib returns the BCD as allocated text, which is released through the document's own
        // free before the decimal comma becomes a point.
        if (PX_get_data_bcd(p.doc, reinterpret_cast<unsigned char*>(p.data), p.pole.popis.delka, &text) <= 0 || !text)
            return 0;
        QString cislo = QString::fromLatin1(text);
        p.doc->free(p.doc, text);
        return cislo.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    case TypPole::Text:
        // A decimal comma is accepted, so "12,5" gives 12.5.
        return text(pole).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    case TypPole::Kratke:
    case TypPole::Cele:
    case TypPole::Pocitadlo:
    case TypPole::Logicke:
        // No loop arises with cele, which calls cislo only for Cislo, Mena and Bcd.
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
    if (p.pole.popis.typ == TypPole::Datum) {
        long dny = 0;
        // Stored day 1 gives Julian day 1721426, that is 1.1.0001.
        return PX_get_data_long(p.doc, p.data, 4, &dny) > 0 ? QDate::fromJulianDay(dny + posun_dnu) : QDate();
    }
    if (p.pole.popis.typ == TypPole::CasovaZnacka)
        return hodnota(pole).toDateTime().date();
    // Other kinds have no date and give an invalid QDate.
    return {};
}

bool RadekTabulky::logicke(int pole) const
{
    // Any nonzero integer is true; a text field counts through its parsed number, so "0" is false.
    return cele(pole) != 0;
}

QVariant RadekTabulky::hodnota(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    // An empty field of any kind gives a null QVariant; a Logicke field, for example, gives null
    // rather than false.
    if (je_prazdne(pole))
        return {};
    switch (p.pole.popis.typ) {
    case TypPole::Text: return text(pole);
    case TypPole::Kratke:
    case TypPole::Cele:
    // The integer kinds are narrowed to int.
    case TypPole::Pocitadlo: return static_cast<int>(cele(pole));
    case TypPole::Cislo:
    case TypPole::Mena:
    case TypPole::Bcd: return cislo(pole);
    case TypPole::Datum: return datum(pole);
    case TypPole::CasovaZnacka: {
        double ms = 0;
        if (PX_get_data_double(p.doc, p.data, 8, &ms) <= 0)
            return {};
        // Milliseconds are rounded and split: 129600000 gives day 1, 1.1.0001, and 43200000 ms,
        // 12:00.
        const qint64 cele_ms = std::llround(ms);
        const QDate den = QDate::fromJulianDay(cele_ms / 86400000 + posun_dnu);
        return QDateTime(den, QTime::fromMSecsSinceStartOfDay(static_cast<int>(cele_ms % 86400000)));
    }
    case TypPole::Logicke: return logicke(pole);
    case TypPole::Jine: break;
    }
    return {};
}

// Text comes back as its stored bytes, which preved_zaznam writes without encoding them again;
// other kinds and empty texts go through hodnota.
QVariant RadekTabulky::surova_hodnota(int pole) const
{
    const Pohled p = pohled(*tabulka_.d_, data_, pole);
    if (p.pole.popis.typ != TypPole::Text || je_prazdne(pole))
        return hodnota(pole);
    const void* nula = std::memchr(p.data, 0, static_cast<size_t>(p.pole.popis.delka));
    const int delka = nula ? static_cast<int>(static_cast<const char*>(nula) - p.data) : p.pole.popis.delka;
    return QByteArray(p.data, delka);
}
