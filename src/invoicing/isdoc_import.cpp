/*
 * Turns a received ISDOC e-invoice, given as plain XML or inside an .isdocx ZIP archive, into a
 * received invoice ready to store. nacti_soubor_isdoc and obsah_isdoc produce the XML bytes,
 * unpacking the archive's .isdoc entry with zlib. precti_isdoc checks those bytes against the
 * schema, reads them into a Uzel tree and maps the supplier, payment, lines and rounding onto a
 * FakturaPrijata, which the program's own item arithmetic then recomputes. rozdily_souctu then
 * lists where the file's totals disagree with the recomputed ones. The expected call order is
 * nacti_pravidla_importu, then priprav_import_isdoc (which also cuts texts to the column widths),
 * then uloz_import_isdoc or uloz_importy_isdoc, which refuse a duplicate invoice and create the
 * supplier's address card when none matches.
 */
#include "invoicing/isdoc_import.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "office/adresar.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <zlib.h>

#include <tuple>

namespace {

// ---- The .isdoc entry of an .isdocx archive ----

// A larger entry is no invoice; refusing it keeps a crafted archive from filling the memory.
constexpr qint64 nejvetsi_obsah = 64 * 1024 * 1024;

// Reads a little-endian 32-bit number, the byte order ZIP uses, from d[i..i+3]; for example the
// bytes 01 02 00 00 give 513. It does not check the range itself, so each caller keeps i+3 inside
// d.
quint32 cti32(const QByteArray& d, qsizetype i)
{
    const auto b = [&](qsizetype k) { return quint32(quint8(d[i + k])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// Reads the little-endian 16-bit number at d[i..i+1]; the caller keeps i+1 inside d.
quint16 cti16(const QByteArray& d, qsizetype i)
{
    return quint16(quint8(d[i]) | quint8(d[i + 1]) << 8);
}

// Looks only at the local file header signature at the very start. Anything else is treated as XML
// as it stands, so a damaged archive is refused later by the schema check rather than here.
bool je_zip(const QByteArray& d)
{
    return d.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

// Returns the entry's bytes: a stored entry (method 0) unchanged, a deflated one (method 8)
// inflated. Every other ZIP method is refused with its number in the message.
Vysledek<QByteArray> rozbal(const QByteArray& data, int metoda, quint32 velikost)
{
    if (metoda == 0)
        return data;
    if (metoda != 8)
        return Chyba{QStringLiteral("Archiv ISDOCX používá nepodporovanou kompresi (metoda %1).").arg(metoda)};
    // The output buffer is exactly the size the directory declares, and that size has already been
    // capped at nejvetsi_obsah. Inflation can therefore never write more than the declared size.
    QByteArray vysledek(qsizetype(velikost), Qt::Uninitialized);
    z_stream proud{};
    // The negative window bits select raw deflate, without the zlib header that ZIP entries do not
    // carry.
    if (inflateInit2(&proud, -MAX_WBITS) != Z_OK)
        return Chyba{QStringLiteral("Archiv ISDOCX nelze rozbalit.")};
    proud.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    proud.avail_in = uInt(data.size());
    proud.next_out = reinterpret_cast<Bytef*>(vysledek.data());
    proud.avail_out = uInt(vysledek.size());
    // A single Z_FINISH call inflates everything. If the data would inflate to more than the
    // buffer holds, the stream stops short of Z_STREAM_END.
    const int stav = inflate(&proud, Z_FINISH);
    const uLong vydano = proud.total_out;
    inflateEnd(&proud);
    // Both the stream end and the byte count are required. Data that inflates to 900 bytes where
    // 1000 were declared reaches the stream end but is still refused.
    if (stav != Z_STREAM_END || vydano != velikost)
        return Chyba{QStringLiteral("Archiv ISDOCX je poškozený: soubor faktury v něm nelze rozbalit.")};
    return vysledek;
}

// The archive's central directory names the entries; the first one ending in .isdoc is the
// invoice (the standard's archive holds one beside its manifest and attachments).
Vysledek<QByteArray> isdoc_ze_zipu(const QByteArray& d)
{
    const Chyba poskozeny{QStringLiteral("Archiv ISDOCX je poškozený nebo neúplný.")};
    qsizetype konec = -1;
    // Searches backwards for the end-of-central-directory record, which is at least 22 bytes long
    // and may be followed by a comment of at most 0xFFFF bytes. A file shorter than 22 bytes never
    // enters the loop and is reported as damaged.
    for (qsizetype i = d.size() - 22; i >= 0 && i >= d.size() - 22 - 0xFFFF; --i)
        if (cti32(d, i) == 0x06054b50) {
            konec = i;
            break;
        }
    if (konec < 0)
        return poskozeny;
    // The record's entry count is read at offset 10 and the start of the central directory at
    // offset 16.
    const int pocet = cti16(d, konec + 10);
    qsizetype pozice = cti32(d, konec + 16);
    for (int n = 0; n < pocet; ++n) {
        // Each central directory header has 46 fixed bytes, then the name, the extra field and the
        // comment. A header that leaves the file or lacks its signature makes the archive damaged.
        if (pozice < 0 || pozice + 46 > d.size() || cti32(d, pozice) != 0x02014b50)
            return poskozeny;
        const int metoda = cti16(d, pozice + 10);
        const quint32 crc = cti32(d, pozice + 16);
        const quint32 zabaleno = cti32(d, pozice + 20);
        const quint32 velikost = cti32(d, pozice + 24);
        const int delka_jmena = cti16(d, pozice + 28);
        // The next header's position is taken before the name test, so the entries that are
        // skipped still move the walk forward.
        const qsizetype dalsi = pozice + 46 + delka_jmena + cti16(d, pozice + 30) + cti16(d, pozice + 32);
        if (pozice + 46 + delka_jmena > d.size())
            return poskozeny;
        const QString jmeno = QString::fromUtf8(d.mid(pozice + 46, delka_jmena));
        const qsizetype hlavicka = cti32(d, pozice + 42);
        pozice = dalsi;
        if (!jmeno.endsWith(QLatin1String(".isdoc"), Qt::CaseInsensitive))
            continue;
        // All-ones sizes mark a ZIP64 entry, which is not read. The same message also refuses an
        // entry declaring more than nejvetsi_obsah.
        if (zabaleno == 0xFFFFFFFF || velikost == 0xFFFFFFFF || velikost > nejvetsi_obsah)
            return Chyba{QStringLiteral("Soubor %1 v archivu ISDOCX je příliš velký.").arg(jmeno)};
        // The header's offset 42 points to the entry's local header, which has 30 fixed bytes and
        // its own signature.
        if (hlavicka + 30 > d.size() || cti32(d, hlavicka) != 0x04034b50)
            return poskozeny;
        // The data starts after the local header's own name and extra lengths, which need not
        // match those in the central directory.
        const qsizetype data = hlavicka + 30 + cti16(d, hlavicka + 26) + cti16(d, hlavicka + 28);
        if (data + qsizetype(zabaleno) > d.size())
            return poskozeny;
        ZKUS_PRIRAD(QByteArray obsah, rozbal(d.mid(data, zabaleno), metoda, velikost));
        // The CRC-32 recorded in the central directory must match the inflated bytes; a mismatch
        // counts as a damaged archive.
        if (crc32(0, reinterpret_cast<const Bytef*>(obsah.constData()), uInt(obsah.size())) != crc)
            return poskozeny;
        return obsah;
    }
    return Chyba{QStringLiteral("Archiv ISDOCX neobsahuje žádný soubor .isdoc.")};
}

// ---- The file as a tree ----

// An element of the file: its local name, its text and its children. The file has already
// passed the schema, so which elements stand where is known; only what is optional is asked.
struct Uzel {
    QString nazev;
    QString text;
    QHash<QString, QString> atributy;
    QList<Uzel> deti;

    // Walks a slash-separated path one level at a time, taking the first child of each name. For
    // example, "PostalAddress/CityName" finds the first PostalAddress, then its first CityName. It
    // returns null as soon as any step is missing.
    const Uzel* dite(const QString& cesta) const
    {
        const Uzel* uzel = this;
        for (const QString& cast : cesta.split(QLatin1Char('/'))) {
            const Uzel* nalezeny = nullptr;
            for (const Uzel& d : uzel->deti)
                if (d.nazev == cast) {
                    nalezeny = &d;
                    break;
                }
            if (!nalezeny)
                return nullptr;
            uzel = nalezeny;
        }
        return uzel;
    }
    // Only direct children are searched, in document order; a grandchild of that name is not
    // found.
    QList<const Uzel*> vsechny(const QString& nazev) const
    {
        QList<const Uzel*> vysledek;
        for (const Uzel& d : deti)
            if (d.nazev == nazev)
                vysledek << &d;
        return vysledek;
    }
    // Returns the trimmed text at the path, or an empty string when the element is absent. Callers
    // that must tell an absent element from an empty one use ma.
    QString operator[](const QString& cesta) const
    {
        const Uzel* uzel = dite(cesta);
        return uzel ? uzel->text.trimmed() : QString();
    }
    double cislo(const QString& cesta) const { return (*this)[cesta].toDouble(); }
    bool ma(const QString& cesta) const { return dite(cesta) != nullptr; }
};

// Called with the reader on a start element; it returns with the reader on that element's end.
// Each child is read by a recursive call, which consumes the child's end element, so the loop
// stops only at this element's own end.
void cti_uzel(QXmlStreamReader& x, Uzel& uzel)
{
    uzel.nazev = x.name().toString();
    for (const QXmlStreamAttribute& a : x.attributes())
        uzel.atributy.insert(a.name().toString(), a.value().toString());
    // Character chunks are appended as they come, including the whitespace between child elements.
    // That whitespace is why operator[] trims.
    while (x.readNext() != QXmlStreamReader::EndElement && !x.atEnd()) {
        if (x.isStartElement()) {
            uzel.deti.append(Uzel{});
            cti_uzel(x, uzel.deti.last());
        } else if (x.isCharacters()) {
            uzel.text += x.text();
        }
    }
}

Vysledek<Uzel> strom(const QByteArray& xml)
{
    QXmlStreamReader x(xml);
    Uzel koren;
    // Skips the prolog, comments and processing instructions up to the first start element, which
    // becomes the root.
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::StartElement) {
    }
    if (x.isStartElement())
        cti_uzel(x, koren);
    // x.name() is the local name, so the root is accepted as Invoice whatever namespace prefix it
    // has.
    if (x.hasError() || koren.nazev != QLatin1String("Invoice"))
        return Chyba{QStringLiteral("Soubor není čitelná faktura ISDOC: ") + x.errorString()};
    return koren;
}

// ---- The invoice ----

QDate datum(const QString& text)
{
    // Only the first ten characters, the YYYY-MM-DD part, are parsed, so a value carrying a time
    // or zone still yields its date. Anything unparsable gives an invalid QDate.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

bool je_pravda(const QString& text)
{
    // Accepts the two true spellings of an XML Schema boolean; "false", "0" and an absent element
    // all give false.
    return text == QLatin1String("true") || text == QLatin1String("1");
}

// The standard's document types as our kinds of invoice: a credit note "Dobropis", a debit
// note a corrective tax document, a proforma "Zálohová faktura", an invoice of a supplier
// without VAT a plain "Faktura", all else a tax document.
int typ_dokladu(int typ_isdoc, bool platce)
{
    // A missing or non-numeric DocumentType reads as 0 and, like type 1, takes the default branch.
    switch (typ_isdoc) {
    case 2:
        return 5;
    case 3:
        return 3;
    case 4:
        return 1;
    default:
        return platce ? 0 : 2;
    }
}

// A Czech IBAN holds the bank code and the account: "CZ65 0800 000019 2000145399".
std::pair<QString, QString> ucet_z_ibanu(QString iban)
{
    // Traced on "CZ65 0800 000019 2000145399": without spaces it is 24 characters, so the bank
    // code is characters 4–7, "0800". The prefix "000019" becomes 19 and the number "2000145399"
    // stays whole, giving "19-2000145399". A zero prefix is left out. Any other shape gives two
    // empty strings.
    iban.remove(QLatin1Char(' '));
    if (!iban.startsWith(QLatin1String("CZ")) || iban.size() != 24 || jen_cislice(iban.mid(2)).size() != 22)
        return {};
    const QString predcisli = QString::number(iban.mid(8, 6).toLongLong());
    const QString cislo = QString::number(iban.mid(14, 10).toLongLong());
    return {predcisli == QLatin1String("0") ? cislo : predcisli + QLatin1Char('-') + cislo, iban.mid(4, 4)};
}

DodavatelIsdoc dodavatel(const Uzel& strana)
{
    DodavatelIsdoc d;
    const QString ic = strana[QStringLiteral("PartyIdentification/ID")];
    // Only a Czech company number goes to the IČO column; a foreign one stays in the name.
    if (!ic.isEmpty() && ic.size() <= 8 && jen_cislice(ic) == ic)
        d.ic = ic.rightJustified(8, QLatin1Char('0'));
    d.nazev = strana[QStringLiteral("PartyName/Name")];
    const QString ulice = strana[QStringLiteral("PostalAddress/StreetName")];
    const QString cislo_domu = strana[QStringLiteral("PostalAddress/BuildingNumber")];
    // The building number is appended to the street only when the file gives one. When the street
    // is empty the trim leaves just the number.
    d.ulice = cislo_domu.isEmpty() ? ulice : (ulice + QLatin1Char(' ') + cislo_domu).trimmed();
    d.obec = strana[QStringLiteral("PostalAddress/CityName")];
    d.psc = strana[QStringLiteral("PostalAddress/PostalZone")];
    // The first tax scheme fills the DIČ. A later scheme replaces it only when its TaxScheme is
    // VAT, so the last VAT scheme wins over any other kind.
    for (const Uzel* dan : strana.vsechny(QStringLiteral("PartyTaxScheme")))
        if (d.dic.isEmpty() || (*dan)[QStringLiteral("TaxScheme")] == QLatin1String("VAT"))
            d.dic = (*dan)[QStringLiteral("CompanyID")];
    d.kontakt = strana[QStringLiteral("Contact/Name")];
    return d;
}

// Percent of the reverse-charge VAT summaries: lines at such a rate with no VAT are reverse
// charge even where the line itself does not say so.
QList<double> sazby_pdp(const Uzel& faktura)
{
    QList<double> sazby;
    // sazby_pdp's result goes to polozka, which treats a zero-VAT line at one of these rates as
    // reverse charge.
    if (const Uzel* dane = faktura.dite(QStringLiteral("TaxTotal")))
        for (const Uzel* s : dane->vsechny(QStringLiteral("TaxSubTotal")))
            if (je_pravda((*s)[QStringLiteral("TaxCategory/LocalReverseChargeFlag")]))
                sazby << s->cislo(QStringLiteral("TaxCategory/Percent"));
    return sazby;
}

PolozkaDokladu polozka(const Uzel& r, int poradi, bool platce, const QList<double>& pdp)
{
    PolozkaDokladu p;
    p.nazev = r[QStringLiteral("Item/Description")];
    // poradi counts from 1, so the third line without a description becomes "Položka 3".
    if (p.nazev.isEmpty())
        p.nazev = QStringLiteral("Položka %1").arg(poradi);
    p.kod = r[QStringLiteral("Item/SellersItemIdentification/ID")];
    p.poznamka = r[QStringLiteral("Note")];
    const double zaklad = r.cislo(QStringLiteral("LineExtensionAmount"));
    const double dph = r.cislo(QStringLiteral("LineExtensionTaxAmount"));
    const double vcetne = r.ma(QStringLiteral("LineExtensionAmountTaxInclusive"))
                              ? r.cislo(QStringLiteral("LineExtensionAmountTaxInclusive"))
                              : zaklad + dph;
    // A supplier that is not a VAT payer gives every line rate 0. A payer's line counts as taxed
    // unless it says VATApplicable is false, and an absent flag counts as taxed.
    const bool s_dani = platce && !(r[QStringLiteral("ClassifiedTaxCategory/VATApplicable")] == QLatin1String("false"));
    p.sazbadph = s_dani ? r.cislo(QStringLiteral("ClassifiedTaxCategory/Percent")) : 0;
    // A line becomes reverse charge only when it has a non-zero rate, VAT that rounds to 0 haléř
    // and a base that does not. It also needs its own LocalReverseCharge element or a rate found
    // among the reverse-charge summaries.
    if (p.sazbadph != 0 && zaokrouhli_na_halere(dph) == 0 && zaokrouhli_na_halere(zaklad) != 0
        && (r.ma(QStringLiteral("ClassifiedTaxCategory/LocalReverseCharge")) || pdp.contains(p.sazbadph)))
        p.typ = polozka_pdp;
    // VATCalculationMethod 1 makes the price include VAT, except on reverse-charge lines, which
    // are always priced without VAT.
    p.typ_ceny = p.typ != polozka_pdp && r[QStringLiteral("ClassifiedTaxCategory/VATCalculationMethod")] == QLatin1String("1")
                     ? cena_vcetne_dph
                     : cena_bez_dph;
    if (const Uzel* mnozstvi = r.dite(QStringLiteral("InvoicedQuantity"))) {
        p.mnozstvi = mnozstvi->text.trimmed().toDouble();
        p.mj = mnozstvi->atributy.value(QStringLiteral("unitCode")).trimmed();
    }
    // A missing or zero quantity becomes 1, which also keeps the division below from dividing by
    // zero.
    if (p.mnozstvi == 0)
        p.mnozstvi = 1;
    const QString cena = p.typ_ceny == cena_vcetne_dph ? QStringLiteral("UnitPriceTaxInclusive") : QStringLiteral("UnitPrice");
    // Without an explicit unit price, the line amount is divided by the quantity. A base of 1000
    // with quantity 4 gives 250.
    p.jedn_cena = r.ma(cena) ? r.cislo(cena) : (p.typ_ceny == cena_vcetne_dph ? vcetne : zaklad) / p.mnozstvi;
    // spocitej_polozku computes the line from quantity and price first. The checks below then
    // compare the result with the file at haléř precision; for example, 3 × 33.33 = 99.99 against
    // the file's 100.00 makes the base 100.00.
    spocitej_polozku(p);
    // The supplier's line is what he bills: where our computation of it differs (his discount,
    // his rounding), his amounts are taken as typed over ours.
    if (p.typ_ceny == cena_vcetne_dph) {
        if (zaokrouhli_na_halere(p.vcetne) != zaokrouhli_na_halere(vcetne))
            zadej_vcetne(p, vcetne);
    } else if (zaokrouhli_na_halere(p.zaklad) != zaokrouhli_na_halere(zaklad)) {
        zadej_zaklad(p, zaklad);
    }
    // Reverse-charge lines are left out of this check, since the file states 0 VAT for them.
    if (p.typ != polozka_pdp && zaokrouhli_na_halere(p.dph) != zaokrouhli_na_halere(dph))
        zadej_dph(p, dph);
    return p;
}

// The first payment still to be made that gives each detail: method, due date, account,
// symbols. A payment naming its own document (a cash receipt) was made already.
void platba(const Uzel& koren, FakturaPrijata& f, DodavatelIsdoc& d)
{
    // Without a PaymentMeans element nothing is set, and precti_isdoc falls back to its own due
    // date.
    const Uzel* platby = koren.dite(QStringLiteral("PaymentMeans"));
    if (!platby)
        return;
    bool zpusob = false;
    for (const Uzel* p : platby->vsechny(QStringLiteral("Payment"))) {
        const Uzel* u = p->dite(QStringLiteral("Details"));
        // A payment that has Details with a DocumentID is passed over completely, including its
        // method code.
        if (u && u->ma(QStringLiteral("DocumentID")))
            continue;
        // The method comes from the first qualifying payment, even one without Details.
        if (!zpusob) {
            f.zpusob_uhrady = zpusob_uhrady_isdoc((*p)[QStringLiteral("PaymentMeansCode")].toInt());
            zpusob = true;
        }
        if (!u)
            continue;
        // d_sp was cleared by precti_isdoc, so an empty value here means no earlier payment gave a
        // valid due date.
        if (const QDate splatnost = datum((*u)[QStringLiteral("PaymentDueDate")]); splatnost.isValid() && f.d_sp == QDate())
            f.d_sp = splatnost;
        // Once any payment has given an account, later ones do not replace it. A payment whose
        // account and IBAN both come out empty leaves the slot open for the next payment.
        if (d.banka_ucet.isEmpty()) {
            QString ucet = (*u)[QStringLiteral("ID")];
            QString kod = (*u)[QStringLiteral("BankCode")];
            // An ID written as "123456/0800" is split at the slash. An explicit BankCode is kept
            // in preference to the part after the slash.
            if (const qsizetype lomitko = ucet.indexOf(QLatin1Char('/')); lomitko >= 0) {
                if (kod.isEmpty())
                    kod = ucet.mid(lomitko + 1).trimmed();
                ucet = ucet.left(lomitko).trimmed();
            }
            // The IBAN is read only when no local account number was given.
            if (ucet.isEmpty())
                std::tie(ucet, kod) = ucet_z_ibanu((*u)[QStringLiteral("IBAN")]);
            d.banka_ucet = ucet;
            d.banka_kod = kod;
        }
        // Only the digits of the symbol are kept, at most ten of them, so "VS 2024/0017" gives
        // 20240017. A symbol without digits leaves 0, and a later payment may then fill it.
        if (f.vs == 0)
            f.vs = jen_cislice((*u)[QStringLiteral("VariableSymbol")]).left(10).toLongLong();
        // Unlike the other symbols, the constant symbol is overwritten by each later payment that
        // has a non-empty one.
        if (const QString ks = (*u)[QStringLiteral("ConstantSymbol")]; !ks.isEmpty())
            f.ks = ks;
        if (f.ss.isEmpty())
            f.ss = (*u)[QStringLiteral("SpecificSymbol")];
    }
}

// The text cut to the column's width, with a note of what was cut.
void zkrat(QString& text, const QMap<QString, int>& delky, const QString& sloupec, const QString& co,
           QStringList& upozorneni)
{
    // A column missing from the width map has width 0 and is never cut. The warning quotes the
    // text as it will be stored.
    const int delka = delky.value(sloupec);
    if (delka <= 0 || text.size() <= delka)
        return;
    upozorneni << QStringLiteral("%1 je delší než %2 znaků, zkracuje se na „%3“.").arg(co).arg(delka).arg(text.left(delka));
    text = text.left(delka);
}

// The supplier's partner ID: by IČO, or by the exact name when the file gives none; 0 when
// the address book has no such partner.
Vysledek<int> najdi_dodavatele(const QSqlDatabase& db, const DodavatelIsdoc& d)
{
    QSqlQuery dotaz(db);
    // With no IČO, the match is on the exact company name. Among several matching partners, the
    // one with the lowest CISLO, then the lowest ID, is used.
    dotaz.prepare(d.ic.isEmpty() ? QStringLiteral("SELECT ID FROM ADRESY WHERE FIRMA = ? ORDER BY CISLO, ID")
                                 : QStringLiteral("SELECT ID FROM ADRESY WHERE IC = ? ORDER BY CISLO, ID"));
    dotaz.addBindValue(d.ic.isEmpty() ? d.nazev : d.ic);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    return dotaz.next() ? dotaz.value(0).toInt() : 0;
}

Vysledek<int> pridej_dodavatele(const QSqlDatabase& db, const DodavatelIsdoc& d)
{
    ZKUS_PRIRAD(const int cislo, dalsi_cislo_adresy(db));
    // Empty texts are stored as a typed string NULL rather than an empty string; the company name
    // is stored as it is.
    const auto prazdne_null = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
    return vloz_zaznam(db, QStringLiteral("ADRESY"),
                       {{QStringLiteral("CISLO"), cislo},
                        {QStringLiteral("FIRMA"), d.nazev},
                        {QStringLiteral("KONTAKT"), prazdne_null(d.kontakt)},
                        {QStringLiteral("ULICE"), prazdne_null(d.ulice)},
                        {QStringLiteral("OBEC"), prazdne_null(d.obec)},
                        {QStringLiteral("PSC"), prazdne_null(d.psc)},
                        {QStringLiteral("IC"), prazdne_null(d.ic)},
                        {QStringLiteral("DIC"), prazdne_null(d.dic)},
                        {QStringLiteral("BANKA_UCET"), prazdne_null(d.banka_ucet)},
                        {QStringLiteral("BANKA_KOD"), prazdne_null(d.banka_kod)}});
}

// The invoice of the same supplier under the same number, already in the books.
Vysledek<QString> uz_ulozena(const QSqlDatabase& db, const FakturaPrijata& f)
{
    QSqlQuery dotaz(db);
    // A supplier is identified the same way as in najdi_dodavatele, by IČO, or by name when there
    // is no IČO. An empty result means no such invoice is stored.
    dotaz.prepare(f.adr_ico.isEmpty() ? QStringLiteral("SELECT DOKLAD FROM FAP WHERE CFA = ? AND ADR_NAZEV = ?")
                                      : QStringLiteral("SELECT DOKLAD FROM FAP WHERE CFA = ? AND ADR_ICO = ?"));
    dotaz.addBindValue(f.cfa);
    dotaz.addBindValue(f.adr_ico.isEmpty() ? f.adr_nazev : f.adr_ico);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    return dotaz.next() ? dotaz.value(0).toString() : QString();
}

} // namespace

Vysledek<QByteArray> obsah_isdoc(const QByteArray& soubor)
{
    // Bytes that do not start with a ZIP signature are returned untouched as the XML.
    if (je_zip(soubor))
        return isdoc_ze_zipu(soubor);
    return soubor;
}

Vysledek<QByteArray> nacti_soubor_isdoc(const QString& cesta)
{
    QFile soubor(cesta);
    // Existence is tested separately only so that a missing file and an unreadable one get
    // different messages.
    if (!soubor.exists())
        return Chyba{QStringLiteral("Soubor %1 neexistuje.").arg(cesta)};
    if (!soubor.open(QIODevice::ReadOnly))
        return Chyba{QStringLiteral("Soubor %1 nelze otevřít (chybí oprávnění ke čtení, nebo to není soubor).").arg(cesta)};
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (soubor.size() > nejvetsi_obsah)
        return Chyba{QStringLiteral("Soubor %1 je příliš velký na e-fakturu.").arg(cesta)};
    return obsah_isdoc(soubor.readAll());
}

Vysledek<FakturaIsdoc> precti_isdoc(const QByteArray& xml, const NastaveniFaktur& nastaveni, int kniha,
                                    const QDate& prijato)
{
    // The schema check comes before the tree is built. The code below relies on it when it
    // dereferences required elements without a null check.
    ZKUS(over_isdoc(xml));
    ZKUS_PRIRAD(const Uzel koren, strom(xml));
    // Only invoices in crowns are taken; every other currency is refused with its code.
    const QString mena = koren[QStringLiteral("LocalCurrencyCode")];
    if (mena != QLatin1String("CZK"))
        return Chyba{QStringLiteral("Faktura je vystavena v měně %1; přijaté faktury se vedou v korunách.").arg(mena)};

    FakturaIsdoc import;
    FakturaPrijata& f = import.faktura;
    // The defaults come from nova_faktura_prijata, but its due date is cleared so platba can tell
    // whether the file gave one.
    f = nova_faktura_prijata(nastaveni, kniha, prijato, QString());
    f.d_sp = QDate();
    const bool platce = je_pravda(koren[QStringLiteral("VATApplicable")]);
    f.cfa = koren[QStringLiteral("ID")];
    // The document type is mapped with the payer flag, because the kind chosen for a plain invoice
    // depends on it.
    f.typ_dokladu = typ_dokladu(koren[QStringLiteral("DocumentType")].toInt(), platce);
    import.vystaveno = datum(koren[QStringLiteral("IssueDate")]);
    const QDate plneni = datum(koren[QStringLiteral("TaxPointDate")]);
    // Without a taxable supply date, the issue date is used.
    f.d_pl = plneni.isValid() ? plneni : import.vystaveno;
    f.interni_poznamka = QStringLiteral("E-faktura ISDOC vystavená dodavatelem %1.")
                             .arg(import.vystaveno.toString(QStringLiteral("d.M.yyyy")));
    // Only the first line of the note becomes the invoice subject.
    f.poznamka = koren[QStringLiteral("Note")].section(QLatin1Char('\n'), 0, 0).trimmed();

    import.dodavatel = dodavatel(*koren.dite(QStringLiteral("AccountingSupplierParty/Party")));
    const DodavatelIsdoc& d = import.dodavatel;
    f.adr_nazev = d.nazev;
    f.adr_kontakt = d.kontakt;
    f.adr_ulice = d.ulice;
    f.adr_mesto = d.obec;
    f.adr_psc = d.psc;
    f.adr_ico = d.ic;
    f.adr_dic = d.dic;
    platba(koren, f, import.dodavatel);
    // With no due date in the file, the invoice is due ten days after receipt.
    if (!f.d_sp.isValid())
        f.d_sp = prijato.addDays(10);
    f.ban_ucet = d.banka_ucet;
    f.ban_kod = d.banka_kod;
    // Without a variable symbol in any payment, vs_z_cisla derives one from the supplier's invoice
    // number.
    if (f.vs == 0)
        f.vs = vs_z_cisla(f.cfa);

    // The reverse-charge rates are gathered once, before the lines are read, because each line is
    // judged against them.
    const QList<double> pdp = sazby_pdp(koren);
    int poradi = 0;
    for (const Uzel* r : koren.dite(QStringLiteral("InvoiceLines"))->vsechny(QStringLiteral("InvoiceLine")))
        f.polozky << polozka(*r, ++poradi, platce, pdp);

    SouctyIsdoc& s = import.soucty_souboru;
    // The file's own totals are kept apart from the recomputed invoice so that rozdily_souctu can
    // compare the two.
    s.zaklad = koren.cislo(QStringLiteral("LegalMonetaryTotal/TaxExclusiveAmount"));
    s.vcetne = koren.cislo(QStringLiteral("LegalMonetaryTotal/TaxInclusiveAmount"));
    // The total's own VAT is what is left after taxed deposits; the summaries hold all of it.
    for (const Uzel* souhrn : koren.dite(QStringLiteral("TaxTotal"))->vsechny(QStringLiteral("TaxSubTotal")))
        s.dph += souhrn->cislo(QStringLiteral("TaxAmount"));
    s.k_uhrade = koren.cislo(QStringLiteral("LegalMonetaryTotal/PayableAmount"));
    s.zaokrouhleni = koren.cislo(QStringLiteral("LegalMonetaryTotal/PayableRoundingAmount"));
    // A non-zero payable rounding becomes an extra item with quantity 1 and the rounding as its
    // price. The recomputed total then includes it, and rozdily_souctu takes it back out.
    if (zaokrouhli_na_halere(s.zaokrouhleni) != 0) {
        PolozkaDokladu z;
        z.nazev = QStringLiteral("Zaokrouhlení");
        z.mnozstvi = 1;
        z.jedn_cena = s.zaokrouhleni;
        spocitej_polozku(z);
        f.polozky << z;
    }

    // When prepocitej_fakturu reports items at rates outside the company's three rates, the
    // invoice is refused. The message lists those items and the company's rates.
    prepocitej_fakturu(f);
    if (!f.soucty.mimo_sazby.isEmpty())
        return Chyba{zpravy_mimo_sazby(f.polozky, f.soucty).join(QLatin1Char('\n'))
                     + QStringLiteral("\nSazby DPH firmy jsou %1 %, %2 % a %3 %; fakturu nelze převzít.")
                           .arg(text_sazby(f.sazby.s1), text_sazby(f.sazby.s2), text_sazby(f.sazby.s3))};
    // A freshly imported invoice is wholly unpaid.
    f.zbyva_uhradit = f.soucty.celkem;
    return import;
}

// Returns one message per total that differs at haléř precision; when all agree the list is empty.
// The base and the VAT-inclusive total are compared without the rounding item, while the payable
// amount is compared with the recomputed CELKEM as it stands.
QStringList rozdily_souctu(const FakturaIsdoc& import)
{
    const SouctyIsdoc& s = import.soucty_souboru;
    const TRekapitulace& r = import.faktura.soucty.rekapitulace;
    // The rounding item is ours, not the supplier's line: his totals are compared without it.
    const struct {
        const char16_t* co;
        double v_souboru;
        double spocteno;
    } soucty[] = {
        {u"Základ daně", s.zaklad, r.zaklad[4] - s.zaokrouhleni},
        {u"DPH", s.dph, r.dph[4]},
        {u"Celkem s DPH", s.vcetne, r.vcetne[4] - s.zaokrouhleni},
        {u"K úhradě", s.k_uhrade, import.faktura.soucty.celkem},
    };
    QStringList rozdily;
    for (const auto& c : soucty)
        if (zaokrouhli_na_halere(c.v_souboru) != zaokrouhli_na_halere(c.spocteno))
            rozdily << QStringLiteral("%1: v souboru %2 Kč, spočteno %3 Kč.")
                           .arg(QString::fromUtf16(c.co), format_castka(c.v_souboru), format_castka(c.spocteno));
    return rozdily;
}

// The settings and the column widths of the FAP, FAPPOL and ADRESY tables are read once. The
// result is then passed to every priprav_import_isdoc call.
Vysledek<PravidlaImportu> nacti_pravidla_importu(const QSqlDatabase& db, const DatovyPaket& definice)
{
    SpolecneCteni cteni(db);
    PravidlaImportu p;
    ZKUS_PRIRAD(p.nastaveni, nacti_nastaveni_faktur_prijatych(db, definice));
    ZKUS_PRIRAD(p.delky_faktury, delky_sloupcu(db, QStringLiteral("FAP")));
    ZKUS_PRIRAD(p.delky_polozek, delky_sloupcu(db, QStringLiteral("FAPPOL")));
    ZKUS_PRIRAD(p.delky_adresy, delky_sloupcu(db, QStringLiteral("ADRESY")));
    return p;
}

// Reads, parses and checks the file, then fits its texts to the column widths. Every cut is
// reported in upozorneni, and nothing is written to the database.
Vysledek<FakturaIsdoc> priprav_import_isdoc(const PravidlaImportu& pravidla, const QString& cesta, int kniha,
                                            const QDate& prijato)
{
    ZKUS_PRIRAD(const QByteArray xml, nacti_soubor_isdoc(cesta));
    ZKUS_PRIRAD(FakturaIsdoc import, precti_isdoc(xml, pravidla.nastaveni, kniha, prijato));
    const QMap<QString, int>& fap = pravidla.delky_faktury;
    const QMap<QString, int>& pol = pravidla.delky_polozek;
    const QMap<QString, int>& adr = pravidla.delky_adresy;
    FakturaPrijata& f = import.faktura;
    // An over-long supplier invoice number is refused rather than cut, because uz_ulozena finds
    // duplicates by that number.
    if (const int delka = fap.value(QStringLiteral("CFA")); delka > 0 && f.cfa.size() > delka)
        return Chyba{QStringLiteral("Číslo faktury dodavatele „%1“ je delší než %2 znaků.").arg(f.cfa).arg(delka)};
    QStringList& u = import.upozorneni;
    zkrat(f.adr_nazev, fap, QStringLiteral("ADR_NAZEV"), QStringLiteral("Název dodavatele"), u);
    zkrat(f.adr_kontakt, fap, QStringLiteral("ADR_KONTAKT"), QStringLiteral("Kontakt dodavatele"), u);
    zkrat(f.adr_ulice, fap, QStringLiteral("ADR_ULICE"), QStringLiteral("Ulice dodavatele"), u);
    zkrat(f.adr_mesto, fap, QStringLiteral("ADR_MESTO"), QStringLiteral("Obec dodavatele"), u);
    zkrat(f.adr_psc, fap, QStringLiteral("ADR_PSC"), QStringLiteral("PSČ dodavatele"), u);
    zkrat(f.adr_dic, fap, QStringLiteral("ADR_DIC"), QStringLiteral("DIČ dodavatele"), u);
    zkrat(f.ban_ucet, fap, QStringLiteral("BAN_UCET"), QStringLiteral("Účet dodavatele"), u);
    zkrat(f.ss, fap, QStringLiteral("SS"), QStringLiteral("Specifický symbol"), u);
    zkrat(f.ks, fap, QStringLiteral("KS"), QStringLiteral("Konstantní symbol"), u);
    zkrat(f.poznamka, fap, QStringLiteral("POZNAMKA"), QStringLiteral("Předmět faktury"), u);
    for (qsizetype i = 0; i < f.polozky.size(); ++i) {
        PolozkaDokladu& p = f.polozky[i];
        const QString co = QStringLiteral("Položka %1: ").arg(i + 1);
        zkrat(p.nazev, pol, QStringLiteral("NAZEV"), co + QStringLiteral("název"), u);
        zkrat(p.kod, pol, QStringLiteral("KOD"), co + QStringLiteral("kód"), u);
        zkrat(p.mj, pol, QStringLiteral("MJ"), co + QStringLiteral("jednotka"), u);
        zkrat(p.poznamka, pol, QStringLiteral("POZNAMKA"), co + QStringLiteral("poznámka"), u);
    }
    DodavatelIsdoc& d = import.dodavatel;
    QStringList stejne; // the card gets what the invoice got; it is said once
    zkrat(d.nazev, adr, QStringLiteral("FIRMA"), QStringLiteral("Název dodavatele"), stejne);
    zkrat(d.kontakt, adr, QStringLiteral("KONTAKT"), QStringLiteral("Kontakt dodavatele"), stejne);
    zkrat(d.ulice, adr, QStringLiteral("ULICE"), QStringLiteral("Ulice dodavatele"), stejne);
    zkrat(d.obec, adr, QStringLiteral("OBEC"), QStringLiteral("Obec dodavatele"), stejne);
    zkrat(d.psc, adr, QStringLiteral("PSC"), QStringLiteral("PSČ dodavatele"), stejne);
    zkrat(d.dic, adr, QStringLiteral("DIC"), QStringLiteral("DIČ dodavatele"), stejne);
    zkrat(d.banka_ucet, adr, QStringLiteral("BANKA_UCET"), QStringLiteral("Účet dodavatele"), stejne);
    // The card's warnings are added only when their text differs from one already given for the
    // invoice. The same cut on both is therefore reported once.
    for (const QString& z : stejne)
        if (!u.contains(z))
            u << z;
    // A bank code longer than four characters drops the account from both the invoice and the
    // card. The message quotes the invoice's code.
    if (f.ban_kod.size() > 4 || d.banka_kod.size() > 4) {
        u << QStringLiteral("Kód banky „%1“ nemá čtyři číslice, účet dodavatele se nepřebírá.").arg(f.ban_kod);
        f.ban_ucet.clear();
        f.ban_kod.clear();
        d.banka_ucet.clear();
        d.banka_kod.clear();
    }
    return import;
}

// Inside one transaction this function checks for a duplicate, finds or creates the supplier's
// card, stores its id in the invoice and saves the invoice. It confirms only at the end, so any
// earlier return leaves the transaction unconfirmed.
Vysledek<int> uloz_import_isdoc(QSqlDatabase& db, FakturaIsdoc& import, int ucetni_rok, const QDate& ucetni_datum)
{
    FakturaPrijata& f = import.faktura;
    Transakce transakce(db);
    ZKUS_PRIRAD(const QString ulozena, uz_ulozena(db, f));
    if (!ulozena.isEmpty())
        return Chyba{QStringLiteral("Faktura %1 dodavatele %2 už je v přijatých fakturách jako doklad %3.")
                         .arg(f.cfa, f.adr_nazev, ulozena)};
    // A partner that is not found (id 0) is created from the possibly cut card data.
    ZKUS_PRIRAD(int id_adr, najdi_dodavatele(db, import.dodavatel));
    if (id_adr == 0) {
        ZKUS_PRIRAD(id_adr, pridej_dodavatele(db, import.dodavatel));
    }
    f.id_adr = id_adr;
    ZKUS_PRIRAD(const int id, uloz_novou_fakturu(db, f, ucetni_rok, ucetni_datum));
    ZKUS(transakce.potvrd());
    return id;
}

Vysledek<QList<int>> uloz_importy_isdoc(QSqlDatabase& db, QList<FakturaIsdoc>& importy, int ucetni_rok,
                                        const QDate& ucetni_datum)
{
    // The invoices are saved in list order, each through uloz_import_isdoc, under an outer
    // transaction that is confirmed only after all of them have been saved. The first failure
    // stops the loop and names that invoice; on success the ids follow the order of importy.
    Transakce transakce(db);
    QList<int> id;
    for (FakturaIsdoc& import : importy) {
        const auto ulozena = uloz_import_isdoc(db, import, ucetni_rok, ucetni_datum);
        if (!ulozena)
            return Chyba{QStringLiteral("Faktura %1 dodavatele %2: %3")
                             .arg(import.faktura.cfa, import.faktura.adr_nazev, ulozena.chyba())};
        id << *ulozena;
    }
    ZKUS(transakce.potvrd());
    return id;
}
