#pragma once
// The data files shipped in the templates folder as the developer edits them: which files,
// the definitions' filters matched in memory (a typed "%" or "_" is just a character), an
// editable table model over a packet, and a packet turned into a report's dataset.
#include "core/datovy_paket.h"
#include "report/datova_sada.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <optional>

struct XmlSablona {
    QString soubor;   // "definice_hodnot.xml"
    QString stranka;  // caption of its page
    QString sablona;  // report template of "Náhled"; empty: none
};
const QList<XmlSablona>& xml_sablony();

// The definitions page's filters: name and note contain the text, the module begins with it,
// letters of any case; an empty filter lets every row through.
struct FiltrDefinic {
    QString nazev, poznamka, modul;
    bool prazdny() const { return nazev.isEmpty() && poznamka.isEmpty() && modul.isEmpty(); }
    bool vyhovuje(const DatovyPaket& paket, qsizetype radek) const;
};

// A packet edited in a grid: every field a column, values shown and typed as Czech users
// write them (dates "d.m.yyyy", decimal comma, yes/no "Ano"/"Ne"); a text that does not fit
// the field's type is refused and the value stays.
class ModelUpravPaketu : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelUpravPaketu(DatovyPaket paket, QObject* rodic = nullptr);
    const DatovyPaket& paket() const { return paket_; }

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& hodnota, int role = Qt::EditRole) override;
    bool insertRows(int radek, int pocet, const QModelIndex& rodic = {}) override;
    bool removeRows(int radek, int pocet, const QModelIndex& rodic = {}) override;

private:
    DatovyPaket paket_;
};

// The rows of a ModelUpravPaketu the definitions' filter lets through.
class FiltrPaketu : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void nastav(const FiltrDefinic& filtr);
    const FiltrDefinic& filtr() const { return filtr_; }

protected:
    bool filterAcceptsRow(int radek, const QModelIndex& rodic) const override;

private:
    FiltrDefinic filtr_;
};

// The packet's rows (those given, else all) as a report's dataset of the given name.
DatovaSada sada_z_paketu(const QString& nazev, const DatovyPaket& paket,
                         const std::optional<QList<qsizetype>>& radky = std::nullopt);
