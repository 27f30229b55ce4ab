/*
 * Builds and writes the two files in which a batch of postal orders goes to the post: a data file
 * of fixed-width lines and a short note with one value per line. chyby_hlavicky and halere_z_textu
 * parse and check the typed header values, soucty computes the orders' sums and chyby_souctu
 * compares them. Only when no error remains does zapis_soubory write both files. Amounts travel as
 * whole haléře, and orders with a zero amount are left out of counts, sums and lines alike, which
 * keeps the totals and the file in step.
 */
#include "office/posta_soubor.h"

#include "core/cisla.h"
#include "core/soubory.h"
#include "legacy/kodova_stranka.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// Every line of both files, the last one included, ends with CR LF.
const QByteArray konec_radku = QByteArrayLiteral("\r\n");
// The header is padded with spaces to this length. Order lines reach it through their widths: 1 +
// 5 + 15 + 40 + 40 + 8 + 40 + 40 + 5 + 60 + 1 + 8 + 10 = 273.
constexpr int delka_radku = 273;

bool jen_cislice_do(const QString& text, int nejvic)
{
    // At least one digit is required, so an empty text fails too.
    static const QRegularExpression cislice(QStringLiteral("^[0-9]+$"));
    return text.size() <= nejvic && cislice.match(text).hasMatch();
}

// Right-aligned with spaces; the checks keep every value within its width.
QByteArray vpravo(const QString& text, int sirka)
{
    // A value that is too long keeps its last characters: "12345678901" at width 10 becomes
    // "2345678901", and "42" at width 5 becomes "   42".
    return text.right(sirka).rightJustified(sirka, QLatin1Char(' ')).toLatin1();
}

QByteArray nuly(const QString& text, int sirka)
{
    // Pads with zeros but never cuts: "123" at width 6 is "000123", while a longer text keeps its
    // full length.
    return text.rightJustified(sirka, QLatin1Char('0')).toLatin1();
}

// The post reads the Czech letters of a name in code page 852 and all else in Windows-1250.
QByteArray text_posty(const QString& text)
{
    static const QString ceske = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    QByteArray bajty;
    bajty.reserve(text.size());
    for (const QChar z : text) {
        // A character missing from the chosen table becomes '?'. Each character therefore gives
        // exactly one byte, so widths in characters are also widths in bytes.
        const auto& stranka = paradox::kodova_stranka(ceske.contains(z) ? 852 : 1250);
        bajty += stranka.bajty.value(z.unicode(), '?');
    }
    return bajty;
}

// Leading spaces removed, padded with spaces and cut to the width.
QByteArray vlevo(const QString& text, int sirka)
{
    // Only leading spaces are removed; trailing ones count toward the width. "  Praha" at width 8
    // becomes "Praha   ".
    QString t = text;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return text_posty(t.left(sirka).leftJustified(sirka, QLatin1Char(' ')));
}

QString dva(int cislo)
{
    // Two digits with a leading zero: 3 becomes "03".
    return QStringLiteral("%1").arg(cislo, 2, 10, QLatin1Char('0'));
}

bool pravy_sloupec(const HlavickaSouboru& h)
{
    // Decided by banka2 alone; chyby_hlavicky has already required either all four right-column
    // values or none.
    return !h.banka2.isEmpty();
}

qint64 halere(double kcs)
{
    // Rounds to the nearest haléř, so 12.5 Kč is 1250.
    return qRound64(kcs * 100);
}

} // namespace

QDate datum_ddmmrrrr(const QString& text)
{
    // Exactly eight digits, read as day (characters 0–1), month (2–3) and year (4–7).
    if (!jen_cislice_do(text, 8) || text.size() != 8)
        return {};
    const QDate d(text.mid(4, 4).toInt(), text.mid(2, 2).toInt(), text.left(2).toInt());
    // A day that does not exist, such as the 31st of a 30-day month, is invalid, and so is any
    // year up to and including 2000.
    return d.isValid() && d.year() > 2000 ? d : QDate();
}

QString variabilni_symbol(const QString& podavatel, const QDate& vytvoreni)
{
    // The sender's number is zero-padded to four digits and cut to its last four: "12" gives
    // "0012" and "123456" gives "3456". With a two-digit month, a two-digit day and "01", the
    // symbol is always ten characters.
    return podavatel.rightJustified(4, QLatin1Char('0')).right(4) + dva(vytvoreni.month()) + dva(vytvoreni.day())
           + QStringLiteral("01");
}

QString nazev_datoveho_souboru(const QString& podavatel)
{
    // Padded to six digits but not cut.
    return QStringLiteral("BP") + podavatel.rightJustified(6, QLatin1Char('0')) + QStringLiteral(".txt");
}

QString nazev_pruvodky(const QString& soubor_dat)
{
    const QFileInfo soubor(soubor_dat);
    // Only the file name is kept, without its folder: "BP000123.txt" gives "PR000123.txt".
    return QStringLiteral("PR") + soubor.fileName().mid(2);
}

std::optional<qint64> halere_z_textu(const QString& text)
{
    QString t = text;
    // Spaces and the thousands separator are removed and a decimal point becomes a comma, so "1
    // 234.5" reads as "1234,5".
    t.remove(QLatin1Char(' ')).remove(oddelovac_tisicu).replace(QLatin1Char('.'), QLatin1Char(','));
    // Allows up to ten whole-crown digits and at most two decimals; a sign or a third decimal
    // rejects the text.
    static const QRegularExpression castka(QStringLiteral("^[0-9]{1,10}(,[0-9]{0,2})?$"));
    if (!castka.match(t).hasMatch())
        return std::nullopt;
    const qsizetype carka = t.indexOf(QLatin1Char(','));
    const QString koruny = carka < 0 ? t : t.left(carka);
    const QString haler = carka < 0 ? QString() : t.mid(carka + 1);
    // Missing haléř digits are filled on the right: "1234,5" gives 123 400 + 50 = 123 450, and
    // "12," gives 1 200.
    return koruny.toLongLong() * 100 + haler.leftJustified(2, QLatin1Char('0')).toLongLong();
}

QStringList chyby_hlavicky(const HlavickaSouboru& h)
{
    QStringList chyby;
    // Each field is reported at most once, with an empty value reported before a malformed one.
    if (h.vytvoreni.isEmpty())
        chyby << QStringLiteral("Není zadané datum vytvoření souboru.");
    else if (!datum_ddmmrrrr(h.vytvoreni).isValid())
        chyby << QStringLiteral("Chybně zadané datum vytvoření souboru.");
    // The due date is optional; only a filled one must be valid.
    if (!h.splatnost.isEmpty() && !datum_ddmmrrrr(h.splatnost).isValid())
        chyby << QStringLiteral("Chybně zadané datum platnosti.");
    if (h.podavatel.isEmpty())
        chyby << QStringLiteral("Není zadané číslo podavatele.");
    else if (!jen_cislice_do(h.podavatel, 6))
        chyby << QStringLiteral("Číslo podavatele musí mít nejvýše 6 číslic.");
    if (h.suma.trimmed().isEmpty())
        chyby << QStringLiteral("Není zadaná odesílaná suma Kč.");
    else if (!halere_z_textu(h.suma))
        chyby << QStringLiteral("Chybně zadaná odesílaná suma Kč.");
    if (h.banka1.isEmpty())
        chyby << QStringLiteral("Není zadané číslo banky.");
    else if (h.banka1.size() != 4 || !jen_cislice_do(h.banka1, 4))
        chyby << QStringLiteral("Kód banky \"1\" musí být na 4 místa.");
    if (h.predcisli1.isEmpty())
        chyby << QStringLiteral("Není zadané předčíslí účtu.");
    else if (!jen_cislice_do(h.predcisli1, 6))
        chyby << QStringLiteral("Předčíslí účtu může mít nejvýše 6 číslic.");
    if (h.ucet1.isEmpty())
        chyby << QStringLiteral("Není zadané číslo účtu.");
    else if (!jen_cislice_do(h.ucet1, 10))
        chyby << QStringLiteral("Číslo účtu může mít nejvýše 10 číslic.");
    if (h.ks1.isEmpty())
        chyby << QStringLiteral("Není zadaný konstantní symbol.");
    else if (!jen_cislice_do(h.ks1, 4))
        chyby << QStringLiteral("Konstantní symbol může mít nejvýše 4 číslice.");
    if (h.ss.isEmpty())
        chyby << QStringLiteral("Není zadaný specifický symbol.");
    else if (h.ss.size() > 10 || text_posty(h.ss) != h.ss.toLatin1())
        chyby << QStringLiteral("Specifický symbol může mít nejvýše 10 znaků bez diakritiky.");
    if (h.postovne.trimmed().isEmpty())
        chyby << QStringLiteral("Není zadaná suma poštovného.");
    else if (!halere_z_textu(h.postovne))
        chyby << QStringLiteral("Chybně zadaná suma poštovného.");
    // Counts the filled right-column fields; filling one to three of them is an error. Each filled
    // field is then also checked for its format.
    const int vyplneno = int(!h.banka2.isEmpty()) + int(!h.predcisli2.isEmpty()) + int(!h.ucet2.isEmpty()) + int(!h.ks2.isEmpty());
    if (vyplneno != 0 && vyplneno != 4)
        chyby << QStringLiteral("Pravý sloupec je chybně zadaný.");
    if (!h.banka2.isEmpty() && (h.banka2.size() != 4 || !jen_cislice_do(h.banka2, 4)))
        chyby << QStringLiteral("Kód banky \"2\" musí být na 4 místa.");
    if ((!h.predcisli2.isEmpty() && !jen_cislice_do(h.predcisli2, 6)) || (!h.ucet2.isEmpty() && !jen_cislice_do(h.ucet2, 10))
        || (!h.ks2.isEmpty() && !jen_cislice_do(h.ks2, 4)))
        chyby << QStringLiteral("Pravý sloupec smí obsahovat jen číslice (předčíslí 6, účet 10, symbol 4).");
    return chyby;
}

SouctySouboru soucty(const QList<Slozenka>& slozenky, const QList<Postovne>& postovne)
{
    SouctySouboru s;
    for (qsizetype i = 0; i < slozenky.size(); ++i) {
        // Zero amounts are skipped exactly as data_souboru skips them, so pocet matches the number
        // of lines written.
        if (std::abs(slozenky[i].kcs) < 0.001)
            continue;
        ++s.pocet;
        s.suma += halere(slozenky[i].kcs);
        // When the postage list is shorter than the orders, value(i) gives an empty, known postage
        // of 0.
        const Postovne p = postovne.value(i);
        if (!p.znamo())
            s.bez_postovneho << QStringLiteral("%1 (%2)").arg(slozenky[i].adresat.trimmed(), p.text());
        // An unknown postage still adds its partial amount, but chyby_souctu reports it before any
        // postage sums are compared.
        s.postovne += halere(p.castka);
    }
    return s;
}

QStringList chyby_souctu(const HlavickaSouboru& h, const SouctySouboru& s)
{
    // Formats a sum in haléře as crowns for the messages.
    const auto kc = [](qint64 h) { return format_castka(double(h) / 100); };
    QStringList chyby;
    if (s.pocet == 0)
        chyby << QStringLiteral("Dávka nemá žádnou složenku s částkou, soubor by byl prázdný.");
    // A typed sum that does not parse is skipped here, since chyby_hlavicky already reports it.
    if (const auto suma = halere_z_textu(h.suma); suma && *suma != s.suma)
        chyby << QStringLiteral("Celková suma poukazovaných částek %1 Kč nesouhlasí se součtem složenek %2 Kč.").arg(kc(*suma), kc(s.suma));
    // The postage total is compared only when every order's postage is known.
    if (!s.bez_postovneho.isEmpty())
        chyby << QStringLiteral("Poštovné nelze spočítat, chybí sazby v nastavení: ") + s.bez_postovneho.join(QStringLiteral("; "));
    else if (const auto post = halere_z_textu(h.postovne); post && *post != s.postovne)
        chyby << QStringLiteral("Celková suma poštovného %1 Kč nesouhlasí se součtem poštovného složenek %2 Kč.").arg(kc(*post), kc(s.postovne));
    return chyby;
}

QByteArray data_souboru(const HlavickaSouboru& h, const QList<Slozenka>& slozenky)
{
    const QDate vytvoreni = datum_ddmmrrrr(h.vytvoreni);
    const QDate splatnost = datum_ddmmrrrr(h.splatnost);
    QByteArray radky;
    int pocet = 0;
    // The lines are built first because the header needs the count of written orders.
    for (qsizetype i = 0; i < slozenky.size(); ++i) {
        const Slozenka& s = slozenky[i];
        if (std::abs(s.kcs) < 0.001)
            continue;
        ++pocet;
        // The sequence number is the order's position in the list, counting the skipped zero
        // amounts, so the numbers can have gaps.
        QByteArray r = "1" + vpravo(QString::number(i + 1), 5);
        r += vlevo(s.specifikace, 15) + vlevo(s.adresat, 40) + vlevo(s.ulice, 40) + vlevo(s.domovni_cislo, 8)
             + vlevo(s.cast_obce, 40) + vlevo(s.obec, 40);
        // The PSČ bytes come from toLatin1 rather than text_posty; the order checks already
        // require it to be five digits.
        r += s.psc.left(5).leftJustified(5, QLatin1Char(' ')).toLatin1();
        r += vlevo(s.zprava, 60);
        // One character combines receipt and condition: 'A' to 'D' with a receipt and '0' to '3'
        // without. Condition 2 with a receipt gives 'C'.
        r += char((s.dodejka ? 'A' : '0') + qBound(0, s.podminka, 3));
        // The payment day is written as "20" plus yyMMdd, eight characters; orders without one get
        // eight zeros.
        r += terminovana(s.podminka) && s.datum.isValid()
                 ? QByteArray("20") + s.datum.toString(QStringLiteral("yyMMdd")).toLatin1()
                 : QByteArray("00000000");
        // The amount in whole haléře, right-aligned in ten characters.
        r += vpravo(QString::number(halere(s.kcs)), 10);
        radky += r + konec_radku;
    }
    // The header holds the month and day of creation, the zero-padded sender, the first bank's
    // code and account, the variable symbol, the typed totals in haléře and the count of orders.
    QByteArray z = "0" + dva(vytvoreni.month()).toLatin1() + dva(vytvoreni.day()).toLatin1() + " 01";
    z += nuly(h.podavatel, 6) + h.banka1.toLatin1() + "   " + vpravo(h.predcisli1, 6) + vpravo(h.ucet1, 10);
    z += variabilni_symbol(h.podavatel, vytvoreni).toLatin1() + vpravo(h.ks1, 4) + vpravo(h.ss, 10);
    z += vpravo(QString::number(halere_z_textu(h.suma).value_or(0)), 12)
         + vpravo(QString::number(halere_z_textu(h.postovne).value_or(0)), 12);
    z += vpravo(QString::number(pocet), 5) + "0";
    // The month and day of the due date are padded with spaces, not zeros.
    if (splatnost.isValid())
        z += vpravo(QString::number(splatnost.year()), 4) + vpravo(QString::number(splatnost.month()), 2)
             + vpravo(QString::number(splatnost.day()), 2);
    else
        z += QByteArray(8, ' ');
    z += QByteArray(10, ' ') + (pravy_sloupec(h) ? "1" : " ");
    z += vpravo(h.banka2, 4) + vpravo(h.predcisli2, 6) + vpravo(h.ucet2, 10) + vpravo(h.ks2, 4);
    // Pads the header with spaces to 273 bytes.
    z += QByteArray(delka_radku - z.size(), ' ');
    // The header comes before the order lines.
    return z + konec_radku + radky;
}

QByteArray data_pruvodky(const HlavickaSouboru& h, const QString& nazev, int pocet)
{
    const QDate vytvoreni = datum_ddmmrrrr(h.vytvoreni);
    // One value per line in a fixed order. Unlike in the data file, the values here are padded
    // with zeros rather than spaces, except for the two totals.
    const QList<QByteArray> radky = {
        text_posty(nazev),
        (dva(vytvoreni.month()) + dva(vytvoreni.day())).toLatin1(),
        "01",
        nuly(h.podavatel, 6),
        h.banka1.toLatin1(),
        nuly(h.predcisli1, 6),
        nuly(h.ucet1, 10),
        nuly(variabilni_symbol(h.podavatel, vytvoreni), 6),
        nuly(h.ks1, 4),
        nuly(h.ss, 10),
        vpravo(QString::number(halere_z_textu(h.suma).value_or(0)), 12),
        vpravo(QString::number(halere_z_textu(h.postovne).value_or(0)), 12),
        nuly(QString::number(pocet), 5),
        pravy_sloupec(h) ? "1" : "0",
        nuly(h.banka2, 4),
        nuly(h.predcisli2, 6),
        nuly(h.ucet2, 10),
        nuly(h.ks2, 4),
    };
    QByteArray obsah;
    for (const QByteArray& r : radky)
        obsah += r + konec_radku;
    return obsah;
}

Vysledek<ZapsaneSoubory> zapis_soubory(const QString& cesta_dat, const HlavickaSouboru& h, const QList<Slozenka>& slozenky,
                                       const QList<Postovne>& postovne, bool prepsat)
{
    if (cesta_dat.trimmed().isEmpty())
        return Chyba{QStringLiteral("Není zadaná cesta pro uložení souboru.")};
    // Header, order and total errors are all gathered so the user sees them at once; each order's
    // error is prefixed by its addressee.
    QStringList chyby = chyby_hlavicky(h);
    for (const Slozenka& s : slozenky)
        for (const QString& chyba : chyby_slozenky(s))
            chyby << QStringLiteral("Složenka %1: %2").arg(s.adresat.trimmed(), chyba);
    ZapsaneSoubory z;
    z.soucty = soucty(slozenky, postovne);
    chyby << chyby_souctu(h, z.soucty);
    if (!chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};

    const QFileInfo data(cesta_dat);
    if (!data.absoluteDir().exists())
        return Chyba{QStringLiteral("Adresář  \"%1\"  nebyl nalezen - nelze pokračovat.").arg(QDir::toNativeSeparators(data.absolutePath()))};
    // nazev_pruvodky drops the first two characters, so a shorter name would leave the note named
    // just "PR".
    if (data.fileName().size() < 3)
        return Chyba{QStringLiteral("Název souboru „%1“ je příliš krátký, průvodka se jmenuje podle něj.").arg(data.fileName())};
    z.data = data.absoluteFilePath();
    z.pruvodka = data.absoluteDir().filePath(nazev_pruvodky(z.data));
    // A data file named "PR…" would give the note its own name, and the note would replace it.
    if (QFileInfo(z.data).fileName().compare(QFileInfo(z.pruvodka).fileName(), Qt::CaseInsensitive) == 0)
        return Chyba{QStringLiteral("Průvodka by měla stejný název jako soubor dat (%1). Zvolte název souboru, který nezačíná „PR“.")
                         .arg(data.fileName())};
    // Both names are checked before either file is written, so a refused overwrite leaves both
    // files untouched.
    if (!prepsat)
        for (const QString& soubor : {z.data, z.pruvodka})
            if (QFileInfo::exists(soubor))
                return Chyba{QStringLiteral("Soubor %1 už existuje.").arg(QDir::toNativeSeparators(soubor))};
    ZKUS(uloz_soubor(z.data, data_souboru(h, slozenky)));
    // The note is written after the data file and carries its own file name and the count of
    // written orders.
    ZKUS(uloz_soubor(z.pruvodka, data_pruvodky(h, QFileInfo(z.pruvodka).fileName(), z.soucty.pocet)));
    return z;
}
