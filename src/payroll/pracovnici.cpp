/*
 * Defines the worker card's fields and the round trip between stored rows and the texts its detail
 * form edits, together with the card's queries. pole_pracovnika builds the field list tab by tab,
 * with labels from HodnotyKarty, which nacti_hodnoty_karty reads from the newest dated settings.
 * texty_pracovnika turns an OS_KARTY row into form texts, vychozi_texty_pracovnika gives a new
 * card's texts, and hodnoty_pracovnika checks the texts and converts them back into column values
 * for uloz_pracovnika. Deletion is checked by zavislosti_pracovnika, duvod_ponechani and
 * otazka_zavislych, and smaz_pracovnika repeats those checks before deleting inside one
 * transaction.
 */
#include "payroll/pracovnici.h"

#include "core/cisla.h"
#include "core/rodne_cislo.h"
#include "core/texty.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace {

using D = PoleDetailu::Druh;

// Tab captions for the fields; datum_textem always puts its field on the tax tab.
const QString osobni = QStringLiteral("Osobní údaje");
const QString danove = QStringLiteral("Daňové údaje");
const QString prumery = QStringLiteral("Průměry");
const QString doplnujici = QStringLiteral("Doplňující údaje");
const QString cssz = QStringLiteral("ČSSZ");
const QString cizozemci = QStringLiteral("ČSSZ cizozemci");

// A date stored before the zero date of the previous program (30.12.1899, what NULL read as) is none.
bool je_datum(const QVariant& hodnota)
{
    // For example 30.12.1899 and every earlier date count as no date, while 31.12.1899 counts.
    return !hodnota.isNull() && hodnota.toDate().isValid() && hodnota.toDate() > QDate(1899, 12, 30);
}

QString text_data(const QDate& datum)
{
    return datum.toString(QString::fromLatin1(format_data_pole));
}

// Numbers in the general format of the Czech locale: a decimal comma, no needless zeros.
QString obecne_cislo(double hodnota)
{
    // Format 'g' with 12 significant digits drops trailing zeros: 6.5 gives "6,5" and 11.0 gives
    // "11".
    return QString::number(hodnota, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Defaults by kind: whole numbers and checkboxes start at "0", decimals at "0,00" with two
// decimals; texts, dates and lists get no default here. delka is a text's length, or for numbers
// the digits before the comma.
PoleDetailu pole(const QString& zalozka, const char* sloupec, const char* nazev, const QString& popisek, D druh,
                 int delka = 0)
{
    PoleDetailu p;
    p.sloupec = QString::fromLatin1(sloupec);
    p.nazev = QString::fromLatin1(nazev);
    p.popisek = popisek;
    p.druh = druh;
    p.delka = delka;
    p.zalozka = zalozka;
    if (druh == D::Cele)
        p.vychozi = QStringLiteral("0");
    if (druh == D::Desetinne) {
        p.desetinnych = 2;
        p.vychozi = QStringLiteral("0,00");
    }
    if (druh == D::Zaskrtavatko)
        p.vychozi = QStringLiteral("0");
    return p;
}

PoleDetailu text(const QString& zalozka, const char* sloupec, const char* nazev, const char* popisek, int delka)
{
    return pole(zalozka, sloupec, nazev, QString::fromUtf8(popisek), D::Text, delka);
}

PoleDetailu cele(const QString& zalozka, const char* sloupec, const char* nazev, const QString& popisek, int cislic)
{
    return pole(zalozka, sloupec, nazev, popisek, D::Cele, cislic);
}

// Digits before the comma as the column's precision allows; two decimals.
PoleDetailu desetinne(const QString& zalozka, const char* sloupec, const char* nazev, const QString& popisek,
                      int cislic = 11)
{
    return pole(zalozka, sloupec, nazev, popisek, D::Desetinne, cislic);
}

PoleDetailu priznak(const QString& zalozka, const char* sloupec, const char* nazev, const char* popisek,
                    bool vychozi = false)
{
    PoleDetailu p = pole(zalozka, sloupec, nazev, QString::fromUtf8(popisek), D::Zaskrtavatko);
    p.vychozi = vychozi ? QStringLiteral("1") : QStringLiteral("0");
    return p;
}

// A list storing the value beside each item; the first item is the default.
PoleDetailu volba(const QString& zalozka, const char* sloupec, const char* nazev, const char* popisek,
                  const QStringList& polozky, const QStringList& hodnoty)
{
    PoleDetailu p = pole(zalozka, sloupec, nazev, QString::fromUtf8(popisek), D::Volba);
    p.polozky = polozky;
    p.hodnoty = hodnoty;
    // An empty list of values leaves the default empty.
    p.vychozi = hodnoty.value(0);
    return p;
}

// For example "MŽ0" gives M, Ž and 0.
QStringList pismena(const QString& kody)
{
    QStringList vysledek;
    for (QChar znak : kody)
        vysledek << QString(znak);
    return vysledek;
}

// For example cisla_od(1, 5) gives 1 to 5 and cisla_od(0, 5) gives 0 to 4.
QStringList cisla_od(int od, qsizetype pocet)
{
    QStringList vysledek;
    for (int i = 0; i < pocet; ++i)
        vysledek << QString::number(od + i);
    return vysledek;
}

PoleDetailu kodovana(const QString& zalozka, const char* sloupec, const char* nazev, const char* popisek,
                     const QString& kody, const QStringList& polozky)
{
    // The n-th item stores the n-th code letter.
    return volba(zalozka, sloupec, nazev, popisek, polozky, pismena(kody));
}

// A date the user types into a plain field; empty stores NULL.
PoleDetailu datum_textem(const char* sloupec, const char* nazev, const char* popisek)
{
    PoleDetailu p = text(danove, sloupec, nazev, popisek, 10);
    // Only digits and dots can be typed; preved parses the text as a date on save.
    p.znaky = QStringLiteral("[\\d.]");
    return p;
}

// The lists stored as the item's number rather than a code letter.
bool je_cislo_polozky(const PoleDetailu& p)
{
    static const QStringList sloupce = {QStringLiteral("JAKE_ZDRAVOTNI"), QStringLiteral("JAKE_SOCIALNI"),
                                        QStringLiteral("JAKA_DAN"), QStringLiteral("INVALIDITA")};
    // preved stores these lists as an int instead of a letter.
    return sloupce.contains(p.sloupec);
}

bool je_datum_textem(const PoleDetailu& p)
{
    return p.sloupec == QLatin1String("ZAM_OD") || p.sloupec == QLatin1String("ZAM_DO");
}

const QStringList mesice = {QStringLiteral("leden"),  QStringLiteral("únor"),     QStringLiteral("březen"),
                            QStringLiteral("duben"),  QStringLiteral("květen"),   QStringLiteral("červen"),
                            QStringLiteral("červenec"), QStringLiteral("srpen"),  QStringLiteral("září"),
                            QStringLiteral("říjen"),  QStringLiteral("listopad"), QStringLiteral("prosinec")};

// The highest value the column's type takes: SMALLINT columns have at most four digits typed.
qint64 nejvys(const PoleDetailu& p)
{
    // For example delka 2 allows -32768 to 32767, while delka 9, and also delka 0, allow the int
    // range.
    return p.delka > 0 && p.delka <= 4 ? 32767 : 2147483647;
}

QString popis_pole(const PoleDetailu& p)
{
    return p.popisek.isEmpty() ? p.sloupec : p.popisek;
}

// The index of the stored letter in its list (-1 for none or an unknown one).
int index_kodu(const QHash<QString, QString>& texty, const char* sloupec, const QString& kody)
{
    const QString pismeno = texty.value(QString::fromLatin1(sloupec));
    // With codes 012345ABC, a stored "2" gives 2, "A" gives 6, and an empty or two-letter value
    // gives -1.
    return pismeno.size() == 1 ? int(kody.indexOf(pismeno)) : -1;
}

// A whole number of the field, or the message why it is none.
std::optional<qint64> cele_cislo(const PoleDetailu& p, const QString& t, QStringList& chyby)
{
    const QString cislo = t.trimmed();
    // An empty text counts as 0 and is not an error.
    if (cislo.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = cislo.toLongLong(&ok);
    if (!ok) {
        chyby << QStringLiteral("%1: „%2“ není celé číslo.").arg(popis_pole(p), cislo);
        return std::nullopt;
    }
    // For example 40000 in a four-digit field is refused, and so is -40000, with the same "too
    // big" message.
    if (n > nejvys(p) || n < -nejvys(p) - 1) {
        chyby << QStringLiteral("%1: číslo %2 je příliš velké.").arg(popis_pole(p), cislo);
        return std::nullopt;
    }
    return n;
}

std::optional<double> desetinne_cislo(const PoleDetailu& p, const QString& t, QStringList& chyby)
{
    // Blanks are removed and a dot is taken as the decimal comma, so "1 234.5" becomes "1234,5".
    QString cislo = t.trimmed().remove(QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(','));
    if (cislo.isEmpty())
        return 0.0;
    static const QRegularExpression vzor(QStringLiteral("^(-?)(\\d*)(?:,(\\d*))?$"));
    const auto shoda = vzor.match(cislo);
    // A lone sign or a lone comma matches the pattern but holds no digit, so "-" and "," are
    // refused.
    if (!shoda.hasMatch() || (shoda.captured(2).isEmpty() && shoda.captured(3).isEmpty())) {
        chyby << QStringLiteral("%1: „%2“ není číslo.").arg(popis_pole(p), t.trimmed());
        return std::nullopt;
    }
    // For example with delka 3 and two decimals, "1234,5" and "12,345" are refused while "123,45"
    // passes.
    if (shoda.captured(2).size() > p.delka || shoda.captured(3).size() > p.desetinnych) {
        chyby << QStringLiteral("%1: číslo %2 má víc číslic, než se uloží (nejvýš %3 před čárkou a %4 za ní).")
                     .arg(popis_pole(p), t.trimmed())
                     .arg(p.delka)
                     .arg(p.desetinnych);
        return std::nullopt;
    }
    return cislo.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A date of the field: none for an empty text; the message for one that names no day or lies
// outside the years a card can mean.
std::optional<QDate> datum(const PoleDetailu& p, const QString& t, QStringList& chyby, bool& prazdne)
{
    const QString text = t.trimmed();
    // prazdne lets the caller store NULL for an empty text with no message; a refused date returns
    // none instead.
    prazdne = text.isEmpty();
    if (prazdne)
        return QDate();
    const QDate den = datum_pole(text);
    if (!den.isValid()) {
        chyby << QStringLiteral("%1: datum „%2“ neexistuje.").arg(popis_pole(p), text);
        return std::nullopt;
    }
    if (den.year() < 1900 || den.year() > 2099) {
        chyby << QStringLiteral("%1: rok %2 je mimo rozsah 1900–2099.").arg(popis_pole(p)).arg(den.year());
        return std::nullopt;
    }
    return den;
}

// The values of the columns, and the messages of the fields that do not convert.
QVariantMap preved(const QList<PoleDetailu>& seznam, const QHash<QString, QString>& texty, QStringList& chyby)
{
    QVariantMap hodnoty;
    // An unknown or missing letter counts as index 0. For example "3" gives 3 and keeps CSSZ112,
    // while "1" gives 1 and clears it.
    const int duchod = qMax(0, index_kodu(texty, "CSSZ111", kody_duchodu()));
    const bool prohlaseni = texty.value(QStringLiteral("PODEPSAL_PROHLASENI")) == QLatin1String("1");
    for (const PoleDetailu& p : seznam) {
        // Headings have no column and are skipped.
        if (p.sloupec.isEmpty())
            continue;
        const QString t = texty.value(p.sloupec);
        QVariant h;
        switch (p.druh) {
        case D::Cele:
            // A refused number leaves h invalid but the column is still inserted; the message in
            // chyby is what stops hodnoty_pracovnika from saving.
            if (const auto n = cele_cislo(p, t, chyby))
                h = int(*n);
            break;
        case D::Desetinne:
            if (const auto n = desetinne_cislo(p, t, chyby))
                h = *n;
            break;
        case D::Zaskrtavatko:
            // Anything but "1" stores 0.
            h = t == QLatin1String("1") ? 1 : 0;
            break;
        // Number lists store an int, with empty as 0; letter lists keep a known letter and fall
        // back to the first for an unknown letter too, so CSSZ102 "x" is stored as M.
        case D::Volba:
            if (je_cislo_polozky(p))
                h = t.isEmpty() ? 0 : t.toInt(); // a treatment's item number, or the disability's index
            else
                h = p.hodnoty.contains(t) && !t.isEmpty() ? t : p.hodnoty.value(0); // no letter chosen: the first
            break;
        case D::Datum:
        case D::Text: {
            // Among the text fields only ZAM_OD and ZAM_DO are parsed as dates.
            if (p.druh == D::Text && !je_datum_textem(p)) {
                h = t;
                break;
            }
            bool prazdne = false;
            const auto den = datum(p, t, chyby, prazdne);
            // An empty or refused date is stored as a null QVariant of type QDate.
            h = den && !prazdne ? QVariant(*den) : QVariant(QMetaType::fromType<QDate>());
            break;
        }
        default:
            h = t;
            break;
        }
        hodnoty.insert(p.sloupec, h);
    }
    // The pension's date belongs to the invalidity and survivors' pensions only.
    if (duchod < 2)
        hodnoty.insert(QStringLiteral("CSSZ112"), QVariant(QMetaType::fromType<QDate>()));
    // Without the signed declaration the months text is stored empty, whatever the form held.
    if (!prohlaseni)
        hodnoty.insert(QStringLiteral("PROHLASENI_MESICE"), QString());
    return hodnoty;
}

QString nazev_hodnoty(const char* nazev, int i)
{
    return QString::fromLatin1(nazev) + QString::number(i);
}

} // namespace

// The letter order matters: the n-th letter pairs with the n-th item in pole_pracovnika, and an
// unknown letter falls back to the first.
QString kody_pohlavi()
{
    return QStringLiteral("MŽ0");
}

QString kody_rodinneho_stavu()
{
    return QStringLiteral("X1245");
}

QString kody_duchodu()
{
    // index_kodu relies on this order: only indices 2 and above keep the pension date in preved.
    return QStringLiteral("012345ABC");
}

QString kody_druhu_cinnosti()
{
    return QStringLiteral("123456ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

QString kody_specifikace()
{
    return QStringLiteral("XPSN");
}

HodnotyKarty nacti_hodnoty_karty()
{
    HodnotyKarty h;
    // Without the data module or an open database, every value stays at its zero default and the
    // caption lists stay empty, so fields fall back to numbered captions.
    if (!Tdm::instance() || !dm().databaze_otevrena())
        return h;
    // All values are read as of nejnovejsi_datum; a missing value reads as 0 or as empty text.
    const QDate k = nejnovejsi_datum();
    h.proc_soc_prac = dm().hodnota_float(QStringLiteral("idx3_proc_soc_prac"), k).nebo(0);
    h.proc_zdrav_prac = dm().hodnota_float(QStringLiteral("idx3_proc_zdrav_prac"), k).nebo(0);
    h.proc_zdrav_org = dm().hodnota_float(QStringLiteral("idx3_proc_zdrav_org"), k).nebo(0);
    h.limit_vydelku_a = dm().hodnota_int(QStringLiteral("mz_limit_vydelkuA"), k).nebo(0);
    h.limit_vydelku_b = dm().hodnota_int(QStringLiteral("mz_limit_vydelkuB"), k).nebo(0);
    h.minimalni_mzda = dm().hodnota_int(QStringLiteral("mz_minimalni_mzda"), k).nebo(0);
    // The setting names are numbered from 1, for example idx3_os_oh_text1 to idx3_os_oh_text5.
    for (int i = 1; i <= 5; ++i)
        h.ohodnoceni << dm().hodnota_text(nazev_hodnoty("idx3_os_oh_text", i), k).nebo(QString());
    for (int i = 1; i <= 10; ++i)
        h.volitelna << dm().hodnota_text(nazev_hodnoty("idx3_volit_text", i), k).nebo(QString());
    return h;
}

SeznamyOsetreni seznamy_osetreni(const HodnotyKarty& h)
{
    const QString limit_a = QStringLiteral("neplatí při výdělku < ") + QString::number(h.limit_vydelku_a);
    const QString limit_b = QStringLiteral("neplatí při výdělku < %1 Kč (dohody)").arg(h.limit_vydelku_b);
    // Half a crown short of the next one still rounds down: the previous program's whole crowns.
    const double minimum = std::nearbyint(h.minimalni_mzda * (h.proc_zdrav_prac + h.proc_zdrav_org) / 100 + 0.499);
    // For example a minimum wage of 20000 at 4.5 + 9 % gives 2700, and 2700.499 rounds to 2700;
    // 2335.5 gives 2335.999, which rounds to 2336.
    SeznamyOsetreni s;
    // Each list has five items, matching cisla_od(1, 5) in pole_pracovnika, so item n is stored as
    // n.
    s.socialni = {QStringLiteral("platí %1 % dle zadání").arg(obecne_cislo(h.proc_soc_prac)), limit_a, limit_b,
                  QStringLiteral("neplatí nikdy"), QStringLiteral("2. pilíř penzijní reformy")};
    s.zdravotni = {QStringLiteral("platí %1 % dle zadání").arg(obecne_cislo(h.proc_zdrav_prac)),
                   QStringLiteral("platí %1 %, min. %2 Kč").arg(obecne_cislo(h.proc_zdrav_prac)).arg(qint64(minimum)),
                   limit_a, limit_b, QStringLiteral("neplatí nikdy")};
    s.dan = {QStringLiteral("platí zálohu měsíční sazbou dle zadání"), QStringLiteral("15 % do 10.000 Kč srážková, jinak zálohová"),
             QStringLiteral("autoři - 15 % do 7.000 Kč srážková, jinak nic"), QStringLiteral("vždy 15 % záloha (statutární orgán)"),
             QStringLiteral("neplatí nikdy")};
    return s;
}

QString poznamka_srazkove_dane()
{
    return QStringLiteral("15 % při výdělku do 10.000 Kč srážková, pokud neuplatňuje odpočty, jen u DPP, jinak 15 % zálohová.");
}

QList<PoleDetailu> pole_pracovnika(const HodnotyKarty& h)
{
    const SeznamyOsetreni osetreni = seznamy_osetreni(h);
    // Converts the UTF-8 literals of the captions.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // The list order is the fields' order, and the fields of one tab stay together.
    QList<PoleDetailu> p{
        cele(osobni, "CISLO", "scCislo", s("Číslo pracovníka"), 9),
        cele(osobni, "CISLO_MIN_ROK", "scCisloMinRok", s("Číslo minulý rok"), 9),
        text(osobni, "TITUL", "scTitul", "Titul", 15),
        text(osobni, "JMENO", "scJmeno", "Jméno", 20),
        text(osobni, "PRIJMENI", "scPrijmeni", "Příjmení", 30),
        text(osobni, "PRIJMENI_PUVODNI", "scPrijmeniPuvodni", "Původní příjmení", 30),
        text(osobni, "RODNE_CISLO", "scRodneCislo", "Rodné číslo", 11),
        pole(osobni, "DATUM_NAROZENI", "scDatumNarozeni", s("Datum narození"), D::Datum),
        text(osobni, "MISTO_NAROZENI", "scMistoNarozeni", "Místo narození", 50),
        text(osobni, "ULICE", "scUlice", "Ulice", 30),
        text(osobni, "CISLO_POPISNE", "scCisloPopisne", "Číslo", 10),
        text(osobni, "PSC", "scPsc", "PSČ", 5),
        text(osobni, "OBEC", "scObec", "Obec", 30),
        text(osobni, "POSTA", "scPosta", "Pošta", 30),
        cele(osobni, "STALY_PLAT", "scStalyPlat", s("Stálý plat"), 9),
    };
    const char* ohodnoceni[] = {"OS_OH1", "OS_OH2", "OS_OH3", "OS_OH4", "OS_OH5"};
    const char* ohodnoceni_pole[] = {"scOsOh1", "scOsOh2", "scOsOh3", "scOsOh4", "scOsOh5"};
    // A blank caption setting falls back to "Osobní ohodnocení" with the field's number.
    for (int i = 0; i < 5; ++i) {
        const QString popisek = h.ohodnoceni.value(i).trimmed();
        p << cele(osobni, ohodnoceni[i], ohodnoceni_pole[i],
                  popisek.isEmpty() ? QStringLiteral("Osobní ohodnocení %1").arg(i + 1) : popisek, 9);
    }
    p << cele(osobni, "STREDISKO", "scStredisko", s("Kmenové středisko"), 2)
      << cele(osobni, "VYKON", "scVykon", s("Účtovat na výkon"), 3)
      << desetinne(osobni, "TPD", "scTpd", s("Týdenní pracovní doba"), 3)
      << cele(osobni, "OSOBNI_UCET", "scOsobniUcet", s("Osobní účet"), 4)
      << desetinne(osobni, "SAZBA_OT", "scSazbaOt", s("Sazba za osobní třídu"))
      << cele(osobni, "CELY_PLAT_SPORIT", "scCelyPlatSporit", s("Celý plat spořit do sloupce"), 4)
      << desetinne(osobni, "DOVOLENA_NEVYCERPANO", "scDovolenaNevycerpano", s("Nevyčerpané dny dovolené k 1.1."), 3)
      << desetinne(osobni, "DOVOLENA_NAROK", "scDovolenaNarok", s("Nárok na dovolenou za běžný rok"), 3);

    PoleDetailu zam_do = datum_textem("ZAM_DO", "scZamDo", "do");
    zam_do.vedle = true;
    p << datum_textem("ZAM_OD", "scZamOd", "Pracovní poměr trvá od") << zam_do
      << priznak(danove, "CLENSTVI_OS", "scClenstviOs", "Člen odborového svazu")
      << volba(danove, "JAKE_ZDRAVOTNI", "scJakeZdravotni", "Zdravotní pojištění", osetreni.zdravotni, cisla_od(1, 5))
      << volba(danove, "JAKE_SOCIALNI", "scJakeSocialni", "Sociální pojištění", osetreni.socialni, cisla_od(1, 5))
      << volba(danove, "JAKA_DAN", "scJakaDan", "Daň z příjmů", osetreni.dan, cisla_od(1, 5))
      << cele(danove, "KDO_PLATI_DAN", "scKdoPlatiDan", s("Mzdu bude zdaňovat pracovník"), 6)
      << priznak(danove, "ZAMESTNANEC", "scZamestnanec", "Zaměstnanec (opak člena)", true)
      << priznak(danove, "DUCHODCE", "scDuchodce", "Důchodce k 1.1.")
      << priznak(danove, "STUDENT", "scStudent", "Student")
      << cele(danove, "CISLO_ZDRAV_POJ", "scCisloZdravPoj", s("Číslo zdravotní pojišťovny"), 2)
      << cele(danove, "CISLO_PENZ_FONDU", "scCisloPenzFondu", s("Penzijní fond – číslo fondu"), 2);
    PoleDetailu smlouva = text(danove, "PENZ_FOND_PODNIK_SMLOUVA", "scPenzFondPodnikSmlouva", "Smlouva", 10);
    smlouva.vedle = true;
    p << desetinne(danove, "PENZ_FOND_PODNIK_SAZBA", "scPenzFondPodnikSazba", s("Sazba"), 4) << smlouva
      << volba(danove, "INVALIDITA", "scInvalidita", "Invalidita",
               {s("Žádná"), s("Částečná"), s("Plná"), s("ZTP/P"), s("Plná+ZTP/P")}, cisla_od(0, 5))
      << cele(danove, "ODP_POPLATNIK", "scOdpPoplatnik", s("Slevy na dani: poplatník"), 9)
      << cele(danove, "ODP_INVALIDITA", "scOdpInvalidita", s("Slevy na dani: invalidita"), 9)
      << cele(danove, "ODP_OSTATNI", "scOdpOstatni", s("Slevy na dani: student"), 9)
      << cele(danove, "ODP_MANZELKA", "scOdpManzelka", s("Slevy na dani: manžel/ka"), 9)
      << priznak(danove, "OSAMELA_OSOBA", "scOsamelaOsoba", "Osamělá osoba")
      << priznak(danove, "PODEPSAL_PROHLASENI", "scPodepsalProhlaseni", "Podepsal prohlášení na měsíce");
    PoleDetailu mesice_prohlaseni = text(danove, "PROHLASENI_MESICE", "scProhlaseniMesice", "Měsíce prohlášení", 26);
    // A new card starts at "1-12"; preved stores it empty when the declaration is not signed.
    mesice_prohlaseni.vychozi = QStringLiteral("1-12");
    p << mesice_prohlaseni << cele(danove, "RPD_CISLO", "scRpdCislo", s("Kalendář pro tento rok"), 9)
      << cele(danove, "RPD_CISLO_MIN", "scRpdCisloMin", s("Kalendář pro minulý rok"), 9)
      << priznak(danove, "VZDY_SUPERHRUBA", "scVzdySuperhruba", "Vždy přepočítat superhrubou mzdu")
      << priznak(danove, "KRATITPLAT", "scKratitPlat", "Stálý plat a os. ohod. krátit podle kalendáře vč. dnů a hod.")
      << priznak(danove, "SLEDOVAT_ISP", "scSledovatIsp", "Sledovat v ISP")
      << priznak(danove, "NEREZIDENT", "scNerezident", "Nerezident")
      << priznak(danove, "ROCNI_ZUCTOVANI", "scRocniZuctovani", "Roční zúčtování");

    p << desetinne(prumery, "PRUM_NEMOC_0", "scPrumNemoc0", s("Průměr na nemoc: prosinec minulého roku"));
    // Twelve monthly averages PRUM_NEMOC_1 to PRUM_NEMOC_12; the column and name are set
    // afterwards because they are built at run time.
    for (int i = 1; i <= 12; ++i) {
        PoleDetailu m = desetinne(prumery, "", "", QStringLiteral("Průměr na nemoc: ") + mesice[i - 1]);
        m.sloupec = QStringLiteral("PRUM_NEMOC_%1").arg(i);
        m.nazev = QStringLiteral("scPrumNemoc%1").arg(i);
        p << m;
    }
    // For each quarter, a daily then an hourly average: PDOVD1AKT, PDOVH1AKT, up to PDOVH4AKT.
    for (int q = 1; q <= 4; ++q)
        for (const char* druh : {"D", "H"}) {
            const bool denni = druh[0] == 'D';
            PoleDetailu m = desetinne(prumery, "", "",
                                      QStringLiteral("Průměr na dovolenou %1: %2. čtvrtletí")
                                          .arg(denni ? QStringLiteral("denní") : QStringLiteral("hodinový"))
                                          .arg(q));
            m.sloupec = QStringLiteral("PDOV%1%2AKT").arg(QLatin1String(druh)).arg(q);
            m.nazev = QStringLiteral("scPdov%1%2akt").arg(QLatin1String(druh)).arg(q);
            p << m;
        }
    p << desetinne(prumery, "PDOVD4MIN", "scPdovD4min", s("Průměr na dovolenou denní: 4. čtvrtletí minulého roku"))
      << desetinne(prumery, "PDOVH4MIN", "scPdovH4min", s("Průměr na dovolenou hodinový: 4. čtvrtletí minulého roku"));

    // A blank caption setting falls back to "Volitelné hledisko" with its number.
    for (int i = 1; i <= 10; ++i) {
        const QString popisek = h.volitelna.value(i - 1).trimmed();
        PoleDetailu v = cele(doplnujici, "", "", popisek.isEmpty() ? QStringLiteral("Volitelné hledisko %1").arg(i) : popisek, 6);
        v.sloupec = QStringLiteral("VOLIT_%1").arg(i);
        v.nazev = QStringLiteral("scVolit%1").arg(i);
        p << v;
    }
    for (int i = 1; i <= 12; ++i) {
        PoleDetailu b = desetinne(doplnujici, "", "", QStringLiteral("Benefity [Kč]: ") + mesice[i - 1]);
        b.sloupec = QStringLiteral("BENEFIT%1").arg(i);
        b.nazev = QStringLiteral("scBenefit%1").arg(i);
        p << b;
    }
    PoleDetailu poznamka = pole(doplnujici, "POZNAMKA", "scPoznamka", s("Poznámka (tiskne se např. na mzdové listy)"), D::Memo, 1000);
    p << poznamka;

    PoleDetailu statni = text(cssz, "CSSZ101", "scCssz101", "Zkratky (st. občanství, státu, místa výkonu činnosti)", 2);
    PoleDetailu kod_statu = text(cssz, "KOD_STATU", "scKodStatu", "", 2);
    PoleDetailu misto = text(cssz, "CSSZ107", "scCssz107", "", 2);
    // All three state codes default to CZ and are entered in capitals.
    for (PoleDetailu* z : {&statni, &kod_statu, &misto}) {
        z->vychozi = QStringLiteral("CZ");
        z->velka_pismena = true;
    }
    kod_statu.vedle = misto.vedle = true;
    PoleDetailu dnu = desetinne(cssz, "CSSZ110", "scCssz110", s("Dnů"), 4);
    dnu.vedle = true;
    PoleDetailu datum_duchodu = pole(cssz, "CSSZ112", "scCssz112", s("Datum důchodu"), D::Datum);
    PoleDetailu vstup = pole(cssz, "CSSZ114", "scCssz114", s("Skutečný vstup do zaměstnání"), D::Datum);
    // Marked volitelne, so a new card leaves this date empty instead of showing today.
    vstup.volitelne = true;
    p << statni << kod_statu << misto
      << kodovana(cssz, "CSSZ102", "scCSSZ102", "Pohlaví", kody_pohlavi(), {s("Muž"), s("Žena"), s("Nezjištěno")})
      << kodovana(cssz, "CSSZ103", "scCSSZ103", "Rodinný stav", kody_rodinneho_stavu(),
                  {s("Nezjištěn"), s("Svobodný / -á"), s("Ženatý / Vdaná"), s("Rozvedený / -á"), s("Ovdovělý / -á")})
      << cele(cssz, "CSSZ104", "scCssz104", s("Počet dětí (pouze ženy)"), 2)
      << text(cssz, "CSSZ106", "scCssz106", "Druh činnosti (platný do roku 2008)", 1)
      << desetinne(cssz, "CSSZ108", "scCssz108", s("Předpokl. hrubý měsíční příjem"))
      << desetinne(cssz, "CSSZ109", "scCssz109", s("Úvazek týdně: hodin"), 3) << dnu
      << kodovana(cssz, "CSSZ111", "scCSSZ111", "Důchod", kody_duchodu(),
                  {s("0 žádný, nepobírá"), s("1 starobní"), s("2 invalidní plný"), s("3 invalidní částečný"),
                   s("4 vdovský/vdovecký"), s("5 sirotčí"), s("A cizí charakteru starobního"),
                   s("B cizí charakteru inv. plného"), s("C cizí charakteru část. inv.")})
      << datum_duchodu << text(cssz, "CSSZ113", "scCssz113", "Všechna předchozí příjmení", 100) << vstup
      << priznak(cssz, "SPLNUJE_SLEVY", "scSplnujeSlevy", "Splňuje podmínky pro slevy na pojistném")
      << kodovana(cssz, "CSSZ_DRUH_CINNOSTI", "scCsszDruhCinnosti", "Druh činnosti", kody_druhu_cinnosti(),
                  {s("1 první pracovní poměr"), s("2 druhý pracovní poměr u téhož zaměstnavatele"),
                   s("3 třetí pracovní poměr u téhož zaměstnavatele"), s("4 čtvrtý pracovní poměr u téhož zaměstnavatele"),
                   s("5 pátý pracovní poměr u téhož zaměstnavatele"), s("6 šestý pracovní poměr u téhož zaměstnavatele"),
                   s("A dohoda o pracovní činnosti"), s("B druhá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("C třetí dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("D čtvrtá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("E pátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("F šestá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("G sedmá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("H osmá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("I devátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("J desátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
                   s("K dobrovolný pracovník pečovatelské služby"), s("L domácký zaměstnanec"),
                   s("M pěstouni ve zvláštních případech"), s("N smluvní zaměstnanec"),
                   s("O člen družstva - (§5 písm. a) b. 4 ZNP)"), s("P prokuristé"),
                   s("Q členové kolektivních orgánů právnických osob"), s("R likvidátoři"),
                   s("S společník, jednatel, komandista, ředitel obecně prospěšné společnosti"),
                   s("T první dohoda o provedení práce u téhož zaměstnavatele"),
                   s("U druhá dohoda o provedení práce u téhož zaměstnavatele"),
                   s("V třetí dohoda o provedení práce u téhož zaměstnavatele"),
                   s("W čtvrtá dohoda o provedení práce u téhož zaměstnavatele"),
                   s("X pátá dohoda o provedení práce u téhož zaměstnavatele"),
                   s("Y šestá dohoda o provedení práce u téhož zaměstnavatele"),
                   s("Z sedmá dohoda o provedení práce u téhož zaměstnavatele")})
      << priznak(cssz, "ZAM_MALEHO_ROZSAHU", "scZamMalehoRozsahu", "Zaměstnání malého rozsahu")
      << text(cssz, "CSSZ_INSP", "scCsszInsp", "Název předchozího orgánu nem. pojištění (mimo ČSSZ)", 100)
      << text(cssz, "CSSZ_INSO", "scCsszInso", "Název současného orgánu nem. pojištění (mimo ČSSZ)", 100);

    // Headings have no column, so the text functions and preved skip them.
    PoleDetailu adresa_cr = pole(cizozemci, "", "lbAdresaCr", s("Adresa pobytu v ČR je-li trvalý pobyt mimo ČR"), D::Nadpis);
    PoleDetailu nositel =
        pole(cizozemci, "", "lbNositel", s("Identifikace posledního cizozemského nositele pojištění"), D::Nadpis);
    p << adresa_cr << text(cizozemci, "CSSZ121", "scCssz121", "Ulice", 48) << text(cizozemci, "CSSZ122", "scCssz122", "Obec", 48)
      << text(cizozemci, "CSSZ123", "scCssz123", "č.p.", 8) << text(cizozemci, "CSSZ124", "scCssz124", "PSČ", 5) << nositel
      << kodovana(cizozemci, "CNP_SPECIFIKACE", "scCnpSpecifikace", "Specifikace", kody_specifikace(),
                  {s("--- neurčeno ---"), s("Poslední"), s("Současný"), s("Není")})
      << text(cizozemci, "CSSZ131", "scCssz131", "Název", 100) << text(cizozemci, "CSSZ132", "scCssz132", "Ulice", 48)
      << text(cizozemci, "CSSZ133", "scCssz133", "Obec", 48) << text(cizozemci, "CSSZ134", "scCssz134", "Číslo popisné", 8)
      << text(cizozemci, "CSSZ135", "scCssz135", "Post Code", 11) << text(cizozemci, "CSSZ136", "scCssz136", "Stát", 2)
      << text(cizozemci, "CSSZ137", "scCssz137", "Cizozemské číslo pojištěnce", 25);
    return p;
}

// Every date field that is not volitelne starts at today, so DATUM_NAROZENI and CSSZ112 start at
// today, while CSSZ114 starts empty; preved later clears CSSZ112 when the pension is 0 or 1.
QHash<QString, QString> vychozi_texty_pracovnika(const QList<PoleDetailu>& pole, const QDate& dnes)
{
    QHash<QString, QString> texty;
    for (const PoleDetailu& p : pole)
        if (!p.sloupec.isEmpty())
            texty.insert(p.sloupec, p.druh == D::Datum && !p.volitelne ? text_data(dnes) : p.vychozi);
    return texty;
}

QHash<QString, QString> texty_pracovnika(const QList<PoleDetailu>& pole, const QVariantMap& radek)
{
    QHash<QString, QString> texty;
    for (const PoleDetailu& p : pole) {
        if (p.sloupec.isEmpty())
            continue;
        const QVariant h = radek.value(p.sloupec);
        QString t;
        switch (p.druh) {
        case D::Cele:
            // Null reads as 0.
            t = QString::number(h.toLongLong());
            break;
        case D::Desetinne:
            // Always two decimals with a comma, for example 37.5 gives "37,50".
            t = QString::number(h.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            break;
        case D::Zaskrtavatko:
            t = !h.isNull() && h.toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case D::Datum:
            // A date on or before 30.12.1899 shows as empty.
            t = je_datum(h) ? text_data(h.toDate()) : QString();
            break;
        case D::Text:
            t = je_datum_textem(p) ? (je_datum(h) ? text_data(h.toDate()) : QString()) : h.toString();
            break;
        default:
            // Lists and memos show null as empty.
            t = h.isNull() ? QString() : h.toString();
            break;
        }
        texty.insert(p.sloupec, t);
    }
    return texty;
}

// preved runs here only for its messages, and the values it converts are dropped. A blank birth
// number passes unchecked; a malformed one blocks the save, and a valid one is compared with the
// birth date for warnings.
void kontrola_pracovnika(const QList<PoleDetailu>& pole, const QHash<QString, QString>& texty, QStringList& blokujici,
                         QStringList& varovani)
{
    (void)preved(pole, texty, blokujici);
    const QString rc = texty.value(QStringLiteral("RODNE_CISLO")).trimmed();
    if (rc.isEmpty())
        return;
    // A malformed number stops here, so no warnings are added for it.
    if (!rodne_cislo_plati(rc)) {
        blokujici << QStringLiteral("Rodné číslo nemá správnou strukturu.");
        return;
    }
    varovani << varovani_rodneho_cisla(rc, datum_pole(texty.value(QStringLiteral("DATUM_NAROZENI"))));
}

Vysledek<QVariantMap> hodnoty_pracovnika(const QList<PoleDetailu>& pole, const QHash<QString, QString>& texty)
{
    QStringList chyby, varovani;
    // Warnings are collected but not returned; only blocking messages refuse the save.
    kontrola_pracovnika(pole, texty, chyby, varovani);
    if (!chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    // chyby is empty here, so this second conversion reports nothing.
    return preved(pole, texty, chyby);
}

Vysledek<int> uloz_pracovnika(const QSqlDatabase& db, int id, const QVariantMap& hodnoty)
{
    // An id of 0 or below inserts a card and returns the ID that vloz_zaznam gives; otherwise the
    // card is updated and the given ID is returned.
    if (id <= 0)
        return vloz_zaznam(db, QStringLiteral("OS_KARTY"), hodnoty);
    ZKUS(oprav_zaznam(db, QStringLiteral("OS_KARTY"), id, hodnoty));
    return id;
}

Vysledek<QVariantMap> nacti_pracovnika(const QSqlDatabase& db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM OS_KARTY WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return Chyba{q.lastError().text()};
    if (!q.next())
        return Chyba{QStringLiteral("Pracovník už v seznamu není.")};
    // The driver builds the record anew on every call, asking the catalogue about each column.
    const QSqlRecord sloupce = q.record();
    // Null columns become invalid QVariants, which texty_pracovnika shows as 0, empty or
    // unchecked, depending on the field's kind.
    QVariantMap radek;
    for (int i = 0; i < sloupce.count(); ++i)
        radek.insert(sloupce.fieldName(i), q.isNull(i) ? QVariant() : q.value(i));
    return radek;
}

QString nazev_kalendare(const QSqlDatabase& db, const QString& cislo)
{
    bool ok = false;
    const int n = cislo.trimmed().toInt(&ok);
    // Text that is not a number gives an empty name without running a query.
    if (!ok)
        return {};
    QSqlQuery q(db);
    // Takes the name from the latest year that has this calendar number.
    q.prepare(QStringLiteral("SELECT FIRST 1 NAZEV FROM RPD WHERE CISLO = ? ORDER BY ROK DESC"));
    q.addBindValue(n);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

SqlPrikaz select_pracovniku(StrankaPracovniku stranka, int mesic)
{
    // The grid's columns and those the overview prints: with the whole card's two hundred
    // columns the sort of every keystroke costs tenfold. The card is read by its ID.
    const QString sloupce = QStringLiteral("SELECT K.ID, K.CISLO, K.TITUL, K.JMENO, K.PRIJMENI, K.RODNE_CISLO, "
                                           "K.DATUM_NAROZENI, K.ULICE, K.CISLO_POPISNE, K.PSC, K.OBEC, K.ZAM_OD, K.ZAM_DO, "
                                           "K.CISLO_ZDRAV_POJ, ");
    switch (stranka) {
    case StrankaPracovniku::Informace:
        // On the Informace page, ODVOZENY repeats the birth number.
        return {sloupce + QStringLiteral("K.RODNE_CISLO AS ODVOZENY FROM OS_KARTY K"), {}};
    case StrankaPracovniku::Dochazka:
        // Asked only while the page shows it: the list is sorted after every row's question.
        return {sloupce + QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM DOCHAZKA D WHERE D.CISLO_PRACOVNIKA = K.CISLO "
                                         "AND D.MESIC = ? AND D.ID > 0) THEN CAST('Vytvořena' AS VARCHAR(10)) "
                                         "ELSE CAST('---' AS VARCHAR(10)) END AS ODVOZENY FROM OS_KARTY K"),
                {mesic}};
    // Other pages get an empty one-character column, so every variant returns an ODVOZENY column.
    default:
        return {sloupce + QStringLiteral("CAST('' AS VARCHAR(1)) AS ODVOZENY FROM OS_KARTY K"), {}};
    }
}

QString titulek_odvozeneho(StrankaPracovniku stranka)
{
    switch (stranka) {
    case StrankaPracovniku::Informace:
        return QStringLiteral("Rodné číslo");
    case StrankaPracovniku::Dochazka:
        return QStringLiteral("Docházka");
    default:
        return QStringLiteral("Specifické");
    }
}

int vychozi_mesic_dochazky(int ucetni_rok, const QDate& dnes)
{
    // For example, the accounting year that is the current year, viewed in March, gives 2; in
    // January, or for any other year, the result is 1.
    if (ucetni_rok == dnes.year() && dnes.month() > 1)
        return dnes.month() - 1;
    return 1;
}

SqlPrikaz select_vyberu_pracovnika(const QString& hledany)
{
    const QString select = QStringLiteral("SELECT * FROM OS_KARTY");
    if (hledany.isEmpty())
        return {select, {}};
    // CISLO is cast to text so it can be matched by prefix, like the birth number.
    const Podminka nebo = spoj_podminky({zacina(QStringLiteral("CAST(CISLO AS VARCHAR(15))"), hledany),
                                         obsahuje(QStringLiteral("JMENO"), hledany),
                                         obsahuje(QStringLiteral("PRIJMENI"), hledany),
                                         zacina(QStringLiteral("RODNE_CISLO"), hledany),
                                         obsahuje(QStringLiteral("OBEC"), hledany)},
                                        true);
    return {select + QStringLiteral(" WHERE ") + nebo.text, nebo.hodnoty};
}

SqlPrikaz prikaz_deti(int cislo_pracovnika)
{
    return {QStringLiteral("SELECT * FROM DETI WHERE CISLO_PRACOVNIKA = ? ORDER BY DATUM_NAROZENI"), {cislo_pracovnika}};
}

SqlPrikaz prikaz_fixnich(int cislo_pracovnika)
{
    return {QStringLiteral("SELECT * FROM FIXNI WHERE CISLO_PRACOVNIKA = ? ORDER BY SLOUPEC"), {cislo_pracovnika}};
}

QList<PoleDetailu> pole_ditete(const QDate& dnes)
{
    const QString bez_zalozky;
    PoleDetailu narozeni = pole(bez_zalozky, "DATUM_NAROZENI", "scDatumNarozeni", QStringLiteral("Datum narození"), D::Datum);
    // A child's birth date starts at today.
    narozeni.vychozi = text_data(dnes);
    return {text(bez_zalozky, "PRIJMENI", "scPrijmeni", "Příjmení", 30),
            text(bez_zalozky, "JMENO", "scJmeno", "Jméno", 20),
            text(bez_zalozky, "BYDLISTE", "scBydliste", "Bydliště", 30),
            text(bez_zalozky, "RODNE_CISLO", "scRodneCislo", "Rodné číslo", 11),
            cele(bez_zalozky, "ODPOCITATELNA_DAN", "scOdpocitatelnaDan", QStringLiteral("Daňové zvýhodnění"), 4),
            narozeni,
            cele(bez_zalozky, "PORADI", "scPoradi", QStringLiteral("Pořadí"), 2)};
}

void kontrola_ditete(const QHash<QString, QString>& texty, QStringList& blokujici, QStringList& varovani)
{
    const auto prazdne = [&](const char* sloupec) { return texty.value(QString::fromLatin1(sloupec)).trimmed().isEmpty(); };
    if (prazdne("PRIJMENI"))
        blokujici << QStringLiteral("Příjmení musí být vyplněno.");
    if (prazdne("JMENO"))
        blokujici << QStringLiteral("Jméno musí být vyplněno.");
    if (prazdne("BYDLISTE"))
        blokujici << QStringLiteral("Bydliště musí být vyplněno.");
    if (prazdne("RODNE_CISLO"))
        blokujici << QStringLiteral("Rodné číslo musí být vyplněno.");
    const QString rc = texty.value(QStringLiteral("RODNE_CISLO"));
    // Unlike on the worker card, a child's birth number is checked for structure even when it is
    // blank.
    if (!rodne_cislo_plati(rc))
        blokujici << QStringLiteral("Rodné číslo nemá správnou strukturu.");
    else
        varovani << varovani_rodneho_cisla(rc, datum_pole(texty.value(QStringLiteral("DATUM_NAROZENI"))));
    // Both numbers must give at least 1.
    if (cislo_z_cislic(texty.value(QStringLiteral("ODPOCITATELNA_DAN"))) < 1)
        blokujici << QStringLiteral("Zadejte Daňové zvýhodnění.");
    if (cislo_z_cislic(texty.value(QStringLiteral("PORADI"))) < 1)
        blokujici << QStringLiteral("Zadejte Pořadí.");
}

Vysledek<ZavislostiPracovnika> zavislosti_pracovnika(const QSqlDatabase& db, int id)
{
    ZKUS_PRIRAD(const QVariantMap radek, nacti_pracovnika(db, id));
    const QVariant cislo = radek.value(QStringLiteral("CISLO"));
    ZavislostiPracovnika z;
    // All the counts are read under one SpolecneCteni, held until the function returns.
    SpolecneCteni cteni(db);
    const auto pocet = [&](const char* sql, int& kam) -> Stav {
        QSqlQuery q(db);
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(cislo);
        if (!q.exec() || !q.next())
            return Chyba{q.lastError().text()};
        kam = q.value(0).toInt();
        return Hotovo{};
    };
    int jinych = 0;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM OS_KARTY WHERE CISLO = ? AND ID <> ?"));
        q.addBindValue(cislo);
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return Chyba{q.lastError().text()};
        jinych = q.value(0).toInt();
    }
    // A number that another card shares, or no number at all, marks the card as shared: its
    // dependents are found by number, so they are not counted and stay 0.
    z.sdileno = jinych > 0 || cislo.isNull();
    if (z.sdileno)
        return z;
    ZKUS(pocet("SELECT COUNT(*) FROM DETI WHERE CISLO_PRACOVNIKA = ?", z.deti));
    ZKUS(pocet("SELECT COUNT(*) FROM FIXNI WHERE CISLO_PRACOVNIKA = ?", z.fixni));
    // Attendance is counted in distinct months, for example 40 lines over 2 months give 2.
    ZKUS(pocet("SELECT COUNT(DISTINCT MESIC) FROM DOCHAZKA WHERE CISLO_PRACOVNIKA = ?", z.mesice_dochazky));
    // Rows of HRUBE, LISTIN and BLOK add up into one payroll count.
    for (const char* mzdy : {"SELECT COUNT(*) FROM HRUBE WHERE CISLO_PRACOVNIKA = ?",
                             "SELECT COUNT(*) FROM LISTIN WHERE CISLO_PRACOVNIKA = ?",
                             "SELECT COUNT(*) FROM BLOK WHERE CISLO_PRACOVNIKA = ?"}) {
        int radku = 0;
        ZKUS(pocet(mzdy, radku));
        z.mzdy += radku;
    }
    ZKUS(pocet("SELECT COUNT(*) FROM EPODANI WHERE CISLO_PRACOVNIKA = ?", z.podani));
    return z;
}

// Attendance, payroll and filings block the deletion; children and fixed items only need consent
// through otazka_zavislych.
QString duvod_ponechani(const ZavislostiPracovnika& z)
{
    QStringList co;
    if (z.mesice_dochazky > 0)
        co << pocet_slovy(z.mesice_dochazky, QStringLiteral("měsíc docházky"), QStringLiteral("měsíce docházky"),
                          QStringLiteral("měsíců docházky"));
    if (z.mzdy > 0)
        co << pocet_slovy(z.mzdy, QStringLiteral("řádek mezd"), QStringLiteral("řádky mezd"), QStringLiteral("řádků mezd"));
    if (z.podani > 0)
        co << pocet_slovy(z.podani, QStringLiteral("podání"), QStringLiteral("podání"), QStringLiteral("podání"));
    if (co.isEmpty())
        return {};
    return QStringLiteral("Pracovníka nelze smazat, má %1.").arg(co.join(QStringLiteral(", ")));
}

QString otazka_zavislych(const ZavislostiPracovnika& z)
{
    QStringList co;
    if (z.deti > 0)
        co << pocet_slovy(z.deti, QStringLiteral("dítě"), QStringLiteral("děti"), QStringLiteral("dětí"));
    if (z.fixni > 0)
        co << pocet_slovy(z.fixni, QStringLiteral("fixní položku"), QStringLiteral("fixní položky"),
                          QStringLiteral("fixních položek"));
    if (co.isEmpty())
        return {};
    return QStringLiteral("Pracovník má %1. Smazat je spolu s ním?").arg(co.join(QStringLiteral(" a ")));
}

Stav smaz_pracovnika(const QSqlDatabase& db, int id, bool i_zavisle)
{
    ZKUS_PRIRAD(const ZavislostiPracovnika z, zavislosti_pracovnika(db, id));
    // Dependencies are counted again here, so the refusal holds even if the form's earlier check
    // is out of date.
    if (const QString duvod = duvod_ponechani(z); !duvod.isEmpty())
        return Chyba{duvod};
    if (!i_zavisle && !otazka_zavislych(z).isEmpty())
        return Chyba{QStringLiteral("Pracovník má děti nebo fixní položky; bez nich ho smazat nelze.")};
    // The card is read again for its CISLO, which the deletion of children and fixed items goes
    // by.
    ZKUS_PRIRAD(const QVariantMap radek, nacti_pracovnika(db, id));
    Transakce transakce(db);
    // A shared card leaves children and fixed items in place, because they hang on a number
    // another card also uses.
    if (!z.sdileno)
        for (const char* tabulka : {"DETI", "FIXNI"}) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE CISLO_PRACOVNIKA = ?").arg(QLatin1String(tabulka)));
            q.addBindValue(radek.value(QStringLiteral("CISLO")));
            if (!q.exec())
                return Chyba{q.lastError().text()};
        }
    ZKUS(smaz_zaznam(db, QStringLiteral("OS_KARTY"), id));
    // Only potvrd confirms the transaction; an early return never reaches it.
    return transakce.potvrd();
}

Vysledek<QStringList> radky_pracovniku(const QSqlDatabase& db, const QDate& aktivni_k)
{
    QString sql = QStringLiteral("SELECT CISLO, PRIJMENI, JMENO, RODNE_CISLO, ZAM_OD, ZAM_DO FROM OS_KARTY");
    QVariantList hodnoty;
    if (aktivni_k.isValid()) {
        // Active on the date means no end, an end at or before 30.12.1899 (an empty date), or an
        // end on or after the date.
        sql += QStringLiteral(" WHERE ZAM_DO IS NULL OR ZAM_DO <= ? OR ZAM_DO >= ?");
        hodnoty << QDate(1899, 12, 30) << aktivni_k;
    }
    sql += QStringLiteral(" ORDER BY CISLO, PRIJMENI, JMENO");
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& h : hodnoty)
        q.addBindValue(h);
    if (!q.exec())
        return Chyba{q.lastError().text()};
    QStringList radky;
    // Dates are shown as d.M.yyyy, and as empty when there is no date.
    const auto den = [&](int i) { return je_datum(q.value(i)) ? q.value(i).toDate().toString(QStringLiteral("d.M.yyyy")) : QString(); };
    while (q.next())
        radky << QStringLiteral("CISLO=%1; PRIJMENI=%2; JMENO=%3; RODNE_CISLO=%4; NASTUP=%5; VYSTUP=%6")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          den(4), den(5));
    return radky;
}
