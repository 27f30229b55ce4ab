#pragma once
// A read-only table model over a client-dataset packet, so a grid can show a company
// list or a reference file without copying it. The packet is owned elsewhere; whoever
// changes it calls obnov() afterwards.
#include <QAbstractTableModel>
#include <QList>

class DatovyPaket;

struct SloupecPaketu {
    QString pole;    // field of the packet
    QString titulek; // column caption
};

class ModelPaketu : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelPaketu(const DatovyPaket* paket, QList<SloupecPaketu> sloupce, QObject* rodic = nullptr);

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;

    // The row whose field equals the text, compared case-insensitively; -1 when none.
    int najdi(const QString& pole, const QString& text) const;
    QVariant hodnota(int radek, const QString& pole) const;
    void obnov();

private:
    const DatovyPaket* paket_;
    QList<SloupecPaketu> sloupce_;
};
