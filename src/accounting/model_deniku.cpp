/*
 * Shows journal records as a flat table whose columns, titles and values all come from
 * DenikT7::popis(). nastav replaces every record in one model reset, and data formats each cell by
 * its QVariant type and its field's kind. vyber_deniku turns the chosen filter into the selection
 * that callers query.
 */
#include "accounting/model_deniku.h"

#include "accounting/model_uctovani.h"
#include "core/cisla.h"
#include "core/barvy.h"
#include "core/texty.h"

#include <QColor>

VyberDeniku vyber_deniku(FiltrDeniku filtr, const QString& puvod, int davka, int doklad)
{
    // All records gives an empty selection, all postings keeps only the origin, and the current
    // record adds the batch and the document.
    switch (filtr) {
    case FiltrDeniku::VsechnyZaznamy: return {};
    case FiltrDeniku::VsechnaZauctovani: return {puvod, std::nullopt, std::nullopt};
    case FiltrDeniku::AktualniZaznam: return {puvod, davka, doklad};
    }
    // Reached only for a value outside the enum, which gets the unfiltered selection.
    return {};
}

namespace {

// A value as the grid shows it, by the kind of its member and, for numbers, of its field.
QVariant zobrazeni(TypPole typ, const QVariant& hodnota)
{
    // Dates are shown as d.M.yyyy and booleans as yes/no text. Doubles are shown as amounts for
    // Mena fields and as plain numbers otherwise; any other type passes through unchanged.
    switch (hodnota.typeId()) {
    case QMetaType::QDate:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::Bool:
        return ano_ne(hodnota.toBool());
    case QMetaType::Double:
        return typ == TypPole::Mena ? format_castka(hodnota.toDouble()) : text_cisla(hodnota.toDouble(), -1, false);
    default:
        return hodnota;
    }
}

} // namespace

int ModelDeniku::rowCount(const QModelIndex& rodic) const
{
    // The table is flat, so a valid parent has no children.
    return rodic.isValid() ? 0 : static_cast<int>(zaznamy_.size());
}

int ModelDeniku::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(DenikT7::popis().pole().size());
}

QVariant ModelDeniku::headerData(int sekce, Qt::Orientation smer, int role) const
{
    if (smer != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekce, smer, role);
    // Only horizontal display titles are given; a section out of range gets an empty value.
    return sekce >= 0 && sekce < columnCount() ? QVariant(DenikT7::popis().pole().at(sekce).titulek) : QVariant();
}

QVariant ModelDeniku::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= zaznamy_.size() || index.column() >= columnCount())
        return {};
    const PoleZaznamu<ZaznamDeniku>& pole = DenikT7::popis().pole().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return zobrazeni(pole.pole.typ, DenikT7::popis().hodnota(zaznamy_.at(index.row()), index.column()));
    case Qt::BackgroundRole:
        // The second, fourth and later even rows by count get the alternate colour; these are rows
        // 1, 3 and so on by index.
        if ((index.row() + 1) % 2 == 0)
            return QColor(barvy::sudy_radek);
        break;
    case Qt::TextAlignmentRole:
        // Texts and yes/no read from the left, numbers and dates line up on the right.
        if (!std::holds_alternative<QString ZaznamDeniku::*>(pole.clen) && !std::holds_alternative<bool ZaznamDeniku::*>(pole.clen))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

void ModelDeniku::nastav(QList<ZaznamDeniku> zaznamy)
{
    // The reset makes views drop their cached rows and indexes before the new list is shown.
    beginResetModel();
    zaznamy_ = std::move(zaznamy);
    endResetModel();
}
