#include "ui/model_agendy.h"

#include "core/cisla.h"
#include "core/barvy.h"
#include "core/texty.h"

#include <QBrush>
#include <QFont>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

int sirka_sloupce(int znaku)
{
    if (znaku <= 0)
        return 80;
    return qBound(40, 12 + 7 * znaku, 320);
}

void ModelAgendy::nastav_sloupce(const QList<SloupecAgendy>& sloupce)
{
    beginResetModel();
    sloupce_ = sloupce;
    endResetModel();
}

int ModelAgendy::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : int(sloupce_.size());
}

int ModelAgendy::sloupec_pole(const QString& pole) const
{
    return record().indexOf(pole);
}

QVariant ModelAgendy::hodnota(int radek, const QString& pole) const
{
    return hodnota(radek, sloupec_pole(pole));
}

QVariant ModelAgendy::hodnota(int radek, int sloupec) const
{
    if (sloupec < 0 || radek < 0 || radek >= rowCount())
        return {};
    const QVariant hodnota = QSqlQueryModel::data(createIndex(radek, sloupec), Qt::DisplayRole);
    // A NULL number arrives as 0 of its type; the query, now on this row, knows it is NULL.
    return query().isNull(sloupec) ? QVariant() : hodnota;
}

QVariant ModelAgendy::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::BackgroundRole)
        return index.row() % 2 == 1 ? QBrush(barvy::sudy_radek) : QVariant();
    if (role == Qt::ForegroundRole) {
        const QColor barva = barva_ && index.column() < sloupce_.size()
            ? barva_(*this, index.row(), sloupce_[index.column()].pole)
            : QColor();
        return barva.isValid() ? QVariant(QBrush(barva)) : QVariant();
    }
    if (role == Qt::FontRole) {
        if (!preskrtnuti_ || !preskrtnuti_(*this, index.row()))
            return {};
        QFont pismo;
        pismo.setStrikeOut(true);
        return pismo;
    }
    if (index.column() < sloupce_.size() && sloupce_[index.column()].vypocet)
        return role == Qt::DisplayRole ? QVariant(sloupce_[index.column()].vypocet(*this, index.row())) : QVariant();
    const int sloupec = index.column() < sloupce_.size() ? sloupec_pole(sloupce_[index.column()].pole) : -1;
    if (sloupec < 0)
        return {};
    const FormatSloupce format = sloupce_[index.column()].format;
    if (role == Qt::TextAlignmentRole)
        return format == FormatSloupce::Cislo || format == FormatSloupce::Castka || format == FormatSloupce::Ucet
                || format == FormatSloupce::Stredisko
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QVariant hodnota = ModelAgendy::hodnota(index.row(), sloupec);
    if (hodnota.isNull())
        return QString();
    switch (format) {
    case FormatSloupce::Castka:
        return format_castka(hodnota.toDouble());
    case FormatSloupce::Datum:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    case FormatSloupce::AnoNe:
        return ano_ne(hodnota.toInt() != 0);
    case FormatSloupce::Ucet:
        return s_nulami(hodnota.toString(), cislic_uctu);
    case FormatSloupce::Stredisko:
        return s_nulami(hodnota.toString(), cislic_strediska);
    case FormatSloupce::Cislo:
        // A decimal column (a quantity, a rate) reads with the comma; whole numbers as they are.
        if (hodnota.typeId() == QMetaType::Double)
            return text_cisla(hodnota.toDouble(), -1, false);
        break;
    case FormatSloupce::Text:
        break;
    }
    return hodnota.toString();
}

QVariant ModelAgendy::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    if (orientace == Qt::Horizontal && role == Qt::DisplayRole && sekce < sloupce_.size())
        return sloupce_[sekce].titulek;
    return QSqlQueryModel::headerData(sekce, orientace, role);
}

int ModelAgendy::najdi_id(int id)
{
    const int sloupec = sloupec_pole(QStringLiteral("ID"));
    if (sloupec < 0)
        return -1;
    for (int radek = 0;; ++radek) {
        if (radek >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
            if (radek >= rowCount())
                return -1;
        }
        if (QSqlQueryModel::data(createIndex(radek, sloupec)).toInt() == id)
            return radek;
    }
}
