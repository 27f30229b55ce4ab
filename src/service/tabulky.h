#pragma once
// The raw table browser of developer mode: the company's tables and their structure, a typed
// statement read in a read-only transaction, the export of what it read to a CSV file, and
// the table model whose edits are written with bound values and each logged.
#include "core/vysledek.h"
#include "report/datova_sada.h"

#include <QAbstractTableModel>
#include <QSqlTableModel>
#include <QStringList>
#include <functional>

class QSqlDatabase;

// The user tables of the database, by name.
Vysledek<QStringList> seznam_tabulek(const QSqlDatabase& db);

// "TARVEL 8 - NAME", an empty line, the header Name/Type/Size/Prec, 61 dashes and one line
// per column in the table's order: name, field class, size and precision.
Vysledek<QString> struktura_tabulky(const QSqlDatabase& db, const QString& tabulka);

// Runs a statement typed by the developer in a read-only transaction of its own: a write
// fails in the engine, and a statement that is not one SELECT is refused before it is run.
Vysledek<DatovaSada> precti_dotaz(const QSqlDatabase& db, const QString& sql);

// The file the export writes for a table: its name with every character that could leave
// the folder or upset a file system replaced by "_".
QString soubor_exportu(const QString& slozka, const QString& tabulka);

// A header of the column names, then the rows: values separated by ";", texts in double
// quotes with every double quote inside turned into "'", other values as shown; UTF-8 with a
// byte-order mark. The progress is told the rows done and the total.
QByteArray csv_sady(const DatovaSada& sada, const std::function<void(qsizetype, qsizetype)>& prubeh = {});

// Writes csv_sady into soubor_exportu of the folder, whole or not at all; the file's path.
Vysledek<QString> exportuj_sadu(const DatovaSada& sada, const QString& slozka, const QString& tabulka,
                                const std::function<void(qsizetype, qsizetype)>& prubeh = {});

// What a statement read, shown read-only with each value's display text.
class ModelSady : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void nastav(DatovaSada sada);
    const DatovaSada& sada() const { return sada_; }

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;

private:
    DatovaSada sada_;
};

// A table edited in place. Every insert, change and delete is written through the base model
// (bound values) inside whatever transaction the connection holds, and then described in one
// line for the log: the table, the row's key and each column's old and new value. Whoever
// holds the transaction logs the lines once it is committed.
class ModelUpravTabulky : public QSqlTableModel {
    Q_OBJECT
public:
    using Log = std::function<void(const QString& radek)>;
    ModelUpravTabulky(const QSqlDatabase& db, Log log, QObject* rodic = nullptr);

protected:
    bool updateRowInTable(int radek, const QSqlRecord& hodnoty) override;
    bool insertRowIntoTable(const QSqlRecord& hodnoty) override;
    bool deleteRowFromTable(int radek) override;

private:
    // The row as the database holds it now, found by the key the model keeps for it.
    QSqlRecord ulozeny_radek(int radek) const;
    QString popis_klice(int radek) const;
    Log log_;
};

// A value as the log shows it: NULL, or the text in apostrophes; columns that hold secrets
// are never written out.
QString hodnota_do_logu(const QString& sloupec, const QVariant& hodnota);
