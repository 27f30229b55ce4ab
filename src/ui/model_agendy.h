#pragma once
// The read-only model behind an agenda's grid: the rows of the list query, fetched as the
// grid scrolls, shown as Czech users read them (money "1 234,50", dates "d.m.yyyy",
// yes/no "Ano"/"Ne", accounts "012") with every second record tinted.
#include <QColor>
#include <QSqlQueryModel>
#include <functional>

// Ucet: an account's code in three digits ("012"); Stredisko: a cost centre's in two ("01").
enum class FormatSloupce { Text, Cislo, Castka, Datum, AnoNe, Ucet, Stredisko };

class ModelAgendy;

struct SloupecAgendy {
    QString pole;     // column of the query
    QString titulek;  // caption
    int sirka = 0;    // pixels; 0: from the column's length in the schema
    FormatSloupce format = FormatSloupce::Text;
    // In the query and the model (exports of every column write it), not shown in the grid.
    bool skryty = false;
    // A column the program computes from the row's values instead of reading it (pole empty).
    std::function<QString(const ModelAgendy&, int radek)> vypocet = {};
};

// The width in pixels of a column showing at most this many characters, within sensible
// bounds; an unknown length (0) gets the common width.
int sirka_sloupce(int znaku);

class ModelAgendy : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ModelAgendy(QObject* rodic = nullptr) : QSqlQueryModel(rodic) {}

    void nastav_sloupce(const QList<SloupecAgendy>& sloupce);
    // Only the declared columns are shown; the query may carry more (the ID at least).
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;

    // Raw value of a query column in a row (NULL as an invalid QVariant).
    QVariant hodnota(int radek, const QString& pole) const;
    QVariant hodnota(int radek, int sloupec_dotazu) const;
    // The row holding the ID, fetching further rows as needed; -1 when it is not in the list.
    int najdi_id(int id);
    int sloupec_pole(const QString& pole) const;
    // The text colour of a cell by its row's values and its column (an invalid colour: the default).
    using Barva = std::function<QColor(const ModelAgendy&, int radek, const QString& pole)>;
    void nastav_barvu(Barva barva) { barva_ = std::move(barva); }
    // Rows drawn struck through (a record the program no longer knows what to do with).
    using Preskrtnuti = std::function<bool(const ModelAgendy&, int radek)>;
    void nastav_preskrtnuti(Preskrtnuti preskrtnuti) { preskrtnuti_ = std::move(preskrtnuti); }

private:
    QList<SloupecAgendy> sloupce_;
    Barva barva_;
    Preskrtnuti preskrtnuti_;
};
