#include "ui/model_paketu.h"

#include "core/datovy_paket.h"

ModelPaketu::ModelPaketu(const DatovyPaket* paket, QList<SloupecPaketu> sloupce, QObject* rodic)
    : QAbstractTableModel(rodic), paket_(paket), sloupce_(std::move(sloupce))
{
}

int ModelPaketu::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(paket_->pocet());
}

int ModelPaketu::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(sloupce_.size());
}

QVariant ModelPaketu::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QVariant hodnota = paket_->hodnota(index.row(), sloupce_[index.column()].pole);
    switch (role) {
    case Qt::DisplayRole:
        return hodnota;
    case Qt::TextAlignmentRole: {
        const int typ = hodnota.typeId();
        const bool cislo = typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Double;
        return QVariant::fromValue(Qt::AlignVCenter | (cislo ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant ModelPaketu::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    if (orientace == Qt::Horizontal && role == Qt::DisplayRole && sekce >= 0 && sekce < columnCount())
        return sloupce_[sekce].titulek;
    return QAbstractTableModel::headerData(sekce, orientace, role);
}

int ModelPaketu::najdi(const QString& pole, const QString& text) const
{
    for (int radek = 0; radek < rowCount(); ++radek)
        if (paket_->hodnota(radek, pole).toString().compare(text, Qt::CaseInsensitive) == 0)
            return radek;
    return -1;
}

QVariant ModelPaketu::hodnota(int radek, const QString& pole) const
{
    return radek >= 0 && radek < rowCount() ? paket_->hodnota(radek, pole) : QVariant();
}

void ModelPaketu::obnov()
{
    beginResetModel();
    endResetModel();
}
