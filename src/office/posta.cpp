/*
 * Keeps the postal orders of the SLOZENKY table and prices their postage. A list is read by
 * turning a filter into conditions and an ordering, joining them with sestav_prikaz, and mapping
 * each row to a Slozenka. Saving first runs chyby_slozenky, whose column lengths and characters
 * match what the post's file can carry. Postage is computed per order from five rates read as
 * system values for one day, where a rate of 0 or less counts as missing rather than free.
 */
#include "office/posta.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "legacy/kodova_stranka.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// The table name used for saving and deleting orders.
const QString tabulka = QStringLiteral("SLOZENKY");

// The text columns with their captions and widths in the table and in the post's file.
struct TextSlozenky {
    // Member pointer to the Slozenka field being checked; chyby_slozenky reads it through s.*clen,
    // so one loop covers every text column.
    QString Slozenka::*clen;
    const char* popisek;
    // Maximum length after trimming. Each equals the width data_souboru gives the same field, so a
    // value that passes is never cut in the file.
    int delka;
    // A required field fails when it is empty after trimming.
    bool povinne;
};
// PSČ is listed here only for its length and characters; its five-digit rule is checked separately
// in chyby_slozenky.
const TextSlozenky texty_slozenky[] = {
    {&Slozenka::adresat, "Adresát", 40, true},          {&Slozenka::ulice, "Ulice", 40, false},
    {&Slozenka::cast_obce, "Část obce", 40, false},     {&Slozenka::obec, "Obec", 40, true},
    {&Slozenka::domovni_cislo, "Domovní číslo", 8, false}, {&Slozenka::psc, "PSČ", 5, true},
    {&Slozenka::specifikace, "Specifikace", 15, true},  {&Slozenka::zprava, "Zpráva", 60, false},
};

// The post's file carries single bytes: Windows-1250, with the Czech letters in code page 852.
bool zapsatelny_znak(QChar z)
{
    // Czech letters are accepted outright because the file writes them through code page 852, not
    // through the Windows-1250 table checked below.
    static const QString ceske = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    if (ceske.contains(z))
        return true;
    // Any other character must be printable (code 0x20 or above) and present in the Windows-1250
    // table, so tabs and line breaks are refused.
    return z.unicode() >= 0x20 && paradox::kodova_stranka(1250).bajty.contains(z.unicode());
}

Slozenka ze_zaznamu(const QSqlQuery& q)
{
    Slozenka s;
    s.id = q.value(QStringLiteral("ID")).toInt();
    s.davka = q.value(QStringLiteral("DAVKA")).toInt();
    s.adresat = q.value(QStringLiteral("ADRESAT")).toString();
    s.ulice = q.value(QStringLiteral("ULICE")).toString();
    s.cast_obce = q.value(QStringLiteral("CAST_OBCE")).toString();
    s.obec = q.value(QStringLiteral("OBEC")).toString();
    s.domovni_cislo = q.value(QStringLiteral("DOMOVNI_CISLO")).toString();
    s.psc = q.value(QStringLiteral("PSC")).toString();
    // The amount is rounded to whole haléře on reading, so the haléře conversions and sums later
    // start from a two-decimal value.
    s.kcs = zaokrouhli_na_halere(q.value(QStringLiteral("KCS")).toDouble());
    s.specifikace = q.value(QStringLiteral("SPECIFIKACE")).toString();
    s.zprava = q.value(QStringLiteral("ZPRAVA")).toString();
    s.podminka = q.value(QStringLiteral("PODMINKA")).toInt();
    s.datum = q.value(QStringLiteral("DATUM")).toDate();
    s.dodejka = q.value(QStringLiteral("DODEJKA")).toBool();
    return s;
}

double text_sazby_na_cislo(const QString& text)
{
    // Rates are stored as text and may use a decimal comma: " 12,50 " becomes 12.5. Text that is
    // no number, including an empty one, gives 0, which postovne then reports as a missing rate.
    return QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

const QStringList& vyplatni_podminky()
{
    // The index in this list is the podminka value stored with an order: 0 none, 1 to own hands, 2
    // timed, 3 both. terminovana and postovne rely on this order.
    static const QStringList podminky = {QStringLiteral("bez podmínky"), QStringLiteral("do vlastních rukou"),
                                         QStringLiteral("termínovaná výplata dne"),
                                         QStringLiteral("do vlastních rukou + termínovaná výplata dne")};
    return podminky;
}

bool terminovana(int podminka)
{
    return podminka == 2 || podminka == 3;
}

const QStringList& trideni_slozenek()
{
    // The index here is FiltrSlozenek::trideni and must line up with the column list in
    // razeni_slozenek.
    static const QStringList trideni = {QStringLiteral("Netříděno"), QStringLiteral("Adresát"), QStringLiteral("Ulice"),
                                        QStringLiteral("Část obce"), QStringLiteral("Obec"),    QStringLiteral("PSČ"),
                                        QStringLiteral("Částka")};
    return trideni;
}

QList<Podminka> podminky_slozenek(const FiltrSlozenek& filtr)
{
    QList<Podminka> p;
    // A batch of 0 or less adds no batch condition, so every batch is listed.
    if (filtr.davka > 0)
        p << porovnani(QStringLiteral("DAVKA"), QStringLiteral("="), filtr.davka);
    if (!filtr.adresat.trimmed().isEmpty())
        p << obsahuje(QStringLiteral("ADRESAT"), filtr.adresat.trimmed());
    // An amount bound of 0 or less is left out. FiltrSlozenek starts castka_do at 99999, so the
    // default filter hides larger orders until that bound is cleared.
    if (filtr.castka_od > 0)
        p << porovnani(QStringLiteral("KCS"), QStringLiteral(">="), filtr.castka_od);
    if (filtr.castka_do > 0)
        p << porovnani(QStringLiteral("KCS"), QStringLiteral("<="), filtr.castka_do);
    return p;
}

QString razeni_slozenek(int trideni)
{
    static const char* const sloupce[] = {"ID", "ADRESAT", "ULICE", "CAST_OBCE", "OBEC", "PSC", "KCS"};
    // An index outside the list falls back to 0, the entry order. For example, trideni 6 gives
    // "ORDER BY KCS, ID", while 7 or -1 gives "ORDER BY ID".
    const int i = trideni >= 0 && trideni < int(std::size(sloupce)) ? trideni : 0;
    // Equal keys keep the order the orders were entered in.
    return i == 0 ? QStringLiteral("ORDER BY ID") : QStringLiteral("ORDER BY %1, ID").arg(QLatin1String(sloupce[i]));
}

SqlPrikaz prikaz_slozenek(const FiltrSlozenek& filtr)
{
    return sestav_prikaz(QStringLiteral("SELECT * FROM SLOZENKY"), podminky_slozenek(filtr), razeni_slozenek(filtr.trideni));
}

Vysledek<QList<Slozenka>> nacti_slozenky(const QSqlDatabase& db, const SqlPrikaz& prikaz)
{
    SpolecneCteni cteni(db);
    QSqlQuery q(db);
    // Forward-only because the rows are read once, in order.
    q.setForwardOnly(true);
    if (!q.prepare(prikaz.text))
        return chyba_db(q.lastError());
    // Bound by position, in the order the conditions produced their values, matching the
    // placeholders in prikaz.text.
    for (const QVariant& h : prikaz.hodnoty)
        q.addBindValue(h);
    if (!q.exec())
        return chyba_db(q.lastError());
    QList<Slozenka> slozenky;
    while (q.next())
        slozenky << ze_zaznamu(q);
    return slozenky;
}

Vysledek<QList<Slozenka>> nacti_davku(const QSqlDatabase& db, int davka, int trideni)
{
    // A batch of 0 would drop the batch condition and read every order, so it is refused.
    if (davka <= 0)
        return Chyba{QStringLiteral("Zvolte dávku: číslo dávky musí být větší než 0.")};
    FiltrSlozenek f;
    f.davka = davka;
    // Clears the default 99999 upper bound so the whole batch is read, which vynechane needs in
    // order to find what a filtered list leaves out.
    f.castka_do = 0;
    f.trideni = trideni;
    return nacti_slozenky(db, prikaz_slozenek(f));
}

QList<Slozenka> vynechane(const QList<Slozenka>& davka, const QList<Slozenka>& seznam)
{
    // The IDs of the listed orders go into a set, so each batch order is looked up directly; the
    // result keeps the batch's order.
    QSet<int> v_seznamu;
    for (const Slozenka& s : seznam)
        v_seznamu.insert(s.id);
    QList<Slozenka> chybi;
    for (const Slozenka& s : davka)
        if (!v_seznamu.contains(s.id))
            chybi << s;
    return chybi;
}

QStringList chyby_slozenky(const Slozenka& s)
{
    QStringList chyby;
    if (s.davka <= 0)
        chyby << QStringLiteral("Dávka musí být větší než 0.");
    for (const TextSlozenky& t : texty_slozenky) {
        // Each text is checked on its trimmed value, which is the value uloz_slozenku stores.
        const QString text = (s.*t.clen).trimmed();
        const QString popisek = QString::fromUtf8(t.popisek);
        if (t.povinne && text.isEmpty())
            chyby << QStringLiteral("Není vyplněno pole %1.").arg(popisek);
        if (text.size() > t.delka)
            chyby << QStringLiteral("Pole %1 může mít nejvýše %2 znaků.").arg(popisek).arg(t.delka);
        for (const QChar z : text)
            if (!zapsatelny_znak(z)) {
                chyby << QStringLiteral("Pole %1 obsahuje znak „%2“, který soubor pro Českou poštu nepřenese.").arg(popisek, z);
                // Only the first unwritable character of a field is reported, giving at most one
                // such message per field.
                break;
            }
    }
    // Runs only when PSČ is present and at most 5 characters long, since an empty one is already
    // reported as required and a longer one as too long. "110 00" is caught by the length check;
    // "1100" is caught here because it must be exactly five characters equal to what jen_cislice
    // keeps.
    if (!s.psc.trimmed().isEmpty() && s.psc.trimmed().size() <= 5
        && (s.psc.trimmed().size() != 5 || jen_cislice(s.psc) != s.psc.trimmed()))
        chyby << QStringLiteral("PSČ musí mít 5 číslic.");
    // NaN and infinity are refused together with negative amounts. The upper bound allows seven
    // whole-crown digits: 9 999 999,99 passes and 10 000 000 does not.
    if (!std::isfinite(s.kcs) || s.kcs < 0)
        chyby << QStringLiteral("Částka nesmí být záporná.");
    else if (s.kcs >= 1e7)
        chyby << QStringLiteral("Částka může mít nejvýše 7 míst před desetinnou čárkou.");
    // Values outside 0–3 are refused before terminovana is asked. A timed condition (2 or 3) needs
    // a valid date.
    if (s.podminka < 0 || s.podminka > 3)
        chyby << QStringLiteral("Neznámá výplatní podmínka.");
    else if (terminovana(s.podminka) && !s.datum.isValid())
        chyby << QStringLiteral("Termínovaná výplata musí mít datum výplaty.");
    return chyby;
}

Vysledek<int> uloz_slozenku(const QSqlDatabase& db, const Slozenka& s)
{
    // All problems are reported together, one per line, and nothing is written while any exist.
    if (const QStringList chyby = chyby_slozenky(s); !chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    QVariantMap h;
    h.insert(QStringLiteral("DAVKA"), s.davka);
    h.insert(QStringLiteral("ADRESAT"), s.adresat.trimmed());
    h.insert(QStringLiteral("ULICE"), s.ulice.trimmed());
    h.insert(QStringLiteral("CAST_OBCE"), s.cast_obce.trimmed());
    h.insert(QStringLiteral("OBEC"), s.obec.trimmed());
    h.insert(QStringLiteral("DOMOVNI_CISLO"), s.domovni_cislo.trimmed());
    h.insert(QStringLiteral("PSC"), s.psc.trimmed());
    // Rounded again so the stored amount has at most two decimals, whatever the caller passed.
    h.insert(QStringLiteral("KCS"), zaokrouhli_na_halere(s.kcs));
    h.insert(QStringLiteral("SPECIFIKACE"), s.specifikace.trimmed());
    h.insert(QStringLiteral("ZPRAVA"), s.zprava.trimmed());
    h.insert(QStringLiteral("PODMINKA"), s.podminka);
    // The day belongs only to a timed payment; any other keeps none.
    h.insert(QStringLiteral("DATUM"), terminovana(s.podminka) ? QVariant(s.datum) : QVariant(QMetaType::fromType<QDate>()));
    h.insert(QStringLiteral("DODEJKA"), s.dodejka);
    // An order with an ID above 0 is updated in place and its own ID is returned. One with ID 0 is
    // inserted, and the result of vloz_zaznam is returned.
    if (s.id > 0) {
        ZKUS(oprav_zaznam(db, tabulka, s.id, h));
        return s.id;
    }
    return vloz_zaznam(db, tabulka, h);
}

Stav smaz_slozenku(const QSqlDatabase& db, int id)
{
    return smaz_zaznam(db, tabulka, id);
}

const QStringList& hodnoty_sazeb()
{
    // The order matters: nacti_sazby and uloz_sazby pair index i with the i-th field of
    // SazbyPostovneho (do_5, do_50, za_10, vr, tv).
    static const QStringList nazvy = {QStringLiteral("posta_sazba_5"), QStringLiteral("posta_sazba_50"),
                                      QStringLiteral("posta_sazba_10"), QStringLiteral("posta_sazba_vr"),
                                      QStringLiteral("posta_sazba_tv")};
    return nazvy;
}

Vysledek<SazbyPostovneho> nacti_sazby(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& datum)
{
    double hodnoty[5] = {};
    for (int i = 0; i < 5; ++i) {
        // Each of the five names is read for the same day, and its text is converted by
        // text_sazby_na_cislo.
        ZKUS_PRIRAD(const PrectenaHodnota h, precti_hodnotu(db, definice, hodnoty_sazeb()[i], datum));
        hodnoty[i] = text_sazby_na_cislo(h.text);
    }
    return SazbyPostovneho{hodnoty[0], hodnoty[1], hodnoty[2], hodnoty[3], hodnoty[4]};
}

Stav uloz_sazby(const QSqlDatabase& db, const DatovyPaket& definice, const SazbyPostovneho& sazby)
{
    // Listed in the same order as hodnoty_sazeb.
    const double hodnoty[5] = {sazby.do_5, sazby.do_50, sazby.za_10, sazby.vr, sazby.tv};
    // Every rate is checked before the transaction opens, so one bad value means none of them is
    // written. A rate of 0 is allowed here and later counts as missing.
    for (double h : hodnoty)
        if (!std::isfinite(h) || h < 0)
            return Chyba{QStringLiteral("Sazba poštovného nesmí být záporná.")};
    Transakce transakce(db);
    for (int i = 0; i < 5; ++i)
        ZKUS(zapis_hodnotu(db, definice, hodnoty_sazeb()[i], nejnovejsi_datum(), format_cislo(hodnoty[i])));
    return transakce.potvrd();
}

QString Postovne::text() const
{
    // A known postage shows the formatted amount; otherwise it shows the captions of the missing
    // rates, separated by commas.
    return znamo() ? format_castka(castka) : QStringLiteral("chybí sazba: ") + chybi.join(QStringLiteral(", "));
}

Postovne postovne(double kcs, int podminka, bool dodejka, const SazbyPostovneho& sazby)
{
    Postovne p;
    // An order with no amount pays no postage: the result is 0 with nothing missing.
    if (std::abs(kcs) < 0.001)
        return p;
    // Adds a rate kolikrat times and rounds to haléře after each step. A rate of 0 or less is
    // listed by its caption, so the caller can tell a missing rate from a free one.
    const auto pridej = [&p](double sazba, const char* popisek, int kolikrat = 1) {
        if (sazba <= 0)
            p.chybi << QString::fromUtf8(popisek);
        p.castka = zaokrouhli_na_halere(p.castka + sazba * kolikrat);
    };
    // The tiers use the absolute amount.
    const double a = std::abs(kcs);
    // Up to 5 000 Kč only the first rate applies. Above it, the 50 000 rate is the base and each
    // started 10 000 above 50 000 adds za_10. For 75 000 Kč: nad = 7 500 000 − 5 000 000 = 2 500
    // 000 haléře, and (2 500 000 + 999 999) / 1 000 000 = 3 steps.
    if (a <= 5000) {
        pridej(sazby.do_5, "do 5 000 Kč");
    } else {
        pridej(sazby.do_50, "do 50 000 Kč");
        if (a > 50000) {
            // Started ten thousands in whole haléře, so 60 000,00 is one and 60 000,01 two.
            const qint64 nad = qRound64(a * 100) - 5000000;
            pridej(sazby.za_10, "každých dalších 10 000 Kč", int((nad + 999999) / 1000000));
        }
    }
    // Condition 3 takes both surcharges.
    if (podminka == 1 || podminka == 3)
        pridej(sazby.vr, "do vlastních rukou");
    if (podminka == 2 || podminka == 3)
        pridej(sazby.tv, "termínovaná výplata");
    // The receipt fee is a fixed constant and is never listed as missing. Example: 7 000 Kč to own
    // hands with a receipt, with rates do_50 20 and vr 5, gives 20 + 5 + 6 = 31.
    if (dodejka)
        p.castka = zaokrouhli_na_halere(p.castka + poplatek_dodejky);
    return p;
}

QDate den_sazeb(const Slozenka& s, const QDate& predani)
{
    // A timed order without a valid date falls back to the handover day.
    return terminovana(s.podminka) && s.datum.isValid() ? s.datum : predani;
}

Vysledek<QList<Postovne>> postovne_slozenek(const QSqlDatabase& db, const DatovyPaket& definice,
                                           const QList<Slozenka>& slozenky, const QDate& predani)
{
    // Rates are kept per day, so orders sharing a day read the system values once.
    QHash<QDate, SazbyPostovneho> sazby;
    QList<Postovne> vysledek;
    for (const Slozenka& s : slozenky) {
        const QDate den = den_sazeb(s, predani);
        if (!sazby.contains(den)) {
            ZKUS_PRIRAD(const SazbyPostovneho dne, nacti_sazby(db, definice, den));
            sazby.insert(den, dne);
        }
        // One result per order, in the same order as slozenky; soucty pairs the two lists by
        // index.
        vysledek << postovne(s.kcs, s.podminka, s.dodejka, sazby.value(den));
    }
    return vysledek;
}
