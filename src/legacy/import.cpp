/*
 * Imports the previous version's tables into database tables, one step at a time. A source offers
 * records through ZaznamZdroje, and each Prevod names its fields and turns them, read through
 * CteniZaznamu, into one column value. A target empties its table and inserts rows with a prepared
 * statement, optionally adding item rows tied to each row's ID. BehKroku runs a step in one
 * transaction of HromadnyZapis: it finds and counts the files, prepares the target, loads a joined
 * table into memory, converts and writes every record, then commits or rolls back. importuj runs
 * the steps in order of their number and stops after a cancelled one.
 */
#include "legacy/import.h"

#include "core/cisla.h"
#include "legacy/paradox.h"
#include "legacy/slozka_dat.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <algorithm>
#include <cmath>

// --- sources ---

QString ZaznamZdroje::oznaceni(int cislo_zaznamu) const
{
    return QStringLiteral("Záznam %1").arg(cislo_zaznamu);
}

// The field's position is not used: the place is the record's label and the field's name, as in
// "Záznam 12, pole TEXT".
QString ZaznamZdroje::umisteni(int, const QString& nazev, int cislo_zaznamu) const
{
    return oznaceni(cislo_zaznamu) + QStringLiteral(", pole ") + nazev;
}

namespace {

// Wraps one row while the table calls back with it; both members are references, so an object is
// valid only within that call.
class ZaznamParadoxu : public ZaznamZdroje {
public:
    ZaznamParadoxu(const TabulkaParadoxu& tabulka, const RadekTabulky& radek) : tabulka_(tabulka), radek_(radek) {}
    bool je_prazdne(int pole) const override { return radek_.je_prazdne(pole); }
    // Whether a field is text comes from the table's field types, and CteniZaznamu uses this to
    // choose between parsing a text and taking a number.
    bool je_text(int pole) const override { return tabulka_.pole()[pole].typ == TypPole::Text; }
    QString text(int pole) const override { return radek_.text(pole); }
    double cislo(int pole) const override { return radek_.cislo(pole); }
    QDate datum(int pole) const override { return radek_.datum(pole); }
    QDateTime cas(int pole) const override
    {
        // A date read as a date and time is midnight without a time zone: in local time each
        // value would cost a look-up of the zone's rules.
        const QVariant h = radek_.hodnota(pole);
        return h.typeId() == QMetaType::QDate ? QDateTime(h.toDate(), QTime(0, 0), Qt::UTC) : h.toDateTime();
    }
    bool logicke(int pole) const override { return radek_.logicke(pole); }

private:
    const TabulkaParadoxu& tabulka_;
    const RadekTabulky& radek_;
};

class ZdrojParadoxu : public ZdrojImportu {
public:
    explicit ZdrojParadoxu(std::unique_ptr<TabulkaParadoxu> tabulka) : tabulka_(std::move(tabulka)) {}
    Vysledek<int> index_pole(const QString& nazev) const override
    {
        const int i = tabulka_->index_pole(nazev);
        // A negative index from the table means there is no such field; it becomes an error naming
        // the file and the field.
        if (i < 0)
            return Chyba{QStringLiteral("V tabulce %1 chybí pole %2.")
                             .arg(QDir::toNativeSeparators(tabulka_->soubor()), nazev)};
        return i;
    }
    int pocet_zaznamu() const override { return tabulka_->pocet_zaznamu(); }
    Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const override
    {
        // The callback's status is kept here, and its ok() tells the walk whether to go on, so the
        // first failing record stops reading. ZKUS passes on an error of the walk itself;
        // otherwise the kept status is the result.
        Stav vysledek = hotovo();
        ZKUS(tabulka_->cti([&](int, const RadekTabulky& radek) {
            vysledek = zpracuj(ZaznamParadoxu(*tabulka_, radek));
            return vysledek.ok();
        }));
        return vysledek;
    }

private:
    std::unique_ptr<TabulkaParadoxu> tabulka_;
};

// A joined table's record kept after its file was read.
class ZaznamVPameti : public ZaznamZdroje {
public:
    // Parallel to texty and indexed by position in the step's list of kept fields, not by the
    // joined table's field numbers; an empty field is a null QVariant.
    std::vector<QVariant> hodnoty;
    std::vector<bool> texty;

    bool je_prazdne(int pole) const override { return hodnoty[size_t(pole)].isNull(); }
    bool je_text(int pole) const override { return texty[size_t(pole)]; }
    QString text(int pole) const override { return hodnoty[size_t(pole)].toString(); }
    double cislo(int pole) const override { return hodnoty[size_t(pole)].toDouble(); }
    QDate datum(int pole) const override { return cas(pole).date(); }
    QDateTime cas(int pole) const override
    {
        const QVariant& h = hodnoty[size_t(pole)];
        // A kept QDate becomes midnight in local time; values that nacti_pripojenou kept as a date
        // and time are returned as they are.
        return h.typeId() == QMetaType::QDate ? QDateTime(h.toDate(), QTime(0, 0)) : h.toDateTime();
    }
    bool logicke(int pole) const override { return hodnoty[size_t(pole)].toBool(); }
};

} // namespace

Vysledek<std::unique_ptr<ZdrojImportu>> otevri_tabulku_paradoxu(const QString& soubor)
{
    // The table is opened read-only, and an error from opening it is returned unchanged.
    ZKUS_PRIRAD(auto tabulka, TabulkaParadoxu::otevri(soubor, TabulkaParadoxu::Rezim::Cteni));
    return std::unique_ptr<ZdrojImportu>(new ZdrojParadoxu(std::move(tabulka)));
}

// --- targets ---

Stav CilImportu::zahaj_polozky(HromadnyZapis&, const PolozkyKroku& polozky)
{
    // Only CilTabulka accepts items; with any other target, a step that has items fails as soon as
    // it starts.
    return Chyba{QStringLiteral("Cíl importu nepřijímá položky tabulky %1.").arg(polozky.tabulka)};
}

// 0 means no limit: zkrat leaves a text alone whenever the width is not positive.
int CilImportu::sirka_textu_polozky(int) const
{
    return 0;
}

Stav CilImportu::zapis_polozku(const std::vector<HodnotaSloupce>&)
{
    return Chyba{QStringLiteral("Cíl importu nepřijímá položky.")};
}

namespace {

bool je_jmeno(const QString& text)
{
    // Names are pasted into the SQL text rather than bound, so only an upper-case letter followed
    // by upper-case letters, digits and underscores is accepted.
    static const QRegularExpression jmeno(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return jmeno.match(text).hasMatch();
}

// "INSERT INTO T (ID, A, B) VALUES (GEN_ID(GEN1, 1), ?, ?)" after checking the names.
Vysledek<QString> vlozeni(const QString& tabulka, const QStringList& sloupce, const QString& konec = {})
{
    if (!je_jmeno(tabulka) || !std::all_of(sloupce.begin(), sloupce.end(), je_jmeno))
        return Chyba{QStringLiteral("Tabulka %1 nebo její sloupce nemají platné názvy.").arg(tabulka)};
    QStringList otazniky;
    for (qsizetype i = 0; i < sloupce.size(); ++i)
        otazniky << QStringLiteral("?");
    // ID always comes from generator GEN1, and konec is appended after the closing parenthesis, as
    // with " RETURNING ID".
    return QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(GEN1, 1), %3)%4")
        .arg(tabulka, sloupce.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", ")), konec);
}

// Binds radek[i] to parameter od + i; items pass 1 because parameter 0 holds the ID of their row.
Stav nastav(PripravenyPrikaz& prikaz, const std::vector<HodnotaSloupce>& radek, int od = 0)
{
    for (size_t i = 0; i < radek.size(); ++i)
        ZKUS(prikaz.nastav(od + int(i), radek[i]));
    return hotovo();
}

// zahaj_polozky must come before zahaj, because zahaj asks for the new row's ID only when the
// items' statement already exists. Each start first deletes every row of its table, inside the
// transaction that the run opened.
class CilTabulka : public CilImportu {
public:
    explicit CilTabulka(QString tabulka) : tabulka_(std::move(tabulka)) {}

    Stav zahaj_polozky(HromadnyZapis& zapis, const PolozkyKroku& polozky) override
    {
        // The items' key column is bound first, followed by their columns.
        ZKUS_PRIRAD(const QString sql, vlozeni(polozky.tabulka, QStringList{polozky.klic} + polozky.sloupce));
        ZKUS(zapis.proved(QStringLiteral("DELETE FROM ") + polozky.tabulka));
        ZKUS_PRIRAD(polozky_, zapis.priprav(sql, QStringList{polozky.klic} + polozky.sloupce));
        return hotovo();
    }

    Stav zahaj(HromadnyZapis& zapis, const QStringList& sloupce) override
    {
        // The items need the ID of their row; a table without them does not wait for it.
        ZKUS_PRIRAD(const QString sql, vlozeni(tabulka_, sloupce, polozky_ ? QStringLiteral(" RETURNING ID") : QString()));
        ZKUS(zapis.proved(QStringLiteral("DELETE FROM ") + tabulka_));
        ZKUS_PRIRAD(prikaz_, zapis.priprav(sql, sloupce));
        return hotovo();
    }
    // The widths that the prepared statement reports for its text parameters decide where zkrat
    // cuts.
    int sirka_textu(int sloupec) const override { return prikaz_->sirka_textu(sloupec); }
    // The first parameter of an item is its row's ID.
    int sirka_textu_polozky(int sloupec) const override { return polozky_->sirka_textu(sloupec + 1); }
    Stav zapis(const std::vector<HodnotaSloupce>& radek) override
    {
        ZKUS(nastav(*prikaz_, radek));
        if (!polozky_)
            return prikaz_->proved();
        // The ID is kept for the items written after this row, until the next row replaces it.
        ZKUS_PRIRAD(posledni_id_, prikaz_->proved_vrat_cislo());
        return hotovo();
    }
    Stav zapis_polozku(const std::vector<HodnotaSloupce>& radek) override
    {
        // Without an items table this falls back to the base class, which refuses the item.
        if (!polozky_)
            return CilImportu::zapis_polozku(radek);
        ZKUS(polozky_->nastav(0, posledni_id_));
        ZKUS(nastav(*polozky_, radek, 1));
        return polozky_->proved();
    }

private:
    QString tabulka_;
    std::unique_ptr<PripravenyPrikaz> prikaz_;
    std::unique_ptr<PripravenyPrikaz> polozky_;
    qint64 posledni_id_ = 0;
};

} // namespace

// The factory makes a fresh target for each run of the step, so its prepared statements do not
// outlive that run.
CilKroku tabulka_firmy(const QString& tabulka)
{
    return {tabulka, [tabulka] { return std::make_unique<CilTabulka>(tabulka); }};
}

// --- conversions ---

QString CteniZaznamu::kde(int k) const
{
    // k is the position within the conversion's own field list; indexy_ maps it to the field in
    // the current record.
    return zaznam_->umisteni((*indexy_)[size_t(k)], nazev_pole(k), cislo_zaznamu_);
}

bool CteniZaznamu::je_prazdne(int k) const
{
    return zaznam_->je_prazdne((*indexy_)[size_t(k)]);
}

QString CteniZaznamu::text(int k) const
{
    return zaznam_->text((*indexy_)[size_t(k)]);
}

Vysledek<double> CteniZaznamu::cislo(int k) const
{
    const int i = (*indexy_)[size_t(k)];
    // A numeric field is returned as it is. A text is trimmed, an empty one counts as 0 and a
    // decimal comma is accepted, so "12,50" gives 12.5, while "12 Kč" is an error naming the
    // record and the field.
    if (!zaznam_->je_text(i))
        return zaznam_->cislo(i);
    const QString t = zaznam_->text(i).trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double hodnota = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return Chyba{QStringLiteral("%1: „%2“ není číslo.").arg(kde(k), t)};
    return hodnota;
}

Vysledek<qint64> CteniZaznamu::cele(int k) const
{
    const int i = (*indexy_)[size_t(k)];
    // A number is rounded to the nearest whole, with halves going away from zero: 2.5 gives 3 and
    // -2.5 gives -3.
    if (!zaznam_->je_text(i))
        return qint64(std::llround(zaznam_->cislo(i)));
    const QString t = zaznam_->text(i).trimmed();
    if (t.isEmpty())
        return qint64(0);
    bool ok = false;
    // A text must be a whole integer: "12" passes, while "12,0" and "12.0" are errors.
    const qint64 hodnota = t.toLongLong(&ok);
    if (!ok)
        return Chyba{QStringLiteral("%1: „%2“ není celé číslo.").arg(kde(k), t)};
    return hodnota;
}

QDate CteniZaznamu::datum(int k) const
{
    return zaznam_->datum((*indexy_)[size_t(k)]);
}

QDateTime CteniZaznamu::cas(int k) const
{
    return zaznam_->cas((*indexy_)[size_t(k)]);
}

bool CteniZaznamu::logicke(int k) const
{
    return zaznam_->logicke((*indexy_)[size_t(k)]);
}

namespace {

QString pole_nebo(const QString& pole, const QString& sloupec)
{
    // An empty field name means the field has the same name as the column.
    return pole.isEmpty() ? sloupec : pole;
}

} // namespace

// Every helper below is a vlastni with a single field, which it reads as position 0.
Prevod vlastni(const QString& sloupec, const QStringList& pole,
               std::function<Vysledek<HodnotaSloupce>(const CteniZaznamu&)> hodnota)
{
    return {sloupec, pole, std::move(hodnota)};
}

Prevod cele(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        ZKUS_PRIRAD(const qint64 c, z.cele(0));
        return HodnotaSloupce(c);
    });
}

Prevod desetinne(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        ZKUS_PRIRAD(const double c, z.cislo(0));
        return HodnotaSloupce(c);
    });
}

Prevod text(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)},
                   [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> { return HodnotaSloupce(z.text(0)); });
}

Prevod orezany_text(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)},
                   [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> { return HodnotaSloupce(z.orezany(0)); });
}

Prevod ano_ne(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        // True becomes 1 and false becomes 0.
        return HodnotaSloupce(qint64(z.logicke(0) ? 1 : 0));
    });
}

Prevod datum(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        const QDate d = z.datum(0);
        // An invalid date gives an empty value rather than an error.
        return d.isValid() ? HodnotaSloupce(d) : HodnotaSloupce();
    });
}

Prevod datum_a_cas(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        const QDateTime d = z.cas(0);
        return d.isValid() ? HodnotaSloupce(d) : HodnotaSloupce();
    });
}

Prevod textove_datum(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        const QString t = z.orezany(0);
        if (t.isEmpty())
            return HodnotaSloupce();
        // Day, month and year are separated by dots: "5.3.2004" is 5 March 2004. An empty text
        // gives an empty value, and anything else that fails to parse is an error.
        const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            return Chyba{QStringLiteral("%1: „%2“ není datum.").arg(z.kde(0), t)};
        return HodnotaSloupce(d);
    });
}

bool je_prazdne_datum_t7(const QDate& datum)
{
    // Any date on or before 30 December 1899 counts as empty, and so does an invalid one.
    return !datum.isValid() || datum <= QDate(1899, 12, 30);
}

Prevod datum_t7(const QString& sloupec, const QString& pole)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        const QDate d = z.datum(0);
        return je_prazdne_datum_t7(d) ? HodnotaSloupce() : HodnotaSloupce(d);
    });
}

Prevod s_nulami(const QString& sloupec, const QString& pole, int cifer, bool nula_prazdna)
{
    return vlastni(sloupec, {pole_nebo(pole, sloupec)}, [cifer, nula_prazdna](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        ZKUS_PRIRAD(const qint64 c, z.cele(0));
        // With nula_prazdna set, 0 becomes an empty text; any other number, and 0 when the flag is
        // off, goes through doplnit_nulami with cifer.
        return HodnotaSloupce(c == 0 && nula_prazdna ? QString() : doplnit_nulami(c, cifer));
    });
}

Prevod pevna_hodnota(const QString& sloupec, const HodnotaSloupce& hodnota)
{
    // Reads no field, so every record gets the same value.
    return vlastni(sloupec, {}, [hodnota](const CteniZaznamu&) -> Vysledek<HodnotaSloupce> { return hodnota; });
}

Prevod spojene_radky(const QString& sloupec, const QStringList& pole)
{
    return vlastni(sloupec, pole, [](const CteniZaznamu& z) -> Vysledek<HodnotaSloupce> {
        QStringList radky;
        // Each field is taken as orezany gives it and empty ones are dropped: "A", "" and "B" give
        // "A", then CR LF, then "B".
        for (int k = 0; k < z.pocet_poli(); ++k)
            if (const QString r = z.orezany(k); !r.isEmpty())
                radky << r;
        return HodnotaSloupce(radky.join(QStringLiteral("\r\n")));
    });
}

Prevod z_pripojene(Prevod prevod)
{
    // Such a conversion reads its fields from the joined table's record matched by key; when no
    // record matches, its value is empty.
    prevod.z_pripojene = true;
    return prevod;
}

// Makes one conversion per column, each reading the field of the same name.
QList<Prevod> stejnojmenne(Prevod (*prevod)(const QString&, const QString&), const QStringList& sloupce)
{
    QList<Prevod> prevody;
    for (const QString& s : sloupce)
        prevody << prevod(s, {});
    return prevody;
}

// Example: ("A", 1, 3, "_X") gives A1_X, A2_X and A3_X; an od above po gives an empty list.
QStringList rada_nazvu(const QString& zacatek, int od, int po, const QString& konec)
{
    QStringList nazvy;
    for (int i = od; i <= po; ++i)
        nazvy << zacatek + QString::number(i) + konec;
    return nazvy;
}

QString text_stavu(StavKroku stav)
{
    switch (stav) {
    case StavKroku::Hotovo: return QStringLiteral("hotovo");
    case StavKroku::Vynechan: return QStringLiteral("vynechán");
    case StavKroku::Selhal: return QStringLiteral("selhal");
    case StavKroku::Zrusen: return QStringLiteral("zrušen");
    }
    // Reached only for a value outside the enumeration, which gives an empty text.
    return {};
}

QString SouhrnKroku::poznamka() const
{
    QStringList casti;
    // Each skip reason with its count, as "reason: 3", is followed by the other notes, all joined
    // by "; ".
    for (auto i = duvody_preskoceni.cbegin(); i != duvody_preskoceni.cend(); ++i)
        casti << QStringLiteral("%1: %2").arg(i.key()).arg(i.value());
    return (casti + poznamky).join(QStringLiteral("; "));
}

QString SouhrnKroku::text() const
{
    // Example: "přečteno 10, zapsáno 8, přeskočeno 2", followed by the notes when there are any.
    const QString t = QStringLiteral("přečteno %1, zapsáno %2, přeskočeno %3").arg(precteno).arg(zapsano).arg(preskoceno);
    const QString p = poznamka();
    return p.isEmpty() ? t : t + QStringLiteral("; ") + p;
}

// --- the run ---

// One step from its check of the sources to its commit or rollback.
class BehKroku {
public:
    // The step, the context and the progress callbacks are held by reference and must outlive the
    // run; poradi and kroku are only passed on to the progress callback.
    BehKroku(const KrokImportu& krok, const QString& slozka, const KontextImportu& kontext, const PrubehImportu& prubeh,
             int poradi, int kroku)
        : krok_(krok), slozka_(slozka), kontext_(kontext), prubeh_(prubeh), poradi_(poradi), kroku_(kroku)
    {
        souhrn_.cislo = krok.cislo;
        souhrn_.popis = krok.nazev();
        souhrn_.cil = krok.cil.nazev;
    }

    SouhrnKroku spust(HromadnyZapis& zapis);

private:
    struct Soubor {
        // Month 1 to 12 for a monthly file, 0 for a single file.
        int mesic = 0;
        QString cesta;
    };
    // Per column: how many texts were cut, and the first.
    struct Zkraceni {
        Zkraceni(QString sloupec_, int sirka_) : sloupec(std::move(sloupec_)), sirka(sirka_) {}
        QString sloupec;
        int sirka = 0;
        int pocet = 0;
        QString prvni;
        // The cumulative record number at which the first cut happened.
        int zaznam = 0;
    };
    void zkrat(HodnotaSloupce& hodnota, Zkraceni& z) const;
    Stav zapis_polozky(CteniZaznamu& cteni);

    Stav najdi_soubory();
    Stav nacti_pripojenou();
    Stav zpracuj_soubor(const Soubor& soubor);
    Stav zpracuj_zaznam(const ZaznamZdroje& zaznam, const Soubor& soubor);
    void hlas_pokrok(const QString& popis);
    QString beze_zmeny() const
    {
        // The whole step is one transaction, so on any failure its table, and its items' table,
        // stay as they were.
        return krok_.polozky ? QStringLiteral("tabulky %1 a %2 zůstaly beze změny.").arg(krok_.cil.nazev, krok_.polozky->tabulka)
                             : QStringLiteral("tabulka %1 zůstala beze změny.").arg(krok_.cil.nazev);
    }
    QString nic_nezapsano(const QString& chyba) const
    {
        return chyba + QStringLiteral(" Nic nebylo zapsáno, ") + beze_zmeny();
    }

    const KrokImportu& krok_;
    QString slozka_;
    const KontextImportu& kontext_;
    const PrubehImportu& prubeh_;
    int poradi_;
    int kroku_;
    SouhrnKroku souhrn_;

    QList<Soubor> soubory_;
    // Records of all files together, counted before writing so that progress is shown against one
    // total.
    int celkem_ = 0;
    QString pripojena_cesta_;
    // Joined records, keyed by their key texts joined with '|'.
    QHash<QString, ZaznamVPameti> pripojene_;
    std::vector<std::vector<int>> indexy_;    // per conversion, the fields in the file
    std::vector<std::vector<int>> indexy_pripojene_; // per conversion, the fields kept of the joined table
    std::vector<int> indexy_klice_;           // the source's key fields for the joined table
    std::vector<int> indexy_vynechani_;
    std::unique_ptr<CilImportu> cil_;
    // One value per conversion, overwritten for each record and handed to the target.
    std::vector<HodnotaSloupce> radek_;
    std::vector<Zkraceni> zkraceni_;          // per column of the target, then per column of the items
    std::vector<int> indexy_polozek_;
    // Items written over the whole step, reported in the notes after commit.
    int polozek_ = 0;
    // Set only when zrusit asks to stop, so that the summary says cancelled rather than failed.
    bool zruseno_ = false;
    QString popis_souboru_;
};

Stav BehKroku::najdi_soubory()
{
    // A single file must exist; if it does not, the error makes spust skip the step.
    if (!krok_.zdroj.mesicni) {
        ZKUS_PRIRAD(const QString cesta, najdi_soubor(slozka_, krok_.zdroj.soubor));
        soubory_ << Soubor{0, cesta};
    } else {
        QStringList chybi;
        for (int m = 1; m <= 12; ++m) {
            QString relativni = krok_.zdroj.soubor;
            // NN in the relative name becomes the two-digit month, so "XNN.DB" is looked for as
            // "X01.DB" through "X12.DB".
            relativni.replace(QStringLiteral("NN"), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
            if (const auto cesta = najdi_soubor(slozka_, relativni))
                soubory_ << Soubor{m, *cesta};
            else
                chybi << QFileInfo(relativni).fileName();
        }
        // The step fails to start only when no month is found; missing months are listed in the
        // notes.
        if (soubory_.isEmpty())
            return Chyba{QStringLiteral("Chybí všechny měsíční soubory %1.").arg(QDir::toNativeSeparators(krok_.zdroj.soubor))};
        if (!chybi.isEmpty())
            souhrn_.poznamky << QStringLiteral("chybí %1").arg(chybi.join(QStringLiteral(", ")));
    }
    if (krok_.pripojena) {
        // The joined table must exist as well, or the step is skipped.
        ZKUS_PRIRAD(pripojena_cesta_, najdi_soubor(slozka_, krok_.pripojena->soubor));
    }
    return hotovo();
}

Stav BehKroku::nacti_pripojenou()
{
    const PripojenaTabulka& p = *krok_.pripojena;
    // Fields are looked up before any record is read, so a missing field ends the step before the
    // table is walked.
    ZKUS_PRIRAD(const auto zdroj, p.otevri(pripojena_cesta_));
    // Only the fields the conversions read are kept, beside the key.
    QStringList nazvy;
    for (const Prevod& prevod : krok_.prevody)
        if (prevod.z_pripojene)
            for (const QString& pole : prevod.pole)
                if (!nazvy.contains(pole, Qt::CaseInsensitive))
                    nazvy << pole;
    std::vector<int> indexy;
    for (const QString& n : std::as_const(nazvy)) {
        ZKUS_PRIRAD(const int i, zdroj->index_pole(n));
        indexy.push_back(i);
    }
    std::vector<int> klic;
    for (const QString& n : p.klic) {
        ZKUS_PRIRAD(const int i, zdroj->index_pole(n));
        klic.push_back(i);
    }
    ZKUS(zdroj->cti([&](const ZaznamZdroje& z) -> Stav {
        // Key fields are read as trimmed texts and joined by '|': the key texts "12 " and "A" give
        // "12|A", the same form that zpracuj_zaznam builds from the source's key.
        QStringList hodnoty_klice;
        for (int i : klic)
            hodnoty_klice << z.text(i).trimmed();
        ZaznamVPameti zaznam;
        for (int i : indexy) {
            zaznam.texty.push_back(z.je_text(i));
            // Empty fields become null, text fields become texts and the rest become numbers.
            zaznam.hodnoty.push_back(z.je_prazdne(i) ? QVariant()
                                     : z.je_text(i) ? QVariant(z.text(i))
                                                    : QVariant(z.cislo(i)));
        }
        // Dates are kept as dates, not as the numbers cislo() gives for them.
        for (size_t k = 0; k < indexy.size(); ++k)
            if (!z.je_text(indexy[k]) && !z.je_prazdne(indexy[k]) && z.datum(indexy[k]).isValid())
                zaznam.hodnoty[k] = z.cas(indexy[k]);
        // When a key repeats, only its last record is kept, since insert replaces the earlier one.
        pripojene_.insert(hodnoty_klice.join(QLatin1Char('|')), std::move(zaznam));
        return hotovo();
    }));
    // The conversions of the joined table read it by the positions kept above.
    indexy_pripojene_.assign(size_t(krok_.prevody.size()), {});
    for (size_t k = 0; k < indexy_pripojene_.size(); ++k)
        for (const QString& pole : krok_.prevody[qsizetype(k)].pole)
            for (qsizetype i = 0; i < nazvy.size(); ++i)
                if (nazvy[i].compare(pole, Qt::CaseInsensitive) == 0)
                    indexy_pripojene_[k].push_back(int(i));
    return hotovo();
}

void BehKroku::hlas_pokrok(const QString& popis)
{
    // Without a progress callback nothing is reported.
    if (prubeh_.pokrok)
        prubeh_.pokrok(poradi_, kroku_, popis, souhrn_.precteno, celkem_);
}

Stav BehKroku::zpracuj_zaznam(const ZaznamZdroje& zaznam, const Soubor& soubor)
{
    // precteno runs across all files of the step and is the record number used in messages.
    ++souhrn_.precteno;
    // Every 100th record reports progress and asks whether to cancel; a cancel returns an error,
    // so the step's transaction is rolled back.
    if (souhrn_.precteno % 100 == 0) {
        hlas_pokrok(popis_souboru_);
        if (prubeh_.zrusit && prubeh_.zrusit()) {
            zruseno_ = true;
            return Chyba{QStringLiteral("Import byl zrušen.")};
        }
    }
    CteniZaznamu cteni;
    cteni.zaznam_ = &zaznam;
    cteni.kontext_ = &kontext_;
    cteni.mesic_ = soubor.mesic;
    cteni.cislo_zaznamu_ = souhrn_.precteno;

    // A non-empty reason skips the record, which is counted both in total and per reason; the
    // check reads its own fields through indexy_vynechani_.
    if (krok_.vynechani) {
        cteni.indexy_ = &indexy_vynechani_;
        cteni.nazvy_ = &krok_.vynechani->pole;
        const QString duvod = krok_.vynechani->duvod(cteni);
        if (!duvod.isEmpty()) {
            ++souhrn_.preskoceno;
            ++souhrn_.duvody_preskoceni[duvod];
            return hotovo();
        }
    }

    const ZaznamVPameti* pripojeny = nullptr;
    // The source's key fields are turned into the same key text as in nacti_pripojenou; when
    // nothing matches, pripojeny stays null.
    if (krok_.pripojena) {
        QStringList hodnoty_klice;
        for (int i : indexy_klice_)
            hodnoty_klice << zaznam.text(i).trimmed();
        const auto nalezeny = pripojene_.constFind(hodnoty_klice.join(QLatin1Char('|')));
        if (nalezeny != pripojene_.constEnd())
            pripojeny = &nalezeny.value();
    }

    for (size_t k = 0; k < radek_.size(); ++k) {
        const Prevod& prevod = krok_.prevody[qsizetype(k)];
        if (prevod.z_pripojene && !pripojeny) {
            radek_[k] = std::monostate();
            continue;
        }
        // The cast gives both branches of the conditional the same pointer type.
        cteni.zaznam_ = prevod.z_pripojene ? static_cast<const ZaznamZdroje*>(pripojeny) : &zaznam;
        cteni.indexy_ = prevod.z_pripojene ? &indexy_pripojene_[k] : &indexy_[k];
        cteni.nazvy_ = &prevod.pole;
        // The first conversion error ends the step; otherwise the value is then shortened to its
        // column's width.
        ZKUS_PRIRAD(radek_[k], prevod.hodnota(cteni));
        zkrat(radek_[k], zkraceni_[k]);
    }
    // Items are written only after their row, because that row gives them their ID.
    Stav zapsano = cil_->zapis(radek_);
    if (zapsano && krok_.polozky)
        zapsano = zapis_polozky(cteni);
    // The target's error is prefixed with the record's label, as in "Záznam 12: ...".
    if (!zapsano)
        return Chyba{zaznam.oznaceni(souhrn_.precteno) + QStringLiteral(": ") + zapsano.chyba()};
    ++souhrn_.zapsano;
    return hotovo();
}

void BehKroku::zkrat(HodnotaSloupce& hodnota, Zkraceni& z) const
{
    auto* t = std::get_if<QString>(&hodnota);
    // Only texts longer than a positive width are cut.
    if (!t || z.sirka <= 0 || t->size() <= z.sirka)
        return;
    // The first cut text is kept whole, with its record number, for the note; later ones are only
    // counted.
    if (z.pocet++ == 0) {
        z.prvni = *t;
        z.zaznam = souhrn_.precteno;
    }
    t->truncate(z.sirka);
}

Stav BehKroku::zapis_polozky(CteniZaznamu& cteni)
{
    const PolozkyKroku& p = *krok_.polozky;
    cteni.indexy_ = &indexy_polozek_;
    cteni.nazvy_ = &p.pole;
    // p.radky turns the record into any number of item rows, and each row must have exactly one
    // value per item column.
    ZKUS_PRIRAD(auto radky, p.radky(cteni));
    const size_t sloupcu = size_t(p.sloupce.size());
    for (auto& radek : radky) {
        if (radek.size() != sloupcu)
            return Chyba{QStringLiteral("Položka tabulky %1 má %2 hodnot místo %3.").arg(p.tabulka).arg(radek.size()).arg(sloupcu)};
        for (size_t k = 0; k < sloupcu; ++k)
            zkrat(radek[k], zkraceni_[radek_.size() + k]);
        ZKUS(cil_->zapis_polozku(radek));
        ++polozek_;
    }
    return hotovo();
}

Stav BehKroku::zpracuj_soubor(const Soubor& soubor)
{
    // A monthly file is described by the step's text followed by the month, so popis "X" and month
    // 3 give "X3".
    popis_souboru_ = krok_.zdroj.mesicni ? krok_.popis + QString::number(soubor.mesic) : krok_.popis;
    hlas_pokrok(popis_souboru_);
    ZKUS_PRIRAD(const auto zdroj, krok_.zdroj.otevri(soubor.cesta));
    // Fields are looked up in each file: monthly files need not share their field order.
    indexy_.assign(size_t(krok_.prevody.size()), {});
    for (size_t k = 0; k < indexy_.size(); ++k) {
        const Prevod& prevod = krok_.prevody[qsizetype(k)];
        // Fields of the joined table were already resolved once in nacti_pripojenou.
        if (prevod.z_pripojene)
            continue;
        for (const QString& pole : prevod.pole) {
            ZKUS_PRIRAD(const int i, zdroj->index_pole(pole));
            indexy_[k].push_back(i);
        }
    }
    indexy_klice_.clear();
    if (krok_.pripojena)
        for (const QString& pole : krok_.pripojena->klic_zdroje) {
            ZKUS_PRIRAD(const int i, zdroj->index_pole(pole));
            indexy_klice_.push_back(i);
        }
    indexy_polozek_.clear();
    if (krok_.polozky)
        for (const QString& pole : krok_.polozky->pole) {
            ZKUS_PRIRAD(const int i, zdroj->index_pole(pole));
            indexy_polozek_.push_back(i);
        }
    indexy_vynechani_.clear();
    if (krok_.vynechani)
        for (const QString& pole : krok_.vynechani->pole) {
            ZKUS_PRIRAD(const int i, zdroj->index_pole(pole));
            indexy_vynechani_.push_back(i);
        }
    // The walk stops at the first record whose processing fails and returns that failure.
    return zdroj->cti([&](const ZaznamZdroje& z) { return zpracuj_zaznam(z, soubor); });
}

SouhrnKroku BehKroku::spust(HromadnyZapis& zapis)
{
    // A source that cannot be found skips the step before any transaction is begun.
    if (const Stav nalezeno = najdi_soubory(); !nalezeno) {
        souhrn_.stav = StavKroku::Vynechan;
        souhrn_.chyba = nalezeno.chyba() + QStringLiteral(" Krok byl vynechán, ") + beze_zmeny();
        return souhrn_;
    }
    // The totals of every file first, so one bar runs over the whole step.
    for (const Soubor& s : std::as_const(soubory_)) {
        // Each file is opened here only to count its records, and opened again in zpracuj_soubor
        // to read them.
        const auto zdroj = krok_.zdroj.otevri(s.cesta);
        if (!zdroj) {
            souhrn_.stav = StavKroku::Selhal;
            souhrn_.chyba = nic_nezapsano(zdroj.chyba());
            return souhrn_;
        }
        celkem_ += (*zdroj)->pocet_zaznamu();
    }

    QStringList sloupce;
    for (const Prevod& p : krok_.prevody)
        sloupce << p.sloupec;
    radek_.assign(size_t(sloupce.size()), std::monostate());
    // Everything from here until commit happens inside one transaction.
    Stav vysledek = zapis.zahaj();
    if (vysledek) {
        cil_ = krok_.cil.vytvor();
        // The items go first: they hang on the rows of the target.
        if (krok_.polozky)
            vysledek = cil_->zahaj_polozky(zapis, *krok_.polozky);
        if (vysledek)
            vysledek = cil_->zahaj(zapis, sloupce);
    }
    if (vysledek && krok_.pripojena)
        vysledek = nacti_pripojenou();
    if (vysledek) {
        zkraceni_.clear();
        for (qsizetype k = 0; k < sloupce.size(); ++k)
            zkraceni_.emplace_back(sloupce[k], cil_->sirka_textu(int(k)));
        if (krok_.polozky)
            for (qsizetype k = 0; k < krok_.polozky->sloupce.size(); ++k)
                zkraceni_.emplace_back(krok_.polozky->tabulka + QLatin1Char('.') + krok_.polozky->sloupce[k],
                                       cil_->sirka_textu_polozky(int(k)));
        for (const Soubor& s : std::as_const(soubory_)) {
            vysledek = zpracuj_soubor(s);
            if (!vysledek)
                break;
        }
    }
    if (vysledek)
        vysledek = zapis.potvrd();
    // The target's prepared statements are released after a commit and before a rollback.
    cil_.reset();
    if (!vysledek) {
        zapis.zrus();
        souhrn_.stav = zruseno_ ? StavKroku::Zrusen : StavKroku::Selhal;
        souhrn_.chyba = nic_nezapsano(vysledek.chyba());
        // After a rollback nothing stays written, so the written count is reset, while the read
        // and skipped counts stay.
        souhrn_.zapsano = 0;
        return souhrn_;
    }
    if (krok_.polozky)
        souhrn_.poznamky << QStringLiteral("%1: zapsáno %2").arg(krok_.polozky->tabulka).arg(polozek_);
    for (const Zkraceni& z : zkraceni_) {
        if (z.pocet == 0)
            continue;
        // A width of 1 is described as a code of which only the first character was kept.
        const QString co = z.sirka == 1 ? QStringLiteral("kód delší než jeden znak, zapsán jen první")
                                        : QStringLiteral("text delší než %1 znaků zkrácen").arg(z.sirka);
        souhrn_.poznamky << QStringLiteral("%1: %2× %3 (poprvé záznam %4 „%5“)")
                                .arg(z.sloupec)
                                .arg(z.pocet)
                                .arg(co)
                                .arg(z.zaznam)
                                .arg(z.prvni);
    }
    // A last progress report after the commit.
    hlas_pokrok(popis_souboru_);
    return souhrn_;
}

QList<SouhrnKroku> importuj(const QSqlDatabase& db, const QString& slozka, QList<const KrokImportu*> kroky,
                            const KontextImportu& kontext, const PrubehImportu& prubeh)
{
    // Steps run in order of their number; the sort is stable, so steps with the same number keep
    // the order they were given in.
    std::stable_sort(kroky.begin(), kroky.end(), [](const KrokImportu* a, const KrokImportu* b) { return a->cislo < b->cislo; });
    QList<SouhrnKroku> souhrny;
    // One connection serves all steps, and each step commits or rolls back on its own, so finished
    // steps stay written when a later one fails.
    const auto zapis = HromadnyZapis::pripoj(db);
    for (qsizetype i = 0; i < kroky.size(); ++i) {
        SouhrnKroku souhrn;
        // Without a connection, every step fails with the connection's error and is still
        // reported.
        if (!zapis) {
            souhrn.cislo = kroky[i]->cislo;
            souhrn.popis = kroky[i]->nazev();
            souhrn.cil = kroky[i]->cil.nazev;
            souhrn.stav = StavKroku::Selhal;
            souhrn.chyba = zapis.chyba();
        } else {
            souhrn = BehKroku(*kroky[i], slozka, kontext, prubeh, int(i), int(kroky.size())).spust(**zapis);
        }
        souhrny << souhrn;
        if (prubeh.krok_skoncil)
            prubeh.krok_skoncil(souhrn);
        // After a cancel, the remaining steps are not run and get no summary.
        if (souhrn.stav == StavKroku::Zrusen)
            break;
    }
    return souhrny;
}
