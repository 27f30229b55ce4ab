// The steps that take over the previous version's journal and its archive of issued invoices.
#include "core/adresa.h"
#include "core/cisla.h"
#include "core/texty.h"
#include "legacy/archiv_textu.h"
#include "legacy/import_kroky.h"

#include <cmath>

namespace {

using V = Vysledek<HodnotaSloupce>;

// Amounts below a haléř are rounding dust; a credit note's negative amounts are real.
double bez_drobnych(double castka)
{
    // Zeroes anything strictly under 0.01 in size, whichever its sign: 0.004 and -0.009 become 0,
    // while -0.01 and -120.5 pass unchanged.
    return std::fabs(castka) < 0.01 ? 0.0 : castka;
}

// Reads one number field of the journal for a VAT slot's base or VAT column, with rounding dust
// turned into 0 by bez_drobnych.
Prevod castka_slotu(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole}, [](const CteniZaznamu& z) -> V {
        ZKUS_PRIRAD(const double c, z.cislo(0));
        return HodnotaSloupce(bez_drobnych(c));
    });
}

// The whole rate of a VAT slot from its base and VAT; a credit note's slot has the rate of the
// invoice it corrects, so the signs do not count.
Prevod sazba_slotu(const QString& sloupec, const QString& zaklad, const QString& dph)
{
    // The two fields are read in the order given, so index 0 is the base and index 1 the VAT.
    return vlastni(sloupec, {zaklad, dph}, [](const CteniZaznamu& z) -> V {
        ZKUS_PRIRAD(const double zaklad, z.cislo(0));
        ZKUS_PRIRAD(const double dph, z.cislo(1));
        // A slot whose base or VAT is dust gets rate 0, which also keeps a zero base out of the
        // division below.
        if (bez_drobnych(zaklad) == 0 || bez_drobnych(dph) == 0)
            return HodnotaSloupce(qint64(0));
        // Rounds half up on the absolute ratio: base 1000 and VAT 210 give 21.0 + 0.5 = 21.5,
        // truncated to 21; base -100 with VAT -5.55 gives 5.55 + 0.5 = 6.05, so 6.
        return HodnotaSloupce(qint64(std::trunc(std::fabs(dph) / std::fabs(zaklad) * 100 + 0.5)));
    });
}

Prevod kod_slotu(const QString& sloupec, const QString& pole)
{
    // Copies a slot's code, with any code below 1 stored as 0: -3 and 0 both become 0, while 4
    // stays 4.
    return vlastni(sloupec, {pole}, [](const CteniZaznamu& z) -> V {
        ZKUS_PRIRAD(const qint64 kod, z.cele(0));
        return HodnotaSloupce(kod < 1 ? qint64(0) : kod);
    });
}

// The field's text, changed by `uprava` when given.
Prevod z_textu(const QString& sloupec, const QString& pole, std::function<QString(const QString&)> uprava = {})
{
    // The function is copied into the lambda, so a temporary passed by the caller stays usable
    // after the conversion is built.
    return vlastni(sloupec, {pole}, [uprava](const CteniZaznamu& z) -> V {
        // An empty std::function tests false, so with no uprava the field's raw text goes through
        // unchanged.
        return HodnotaSloupce(uprava ? uprava(z.text(0)) : z.text(0));
    });
}

KrokImportu uctovano()
{
    // Source field names of the three VAT slots; their order here decides each target column's
    // number, so the 22 fields fill slot 1, the 5 fields slot 2 and the 10 fields slot 3.
    const struct {
        const char* zaklad;
        const char* dph;
        const char* kod;
    } sloty[] = {{"DPH22_ZAKLAD", "DPH22_KCS", "DPH22_KOD"}, {"DPH5_ZAKLAD", "DPH5_KCS", "DPH5_KOD"},
                 {"DPH10_ZAKLAD", "DPH10_KCS", "DPH10_KOD"}};
    // Where two names are given, the first is the target column and the second the journal field
    // it comes from; one name means both are the same. Field A4 is read twice, once for the town
    // and once for the postcode, and BANKA likewise for the account before the slash and the bank
    // code after it.
    QList<Prevod> prevody = {
        cele(QStringLiteral("MESIC"), QStringLiteral("MESIC_ZUCTOVANI")),
        cele(QStringLiteral("ROK"), QStringLiteral("ROK_ZUCTOVANI")),
        cele(QStringLiteral("DAVKA")),
        cele(QStringLiteral("DOKLAD")),
        cele(QStringLiteral("DOD_ODB")),
        datum(QStringLiteral("ZUCTOVANO"), QStringLiteral("DATUM_ZUCTOVANI")),
        datum_a_cas(QStringLiteral("ZAPSANO"), QStringLiteral("DATUM_ZAPISU")),
        datum_t7(QStringLiteral("VYSTAVENO"), QStringLiteral("DATUM_VYSTAVENI")),
        datum_t7(QStringLiteral("SPLATNO"), QStringLiteral("DATUM_SPLATNOSTI")),
        datum_t7(QStringLiteral("PLNENI"), QStringLiteral("DATUM_ZDANITELNEHO_PLNENI")),
        datum_t7(QStringLiteral("PRIJATO"), QStringLiteral("DATUM_PD")),
        text(QStringLiteral("DOKLAD_DPH"), QStringLiteral("DPH_DOKLAD")),
        text(QStringLiteral("NAZEV1"), QStringLiteral("A1")),
        text(QStringLiteral("NAZEV2"), QStringLiteral("A2")),
        text(QStringLiteral("ULICE"), QStringLiteral("A3")),
        z_textu(QStringLiteral("OBEC"), QStringLiteral("A4"), obec_z_textu),
        z_textu(QStringLiteral("PSC"), QStringLiteral("A4"), psc_z_textu),
        pevna_hodnota(QStringLiteral("ICO"), QString()),
        vlastni(QStringLiteral("DIC"), {QStringLiteral("DIC")},
                [](const CteniZaznamu& z) -> V { return HodnotaSloupce(z.orezany(0).left(12)); }),
        z_textu(QStringLiteral("BANKA_UCET"), QStringLiteral("BANKA"), pred_lomitkem),
        z_textu(QStringLiteral("BANKA_KOD"), QStringLiteral("BANKA"), za_lomitkem),
    };
    // Slot numbers run 1 to 3: for i = 0 the columns are Z1 from DPH22_ZAKLAD, D1 from DPH22_KCS,
    // S1 computed from both, and K1 from DPH22_KOD.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        prevody << castka_slotu(QStringLiteral("Z") + n, QString::fromLatin1(sloty[i].zaklad))
                << castka_slotu(QStringLiteral("D") + n, QString::fromLatin1(sloty[i].dph))
                << sazba_slotu(QStringLiteral("S") + n, QString::fromLatin1(sloty[i].zaklad), QString::fromLatin1(sloty[i].dph))
                << kod_slotu(QStringLiteral("K") + n, QString::fromLatin1(sloty[i].kod));
    }
    // These follow the slot columns; PUVOD_DOKLAD and PUVOD_MODUL get a fixed 0 and a fixed empty
    // text on every row instead of anything read.
    prevody << text(QStringLiteral("KH_SEKCE")) << cele(QStringLiteral("KH_PREDMET")) << cele(QStringLiteral("KH_REZIM"))
            << ano_ne(QStringLiteral("KH_POMER")) << ano_ne(QStringLiteral("KH_44ZDPH")) << text(QStringLiteral("PUVOD"))
            << pevna_hodnota(QStringLiteral("PUVOD_DOKLAD"), qint64(0)) << pevna_hodnota(QStringLiteral("PUVOD_MODUL"), QString())
            << desetinne(QStringLiteral("KC_MD"), QStringLiteral("KCS_MD"))
            << desetinne(QStringLiteral("KC_DAL"), QStringLiteral("KCS_DAL")) << desetinne(QStringLiteral("KC"), QStringLiteral("KCS"))
            << stejnojmenne(cele, {QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("ST"), QStringLiteral("VYKON"),
                                   QStringLiteral("KALK_JED")})
            << text(QStringLiteral("TEXT")) << desetinne(QStringLiteral("NJ1")) << desetinne(QStringLiteral("NJ2"))
            << vlastni(QStringLiteral("CFA"), {QStringLiteral("CFA")}, [](const CteniZaznamu& z) -> V {
                   // The number is cut toward zero and kept as text of at most 12 characters:
                   // 12345.9 becomes "12345", and -7.5 becomes "-7".
                   ZKUS_PRIRAD(const double cfa, z.cislo(0));
                   return HodnotaSloupce(QString::number(qint64(std::trunc(cfa))).left(12));
               });

    KrokImportu k;
    // Step 32 takes its rows from Ucet/Uctovano.DB into the company's UCTOVANO table.
    k.cislo = 32;
    k.zaskrtavatko = QStringLiteral("scUctovano");
    k.popis = QStringLiteral("Účtováno");
    k.zdroj.soubor = QStringLiteral("Ucet/Uctovano.DB");
    k.cil = tabulka_firmy(QStringLiteral("UCTOVANO"));
    k.prevody = std::move(prevody);
    return k;
}

// --- issued invoices from the text archive: one file, one invoice; its fields are its lines ---

QString radek(int cislo)
{
    return QString::number(cislo);
}

Prevod z_radku(const QString& sloupec, int cislo, std::function<QString(const QString&)> uprava = {})
{
    // Works the same as z_textu on one archive line, with the same optional edit.
    return z_textu(sloupec, radek(cislo), std::move(uprava));
}

// "d.m.yyyy"; the invoice cannot be stored without it, so an empty line fails too.
Prevod datum_z_radku(const QString& sloupec, int cislo)
{
    return vlastni(sloupec, {radek(cislo)}, [](const CteniZaznamu& z) -> V {
        // Single-digit day and month are accepted, so "5.3.2014" and "05.03.2014" both parse; an
        // empty trimmed text gives an invalid date and so the failure below.
        const QDate d = QDate::fromString(z.orezany(0), QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            return Chyba{QStringLiteral("%1: „%2“ není datum.").arg(z.kde(0), z.text(0))};
        return HodnotaSloupce(d);
    });
}

// Width of the TEXT1 column; text past it goes to TEXT2.
constexpr int delka_textu1 = 255;
// Longest part of the overflow copied into TEXT2; anything after 255 + 1000 characters of the
// joined text is dropped.
constexpr int nejvic_dalsiho_textu = 1000;

// Lines 27 to 31 are the invoice's text; what does not fit its column goes to the notes.
QString text_faktury(const CteniZaznamu& z, int od)
{
    QStringList radky;
    for (int k = od; k < od + 5; ++k)
        radky << z.text(k);
    // The five lines are joined with CRLF, and those separators count toward the 255 characters of
    // TEXT1.
    return radky.join(QStringLiteral("\r\n"));
}

Prevod poznamky_faktury()
{
    // Archive lines copied into the notes, each written after its label.
    const QList<std::pair<int, const char*>> poznamky = {
        {15, "Kód státu="}, {18, "Banka slovy="}, {20, "Měna="}, {26, "Splatnost dní="}};
    QStringList pole;
    for (const auto& [cislo, nazev] : poznamky)
        pole << radek(cislo);
    for (int cislo = 27; cislo <= 31; ++cislo)
        pole << radek(cislo);
    return vlastni(QStringLiteral("TEXT2"), pole, [poznamky](const CteniZaznamu& z) -> V {
        QStringList texty;
        for (int k = 0; k < poznamky.size(); ++k)
            texty << QString::fromUtf8(poznamky[k].second) + z.text(k);
        // Only a text longer than TEXT1 adds an entry: 300 joined characters give "Další text="
        // followed by characters 255 to 299.
        if (const QString text = text_faktury(z, int(poznamky.size())); text.size() > delka_textu1)
            texty << QStringLiteral("Další text=") + text.mid(delka_textu1, nejvic_dalsiho_textu);
        // Entries are joined with ", ", so the four labelled notes appear even when the text fits.
        return HodnotaSloupce(texty.join(QStringLiteral(", ")));
    });
}

Prevod text1_faktury()
{
    // Takes the same five lines in the same order and cuts at the same width as poznamky_faktury,
    // so TEXT1 and the overflow in TEXT2 split the text at one point.
    return vlastni(QStringLiteral("TEXT1"), {radek(27), radek(28), radek(29), radek(30), radek(31)},
                   [](const CteniZaznamu& z) -> V { return HodnotaSloupce(text_faktury(z, 0).left(delka_textu1)); });
}

// Line of the first deduction's code, just after the last text line, 31.
constexpr int prvni_radek_odpoctu = 32;
constexpr int odpoctu = 3;

// Up to three advance deductions after the text: a code line and four number lines each; a
// blank code line stands for a missing deduction.
PolozkyKroku odpocty_zaloh()
{
    PolozkyKroku p;
    // Deductions become item rows of FAVPOL tied to the invoice by ID_FAV; the thirteen column
    // names must stay in the order of the thirteen values built below.
    p.tabulka = QStringLiteral("FAVPOL");
    p.klic = QStringLiteral("ID_FAV");
    p.sloupce = QStringList{QStringLiteral("KOD"),  QStringLiteral("NAZEV"),     QStringLiteral("MNOZSTVI"),
                            QStringLiteral("MJ"),   QStringLiteral("JEDN_CENA"), QStringLiteral("TYP_CENY"),
                            QStringLiteral("SAZBADPH"), QStringLiteral("SLEVA"), QStringLiteral("TYP_SLEVY"),
                            QStringLiteral("POZNAMKA"), QStringLiteral("ZAKLAD"), QStringLiteral("DPH"),
                            QStringLiteral("VCETNE")};
    for (int cislo = prvni_radek_odpoctu; cislo < prvni_radek_odpoctu + 5 * odpoctu; ++cislo)
        p.pole << radek(cislo);
    p.radky = [](const CteniZaznamu& z) -> Vysledek<QList<std::vector<HodnotaSloupce>>> {
        QList<std::vector<HodnotaSloupce>> radky;
        // k indexes the fifteen line fields in order, advancing once for each line read.
        int k = 0;
        for (int i = 0; i < odpoctu; ++i) {
            const QString kod = z.orezany(k++);
            if (kod.isEmpty())
                continue;
            const double sazba = text_na_float(z.text(k++));
            // Base, VAT and total are negated because a deduction lowers the invoice: a line
            // reading 1000 becomes a base of -1000.
            const double zaklad = -text_na_float(z.text(k++));
            const double dph = -text_na_float(z.text(k++));
            const double vcetne = -text_na_float(z.text(k++));
            // Each deduction is one item of quantity -1 in the unit "jednotka"; the unit price,
            // discount and note columns get std::monostate, which carries no value, and the price
            // and discount types get 0.
            radky.append({kod, QStringLiteral("Odpočet zálohy"), -1.0, QStringLiteral("jednotka"), std::monostate(),
                          qint64(0), sazba, std::monostate(), qint64(0), std::monostate(), zaklad, dph, vcetne});
        }
        return radky;
    };
    return p;
}

KrokImportu faktury_vydane()
{
    // Drops every space, so a postcode "110 00" becomes "11000".
    const auto bez_mezer = [](const QString& t) { return QString(t).remove(QLatin1Char(' ')); };
    KrokImportu k;
    k.cislo = 38;
    k.zaskrtavatko = QStringLiteral("scFAV");
    k.popis = QStringLiteral("Faktury vydané");
    k.zdroj.soubor = QStringLiteral("Faktury/Archiv_d");
    // The archive folder holds one file per invoice; the opener is given the prefix FA and the
    // extension .txt to pick them out.
    k.zdroj.otevri = [](const QString& slozka) { return otevri_archiv_textu(slozka, QStringLiteral("FA"), QStringLiteral(".txt")); };
    k.cil = tabulka_firmy(QStringLiteral("FAV"));
    k.prevody = {
        cele(QStringLiteral("TYP_DOKLADU"), radek(1)),
        // The invoice's number became the text CFA of book 1 when the data model dropped CISLO.
        vlastni(QStringLiteral("CFA"), {radek(3)}, [](const CteniZaznamu& z) -> V {
            ZKUS_PRIRAD(const qint64 cislo, z.cele(0));
            return HodnotaSloupce(QString::number(cislo));
        }),
        pevna_hodnota(QStringLiteral("KNIHA"), qint64(1)),
        cele(QStringLiteral("VS"), radek(3)),
        pevna_hodnota(QStringLiteral("ID_ADR"), qint64(0)),
        z_radku(QStringLiteral("ADR_NAZEV"), 5),
        z_radku(QStringLiteral("ADR_KONTAKT"), 6),
        z_radku(QStringLiteral("ADR_ULICE"), 7),
        z_radku(QStringLiteral("ADR_MESTO"), 8),
        z_radku(QStringLiteral("ADR_PSC"), 9, bez_mezer),
        z_radku(QStringLiteral("ADR_ICO"), 10, [](const QString& t) { return t.trimmed(); }),
        z_radku(QStringLiteral("ADR_DIC"), 11),
        datum_z_radku(QStringLiteral("D_PL"), 12),
        datum_z_radku(QStringLiteral("D_VY"), 13),
        datum_z_radku(QStringLiteral("D_SP"), 14),
        z_radku(QStringLiteral("BAN_KOD"), 16),
        z_radku(QStringLiteral("BAN_UCET"), 17),
        z_radku(QStringLiteral("KS"), 19),
        z_radku(QStringLiteral("ZPUSOB_UHRADY"), 21),
        z_radku(QStringLiteral("DADR_NAZEV"), 22),
        z_radku(QStringLiteral("DADR_KONTAKT"), 23),
        z_radku(QStringLiteral("DADR_ULICE"), 24),
        z_radku(QStringLiteral("DADR_PSC"), 25, psc_z_textu),
        z_radku(QStringLiteral("DADR_MESTO"), 25, obec_z_textu),
        text1_faktury(),
        poznamky_faktury(),
        pevna_hodnota(QStringLiteral("CM"), qint64(0)),
    };
    // The advance deductions are written as the invoice's items through the separate polozky
    // description.
    k.polozky = odpocty_zaloh();
    return k;
}

} // namespace

QList<KrokImportu> kroky_deniku_a_faktur()
{
    // The journal step comes before the invoice step in the returned list.
    return {uctovano(), faktury_vydane()};
}
