#pragma once
// The lines of the posting dialog as its grid shows them: money with two decimals, zero
// amounts and codes drawn invisibly, a missing synthetic account in red, amounts in bold.
#include "accounting/zauctovani.h"

#include <QAbstractTableModel>

class ModelUctovani : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sloupec { MD, DAL, SU, AU, St, Vykon, Text, Sazba, Zaklad, Dan, Kod, Sekce, Predmet, Rezim, Pomer,
                   Par44, PS, KJ, NJ1, NJ2, pocet_sloupcu };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation smer, int role = Qt::DisplayRole) const override;

    const QList<PolozkaUctovani>& polozky() const { return polozky_; }
    void nastav(QList<PolozkaUctovani> polozky);
    void pridej(const PolozkaUctovani& polozka);
    void oprav(int radek, const PolozkaUctovani& polozka);
    void smaz(int radek);

private:
    QList<PolozkaUctovani> polozky_;
};
