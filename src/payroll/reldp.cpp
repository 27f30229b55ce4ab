/*
 * Builds the RELDP file from a list of ČSSZ filings. It first checks the employer numbers and each
 * filing's period within the year, and gathers every complaint into one refusal. Only then does
 * ZapisCssz write one eldp09 element per filing, with its client, items and comp parts at fixed
 * indents. The finished text is encoded to windows-1250 and the bytes are validated against the
 * ELDP09 schema; if either step fails, an error is returned instead of the bytes.
 */
#include "payroll/reldp.h"

#include "core/schema_xml.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <cmath>

namespace {

// Loaded once, on the first call, and kept for every later file.
const SchemaXml& schema_eldp()
{
    static const SchemaXml schema(QStringLiteral(":/schemas/cssz/ELDP09.xsd"), QStringLiteral("ELDP09"));
    return schema;
}

// Only a non-empty run of digits passes, so an empty setting is caught as missing rather than
// written.
bool je_cislo(const QString& text)
{
    static const QRegularExpression cislice(QStringLiteral("^\\d+$"));
    return cislice.match(text).hasMatch();
}

} // namespace

std::optional<ObdobiEldp> obdobi_eldp(int rok, const QDate& zam_od, const QDate& zam_do)
{
    // A date of 1.1.1900 or earlier counts as not filled in and leaves the year's own bound in
    // place.
    const QDate prazdne(1900, 1, 1);
    ObdobiEldp o{QDate(rok, 1, 1), QDate(rok, 12, 31)};
    if (zam_od.isValid() && zam_od > prazdne && zam_od > o.od)
        o.od = zam_od;
    if (zam_do.isValid() && zam_do > prazdne && zam_do < o.do_)
        o.do_ = zam_do;
    // An employment that ended before 1 January, or starts after 31 December, leaves od after do_.
    if (o.od > o.do_)
        return std::nullopt;
    // Worked example: for 2023 with no start and an end on 31.1.2023, the period runs 1.1. to
    // 31.1.; that is 30 days apart plus one, so dni is 31. An end on 31.12.2022 would instead have
    // given none above.
    o.dni = int(o.od.daysTo(o.do_)) + 1;
    return o;
}

Vysledek<QByteArray> reldp_xml(const QList<PodaniCssz>& podani, const ZamestnavatelCssz& firma, const QDate& dnes)
{
    // The schema takes both numbers as integers: an empty one would be refused by the portal.
    QStringList chyby;
    if (!je_cislo(firma.okres))
        chyby << QStringLiteral("V nastavení firmy chybí číslo okresní správy sociálního zabezpečení (mz_cssz_okres).");
    if (!je_cislo(firma.vs))
        chyby << QStringLiteral("V nastavení firmy chybí variabilní symbol zaměstnavatele u ČSSZ (mz_cssz_vs).");
    QList<ObdobiEldp> obdobi;
    for (const PodaniCssz& p : podani) {
        const auto o = obdobi_eldp(firma.rok, p.datum("ZAM_OD"), p.datum("ZAM_DO"));
        if (!o)
            chyby << QStringLiteral("%1 nebyl v roce %2 zaměstnán (ZAM_OD, ZAM_DO).").arg(p.popis()).arg(firma.rok);
        // A placeholder keeps obdobi indexed like podani; it is never written, because any failure
        // returns just below.
        obdobi << o.value_or(ObdobiEldp{});
    }
    if (!chyby.isEmpty())
        return Chyba{QStringLiteral("ELDP nelze vytvořit:\n") + chyby.join(u'\n')};

    ZapisCssz z(true, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"));
    z.zacni(QStringLiteral("RELDP"), 0);
    z.atribut(QStringLiteral("version"), QStringLiteral("2009.1"));
    z.jmenny_prostor(jmenny_prostor_reldp);
    // The filings are numbered in sqnr from 1, in the order they are given.
    for (qsizetype i = 0; i < podani.size(); ++i) {
        const PodaniCssz& p = podani[i];
        const auto a = [&z, &p](const char* nazev, const char* sloupec) {
            z.atribut(QString::fromLatin1(nazev), p.text(sloupec), QString::fromLatin1(sloupec));
        };
        z.kdo(p.popis());
        z.zacni(QStringLiteral("eldp09"), 2);
        z.atribut(QStringLiteral("sqnr"), QString::number(i + 1));
        z.atribut(QStringLiteral("yer"), QString::number(firma.rok));
        // The type is padded to two digits, so 1 becomes "01".
        z.atribut(QStringLiteral("typ"), QStringLiteral("%1").arg(p.typ, 2, 10, QLatin1Char('0')));
        z.atribut(QStringLiteral("dre"), iso_datum(p.platnost));
        z.atribut(QStringLiteral("tco"), {});
        z.atribut(QStringLiteral("dep"), firma.okres);
        z.atribut(QStringLiteral("nam"), {});

        z.zacni(QStringLiteral("client"), 4);
        z.atribut(QStringLiteral("bno"), rodne_cislo_bez_lomitka(p.text("RODNE_CISLO")),
                  QStringLiteral("RODNE_CISLO"));
        z.prazdny(QStringLiteral("name"), 6);
        a("sur", "PRIJMENI"), a("fir", "JMENO"), a("tit", "TITUL");
        z.prazdny(QStringLiteral("adr"), 6);
        a("cit", "OBEC"), a("str", "ULICE"), a("num", "CISLO_POPISNE");
        z.atribut(QStringLiteral("pos"), p.text("POSTA").left(5), QStringLiteral("POSTA"));
        a("pnu", "PSC"), a("cnt", "CSSZ101");
        z.prazdny(QStringLiteral("birth"), 6);
        z.atribut(QStringLiteral("dat"), iso_datum(p.datum("DATUM_NAROZENI")));
        a("nam", "PRIJMENI_PUVODNI"), a("cit", "MISTO_NAROZENI");
        z.konec(4);

        // The assessment base goes in whole crowns, the haléře cut off.
        const QString zaklad = QString::number(static_cast<qint64>(std::trunc(p.zaklad_61)));
        z.zacni(QStringLiteral("items"), 4);
        z.atribut(QStringLiteral("coun"), QStringLiteral("1"));
        z.atribut(QStringLiteral("sdex"), {});
        z.atribut(QStringLiteral("sinc"), zaklad);
        z.atribut(QStringLiteral("sdar"), {});
        z.prazdny(QStringLiteral("t1"), 7);
        z.atribut(QStringLiteral("row"), QStringLiteral("1"));
        z.atribut(QStringLiteral("cod"), QStringLiteral("1++"));
        // A missing or zero ZAM_MALEHO_ROZSAHU gives N, and any other whole number gives A.
        z.atribut(QStringLiteral("sre"), p.pracovnik.value(QStringLiteral("ZAM_MALEHO_ROZSAHU")).toInt() != 0
                                             ? QStringLiteral("A")
                                             : QStringLiteral("N"));
        // fro, to and din come from the period checked before writing began, so they always lie
        // within firma.rok.
        z.atribut(QStringLiteral("fro"), iso_datum(obdobi[i].od));
        z.atribut(QStringLiteral("to"), iso_datum(obdobi[i].do_));
        z.atribut(QStringLiteral("din"), QString::number(obdobi[i].dni));
        // The thirteen attributes m1 to m13 are written empty.
        for (int m = 1; m <= 13; ++m)
            z.atribut(QStringLiteral("m%1").arg(m), {});
        z.atribut(QStringLiteral("inc"), zaklad);
        z.atribut(QStringLiteral("dex"), {});
        z.atribut(QStringLiteral("dar"), {});
        z.konec(4);

        const QDate nastup = p.datum("CSSZ114"), zam_od = p.datum("ZAM_OD");
        z.prazdny(QStringLiteral("comp"), 4);
        z.atribut(QStringLiteral("nam"), firma.nazev, QStringLiteral("název firmy"));
        z.atribut(QStringLiteral("id"), firma.ic, QStringLiteral("IČ firmy"));
        z.atribut(QStringLiteral("vs"), firma.vs);
        // When CSSZ114 holds a date, cre takes today and fro takes that date; without it, cre
        // stays empty and fro falls back to ZAM_OD.
        z.atribut(QStringLiteral("cre"), !iso_datum(nastup).isEmpty() ? iso_datum(dnes) : QString());
        z.atribut(QStringLiteral("fro"), !iso_datum(nastup).isEmpty() ? iso_datum(nastup) : iso_datum(zam_od));
        z.konec(2);
    }
    z.kdo({});
    z.konec(0);
    // z.text() yields the written text or its error, and the error is passed on unchanged.
    ZKUS_PRIRAD(const QString text, z.text());

    QStringEncoder kodovani("windows-1250");
    const QByteArray obsah = kodovani.encode(text);
    // A character windows-1250 has no code for sets the encoder's error flag, and the file is
    // refused rather than written with that character lost.
    if (kodovani.hasError())
        return Chyba{QStringLiteral("ELDP nelze zapsat v kódování windows-1250.")};
    // Validation runs on the encoded bytes, the very ones returned, so whatever passes is exactly
    // what the caller gets.
    if (const Stav platne = schema_eldp().over(obsah); !platne)
        return Chyba{QStringLiteral("ELDP by ČSSZ nepřijala, soubor se nezapisuje. ") + platne.chyba()};
    return obsah;
}
