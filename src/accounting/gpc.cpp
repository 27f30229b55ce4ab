/*
 * Parses one GPC bank statement from raw bytes into a header and a list of transactions. The
 * content is split into lines with any CR removed, and the first line must be a 074 header. Each
 * later line is wrapped in a Zaznam, which pads it and cuts fields at the positions given by the
 * Pole constants. precti_hlavicku and precti_transakci build the header and the rows from a
 * Zaznam. Every field read returns either a value or a Chyba that ZKUS_PRIRAD passes up, so the
 * first bad field ends the whole parse. rozloz_ucet reads account numbers from text and splits
 * them by the same ten-digit rule as the header.
 */
#include "accounting/gpc.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Dividing a 16-digit account field by this gives the prefix, and the remainder is the last ten
// digits: 0000190123456789 gives 19 and 123456789.
constexpr quint64 deset_na_deset = 10'000'000'000ULL;
// Banks that trim trailing spaces write shorter records; they are read as if padded.
constexpr int delka_zaznamu = 128;

// A field of a record, positions counted from 1 as bank documentation counts them.
struct Pole {
    const char* nazev;
    // Counted from 1, so surove subtracts 1 before it indexes the bytes.
    int od;
    int delka;
};

// Header and transaction records use some of the same columns for different fields, so the record
// type in columns 1–3 must be checked before any of these is read.
constexpr Pole typ_zaznamu{"typ záznamu", 1, 3};
constexpr Pole pole_uctu{"číslo účtu", 4, 16};
constexpr Pole pole_cisla_vypisu{"číslo výpisu", 106, 3};
constexpr Pole pole_data_vypisu{"datum výpisu", 109, 6};
constexpr Pole pole_predcisli{"předčíslí protiúčtu", 20, 6};
constexpr Pole pole_protiuctu{"číslo protiúčtu", 26, 10};
constexpr Pole pole_identifikatoru{"identifikátor transakce", 36, 13};
constexpr Pole pole_castky{"částka", 49, 12};
constexpr Pole pole_kodu_uctovani{"kód účtování", 61, 1};
constexpr Pole pole_vs{"variabilní symbol", 62, 10};
constexpr Pole pole_kodu_banky{"kód banky protiúčtu", 74, 4};
constexpr Pole pole_data_transakce{"datum transakce", 92, 6};
constexpr Pole pole_poznamky{"poznámka", 98, 20};

// A new decoder is made on each call, so no decoding state carries from one field to the next.
QString z_cp1250(const QByteArray& bajty)
{
    QStringDecoder cp1250("windows-1250");
    return cp1250(bajty);
}

bool jen_cislice(QStringView text)
{
    // Empty text is false, so a field of nothing never passes as a number; only ASCII 0–9 count.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar z) { return z >= u'0' && z <= u'9'; });
}

// Digits without their leading zeros, so that their count says whether the value fits.
QStringView vyznamne_cislice(QStringView cislice)
{
    // The last character is always kept, so "000" becomes "0" with a count of 1, not an empty
    // view.
    while (cislice.size() > 1 && cislice.front() == u'0')
        cislice = cislice.mid(1);
    return cislice;
}

// One record of the file: its bytes padded to the full length, and where it stands, so
// that every failure names the file, the line and the field.
class Zaznam {
public:
    // A short line is padded with spaces, so fields past its end read as spaces and fail the digit
    // check instead of reading past the data; longer lines are kept whole.
    Zaznam(QByteArray bajty, int radek, const QString& soubor)
        : bajty_(bajty.size() < delka_zaznamu ? bajty.leftJustified(delka_zaznamu, ' ') : std::move(bajty)),
          radek_(radek), soubor_(soubor)
    {
    }

    QByteArray surove(const Pole& pole) const { return bajty_.mid(pole.od - 1, pole.delka); }
    // A blank field becomes an empty string.
    QString text(const Pole& pole) const { return z_cp1250(surove(pole)).trimmed(); }

    // Every byte must be a digit, so spaces anywhere in the field fail; an amount field of
    // 000000012345 gives 12345.
    Vysledek<qint64> cislo(const Pole& pole) const
    {
        const QByteArray pismena = surove(pole);
        if (!jen_cislice(QString::fromLatin1(pismena)))
            return chyba(pole, QStringLiteral("není číslo"));
        return pismena.toLongLong();
    }

    // DDMMYY; years up to 30 are of this century, later ones of the last.
    Vysledek<QDate> datum(const Pole& pole) const
    {
        const QByteArray pismena = surove(pole);
        if (jen_cislice(QString::fromLatin1(pismena))) {
            // The year comes from the last two characters: 30 gives 2030 and 31 gives 1931. Day
            // and month come from the first four, and QDate rejects impossible combinations.
            const int rok = pismena.mid(4, 2).toInt();
            const QDate datum(rok <= 30 ? 2000 + rok : 1900 + rok, pismena.mid(2, 2).toInt(), pismena.left(2).toInt());
            if (datum.isValid())
                return datum;
        }
        return chyba(pole, QStringLiteral("není datum ve tvaru DDMMRR"));
    }

    Chyba chyba(const Pole& pole, const QString& co) const
    {
        // The message gives the 1-based span from od to od+delka-1, e.g. 49–60 for the amount,
        // along with the field's raw text.
        return Chyba{QStringLiteral("Soubor „%1“, řádek %2: pole „%3“ (pozice %4–%5) „%6“ %7.")
                         .arg(soubor_)
                         .arg(radek_)
                         .arg(QString::fromUtf8(pole.nazev))
                         .arg(pole.od)
                         .arg(pole.od + pole.delka - 1)
                         .arg(z_cp1250(surove(pole)), co)};
    }

private:
    QByteArray bajty_;
    int radek_;
    const QString& soubor_;
};

Vysledek<HlavickaGpc> precti_hlavicku(const Zaznam& zaznam)
{
    HlavickaGpc hlavicka;
    ZKUS_PRIRAD(const qint64 ucet, zaznam.cislo(pole_uctu));
    // cislo only accepts digits, so the value is never negative and the cast cannot wrap.
    hlavicka.ucet = {static_cast<quint64>(ucet) / deset_na_deset, static_cast<quint64>(ucet) % deset_na_deset};
    ZKUS_PRIRAD(hlavicka.cislo_vypisu, zaznam.cislo(pole_cisla_vypisu));
    ZKUS_PRIRAD(hlavicka.datum_vypisu, zaznam.datum(pole_data_vypisu));
    return hlavicka;
}

Vysledek<RadekGpc> precti_transakci(const Zaznam& zaznam)
{
    RadekGpc radek;
    // Fields are read in column order, and the first that fails ends the row; the bank code and
    // the note are texts and cannot fail.
    ZKUS_PRIRAD(radek.protiucet.predcisli, zaznam.cislo(pole_predcisli));
    ZKUS_PRIRAD(radek.protiucet.cislo, zaznam.cislo(pole_protiuctu));
    ZKUS_PRIRAD(radek.identifikator, zaznam.cislo(pole_identifikatoru));
    ZKUS_PRIRAD(radek.castka, zaznam.cislo(pole_castky));
    ZKUS_PRIRAD(radek.kod_uctovani, zaznam.cislo(pole_kodu_uctovani));
    ZKUS_PRIRAD(radek.variabilni_symbol, zaznam.cislo(pole_vs));
    radek.kod_banky = zaznam.text(pole_kodu_banky);
    // The all-zero bank code is stored as empty, so a row without a counter-bank carries no code.
    if (radek.kod_banky == QLatin1String("0000"))
        radek.kod_banky.clear();
    ZKUS_PRIRAD(radek.datum_transakce, zaznam.datum(pole_data_transakce));
    radek.poznamka = zaznam.text(pole_poznamky);
    return radek;
}

} // namespace

QString CisloUctu::text() const
{
    QString vysledek;
    // When both parts are 0 the result is an empty string.
    if (predcisli != 0)
        vysledek = QString::number(predcisli) + u'-';
    if (cislo != 0)
        vysledek += QString::number(cislo);
    return vysledek;
}

std::optional<CisloUctu> rozloz_ucet(const QString& text)
{
    // With one hyphen, both sides must be digits with at most 6 and 10 significant digits. Without
    // a hyphen, the whole text is the header form of up to 16 digits, split at ten digits, so
    // "123456789" gets prefix 0. Two or more hyphens, an empty side or any other character give
    // nothing.
    const QStringList casti = text.trimmed().split(u'-');
    CisloUctu ucet;
    if (casti.size() == 2) {
        const QString predcisli = casti[0].trimmed();
        const QString cislo = casti[1].trimmed();
        // Leading zeros do not count, so "000019" has 2 significant digits and passes the 6-digit
        // limit.
        if (!jen_cislice(predcisli) || !jen_cislice(cislo) || vyznamne_cislice(predcisli).size() > 6
            || vyznamne_cislice(cislo).size() > 10)
            return std::nullopt;
        ucet = {predcisli.toULongLong(), cislo.toULongLong()};
    } else if (casti.size() == 1) {
        if (!jen_cislice(casti[0]) || vyznamne_cislice(casti[0]).size() > 16)
            return std::nullopt;
        const quint64 cislice = casti[0].toULongLong();
        ucet = {cislice / deset_na_deset, cislice % deset_na_deset};
    } else {
        return std::nullopt;
    }
    // A number of 0 is refused even with a prefix, so neither "19-0" nor "0" is an account.
    if (ucet.cislo == 0)
        return std::nullopt;
    return ucet;
}

bool stejny_ucet(const QString& a, const QString& b)
{
    const auto ucet_a = rozloz_ucet(a);
    // Testing ucet_a first keeps two unparsable texts from comparing equal as two empty optionals.
    return ucet_a && ucet_a == rozloz_ucet(b);
}

qint64 RadekGpc::celkem_halere() const
{
    // Code 1 negates the amount and any other code keeps its sign: castka 12345 with code 1 gives
    // -12345.
    return kod_uctovani == 1 ? -castka : castka;
}

Vysledek<VypisGpc> precti_gpc(const QByteArray& obsah, const QString& nazev_souboru)
{
    QList<QByteArray> radky = obsah.split('\n');
    // The line break that ends the last record does not begin another line.
    if (radky.last().isEmpty())
        radky.removeLast();
    // For CRLF files the trailing CR is cut, so it does not end up in the last field.
    for (QByteArray& radek : radky)
        if (radek.endsWith('\r'))
            radek.chop(1);
    // A file with only blank lines is reported as empty, not as lacking a header.
    if (radky.isEmpty() || std::all_of(radky.cbegin(), radky.cend(), [](const QByteArray& r) { return r.trimmed().isEmpty(); }))
        return Chyba{QStringLiteral("Soubor „%1“ je prázdný.").arg(nazev_souboru)};
    if (!radky.first().startsWith("074"))
        return Chyba{QStringLiteral("Soubor „%1“ není výpis GPC: první řádek není hlavička výpisu (typ záznamu 074).")
                         .arg(nazev_souboru)};

    VypisGpc vypis;
    ZKUS_PRIRAD(vypis.hlavicka, precti_hlavicku(Zaznam(radky.first(), 1, nazev_souboru)));
    for (int i = 1; i < radky.size(); ++i) {
        // Messages use 1-based file lines, so index i is reported as line i+1.
        const Zaznam zaznam(radky[i], i + 1, nazev_souboru);
        // Blank lines after the header are counted as skipped, not treated as errors.
        if (radky[i].trimmed().isEmpty()) {
            ++vypis.preskoceno;
            continue;
        }
        const QByteArray typ = zaznam.surove(typ_zaznamu);
        if (typ == "075") {
            ZKUS_PRIRAD(RadekGpc radek, precti_transakci(zaznam));
            // radek counts transactions only, starting at 1, while radek_souboru keeps the file
            // line; the two differ once a line has been skipped.
            radek.radek = vypis.radky.size() + 1;
            radek.radek_souboru = i + 1;
            vypis.radky.append(std::move(radek));
        } else if (typ == "074") {
            // Two statements in one file would be filed under the first one's date and number.
            return zaznam.chyba(typ_zaznamu, QStringLiteral("je druhá hlavička výpisu; soubor smí obsahovat jen jeden výpis"));
        } else if (jen_cislice(QString::fromLatin1(typ))) {
            // Other record types made of digits are skipped and counted; a type with any non-digit
            // fails the file.
            ++vypis.preskoceno;
        } else {
            return zaznam.chyba(typ_zaznamu, QStringLiteral("není typ záznamu GPC"));
        }
    }
    return vypis;
}

Vysledek<VypisGpc> precti_soubor_gpc(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return Chyba{QStringLiteral("Soubor %1 nelze otevřít (chybí oprávnění ke čtení, nebo to není soubor).").arg(cesta)};
    // Parse messages name only the file name, not the full path.
    return precti_gpc(soubor.readAll(), QFileInfo(cesta).fileName());
}
