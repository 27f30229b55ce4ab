/*
 * Holds the fixed list of XML templates and the editing support for one data packet. FiltrDefinic
 * matches rows by name, note and module, and FiltrPaketu applies it as a proxy over
 * ModelUpravPaketu. The model shows each value as text and parses typed edits back into the
 * packet. sada_z_paketu turns the packet, or chosen rows of it, into a DatovaSada. Display and
 * parsing share the same formats (d.M.yyyy, Ano/Ne, decimal comma), so a shown value saved back
 * unchanged parses again.
 */
#include "service/xml_sablony.h"

#include "core/cisla.h"

#include <QDate>

const QList<XmlSablona>& xml_sablony()
{
    // Built once on the first call and shared afterwards. Two entries have an empty third value.
    static const QList<XmlSablona> sablony{
        {QStringLiteral("definice_hodnot.xml"), QStringLiteral("Definice hodnot"), QStringLiteral("definice_hodnot")},
        {QStringLiteral("kraje.xml"), QStringLiteral("FÚ Kraje"), QString()},
        {QStringLiteral("pracoviste.xml"), QStringLiteral("FÚ pracoviště"), QString()},
        {QStringLiteral("vzorova_osnova.xml"), QStringLiteral("Vzorová osnova"), QStringLiteral("vzorova_osnova")},
    };
    return sablony;
}

bool FiltrDefinic::vyhovuje(const DatovyPaket& paket, qsizetype radek) const
{
    const auto text = [&](const char* pole) { return paket.hodnota(radek, QString::fromLatin1(pole)).toString(); };
    // An empty criterion matches every row. Name and note match as substrings, and module matches
    // as a prefix, all case-insensitively: module "fa" matches "Faktury" but not "Zalohy faktury".
    return (nazev.isEmpty() || text("Nazev").contains(nazev, Qt::CaseInsensitive))
        && (poznamka.isEmpty() || text("Poznamka").contains(poznamka, Qt::CaseInsensitive))
        && (modul.isEmpty() || text("Modul").startsWith(modul, Qt::CaseInsensitive));
}

namespace {

bool je_cele(const QString& typ)
{
    return typ == QLatin1String("i1") || typ == QLatin1String("i2") || typ == QLatin1String("i4")
        || typ == QLatin1String("i8") || typ == QLatin1String("ui1") || typ == QLatin1String("ui2")
        || typ == QLatin1String("ui4");
}

bool je_desetinne(const QString& typ)
{
    return typ == QLatin1String("r8") || typ == QLatin1String("fixed") || typ == QLatin1String("fixedFMT");
}

QString text_hodnoty_paketu(const QVariant& hodnota, const QString& typ)
{
    if (hodnota.isNull())
        return {};
    if (typ == QLatin1String("date") || typ == QLatin1String("dateTime"))
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    if (typ == QLatin1String("boolean"))
        return hodnota.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    if (je_desetinne(typ))
        return QString::number(hodnota.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return hodnota.toString();
}

// The typed value of a text for the field, or nothing when it does not fit; empty is NULL.
std::optional<QVariant> hodnota_z_textu(const QString& vstup, const PolePaketu& pole)
{
    const QString text = vstup.trimmed();
    // A blank entry becomes a null QVariant for every type, text included, rather than an empty
    // string.
    if (text.isEmpty())
        return QVariant();
    if (pole.typ == QLatin1String("date") || pole.typ == QLatin1String("dateTime")) {
        const QDate datum = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        if (datum.isValid())
            return QVariant(datum);
        return std::nullopt;
    }
    if (pole.typ == QLatin1String("boolean")) {
        const QString t = text.toLower();
        // Compared after lower-casing, so "ANO" and "True" are accepted too.
        if (t == QLatin1String("ano") || t == QLatin1String("1") || t == QLatin1String("true"))
            return QVariant(true);
        if (t == QLatin1String("ne") || t == QLatin1String("0") || t == QLatin1String("false"))
            return QVariant(false);
        return std::nullopt;
    }
    if (je_cele(pole.typ)) {
        bool ok = false;
        const qlonglong cislo = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(cislo)) : std::nullopt;
    }
    if (je_desetinne(pole.typ)) {
        bool ok = false;
        const double cislo = carka_na_tecku(text).toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(cislo)) : std::nullopt;
    }
    // The width is measured on the untrimmed input, and the untrimmed text is what gets stored.
    // With width 3, " ab " (4 characters) is rejected.
    if (pole.sirka > 0 && vstup.size() > pole.sirka)
        return std::nullopt;
    return QVariant(vstup);
}

} // namespace

ModelUpravPaketu::ModelUpravPaketu(DatovyPaket paket, QObject* rodic)
    : QAbstractTableModel(rodic), paket_(std::move(paket))
{
}

int ModelUpravPaketu::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(paket_.pocet());
}

int ModelUpravPaketu::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(paket_.pole().size());
}

QVariant ModelUpravPaketu::data(const QModelIndex& index, int role) const
{
    // EditRole returns the same text as DisplayRole, so the editor opens with what the cell shows.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const PolePaketu& pole = paket_.pole().at(index.column());
    return text_hodnoty_paketu(paket_.hodnota(index.row(), pole.nazev), pole.typ);
}

QVariant ModelUpravPaketu::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1.
    if (orientace == Qt::Vertical)
        return sekce + 1;
    return sekce < paket_.pole().size() ? QVariant(paket_.pole().at(sekce).nazev) : QVariant();
}

Qt::ItemFlags ModelUpravPaketu::flags(const QModelIndex& index) const
{
    // Every valid cell is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModelUpravPaketu::setData(const QModelIndex& index, const QVariant& hodnota, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const PolePaketu& pole = paket_.pole().at(index.column());
    const std::optional<QVariant> nova = hodnota_z_textu(hodnota.toString(), pole);
    // Text that does not parse for the field's type returns false and leaves the packet unchanged.
    if (!nova)
        return false;
    paket_.nastav(index.row(), pole.nazev, *nova);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool ModelUpravPaketu::insertRows(int radek, int pocet, const QModelIndex& rodic)
{
    // radek may equal rowCount, which appends at the end.
    if (rodic.isValid() || pocet <= 0 || radek < 0 || radek > rowCount())
        return false;
    // Rows are appended by the packet, so the new ones are moved into place afterwards.
    beginInsertRows(rodic, radek, radek + pocet - 1);
    DatovyPaket novy(paket_.pole());
    // r runs up to pocet inclusive so that blanks can be inserted at the end before the break. For
    // example, inserting 2 at 1 into rows 0..2 copies row 0, adds two blank rows, then copies rows
    // 1 and 2.
    for (qsizetype r = 0; r <= paket_.pocet(); ++r) {
        if (r == radek)
            for (int i = 0; i < pocet; ++i)
                novy.pridej_radek();
        if (r == paket_.pocet())
            break;
        const qsizetype cil = novy.pridej_radek();
        for (const PolePaketu& p : paket_.pole())
            novy.nastav(cil, p.nazev, paket_.hodnota(r, p.nazev));
    }
    paket_ = std::move(novy);
    endInsertRows();
    return true;
}

bool ModelUpravPaketu::removeRows(int radek, int pocet, const QModelIndex& rodic)
{
    if (rodic.isValid() || pocet <= 0 || radek < 0 || radek + pocet > rowCount())
        return false;
    beginRemoveRows(rodic, radek, radek + pocet - 1);
    // The same index is deleted pocet times because each deletion shifts the later rows down.
    for (int i = 0; i < pocet; ++i)
        paket_.smaz_radek(radek);
    endRemoveRows();
    return true;
}

void FiltrPaketu::nastav(const FiltrDefinic& filtr)
{
    filtr_ = filtr;
    // invalidateFilter makes the proxy test every source row again.
    invalidateFilter();
}

bool FiltrPaketu::filterAcceptsRow(int radek, const QModelIndex&) const
{
    const auto* model = qobject_cast<const ModelUpravPaketu*>(sourceModel());
    // If the source is not a ModelUpravPaketu, every row is accepted.
    return !model || filtr_.vyhovuje(model->paket(), radek);
}

DatovaSada sada_z_paketu(const QString& nazev, const DatovyPaket& paket, const std::optional<QList<qsizetype>>& radky)
{
    QList<PoleSady> pole;
    for (const PolePaketu& p : paket.pole()) {
        // Types not matched below, "fixedFMT" aside from the decimal ones, become text. A dateTime
        // becomes DatumCas here, although the model's display shows only the date.
        DruhPole druh = DruhPole::Text;
        if (je_cele(p.typ))
            druh = DruhPole::CeleCislo;
        else if (je_desetinne(p.typ))
            druh = DruhPole::Desetinne;
        else if (p.typ == QLatin1String("date"))
            druh = DruhPole::Datum;
        else if (p.typ == QLatin1String("dateTime"))
            druh = DruhPole::DatumCas;
        else if (p.typ == QLatin1String("boolean"))
            druh = DruhPole::Logicke;
        pole.append({p.nazev, druh, druh == DruhPole::Desetinne ? 2 : 0});
    }
    DatovaSada sada(nazev, pole);
    // nullopt takes every row in order, while an empty list gives a set with no rows.
    QList<qsizetype> vybrane = radky.value_or(QList<qsizetype>());
    if (!radky)
        for (qsizetype r = 0; r < paket.pocet(); ++r)
            vybrane << r;
    for (const qsizetype r : std::as_const(vybrane)) {
        QVariantList hodnoty;
        for (const PolePaketu& p : paket.pole())
            hodnoty << paket.hodnota(r, p.nazev);
        sada.pridej_radek(hodnoty);
    }
    return sada;
}
