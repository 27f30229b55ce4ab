// The previous version's settings files taken over as system values of the company: the
// fixed-record files are read whole and their fields addressed by offset and kind, the ini
// file by section and key, the company record from the first record of its table. Values are
// written undated, through the engine's own transaction, so a step is kept whole or not at all.
#include "legacy/import_kroky.h"

#include "core/adresa.h"
#include "core/ini_soubor.h"
#include "core/texty.h"
#include "db/hodnoty.h"
#include "legacy/kodova_stranka.h"
#include "legacy/slozka_dat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>

namespace {

using V = Vysledek<HodnotaSloupce>;

// --- a fixed-record file ---

// A field of a fixed record: "T0/101" a text of 101 bytes at 0 (its first byte the count of
// its characters), "B18" a signed byte, "W140" a 16-bit and "L136" a 32-bit little-endian
// integer, "R156" an 8-byte double.
struct PoleZaznamu {
    // Kind letter taken from the field name: T, B, W, L or R.
    char druh = 'T';
    // Byte offset of the field within the record.
    int od = 0;
    // Length in bytes; for T it includes the leading count byte, so T0/101 carries at most 100
    // characters.
    int delka = 0;
};

std::optional<PoleZaznamu> rozeber_pole(const QString& nazev)
{
    // Matches a letter, a decimal offset, then an optional "/length"; the pattern is compiled once
    // and shared by all calls.
    static const QRegularExpression tvar(QStringLiteral("^([TBWLR])(\\d+)(?:/(\\d+))?$"));
    const auto m = tvar.match(nazev);
    if (!m.hasMatch())
        return std::nullopt;
    PoleZaznamu p;
    p.druh = m.captured(1).at(0).toLatin1();
    p.od = m.captured(2).toInt();
    // Only T takes its length from the name; the others have fixed sizes, and default can only be
    // R, because the pattern admits no other letter.
    switch (p.druh) {
    case 'T': p.delka = m.captured(3).toInt(); break;
    case 'B': p.delka = 1; break;
    case 'W': p.delka = 2; break;
    case 'L': p.delka = 4; break;
    default: p.delka = 8; break;
    }
    // Rejects a text without a length ("T0" parses to length 0) and a length on any other kind
    // ("W140/2"), so only forms like "T0/101" and "W140" are kept.
    if (p.delka <= 0 || (p.druh != 'T' && !m.captured(3).isEmpty()))
        return std::nullopt;
    return p;
}

// One record of a fixed-record file, reading its fields straight from the source's bytes. It holds
// references to the source's data and field list, so it stays valid only while that source exists;
// cti builds it just for the duration of the call.
class ZaznamPevny : public ZaznamZdroje {
public:
    ZaznamPevny(const QByteArray& data, const std::vector<PoleZaznamu>& pole) : data_(data), pole_(pole) {}
    // Only a text field can be empty; a numeric field always has its bytes, whatever they hold.
    bool je_prazdne(int i) const override { return pole_[size_t(i)].druh == 'T' && text(i).isEmpty(); }
    bool je_text(int i) const override { return pole_[size_t(i)].druh == 'T'; }
    QString text(int i) const override
    {
        const PoleZaznamu& p = pole_[size_t(i)];
        if (p.druh != 'T')
            return QString::number(cislo(i));
        // A count beyond the field is a damaged byte; the field's bytes are all there is.
        const int znaku = std::min(int(quint8(data_[p.od])), p.delka - 1);
        // Text bytes are decoded as code page 1250, starting after the count byte.
        return paradox::kodova_stranka(1250).dekoduj(data_.constData() + p.od + 1, znaku);
    }
    double cislo(int i) const override
    {
        const PoleZaznamu& p = pole_[size_t(i)];
        const char* d = data_.constData() + p.od;
        switch (p.druh) {
        case 'B': return qint8(d[0]);
        // Little-endian: bytes FE FF form 0xFFFE, which the cast to qint16 reads as -2.
        case 'W': return qint16(quint16(quint8(d[0])) | quint16(quint8(d[1])) << 8);
        case 'L': {
            quint32 u = 0;
            // Walking from the last byte down puts d[3] highest and d[0] lowest, which is
            // little-endian order.
            for (int k = 3; k >= 0; --k)
                u = u << 8 | quint8(d[k]);
            return qint32(u);
        }
        case 'R': {
            quint64 u = 0;
            for (int k = 7; k >= 0; --k)
                u = u << 8 | quint8(d[k]);
            double r = 0;
            // memcpy moves the 64 assembled bits into the double unchanged, without the undefined
            // behaviour of a pointer cast.
            std::memcpy(&r, &u, sizeof r);
            return r;
        }
        default: return text(i).trimmed().toDouble();
        }
    }
    // These files have no date or time fields, so both read as invalid.
    QDate datum(int) const override { return {}; }
    QDateTime cas(int) const override { return {}; }
    // Any nonzero value, of any kind, reads as true.
    bool logicke(int i) const override { return cislo(i) != 0; }

private:
    const QByteArray& data_;
    const std::vector<PoleZaznamu>& pole_;
};

class ZdrojPevnyZaznam : public ZdrojImportu {
public:
    ZdrojPevnyZaznam(QString soubor, QByteArray data) : soubor_(std::move(soubor)), data_(std::move(data)) {}
    // Each call appends a new field description and returns its index, so asking twice for one
    // name gives two indexes over the same bytes. A field must end within the data read: with 676
    // bytes, T674/2 ends at 676 and passes, while T675/2 fails.
    Vysledek<int> index_pole(const QString& nazev) const override
    {
        const auto p = rozeber_pole(nazev);
        if (!p || p->od + p->delka > data_.size())
            return Chyba{QStringLiteral("Soubor %1 nemá pole %2.").arg(QDir::toNativeSeparators(soubor_), nazev)};
        // pole_ is mutable because index_pole is const in the interface yet has to record the
        // fields the record will read.
        pole_.push_back(*p);
        return int(pole_.size()) - 1;
    }
    // The whole file is a single record.
    int pocet_zaznamu() const override { return 1; }
    Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const override
    {
        // The record sees every field registered so far, so all index_pole calls have to come
        // before cti.
        return zpracuj(ZaznamPevny(data_, pole_));
    }

private:
    QString soubor_;
    QByteArray data_;
    mutable std::vector<PoleZaznamu> pole_;
};

// A record shorter than its layout is a damaged file, not a record of zeros.
OtevreniZdroje pevny_zaznam(int delka)
{
    return [delka](const QString& soubor) -> Vysledek<std::unique_ptr<ZdrojImportu>> {
        QFile f(soubor);
        if (!f.open(QIODevice::ReadOnly))
            return Chyba{QStringLiteral("Soubor %1 nelze číst.").arg(QDir::toNativeSeparators(soubor))};
        // Only delka bytes are read; any bytes a longer file has past them are ignored.
        const QByteArray data = f.read(delka);
        // Example: pevny_zaznam(27) on a 20-byte file fails with 20 and 27 in the message instead
        // of reading zeros.
        if (data.size() < delka)
            return Chyba{QStringLiteral("Soubor %1 je poškozený: má %2 bajtů místo %3.")
                             .arg(QDir::toNativeSeparators(soubor))
                             .arg(data.size())
                             .arg(delka)};
        return std::unique_ptr<ZdrojImportu>(new ZdrojPevnyZaznam(soubor, data));
    };
}

// --- an ini file: one record, its fields "section/key" ---

class ZaznamIni : public ZaznamZdroje {
public:
    // One ini record whose field i is the section/key pair registered i-th; it holds references
    // into the ZdrojIni that built it.
    ZaznamIni(const IniSoubor& ini, const std::vector<std::pair<QString, QString>>& klice) : ini_(ini), klice_(klice) {}
    // A missing key is empty, while a key that is present with empty text is not.
    bool je_prazdne(int i) const override { return !hodnota(i).has_value(); }
    bool je_text(int) const override { return true; }
    QString text(int i) const override { return hodnota(i).value_or(QString()); }
    // Numbers come from the trimmed text; text that does not parse gives 0.
    double cislo(int i) const override { return text(i).trimmed().toDouble(); }
    QDate datum(int) const override { return {}; }
    QDateTime cas(int) const override { return {}; }
    // Only a text that parses as a nonzero integer is true: "1" is true, while "0", "ano" and
    // "1.0" are false, since toInt does not accept "1.0".
    bool logicke(int i) const override { return text(i).trimmed().toInt() != 0; }

private:
    std::optional<QString> hodnota(int i) const
    {
        const auto& [sekce, klic] = klice_[size_t(i)];
        return ini_.hodnota(sekce, klic);
    }
    const IniSoubor& ini_;
    const std::vector<std::pair<QString, QString>>& klice_;
};

class ZdrojIni : public ZdrojImportu {
public:
    explicit ZdrojIni(IniSoubor ini) : ini_(std::move(ini)) {}
    Vysledek<int> index_pole(const QString& nazev) const override
    {
        // "mfcr/c_ufo" gives section mfcr and key c_ufo; a name with no slash or with more than
        // one fails, so neither part can contain a slash.
        const QStringList casti = nazev.split(QLatin1Char('/'));
        if (casti.size() != 2)
            return Chyba{QStringLiteral("Klíč %1 nemá tvar sekce/klíč.").arg(nazev)};
        // As in the fixed-record source, every call adds an entry, duplicates included.
        klice_.emplace_back(casti[0], casti[1]);
        return int(klice_.size()) - 1;
    }
    int pocet_zaznamu() const override { return 1; }
    Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const override
    {
        return zpracuj(ZaznamIni(ini_, klice_));
    }

private:
    IniSoubor ini_;
    mutable std::vector<std::pair<QString, QString>> klice_;
};

Vysledek<std::unique_ptr<ZdrojImportu>> otevri_ini(const QString& soubor)
{
    // The file is opened only to report an unreadable file with its path; the content itself comes
    // from IniSoubor::nacti.
    if (QFile f(soubor); !f.open(QIODevice::ReadOnly))
        return Chyba{QStringLiteral("Soubor %1 nelze číst.").arg(QDir::toNativeSeparators(soubor))};
    return std::unique_ptr<ZdrojImportu>(new ZdrojIni(IniSoubor::nacti(soubor)));
}

// --- the target: system values, written undated; a NULL leaves a value as it was ---

class CilHodnoty : public CilImportu {
public:
    // Each row becomes one write per column: NAZEV gets the column name, HODNOTA the value as text
    // and PLATI_OD nothing, so the values are written undated.
    Stav zahaj(HromadnyZapis& zapis, const QStringList& sloupce) override
    {
        // Column names are kept so that zapis can name each value by its position in the row.
        nazvy_ = sloupce;
        ZKUS_PRIRAD(prikaz_, zapis.priprav(prikaz_zapisu_hodnoty(), {QStringLiteral("NAZEV"), QStringLiteral("HODNOTA"),
                                                                    QStringLiteral("PLATI_OD")}));
        return hotovo();
    }
    // Every column is stored in HODNOTA, so each one has that parameter's width, whichever column
    // is asked for.
    int sirka_textu(int) const override { return prikaz_->sirka_textu(1); }
    Stav zapis(const std::vector<HodnotaSloupce>& radek) override
    {
        // Example: column mfcr_typ_ds with value 1 writes NAZEV "mfcr_typ_ds" and HODNOTA "1", one
        // execution per column.
        for (size_t i = 0; i < radek.size(); ++i) {
            const HodnotaSloupce& h = radek[i];
            // A std::monostate value is not written at all, so the value already stored under that
            // name stays as it was.
            if (std::holds_alternative<std::monostate>(h))
                continue;
            QString text;
            if (const auto* c = std::get_if<qint64>(&h))
                text = QString::number(*c);
            else if (const auto* d = std::get_if<double>(&h))
                text = desetinne_na_text(*d, 10);
            else if (const auto* t = std::get_if<QString>(&h))
                text = *t;
            else if (const auto* dt = std::get_if<QDate>(&h))
                text = dt->toString(QStringLiteral("d.M.yyyy"));
            ZKUS(prikaz_->nastav(0, nazvy_[qsizetype(i)].toLower()));
            ZKUS(prikaz_->nastav(1, text));
            ZKUS(prikaz_->nastav(2, HodnotaSloupce()));
            // The prepared statement runs once for each value; a failure in any of these four
            // calls ends the row.
            ZKUS(prikaz_->proved());
        }
        return hotovo();
    }

private:
    QStringList nazvy_;
    std::unique_ptr<PripravenyPrikaz> prikaz_;
};

// Builds a step for one settings file; hodnoty only labels the target, while the names actually
// written are the target columns of prevody.
KrokImportu krok_hodnot(int cislo, const char* zaskrtavatko, const QString& popis, const char* soubor,
                        OtevreniZdroje otevri, const QString& hodnoty, QList<Prevod> prevody)
{
    KrokImportu k;
    k.cislo = cislo;
    k.zaskrtavatko = QString::fromLatin1(zaskrtavatko);
    k.popis = popis;
    k.zdroj.soubor = QString::fromLatin1(soubor);
    // The payroll's own settings go with the payroll data.
    k.mzdovy = k.zdroj.soubor.startsWith(QLatin1String("Mzdy/"));
    k.zdroj.otevri = std::move(otevri);
    // The target is labelled with hodnoty and creates a fresh CilHodnoty each time one is asked
    // for.
    k.cil = {QStringLiteral("HODNOTY (%1)").arg(hodnoty), [] { return std::make_unique<CilHodnoty>(); }};
    k.prevody = std::move(prevody);
    return k;
}

// --- conversions of record fields ---

QString t(int od, int delka)
{
    // Builds a field name for rozeber_pole: t(8, 6) is "T8/6", a six-byte text at 8 whose first
    // byte is the count.
    return QStringLiteral("T%1/%2").arg(od).arg(delka);
}
QString b(int od) { return QStringLiteral("B%1").arg(od); }
QString w(int od) { return QStringLiteral("W%1").arg(od); }
QString l(int od) { return QStringLiteral("L%1").arg(od); }
QString r(int od) { return QStringLiteral("R%1").arg(od); }

// A run of texts one after another.
QList<Prevod> texty(QList<std::pair<QString, int>> hodnoty, int od)
{
    // Each text starts where the previous one ended: texty({{a, 101}, {b, 36}}, 0) places a at
    // T0/101 and b at T101/36, so the lengths in a run decide every later offset.
    QList<Prevod> p;
    for (const auto& [nazev, delka] : hodnoty) {
        p << text(nazev, t(od, delka));
        od += delka;
    }
    return p;
}

// An integer typed as text: written only when there is one; letters fail the step.
Prevod cele_z_textu(const QString& hodnota, const QString& pole)
{
    return vlastni(hodnota, {pole}, [hodnota](const CteniZaznamu& z) -> V {
        // Trimmed " 5000 " gives 5000; an empty text gives no value and leaves the stored one;
        // "12a" gives an error naming the value and the text.
        const QString text = z.orezany(0);
        if (text.isEmpty())
            return HodnotaSloupce();
        bool ok = false;
        const qint64 c = text.toLongLong(&ok);
        if (!ok)
            return Chyba{QStringLiteral("Hodnota %1: „%2“ není celé číslo.").arg(hodnota, text)};
        return HodnotaSloupce(c);
    });
}

// "a-b" of two pieces, written only when the second is not empty.
Prevod rozsah_textu(const QString& hodnota, const QString& od, const QString& po)
{
    return vlastni(hodnota, {od, po}, [](const CteniZaznamu& z) -> V {
        // Only the second piece is checked: "0100" and "0199" give "0100-0199", while an empty
        // first piece with "5" gives "-5".
        if (z.orezany(1).isEmpty())
            return HodnotaSloupce();
        return HodnotaSloupce(z.orezany(0) + QLatin1Char('-') + z.orezany(1));
    });
}

// The range text of word pairs that count (their second word above 0), joined by ",".
QString rozsahy(const CteniZaznamu& z, int par)
{
    QStringList casti;
    // Fields come in pairs, from at 2k and to at 2k+1; words (1, 50) and (0, 0) give "1-50", and a
    // to of 0 drops the whole pair.
    for (int k = 0; k < par; ++k)
        if (const auto po = z.cele(2 * k + 1); po && *po > 0)
            casti << QStringLiteral("%1-%2").arg(*z.cele(2 * k)).arg(*po);
    return casti.join(QLatin1Char(','));
}

Prevod par_slov(const QString& hodnota, int od)
{
    // A single pair that does not count yields no value at all, so the stored value stays.
    return vlastni(hodnota, {w(od), w(od + 2)}, [](const CteniZaznamu& z) -> V {
        const QString t = rozsahy(z, 1);
        return t.isEmpty() ? HodnotaSloupce() : HodnotaSloupce(t);
    });
}

Prevod dva_pary_slov(const QString& hodnota, int od, int druhy)
{
    // Unlike par_slov, the text is written even when neither pair counts, so an empty text
    // replaces the stored value.
    return vlastni(hodnota, {w(od), w(od + 2), w(druhy), w(druhy + 2)},
                   [](const CteniZaznamu& z) -> V { return HodnotaSloupce(rozsahy(z, 2)); });
}

Prevod uprav_slovo(const QString& hodnota, int od, std::function<qint64(qint64)> uprava)
{
    // Reads one word and writes what uprava makes of it.
    return vlastni(hodnota, {w(od)}, [uprava](const CteniZaznamu& z) -> V {
        ZKUS_PRIRAD(const qint64 c, z.cele(0));
        return HodnotaSloupce(uprava(c));
    });
}

// The posting date of a payroll month: a short text is the empty date.
Prevod datum_uzaverky(const QString& hodnota, int od)
{
    // An 11-byte text: the count byte and up to ten characters, enough for dd.mm.yyyy.
    return vlastni(hodnota, {t(od, 11)}, [hodnota](const CteniZaznamu& z) -> V {
        const QString text = z.orezany(0);
        // Fewer than eight characters after trimming cannot be a d.M.yyyy date ("1.1.2015" is the
        // shortest), so such a text stands for 1.1.1900 rather than failing.
        if (text.size() < 8)
            return HodnotaSloupce(QDate(1900, 1, 1));
        const QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            return Chyba{QStringLiteral("Hodnota %1: „%2“ není datum.").arg(hodnota, text)};
        return HodnotaSloupce(d);
    });
}

// --- the files ---

KrokImportu cssz()
{
    // Step 39: twelve texts laid end to end from 0; their lengths, from 101 to 31, add up to 357,
    // the whole record.
    return krok_hodnot(39, "scIdx1", QStringLiteral("idx1 cssz"), "Mzdy/cssz.idx", pevny_zaznam(357), QStringLiteral("idx1_…"),
                       texty({{QStringLiteral("idx1_nazev_organizace"), 101},
                              {QStringLiteral("idx1_ico"), 36},
                              {QStringLiteral("idx1_var_symbol"), 9},
                              {QStringLiteral("idx1_obec"), 49},
                              {QStringLiteral("idx1_ulice"), 49},
                              {QStringLiteral("idx1_cislo_popisne"), 9},
                              {QStringLiteral("idx1_psc"), 12},
                              {QStringLiteral("idx1_stat_ico"), 3},
                              {QStringLiteral("idx1_stat_zamestnavatel"), 3},
                              {QStringLiteral("idx1_cislo_okresu"), 4},
                              {QStringLiteral("idx1_sidlo_ossz"), 51},
                              {QStringLiteral("idx1_cesta"), 31}},
                             0));
}

KrokImportu rid_pom()
{
    QList<Prevod> p;
    // Bytes 0 to 3 are yes/no flags and bytes 4 to 7 small integers.
    const char* ano_ne_bajty[] = {"idx2_stredisko_z_karty", "idx2_stredisko_po_f2", "idx2_vykon_z_karty", "idx2_vykon_po_f2"};
    for (int i = 0; i < 4; ++i)
        p << ano_ne(QString::fromLatin1(ano_ne_bajty[i]), b(i));
    const char* cele_bajty[] = {"idx2_kam_prepnout_po_zapisu", "idx2_volba_pro_dan", "idx2_volba_pro_listinu",
                                "idx2_volba_pro_pasku"};
    for (int i = 0; i < 4; ++i)
        p << cele(QString::fromLatin1(cele_bajty[i]), b(4 + i));
    // Texts at 8 (6 bytes) and 15 (3 bytes) hold typed numbers, with a yes/no byte at 14 between
    // them.
    p << cele_z_textu(QStringLiteral("idx2_pet_tisic_od_castky"), t(8, 6)) << ano_ne(QStringLiteral("idx2_dva_tisice"), b(14))
      << cele_z_textu(QStringLiteral("idx2_volitelna_pro_vycetku"), t(15, 3));
    // Three more 3-byte texts sit at 18, 21 and 24; the last ends at 27, the record's length.
    for (int k = 1; k <= 3; ++k)
        p << cele_z_textu(QStringLiteral("idx2_volitelna_na_vyplatni_pasce%1").arg(k), t(15 + 3 * k, 3));
    return krok_hodnot(40, "scIdx2", QStringLiteral("idx2 rid_pom"), "Mzdy/rid_pom.idx", pevny_zaznam(27),
                       QStringLiteral("idx2_…"), p);
}

// "a-b" of two longs, written only when the second is above 0.
Prevod interval_pracovniku(const QString& hodnota, int od)
{
    // Two little-endian longs at od and od + 4: 5 and 120 give "5-120"; a second value of 0 or
    // less writes nothing.
    return vlastni(hodnota, {l(od), l(od + 4)}, [](const CteniZaznamu& z) -> V {
        ZKUS_PRIRAD(const qint64 a, z.cele(0));
        ZKUS_PRIRAD(const qint64 po, z.cele(1));
        return po > 0 ? HodnotaSloupce(QStringLiteral("%1-%2").arg(a).arg(po)) : HodnotaSloupce();
    });
}

KrokImportu rid_mzdy()
{
    QList<Prevod> p;
    // Bytes 0 to 17 are the 18 modules, byte 18 the fixed-salary column and bytes 19 to 23 five
    // more columns.
    for (int k = 1; k <= 18; ++k)
        p << cele(QStringLiteral("idx3_modul%1").arg(k), b(k - 1));
    p << cele(QStringLiteral("idx3_staly_plat_sl"), b(18));
    for (int k = 1; k <= 5; ++k)
        p << cele(QStringLiteral("idx3_os_oh_sl%1").arg(k), b(18 + k));
    // Five 21-byte texts fill bytes 24 to 128; bytes 129 to 135 are not read.
    for (int k = 1; k <= 5; ++k)
        p << text(QStringLiteral("idx3_os_oh_text%1").arg(k), t(24 + 21 * (k - 1), 21));
    p << cele(QStringLiteral("idx3_duchodce_neplati"), l(136));
    const char* slova[] = {"idx3_sledovany_sloupec_dov",     "idx3_sledovany_sloupec_propl_dov",
                           "idx3_sledovany_sloupec_nepl_volno", "idx3_prescasy_sloupec",
                           "idx3_prescasy_poradi",           "idx3_nocni_prace_sloupec",
                           "idx3_nocni_prace_poradi"};
    // Seven words at 140 to 152, then four doubles at 156, 164, 172 and 180.
    for (int i = 0; i < 7; ++i)
        p << cele(QString::fromLatin1(slova[i]), w(140 + 2 * i));
    const char* procenta[] = {"idx3_proc_soc_prac", "idx3_proc_soc_org", "idx3_proc_zdrav_prac", "idx3_proc_zdrav_org"};
    for (int i = 0; i < 4; ++i)
        p << desetinne(QString::fromLatin1(procenta[i]), r(156 + 8 * i));
    // The intervals take bytes 188 to 203, the two rates 204 and 212, and the flag byte 220; bytes
    // 221 to 251 are not read.
    p << interval_pracovniku(QStringLiteral("idx3_os1"), 188) << interval_pracovniku(QStringLiteral("idx3_os2"), 196)
      << desetinne(QStringLiteral("idx3_sazba_os1"), r(204)) << desetinne(QStringLiteral("idx3_sazba_os2"), r(212))
      << ano_ne(QStringLiteral("idx3_proplacime_soc_davky"), b(220));
    // Five words at 252 to 260, then ten 21-byte texts from 292 ending at 502, then four flags at
    // 502 to 505.
    for (int k = 1; k <= 5; ++k)
        p << cele(QStringLiteral("idx3_odpoc%1").arg(k), w(252 + 2 * (k - 1)));
    for (int k = 1; k <= 10; ++k)
        p << text(QStringLiteral("idx3_volit_text%1").arg(k), t(292 + 21 * (k - 1), 21));
    const char* volby[] = {"idx3_nakl_u_podle_st", "idx3_rozvah_u_podle_st", "idx3_au_zdrav_poj_modifikovat",
                           "idx3_srazkova_dan_oddelene"};
    for (int i = 0; i < 4; ++i)
        p << ano_ne(QString::fromLatin1(volby[i]), b(502 + i));
    // Sixteen words from 506, the innermost loop varying fastest: idx3_soc_prac_md_su at 506,
    // idx3_soc_prac_md_au at 508 and idx3_soc_prac_dal_su at 510, up to idx3_zdrav_pod_dal_au at
    // 536.
    int od = 506;
    for (const char* kdo : {"soc_prac", "soc_pod", "zdrav_prac", "zdrav_pod"})
        for (const char* strana : {"md", "dal"})
            for (const char* ucet : {"su", "au"}) {
                p << cele(QStringLiteral("idx3_%1_%2_%3").arg(QLatin1String(kdo), QLatin1String(strana), QLatin1String(ucet)), w(od));
                od += 2;
            }
    p << cele(QStringLiteral("idx3_pf_podnik_davky"), w(538)) << cele(QStringLiteral("idx3_pf_podnik_srazky"), w(540));
    // Twelve 11-byte month dates from 542; month 12 starts at 663 and ends at 674, where the
    // 2-byte text closes the 676-byte record.
    for (int k = 1; k <= 12; ++k)
        p << datum_uzaverky(QStringLiteral("idx3_datum_zuctovani%1").arg(k), 542 + 11 * (k - 1));
    p << text(QStringLiteral("idx3_kde_je_ucetnictvi"), t(674, 2));
    return krok_hodnot(41, "scIdx3", QStringLiteral("idx3 rid_mzdy"), "Mzdy/rid_mzdy.idx", pevny_zaznam(676),
                       QStringLiteral("idx3_…"), p);
}

KrokImportu rid_zas()
{
    QList<Prevod> p;
    // Word 0 comes first, then word pairs: 2/4 and 14/16 as single ranges, and 6/8 with 10/12 and
    // 18/20 with 22/24 as double ones.
    p << cele(QStringLiteral("idx4_vydej_zacina"), w(0)) << par_slov(QStringLiteral("idx4_nevyfakturovane_dodavky"), 2)
      << par_slov(QStringLiteral("idx4_fakturace_pohyby"), 14)
      << dva_pary_slov(QStringLiteral("idx4_povinne_vykony"), 6, 10)
      << dva_pary_slov(QStringLiteral("idx4_fakturace_mat_sk"), 18, 22);
    // Four 16-byte texts from 26 end at 90, where the four flag bytes 90 to 93 start.
    for (int k = 1; k <= 4; ++k)
        p << text(QStringLiteral("idx4_indikace%1").arg(k), t(26 + 16 * (k - 1), 16));
    for (int k = 1; k <= 4; ++k)
        p << ano_ne(QStringLiteral("idx4_indikace%1_povinna").arg(k), b(89 + k));
    p << cele(QStringLiteral("idx4_prevod_plus"), w(94)) << cele(QStringLiteral("idx4_prevod_minus"), w(96))
      << uprav_slovo(QStringLiteral("idx4_majetkove_ucty"), 98, [](qint64 c) { return qint64(c == 1); })
      << uprav_slovo(QStringLiteral("idx4_nakladove_ucty"), 100, [](qint64 c) { return qint64(c == 1); })
      << uprav_slovo(QStringLiteral("idx4_zaporny_stav"), 102, [](qint64 c) { return c - 1; })
      << cele(QStringLiteral("idx4_indikace_ke_zuctovani"), w(104)) << text(QStringLiteral("idx4_kde_je_ucetnictvi"), t(106, 2));
    // The last field, the 2-byte text at 106, ends at 108, the length read.
    return krok_hodnot(42, "scIdx4", QStringLiteral("idx4 rid_zas"), "Zasoby/rid_zas.idx", pevny_zaznam(108),
                       QStringLiteral("idx4_…"), p);
}

KrokImportu rid_him()
{
    // Four bytes: a 2-byte text, so at most one character, and two yes/no bytes at 2 and 3.
    return krok_hodnot(43, "scIdx5", QStringLiteral("idx5 rid_him"), "Inv_maj/rid_him.idx", pevny_zaznam(4),
                       QStringLiteral("idx5_…"),
                       {text(QStringLiteral("idx5_kde_je_ucetnictvi"), t(0, 2)),
                        ano_ne(QStringLiteral("idx5_danove_hodnoty"), b(2)), ano_ne(QStringLiteral("idx5_uctovat_stroj"), b(3))});
}

KrokImportu rid_nv()
{
    QList<Prevod> p;
    // Each range is two 4-byte texts side by side, from 0 and 4, then from 8 and 12.
    p << rozsah_textu(QStringLiteral("idx6_vykony_bezneho_roku"), t(0, 4), t(4, 4))
      << rozsah_textu(QStringLiteral("idx6_vykony_pristiho_roku"), t(8, 4), t(12, 4));
    // Eight 4-byte account texts fill bytes 16 to 47, current year first, in the order md_su,
    // md_au, dal_su, dal_au.
    int od = 16;
    for (const char* rok : {"bezny_rok", "pristi_rok"})
        for (const char* cast : {"md_su", "md_au", "dal_su", "dal_au"}) {
            p << cele_z_textu(QStringLiteral("idx6_ucet_%1_%2").arg(QLatin1String(rok), QLatin1String(cast)), t(od, 4));
            od += 4;
        }
    p << ano_ne(QStringLiteral("idx6_strediska"), b(48));
    // Six groups of four 4-byte texts, group n starting at 49 + 16 × (n - 1), so the last group
    // ends at 145.
    for (int n = 1; n <= 6; ++n) {
        const int zacatek = 49 + 16 * (n - 1);
        int k = 0;
        for (const char* cast : {"od_su", "od_au", "do_su", "do_au"})
            p << cele_z_textu(QStringLiteral("idx6_ucty%1_%2").arg(n).arg(QLatin1String(cast)), t(zacatek + 4 * k++, 4));
    }
    // A hundred 4-byte texts fill bytes 145 to 544, the end of the 545-byte record.
    QStringList sklizen;
    for (int k = 1; k <= 100; ++k)
        sklizen << t(145 + 4 * (k - 1), 4);
    p << vlastni(QStringLiteral("idx6_ukoncena_sklizen"), sklizen, [](const CteniZaznamu& z) -> V {
        QStringList neprazdne;
        // Non-empty entries are joined with "," wherever they sit; an all-empty list still writes
        // an empty text.
        for (int k = 0; k < 100; ++k)
            if (const QString s = z.orezany(k); !s.isEmpty())
                neprazdne << s;
        return HodnotaSloupce(neprazdne.join(QLatin1Char(',')));
    });
    return krok_hodnot(44, "scIdx6", QStringLiteral("idx6 rid_nv"), "Ucet/rid_nv.idx", pevny_zaznam(545),
                       QStringLiteral("idx6_…"), p);
}

KrokImportu rid_fond()
{
    // Nine texts end to end; their lengths add up to 153, the whole record.
    return krok_hodnot(45, "scIdx7", QStringLiteral("idx7 rid_fond"), "Mzdy/rid_fond.idx", pevny_zaznam(153),
                       QStringLiteral("idx7_…"),
                       texty({{QStringLiteral("idx7_ico"), 11},
                              {QStringLiteral("idx7_kod"), 11},
                              {QStringLiteral("idx7_nazev"), 51},
                              {QStringLiteral("idx7_konstantni"), 5},
                              {QStringLiteral("idx7_variabilni"), 11},
                              {QStringLiteral("idx7_specificky"), 11},
                              {QStringLiteral("idx7_cesta"), 31},
                              {QStringLiteral("idx7_variabilni_ucastnici"), 11},
                              {QStringLiteral("idx7_variabilni_organizace"), 11}},
                             0));
}

KrokImportu rid_bank()
{
    QList<Prevod> p;
    // Four accounts, each spread over five parallel arrays: account texts at 0 to 83, codes at 84
    // to 103, variable symbols at 104 to 147, constant symbols at 148 to 167 and specific symbols
    // at 168 to 211.
    for (int k = 1; k <= 4; ++k) {
        p << text(QStringLiteral("idx8_ucet%1").arg(k), t(21 * (k - 1), 21))
          << text(QStringLiteral("idx8_kod%1").arg(k), t(84 + 5 * (k - 1), 5))
          << text(QStringLiteral("idx8_variabilni%1").arg(k), t(104 + 11 * (k - 1), 11))
          << text(QStringLiteral("idx8_konstantni%1").arg(k), t(148 + 5 * (k - 1), 5))
          << text(QStringLiteral("idx8_specificky%1").arg(k), t(168 + 11 * (k - 1), 11));
    }
    // The run of 41 texts starts where the arrays end, at 212, and its lengths add up to 675, so
    // it ends at 887, where the one-byte bank choice closes the 888-byte record.
    p << texty({{QStringLiteral("idx8_ucet_vlastni"), 21},
                {QStringLiteral("idx8_kod_vlastni"), 5},
                {QStringLiteral("idx8_bance"), 31},
                {QStringLiteral("idx8_pobocce"), 31},
                {QStringLiteral("idx8_jmeno_organizace"), 21},
                {QStringLiteral("idx8_ucet_kb"), 21},
                {QStringLiteral("idx8_pobocka"), 4},
                {QStringLiteral("idx8_stanice"), 7},
                {QStringLiteral("idx8_klient"), 11},
                {QStringLiteral("idx8_cesta1"), 31},
                {QStringLiteral("idx8_ucet_csob"), 21},
                {QStringLiteral("idx8_cislo_klienta"), 5},
                {QStringLiteral("idx8_cislo_komitenta"), 11},
                {QStringLiteral("idx8_cislo_pobocky"), 4},
                {QStringLiteral("idx8_interval_zac"), 4},
                {QStringLiteral("idx8_interval_kon"), 4},
                {QStringLiteral("idx8_pevna_cast_klice"), 7},
                {QStringLiteral("idx8_denni_cast_klice"), 7},
                {QStringLiteral("idx8_cesta2"), 31},
                {QStringLiteral("idx8_ucet_spor"), 21},
                {QStringLiteral("idx8_cesta3"), 31},
                {QStringLiteral("idx8_ucet_ge"), 21},
                {QStringLiteral("idx8_cesta4"), 31},
                {QStringLiteral("idx8_ucet_volksbank"), 21},
                {QStringLiteral("idx8_cesta5"), 31},
                {QStringLiteral("idx8_ucet_reifeisenbank"), 21},
                {QStringLiteral("idx8_cesta6"), 31},
                {QStringLiteral("idx8_ucet_wald"), 21},
                {QStringLiteral("idx8_jmeno_souboru"), 21},
                {QStringLiteral("idx8_interval_zacatek"), 4},
                {QStringLiteral("idx8_interval_konec"), 4},
                {QStringLiteral("idx8_kod_pevna_cast"), 7},
                {QStringLiteral("idx8_kod_tajna_cast"), 7},
                {QStringLiteral("idx8_cesta7"), 31},
                {QStringLiteral("idx8_cesta_spor"), 31},
                {QStringLiteral("idx8_jmeno_organizace_spor"), 21},
                {QStringLiteral("idx8_cislo_organizace"), 6},
                {QStringLiteral("idx8_cislo_okresni_pobocky"), 4},
                {QStringLiteral("idx8_cislo_sberneho_uctu"), 21},
                {QStringLiteral("idx8_sazba1"), 6},
                {QStringLiteral("idx8_sazba2"), 6}},
               212)
      << cele(QStringLiteral("idx8_volba_banky"), b(887));
    return krok_hodnot(46, "scIdx8", QStringLiteral("idx8 rid_ban"), "Mzdy/rid_bank.idx", pevny_zaznam(888),
                       QStringLiteral("idx8_…"), p);
}

// --- the ini file and the company record ---

KrokImportu nastaveni_ini()
{
    QList<Prevod> p;
    // Four texts from section ucetni_doklad_podrobnosti, each stored under the name uc_doklad_
    // plus its key.
    for (const char* k : {"nasledna_kontrola", "prikazce", "prubezna_kontrola", "spravce"})
        p << text(QStringLiteral("uc_doklad_%1").arg(QLatin1String(k)), QStringLiteral("ucetni_doklad_podrobnosti/%1").arg(QLatin1String(k)));
    p << ano_ne(QStringLiteral("uc_doklad_tisk_osob"), QStringLiteral("ucetni_doklad_podrobnosti/tisk_informaci"));
    // The office code is a code, not a number: "0460" keeps its zeros; 0 means none.
    p << vlastni(QStringLiteral("mfcr_c_ufo"), {QStringLiteral("mfcr/c_ufo")}, [](const CteniZaznamu& z) -> V {
        const QString kod = z.orezany(0);
        // Nonzero keeps the text as typed, so "0460" stays "0460"; "0", an empty text and text
        // that does not parse as an integer all give an empty text, which is still written.
        return HodnotaSloupce(kod.toInt() == 0 ? QString() : kod);
    });
    for (const char* k : {"c_pracufo", "email", "id_dats", "opr_jmeno", "opr_postaveni", "opr_prijmeni", "sest_jmeno",
                          "sest_prijmeni", "sest_telef"})
        p << text(QStringLiteral("mfcr_%1").arg(QLatin1String(k)), QStringLiteral("mfcr/%1").arg(QLatin1String(k)));
    p << vlastni(QStringLiteral("mfcr_typ_ds"), {QStringLiteral("mfcr/typ_ds")}, [](const CteniZaznamu& z) -> V {
        // A missing key or one with blank text gives type 1; any other text has to be an integer
        // or the step fails.
        if (z.je_prazdne(0) || z.orezany(0).isEmpty())
            return HodnotaSloupce(qint64(1));
        ZKUS_PRIRAD(const qint64 c, z.cele(0));
        return HodnotaSloupce(c);
    });
    return krok_hodnot(47, "scUcNastaveniIni", QStringLiteral("Ucet Nastaveni.ini"), "Ucet/Nastaveni.ini", otevri_ini,
                       QStringLiteral("uc_doklad_… a mfcr_…"), p);
}

KrokImportu firma()
{
    // Step 48 reads the table Firma/Setup.DB; fir_nazev2 is always written as empty text, and town
    // and postcode both come from Adr3.
    KrokImportu k = krok_hodnot(
        48, "cbFirma", QStringLiteral("Firma"), "Firma/Setup.DB", otevri_tabulku_paradoxu, QStringLiteral("fir_…"),
        {text(QStringLiteral("fir_nazev1"), QStringLiteral("Adr1")), pevna_hodnota(QStringLiteral("fir_nazev2"), QString()),
         text(QStringLiteral("fir_ulice"), QStringLiteral("Adr2")),
         vlastni(QStringLiteral("fir_obec"), {QStringLiteral("Adr3")},
                 [](const CteniZaznamu& z) -> V { return HodnotaSloupce(obec_z_textu(z.text(0))); }),
         vlastni(QStringLiteral("fir_psc"), {QStringLiteral("Adr3")},
                 [](const CteniZaznamu& z) -> V { return HodnotaSloupce(psc_z_textu(z.text(0))); }),
         text(QStringLiteral("fir_ic"), QStringLiteral("Ico")), text(QStringLiteral("fir_dic"), QStringLiteral("Dic")),
         // The folder of the year ends in its two digits: ...\UCTO15 is 2015, ...\UCTO98 1998.
         vlastni(QStringLiteral("fir_ucetni_rok"), {QStringLiteral("Cesta")}, [](const CteniZaznamu& z) -> V {
             const QString cesta = z.orezany(0);
             const QString rr = cesta.right(2);
             // Only two trailing digits count: a path ending in a letter, or shorter than two
             // characters, fails.
             bool ok = rr.size() == 2 && rr[0].isDigit() && rr[1].isDigit();
             const int yy = ok ? rr.toInt(&ok) : 0;
             if (!ok)
                 return Chyba{QStringLiteral("Cesta „%1“ nekončí dvěma číslicemi roku.").arg(cesta)};
             // Two digits below 70 fall in the 2000s: UCTO69 gives 2069 and UCTO70 gives 1970.
             return HodnotaSloupce(qint64(yy < 70 ? 2000 + yy : 1900 + yy));
         })});
    // Any record numbered above 1 gets a reason and so is left out, while the first record gets an
    // empty reason.
    k.vynechani = Vynechani{{}, [](const CteniZaznamu& z) {
                                return z.cislo_zaznamu() > 1 ? QStringLiteral("Firma se čte jen z prvního záznamu") : QString();
                            }};
    return k;
}

// --- the earnings statistics' structure from its two line files ---

struct PrvekStruktury {
    // Level written to UROVEN: 0, 1 or 2 in the list built by otevri_strukturu_isp.
    int uroven = 0;
    QString prvek;
    // Source text written to ZDROJ: a line of one of the files or a fixed placeholder such as
    // #OSOBNI_CISLO.
    QString zdroj;
};

// Presents one element as a record whose field 0 is the level, field 1 the element and field 2 the
// source, the order in which ZdrojStruktury::index_pole numbers them.
class ZaznamStruktury : public ZaznamZdroje {
public:
    explicit ZaznamStruktury(const PrvekStruktury& p) : p_(p) {}
    bool je_prazdne(int) const override { return false; }
    bool je_text(int i) const override { return i != 0; }
    QString text(int i) const override { return i == 0 ? QString::number(p_.uroven) : i == 1 ? p_.prvek : p_.zdroj; }
    // The level is the only number, whichever field is asked for.
    double cislo(int) const override { return p_.uroven; }
    QDate datum(int) const override { return {}; }
    QDateTime cas(int) const override { return {}; }
    bool logicke(int) const override { return false; }

private:
    const PrvekStruktury& p_;
};

class ZdrojStruktury : public ZdrojImportu {
public:
    explicit ZdrojStruktury(QList<PrvekStruktury> prvky) : prvky_(std::move(prvky)) {}
    Vysledek<int> index_pole(const QString& nazev) const override
    {
        // Only UROVEN, PRVEK and ZDROJ exist; each one's index is its place in this list.
        const int i = QStringList{QStringLiteral("UROVEN"), QStringLiteral("PRVEK"), QStringLiteral("ZDROJ")}.indexOf(nazev);
        if (i < 0)
            return Chyba{QStringLiteral("Struktura ISP nemá pole %1.").arg(nazev)};
        return i;
    }
    int pocet_zaznamu() const override { return int(prvky_.size()); }
    Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const override
    {
        // Elements reach the handler in list order, so when one level and element appears twice,
        // the later row's MERGE replaces the source the earlier one set.
        for (const PrvekStruktury& p : prvky_)
            ZKUS(zpracuj(ZaznamStruktury(p)));
        return hotovo();
    }

private:
    QList<PrvekStruktury> prvky_;
};

Vysledek<QStringList> radky_souboru(const QString& soubor)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return Chyba{QStringLiteral("Soubor %1 nelze číst.").arg(QDir::toNativeSeparators(soubor))};
    const QByteArray data = f.readAll();
    // The whole file is decoded as code page 1250 and split on line feeds; the carriage return of
    // CRLF endings is then cut, so both kinds of line ending read alike. A file ending in a
    // newline gives one empty last line.
    QStringList radky = paradox::kodova_stranka(1250).dekoduj(data.constData(), int(data.size())).split(QLatin1Char('\n'));
    for (QString& r : radky)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    return radky;
}

// The elements each line of the two files gives, in the order they are written: a later one
// replaces an earlier one of the same level and element.
Vysledek<std::unique_ptr<ZdrojImportu>> otevri_strukturu_isp(const QString& isp2)
{
    // ISP_1.txt is looked up in the folder of ISP_2.txt, and both files are read before any
    // element is built, so a missing or unreadable one fails the opening.
    ZKUS_PRIRAD(const QString isp1, najdi_soubor(QFileInfo(isp2).absolutePath(), QStringLiteral("ISP_1.txt")));
    ZKUS_PRIRAD(const QStringList radky2, radky_souboru(isp2));
    ZKUS_PRIRAD(const QStringList radky1, radky_souboru(isp1));
    // Line numbers are 1-based; QStringList::value gives an empty text for a line past the end, so
    // a short file yields empty sources instead of failing.
    const auto radek = [](const QStringList& radky, int cislo) { return radky.value(cislo - 1); };
    QList<PrvekStruktury> prvky;
    const char* druhy[] = {"AA0113", "AA0019", "AA0179", "AA0116", "AA0123", "AA0114", "AA0115", "AA0118", "AA0119"};
    for (int i = 0; i < 9; ++i)
        prvky << PrvekStruktury{1, QString::fromLatin1(druhy[i]), radek(radky2, i + 1)};
    const char* predkladatel[] = {"predkladatel", "autor", "telefon", "mail"};
    for (int i = 0; i < 4; ++i)
        prvky << PrvekStruktury{0, QString::fromLatin1(predkladatel[i]), radek(radky2, 10 + i)};

    prvky << PrvekStruktury{0, QStringLiteral("AA0226"), QStringLiteral("1-") + radek(radky1, 1)}
          << PrvekStruktury{1, QStringLiteral("AA0017"), pred_lomitkem(radek(radky1, 2))}
          << PrvekStruktury{0, QStringLiteral("ICOpredkladatele"), za_lomitkem(radek(radky1, 2))}
          << PrvekStruktury{2, QStringLiteral("AA0126"), QStringLiteral("#OSOBNI_CISLO")}
          << PrvekStruktury{2, QStringLiteral("AA0231"), QStringLiteral("#ROK_NAROZENI")};
    const std::pair<int, const char*> pracovnik[] = {
        {5, "AA0211"},  {6, "AA0223"},  {7, "AA0033"},  {9, "AA0013"},  {10, "AA0125"}, {11, "AA0130"}, {12, "AA0131"},
        {13, "AA0225"}, {15, "AA0132"}, {16, "AA0133"}, {17, "AA0134"}, {18, "AA0135"}, {19, "AA0136"}, {20, "AA0137"},
        {21, "AA0127"}, {22, "AA0128"}, {23, "AA0129"}, {24, "AA0138"}, {25, "AA0139"}, {26, "AA0140"}, {28, "AA0142"},
        {31, "AA0144"}, {32, "AA0145"}, {33, "AA0146"}, {34, "AA0147"}, {35, "AA0148"}, {37, "AA0162"}, {38, "AA0150"},
        {39, "AA0239"}, {40, "AA0240"}, {41, "AA0151"}, {43, "AA0153"}, {44, "AA0154"}, {46, "AA0156"}, {47, "AA0157"},
        {48, "AA0163"}, {49, "AA0161"}, {52, "AA0158"}, {53, "AA0159"}, {54, "AA0165"}, {58, "AA0091"}, {59, "AA0745"},
        {60, "AA0218"}, {61, "AA0744"}, {62, "AA0690"}};
    for (const auto& [cislo, prvek] : pracovnik) {
        prvky << PrvekStruktury{2, QString::fromLatin1(prvek), radek(radky1, cislo)};
        if (cislo == 7) // line 8 gives AA0113 again, replacing the text of ISP_2.txt
            prvky << PrvekStruktury{1, QStringLiteral("AA0113"), radek(radky1, 8)};
    }
    return std::unique_ptr<ZdrojImportu>(new ZdrojStruktury(std::move(prvky)));
}

// The company's own structure: rows outside any half-year, which a half-year built later
// takes its sources from. Half-years built already keep theirs.
class CilStruktura : public CilImportu {
public:
    Stav zahaj(HromadnyZapis& zapis, const QStringList& sloupce) override
    {
        // The statement binds its three parameters by position, so the columns must be exactly
        // these three, in this order.
        if (sloupce != QStringList{QStringLiteral("UROVEN"), QStringLiteral("PRVEK"), QStringLiteral("ZDROJ")})
            return Chyba{QStringLiteral("Struktura ISP se zapisuje po úrovni, prvku a zdroji.")};
        // Looks for a row with no POLOLETI and the same level and element: if one is found, only
        // its ZDROJ is replaced; if not, a row is inserted with an ID from GEN_ID(GEN1, 1). Rows
        // that have a POLOLETI are never matched.
        ZKUS_PRIRAD(prikaz_, zapis.priprav(
                                 QStringLiteral("MERGE INTO ISP_STRU s USING (SELECT CAST(? AS SMALLINT) AS UROVEN, "
                                                "CAST(? AS VARCHAR(20)) AS PRVEK, CAST(? AS VARCHAR(127)) AS ZDROJ "
                                                "FROM RDB$DATABASE) n "
                                                "ON s.POLOLETI IS NULL AND s.UROVEN = n.UROVEN AND s.PRVEK = n.PRVEK "
                                                "WHEN MATCHED THEN UPDATE SET ZDROJ = n.ZDROJ "
                                                "WHEN NOT MATCHED THEN INSERT (ID, POLOLETI, UROVEN, PRVEK, ZDROJ) "
                                                "VALUES (GEN_ID(GEN1, 1), NULL, n.UROVEN, n.PRVEK, n.ZDROJ)"),
                                 sloupce));
        return hotovo();
    }
    int sirka_textu(int sloupec) const override { return prikaz_->sirka_textu(sloupec); }
    Stav zapis(const std::vector<HodnotaSloupce>& radek) override
    {
        // Values bind to the parameters by position, matching the column order checked in zahaj.
        for (size_t i = 0; i < radek.size(); ++i)
            ZKUS(prikaz_->nastav(int(i), radek[i]));
        return prikaz_->proved();
    }

private:
    std::unique_ptr<PripravenyPrikaz> prikaz_;
};

KrokImportu struktura_isp()
{
    KrokImportu k;
    k.cislo = 49;
    k.zaskrtavatko = QStringLiteral("cbIspStru");
    k.popis = QStringLiteral("ISP Struktura");
    // Set by hand because this step is not built by krok_hodnot, even though its file is also
    // under Mzdy/.
    k.mzdovy = true;
    k.zdroj.soubor = QStringLiteral("Mzdy/ISP_2.txt");
    // Only ISP_2.txt is named; otevri_strukturu_isp finds ISP_1.txt beside it.
    k.zdroj.otevri = otevri_strukturu_isp;
    k.cil = {QStringLiteral("ISP_STRU"), [] { return std::make_unique<CilStruktura>(); }};
    k.prevody = {cele(QStringLiteral("UROVEN")), text(QStringLiteral("PRVEK")), text(QStringLiteral("ZDROJ"))};
    return k;
}

} // namespace

QList<KrokImportu> kroky_nastaveni()
{
    // Steps come in the order of their numbers, 39 to 49.
    return {cssz(),   rid_pom(),  rid_mzdy(), rid_zas(),       rid_him(),
            rid_nv(), rid_fond(), rid_bank(), nastaveni_ini(), firma(),   struktura_isp()};
}
