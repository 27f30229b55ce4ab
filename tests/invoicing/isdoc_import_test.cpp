// A supplier's e-invoice read as a received invoice, without a database: our own export read
// back keeps items, rates and totals (also packed as .isdocx), the standard's reference invoice
// is read as its text says, and every file that is no valid ISDOC invoice gives a clear message.
#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "invoicing/isdoc_import.h"
#include "invoicing/udaje_firmy.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

#include <QFile>

#include <zlib.h>

namespace {

// Sample files are read from the tests/data/isdoc folder under the path that TARVEL_ZDROJE expands
// to.
const QString data = QStringLiteral(TARVEL_ZDROJE "/tests/data/isdoc/");
// The day the invoice is taken in. The import stores it as the received invoice's d_vy, and the
// file's own issue date comes back separately as vystaveno. The first test checks both.
const QDate prijato(2024, 3, 20);

// This uses EXPECT rather than ASSERT. A missing file fails the test, but the function still
// returns empty bytes, so the case goes on and the import sees empty input.
QByteArray soubor(const QString& nazev)
{
    QFile f(data + nazev);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazev.toStdString();
    return f.readAll();
}

// Settings for a company that pays VAT. The rates passed here are the ones an imported line may
// carry, so a file at another rate is refused, as the 15 % case shows.
NastaveniFaktur nastaveni(SazbyDph sazby = {21, 12, 12})
{
    NastaveniFaktur n;
    n.platce_dph = true;
    n.sazby = sazby;
    return n;
}

// Builds one item and lets spocitej_polozku derive its base, VAT and total with VAT. The code is
// built from the rate, e.g. rate 21 gives "K-21" and rate 0 gives "K-0", so each item has a code
// to compare after the round trip.
PolozkaDokladu polozka(const char* nazev, double sazba, double mnozstvi, double cena, int typ_ceny = cena_bez_dph,
                       int typ = polozka_normalni, double sleva = 0)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.kod = QStringLiteral("K-") + QString::number(int(sazba));
    p.mnozstvi = mnozstvi;
    p.mj = QStringLiteral("hodin");
    p.jedn_cena = cena;
    p.typ_ceny = typ_ceny;
    p.sazbadph = sazba;
    p.sleva = sleva;
    p.typ = typ;
    // This call must stay last, because the derived amounts use every field set above it.
    spocitej_polozku(p);
    return p;
}

UdajeFirmy dodavatel()
{
    UdajeFirmy f;
    f.nazev1 = QStringLiteral("Stavby Novák s.r.o.");
    f.ulice = QStringLiteral("Tyršova 415");
    f.obec = QStringLiteral("Benešov");
    f.psc = QStringLiteral("25601");
    f.ic = QStringLiteral("25678906");
    f.dic = QStringLiteral("CZ25678906");
    f.platce_dph = true;
    return f;
}

// Items at every rate and price kind, a discount that leaves the unit price uneven, a
// reverse-charge item, and a total rounded to crowns.
FakturaVydana vydana()
{
    FakturaVydana f;
    f.cfa = QStringLiteral("FV2024/0012");
    f.vs = 20240012;
    f.ks = QStringLiteral("0308");
    f.ss = QStringLiteral("77");
    f.ban_ucet = QStringLiteral("19-123456789");
    f.ban_kod = QStringLiteral("0800");
    f.d_vy = QDate(2024, 3, 15);
    f.d_pl = QDate(2024, 3, 14);
    f.d_sp = QDate(2024, 3, 29);
    f.zpusob_uhrady = QStringLiteral("Převodem");
    f.adr_nazev = QStringLiteral("Odběratel a.s.");
    f.adr_ico = QStringLiteral("12345679");
    f.sazby = SazbyDph{21, 12, 12};
    // The first item is 3 × 100 less 10 %, a 270.00 base at 21 %. The 12 % item's 1234.56 is a
    // price with VAT. "Materiál" is 0.333 × 99.99 = 33.29667 before any rounding, which leaves
    // fractions of a haléř for the totals to handle.
    f.polozky = {polozka("Oprava střechy", 21, 3, 100, cena_bez_dph, polozka_normalni, 10),
                 polozka("Projekt", 12, 1, 1234.56, cena_vcetne_dph),
                 polozka("Kolky", 0, 2, 50),
                 polozka("Montáž", 21, 7, 333.33, cena_bez_dph, polozka_pdp),
                 polozka("Materiál", 12, 0.333, 99.99)};
    f.polozky[0].poznamka = QStringLiteral("práce na místě");
    // Mode 1 rounds the total. The first test expects a non-zero rounding here, which comes back
    // from the file as an extra item.
    prepocitej_fakturu(f, 1);
    return f;
}

QByteArray export_vydane(const FakturaVydana& f)
{
    // The invoice is exported with the fixed supplier from dodavatel(), whose name, IČ and street
    // the import must return as the counterparty. On failure the message is reported and an empty
    // array is returned, so later steps fail on the empty file instead of reading the error.
    const auto xml = isdoc_faktury(f, dodavatel());
    EXPECT_TRUE(xml.ok()) << xml.chyba().toStdString();
    return xml.ok() ? *xml : QByteArray();
}

// An .isdocx as archivers write it: a manifest beside the invoice, each entry stored or deflated.
QByteArray zip(const QList<std::pair<QString, QByteArray>>& soubory, bool komprimovat)
{
    // Multi-byte fields are written little-endian. u16 writes the low byte first and u32 the low
    // half first, so 0x0102 becomes the bytes 02 01.
    const auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    QByteArray archiv, adresar;
    for (const auto& [jmeno, obsah] : soubory) {
        QByteArray zabaleno = obsah;
        if (komprimovat) {
            // The buffer gets compressBound plus spare room, so a single deflate call with
            // Z_FINISH can end the stream. The buffer is then cut to total_out.
            zabaleno.resize(qsizetype(compressBound(uLong(obsah.size()))) + 64);
            z_stream z{};
            // Negative window bits give raw deflate data without a zlib header or trailer, which
            // is the form a ZIP entry of method 8 holds.
            deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(obsah.constData()));
            z.avail_in = uInt(obsah.size());
            z.next_out = reinterpret_cast<Bytef*>(zabaleno.data());
            z.avail_out = uInt(zabaleno.size());
            deflate(&z, Z_FINISH);
            zabaleno.resize(qsizetype(z.total_out));
            deflateEnd(&z);
        }
        // The CRC and the second size are taken from the uncompressed content. The first size is
        // the number of bytes actually stored.
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(obsah.constData()), uInt(obsah.size()));
        const QByteArray nazev = jmeno.toUtf8();
        const quint32 pozice = quint32(archiv.size());
        // These fields are written alike into the local header and into the central directory
        // entry. They are: version needed 20, flags 0, method 8 or 0, a zero time and date, the
        // CRC, both sizes, the name length and no extra field.
        QByteArray spolecne;
        u16(spolecne, 20);
        u16(spolecne, 0);
        u16(spolecne, komprimovat ? 8 : 0);
        u32(spolecne, 0);
        u32(spolecne, crc);
        u32(spolecne, quint32(zabaleno.size()));
        u32(spolecne, quint32(obsah.size()));
        u16(spolecne, quint16(nazev.size()));
        u16(spolecne, 0);
        u32(archiv, 0x04034b50);
        archiv += spolecne + nazev + zabaleno;
        // The central entry puts its own version-made-by before the shared fields. After them come
        // the comment length, disk number and both attribute fields, all zero, then the local
        // header's offset kept in pozice.
        u32(adresar, 0x02014b50);
        u16(adresar, 20);
        adresar += spolecne;
        u16(adresar, 0);
        u16(adresar, 0);
        u16(adresar, 0);
        u32(adresar, 0);
        u32(adresar, pozice);
        adresar += nazev;
    }
    // The directory follows the data of the last entry. The end record holds disk numbers 0, the
    // entry count twice, the directory's size, its offset zacatek and an empty comment.
    const quint32 zacatek = quint32(archiv.size());
    archiv += adresar;
    u32(archiv, 0x06054b50);
    u32(archiv, 0);
    u16(archiv, quint16(soubory.size()));
    u16(archiv, quint16(soubory.size()));
    u32(archiv, quint32(adresar.size()));
    u32(archiv, zacatek);
    u16(archiv, 0);
    return archiv;
}

// Reads the bytes the way a user's file is read. obsah_isdoc yields the invoice XML from either
// plain XML or an .isdocx, and an error there ends the import with its message, as the archive
// cases of the refusal test expect. precti_isdoc then files the invoice under kniha 2 with the
// date prijato.
Vysledek<FakturaIsdoc> import_souboru(const QByteArray& obsah, SazbyDph sazby = {21, 12, 12})
{
    ZKUS_PRIRAD(const QByteArray xml, obsah_isdoc(obsah));
    return precti_isdoc(xml, nastaveni(sazby), 2, prijato);
}

} // namespace

TEST(ImportIsdoc, IssuedInvoiceComesBackWithItsItemsRatesAndTotals)
{
    const FakturaVydana f = vydana();
    const QByteArray xml = export_vydane(f);
    const QByteArray manifest = "<manifest><maindocument filename=\"faktura.isdoc\"/></manifest>";
    // The same invoice is tried three ways: bare XML, a stored archive, and a deflated archive
    // whose entry name is upper case. In each case the invoice must be found beside manifest.xml.
    const struct {
        const char* nazev;
        QByteArray obsah;
    } pripady[] = {
        {"isdoc", xml},
        {"isdocx stored", zip({{QStringLiteral("manifest.xml"), manifest}, {QStringLiteral("faktura.isdoc"), xml}}, false)},
        {"isdocx deflated", zip({{QStringLiteral("manifest.xml"), manifest}, {QStringLiteral("FAKTURA.ISDOC"), xml}}, true)},
    };
    for (const auto& pripad : pripady) {
        SCOPED_TRACE(pripad.nazev);
        const auto import = import_souboru(pripad.obsah);
        ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
        const FakturaPrijata& p = import->faktura;
        EXPECT_EQ(p.cfa, f.cfa);
        EXPECT_EQ(p.kniha, 2);
        EXPECT_EQ(p.vs, f.vs);
        EXPECT_EQ(p.ss, f.ss);
        EXPECT_EQ(p.ban_ucet, f.ban_ucet);
        EXPECT_EQ(p.ban_kod, f.ban_kod);
        // d_vy is the day of receipt, not the file's issue date; the issue date comes back
        // separately as vystaveno.
        EXPECT_EQ(p.d_vy, prijato);
        EXPECT_EQ(p.d_pl, f.d_pl);
        EXPECT_EQ(p.d_sp, f.d_sp);
        EXPECT_EQ(import->vystaveno, f.d_vy);
        // The file's supplier, taken from dodavatel(), becomes the received invoice's
        // counterparty.
        EXPECT_EQ(p.adr_nazev, QStringLiteral("Stavby Novák s.r.o."));
        EXPECT_EQ(p.adr_ico, QStringLiteral("25678906"));
        EXPECT_EQ(p.adr_ulice, QStringLiteral("Tyršova 415"));
        EXPECT_EQ(import->dodavatel.banka_ucet, f.ban_ucet);
        // The issued total was rounded to crowns: the rounding comes as an item at rate 0.
        ASSERT_EQ(p.polozky.size(), f.polozky.size() + 1);
        for (qsizetype i = 0; i < f.polozky.size(); ++i) {
            SCOPED_TRACE(i);
            // Items are compared in order, including code, unit and note, so every field exported
            // for a line must be read back into that same line.
            const PolozkaDokladu &a = f.polozky[i], &b = p.polozky[i];
            EXPECT_EQ(b.nazev, a.nazev);
            EXPECT_EQ(b.kod, a.kod);
            EXPECT_EQ(b.mj, a.mj);
            EXPECT_DOUBLE_EQ(b.mnozstvi, a.mnozstvi);
            EXPECT_DOUBLE_EQ(b.sazbadph, a.sazbadph);
            EXPECT_EQ(b.typ, a.typ);
            EXPECT_EQ(b.poznamka, a.poznamka);
            // The derived amounts must agree as doubles within a few units of the last place, e.g.
            // the 270.00 base of the discounted first item.
            EXPECT_DOUBLE_EQ(b.zaklad, a.zaklad);
            EXPECT_DOUBLE_EQ(b.dph, a.dph);
            EXPECT_DOUBLE_EQ(b.vcetne, a.vcetne);
        }
        // The extra last item holds the crown rounding, so its total with VAT equals zaokrouhleni.
        // The next check makes sure this case really has a rounding.
        EXPECT_DOUBLE_EQ(p.polozky.last().vcetne, f.soucty.zaokrouhleni);
        EXPECT_NE(f.soucty.zaokrouhleni, 0.0);
        // VAT is compared in columns 0 to 4 of the recapitulation, and the base only in columns 1
        // to 3.
        for (int sloupec = 0; sloupec <= 4; ++sloupec) {
            EXPECT_DOUBLE_EQ(p.soucty.rekapitulace.dph[sloupec], f.soucty.rekapitulace.dph[sloupec]) << sloupec;
            if (sloupec > 0 && sloupec < 4) {
                EXPECT_DOUBLE_EQ(p.soucty.rekapitulace.zaklad[sloupec], f.soucty.rekapitulace.zaklad[sloupec]) << sloupec;
            }
        }
        EXPECT_DOUBLE_EQ(p.soucty.celkem, f.soucty.celkem);
        // rozdily_souctu lists each place where the file's totals differ from those counted from
        // the read items. For our own export it must list none, and the list is printed joined
        // when it does.
        EXPECT_TRUE(rozdily_souctu(*import).isEmpty()) << rozdily_souctu(*import).join(' ').toStdString();
    }
}

TEST(ImportIsdoc, ReadsTheStandardsReferenceInvoice)
{
    // The reference invoice carries rates of 19, 9 and 5 %, so these are given as the company's
    // rates. Under the default 21/12/12 its lines would be at rates the company does not know.
    const auto import = import_souboru(soubor(QStringLiteral("adawolfa_sample.isdoc")), {19, 9, 5});
    ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
    const FakturaPrijata& f = import->faktura;
    EXPECT_EQ(f.cfa, QStringLiteral("FV-111999/2011"));
    EXPECT_EQ(f.vs, 111999);
    EXPECT_EQ(f.ss, QStringLiteral("105512"));
    // The cash payment is a record of one already made; the invoice is paid by transfer.
    EXPECT_EQ(f.zpusob_uhrady, QStringLiteral("Převodem"));
    EXPECT_EQ(f.ban_ucet, QStringLiteral("1234567890"));
    EXPECT_EQ(f.ban_kod, QStringLiteral("0800"));
    EXPECT_EQ(f.d_pl, QDate(2013, 2, 28));
    EXPECT_EQ(f.d_sp, QDate(2013, 3, 13));
    const DodavatelIsdoc& d = import->dodavatel;
    EXPECT_EQ(d.ic, QStringLiteral("25097563"));
    EXPECT_EQ(d.dic, QStringLiteral("CZ25097563"));
    EXPECT_EQ(d.nazev, QStringLiteral("ABRA Software a.s."));
    EXPECT_EQ(d.ulice, QStringLiteral("Jeremiášova 1422"));
    EXPECT_EQ(d.obec, QStringLiteral("Praha 13"));
    EXPECT_EQ(d.psc, QStringLiteral("15300"));
    EXPECT_EQ(d.kontakt, QStringLiteral("Josef Novák"));
    ASSERT_EQ(f.polozky.size(), 4); // three lines and the rounding
    EXPECT_EQ(f.polozky[0].sazbadph, 19);
    EXPECT_EQ(f.polozky[1].sazbadph, 9);
    EXPECT_EQ(f.polozky[2].sazbadph, 5);
    // Among the deposits and rounding, only the rounding of −2.51 becomes an item.
    EXPECT_DOUBLE_EQ(f.polozky[3].vcetne, -2.51);
    // Its deposits are no lines of ours, and its 5 % summary says more VAT than its line: all
    // of that is told before saving.
    EXPECT_EQ(rozdily_souctu(*import), (QStringList{QStringLiteral("DPH: v souboru 45,18 Kč, spočteno 43,93 Kč."),
                                                    QStringLiteral("Celkem s DPH: v souboru 396,58 Kč, spočteno 395,33 Kč."),
                                                    QStringLiteral("K úhradě: v souboru 0,00 Kč, spočteno 392,82 Kč.")}));
}

TEST(ImportIsdoc, RefusesWhatIsNoValidInvoiceWithAClearMessage)
{
    QByteArray zmenena_sazba = export_vydane(vydana());
    // The company knows only 21 and 12 %, so a file at 15 % must be refused with the rate named.
    // replace swaps every 12 % element, in lines and summaries alike, so the file's sums still
    // agree with each other.
    zmenena_sazba.replace("<Percent>12</Percent>", "<Percent>15</Percent>");
    QByteArray cizi_mena = export_vydane(vydana());
    // Only the currency code is changed, so the refusal can come only from the currency.
    cizi_mena.replace("<LocalCurrencyCode>CZK</LocalCurrencyCode>", "<LocalCurrencyCode>EUR</LocalCurrencyCode>");
    QByteArray poskozeny = zip({{QStringLiteral("faktura.isdoc"), export_vydane(vydana())}}, true);
    // XOR with 0x55 flips bits of the middle byte, which damages the archive without making it
    // shorter.
    poskozeny[poskozeny.size() / 2] = char(poskozeny[poskozeny.size() / 2] ^ 0x55);
    const struct {
        const char* nazev;
        QByteArray obsah;
        QString zprava;
    } pripady[] = {
        {"text", "Faktura za opravu střechy", QStringLiteral("Soubor není čitelné XML")},
        {"empty", QByteArray(), QStringLiteral("Soubor není čitelné XML")},
        {"other XML", "<?xml version=\"1.0\"?><Order xmlns=\"http://isdoc.cz/namespace/2013\"/>",
         QStringLiteral("Soubor neodpovídá schématu ISDOC 6.0.2")},
        {"required element missing", soubor(QStringLiteral("adawolfa_no-vat-applicable.isdoc")),
         QStringLiteral("Soubor neodpovídá schématu ISDOC 6.0.2: řádek")},
        {"no namespace", soubor(QStringLiteral("adawolfa_sample-no-reference.isdoc")),
         QStringLiteral("Soubor neodpovídá schématu ISDOC 6.0.2")},
        {"rate the company does not know", zmenena_sazba, QStringLiteral("má sazbu DPH 15 %")},
        {"foreign currency", cizi_mena, QStringLiteral("Faktura je vystavena v měně EUR")},
        {"archive without invoice", zip({{QStringLiteral("manifest.xml"), "<manifest/>"}}, false),
         QStringLiteral("Archiv ISDOCX neobsahuje žádný soubor .isdoc.")},
        {"damaged archive", poskozeny, QStringLiteral("Archiv ISDOCX je poškozený")},
        {"cut archive", poskozeny.left(40), QStringLiteral("Archiv ISDOCX je poškozený nebo neúplný.")},
    };
    for (const auto& pripad : pripady) {
        SCOPED_TRACE(pripad.nazev);
        const auto import = import_souboru(pripad.obsah);
        ASSERT_FALSE(import.ok());
        // Some messages carry details after a fixed beginning, such as a line number or the rate,
        // so each case holds only a part of its message.
        EXPECT_TRUE(import.chyba().startsWith(pripad.zprava) || import.chyba().contains(pripad.zprava))
            << import.chyba().toStdString();
    }
}

TEST(ImportIsdoc, TellsWhereTheFilesTotalsDifferFromTheItems)
{
    // The invoice's total with VAT made wrong.
    QByteArray xml = export_vydane(vydana());
    // The last TaxInclusiveAmount before the closing LegalMonetaryTotal is the invoice's own
    // total. The summaries' amounts of the same name come earlier in the file.
    const qsizetype konec = xml.indexOf("</LegalMonetaryTotal>");
    // sizeof counts the terminating zero, so subtracting one lands just after the opening tag. The
    // text up to the next '<' is then replaced by 1.00.
    const qsizetype zacatek = xml.lastIndexOf("<TaxInclusiveAmount>", konec) + qsizetype(sizeof("<TaxInclusiveAmount>") - 1);
    xml.replace(zacatek, xml.indexOf('<', zacatek) - zacatek, "1.00");
    const auto import = import_souboru(xml);
    ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
    const FakturaVydana f = vydana();
    // Only the total with VAT is reported. The expected computed value is celkem less
    // zaokrouhleni, formatted by format_castka.
    EXPECT_EQ(rozdily_souctu(*import), QStringList{QStringLiteral("Celkem s DPH: v souboru 1,00 Kč, spočteno %1 Kč.")
                                                       .arg(format_castka(f.soucty.celkem - f.soucty.zaokrouhleni))});
}

TEST(ImportIsdoc, KeepsTheKindOfDocumentAndASupplierWithoutVat)
{
    const struct {
        const char* nazev;
        int typ_vydane;
        bool platce;
        double mnozstvi;
        int typ_prijate;
        double sazba;
    } pripady[] = {
        {"tax document", 0, true, 2, 0, 21},
        {"proforma", 1, true, 2, 1, 21},
        {"credit note", 5, true, -2, 5, 21},
        {"corrective, negative", 3, true, -2, 5, 21},
        {"corrective, positive", 4, true, 2, 3, 21},
        {"supplier without VAT", 2, false, 2, 2, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        FakturaVydana f = vydana();
        // Each kind is issued with one item of 150 per unit. Kinds 0, 1, 2 and 5 come back
        // unchanged, a negative kind 3 comes back as 5, and a positive kind 4 comes back as 3.
        f.typ_dokladu = p.typ_vydane;
        f.polozky = {polozka("Oprava", p.sazba, p.mnozstvi, 150)};
        // Mode 0 is used, and the read invoice is expected to hold exactly one item, with no
        // rounding item.
        prepocitej_fakturu(f, 0);
        UdajeFirmy firma = dodavatel();
        firma.platce_dph = p.platce;
        // Every case passes an original document, because the export refuses a corrective document
        // that has none.
        const auto xml = isdoc_faktury(f, firma, {QStringLiteral("FV2024/0007"), QDate(2024, 2, 1)});
        ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
        const auto import = import_souboru(*xml);
        ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
        EXPECT_EQ(import->faktura.typ_dokladu, p.typ_prijate);
        ASSERT_EQ(import->faktura.polozky.size(), 1);
        EXPECT_EQ(import->faktura.polozky[0].sazbadph, p.sazba);
        EXPECT_DOUBLE_EQ(import->faktura.soucty.celkem, f.soucty.celkem);
        EXPECT_TRUE(rozdily_souctu(*import).isEmpty());
    }
}
