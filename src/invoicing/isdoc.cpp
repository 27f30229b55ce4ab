/*
 * Writes an issued invoice as an ISDOC XML document and checks it against the bundled schema.
 * isdoc_faktury first sums the items again and refuses invoices the standard cannot express, with
 * a message for the user. It then writes the XML through Zapis, which cleans every text, and
 * rejects output that fails the schema. Lines, VAT summaries and totals all leave out deposit
 * items, which appear only in the note. Payment methods map to the standard's codes in both
 * directions, with transfer (42) as the fallback.
 */
#include "invoicing/isdoc.h"

#include "core/adresa.h"
#include "core/cisla.h"
#include "core/iban.h"
#include "core/schema_xml.h"
#include "core/zaokrouhleni.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/udaje_firmy.h"

#include <QFile>
#include <QUuid>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

const QString jmenny_prostor = QStringLiteral("http://isdoc.cz/namespace/2013");
// Name-based document UUIDs of this program live in a namespace of their own.
const QUuid prostor_uuid{QStringLiteral("f081f70f-f06c-498a-8f31-5d5fb4d759f0")};

enum TypDokumentu : int { faktura = 1, dobropis = 2, vrubopis = 3, zalohova = 4 };

QString castka(double hodnota)
{
    const double halere = zaokrouhli_na_halere(hodnota);
    return QString::number(halere == 0 ? 0.0 : halere, 'f', 2);
}

// At most `mist` decimals and no trailing zeros: "3", "12.5", "0.3333".
QString cislo(double hodnota, int mist)
{
    // Rounds first, then strips zeros: 3.5 with four places gives "3.5000" and then "3.5", and 3
    // gives "3.0000" and then "3".
    QString text = QString::number(zaokrouhli_na(mist, false, hodnota), 'f', mist);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value can round to "-0", which is written as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// XML 1.0 has no place for control characters other than tab and line breaks; a stray one
// pasted into a name would make the whole file unreadable.
QString cisty(const QString& text)
{
    QString vysledek;
    vysledek.reserve(text.size());
    for (QChar znak : text)
        if (znak.unicode() >= 0x20 || znak == u'\t' || znak == u'\n' || znak == u'\r')
            vysledek += znak;
    // Surrounding whitespace is removed after the control characters, so a text of only spaces is
    // empty and the optional elements below are skipped.
    return vysledek.trimmed();
}

double sazba_polozky(const PolozkaDokladu& polozka)
{
    // Rates are compared and written to one decimal, so 20.99 is grouped with 21.
    return zaokrouhli_na(1, false, polozka.sazbadph);
}

// The unit price as typed where the line is exactly the quantity times it, else the line's
// amount per unit (a discount, an amount typed over the computed one, the other price kind).
QString jednotkova_cena(const PolozkaDokladu& polozka, double radek, bool zadana)
{
    // For example, 3 × 12.50 with a line of 37.50 keeps "12.5". With a discount to 30.00, the
    // price becomes 30 / 3 = "10". zadana is false for the price kind the user did not type, so
    // that price is always derived from the line.
    if (zadana && zaokrouhli_na_halere(polozka.mnozstvi * polozka.jedn_cena) == zaokrouhli_na_halere(radek))
        return cislo(polozka.jedn_cena, 4);
    // A zero quantity would divide by zero, so the unit price is written as 0.
    return polozka.mnozstvi == 0 ? QStringLiteral("0") : cislo(radek / polozka.mnozstvi, 4);
}

// Street and house number apart where the shared split keeps every character of the line,
// else the whole line as the street.
std::pair<QString, QString> ulice_a_cislo(const QString& radek)
{
    const QString ulice = ulice_z_textu(radek);
    const QString cislo_domu = cislo_domu_z_textu(radek);
    // The split is accepted only if street, space and number give back the whole line with its
    // spaces collapsed. Anything the split would lose keeps the line whole as the street.
    if (!cislo_domu.isEmpty() && ulice + QLatin1Char(' ') + cislo_domu == radek.simplified())
        return {ulice, cislo_domu};
    return {radek.trimmed(), QString()};
}

// A party of the document as the standard describes every party: identification, name, address.
struct Strana {
    QString ic;
    QString nazev;
    QString ulice;
    QString obec;
    QString psc;
    QString dic;
    QString zapis_v_evidenci;
    QString kontakt;
};

// Sums of one VAT summary: one rate, and apart from it the reverse-charge items of that rate.
struct Souhrn {
    // A summary's key carries the same rate and reverse-charge flag, so these copies only serve
    // the writing loop.
    double sazba = 0;
    bool pdp = false;
    double zaklad = 0;
    double dph = 0;
    double vcetne = 0;
};

// The writer in the standard's namespace; every text passes through cisty on its way out.
class Zapis {
public:
    // The output is indented, so the file can be read by eye.
    explicit Zapis(QByteArray& cil) : x_(&cil) { x_.setAutoFormatting(true); }

    void zacni(const QString& prvek) { x_.writeStartElement(prvek); }
    void konec() { x_.writeEndElement(); }
    void text(const QString& prvek, const QString& hodnota) { x_.writeTextElement(prvek, cisty(hodnota)); }
    QXmlStreamWriter& x() { return x_; }

    void strana(const QString& obal, const Strana& s)
    {
        zacni(obal);
        zacni(QStringLiteral("Party"));
        zacni(QStringLiteral("PartyIdentification"));
        text(QStringLiteral("ID"), s.ic);
        konec();
        zacni(QStringLiteral("PartyName"));
        text(QStringLiteral("Name"), s.nazev);
        konec();
        // The street is cleaned before the split, so the split compares against text without
        // control characters.
        const auto [ulice, cislo_domu] = ulice_a_cislo(cisty(s.ulice));
        zacni(QStringLiteral("PostalAddress"));
        text(QStringLiteral("StreetName"), ulice);
        text(QStringLiteral("BuildingNumber"), cislo_domu);
        text(QStringLiteral("CityName"), s.obec);
        text(QStringLiteral("PostalZone"), s.psc);
        zacni(QStringLiteral("Country"));
        text(QStringLiteral("IdentificationCode"), QStringLiteral("CZ"));
        text(QStringLiteral("Name"), QStringLiteral("Česká republika"));
        konec();
        konec();
        // Tax scheme, registration and contact are written only when they hold something after
        // cleaning, so empty optional elements do not appear.
        if (!cisty(s.dic).isEmpty()) {
            zacni(QStringLiteral("PartyTaxScheme"));
            text(QStringLiteral("CompanyID"), s.dic);
            text(QStringLiteral("TaxScheme"), QStringLiteral("VAT"));
            konec();
        }
        if (!cisty(s.zapis_v_evidenci).isEmpty()) {
            zacni(QStringLiteral("RegisterIdentification"));
            text(QStringLiteral("Preformatted"), s.zapis_v_evidenci);
            konec();
        }
        if (!cisty(s.kontakt).isEmpty()) {
            zacni(QStringLiteral("Contact"));
            text(QStringLiteral("Name"), s.kontakt);
            konec();
        }
        konec();
        konec();
    }

private:
    QXmlStreamWriter x_;
};

bool je_zaloha(const PolozkaDokladu& polozka)
{
    return polozka.typ == polozka_zaloha;
}

// What makes the invoice impossible to write as the standard wants it; empty when nothing.
QString proc_nelze(const FakturaVydana& f, const UdajeFirmy& firma, const PuvodniDoklad& puvodni,
                   const SouctyDokladu& soucty)
{
    if (f.cfa.trimmed().isEmpty())
        return QStringLiteral("Faktura nemá číslo.");
    if (!f.d_vy.isValid())
        return QStringLiteral("Faktura nemá datum vystavení.");
    if (f.adr_nazev.trimmed().isEmpty())
        return QStringLiteral("Faktura nemá název odběratele.");
    if (firma.nazev().isEmpty())
        return QStringLiteral("Firma nemá vyplněný název (hodnota fir_nazev1).");
    // Items whose rates are outside the rates in force are reported with the shared messages, one
    // per line.
    if (!soucty.mimo_sazby.isEmpty())
        return zpravy_mimo_sazby(f.polozky, soucty).join(QLatin1Char('\n'));
    // An invoice of deposits only, and also one with no items at all, has no line to write.
    if (std::all_of(f.polozky.cbegin(), f.polozky.cend(), je_zaloha))
        return QStringLiteral("Faktura nemá žádnou položku, kterou by šlo uvést v e-faktuře (zálohy se neuvádějí).");
    for (qsizetype i = 0; i < f.polozky.size(); ++i) {
        const PolozkaDokladu& p = f.polozky[i];
        if (je_zaloha(p))
            continue;
        // Each written line must add up to the cent: base 100.00 and VAT 21.00 must give 121.00.
        if (zaokrouhli_na_halere(p.zaklad + p.dph) != zaokrouhli_na_halere(p.vcetne))
            return QStringLiteral("Položka %1 „%2“: základ %3 Kč a DPH %4 Kč nedávají částku včetně DPH %5 Kč.")
                .arg(i + 1)
                .arg(p.nazev, format_castka(p.zaklad), format_castka(p.dph), format_castka(p.vcetne));
        if (!firma.platce_dph && (p.sazbadph != 0 || p.dph != 0))
            return QStringLiteral("Firma není plátcem DPH, ale položka %1 „%2“ má sazbu DPH %3 %.")
                .arg(i + 1)
                .arg(p.nazev, text_cisla(p.sazbadph, -1, false));
    }
    // For example, 1000.40 with a rounding of -0.40 must match the stored total of 1000.00;
    // otherwise the stored total is out of date.
    const double nezaokrouhleno = soucty.rekapitulace.vcetne[4];
    if (zaokrouhli_na_halere(nezaokrouhleno + f.soucty.zaokrouhleni) != zaokrouhli_na_halere(f.soucty.celkem))
        return QStringLiteral("Celková částka faktury %1 Kč neodpovídá součtu položek %2 Kč se zaokrouhlením %3 Kč; "
                              "fakturu otevřete a uložte znovu.")
            .arg(format_castka(f.soucty.celkem), format_castka(nezaokrouhleno), format_castka(f.soucty.zaokrouhleni));
    const int typ = typ_dokumentu_isdoc(f);
    if ((typ == dobropis || typ == vrubopis) && puvodni.cislo.trimmed().isEmpty())
        return QStringLiteral("Opravný doklad musí odkazovat na fakturu, kterou opravuje: zadejte její číslo.");
    if (!f.ban_ucet.trimmed().isEmpty()) {
        // Both must be four: "0800" passes, while "080" and "08 00" fail, the second because of
        // its space.
        if (jen_cislice(f.ban_kod).size() != 4 || f.ban_kod.trimmed().size() != 4)
            return QStringLiteral("Kód banky účtu faktury musí mít čtyři číslice.");
        // With an account, the payment details need a due date.
        if (!f.d_sp.isValid())
            return QStringLiteral("Faktura nemá datum splatnosti.");
    }
    return {};
}

QByteArray zapis_fakturu(const FakturaVydana& f, const UdajeFirmy& firma, const PuvodniDoklad& puvodni)
{
    const bool platce = firma.platce_dph;
    // The document type is computed from the invoice, as in proc_nelze, so the checks and the XML
    // agree on it.
    const int typ = typ_dokumentu_isdoc(f);
    QByteArray xml;
    Zapis z(xml);
    z.x().writeStartDocument();
    z.x().writeDefaultNamespace(jmenny_prostor);
    z.zacni(QStringLiteral("Invoice"));
    z.x().writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.2"));
    z.text(QStringLiteral("DocumentType"), QString::number(typ));
    z.text(QStringLiteral("ID"), f.cfa);
    // The UUID is derived from company number, company name, invoice number and issue date.
    // Writing the same invoice again gives the same UUID, and changing any of these gives a new
    // one.
    const QString identita = QStringList{firma.ic.trimmed(), firma.nazev(), f.cfa.trimmed(),
                                         f.d_vy.toString(Qt::ISODate)}
                                 .join(QLatin1Char('|'));
    z.text(QStringLiteral("UUID"), QUuid::createUuidV5(prostor_uuid, identita).toString(QUuid::WithoutBraces).toUpper());
    z.text(QStringLiteral("IssuingSystem"), QStringLiteral("Tarvel " TARVEL_VERZE));
    z.text(QStringLiteral("IssueDate"), f.d_vy.toString(Qt::ISODate));
    // A tax point date is written only for a VAT payer, never on an advance invoice, and only when
    // the date is set.
    if (platce && typ != zalohova && f.d_pl.isValid())
        z.text(QStringLiteral("TaxPointDate"), f.d_pl.toString(Qt::ISODate));
    z.text(QStringLiteral("VATApplicable"), platce ? QStringLiteral("true") : QStringLiteral("false"));
    z.text(QStringLiteral("ElectronicPossibilityAgreementReference"), QString());

    QStringList poznamky;
    for (const QString& t : {f.text1, f.text2})
        if (!cisty(t).isEmpty())
            poznamky << cisty(t);
    // Deposits are not written as lines, so each one is named in the note with its amount instead.
    for (const PolozkaDokladu& p : f.polozky)
        if (je_zaloha(p))
            poznamky << QStringLiteral("Záloha „%1“ %2 Kč včetně DPH není součástí částky k úhradě.")
                            .arg(cisty(p.nazev), format_castka(p.vcetne));
    if (!poznamky.isEmpty())
        z.text(QStringLiteral("Note"), poznamky.join(QLatin1Char('\n')));
    z.text(QStringLiteral("LocalCurrencyCode"), QStringLiteral("CZK"));
    z.text(QStringLiteral("CurrRate"), QStringLiteral("1"));
    z.text(QStringLiteral("RefCurrRate"), QStringLiteral("1"));

    z.strana(QStringLiteral("AccountingSupplierParty"),
             {firma.ic, firma.nazev(), firma.ulice, firma.obec, firma.psc, firma.dic, firma.zapis_v_evidenci, {}});
    z.strana(QStringLiteral("AccountingCustomerParty"),
             {f.adr_ico, f.adr_nazev, f.adr_ulice, f.adr_mesto, f.adr_psc, f.adr_dic, {}, f.adr_kontakt});
    // Only credit and debit notes refer to the corrected invoice. proc_nelze has already made sure
    // its number is set.
    if (typ == dobropis || typ == vrubopis) {
        z.zacni(QStringLiteral("OriginalDocumentReferences"));
        z.zacni(QStringLiteral("OriginalDocumentReference"));
        z.x().writeAttribute(QStringLiteral("id"), QStringLiteral("puvodni"));
        z.text(QStringLiteral("ID"), puvodni.cislo);
        if (puvodni.datum.isValid())
            z.text(QStringLiteral("IssueDate"), puvodni.datum.toString(Qt::ISODate));
        z.konec();
        z.konec();
    }
    // A delivery party is written only when the delivery name is filled in.
    if (!cisty(f.dadr_nazev).isEmpty()) {
        z.strana(QStringLiteral("Delivery"),
                 {{}, f.dadr_nazev, f.dadr_ulice, f.dadr_mesto, f.dadr_psc, {}, {}, f.dadr_kontakt});
    }

    // Summaries by falling rate, each rate's reverse charge after its normal items.
    std::map<std::pair<double, bool>, Souhrn> souhrny;
    z.zacni(QStringLiteral("InvoiceLines"));
    int radek = 0;
    for (const PolozkaDokladu& p : f.polozky) {
        if (je_zaloha(p))
            continue;
        // Items with the reverse-charge type get the reverse-charge flag.
        const bool pdp = p.typ == polozka_pdp;
        // For a non-payer, every line and summary is at 0 %, whatever rate the item holds.
        const double sazba = platce ? sazba_polozky(p) : 0;
        // Keys are ordered by negated rate, then by flag. Rates 21, 12 and 0 give -21, -12 and 0,
        // so summaries run from the highest rate down, and false sorts before true within a rate.
        Souhrn& s = souhrny[{-sazba, pdp}];
        s.sazba = sazba;
        s.pdp = pdp;
        s.zaklad += p.zaklad;
        s.dph += p.dph;
        s.vcetne += p.vcetne;

        z.zacni(QStringLiteral("InvoiceLine"));
        z.text(QStringLiteral("ID"), QString::number(++radek));
        z.zacni(QStringLiteral("InvoicedQuantity"));
        if (!cisty(p.mj).isEmpty())
            z.x().writeAttribute(QStringLiteral("unitCode"), cisty(p.mj));
        z.x().writeCharacters(cislo(p.mnozstvi, 4));
        z.konec();
        z.text(QStringLiteral("LineExtensionAmount"), castka(p.zaklad));
        z.text(QStringLiteral("LineExtensionAmountTaxInclusive"), castka(p.vcetne));
        z.text(QStringLiteral("LineExtensionTaxAmount"), castka(p.dph));
        // A reverse-charge line has no VAT, so both prices may come from the typed one.
        z.text(QStringLiteral("UnitPrice"), jednotkova_cena(p, p.zaklad, pdp || p.typ_ceny == cena_bez_dph));
        z.text(QStringLiteral("UnitPriceTaxInclusive"),
               jednotkova_cena(p, p.vcetne, pdp || p.typ_ceny == cena_vcetne_dph));
        z.zacni(QStringLiteral("ClassifiedTaxCategory"));
        z.text(QStringLiteral("Percent"), cislo(sazba, 1));
        // 1 when the item's price was typed with VAT, 0 otherwise.
        z.text(QStringLiteral("VATCalculationMethod"), p.typ_ceny == cena_vcetne_dph ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
        if (!platce)
            z.text(QStringLiteral("VATApplicable"), QStringLiteral("false"));
        z.konec();
        if (!cisty(p.poznamka).isEmpty())
            z.text(QStringLiteral("Note"), p.poznamka);
        if (pdp)
            z.text(QStringLiteral("VATNote"), QStringLiteral("Daň odvede zákazník"));
        z.zacni(QStringLiteral("Item"));
        z.text(QStringLiteral("Description"), p.nazev);
        if (!cisty(p.kod).isEmpty()) {
            z.zacni(QStringLiteral("SellersItemIdentification"));
            z.text(QStringLiteral("ID"), p.kod);
            z.konec();
        }
        z.konec();
        z.konec();
    }
    z.konec();

    // Totals are summed from the summaries, so they leave out deposits just as the lines do.
    double zaklad = 0, dph = 0, vcetne = 0;
    z.zacni(QStringLiteral("TaxTotal"));
    for (const auto& [klic, s] : souhrny) {
        zaklad += s.zaklad;
        dph += s.dph;
        vcetne += s.vcetne;
        z.zacni(QStringLiteral("TaxSubTotal"));
        // Nothing was claimed on tax advances, so each difference is the whole amount.
        for (const QString& predpona : {QString(), QStringLiteral("AlreadyClaimed"), QStringLiteral("Difference")}) {
            // The AlreadyClaimed set is written as zeros, so the Difference set equals the plain
            // amounts.
            const bool nic = predpona == QLatin1String("AlreadyClaimed");
            z.text(predpona + QStringLiteral("TaxableAmount"), castka(nic ? 0 : s.zaklad));
            z.text(predpona + QStringLiteral("TaxAmount"), castka(nic ? 0 : s.dph));
            z.text(predpona + QStringLiteral("TaxInclusiveAmount"), castka(nic ? 0 : s.vcetne));
        }
        z.zacni(QStringLiteral("TaxCategory"));
        z.text(QStringLiteral("Percent"), cislo(s.sazba, 1));
        if (!platce)
            z.text(QStringLiteral("VATApplicable"), QStringLiteral("false"));
        if (s.pdp)
            z.text(QStringLiteral("LocalReverseChargeFlag"), QStringLiteral("true"));
        z.konec();
        z.konec();
    }
    z.text(QStringLiteral("TaxAmount"), castka(dph));
    z.konec();

    z.zacni(QStringLiteral("LegalMonetaryTotal"));
    z.text(QStringLiteral("TaxExclusiveAmount"), castka(zaklad));
    z.text(QStringLiteral("TaxInclusiveAmount"), castka(vcetne));
    z.text(QStringLiteral("AlreadyClaimedTaxExclusiveAmount"), castka(0));
    z.text(QStringLiteral("AlreadyClaimedTaxInclusiveAmount"), castka(0));
    z.text(QStringLiteral("DifferenceTaxExclusiveAmount"), castka(zaklad));
    z.text(QStringLiteral("DifferenceTaxInclusiveAmount"), castka(vcetne));
    // The rounding and the amount payable come from the stored invoice, not from the summaries.
    // proc_nelze has checked that they agree.
    z.text(QStringLiteral("PayableRoundingAmount"), castka(f.soucty.zaokrouhleni));
    z.text(QStringLiteral("PaidDepositsAmount"), castka(0));
    z.text(QStringLiteral("PayableAmount"), castka(f.soucty.celkem));
    z.konec();

    const int kod = kod_uhrady_isdoc(f.zpusob_uhrady);
    // A payment block is written for any method other than transfer. A transfer gets one only when
    // an account is set.
    if (kod != 42 || !f.ban_ucet.trimmed().isEmpty()) {
        z.zacni(QStringLiteral("PaymentMeans"));
        z.zacni(QStringLiteral("Payment"));
        z.text(QStringLiteral("PaidAmount"), castka(f.soucty.celkem));
        z.text(QStringLiteral("PaymentMeansCode"), QString::number(kod));
        if (kod == 42) {
            z.zacni(QStringLiteral("Details"));
            z.text(QStringLiteral("PaymentDueDate"), f.d_sp.toString(Qt::ISODate));
            z.text(QStringLiteral("ID"), f.ban_ucet);
            z.text(QStringLiteral("BankCode"), f.ban_kod);
            z.text(QStringLiteral("Name"), QString());
            // The IBAN is built from the Czech account number and bank code.
            z.text(QStringLiteral("IBAN"), sestav_iban(QStringLiteral("CZ"), f.ban_ucet, f.ban_kod));
            z.text(QStringLiteral("BIC"), QString());
            // A variable symbol of 0 is left out.
            if (f.vs != 0)
                z.text(QStringLiteral("VariableSymbol"), QString::number(f.vs));
            if (!cisty(f.ks).isEmpty())
                z.text(QStringLiteral("ConstantSymbol"), f.ks);
            if (!cisty(f.ss).isEmpty())
                z.text(QStringLiteral("SpecificSymbol"), f.ss);
            z.konec();
        }
        z.konec();
        z.konec();
    }
    z.konec();
    z.x().writeEndDocument();
    return xml;
}

const SchemaXml& schema_isdoc()
{
    // Loaded once from the application's resources and shared by every check.
    static const SchemaXml schema(QStringLiteral(":/schemas/isdoc/isdoc-invoice-6.0.2.xsd"), QStringLiteral("ISDOC 6.0.2"));
    return schema;
}

// Payment methods that are no transfer to the account, by the standard's codes.
const struct {
    // Only these three methods have codes of their own; every other text maps to transfer.
    int kod;
    const char16_t* zpusob;
} kody_uhrady[] = {{10, u"Hotově"}, {48, u"Platební kartou"}, {97, u"Zápočtem"}};

} // namespace

int typ_dokumentu_isdoc(const FakturaVydana& faktura)
{
    // Types 3 and 4 are decided by sign: a total of -500 gives a credit note, and a total of 500
    // gives a debit note.
    switch (faktura.typ_dokladu) {
    case 1:
        return zalohova;
    case 3:
    case 4:
        return faktura.soucty.celkem < 0 ? dobropis : vrubopis;
    case 5:
        return dobropis;
    default:
        return TypDokumentu::faktura;
    }
}

Vysledek<QByteArray> isdoc_faktury(const FakturaVydana& faktura, const UdajeFirmy& firma, const PuvodniDoklad& puvodni)
{
    // The sums are computed again from the items and the invoice's rates rather than taken from
    // the stored totals.
    const SouctyDokladu soucty = secti_doklad(faktura.polozky, faktura.sazby, 0);
    if (const QString chyba = proc_nelze(faktura, firma, puvodni, soucty); !chyba.isEmpty())
        return Chyba{chyba};
    QByteArray xml = zapis_fakturu(faktura, firma, puvodni);
    // Even output that passed proc_nelze is checked against the schema, and nothing is returned
    // unless it is valid.
    if (const Stav platne = over_isdoc(xml); !platne)
        return Chyba{QStringLiteral("E-faktura by neodpovídala standardu ISDOC, nezapisuje se. ") + platne.chyba()};
    return xml;
}

Stav over_isdoc(const QByteArray& xml)
{
    return schema_isdoc().over(xml);
}

int kod_uhrady_isdoc(const QString& zpusob)
{
    // Compared trimmed and ignoring case, so " hotově " gives 10. "Dobírkou" is not listed and
    // gives 42, which zpusob_uhrady_isdoc turns back into "Převodem".
    for (const auto& k : kody_uhrady)
        if (zpusob.trimmed().compare(QString::fromUtf16(k.zpusob), Qt::CaseInsensitive) == 0)
            return k.kod;
    return 42;
}

QString zpusob_uhrady_isdoc(int kod)
{
    for (const auto& k : kody_uhrady)
        if (k.kod == kod)
            return QString::fromUtf16(k.zpusob);
    return QStringLiteral("Převodem");
}

Vysledek<QByteArray> isdoc_ulozene_faktury(const QSqlDatabase& db, const DatovyPaket& definice, int id,
                                           PuvodniDoklad puvodni)
{
    ZKUS_PRIRAD(const FakturaVydana faktura, nacti_fakturu(db, id));
    ZKUS_PRIRAD(const UdajeFirmy firma, nacti_udaje_firmy(db, definice, faktura.d_vy));
    // The corrected invoice's date is filled in only when a number was given without a date. If no
    // invoice has that number, or it cannot be loaded, the date stays invalid and the reference
    // goes out without an IssueDate.
    if (!puvodni.cislo.isEmpty() && !puvodni.datum.isValid()) {
        if (const auto id_puvodni = id_faktury(db, puvodni.cislo)) {
            if (const auto opravovana = nacti_fakturu(db, *id_puvodni))
                puvodni.datum = opravovana->d_vy;
        }
    }
    return isdoc_faktury(faktura, firma, puvodni);
}
