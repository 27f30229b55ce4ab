#pragma once
// A named dataset of a report: rows of named, typed fields, as a query gave them. Every value
// has one display text in Czech form (money "1 234,50", dates "d.m.yyyy"), the same in a
// printed report, a CSV file and a grid, and one typed value for a spreadsheet.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariant>

class QSqlQuery;
class QSqlRecord;

enum class DruhPole { Text, CeleCislo, Desetinne, Datum, DatumCas, Logicke };

struct PoleSady {
    QString nazev;
    DruhPole druh = DruhPole::Text;
    int desetin = 0; // decimals of a Desetinne field; 2 is money
};

class DatovaSada {
public:
    DatovaSada() = default;
    DatovaSada(QString nazev, QList<PoleSady> pole);

    // Every row from the query's current position on; DECIMAL and NUMERIC values are rounded
    // to the column's scale as they are read.
    static Vysledek<DatovaSada> z_dotazu(const QString& nazev, QSqlQuery& dotaz);
    // The same from columns described and rows read elsewhere (the engine's own interface).
    static DatovaSada z_radku(const QString& nazev, const QSqlRecord& sloupce, QList<QVariantList> radky);

    const QString& nazev() const { return nazev_; }
    void prejmenuj(const QString& nazev) { nazev_ = nazev; }
    const QList<PoleSady>& pole() const { return pole_; }
    int index_pole(const QString& nazev) const; // -1 when missing; case-insensitive
    qsizetype pocet() const { return radky_.size(); }

    const QVariant& hodnota(qsizetype radek, int pole) const { return radky_.at(radek).at(pole); }
    QVariant hodnota(qsizetype radek, const QString& pole) const;
    QString text(qsizetype radek, int pole) const;
    // Missing values are NULL, surplus ones are dropped.
    void pridej_radek(QVariantList hodnoty);
    // The dataset with only that row, as an output of "the current record" prints it.
    DatovaSada jen_radek(qsizetype radek) const;

private:
    QString nazev_;
    QList<PoleSady> pole_;
    QList<QVariantList> radky_;
};

// The display text of a value: empty for NULL and for the empty date 1.1.1900.
QString text_hodnoty(const QVariant& hodnota, const PoleSady& pole);
