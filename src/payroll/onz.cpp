/*
 * Writes the ONZ registration file. onz_xml writes the root with its version and namespace, then
 * calls zapis_zamestnance once per filing, numbered from 1 in list order; each employee gets
 * client, comp, job, forin, pens, insh, inso and insp blocks read from the worker's card columns.
 * Every value goes through ZapisCssz::atribut, which records refused characters against the filing
 * set by kdo. z.text() then refuses the whole file with all messages at once, or the text becomes
 * UTF-8 bytes.
 */
#include "payroll/onz.h"

#include "core/rodne_cislo.h"

namespace {

// The types that name the day the change holds from; a start or an end of employment takes
// its day from the card.
bool typ_s_platnosti(int typ)
{
    // Any other type writes the fro attribute empty; for example typ 4 gives fro="".
    return typ == 3 || typ == 5 || typ == 6 || typ == 9 || typ == 10;
}

// Attributes written after a prazdny call belong to that empty element until the next element
// starts, so each run of a() and d() calls must follow its own prazdny. Indentation follows
// nesting: employee at 2, its blocks at 4, the blocks inside client at 6.
void zapis_zamestnance(ZapisCssz& z, const PodaniCssz& p, int poradi, const ZamestnavatelCssz& firma,
                       const QDate& dnes)
{
    // Set before the first attribute, so any refusal in this employee names the worker rather than
    // the employer.
    z.kdo(p.popis());
    z.zacni(QStringLiteral("employee"), 2);
    z.atribut(QStringLiteral("sqnr"), QString::number(poradi));
    z.atribut(QStringLiteral("dep"), firma.okres, QStringLiteral("mz_cssz_okres"));
    z.atribut(QStringLiteral("act"), QString::number(p.typ));
    z.atribut(QStringLiteral("fro"), typ_s_platnosti(p.typ) ? iso_datum(p.platnost) : QString());
    z.atribut(QStringLiteral("dat"), iso_datum(dnes));
    z.atribut(QStringLiteral("ver"), QStringLiteral("2"));

    // a writes the trimmed card text, d the card date in ISO form; both pass the column name so a
    // refusal names the card field.
    const auto a = [&z, &p](const char* nazev, const char* sloupec) {
        z.atribut(QString::fromLatin1(nazev), p.text(sloupec), QString::fromLatin1(sloupec));
    };
    const auto d = [&z, &p](const char* nazev, const char* sloupec) {
        z.atribut(QString::fromLatin1(nazev), iso_datum(p.datum(sloupec)), QString::fromLatin1(sloupec));
    };

    z.zacni(QStringLiteral("client"), 4);
    // The slash is dropped, for example 123456/7890 becomes 1234567890.
    z.atribut(QStringLiteral("bno"), rodne_cislo_bez_lomitka(p.text("RODNE_CISLO")), QStringLiteral("RODNE_CISLO"));
    z.prazdny(QStringLiteral("name"), 6);
    a("sur", "PRIJMENI"), a("ona", "CSSZ113"), a("fir", "JMENO"), a("tit", "TITUL");
    z.prazdny(QStringLiteral("birth"), 6);
    d("dat", "DATUM_NAROZENI"), a("nam", "PRIJMENI_PUVODNI"), a("cit", "MISTO_NAROZENI");
    z.prazdny(QStringLiteral("stat"), 6);
    z.atribut(QStringLiteral("mal"), kod_pohlavi_onz(p.text("CSSZ102"), p.text("RODNE_CISLO")),
              QStringLiteral("CSSZ102"));
    a("cnt", "KOD_STATU");
    z.prazdny(QStringLiteral("adr"), 6);
    a("str", "ULICE"), a("num", "CISLO_POPISNE"), a("pnu", "PSC"), a("cit", "OBEC"), a("cnt", "CSSZ101");
    // Only the first five characters of POSTA are written.
    z.atribut(QStringLiteral("pos"), p.text("POSTA").left(5), QStringLiteral("POSTA"));
    z.prazdny(QStringLiteral("fdr"), 6);
    a("str", "CSSZ121"), a("num", "CSSZ123"), a("pnu", "CSSZ124"), a("cit", "CSSZ122");
    // The fdr block has no post-office column, so pos is written empty; the cdr block below is
    // always written with all six attributes empty.
    z.atribut(QStringLiteral("pos"), {});
    z.prazdny(QStringLiteral("cdr"), 6);
    for (const char* nazev : {"str", "num", "pnu", "cit", "cnt", "pos"})
        z.atribut(QString::fromLatin1(nazev), {});
    // Closes client; the empty elements inside it need no closing tag.
    z.konec(4);

    z.prazdny(QStringLiteral("comp"), 4);
    z.atribut(QStringLiteral("vs"), firma.vs, QStringLiteral("mz_cssz_vs"));
    z.atribut(QStringLiteral("nvs"), {});
    z.atribut(QStringLiteral("id"), firma.ic, QStringLiteral("IČ firmy"));
    z.atribut(QStringLiteral("nam"), firma.nazev, QStringLiteral("název firmy"));
    z.prazdny(QStringLiteral("job"), 4);
    d("fro", "CSSZ114"), d("to", "ZAM_DO"), a("rel", "CSSZ_DRUH_CINNOSTI"), a("per", "CSSZ107");
    // sme is A only when ZAM_MALEHO_ROZSAHU reads as the integer 1; a missing column or any other
    // value gives N.
    z.atribut(QStringLiteral("sme"), p.pracovnik.value(QStringLiteral("ZAM_MALEHO_ROZSAHU")).toInt() == 1
                                         ? QStringLiteral("A")
                                         : QStringLiteral("N"));
    z.prazdny(QStringLiteral("forin"), 4);
    a("nam", "CSSZ131"), a("str", "CSSZ132"), a("num", "CSSZ134"), a("pnu", "CSSZ135"), a("cit", "CSSZ133");
    a("cnt", "CSSZ136"), a("id", "CSSZ137"), a("cur", "CNP_SPECIFIKACE");
    z.prazdny(QStringLiteral("pens"), 4);
    // Code 0 writes both typ and tak empty; any other code, a blank one included, is written
    // together with the CSSZ112 date.
    const bool bez_duchodu = p.text("CSSZ111") == QLatin1String("0");
    z.atribut(QStringLiteral("typ"), bez_duchodu ? QString() : p.text("CSSZ111"), QStringLiteral("CSSZ111"));
    z.atribut(QStringLiteral("tak"), bez_duchodu ? QString() : iso_datum(p.datum("CSSZ112")));
    z.prazdny(QStringLiteral("insh"), 4);
    z.atribut(QStringLiteral("cnr"), p.kod_zp, QStringLiteral("kód zdravotní pojišťovny"));
    z.prazdny(QStringLiteral("inso"), 4);
    a("nam", "CSSZ_INSO");
    z.prazdny(QStringLiteral("insp"), 5);
    a("nam", "CSSZ_INSP");
    // Closes employee; inso and insp, like the other empty blocks, need no closing tag.
    z.konec(2);
}

} // namespace

QString kod_pohlavi_onz(const QString& cssz102, const QString& rodne_cislo)
{
    QString kod = cssz102.trimmed();
    if (kod.isEmpty()) {
        // The card may keep the number without its slash; it says the sex all the same.
        QString cislo = ocisti_rodne_cislo(rodne_cislo);
        // A slashless number longer than six characters gets a slash after the sixth, for example
        // 1234567890 becomes 123456/7890 before it is parsed.
        if (!cislo.contains(u'/') && cislo.size() > 6)
            cislo.insert(6, u'/');
        const int pohlavi = rozbor_rodneho_cisla(cislo).pohlavi;
        return pohlavi ? QString::number(pohlavi) : QStringLiteral("0");
    }
    if (kod == QStringLiteral("M"))
        return QStringLiteral("1");
    if (kod == QStringLiteral("Ž"))
        return QStringLiteral("2");
    // Any other non-blank code is passed through unchanged, for example "0" stays "0".
    return kod;
}

Vysledek<QByteArray> onz_xml(const QList<PodaniCssz>& podani, const ZamestnavatelCssz& firma, const QDate& dnes)
{
    // false selects UTF-8; the declaration line is put into the text before the root element.
    ZapisCssz z(false, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    z.zacni(QStringLiteral("ONZ"), 3);
    z.atribut(QStringLiteral("version"), QStringLiteral("2009.1"));
    z.jmenny_prostor(jmenny_prostor_onz);
    for (qsizetype i = 0; i < podani.size(); ++i)
        zapis_zamestnance(z, podani[i], int(i) + 1, firma, dnes);
    z.kdo({});
    z.konec(0);
    // When any value was refused, the Chyba of text() is returned and no bytes are produced for a
    // partial file.
    ZKUS_PRIRAD(const QString text, z.text());
    // The three prefix bytes are the UTF-8 byte-order mark; the text already has CR LF line ends
    // from ZapisCssz::text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
