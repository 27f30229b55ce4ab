#pragma once
// The records of the previous version's journal as the journal view shows them: one column
// per field of DenikT7::popis() with its title, amounts with two decimals and Czech separators,
// dates as "d.M.yyyy". Which records a document's view selects is decided here, from the document's
// origin, batch and journal document number.
#include "legacy/denik_t7.h"

#include <QAbstractTableModel>

enum class FiltrDeniku { VsechnyZaznamy, VsechnaZauctovani, AktualniZaznam };

// Everything; every posting of the origin; or the one posting of that batch and document.
VyberDeniku vyber_deniku(FiltrDeniku filtr, const QString& puvod, int davka, int doklad);

class ModelDeniku : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation smer, int role = Qt::DisplayRole) const override;

    const QList<ZaznamDeniku>& zaznamy() const { return zaznamy_; }
    void nastav(QList<ZaznamDeniku> zaznamy);

private:
    QList<ZaznamDeniku> zaznamy_;
};
